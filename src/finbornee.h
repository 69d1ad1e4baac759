// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FINBORNEE_H
#define FINBORNEE_H

#include <condition_variable>
#include <mutex>
#include <thread>

// Bounds the toolkit's teardown on Wayland. Qt's Wayland client sometimes
// never returns from the destructor of its display connection: its event
// thread waits in wl_display_read_events() for a prepared read that no one
// will ever make, and the destructor waits for that thread. The window is
// gone by then, so the process would stay behind unseen.
//
// Built before the application object and destroyed after it. apres(statut)
// is given exec()'s status; on Wayland, if the teardown that follows has not
// ended within a few seconds, the process ends there with that status. When
// the teardown ends in time, as it does nearly always, everything is freed as
// usual, and the sanitizers still check it at exit. Nothing changes on X11.
class FinBornee
{
public:
    FinBornee() = default;
    ~FinBornee();
    FinBornee(const FinBornee &) = delete;
    FinBornee &operator=(const FinBornee &) = delete;

    int apres(int statut);

private:
    std::thread garde;
    std::mutex verrou;
    std::condition_variable signal;
    bool terminee = false;
};

#endif // FINBORNEE_H
