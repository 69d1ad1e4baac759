// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ENTREEBUREAU_H
#define ENTREEBUREAU_H

#include <QHash>
#include <QString>

// The menu entry a desktop matches the program's windows to, read as a desktop
// reads it.

// The keys of its [Desktop Entry] group, none if it cannot be read or has no such group.
QHash<QString, QString> clesDeLEntree(const QString &chemin);

// Its id, the file name without ".desktop", which a Wayland window's app_id
// must be; empty if the name does not end so.
QString idDeLEntree(const QString &chemin);

#endif // ENTREEBUREAU_H
