// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processus.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

void preparerProcessus()
{
    // With 2 closed, the X connection would get that number and the traces
    // would be written into it. open() takes the lowest free number, so this
    // fills 0, 1 and 2 in turn and gives back the first one above them.
    int nul;
    do {
        nul = open("/dev/null", O_RDWR);
    } while (nul >= 0 && nul <= STDERR_FILENO);
    // Nothing was written to it, so closing it cannot fail in a way that matters.
    if (nul > STDERR_FILENO)
        close(nul);

    // Standard error may be a pipe whose reader has gone.
    std::signal(SIGPIPE, SIG_IGN);
}
