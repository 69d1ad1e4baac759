// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Draws an SVG file into a square PNG image as Qt's SVG icon engine does: the
// view box stretched over a transparent image of the size asked for.
// Usage: quillemar_dessin_qt SIZE IMAGE.svg OUTPUT.png

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SIZE IMAGE.svg OUTPUT.png\n", argv[0]);
        return 2;
    }
    bool nombre = false;
    const int taille = QString::fromLocal8Bit(argv[1]).toInt(&nombre);
    if (!nombre || taille <= 0) {
        std::fprintf(stderr, "%s: '%s' is no size in pixels\n", argv[0], argv[1]);
        return 2;
    }
    // The renderer prints its own reason when it refuses the file.
    QSvgRenderer rendu(QString::fromLocal8Bit(argv[2]));
    if (!rendu.isValid()) {
        std::fprintf(stderr, "%s: Qt cannot read %s\n", argv[0], argv[2]);
        return 1;
    }
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    rendu.render(&peintre);
    peintre.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
