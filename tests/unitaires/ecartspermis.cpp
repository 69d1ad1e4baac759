// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ecartspermis.h"

using namespace apercu;

namespace {

struct EcartPermis
{
    const char *raccourci;
    const char *bouton;
    QVector<Aspect> aspects;
    const char *raison;
};
const EcartPermis ECARTS_PERMIS[]{
    {"Alt+A", nullptr, {Presses, Cellules, Table, Traces}, "Alt+A presses Acquérir: new readings, each traced"},
    {"Alt+C", nullptr, {Presses}, "Alt+C presses Charger, which loads nothing yet"},
    {"Alt+E", nullptr, {Presses, Fichiers, Traces}, "Alt+E presses Enregistrer: datas.csv, each reading traced"},
    {"Alt+N", nullptr, {Focus, Compteur}, "Alt+N puts the focus in the count, its value selected"},
    {nullptr, "Acquérir", {Cellules, Table, Traces}, "Acquérir, however pressed, shows new readings, each traced"},
    {nullptr, "Enregistrer", {Fichiers, Traces}, "Enregistrer, however pressed, writes datas.csv, each reading traced"},
};

QString nomDuPermis(const EcartPermis &permis)
{
    return QString::fromUtf8(permis.raccourci ? permis.raccourci : permis.bouton);
}

bool parLeRaccourci(const EcartPermis &permis, const Entree *entree)
{
    return permis.raccourci && entree && entree->touches == QKeySequence(QLatin1String(permis.raccourci));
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
        const QString bouton = QString::fromUtf8(ecart.bouton ? ecart.bouton : "");
        const bool parBouton = ecart.bouton && lu[Presses].split(", ").contains(bouton)
            && attendu[Presses].split(", ").contains(bouton);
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
        const bool offert = !permis.raccourci || offerts.contains(nomDuPermis(permis));
        if (offert && !vus.contains(nomDuPermis(permis)))
            nonVus << nomDuPermis(permis);
    }
    return nonVus;
}
