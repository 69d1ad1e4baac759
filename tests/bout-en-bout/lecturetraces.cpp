// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lecturetraces.h"

#include "attendus.h"

#include <QString>

using outils::LigneTable;

QByteArrayList tracesDe(const QByteArray &sortie, const QByteArray &operation)
{
    QByteArrayList resultat;
    const QByteArray debut = "\"<MaFenetre::" + operation + "()> ";
    for (const QByteArray &ligne : sortie.split('\n')) {
        if (ligne.startsWith(debut))
            resultat << ligne + '\n';
    }
    return resultat;
}

LigneTable ligneDe(const QByteArray &trace)
{
    const int debut = trace.indexOf("> ") + 2;
    const int separation = trace.indexOf(" : ", debut);
    const int fin = trace.lastIndexOf(" \xc2\xb0" "C");
    return {QString::fromUtf8(trace.mid(debut, separation - debut)),
            QString::fromUtf8(trace.mid(separation + 3, fin - separation - 3))};
}

QList<LigneTable> lignesDe(const QByteArrayList &acquises)
{
    QList<LigneTable> lignes;
    for (const QByteArray &trace : acquises)
        lignes << ligneDe(trace);
    return lignes;
}

QByteArrayList tracesEnregistreesAttendues(const QByteArrayList &acquises)
{
    QByteArrayList attendues;
    for (const LigneTable &ligne : lignesDe(acquises))
        attendues << attendus::ligneTrace("ecrireCSV", ligne);
    return attendues;
}
