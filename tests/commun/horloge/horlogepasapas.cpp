// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A wall clock preloaded into the program under test. It starts at the local
// instant QUILLEMAR_HORLOGE_DEPART gives ("2026-12-22 12:33:00") and moves one
// whole second on at every reading, or the seconds QUILLEMAR_HORLOGE_PAS gives
// (0: it stands still); every other clock is the real one. A suite that
// preloads it into itself stops it at the instants it wants
// (quillemar_horloge_arreter), then gives it back its real time.
// libfaketime's "i" mode does that from shared memory, which its destructor
// unmaps while the toolkit's threads may still read the clock on their way
// out, and they crash. Here nothing is ever torn down.

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <sys/time.h>

namespace {

using LireHorloge = int (*)(clockid_t, timespec *);

// Where a 32-bit port's time_t has 64 bits (_TIME_BITS=64), glibc's headers
// give clock_gettime() another symbol, which the definition below takes too:
// the real one is found under that name, the one of the same timespec.
// Debian 13's glibc defines __USE_TIME_BITS64 on 64-bit ports too, whose
// clock_gettime() keeps its name: only a native 32-bit time_t is renamed.
#if defined __USE_TIME_BITS64 && __TIMESIZE == 32
constexpr char nomDeLaVraieHorloge[] = "__clock_gettime64";
#else
constexpr char nomDeLaVraieHorloge[] = "clock_gettime";
#endif

// Real time until this library's constructor has run: other libraries' own
// constructors may read the clock before it.
std::atomic<time_t> depart{-1};
std::atomic<time_t> pas{1};
std::atomic<time_t> lectures{0};

int lireLaVraieHorloge(clockid_t horloge, timespec *instant)
{
    static const auto vraie = reinterpret_cast<LireHorloge>(dlsym(RTLD_NEXT, nomDeLaVraieHorloge));
    return vraie(horloge, instant);
}

// "2026-12-22 12:33:00", local time -> seconds since the epoch, -1 if it reads otherwise.
time_t instantLocal(const char *texte)
{
    tm champs{};
    if (!texte || !strptime(texte, "%Y-%m-%d %H:%M:%S", &champs))
        return -1;
    champs.tm_isdst = -1;
    return mktime(&champs);
}

__attribute__((constructor)) void preparer()
{
    if (const char *secondes = std::getenv("QUILLEMAR_HORLOGE_PAS"))
        pas = std::atol(secondes);
    depart = instantLocal(std::getenv("QUILLEMAR_HORLOGE_DEPART"));
}

time_t secondeSuivante()
{
    return depart + pas * lectures.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" int clock_gettime(clockid_t horloge, timespec *instant) noexcept
{
    if (depart < 0 || (horloge != CLOCK_REALTIME && horloge != CLOCK_REALTIME_COARSE))
        return lireLaVraieHorloge(horloge, instant);
    *instant = timespec{secondeSuivante(), 0};
    return 0;
}

extern "C" int gettimeofday(timeval *instant, void *) noexcept
{
    timespec lu;
    clock_gettime(CLOCK_REALTIME, &lu);
    *instant = timeval{lu.tv_sec, static_cast<suseconds_t>(lu.tv_nsec / 1000)};
    return 0;
}

extern "C" time_t time(time_t *instant) noexcept
{
    timespec lu;
    clock_gettime(CLOCK_REALTIME, &lu);
    if (instant)
        *instant = lu.tv_sec;
    return lu.tv_sec;
}

// The wall clock stands still at that local instant ("2026-12-22 12:33:00");
// false if it reads otherwise.
extern "C" bool quillemar_horloge_arreter(const char *instant) noexcept
{
    const time_t lu = instantLocal(instant);
    if (lu < 0)
        return false;
    pas = 0;
    depart = lu;
    return true;
}

// The real wall clock again.
extern "C" void quillemar_horloge_relacher() noexcept
{
    depart = -1;
}
