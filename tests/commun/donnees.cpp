// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "donnees.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace donnees {

const QJsonObject &racine()
{
    static const QJsonObject lue = [] {
        QFile fichier(QStringLiteral(QUILLEMAR_ATTENDUS));
        if (!fichier.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", QUILLEMAR_ATTENDUS);
        QJsonParseError erreur{};
        const QJsonDocument document = QJsonDocument::fromJson(fichier.readAll(), &erreur);
        if (!document.isObject())
            qFatal("%s: %s", QUILLEMAR_ATTENDUS, qPrintable(erreur.errorString()));
        return document.object();
    }();
    return lue;
}

} // namespace donnees
