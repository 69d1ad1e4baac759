// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef HORLOGEDUPROGRAMME_H
#define HORLOGEDUPROGRAMME_H

#include <QProcessEnvironment>
#include <QString>

// The program's wall clock from a local instant ("2026-12-22 12:33:00"), one
// second on at every reading; its other clocks stay true.
QProcessEnvironment avecHorloge(QProcessEnvironment env, const QString &depart);
// The same clock standing still on the suites' instant (attendus::INSTANT):
// seed 0, and one stamp throughout.
QProcessEnvironment avecHorlogeArretee(const QProcessEnvironment &env);

// The program's wall clock from that instant as it starts, and its
// monotonic clock, both running that many times as fast as real time
// (libfaketime's rate).
QProcessEnvironment avecHorlogesAccelerees(QProcessEnvironment env, const QString &depart, int rythme);

#endif // HORLOGEDUPROGRAMME_H
