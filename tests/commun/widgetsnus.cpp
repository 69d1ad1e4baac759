// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgetsnus.h"

#include "controles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <utility>

namespace reference {

namespace {

// A control as Qt builds it, with only the texts and value the window's
// description gives it.
QWidget *widgetDe(const controles::Controle &controle, QWidget *fenetre)
{
    if (controle.genre == QLatin1String("QLabel"))
        return new QLabel(controle.texte, fenetre);
    if (controle.genre == QLatin1String("QPushButton"))
        return new QPushButton(controle.texte, fenetre);
    if (controle.genre == QLatin1String("QSpinBox")) {
        QSpinBox *compteur = new QSpinBox(fenetre);
        compteur->setValue(controle.valeur);
        return compteur;
    }
    if (controle.genre == QLatin1String("QTableWidget")) {
        QTableWidget *table = new QTableWidget(fenetre);
        table->setColumnCount(int(controle.entetes.size()));
        table->setHorizontalHeaderLabels(controle.entetes);
        return table;
    }
    qFatal("no plain widget for a control of class %s", qPrintable(controle.genre));
}

} // namespace

std::unique_ptr<QWidget> fenetreDeReference(int nombre)
{
    std::unique_ptr<QWidget> fenetre(new QWidget);
    QVector<QHBoxLayout *> rangees;
    for (int rangee = 0; rangee < controles::nombreDeRangees(); ++rangee)
        rangees << new QHBoxLayout;
    for (const controles::Controle &controle : controles::tous())
        rangees[controle.rangee]->addWidget(widgetDe(controle, fenetre.get()));
    fenetre->findChild<QSpinBox *>()->setValue(nombre);

    QVBoxLayout *colonne = new QVBoxLayout;
    for (QHBoxLayout *rangee : std::as_const(rangees))
        colonne->addLayout(rangee);
    colonne->addStretch();
    fenetre->setLayout(colonne);
    return fenetre;
}

void remplir(QTableWidget *table, const QList<outils::LigneTable> &lignesTable)
{
    table->setRowCount(lignesTable.size());
    for (int ligne = 0; ligne < lignesTable.size(); ++ligne) {
        table->setItem(ligne, 0, new QTableWidgetItem(lignesTable[ligne].horodatage));
        table->setItem(ligne, 1, new QTableWidgetItem(lignesTable[ligne].temperature));
        table->resizeColumnsToContents();
    }
}
} // namespace reference
