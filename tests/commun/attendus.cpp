// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"

#include <QRegularExpression>

using outils::LigneTable;

namespace attendus {

const QByteArray ENTETE = "Horodatage;Temp\xc3\xa9rature \xc2\xb0" "C\n";
const QStringList GRAINE_ZERO{"20", "35.99", "36.7", "22.13", "35.27"};
const QStringList GRAINE_ZERO_CSV{"20", "35,99", "36,7", "22,13", "35,27"};
const QByteArray INSTANT = "2026-12-22 12:33:00";
const QString HORODATAGE = QStringLiteral("22/12/2026 12:33");

namespace {

QByteArray ligneCsv(const QString &horodatage, const QString &temperature)
{
    return "\"" + horodatage.toUtf8() + "\";\"" + temperature.toUtf8() + "\"\n";
}

} // namespace

QByteArray ligneTrace(const char *operation, const LigneTable &ligne)
{
    return "\"<MaFenetre::" + QByteArray(operation) + "()> " + ligne.horodatage.toUtf8() + " : "
           + ligne.temperature.toUtf8() + " \xc2\xb0" "C\" \n";
}

bool estUneTraceDAcquisition(const QByteArray &ligne)
{
    static const QRegularExpression forme(QString::fromUtf8(
        R"(^"<MaFenetre::acquerir\(\)> \d\d/\d\d/\d{4} \d\d:\d\d : (20|[23]\d(\.\d\d?)?|40) °C" \n$)"));
    return forme.match(QString::fromUtf8(ligne)).hasMatch();
}

QByteArray ligneCsv(const LigneTable &ligne)
{
    return ligneCsv(ligne.horodatage, QString(ligne.temperature).replace('.', ','));
}

QByteArray fichierCsv(const QList<LigneTable> &lignes)
{
    QByteArray fichier = ENTETE;
    for (const LigneTable &ligne : lignes)
        fichier += ligneCsv(ligne);
    return fichier;
}

QList<LigneTable> lignesGraineZero(const QString &horodatage, int nombre)
{
    QList<LigneTable> lignes;
    for (const QString &temperature : GRAINE_ZERO.mid(0, nombre))
        lignes << LigneTable{horodatage, temperature};
    return lignes;
}

QByteArrayList tracesGraineZero(const char *operation, const QString &horodatage, int nombre)
{
    QByteArrayList traces;
    for (const LigneTable &ligne : lignesGraineZero(horodatage, nombre))
        traces << ligneTrace(operation, ligne);
    return traces;
}

QByteArray fichierGraineZero(const QString &horodatage, int nombre)
{
    QByteArray fichier = ENTETE;
    for (const QString &temperature : GRAINE_ZERO_CSV.mid(0, nombre))
        fichier += ligneCsv(horodatage, temperature);
    return fichier;
}

} // namespace attendus
