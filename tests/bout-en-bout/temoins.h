// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TEMOINS_H
#define TEMOINS_H

#include <QImage>
#include <QString>
#include <QStringList>

// What the X11 suite reads of the program from outside: what its window
// shows and what it writes in its folder.

// The pixels of a window as the X server holds them, or a null image.
QImage imageDeFenetre(const QString &affichage, const QString &fenetre);

// Where two pictures of a window differ, for a message: how many pixels, within what.
QString differences(const QImage &lue, const QImage &attendue);

// Whether the window is still there and mapped.
bool fenetreVisible(const QString &affichage, const QString &fenetre);

// Has the server send the window an expose event for all of it, queued after
// every event sent before this call returns; Qt draws whatever is pending in
// a window as it handles one.
bool exposer(const QString &affichage, const QString &fenetre);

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

#endif // TEMOINS_H
