// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lecturetraces.h"

#include "outils.h"

#include <QRegularExpression>
#include <QString>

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

bool estUneTraceDAcquisition(const QByteArray &ligne)
{
    static const QRegularExpression forme(QString::fromUtf8(
        R"(^"<MaFenetre::acquerir\(\)> \d\d/\d\d/\d{4} \d\d:\d\d : \d\d(\.\d\d?)? °C" \n$)"));
    return forme.match(QString::fromUtf8(ligne)).hasMatch();
}

QPair<QByteArray, QByteArray> champsDe(const QByteArray &trace)
{
    const int debut = trace.indexOf("> ") + 2;
    const int separation = trace.indexOf(" : ", debut);
    const int fin = trace.lastIndexOf(" \xc2\xb0" "C");
    return {trace.mid(debut, separation - debut), trace.mid(separation + 3, fin - separation - 3)};
}

QByteArray fichierAttendu(const QByteArrayList &acquises)
{
    QByteArray attendu = outils::ENTETE;
    for (const QByteArray &trace : acquises) {
        const auto champs = champsDe(trace);
        attendu += "\"" + champs.first + "\";\"" + QByteArray(champs.second).replace('.', ',') + "\"\n";
    }
    return attendu;
}

QByteArrayList tracesEnregistreesAttendues(const QByteArrayList &acquises)
{
    QByteArrayList attendues;
    for (const QByteArray &trace : acquises)
        attendues << QByteArray(trace).replace("acquerir()", "ecrireCSV()");
    return attendues;
}
