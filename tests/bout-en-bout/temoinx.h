// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TEMOINX_H
#define TEMOINX_H

#include "connexionx.h"

#include <QHash>
#include <QRegion>
#include <QString>
#include <QStringList>

// What a window's program does to the rest of the desktop, as the X server
// alone sees it: who owns the clipboard and the primary selection and what
// they hold (XFixes tells each change of owner), the bells rung (XKB), the
// cursor shown (XFixes), and the window's properties with its place among
// the others. On one connection, so that a repaint the window makes after
// an expose orders all of it: whatever the program asked the server before
// handling the expose comes before that repaint's damage (DAMAGE).
class TemoinX
{
public:
    explicit TemoinX(const QString &affichage);

    bool estPret() const { return pret; }
    // The window watched from now on, and its process.
    void observer(unsigned long fenetre, qint64 pid);

    // Has the server expose the window and waits until it has drawn all that
    // was exposed; entiere then tells whether all of it was exposed (on the
    // screen, nothing over it). False if nothing of it is shown, or it did
    // not draw within the limit. A repaint already on its way may end the
    // wait: the caller exposes again until it sees the same.
    bool exposer(bool &entiere);
    // What the window drew so far is forgotten; then, whether it draws
    // anything within the limit, whatever makes it.
    void oublierLesDessins();
    bool attendreUnDessin();
    // For a window not shown: pings it as a manager does, and waits for its
    // answer. Whatever its program asked the server as it read the events
    // before comes first; what it does once it has read them may come later.
    bool repondre();

    // Bells rung on the server since the witness was made.
    int sonneries();
    // Who owns the selection, what it holds, and how many times its owner
    // changed since the witness was made.
    QString selection(const char *nom);
    // The cursor the server shows where the pointer is.
    QString curseur();
    // Each property of the window, decoded, what differs from one start to
    // the next (its process, times, windows of its own) told by what it
    // stands for; then its place in the managers' stacking, whether it is
    // active, shown, and its geometry.
    QStringList proprietes();

private:
    void noter(const XEvent &evenement);
    QString proprietaire(unsigned long fenetre);
    QString contenu(unsigned long selection);
    QString decrire(unsigned long nom, const ProprieteX &propriete);
    QString fenetreNommee(unsigned long fenetre);

    int evenementsXkb = 0;
    ConnexionX x;
    bool pret = false;
    int evenementsXfixes = 0;
    int evenementsDamage = 0;
    unsigned long moi = 0;
    unsigned long observee = 0;
    qint64 pidObserve = 0;
    unsigned long dommages = 0;
    int cloches = 0;
    long pings = 0;
    QHash<unsigned long, int> changements;
    QRegion exposee;
    QRegion peinte;
};

#endif // TEMOINX_H
