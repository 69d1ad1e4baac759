// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ecartspermis.h"

#include "controles.h"

#include <QPair>

using namespace apercu;

namespace {

// As the window's description gives them: each shortcut, and each button
// whose pressing shows, by what that control does.
struct EcartPermis
{
    QString raccourci;
    QString bouton;
    QVector<Aspect> aspects;
    QString raison;
};

// What a control's effect changes, and why.
QPair<QVector<Aspect>, QString> consequences(controles::Effet effet)
{
    switch (effet) {
    case controles::Effet::Acquiert:
        return {{Cellules, Table, Traces}, QStringLiteral("new readings, each traced")};
    case controles::Effet::Enregistre:
        return {{Fichiers, Traces}, QStringLiteral("datas.csv, each reading traced")};
    case controles::Effet::Focalise:
        return {{Focus, Compteur}, QStringLiteral("the focus in the count, its value selected")};
    case controles::Effet::Aucun:
        break;
    }
    return {{}, QStringLiteral("which does nothing yet")};
}

QVector<EcartPermis> ecartsPermis()
{
    QVector<EcartPermis> permis;
    for (const controles::Controle &controle : controles::avecRaccourci()) {
        const auto effet = consequences(controle.effet);
        // A shortcut that presses a button presses it for a moment too.
        const QVector<Aspect> aspects = controle.genre == QLatin1String("QPushButton")
            ? QVector<Aspect>{Presses} + effet.first
            : effet.first;
        permis << EcartPermis{controle.raccourci, QString(), aspects,
                              controle.raccourci + " presses " + controle.nom + ": " + effet.second};
    }
    for (const controles::Controle &controle : controles::duGenre("QPushButton")) {
        const auto effet = consequences(controle.effet);
        if (!effet.first.isEmpty())
            permis << EcartPermis{QString(), controle.texte, effet.first,
                                  controle.nom + ", however pressed: " + effet.second};
    }
    return permis;
}

const QVector<EcartPermis> ECARTS_PERMIS = ecartsPermis();

QString nomDuPermis(const EcartPermis &permis)
{
    return permis.raccourci.isEmpty() ? permis.bouton : permis.raccourci;
}

bool parLeRaccourci(const EcartPermis &permis, const Entree *entree)
{
    return !permis.raccourci.isEmpty() && entree && entree->touches == QKeySequence(permis.raccourci);
}

} // namespace

void EcartsPermis::offrir(const Entree &entree)
{
    for (const EcartPermis &permis : ECARTS_PERMIS) {
        if (parLeRaccourci(permis, &entree))
            offerts.insert(nomDuPermis(permis));
    }
}

QVector<int> EcartsPermis::pour(const Entree *entree, const Apercu &lu, const Apercu &attendu)
{
    QVector<int> permis;
    for (const EcartPermis &ecart : ECARTS_PERMIS) {
        const bool parBouton = !ecart.bouton.isEmpty() && lu[Presses].split(", ").contains(ecart.bouton)
            && attendu[Presses].split(", ").contains(ecart.bouton);
        if (!parLeRaccourci(ecart, entree) && !parBouton)
            continue;
        for (const Aspect aspect : ecart.aspects) {
            if (lu[aspect] != attendu[aspect] && !vus.contains(nomDuPermis(ecart)))
                vus << nomDuPermis(ecart);
            permis << aspect;
        }
    }
    return permis;
}

QStringList EcartsPermis::nonVus() const
{
    QStringList nonVus;
    for (const EcartPermis &permis : ECARTS_PERMIS) {
        const bool offert = permis.raccourci.isEmpty() || offerts.contains(nomDuPermis(permis));
        if (offert && !vus.contains(nomDuPermis(permis)))
            nonVus << nomDuPermis(permis);
    }
    return nonVus;
}
