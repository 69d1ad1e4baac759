// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FENETREBALAYEE_H
#define FENETREBALAYEE_H

#include "apercu.h"

#include <QMimeData>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>

#include <memory>

class QTableWidgetItem;
class QWidget;

// One of the two windows of a sweep, the buttons it clicked, and the state it
// is brought back to after each input that changed what shows.
class FenetreBalayee
{
public:
    // The window works in that folder, which holds nothing else.
    FenetreBalayee(QWidget *fenetre, const QString &dossier);
    ~FenetreBalayee();
    FenetreBalayee(const FenetreBalayee &) = delete;
    FenetreBalayee &operator=(const FenetreBalayee &) = delete;

    QWidget *fenetre() const { return controles.fenetre; }
    QStringList &presses() { return lesPresses; }
    apercu::Apercu lire(const apercu::Suites &suites) const;
    bool unBoutonEnfonce() const;

    // What the state is now, with the focus on that control.
    void retenir(const QString &focus);
    // Back to it, by the toolkit's own calls, the same for both windows.
    void ramener();

private:
    void ramenerLaFenetre();
    void ramenerLaTable();
    void ramenerLeCompteur();
    void ramenerLesCurseurs();

    apercu::Controles controles;
    QString dossier;
    QStringList lesPresses;

    QVector<QTableWidgetItem *> cellules;
    int lignes = 0;
    QVector<int> largeurs;
    QPoint courant;
    QPoint tri;
    int valeur = 0;
    QString texte;
    QPoint selection;
    int curseur = 0;
    QWidget *focus = nullptr;
    QRect geometrie;
    std::unique_ptr<QMimeData> pressePapiers;
    QVector<QPair<QWidget *, Qt::CursorShape>> curseurs;
    Qt::CursorShape formeDeLaFenetre = Qt::ArrowCursor;
};

#endif // FENETREBALAYEE_H
