// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SERVEURX_H
#define SERVEURX_H

#include "processuslie.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A private Xvfb display, and what a person would do on it through xdotool.
class ServeurX
{
public:
    ~ServeurX();

    bool demarrer();
    // Ends the server, as when a session's display goes away.
    void arreter();
    QProcessEnvironment environnement() const;

    // What an xdotool query prints, or nothing if it failed.
    QString xdotool(const QStringList &arguments, int delaiMs = 10000) const;
    // Whether an xdotool action (keys, focus) was done; if not, says why as a warning.
    bool agir(const QStringList &arguments) const;
    // The process's window, once shown, focused; empty if it never is or cannot be.
    QString fenetreFocaliseeDuProcessus(qint64 pid) const;
    QString fenetreNommee(const QString &titre) const;
    QString classeDeFenetre(const QString &fenetre) const;
    bool demanderFermeture(const QString &fenetre) const;

private:
    QString fenetreDuProcessus(qint64 pid) const;
    bool executer(const QStringList &arguments, int delaiMs, QString &sortie) const;

    ProcessusLie xvfb;
    QString nomAffichage;
};

#endif // SERVEURX_H
