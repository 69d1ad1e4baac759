// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fenetrewaylandobservee.h"

#include "compositeur.h"
#include "programmelance.h"
#include "touches.h"

#include <QJsonObject>
#include <QTest>

FenetreWaylandObservee::FenetreWaylandObservee(ProcessusLie &programme, const Compositeur &compositeur,
                                               const QString &dossier)
    : programme(programme)
    , compositeur(compositeur)
    , ecritures(dossier)
{
}

bool FenetreWaylandObservee::estPrete() const
{
    return ecritures.estPret();
}

const QByteArray &FenetreWaylandObservee::sortie() const
{
    return lue;
}

QStringList FenetreWaylandObservee::evenements()
{
    return ecritures.evenements();
}

bool FenetreWaylandObservee::attendre(const std::function<bool()> &fait)
{
    const bool vu = QTest::qWaitFor([&] {
        lue += programme.readAllStandardError();
        return fait() || programme.state() != QProcess::Running;
    }, PATIENCE_MS);
    return vu && programme.state() == QProcess::Running;
}

QImage FenetreWaylandObservee::imageApresSauvegarde()
{
    ++sauvegardes;
    if (!compositeur.taper(touches::raccourciWtype("enregistrer"))
        || !attendre([&] { return ecritures.evenements().count(QStringLiteral("written datas.csv")) >= sauvegardes; }))
        return QImage();
    return imageArretee();
}

// The program has drawn its last frame by the time its file is written, but
// the compositor may show it a frame later: two pictures in a row alike.
QImage FenetreWaylandObservee::imageArretee() const
{
    QImage precedente, derniere;
    const bool arretee = QTest::qWaitFor([&] {
        const QJsonObject fenetre = compositeur.fenetrePrincipale(programme.processId());
        if (!fenetre.value(QStringLiteral("visible")).toBool())
            return false;
        precedente = derniere;
        derniere = compositeur.imageDe(fenetre);
        return !derniere.isNull() && derniere == precedente;
    }, PATIENCE_MS);
    return arretee ? derniere : QImage();
}
