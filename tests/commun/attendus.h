// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ATTENDUS_H
#define ATTENDUS_H

#include "lignetable.h"

#include <QByteArrayList>
#include <QList>
#include <QStringList>

// What a user sees of the program, spelt out once for every suite in
// attendus.json, which the Python suites read too (attendus.py): the file,
// the trace lines, the error boxes and the readings of a known seed.
namespace attendus {

// The first line of datas.csv, in UTF-8, with its line feed.
extern const QByteArray ENTETE;

// The names of the two operations that trace, as their lines give them.
extern const QByteArray ACQUISITION;
extern const QByteArray ENREGISTREMENT;

// The title of the error boxes, and their texts when datas.csv cannot be
// opened, or written once open.
extern const QString TITRE_ERREUR;
extern const QString ERREUR_OUVERTURE;
extern const QString ERREUR_ECRITURE;

// The first readings of a window seeded with 0, as the table and the traces
// show them, then as datas.csv writes them: worked out once with the C
// library's rand_r, not with the program. Whole, one and two decimals, out of order.
extern const QStringList GRAINE_ZERO;
extern const QStringList GRAINE_ZERO_CSV;

// The instant the suites stop the clock at, local time under TZ=Asia/Kolkata
// as libfaketime reads it, and the stamp the window shows for it.
extern const QByteArray INSTANT;
extern const QString HORODATAGE;

// The trace line on standard error of one operation for a row, with its newline.
QByteArray ligneTrace(const QByteArray &operation, const outils::LigneTable &ligne);

// The trace lines of one operation in what a program wrote on standard error,
// each with its newline; of either operation when none is named.
QByteArrayList tracesDe(const QByteArray &sortie, const QByteArray &operation = QByteArray());

// The other lines of what a program wrote on standard error, without their newlines.
QByteArrayList autresLignes(const QByteArray &sortie);

// The row a trace line gives: "..> 22/12/2026 12:26 : 20.15 °C.." -> "22/12/2026 12:26", "20.15".
outils::LigneTable ligneDe(const QByteArray &trace);
QList<outils::LigneTable> lignesDe(const QByteArrayList &traces);

// Whether a line has the whole form of an acquisition's trace: a stamp to the
// minute, a reading from 20 to 40 with at most two decimals.
bool estUneTraceDAcquisition(const QByteArray &ligne);

// The export's trace lines once the readings these acquisition lines traced are saved.
QByteArrayList tracesEnregistreesAttendues(const QByteArrayList &acquises);

// Whether a line, with its line feed, has the whole form of a line of
// datas.csv: a stamp to the minute, a reading from 20 to 40 with at most two
// decimals after the file's comma.
bool estUneLigneCsv(const QByteArray &ligne);

// The line of datas.csv for a row, its decimal point turned to the file's
// comma, and the whole file for these rows.
QByteArray ligneCsv(const outils::LigneTable &ligne);
QByteArray fichierCsv(const QList<outils::LigneTable> &lignes);

// The first readings of seed 0 all stamped alike: the rows, their traces of
// one operation, and datas.csv once they are saved.
QList<outils::LigneTable> lignesGraineZero(const QString &horodatage, int nombre);
QByteArrayList tracesGraineZero(const QByteArray &operation, const QString &horodatage, int nombre);
QByteArray fichierGraineZero(const QString &horodatage, int nombre);

} // namespace attendus

#endif // ATTENDUS_H
