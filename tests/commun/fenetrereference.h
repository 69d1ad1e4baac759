// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FENETREREFERENCE_H
#define FENETREREFERENCE_H

#include "mafenetre.h"
#include "outils.h"
#include "widgetsnus.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <memory>

class QTableWidget;
class QWidget;

// The window's controls built as plain widgets with Qt's defaults, and what
// is read of a window to compare it with them.
namespace reference {

// Everything read of a window: (path of a widget, layout or cell in it, what was read) -> value.
using Releve = QMap<QPair<QString, QString>, QVariant>;

// Where an object stands in the window, by the classes and ranks of its
// ancestors, the same for the same object in another window.
QString cheminDe(const QObject *objet, const QObject *fenetre);

Releve relever(QWidget *fenetre);

// Every object in the window and in its native window, which is no child of
// it but may hold shortcuts too, shortcuts and actions included, by its path.
QMap<QString, QString> touchesDe(const QWidget *fenetre);

// The differences that are not allowed, each as a line; the allowed ones
// that were found go to permisVus.
QStringList ecartsImprevus(const Releve &programme, const Releve &defauts, QStringList &permisVus);

// The allowed differences of the classes that the window holds at that time.
QStringList permisApplicables(const Releve &programme);

bool montrer(QWidget *fenetre);
bool activer(QWidget *fenetre);

// The rows of the two states both windows are read in, "compteur" readings
// acquired or not: at start, and after an acquisition.
void lesDeuxEtats();

// Reads the program's window, then the plain one, each shown and active in
// the row's state: one window at a time, so that each is the active one, as
// a user sees it.
template <typename Lecture, typename Lire>
void lireLesDeux(int compteur, bool acquisition, Lire lire, Lecture &programme, Lecture &defauts)
{
    QList<outils::LigneTable> lignesTable;
    {
        MaFenetre fenetre;
        QVERIFY(montrer(&fenetre));
        if (acquisition) {
            outils::choisirNombre(&fenetre, compteur);
            fenetre.semer(0);
            fenetre.acquerir();
        }
        QVERIFY(activer(&fenetre));
        programme = lire(&fenetre);
        lignesTable = outils::lignesVues(outils::table(&fenetre));
    }
    QCOMPARE(lignesTable.size(), acquisition ? compteur : 0);

    const std::unique_ptr<QWidget> reference = fenetreDeReference(compteur);
    QVERIFY(montrer(reference.get()));
    remplir(outils::table(reference.get()), lignesTable);
    QVERIFY(activer(reference.get()));
    defauts = lire(reference.get());
}

} // namespace reference

#endif // FENETREREFERENCE_H
