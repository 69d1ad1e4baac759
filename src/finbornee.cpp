// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finbornee.h"

#include <QGuiApplication>

#include <chrono>
#include <unistd.h>

namespace {

// A normal teardown takes a few milliseconds, even under the sanitizers.
const std::chrono::seconds DELAI_DE_FIN(2);

} // namespace

int FinBornee::apres(int statut)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return statut;
    garde = std::thread([this, statut] {
        std::unique_lock<std::mutex> attente(verrou);
        if (!signal.wait_for(attente, DELAI_DE_FIN, [this] { return terminee; }))
            _exit(statut);
    });
    return statut;
}

FinBornee::~FinBornee()
{
    if (!garde.joinable())
        return;
    {
        const std::lock_guard<std::mutex> fin(verrou);
        terminee = true;
    }
    signal.notify_one();
    garde.join();
}
