// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef DEMANDESEWMH_H
#define DEMANDESEWMH_H

#include "connexionx.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// What a taskbar or a pager asks a window manager to do to a client window,
// by the messages of the EWMH and ICCCM, each waited for until the server
// shows it done (the state, the geometry, the active window), not for a
// time. Each is false if it was not done within the limit.
class DemandesEwmh
{
public:
    explicit DemandesEwmh(const QString &affichage);

    bool estPrete() const { return x.estOuverte(); }

    // The process's window once the manager lists it among its clients,
    // framed and shown, then activated; 0 if not within the limit.
    unsigned long fenetreDuProcessus(qint64 pid);
    // Once the manager has the window framed and shown.
    bool attendreGeree(unsigned long fenetre);

    bool iconifier(unsigned long fenetre);
    // Shown again by activating it, as a taskbar does.
    bool restaurer(unsigned long fenetre);
    // Mapped again by the client's own request, which no manager here
    // follows by activating it: it is activated next.
    bool restaurerEnLaMontrant(unsigned long fenetre);
    bool maximiser(unsigned long fenetre);
    bool mettreEnPleinEcran(unsigned long fenetre);
    // Either back to the geometry it had before.
    bool demaximiser(unsigned long fenetre);
    bool quitterLePleinEcran(unsigned long fenetre);
    // The client's own size, within its minimum; its position, the client's
    // own too (Qt asks for static gravity).
    bool redimensionner(unsigned long fenetre, QSize taille);
    bool deplacer(unsigned long fenetre, QPoint position);
    bool activer(unsigned long fenetre);

    // Asks the manager to change a state of that window that shows nowhere,
    // and back, each waited for: whatever it did before answering, as it
    // follows a change of the screen on its own time, is done by then.
    bool allerEtRetour(unsigned long fenetre);

    // The client's rectangle on the root, and the active window.
    QRect geometrie(unsigned long fenetre);
    unsigned long active();
    QSize ecran();

private:
    bool faire(unsigned long fenetre, const std::function<void()> &demande, const std::function<bool()> &fait);
    void changerEtat(unsigned long fenetre, bool ajouter, const char *etat, const char *autre = nullptr);
    bool aLEtat(unsigned long fenetre, const char *etat);
    bool estVisible(unsigned long fenetre);
    // Framed, in the normal state, shown, all of it within its frame.
    bool estMontree(unsigned long fenetre);
    // Iconic, unmapped, its frame too and back around it.
    bool estIconifiee(unsigned long fenetre);
    // The window's frame, itself if it has none; 0 if it is gone.
    unsigned long cadreDe(unsigned long fenetre);
    long etatIcccm(unsigned long fenetre);
    QRect zoneMaximale(unsigned long fenetre);
    bool retourAvant(unsigned long fenetre, const char *etat);

    ConnexionX x;
    // Each window's geometry before it was maximised or put in full screen.
    QHash<unsigned long, QRect> avant;
};

#endif // DEMANDESEWMH_H
