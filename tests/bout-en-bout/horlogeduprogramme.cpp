// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "horlogeduprogramme.h"

QProcessEnvironment avecHorloge(QProcessEnvironment env, const QString &depart)
{
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLEMAR_HORLOGE));
    env.insert(QStringLiteral("QUILLEMAR_HORLOGE_DEPART"), depart);
    return env;
}
