// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ETAPESDUBUREAU_H
#define ETAPESDUBUREAU_H

#include <QString>
#include <QStringList>

#include <functional>

class AutreClient;
class DemandesEwmh;
class EcranRandr;
class FenetreTemoignee;
class SourceXdnd;

// What a step has to hand.
struct Bureau
{
    DemandesEwmh &demandes;
    AutreClient &autre;
    EcranRandr &ecran;
    SourceXdnd &source;
    FenetreTemoignee &vue;
    // What the step saw that the witness does not (a drag's answers), for its record.
    QString dit;
};

// Something the desktop, another program or the user does to the window;
// false if it was not done. What the program traces and writes for it:
// acquisition and save trace lines, writes of datas.csv; the bare window
// does neither.
struct Etape
{
    QString nom;
    std::function<bool(Bureau &)> faire;
    int acquises = 0;
    int enregistrees = 0;
    int ecritures = 0;
};

// The steps a person takes at the keyboard and the mouse, as the window's
// description names them, and another program's copy.
namespace etapes {

// A control's shortcut; then what the program traces and writes for it.
Etape raccourci(const QString &nom, int acquises = 0, int enregistrees = 0, int ecritures = 0);
// A left click on a button, by its name in the description.
Etape clic(const QString &nom, int acquises = 0, int enregistrees = 0, int ecritures = 0);
// A key (a keysym, "Tab"), with these modifiers held.
Etape touche(const QString &nom, const QString &symbole, const QStringList &modificateurs = {});
// What a user copied elsewhere: another client takes both selections.
Etape copieAilleurs();

} // namespace etapes

#endif // ETAPESDUBUREAU_H
