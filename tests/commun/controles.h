// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CONTROLES_H
#define CONTROLES_H

#include <QString>
#include <QStringList>
#include <QVector>

// The window's controls as attendus.json describes them, for every suite:
// whatever a suite needs to know of them (the reference window, the allowed
// differences, what the sweeps aim at, what a screen reader hears, the keys
// that move the focus, where the X11 suite finds them) comes from here.
namespace controles {

// What a control does when it is pressed or its shortcut used.
enum class Effet { Aucun, Focalise, Acquiert, Enregistre };

struct Controle
{
    QString nom;                   // how the suites call it: "compteur", "acquerir"...
    QString genre;                 // its Qt class: "QSpinBox"
    int rangee;                    // the row of the window it stands in, from 0
    int focus;                     // its place in the Tab order, from 0; -1 if it takes no focus
    QString texte;                 // a label's or a button's text
    QString raccourci;             // "Alt+A", as Qt writes a key sequence; empty if none
    Effet effet;
    QString nomAccessible;         // what a screen reader calls it; empty for its text or none
    QString descriptionAccessible; // what a screen reader says it holds
    QStringList entetes;           // a table's column headings
    int valeur;                    // a count's value at start
};

// The window's title and what a screen reader calls it.
QString titre();
QString nomAccessibleDeLaFenetre();

// Every control, row by row and from left to right in each.
const QVector<Controle> &tous();
// The one of that name; the suite stops if there is none.
const Controle &nomme(const QString &nom);
// The controls of one kind, in the same order.
QVector<Controle> duGenre(const QString &genre);
// Those a Tab reaches, in the order it does; those with a shortcut.
QVector<Controle> dansLOrdreDuFocus();
QVector<Controle> avecRaccourci();
int nombreDeRangees();

// How many presses of Tab take the focus from one control to the other
// (negative: of Shift+Tab).
int tabulations(const QString &depuis, const QString &vers);


} // namespace controles

#endif // CONTROLES_H
