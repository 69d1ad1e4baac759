// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fenetreobservee.h"

#include "temoins.h"

#include <QTest>

FenetreObservee::FenetreObservee(ProcessusLie &programme, const QString &affichage, const QString &fenetre,
                                 const QString &dossier)
    : programme(programme)
    , affichage(affichage)
    , fenetre(fenetre)
    , ecritures(dossier)
{
}

bool FenetreObservee::estPrete() const
{
    return ecritures.estPret();
}

const QByteArray &FenetreObservee::sortie() const
{
    return lue;
}

QStringList FenetreObservee::evenements()
{
    return ecritures.evenements();
}

bool FenetreObservee::ouverte() const
{
    return programme.state() == QProcess::Running && fenetreVisible(affichage, fenetre);
}

bool FenetreObservee::attendre(const std::function<bool()> &fait)
{
    const bool vu = QTest::qWaitFor([&] {
        lue += programme.readAllStandardError();
        return fait() || !ouverte();
    }, PATIENCE_MS);
    return vu && ouverte();
}

QImage FenetreObservee::imageApresSauvegarde(const std::function<bool()> &enregistrer)
{
    ++sauvegardes;
    if (!exposer(affichage, fenetre) || !enregistrer()
        || !attendre([&] { return ecritures.evenements().count(QStringLiteral("written datas.csv")) >= sauvegardes; }))
        return QImage();
    return imageDeFenetre(affichage, fenetre);
}
