// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "horlogeduprogramme.h"

#include "attendus.h"

QProcessEnvironment avecHorloge(QProcessEnvironment env, const QString &depart)
{
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLEMAR_HORLOGE));
    env.insert(QStringLiteral("QUILLEMAR_HORLOGE_DEPART"), depart);
    return env;
}

QProcessEnvironment avecHorlogesAccelerees(QProcessEnvironment env, const QString &depart, int rythme)
{
    // Preloaded alone, libfaketime keeps no shared state, whose teardown at
    // exit could crash a toolkit thread still ending.
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLEMAR_LIBFAKETIME));
    env.insert(QStringLiteral("FAKETIME"), QStringLiteral("@%1 x%2").arg(depart).arg(rythme));
    env.remove(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"));
    return env;
}

QProcessEnvironment avecHorlogeArretee(const QProcessEnvironment &env)
{
    QProcessEnvironment arretee = avecHorloge(env, QString::fromLatin1(attendus::INSTANT));
    arretee.insert(QStringLiteral("QUILLEMAR_HORLOGE_PAS"), QStringLiteral("0"));
    return arretee;
}
