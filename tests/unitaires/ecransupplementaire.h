// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ECRANSUPPLEMENTAIRE_H
#define ECRANSUPPLEMENTAIRE_H

#include <qpa/qplatformscreen.h>

// A second screen right of the first, larger and denser, as a desktop with
// two monitors has: the offscreen platform has one screen of its own.
class EcranSupplementaire : public QPlatformScreen
{
public:
    explicit EcranSupplementaire(const QRect &premier);

    QRect geometry() const override;
    int depth() const override;
    QImage::Format format() const override;
    QDpi logicalDpi() const override;
    QString name() const override;

private:
    QRect geometrie;
};

#endif // ECRANSUPPLEMENTAIRE_H
