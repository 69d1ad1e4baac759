// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef DEMANDESAUBUREAU_H
#define DEMANDESAUBUREAU_H

#include <QString>

class QWindow;

// What the toolkit asks of the window system besides drawing: the bell, a
// window's urgency, raising or lowering it. Qt's offscreen platform, on both
// series, leaves these to its base classes' functions, which do nothing and
// which its plugin binds to when it is loaded; the test program defines
// them itself and exports them (tests/unitaires/CMakeLists.txt), so the
// plugin binds to these, which count each request as a window system would
// receive it.
class DemandesAuBureau
{
public:
    // The bell and the stacking requests counted afresh from now on.
    static void recommencer();
    static int sonneries();
    // Whether the bell is counted: not while the plain window is swept, the
    // program's hidden meanwhile, since Qt itself rings none.
    static void ecouter(bool oui);
    // Raised and lowered since then, as "raised N, lowered M".
    static QString empilement(const QWindow *fenetre);
    // Whether the window asks for the user's attention: set by
    // QApplication::alert(), cleared when the window is activated, as a
    // window manager clears its urgency hint.
    static bool urgente(const QWindow *fenetre);
    static void calmer(const QWindow *fenetre);
};

#endif // DEMANDESAUBUREAU_H
