// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "etapesdubureau.h"

#include "autreclient.h"
#include "controles.h"
#include "fenetretemoignee.h"
#include "touches.h"

namespace etapes {

Etape raccourci(const QString &nom, int acquises, int enregistrees, int ecritures)
{
    return {controles::nomme(nom).raccourci, [nom](Bureau &b) {
        b.vue.saisie().appuyer(touches::toucheDuRaccourci(nom), touches::modificateursDuRaccourci(nom));
        b.vue.saisie().synchroniser();
        return true;
    }, acquises, enregistrees, ecritures};
}

Etape clic(const QString &nom, int acquises, int enregistrees, int ecritures)
{
    const QString texte = controles::nomme(nom).texte;
    return {QStringLiteral("a click on ") + texte, [texte](Bureau &b) { return b.vue.cliquer(texte); }, acquises,
            enregistrees, ecritures};
}

Etape touche(const QString &nom, const QString &symbole, const QStringList &modificateurs)
{
    return {nom, [=](Bureau &b) {
        b.vue.saisie().appuyer(symbole, modificateurs);
        b.vue.saisie().synchroniser();
        return true;
    }};
}

Etape copieAilleurs()
{
    return {QStringLiteral("another client took the clipboard and the primary selection"),
            [](Bureau &b) { return b.autre.prendreLesSelections(); }};
}

} // namespace etapes
