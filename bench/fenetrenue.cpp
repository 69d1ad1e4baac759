// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for start-up and memory, and for what a desktop's
// integration prints for any Qt program: a bare Qt window holding the same
// widgets as quillemar's, as the window's description gives them, with
// nothing behind them. Given rows, as "stamp reading" pairs of arguments,
// it stands as the window does once it has acquired them: shown with their
// number in its count, then the rows in its table, as an acquisition fills it.
// Usage: fenetre_nue [STAMP READING]...
#include "controles.h"
#include "widgetsnus.h"

#include <QApplication>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    QList<outils::LigneTable> lignes;
    for (int i = 0; i + 1 < arguments.size(); i += 2)
        lignes << outils::LigneTable{arguments[i], arguments[i + 1]};
    const std::unique_ptr<QWidget> fenetre =
        reference::fenetreDeReference(lignes.isEmpty() ? controles::nomme("compteur").valeur : int(lignes.size()));
    fenetre->show();
    reference::remplir(fenetre->findChild<QTableWidget *>(), lignes);
    return application.exec();
}
