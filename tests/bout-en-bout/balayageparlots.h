// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BALAYAGEPARLOTS_H
#define BALAYAGEPARLOTS_H

#include "programmesurx.h"

#include <QString>
#include <QVector>

#include <functional>

class ControlesALEcran;
class SaisieX;
class ServeurX;

// One input of a sweep, named for a failure's message; it brings the focus
// where it wants it itself.
struct Geste
{
    QString nom;
    std::function<void(SaisieX &, const QString &fenetre, const ControlesALEcran &)> faire;
};

// Gives hundreds of inputs to the real program's window after an acquisition
// of three readings, in batches: after each batch the count's value is typed
// again, the focus taken to "Charger" and a save ends it, and nothing may
// have been traced but that save, nothing written but its file, and the
// window's picture, the count aside, must not have changed. A failing batch,
// with the one before it (whose effect may show only after the next save),
// is halved on fresh windows down to the input that does it, which fails
// the test by name.
class BalayageParLots
{
public:
    explicit BalayageParLots(ServeurX &serveur);

    void balayer(const QVector<Geste> &gestes);

private:
    // The first batch after which the window did anything else, and what, or -1.
    void essayer(const QVector<Geste> &gestes, int parLot, int &lotFautif, QString &raison);

    ServeurX &serveur;
    ProgrammeSurX programme;
};

#endif // BALAYAGEPARLOTS_H
