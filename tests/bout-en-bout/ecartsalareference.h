// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ECARTSALAREFERENCE_H
#define ECARTSALAREFERENCE_H

#include "fenetretemoignee.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// A way the program may differ from the bare window outside its window:
// what the witness's line is about ("_KDE_NET_WM_DESKTOP_FILE"), why, and
// whether it applies to this build.
struct EcartPermis
{
    QString sujet;
    QString raison;
    bool sApplique;
};

// What the program did, step by step, otherwise than the bare window given
// the same steps: each line of the witness that differs, but those allowed,
// and, if asked, a picture that changed from the first one otherwise than
// the bare window's did.
class EcartsALaReference
{
public:
    explicit EcartsALaReference(const QVector<EcartPermis> &permis);

    // Each difference once, at the first step that shows it, with how many steps show it.
    QStringList entre(const QVector<Releve> &programme, const QVector<Releve> &reference, bool avecImages);
    // The allowed differences that apply and were not seen.
    QStringList permisNonVus() const;
    // The program's lines on standard error, its traces aside, that the bare window did not print.
    static QByteArrayList lignesEnPlus(const QByteArray &programme, const QByteArray &reference);

private:
    QStringList dUneEtape(const Releve &programme, const Releve &reference, const QImage &departProgramme,
                          const QImage &departReference);

    QVector<EcartPermis> permis;
    QStringList vus;
};

#endif // ECARTSALAREFERENCE_H
