// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LECTURETRACES_H
#define LECTURETRACES_H

#include <QByteArrayList>
#include <QPair>

// What the end-to-end suites read in the real program's standard error.

// The trace lines of one operation ("acquerir", "ecrireCSV"), with their newlines.
QByteArrayList tracesDe(const QByteArray &sortie, const QByteArray &operation);

// Whether a line has the whole form of an acquisition's trace.
bool estUneTraceDAcquisition(const QByteArray &ligne);

// "<MaFenetre::acquerir()> 22/12/2026 12:26 : 20.15 °C" -> "22/12/2026 12:26", "20.15"
QPair<QByteArray, QByteArray> champsDe(const QByteArray &trace);

// The bytes of datas.csv, and the export's trace lines, once the readings
// traced by these acquisition lines are saved.
QByteArray fichierAttendu(const QByteArrayList &acquises);
QByteArrayList tracesEnregistreesAttendues(const QByteArrayList &acquises);

#endif // LECTURETRACES_H
