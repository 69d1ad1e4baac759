// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for start-up and memory, and for what a desktop's
// integration prints for any Qt program: a bare Qt window holding the same
// widgets as quillemar's, as the window's description gives them, with
// nothing behind them.
#include "controles.h"
#include "widgetsnus.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const std::unique_ptr<QWidget> fenetre = reference::fenetreDeReference(controles::nomme("compteur").valeur);
    fenetre->show();
    return application.exec();
}
