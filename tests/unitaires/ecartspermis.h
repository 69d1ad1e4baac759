// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ECARTSPERMIS_H
#define ECARTSPERMIS_H

#include "apercu.h"
#include "entree.h"

#include <QSet>
#include <QStringList>
#include <QVector>

// The only differences allowed between what followed an input in the
// program's window and in the plain one, each with its reason: the
// program's shortcuts, which its window alone has, and what its buttons do
// when both windows press them. Each must be seen wherever an input could
// show it, so that a sweep cannot pass by seeing nothing.
class EcartsPermis
{
public:
    // The sweep gives that input: a shortcut's difference may be required.
    void offrir(const Entree &entree);
    // The aspects in which what followed the input may differ, by the
    // allowed differences that explain them; those found are seen.
    QVector<int> pour(const Entree *entree, const apercu::Apercu &lu, const apercu::Apercu &attendu);
    // Those that an input given could have shown, and that none showed.
    QStringList nonVus() const;

private:
    QSet<QString> offerts;
    QStringList vus;
};

#endif // ECARTSPERMIS_H
