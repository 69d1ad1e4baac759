// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SESSIONSFRANCAISES_H
#define SESSIONSFRANCAISES_H

#include <QList>
#include <QPair>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The ways a French session sets its locale, as tests/commun/sessions-francaises
// lists them: a name, then "VARIABLE=value" settings.
QList<QPair<QString, QStringList>> sessionsFrancaises(const QString &chemin);

// The environment with none of its own locale variables left, then these settings.
QProcessEnvironment avecLaLocale(QProcessEnvironment env, const QStringList &reglages);

#endif // SESSIONSFRANCAISES_H
