// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef RENDU_H
#define RENDU_H

// Keeps the OpenGL driver out of the process, since no widget here draws with
// OpenGL, unless the user chose an OpenGL integration. Call it before the
// application object is made.
void eviterOpenGLInutile();

#endif // RENDU_H
