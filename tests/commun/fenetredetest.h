// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FENETREDETEST_H
#define FENETREDETEST_H

#include "mafenetre.h"

#include <QString>
#include <QTemporaryDir>

// A shown MaFenetre working in a fresh temporary folder, so that "datas.csv"
// lands there; the previous working folder comes back on destruction.
class FenetreDeTest
{
public:
    FenetreDeTest();
    ~FenetreDeTest();
    FenetreDeTest(const FenetreDeTest &) = delete;
    FenetreDeTest &operator=(const FenetreDeTest &) = delete;

    MaFenetre *fenetre() { return &laFenetre; }
    QString dossier() const { return dossierTemporaire.path(); }

private:
    QString dossierInitial;
    QTemporaryDir dossierTemporaire;
    MaFenetre laFenetre;
};

#endif // FENETREDETEST_H
