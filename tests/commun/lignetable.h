// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LIGNETABLE_H
#define LIGNETABLE_H

#include <QString>
#include <QtGlobal>

namespace outils {

// One row of the table, as its two cells show it.
struct LigneTable
{
    QString horodatage;
    QString temperature;
};

inline bool operator==(const LigneTable &gauche, const LigneTable &droite)
{
    return gauche.horodatage == droite.horodatage && gauche.temperature == droite.temperature;
}

inline bool operator!=(const LigneTable &gauche, const LigneTable &droite)
{
    return !(gauche == droite);
}

// What QCOMPARE shows of a row that differs, found by argument-dependent lookup.
inline char *toString(const LigneTable &ligne)
{
    return qstrdup(qPrintable(QStringLiteral("\"%1\" | \"%2\"").arg(ligne.horodatage, ligne.temperature)));
}

} // namespace outils

#endif // LIGNETABLE_H
