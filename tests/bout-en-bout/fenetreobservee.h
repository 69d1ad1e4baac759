// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FENETREOBSERVEE_H
#define FENETREOBSERVEE_H

#include "programmelance.h"
#include "temoindedossier.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// The running program as the X11 suite watches it from outside: what it
// traces, what it writes in its folder, and what its window shows.
class FenetreObservee
{
public:
    FenetreObservee(ProcessusLie &programme, const QString &affichage, const QString &fenetre,
                    const QString &dossier);

    bool estPrete() const;
    // Its standard error so far.
    const QByteArray &sortie() const;
    QStringList evenements();
    // Waits until it is done, or the window has gone; whether it was done
    // with the window still there.
    bool attendre(const std::function<bool()> &fait);
    // The window as it stands once every input before is handled and drawn:
    // the expose makes Qt draw what is pending, and the save that follows it
    // (enregistrer() asks for it) is seen in the folder. A null image if the
    // save is not seen or the window has gone.
    QImage imageApresSauvegarde(const std::function<bool()> &enregistrer);

private:
    bool ouverte() const;

    ProcessusLie &programme;
    QString affichage;
    QString fenetre;
    TemoinDeDossier ecritures;
    QByteArray lue;
    int sauvegardes = 0;
};

#endif // FENETREOBSERVEE_H
