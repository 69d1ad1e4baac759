// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "entreebureau.h"

#include "outils.h"

#include <QFileInfo>
#include <QStringList>

QHash<QString, QString> clesDeLEntree(const QString &chemin)
{
    QHash<QString, QString> cles;
    bool dansLeGroupe = false;
    for (const QString &brute : QString::fromUtf8(outils::contenu(chemin)).split('\n')) {
        const QString ligne = brute.trimmed();
        if (ligne.startsWith('[')) {
            dansLeGroupe = ligne == QLatin1String("[Desktop Entry]");
        } else if (dansLeGroupe && !ligne.startsWith('#') && ligne.contains('=')) {
            // Blanks around "=" are no part of the key or the value.
            cles.insert(ligne.section('=', 0, 0).trimmed(), ligne.section('=', 1).trimmed());
        }
    }
    return cles;
}

QString idDeLEntree(const QString &chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    return nom.endsWith(QLatin1String(".desktop")) ? nom.chopped(8) : QString();
}
