// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CAPTUREERREURS_H
#define CAPTUREERREURS_H

#include <QByteArray>
#include <QTemporaryFile>
#include <QtGlobal>

// Routes standard error to a file and gives debug messages back to Qt's
// default handler (QtTest installs its own), so a test sees the exact bytes
// a user's terminal would get.
class CaptureErreurs
{
public:
    CaptureErreurs();
    ~CaptureErreurs();
    CaptureErreurs(const CaptureErreurs &) = delete;
    CaptureErreurs &operator=(const CaptureErreurs &) = delete;

    QByteArray terminer();

private:
    QTemporaryFile fichier;
    int ancienneSortie = -1;
    QtMessageHandler ancienGestionnaire = nullptr;
};

#endif // CAPTUREERREURS_H
