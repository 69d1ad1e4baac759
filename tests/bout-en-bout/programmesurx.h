// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PROGRAMMESURX_H
#define PROGRAMMESURX_H

#include <QByteArrayList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class ProcessusLie;
class ProgrammeLance;
class ServeurX;

// The real program on an X server, as a person uses it: started, typed into
// with xdotool from the window's first state, closed as a window manager
// closes it. The test fails where a step does (QVERIFY).
class ProgrammeSurX
{
public:
    explicit ProgrammeSurX(ServeurX &serveur);

    // Starts the program and gives the X id of its main window, focused,
    // once it is shown, or an empty string if it never is or cannot be.
    QString lancer(ProgrammeLance &programme, const QString &dossier, const QProcessEnvironment &env);
    // The same with the clock standing still on a whole second: seed 0, and one stamp throughout.
    QString lancerALHeureArretee(ProgrammeLance &programme, const QString &dossier);

    // From the first state, where the focus is in the count: its value
    // replaced, then "Acquérir" pressed with the keys that lead to it. The
    // acquisition's trace lines once there are that many, or those there are
    // by the time limit; sortie gets the standard error read.
    QByteArrayList acquerirAuClavier(ProcessusLie &programme, const QString &nombre, QByteArray &sortie);

    // From wherever the focus is: the count's shortcut, its value typed, the
    // acquisition's shortcut; whether the keys were sent.
    bool acquerirParLesRaccourcis(const QString &nombre);

    // These keys (by default those that lead from "Acquérir" to "Enregistrer"
    // and press it) save; the file and the export's traces must hold what was
    // acquired, in order, with a comma in the file.
    void enregistrerEtComparer(ProcessusLie &programme, const QString &dossier, const QByteArrayList &acquises,
                               QByteArray &sortie, const QStringList &touches = QStringList());

    // Closes the window as a window manager does; the program must then end
    // by itself, with status 0. Its standard error read until then is added
    // to sortie, if given, whatever was read of it before.
    void fermerEtAttendreLaFin(ProcessusLie &programme, const QString &fenetre, QByteArray *sortie = nullptr);

    // The xdotool keys that take the focus from one control to another and press it.
    static QStringList presser(const QString &depuis, const QString &bouton);

private:
    ServeurX &serveur;
};

#endif // PROGRAMMESURX_H
