// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FERMEURBOITE_H
#define FERMEURBOITE_H

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QVector>

struct BoiteVue
{
    QString titre;
    QString texte;
    QMessageBox::Icon icone;
    QMessageBox::StandardButtons boutons;
    bool aUnParent;
};

// Watches for application-modal message boxes while alive, records what each
// one showed and dismisses it with its OK button, as a user would.
class FermeurBoite
{
public:
    FermeurBoite();

    const QVector<BoiteVue> &vues() const { return boitesVues; }

private:
    void fermerBoiteActive();

    QTimer minuterie;
    QVector<BoiteVue> boitesVues;
};

#endif // FERMEURBOITE_H
