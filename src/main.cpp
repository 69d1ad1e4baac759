// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mafenetre.h"
#include "processus.h"
#include "rendu.h"

#include <QApplication>

int main(int argc, char **argv)
{
    preparerProcessus();
    eviterOpenGLInutile();
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillemar"));
    MaFenetre fenetre;
    fenetre.show();
    return application.exec();
}
