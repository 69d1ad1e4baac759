// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts programs in turn on the current X display and measures, for each run,
// the time from fork to the first top-level window being mapped, and the peak
// resident memory (VmHWM) once the window is up. The programs come in pairs, a
// reference then the program compared with it. Prints the medians, the ratios
// of each program to its pair's reference, and to the first program.
// Usage: chrono_demarrage RUNS REFERENCE PROGRAM [REFERENCE PROGRAM...]

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Mesure
{
    double millisecondes;
    long kibioctets;
};

long picMemoire(pid_t pid)
{
    std::ifstream statut("/proc/" + std::to_string(pid) + "/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.rfind("VmHWM:", 0) == 0)
            return std::atol(ligne.c_str() + 6);
    }
    return -1;
}

bool attendreUneCarte(Display *display, int delaiMs)
{
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(delaiMs);
    pollfd attente{ConnectionNumber(display), POLLIN, 0};
    while (std::chrono::steady_clock::now() < fin) {
        while (XPending(display)) {
            XEvent evenement;
            XNextEvent(display, &evenement);
            if (evenement.type == MapNotify && !evenement.xmap.override_redirect)
                return true;
        }
        poll(&attente, 1, 50);
    }
    return false;
}

bool mesurer(Display *display, const char *programme, Mesure &mesure)
{
    XSync(display, True);
    const auto debut = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // Its output would only mix with the table; a child that cannot silence it shows no window.
        const int nul = open("/dev/null", O_WRONLY);
        if (nul >= 0 && dup2(nul, STDOUT_FILENO) >= 0 && dup2(nul, STDERR_FILENO) >= 0)
            execl(programme, programme, static_cast<char *>(nullptr));
        _exit(127);
    }
    const bool carte = attendreUneCarte(display, 20000);
    mesure.millisecondes =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    // Let the first paint and the event loop settle before reading the peak.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    mesure.kibioctets = picMemoire(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return carte && mesure.kibioctets > 0;
}

template <typename T>
T mediane(std::vector<T> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: %s RUNS REFERENCE PROGRAM [REFERENCE PROGRAM...]\n", argv[0]);
        return 2;
    }
    const int tours = std::atoi(argv[1]);
    const int nombre = argc - 2;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<std::vector<double>> temps(nombre);
    std::vector<std::vector<long>> memoires(nombre);
    for (int tour = 0; tour < tours; ++tour) {
        for (int i = 0; i < nombre; ++i) {
            // Alternate the order too, so that neither always runs on a warmer cache.
            const int p = tour % 2 == 0 ? i : nombre - 1 - i;
            Mesure mesure{};
            if (!mesurer(display, argv[p + 2], mesure)) {
                std::fprintf(stderr, "%s showed no window\n", argv[p + 2]);
                return 1;
            }
            temps[p].push_back(mesure.millisecondes);
            memoires[p].push_back(mesure.kibioctets);
        }
    }
    XCloseDisplay(display);

    std::printf("%-34s %13s %8s %12s %8s %14s %14s\n", "program", "start-up (ms)", "/ref",
                "VmHWM (KiB)", "/ref", "start-up/first", "VmHWM/first");
    for (int i = 0; i < nombre; ++i) {
        const int reference = i - i % 2;
        const double ms = mediane(temps[i]);
        const double kio = double(mediane(memoires[i]));
        std::printf("%-34s %13.1f %8.3f %12.0f %8.3f %14.3f %14.3f\n", argv[i + 2], ms,
                    ms / mediane(temps[reference]), kio, kio / double(mediane(memoires[reference])),
                    ms / mediane(temps[0]), kio / double(mediane(memoires[0])));
    }
    return 0;
}
