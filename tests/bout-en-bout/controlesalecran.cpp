// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controlesalecran.h"

#include "controles.h"

#include <QPair>
#include <QVector>

#include <functional>

namespace {

using Plage = QPair<int, int>;

// Runs of [debut, fin) where occupe() holds, gaps of up to `pont` bridged.
QVector<Plage> plages(int debut, int fin, int pont, const std::function<bool(int)> &occupe)
{
    QVector<Plage> trouvees;
    for (int i = debut; i < fin; ++i) {
        if (!occupe(i))
            continue;
        if (!trouvees.isEmpty() && i - trouvees.last().second <= pont + 1)
            trouvees.last().second = i;
        else
            trouvees.append({i, i});
    }
    return trouvees;
}

QStringList partiesDe(const controles::Controle &controle)
{
    if (controle.genre == QLatin1String("QLabel"))
        return {QStringLiteral("the count's label")};
    if (controle.genre == QLatin1String("QSpinBox"))
        return {"the count's field", "the count's up arrow", "the count's down arrow"};
    if (controle.genre == QLatin1String("QTableWidget"))
        return {"the table's corner", "a heading", "a row's heading", "a cell", "the table's empty area"};
    return {controle.texte};
}

// The window's controls, row by row.
QVector<QVector<controles::Controle>> rangees()
{
    QVector<QVector<controles::Controle>> parRangee(controles::nombreDeRangees());
    for (const controles::Controle &controle : controles::tous())
        parRangee[controle.rangee] << controle;
    return parRangee;
}

} // namespace

QStringList ControlesALEcran::cibles()
{
    QStringList toutes;
    for (const controles::Controle &controle : controles::tous())
        toutes << partiesDe(controle);
    return toutes << QStringLiteral("the window's margin");
}

QStringList ControlesALEcran::uneParControle()
{
    QStringList parties;
    for (const controles::Controle &controle : controles::tous())
        parties << (controle.genre == QLatin1String("QTableWidget") ? QStringLiteral("a cell") : partiesDe(controle).first());
    return parties;
}

ControlesALEcran::ControlesALEcran(const QImage &image)
{
    const QRgb fond = image.pixel(0, 0);
    const QVector<Plage> bandes = plages(0, image.height(), 2, [&](int y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != fond)
                return true;
        }
        return false;
    });
    const QVector<QVector<controles::Controle>> attendues = rangees();
    if (bandes.size() != attendues.size())
        return;
    QHash<QString, QPoint> trouves;
    for (int rangee = 0; rangee < bandes.size(); ++rangee) {
        const Plage bande = bandes[rangee];
        const QVector<controles::Controle> &dedans = attendues[rangee];
        // A label's glyphs are runs of their own; the other controls are one run each.
        const QVector<Plage> colonnes = plages(0, image.width(), dedans.first().genre == QLatin1String("QLabel") ? 0 : 2,
                                               [&](int x) {
                                                   for (int y = bande.first; y <= bande.second; ++y) {
                                                       if (image.pixel(x, y) != fond)
                                                           return true;
                                                   }
                                                   return false;
                                               });
        const int milieu = (bande.first + bande.second) / 2;
        if (dedans.first().genre == QLatin1String("QLabel")) {
            // The label, then the count.
            if (dedans.size() != 2 || colonnes.size() < 2)
                return;
            const Plage champ = colonnes.last();
            const int quart = (bande.second - bande.first) / 4;
            trouves.insert("the count's label", {colonnes.first().first + 2, milieu});
            trouves.insert("the count's field", {champ.first + (champ.second - champ.first) / 3, milieu});
            trouves.insert("the count's up arrow", {champ.second - 5, bande.first + quart});
            trouves.insert("the count's down arrow", {champ.second - 5, bande.second - quart});
            zones.insert(dedans.last().nom, QRect(QPoint(champ.first, bande.first), QPoint(champ.second, bande.second)));
        } else if (dedans.first().genre == QLatin1String("QTableWidget")) {
            if (colonnes.size() != 1)
                return;
            const int gauche = colonnes[0].first, droite = colonnes[0].second;
            zones.insert(dedans.first().nom, QRect(QPoint(gauche, bande.first), QPoint(droite, bande.second)));
            // Down the middle, unless the grid line between two columns
            // runs there, as it may in a narrow window: then beside it.
            int centre = (gauche + droite) / 2;
            const auto sansBlanc = [&](int x) {
                for (int y = bande.first; y <= bande.second; ++y) {
                    if (image.pixel(x, y) == qRgb(255, 255, 255))
                        return false;
                }
                return true;
            };
            while (centre < droite && sansBlanc(centre))
                ++centre;
            // The table's white base starts below the headings, and ends
            // above the horizontal scroll bar that columns wider than the
            // window bring.
            int entetes = bande.first + 2;
            while (entetes < bande.second && image.pixel(centre, entetes) != qRgb(255, 255, 255))
                ++entetes;
            int base = bande.second - 2;
            while (base > entetes && image.pixel(centre, base) != qRgb(255, 255, 255))
                --base;
            if (base - entetes < 20)
                return;
            trouves.insert("the table's corner", {gauche + 3, bande.first + 3});
            trouves.insert("a heading", {gauche + (droite - gauche) / 3, (bande.first + entetes) / 2});
            trouves.insert("a row's heading", {gauche + 3, entetes + 6});
            trouves.insert("a cell", {gauche + (droite - gauche) / 3, entetes + 6});
            trouves.insert("the table's empty area", {centre, base - 6});
        } else {
            // A row of buttons.
            if (colonnes.size() != dedans.size())
                return;
            for (int i = 0; i < dedans.size(); ++i) {
                trouves.insert(dedans[i].texte, {(colonnes[i].first + colonnes[i].second) / 2, milieu});
                zones.insert(dedans[i].nom, QRect(QPoint(colonnes[i].first, bande.first), QPoint(colonnes[i].second, bande.second)));
            }
        }
    }
    trouves.insert("the window's margin", {1, image.height() / 2});
    if (trouves.size() == cibles().size())
        points = trouves;
}

QImage ControlesALEcran::sans(QImage image, const QStringList &noms) const
{
    for (const QString &nom : noms) {
        const QRect zone = zones.value(nom);
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x)
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return image;
}

QImage ControlesALEcran::seulement(const QImage &image, const QString &nom) const
{
    return image.copy(zones.value(nom));
}
