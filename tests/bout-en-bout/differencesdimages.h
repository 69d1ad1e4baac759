// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef DIFFERENCESDIMAGES_H
#define DIFFERENCESDIMAGES_H

#include <QImage>
#include <QString>

// Where two pictures of a window differ, for a message: how many pixels, within what.
QString differences(const QImage &lue, const QImage &attendue);

#endif // DIFFERENCESDIMAGES_H
