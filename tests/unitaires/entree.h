// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ENTREE_H
#define ENTREE_H

#include <QKeySequence>
#include <QString>

#include <functional>

class QWidget;

// One input of a sweep, as either window is given it.
struct Entree
{
    QString nom;
    // Gives the input to the window and returns what the window answered the
    // one who gave it, where it answers (a drag accepted or refused).
    std::function<QString(QWidget *fenetre)> donner;
    // The keys it presses, which the shortcuts' allowed differences match.
    QKeySequence touches = QKeySequence();
    // It goes on from the state the input before it left, which is not
    // brought back in between: the steps of a drag, a window's states in turn.
    bool enchainee = false;
};

#endif // ENTREE_H
