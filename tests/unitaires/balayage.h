// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BALAYAGE_H
#define BALAYAGE_H

#include "apercu.h"
#include "ecartspermis.h"
#include "entree.h"
#include "fermeurboite.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class FenetreBalayee;
class MaFenetre;
class QWidget;

// Gives the program's window and the plain reference window the same inputs
// from the same state, and tells what followed each one differently.
class Balayage
{
public:
    // A run of inputs, the focus on one control.
    struct Passe
    {
        QString focus;
        QVector<Entree> entrees;
    };
    // The runs of one state, made from the plain window in that state, whose
    // layout the program's shares.
    using Passes = std::function<QVector<Passe>(QWidget *reference)>;

    // The program's window works in dossier, which holds nothing else.
    Balayage(MaFenetre *programme, const QString &dossier);
    ~Balayage();
    Balayage(const Balayage &) = delete;
    Balayage &operator=(const Balayage &) = delete;

    // Each control that can take the focus, in that order, by its name in the window's description.
    static QStringList controlesDuFocus();

    // Every run in each state, the first one and after an acquisition: one
    // line per difference that no allowed one explains.
    QStringList ecarts(const Passes &passes);

    // The allowed differences that an input of the last sweep could have
    // shown and that none showed.
    QStringList permisNonVus() const;

private:
    struct Bloc;

    void balayer(const Bloc &bloc, QStringList &ecarts);
    void preparer(FenetreBalayee &cote, const Bloc &bloc, QStringList &ecarts);
    void balayerCote(FenetreBalayee &cote, const Bloc &bloc, QVector<apercu::Apercu> &apercus, QStringList &ecarts);
    apercu::Apercu apresLEntree(FenetreBalayee &cote, const Entree &entree);
    void comparer(const Bloc &bloc, const QVector<apercu::Apercu> &programme,
                  const QVector<apercu::Apercu> &reference, QStringList &ecarts);

    // Where the plain window works, which it never writes to, and where the
    // program's works while the plain one is swept.
    QTemporaryDir dossierDeLaReference;
    QTemporaryDir ailleurs;
    std::unique_ptr<QWidget> laReference;
    std::unique_ptr<FenetreBalayee> coteProgramme;
    std::unique_ptr<FenetreBalayee> coteReference;
    QString dossier;
    FermeurBoite fermeurBoite;
    QTimer fermeurMenus;
    QStringList fermes;
    EcartsPermis permis;
};

#endif // BALAYAGE_H
