// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controles.h"

#include "donnees.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace controles {

namespace {

QJsonObject fenetre()
{
    return donnees::racine().value(QLatin1String("fenetre")).toObject();
}

Effet effetNomme(const QString &nom)
{
    if (nom == QLatin1String("focalise"))
        return Effet::Focalise;
    if (nom == QLatin1String("acquiert"))
        return Effet::Acquiert;
    if (nom == QLatin1String("enregistre"))
        return Effet::Enregistre;
    return Effet::Aucun;
}

Controle lu(const QJsonObject &objet)
{
    QStringList entetes;
    for (const QJsonValue &entete : objet.value(QLatin1String("entetes")).toArray())
        entetes << entete.toString();
    return Controle{objet.value(QLatin1String("nom")).toString(),
                    objet.value(QLatin1String("genre")).toString(),
                    objet.value(QLatin1String("rangee")).toInt(),
                    objet.value(QLatin1String("focus")).toInt(-1),
                    objet.value(QLatin1String("texte")).toString(),
                    objet.value(QLatin1String("raccourci")).toString(),
                    effetNomme(objet.value(QLatin1String("effet")).toString()),
                    objet.value(QLatin1String("nomAccessible")).toString(),
                    objet.value(QLatin1String("descriptionAccessible")).toString(),
                    entetes,
                    objet.value(QLatin1String("valeur")).toInt()};
}

} // namespace

QString titre()
{
    return fenetre().value(QLatin1String("titre")).toString();
}

QString nomAccessibleDeLaFenetre()
{
    return fenetre().value(QLatin1String("nomAccessible")).toString();
}

const QVector<Controle> &tous()
{
    static const QVector<Controle> lus = [] {
        QVector<Controle> controles;
        for (const QJsonValue &controle : fenetre().value(QLatin1String("controles")).toArray())
            controles << lu(controle.toObject());
        return controles;
    }();
    return lus;
}

const Controle &nomme(const QString &nom)
{
    const auto trouve = std::find_if(tous().cbegin(), tous().cend(), [&nom](const Controle &c) { return c.nom == nom; });
    if (trouve == tous().cend())
        qFatal("the window has no control named \"%s\"", qPrintable(nom));
    return *trouve;
}

QVector<Controle> duGenre(const QString &genre)
{
    QVector<Controle> trouves;
    std::copy_if(tous().cbegin(), tous().cend(), std::back_inserter(trouves),
                 [&genre](const Controle &c) { return c.genre == genre; });
    return trouves;
}

QVector<Controle> dansLOrdreDuFocus()
{
    QVector<Controle> trouves;
    std::copy_if(tous().cbegin(), tous().cend(), std::back_inserter(trouves), [](const Controle &c) { return c.focus >= 0; });
    std::sort(trouves.begin(), trouves.end(), [](const Controle &a, const Controle &b) { return a.focus < b.focus; });
    return trouves;
}

QVector<Controle> avecRaccourci()
{
    QVector<Controle> trouves;
    std::copy_if(tous().cbegin(), tous().cend(), std::back_inserter(trouves),
                 [](const Controle &c) { return !c.raccourci.isEmpty(); });
    return trouves;
}

int nombreDeRangees()
{
    int rangees = 0;
    for (const Controle &controle : tous())
        rangees = std::max(rangees, controle.rangee + 1);
    return rangees;
}

int tabulations(const QString &depuis, const QString &vers)
{
    return nomme(vers).focus - nomme(depuis).focus;
}

} // namespace controles
