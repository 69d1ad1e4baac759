// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmelance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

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
    return lancerSousLeNom(QStringLiteral("autre-nom"), dossier, env);
}

bool ProgrammeLance::lancerSousLeNom(const QString &nom, const QString &dossier, const QProcessEnvironment &env,
                                     const QStringList &arguments)
{
    const QString lien = QDir(dossier).filePath(nom);
    return QFile::link(chemin, lien) && lancerDepuis(lien, dossier, env, arguments);
}

QStringList ProgrammeLance::commandeSurSystemePlein(const QString &dossier)
{
    // Root mounts in a mount namespace alone; anyone else, as root of a user
    // namespace of their own.
    const QStringList espaces = geteuid() == 0 ? QStringList{"--mount"}
                                               : QStringList{"--user", "--map-root-user", "--mount"};
    const QString plein = QStringLiteral("mount -t tmpfs -o size=4k plein \"$0\" && head -c 4096 /dev/zero >\"$0/plein\" "
                                         "&& cd \"$0\" && exec \"$@\"");
    return espaces + QStringList{"--", "sh", "-c", plein, dossier};
}

bool ProgrammeLance::lancerSurSystemePlein(const QString &dossier, const QProcessEnvironment &env)
{
    QStringList commande = commandeSurSystemePlein(dossier);
    if (!QStringLiteral(QUILLEMAR_EMULATEUR).isEmpty())
        commande << QStringLiteral(QUILLEMAR_EMULATEUR);
    setProcessEnvironment(env);
    start(QStringLiteral("unshare"), commande << chemin);
    return waitForStarted(10000);
}

QString ProgrammeLance::refusDuSystemePlein()
{
    QTemporaryDir dossier;
    QProcess essai;
    essai.start(QStringLiteral("unshare"), commandeSurSystemePlein(dossier.path()) << QStringLiteral("true"));
    if (!essai.waitForFinished(10000))
        return QStringLiteral("unshare did not start or end");
    return essai.exitCode() == 0 ? QString() : QString::fromLocal8Bit(essai.readAllStandardError()).trimmed();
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
