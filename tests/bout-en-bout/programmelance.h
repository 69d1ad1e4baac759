// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PROGRAMMELANCE_H
#define PROGRAMMELANCE_H

#include "processuslie.h"

#include <QProcessEnvironment>

// What the program may need to answer on a loaded machine of 2 cores under the
// sanitizers, whose leak check at exit alone takes seconds; a hang still fails.
constexpr int PATIENCE_MS = 60000;
// Its last line on standard error when it finds no display to open.
extern const QByteArray SANS_AFFICHAGE;

// The program under test, started as every end-to-end suite starts it: in a
// folder of its own, through its emulator when it is built for another machine.
class ProgrammeLance : public ProcessusLie
{
public:
    // The program the suites drive, or another one started the same way.
    explicit ProgrammeLance(const QString &chemin = QStringLiteral(QUILLEMAR_BINAIRE));

    // Whether it started, in that folder with that environment.
    bool lancer(const QString &dossier, const QProcessEnvironment &env, const QStringList &arguments = {});
    // The same under the file name "autre-nom" in that folder, so that what a
    // desktop matches its window by (X11 class, Wayland app_id) can only come
    // from the program itself.
    bool lancerSousUnAutreNom(const QString &dossier, const QProcessEnvironment &env);
    // The same under this file name, in that folder.
    bool lancerSousLeNom(const QString &nom, const QString &dossier, const QProcessEnvironment &env,
                         const QStringList &arguments = {});

    // The same in a mount namespace of its own, where its folder is a file
    // system with no room left (a tmpfs of one page, filled), which the test
    // does not see.
    bool lancerSurSystemePlein(const QString &dossier, const QProcessEnvironment &env);
    // Why this system cannot give the program that file system (the words of
    // unshare or mount: in a chroot whose root is no mount point, say); empty
    // if it can.
    static QString refusDuSystemePlein();

private:
    // unshare's arguments that run a command in that folder so filled.
    static QStringList commandeSurSystemePlein(const QString &dossier);
    bool lancerDepuis(const QString &fichier, const QString &dossier, const QProcessEnvironment &env,
                      const QStringList &arguments);

    QString chemin;
};

#endif // PROGRAMMELANCE_H
