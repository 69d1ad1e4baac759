// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for start-up and memory: a bare Qt window holding the same
// widgets as quillemar's, with nothing behind them.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget fenetre;
    QTableWidget *table = new QTableWidget(0, 2, &fenetre);
    table->setHorizontalHeaderLabels({QStringLiteral("Horodatage"), QStringLiteral("Température °C")});
    QSpinBox *compteur = new QSpinBox(&fenetre);
    compteur->setValue(10);

    QHBoxLayout *ligneNombre = new QHBoxLayout;
    ligneNombre->addWidget(new QLabel(QStringLiteral("Nb mesures :"), &fenetre));
    ligneNombre->addWidget(compteur);
    QHBoxLayout *ligneTable = new QHBoxLayout;
    ligneTable->addWidget(table);
    QHBoxLayout *ligneBoutons = new QHBoxLayout;
    ligneBoutons->addWidget(new QPushButton(QStringLiteral("Acquérir"), &fenetre));
    ligneBoutons->addWidget(new QPushButton(QStringLiteral("Charger"), &fenetre));
    ligneBoutons->addWidget(new QPushButton(QStringLiteral("Enregistrer"), &fenetre));
    QVBoxLayout *colonne = new QVBoxLayout(&fenetre);
    colonne->addLayout(ligneNombre);
    colonne->addLayout(ligneTable);
    colonne->addLayout(ligneBoutons);
    colonne->addStretch();

    fenetre.show();
    return application.exec();
}
