// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ecransupplementaire.h"

EcranSupplementaire::EcranSupplementaire(const QRect &premier)
    : geometrie(premier.right() + 1, 0, 1280, 1024)
{
}

QRect EcranSupplementaire::geometry() const
{
    return geometrie;
}

int EcranSupplementaire::depth() const
{
    return 32;
}

QImage::Format EcranSupplementaire::format() const
{
    return QImage::Format_RGB32;
}

QDpi EcranSupplementaire::logicalDpi() const
{
    return QDpi(120, 120);
}

QString EcranSupplementaire::name() const
{
    return QStringLiteral("second");
}
