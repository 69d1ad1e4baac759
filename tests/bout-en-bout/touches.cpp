// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "touches.h"

#include "controles.h"

namespace touches {

namespace {

QStringList tabulations(const QString &depuis, const QString &vers, const QStringList &enAvant,
                        const QStringList &enArriere)
{
    const int pas = controles::tabulations(depuis, vers);
    QStringList touches;
    for (int i = 0; i < qAbs(pas); ++i)
        touches << (pas > 0 ? enAvant : enArriere);
    return touches;
}

// "Alt+A" -> "Alt", "A"
QStringList partiesDuRaccourci(const QString &nom)
{
    return controles::nomme(nom).raccourci.split('+');
}

} // namespace

QStringList tabulationsXdotool(const QString &depuis, const QString &vers)
{
    return tabulations(depuis, vers, {QStringLiteral("Tab")}, {QStringLiteral("shift+Tab")});
}

QStringList tabulationsWtype(const QString &depuis, const QString &vers)
{
    return tabulations(depuis, vers, {QStringLiteral("-k"), QStringLiteral("Tab")},
                       {QStringLiteral("-M"), QStringLiteral("shift"), QStringLiteral("-k"), QStringLiteral("Tab"),
                        QStringLiteral("-m"), QStringLiteral("shift")});
}

QString raccourciXdotool(const QString &nom)
{
    return controles::nomme(nom).raccourci.toLower();
}

QStringList raccourciWtype(const QString &nom)
{
    QStringList appuis, relachements;
    const QStringList parties = partiesDuRaccourci(nom);
    for (const QString &modificateur : parties.mid(0, parties.size() - 1)) {
        appuis << QStringLiteral("-M") << modificateur.toLower();
        relachements << QStringLiteral("-m") << modificateur.toLower();
    }
    return appuis << toucheDuRaccourci(nom) << relachements;
}

QString toucheDuRaccourci(const QString &nom)
{
    return partiesDuRaccourci(nom).last().toLower();
}

QStringList modificateursDuRaccourci(const QString &nom)
{
    QStringList modificateurs;
    const QStringList parties = partiesDuRaccourci(nom);
    for (const QString &modificateur : parties.mid(0, parties.size() - 1))
        modificateurs << (modificateur == QLatin1String("Ctrl") ? QStringLiteral("Control_L") : modificateur + "_L");
    return modificateurs;
}

} // namespace touches
