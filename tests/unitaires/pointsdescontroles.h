// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef POINTSDESCONTROLES_H
#define POINTSDESCONTROLES_H

#include <QPoint>
#include <QString>
#include <QVector>

class QWidget;

// A point over a part of a control, in the window's coordinates.
struct PointDuControle
{
    QString nom;
    QPoint ou;
};

// Every part of each control of the window: the label, the count's field
// and arrows, the table's cells, headings, corner and empty area, each
// button, the window's margins. Read from the reference window, whose layout
// the program's shares.
QVector<PointDuControle> pointsDesControles(QWidget *fenetre);

// The window's top left margin, over no control.
PointDuControle margeDeLaFenetre();

#endif // POINTSDESCONTROLES_H
