// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LECTURETRACES_H
#define LECTURETRACES_H

#include "lignetable.h"

#include <QByteArrayList>
#include <QList>

// What the end-to-end suites read in the real program's standard error.

// The trace lines of one operation ("acquerir", "ecrireCSV"), with their newlines.
QByteArrayList tracesDe(const QByteArray &sortie, const QByteArray &operation);

// "<MaFenetre::acquerir()> 22/12/2026 12:26 : 20.15 °C" -> "22/12/2026 12:26", "20.15"
outils::LigneTable ligneDe(const QByteArray &trace);

// The rows these acquisition lines traced, and the export's trace lines once they are saved.
QList<outils::LigneTable> lignesDe(const QByteArrayList &acquises);
QByteArrayList tracesEnregistreesAttendues(const QByteArrayList &acquises);

#endif // LECTURETRACES_H
