// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's controls built as plain Qt widgets: the reference the suites
// compare the program's window with, and the bare window the end-to-end
// suites and the benchmark start on their own.

#ifndef WIDGETSNUS_H
#define WIDGETSNUS_H

#include "lignetable.h"

#include <QList>

#include <memory>

class QTableWidget;
class QWidget;

namespace reference {

// The window's controls as its description gives them, with their texts and
// values, laid out in its rows, and nothing else set on them.
std::unique_ptr<QWidget> fenetreDeReference(int nombre);

// Rows of plain cells with the texts of the given rows, the
// columns fitted to their texts at each row, as an acquisition shows them.
void remplir(QTableWidget *table, const QList<outils::LigneTable> &lignesTable);

} // namespace reference

#endif // WIDGETSNUS_H
