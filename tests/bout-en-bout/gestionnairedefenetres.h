// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef GESTIONNAIREDEFENETRES_H
#define GESTIONNAIREDEFENETRES_H

#include "processuslie.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class ConnexionX;

// A window manager of a Debian desktop on the suite's display, started with a
// home of its own (KWin writes its settings there) and no session bus, and
// waited for until it manages the screen. Stopped with the object.
class GestionnaireDeFenetres
{
public:
    // "openbox", or "kwin": KWin's X11 manager, without compositing.
    GestionnaireDeFenetres(const QString &affichage, const QString &quel);
    ~GestionnaireDeFenetres();
    GestionnaireDeFenetres(const GestionnaireDeFenetres &) = delete;
    GestionnaireDeFenetres &operator=(const GestionnaireDeFenetres &) = delete;

    // Whether it came up: it names itself on the root (EWMH) and owns the
    // screen's manager selection (ICCCM); openbox also says its start-up is over.
    bool demarrer();
    // The name it gives itself ("Openbox", "KWin").
    QString nom() const { return nomDonne; }
    // What it printed so far, for a failure's message.
    QByteArray journal();

private:
    bool estLa(ConnexionX &x);
    bool attendreLaFinDuDemarrage();

    QString affichage;
    QString quel;
    QTemporaryDir maison;
    ProcessusLie processus;
    QString nomDonne;
    QByteArray sortie;
};

#endif // GESTIONNAIREDEFENETRES_H
