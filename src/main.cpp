// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demarrage.h"
#include "finbornee.h"
#include "mafenetre.h"
#include "processus.h"

#include <QApplication>

int main(int argc, char **argv)
{
    preparerProcessus();
    eviterOpenGLInutile();
    nommerPourLeBureau();
    FinBornee fin;
    attendreAffichage();
    QApplication application(argc, argv);
    affichageOuvert();
    MaFenetre fenetre;
    fenetre.show();
    return fin.apres(application.exec());
}
