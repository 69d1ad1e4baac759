// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmelance.h"

#include <QDir>
#include <QFile>

const QByteArray SANS_AFFICHAGE =
    "\nquillemar: no display to open; it needs a graphical session (DISPLAY or WAYLAND_DISPLAY)\n";

ProgrammeLance::ProgrammeLance(const QString &chemin)
    : chemin(chemin)
{
}

bool ProgrammeLance::lancer(const QString &dossier, const QProcessEnvironment &env, const QStringList &arguments)
{
    return lancerDepuis(chemin, dossier, env, arguments);
}

bool ProgrammeLance::lancerSousUnAutreNom(const QString &dossier, const QProcessEnvironment &env)
{
    const QString lien = QDir(dossier).filePath(QStringLiteral("autre-nom"));
    return QFile::link(chemin, lien) && lancerDepuis(lien, dossier, env, QStringList());
}

bool ProgrammeLance::lancerDepuis(const QString &fichier, const QString &dossier, const QProcessEnvironment &env,
                                  const QStringList &arguments)
{
    setProcessEnvironment(env);
    setWorkingDirectory(dossier);
    const QString emulateur = QStringLiteral(QUILLEMAR_EMULATEUR);
    if (emulateur.isEmpty())
        start(fichier, arguments);
    else
        start(emulateur, QStringList{fichier} + arguments);
    return waitForStarted(10000);
}
