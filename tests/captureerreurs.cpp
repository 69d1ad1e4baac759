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
    dup2(fichier.handle(), STDERR_FILENO);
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
        dup2(ancienneSortie, STDERR_FILENO);
        close(ancienneSortie);
        ancienneSortie = -1;
    }
    fichier.seek(0);
    return fichier.readAll();
}
