// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CONTROLESALECRAN_H
#define CONTROLESALECRAN_H

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// Where the window's controls are in its picture, found as a person finds
// them: each row of the window's description is a band unlike the window's
// background, and each control a run of columns in its band. The parts a
// click may aim at are named ("the count's up arrow", "a cell", a button's
// text...).
class ControlesALEcran
{
public:
    // Found in the picture of the window after an acquisition; empty if the
    // picture shows another layout than the description's.
    explicit ControlesALEcran(const QImage &image);

    bool estVide() const { return points.isEmpty(); }
    // Every part, in the order of the window's rows, then "the window's margin".
    static QStringList cibles();
    // One part for each control, the one a person points at: its field for
    // the count, a cell for the table.
    static QStringList uneParControle();
    QPoint point(const QString &cible) const { return points.value(cible); }

    // The picture with these controls (by the names of the window's
    // description: "compteur", "table"...) blacked out: the count's value,
    // selection and hover, say, are its own. The count is its field alone.
    QImage sans(QImage image, const QStringList &noms) const;
    // That control's part of the picture alone.
    QImage seulement(const QImage &image, const QString &nom) const;

private:
    QHash<QString, QPoint> points;
    QHash<QString, QRect> zones;
};

#endif // CONTROLESALECRAN_H
