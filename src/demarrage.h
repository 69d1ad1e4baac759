// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef DEMARRAGE_H
#define DEMARRAGE_H

// Keeps the OpenGL driver out of the process, since no widget here draws with
// OpenGL, unless the user chose an OpenGL integration or the platform theme
// brings the driver in anyway. Call it before the application object is built.
void eviterOpenGLInutile();

// Gives the program the names a desktop knows it by: the X11 class
// (StartupWMClass of the menu entry) and, on Wayland, the app_id, which must
// be the menu entry's id. Call it before the application object is built.
void nommerPourLeBureau();

// From attendreAffichage() to affichageOuvert(), around the building of the
// application object: when Qt gives up because there is no display at all
// (neither DISPLAY nor WAYLAND_DISPLAY set), the program says so in one line
// and ends with status 1 instead of aborting. Qt's platform choice is its own.
void attendreAffichage();
void affichageOuvert();

#endif // DEMARRAGE_H
