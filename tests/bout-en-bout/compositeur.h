// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef COMPOSITEUR_H
#define COMPOSITEUR_H

#include "processuslie.h"

#include <QImage>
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
    // The one of them that is no error box; empty if there is none.
    QJsonObject fenetrePrincipale(qint64 pid) const;
    bool taper(const QStringList &arguments) const;
    // Whether the compositor took the request.
    bool fermer(qint64 pid) const;
    // Whether it took a command of its own ("[pid=12] fullscreen enable",
    // "output HEADLESS-1 scale 2"), as a person's key binding gives it one.
    bool commander(const QString &commande) const;
    // What a window of that tree shows on the output, as a person sees it
    // there (grim): its surface without the compositor's border and title
    // bar, at the output's scale. A null image if it cannot be taken.
    QImage imageDe(const QJsonObject &fenetre) const;

private:
    QByteArray executer(const QString &outil, const QStringList &arguments) const;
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
