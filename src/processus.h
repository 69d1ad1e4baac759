// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PROCESSUS_H
#define PROCESSUS_H

// Makes the process safe to start whatever state its launcher left it in:
// standard input, output and error open (on /dev/null where they were
// closed), and a write to a pipe that nobody reads any more failing instead
// of killing the program. Call it first, before Qt opens anything.
void preparerProcessus();

#endif // PROCESSUS_H
