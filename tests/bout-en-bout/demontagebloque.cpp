// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the program by the Wayland suite: the toolkit's teardown
// then never ends, as Qt's Wayland client's now and then does not by itself.
// Qt closes its display connection last, once the window has closed and the
// event loop has returned, and here that call never returns; when Qt hangs by
// itself earlier on, the end is the same. Only the program's bounded end can
// then end the process, and it skips the exit handlers: should the process
// end through exit() after all, this library says so on standard error, as it
// says that it was loaded.
//
// Only Qt's own connection is held. Others come and go as the window is first
// shown (Mesa's Vulkan device-select layer opens and closes one of its own as
// EGL starts), and holding theirs would stop the program before its window.

#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

struct wl_display;

namespace {

template<std::size_t N>
void signaler(const char (&ligne)[N])
{
    if (write(STDERR_FILENO, ligne, N - 1) < 0) {
        // The test then misses the line and fails.
    }
}

__attribute__((constructor)) void charger()
{
    signaler("quillemar_demontage_bloque: preloaded\n");
}

__attribute__((destructor)) void decharger()
{
    signaler("quillemar_demontage_bloque: the process ended through exit()\n");
}

// libQt5WaylandClient.so.5, libQt6WaylandClient.so.6.
bool venuDeQt(const void *appelant)
{
    Dl_info info;
    return dladdr(appelant, &info) && info.dli_fname && std::strstr(info.dli_fname, "WaylandClient.so")
        && std::strstr(info.dli_fname, "/libQt");
}

} // namespace

extern "C" void wl_display_disconnect(wl_display *affichage)
{
    if (!venuDeQt(__builtin_return_address(0))) {
        // Loaded by then with a plugin, out of RTLD_NEXT's reach.
        void *wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        using Deconnexion = void (*)(wl_display *);
        reinterpret_cast<Deconnexion>(dlsym(wayland, "wl_display_disconnect"))(affichage);
        dlclose(wayland);
        return;
    }
    for (;;)
        pause();
}
