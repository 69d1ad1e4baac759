// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PARCOURSDUBUREAU_H
#define PARCOURSDUBUREAU_H

#include "etapesdubureau.h"
#include "fenetretemoignee.h"

#include <QByteArrayList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVector>

class ServeurX;

// One window, the program's or the bare one's, on a display under its
// manager, through a sequence: first the steps that set its state, then
// another client's window shown in the screen's corner and this window
// activated again; from there, what the window shows and does outside is
// recorded, then after each step. Each step is waited for, the window's
// program handling what it brought, and must make it trace and write what
// the step says, nothing else. At the end the window, still shown, is closed
// as a manager does: its program must end by itself with status 0. The test
// fails (QVERIFY) where any of it does not hold, naming the step.
class ParcoursDuBureau
{
public:
    // The program's window, which acts, or the bare one, which does not.
    ParcoursDuBureau(ServeurX &serveur, bool agit);

    void parcourir(const QString &chemin, const QProcessEnvironment &env, const QStringList &arguments,
                   const QVector<Etape> &preparation, const QVector<Etape> &etapes);

    // The first state, then each step's.
    const QVector<Releve> &releves() const { return lus; }
    // What its program printed on standard error.
    const QByteArray &sortie() const { return imprime; }

private:
    void franchir(const Etape &etape, Bureau &bureau);
    void noter(FenetreTemoignee &vue, const QString &etape);
    void verifier(FenetreTemoignee &vue, const QString &etape);

    ServeurX &serveur;
    bool agit;
    QVector<Releve> lus;
    QByteArray imprime;
    int acquises = 0;
    int enregistrees = 0;
    QStringList ecrits;
    QStringList vus;
};

#endif // PARCOURSDUBUREAU_H
