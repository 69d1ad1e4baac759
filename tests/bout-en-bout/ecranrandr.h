// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ECRANRANDR_H
#define ECRANRANDR_H

#include "connexionx.h"

#include <QSize>
#include <QString>

// The screen's resolution changed as a display's settings change it, through
// RandR. Xvfb has one output with one mode, its size at start, and cannot
// grow past it: a mode of each smaller size is added to the output (as
// xrandr's --newmode and --addmode do), then set (--mode), the screen
// resized to match.
class EcranRandr
{
public:
    explicit EcranRandr(const QString &affichage);

    bool estPret() const { return pret; }
    // Whether the root has that size once the mode is set, and the window
    // manager's desktop (_NET_DESKTOP_GEOMETRY) too.
    bool changerDeTaille(QSize taille);

private:
    unsigned long modeDe(QSize taille);

    ConnexionX x;
    bool pret = false;
    // The screen's size when the object was made, in pixels and in millimetres.
    QSize pixels;
    QSize millimetres;
};

#endif // ECRANRANDR_H
