// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "captureerreurs.h"

#include <cstdio>
#include <unistd.h>

CaptureErreurs::CaptureErreurs()
{
    if (!fichier.open())
        qFatal("cannot create the capture file");
    std::fflush(stderr);
    ancienneSortie = dup(STDERR_FILENO);
    if (ancienneSortie < 0 || dup2(fichier.handle(), STDERR_FILENO) < 0)
        qFatal("cannot route standard error to the capture file");
    ancienGestionnaire = qInstallMessageHandler(nullptr);
}

CaptureErreurs::~CaptureErreurs()
{
    terminer();
}

QByteArray CaptureErreurs::terminer()
{
    if (ancienneSortie >= 0) {
        std::fflush(stderr);
        qInstallMessageHandler(ancienGestionnaire);
        // Both descriptors are open, so dup2() cannot fail; the copy closed is a spare.
        dup2(ancienneSortie, STDERR_FILENO);
        close(ancienneSortie);
        ancienneSortie = -1;
    }
    if (!fichier.seek(0))
        qFatal("cannot read the capture file back");
    return fichier.readAll();
}
