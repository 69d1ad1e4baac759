// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FENETREWAYLANDOBSERVEE_H
#define FENETREWAYLANDOBSERVEE_H

#include "temoindedossier.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class Compositeur;
class ProcessusLie;

// The running program as the Wayland suite watches it from outside: what it
// traces, what it writes in its folder, and what the compositor shows of
// its window.
class FenetreWaylandObservee
{
public:
    FenetreWaylandObservee(ProcessusLie &programme, const Compositeur &compositeur, const QString &dossier);

    bool estPrete() const;
    // Its standard error so far.
    const QByteArray &sortie() const;
    QStringList evenements();
    // Waits until it is done, or the program has ended; whether it was done
    // with the program still running.
    bool attendre(const std::function<bool()> &fait);
    // The window as it stands once every input before is handled: the save
    // that its shortcut asks for is seen in the folder, then the window is
    // read until the compositor shows it holding still. A null image if the
    // save is not seen or the window is no longer shown.
    QImage imageApresSauvegarde();

private:
    QImage imageArretee() const;

    ProcessusLie &programme;
    const Compositeur &compositeur;
    TemoinDeDossier ecritures;
    QByteArray lue;
    int sauvegardes = 0;
};

#endif // FENETREWAYLANDOBSERVEE_H
