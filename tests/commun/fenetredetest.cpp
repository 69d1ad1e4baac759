// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fenetredetest.h"

#include <QDir>
#include <QTest>

FenetreDeTest::FenetreDeTest()
    : dossierInitial(QDir::currentPath())
{
    if (!dossierTemporaire.isValid() || !QDir::setCurrent(dossierTemporaire.path()))
        qFatal("cannot work in a temporary folder");
    laFenetre.show();
    if (!QTest::qWaitForWindowExposed(&laFenetre))
        qFatal("the window was never exposed");
}

FenetreDeTest::~FenetreDeTest()
{
    // A suite that dropped root may not enter it any more; each test works in a folder of its own anyway.
    QDir::setCurrent(dossierInitial);
}
