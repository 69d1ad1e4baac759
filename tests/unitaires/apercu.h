// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef APERCU_H
#define APERCU_H

#include <QString>
#include <QStringList>

#include <QList>
#include <QSize>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

// What follows an input, cheap enough to read after each of some 150,000:
// what a user sees of each control (the cells and headings, the count's
// value, text and selection, the table's current cell, selection, scrolling,
// widths and sorting, a button held down), where the focus is, the window's
// place and whether it shows, and what an input leaves outside it (a popup
// or box opened, files, traces, the clipboard, the bell, the pointer's
// shapes, what the window tells the window manager). A fault a user would
// see changes one of them at once. The defaults check's full reading is
// compared too, after each run of inputs: anything else an input changes
// lasts, since bringing the window back restores only these, and shows
// there, named by its run.
namespace apercu {

enum Aspect {
    Cellules,
    Compteur,
    Table,
    Focus,
    Fenetre,
    Boutons,
    Presses,
    Ouvertes,
    Reponse,
    Fichiers,
    Traces,
    PressePapiers,
    Sonnerie,
    Curseurs,
    Indications,
    NbAspects
};
QString nom(int aspect);
// A size as the digest writes it, "WxH".
QString taille(const QSize &taille);

// The controls of a window, found once.
struct Controles
{
    explicit Controles(QWidget *fenetre);

    QWidget *fenetre;
    QLabel *label;
    QSpinBox *compteur;
    QLineEdit *champ;
    QTableWidget *table;
    QList<QPushButton *> boutons;
    // The window and every widget in it, and each one's path.
    QList<QWidget *> widgets;
    QStringList chemins;
};

// What an input did besides what the window shows: the buttons it clicked,
// the popups and boxes it opened, what the window answered it.
struct Suites
{
    QStringList presses;
    QStringList ouvertes;
    QString reponse;
    qint64 debutTraces = 0;
};

// One line per aspect, in their order.
using Apercu = QStringList;
Apercu lire(const Controles &controles, const QString &dossier, const Suites &suites);

// Where standard error ends now: traces are read from there on.
qint64 finDesTraces();

} // namespace apercu

#endif // APERCU_H
