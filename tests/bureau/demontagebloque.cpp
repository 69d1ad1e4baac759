// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the program by the Wayland suite, to hold the toolkit's
// teardown for good, as Qt's Wayland client now and then does by itself: its
// display connection is closed last, once the window has closed and the event
// loop has returned, and that call never returns here. It says so first on
// standard error, so that a run that never got there cannot pass for one
// whose end was bounded.

#include <unistd.h>

struct wl_display;

extern "C" void wl_display_disconnect(wl_display *)
{
    static const char ligne[] = "quillemar_demontage_bloque: wl_display_disconnect held for good\n";
    if (write(STDERR_FILENO, ligne, sizeof ligne - 1) < 0) {
        // The test then sees no line and fails.
    }
    for (;;)
        pause();
}
