// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FENETRETEMOIGNEE_H
#define FENETRETEMOIGNEE_H

#include "controlesalecran.h"
#include "programmelance.h"
#include "saisiex.h"
#include "temoindedossier.h"
#include "temoins.h"
#include "temoinx.h"

#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QScopedPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DemandesEwmh;
class ServeurX;

// What is seen of one window after a step: its picture where it can be
// compared with its first one (at its first size, wholly shown), and
// what its program did outside it (TemoinX), line by line.
struct Releve
{
    QString etape;
    QImage image;
    QStringList dehors;
};

// A window under a window manager, the program's or the bare reference's,
// started as the program is (ProgrammeLance) under the program's own name
// in a folder of its own, and seen from outside after each step: the
// witness's lines, the cursor over each control, its picture, and what its
// process traced and wrote meanwhile.
class FenetreTemoignee
{
public:
    FenetreTemoignee(ServeurX &serveur, DemandesEwmh &demandes, const QString &chemin);

    // Started with these arguments; false if its window is not shown, framed
    // and active within the limit.
    bool lancer(const QProcessEnvironment &env, const QStringList &arguments = {});
    unsigned long fenetre() const { return id; }
    QString dossier() const { return repertoire.path(); }
    ProgrammeLance &programme() { return processus; }
    SaisieX &saisie() { return clavierSouris; }
    // Where each control is, found in the picture (releverDepart()), and
    // where the window was then.
    const ControlesALEcran &controles() const { return *aLEcran; }
    QRect premiereGeometrie() const { return geometrieDeDepart; }
    // A left click on that part of the window (ControlesALEcran's names),
    // the pointer then back to rest; false if it was not seen to press.
    bool cliquer(const QString &cible);

    // The first picture, which finds the controls and which later ones are
    // compared with; null if they cannot be found in it.
    QImage releverDepart();
    // Once every input and event before is handled and drawn; false if the
    // window neither drew nor answered a ping within the limit.
    bool relever(const QString &etape, Releve &releve);
    // The window as it stands once every input and event before is handled
    // and drawn; null if it is not wholly shown.
    QImage image();
    // The same once it has drawn itself otherwise than in that picture;
    // null if it does not within the limit.
    QImage autreAspect(const QImage &avant);
    // Once its process has ended: all it did has reached the server, and
    // only what is outside any window is left to see.
    Releve releverDehors(const QString &etape);

    // What the process printed on its standard error and what its folder saw
    // since the last call.
    QByteArray nouvelleSortie();
    QStringList nouveauxEvenements();
    // Closes the window as a manager does; whether it then ended by itself with status 0.
    bool fermer();

private:
    // Whether the window is shown and drew the same after two exposes in a
    // row; its picture then, null if not all of it was exposed.
    bool auRepos(QImage &image);
    QStringList curseurs();

    ServeurX &serveur;
    QString affichage;
    DemandesEwmh &demandes;
    QTemporaryDir repertoire;
    ProgrammeLance processus;
    SaisieX clavierSouris;
    TemoinX temoin;
    QScopedPointer<TemoinDeDossier> ecritures;
    QScopedPointer<ControlesALEcran> aLEcran;
    unsigned long id = 0;
    QRect geometrieDeDepart;
    QByteArray toutLu;
    qsizetype rendu = 0;
    int evenementsRendus = 0;
};

#endif // FENETRETEMOIGNEE_H
