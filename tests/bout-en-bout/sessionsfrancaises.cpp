// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sessionsfrancaises.h"

#include "outils.h"
#include "reglagesneutres.h"

#include <QRegularExpression>

QList<QPair<QString, QStringList>> sessionsFrancaises(const QString &chemin)
{
    QList<QPair<QString, QStringList>> sessions;
    const QString texte = QString::fromUtf8(outils::contenu(chemin));
    for (const QString &ligne : texte.split('\n')) {
        QStringList champs = ligne.split(QRegularExpression(QStringLiteral(" +")), Qt::SkipEmptyParts);
        if (!champs.isEmpty() && !champs.first().startsWith('#'))
            sessions << qMakePair(champs.takeFirst(), champs);
    }
    return sessions;
}

QProcessEnvironment avecLaLocale(QProcessEnvironment env, const QStringList &reglages)
{
    for (const QByteArray &variable : ReglagesNeutres::nomsDeLaLocale())
        env.remove(QString::fromLatin1(variable));
    for (const QString &reglage : reglages)
        env.insert(reglage.section('=', 0, 0), reglage.section('=', 1));
    return env;
}
