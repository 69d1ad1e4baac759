// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TEMOINS_H
#define TEMOINS_H

#include <QImage>
#include <QString>

// What the X11 suites read of the program's window from outside.

// The pixels of a window as the X server holds them, or a null image.
QImage imageDeFenetre(const QString &affichage, const QString &fenetre);

// Whether the window is still there and mapped.
bool fenetreVisible(const QString &affichage, const QString &fenetre);

// Has the server send the window an expose event for all of it, queued after
// every event sent before this call returns; Qt draws whatever is pending in
// a window as it handles one.
bool exposer(const QString &affichage, const QString &fenetre);

// The window's pixels once Qt has drawn all of it again for an expose sent
// now, as the server's DAMAGE extension reports its drawing: whatever the
// program was given before, keys included, is drawn by then, with no action
// of the window's needed to tell. A null image if that repaint is not seen
// in time or the window has gone.
QImage imageApresRepeint(const QString &affichage, const QString &fenetre);

// How many drawings into the window the DAMAGE extension reports within
// `ms` real milliseconds; -1 if it cannot watch the window.
int dessinsPendant(const QString &affichage, const QString &fenetre, int ms);

#endif // TEMOINS_H
