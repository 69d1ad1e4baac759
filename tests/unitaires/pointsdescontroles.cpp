// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pointsdescontroles.h"

#include "outils.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

QVector<PointDuControle> pointsDesControles(QWidget *fenetre)
{
    QVector<PointDuControle> points;
    const auto ajouter = [&points, fenetre](const QString &nom, const QWidget *widget, const QRect &zone) {
        points << PointDuControle{nom, widget->mapTo(fenetre, zone.center())};
    };
    const QLabel *label = fenetre->findChild<QLabel *>();
    ajouter(QStringLiteral("the label"), label, label->rect());
    const QSpinBox *compteur = fenetre->findChild<QSpinBox *>();
    const QLineEdit *champ = compteur->findChild<QLineEdit *>();
    ajouter(QStringLiteral("the count's field"), champ, champ->rect());
    // The arrows stand right of the field, one over the other.
    const int gauche = champ->geometry().right() + 1;
    const QRect fleches(gauche, 0, compteur->width() - gauche, compteur->height());
    ajouter(QStringLiteral("the count's up arrow"), compteur, fleches.adjusted(0, 0, 0, -compteur->height() / 2));
    ajouter(QStringLiteral("the count's down arrow"), compteur, fleches.adjusted(0, compteur->height() / 2, 0, 0));

    const QTableWidget *table = outils::table(fenetre);
    for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
        for (int colonne = 0; colonne < table->columnCount(); ++colonne)
            ajouter(QStringLiteral("the table's cell (%1,%2)").arg(ligne).arg(colonne), table->viewport(),
                    table->visualItemRect(table->item(ligne, colonne)));
    }
    const QHeaderView *entetes = table->horizontalHeader();
    for (int section = 0; section < entetes->count(); ++section)
        ajouter(QStringLiteral("the table's heading %1").arg(section), entetes,
                QRect(entetes->sectionViewportPosition(section), 0, entetes->sectionSize(section), entetes->height()));
    const QHeaderView *lignes = table->verticalHeader();
    for (int section = 0; section < lignes->count(); ++section)
        ajouter(QStringLiteral("the table's row heading %1").arg(section), lignes,
                QRect(0, lignes->sectionViewportPosition(section), lignes->width(), lignes->sectionSize(section)));
    const QAbstractButton *coin = table->findChild<QAbstractButton *>();
    if (coin->isVisible() && !coin->rect().isEmpty())
        ajouter(QStringLiteral("the table's corner"), coin, coin->rect());
    const QRect vide = table->viewport()->rect();
    ajouter(QStringLiteral("the table's empty area"), table->viewport(),
            QRect(vide.bottomRight() - QPoint(4, 4), QSize(4, 4)));

    for (const QPushButton *bouton : fenetre->findChildren<QPushButton *>())
        ajouter(QStringLiteral("button %1").arg(bouton->text()), bouton, bouton->rect());
    points << margeDeLaFenetre();
    points << PointDuControle{QStringLiteral("the window's bottom margin"),
                              QPoint(fenetre->width() / 2, fenetre->height() - 3)};
    return points;
}

PointDuControle margeDeLaFenetre()
{
    return PointDuControle{QStringLiteral("the window's top left margin"), QPoint(2, 2)};
}
