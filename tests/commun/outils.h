// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef OUTILS_H
#define OUTILS_H

#include "lignetable.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;
class QTableWidget;
class QWidget;

namespace outils {

// A control of a window by the name the window's description gives it
// (controles.h), "fenetre" for the window itself; the suite stops if the
// window has no such control.
QWidget *controle(QWidget *fenetre, const QString &nom);
QPushButton *bouton(QWidget *fenetre, const QString &nom);
QTableWidget *table(QWidget *fenetre);
void choisirNombre(QWidget *fenetre, int nombre);
void cliquer(QWidget *fenetre, const QString &nomBouton);

// The bytes of a file, or none if it cannot be read.
QByteArray contenu(const QString &chemin);

// The rows of the table as its cells show them, and its column headings.
QList<LigneTable> lignesVues(const QTableWidget *table);
QStringList entetesVues(const QTableWidget *table);

// The local wall clock to the minute, "dd/MM/yyyy hh:mm", read from the C library.
QString horodatageMural();

// Whether the local time zone is off UTC by a fraction of an hour now, as
// the C library tells it: there a program that stamped in UTC cannot pass.
bool fuseauFractionnaire();
// What a suite that needs such a zone says when it is run outside one.
extern const char FUSEAU_ENTIER[];

// Splits captured output into lines, each keeping its final newline.
QByteArrayList decouperLignes(const QByteArray &octets);

} // namespace outils

#endif // OUTILS_H
