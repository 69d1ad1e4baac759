// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TEMOINDEDOSSIER_H
#define TEMOINDEDOSSIER_H

#include <QString>
#include <QStringList>

// Every file created, moved in, written or deleted in a folder from now on.
class TemoinDeDossier
{
public:
    explicit TemoinDeDossier(const QString &dossier);
    ~TemoinDeDossier();
    TemoinDeDossier(const TemoinDeDossier &) = delete;
    TemoinDeDossier &operator=(const TemoinDeDossier &) = delete;

    bool estPret() const;
    // Each event so far, in order, as "written datas.csv" and the like.
    QStringList evenements();

private:
    int descripteur;
    QStringList lus;
};

#endif // TEMOINDEDOSSIER_H
