// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef COMPOSITEUR_H
#define COMPOSITEUR_H

#include "processuslie.h"

#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private headless Wayland compositor (sway), and what a person would do on
// it: keys through wtype, closing a window as the compositor closes it.
class Compositeur
{
public:
    ~Compositeur();

    // An empty string once it is up, else what went wrong.
    QString demarrer();
    // A Wayland session's environment, with no X11 display to fall back on.
    QProcessEnvironment environnement() const;

    // The windows the compositor shows for a process, as its tree gives them
    // (with "name", "app_id", "focused", "pid").
    QList<QJsonObject> fenetresDuProcessus(qint64 pid) const;
    bool taper(const QStringList &arguments) const;
    // Whether the compositor took the request.
    bool fermer(qint64 pid) const;

private:
    QString executer(const QString &outil, const QStringList &arguments) const;
    QString prise(const QString &modele) const;

    // The compositor's runtime folder, owned by the user it runs as, and the
    // program's own.
    QTemporaryDir executionCompositeur;
    QTemporaryDir executionProgramme;
    ProcessusLie sway;
    ProcessusLie clavierVeilleur;
    QString priseWayland;
    QString priseIpc;
};

#endif // COMPOSITEUR_H
