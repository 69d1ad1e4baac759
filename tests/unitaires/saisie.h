// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SAISIE_H
#define SAISIE_H

#include "entree.h"

#include <QVector>

class QWidget;

// What a user gives the window with the keyboard and the mouse.
namespace saisie {

// Every combination of Shift, Ctrl, Alt and Meta, none included.
QVector<Qt::KeyboardModifiers> toutesLesCombinaisons();
// None, then Shift, Ctrl, Alt and Meta each by itself.
QVector<Qt::KeyboardModifiers> chacunSeul();

// Every key Qt names, pressed and released with each of these combinations.
QVector<Entree> touches(const QVector<Qt::KeyboardModifiers> &combinaisons);

// Press, release, click and double click of the left, middle, right, back
// and forward buttons, and the wheel both ways, over every part of each
// control of this window; a button pressed is let go away from every
// control, which presses nothing.
QVector<Entree> souris(QWidget *fenetre);

} // namespace saisie

#endif // SAISIE_H
