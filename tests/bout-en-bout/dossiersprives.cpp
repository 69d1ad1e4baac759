// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dossiersprives.h"

#include <QFile>

bool avecDossiersPrives(QProcessEnvironment &env, const QDir &racine)
{
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString chemin = racine.filePath(QString::fromLatin1(variable).toLower());
        if (!racine.mkdir(chemin)
            || !QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
        env.insert(QString::fromLatin1(variable), chemin);
    }
    return true;
}
