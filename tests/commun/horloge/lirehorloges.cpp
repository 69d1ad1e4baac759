// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints one reading of each clock the faked clock library could touch, in
// this order, as a program built like the one under test reads them:
// the clock's name, its seconds and its nanoseconds (microseconds for
// gettimeofday, nothing for time).

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace {

void afficher(const char *nom, clockid_t horloge)
{
    timespec lu{};
    clock_gettime(horloge, &lu);
    std::printf("%s %" PRId64 " %" PRId64 "\n", nom, static_cast<int64_t>(lu.tv_sec), static_cast<int64_t>(lu.tv_nsec));
}

} // namespace

int main()
{
    afficher("CLOCK_MONOTONIC", CLOCK_MONOTONIC);
    afficher("CLOCK_REALTIME", CLOCK_REALTIME);
    afficher("CLOCK_REALTIME_COARSE", CLOCK_REALTIME_COARSE);
    timeval instant{};
    gettimeofday(&instant, nullptr);
    std::printf("gettimeofday %" PRId64 " %" PRId64 "\n", static_cast<int64_t>(instant.tv_sec),
                static_cast<int64_t>(instant.tv_usec));
    std::printf("time %" PRId64 "\n", static_cast<int64_t>(time(nullptr)));
    afficher("CLOCK_MONOTONIC", CLOCK_MONOTONIC);
    return 0;
}
