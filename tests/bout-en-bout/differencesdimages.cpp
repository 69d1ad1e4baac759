// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "differencesdimages.h"

#include <QRect>

QString differences(const QImage &lue, const QImage &attendue)
{
    if (lue.size() != attendue.size())
        return QStringLiteral("the window is %1x%2 instead of %3x%4")
            .arg(lue.width()).arg(lue.height()).arg(attendue.width()).arg(attendue.height());
    QRect zone;
    int nombre = 0;
    for (int y = 0; y < lue.height(); ++y) {
        for (int x = 0; x < lue.width(); ++x) {
            if (lue.pixel(x, y) != attendue.pixel(x, y)) {
                zone |= QRect(x, y, 1, 1);
                ++nombre;
            }
        }
    }
    return QStringLiteral("%1 pixels of the window changed, within %2x%3 at %4,%5")
        .arg(nombre).arg(zone.width()).arg(zone.height()).arg(zone.x()).arg(zone.y());
}
