// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PANNEECRITURE_H
#define PANNEECRITURE_H

#include <QString>
#include <QtGlobal>

#include <sys/resource.h>

// One way for writing datas.csv to fail after it was opened, armed for the
// exports made while the object lives:
// - "limite": the disk fills after `limite` bytes, part-way through a line;
// - "passagere": as "limite", but space comes back as the file is closed,
//   so that the close succeeds on a file that lacks lines;
// - "fermeture": every write lands, then closing reports EDQUOT, as network
//   file systems over quota do;
// - "tube": datas.csv is a FIFO whose reader goes away once the header went
//   through, as soon as the export traces its first measurement.
// Debug messages still reach the handler installed before it.
class PanneEcriture
{
public:
    PanneEcriture(const QString &panne, qint64 limite);
    ~PanneEcriture();
    PanneEcriture(const PanneEcriture &) = delete;
    PanneEcriture &operator=(const PanneEcriture &) = delete;

    // For "tube": whether the reader was there and went away.
    bool lecteurParti() const;
    // For "passagere": whether the disk filled, then had room again.
    bool placeRevenue() const;

private:
    QString laPanne;
    rlimit tailleNormale{};
    QtMessageHandler gestionnairePrecedent = nullptr;
};

#endif // PANNEECRITURE_H
