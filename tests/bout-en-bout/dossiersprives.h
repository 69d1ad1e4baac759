// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef DOSSIERSPRIVES_H
#define DOSSIERSPRIVES_H

#include <QDir>
#include <QProcessEnvironment>

// The user's folders (HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME,
// XDG_RUNTIME_DIR), each made new and private in this one and set in env:
// whatever a program writes there goes with the folder. False if one could not be made.
bool avecDossiersPrives(QProcessEnvironment &env, const QDir &racine);

#endif // DOSSIERSPRIVES_H
