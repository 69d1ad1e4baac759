// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SAISIEX_H
#define SAISIEX_H

#include <QMap>
#include <QString>
#include <QStringList>

typedef struct _XDisplay Display;

// Keys as the X server's own keyboard sends them, through its XTest
// extension, on one connection: a sweep of hundreds of keys costs no process
// each.
class SaisieX
{
public:
    explicit SaisieX(const QString &affichage);
    ~SaisieX();
    SaisieX(const SaisieX &) = delete;
    SaisieX &operator=(const SaisieX &) = delete;

    // Whether the display is open and has the extension.
    bool estPrete() const;
    // Every keycode of the server's keyboard map that carries a keysym, with
    // the names of its keysyms.
    QMap<int, QStringList> carteDuClavier() const;

    // Pressed and released, with the modifiers (keysym names: "Control_L")
    // held down around it.
    void appuyer(int code, const QStringList &modificateurs = {});
    // The same for the key of a keysym, "n" or "Tab".
    void appuyer(const QString &symbole, const QStringList &modificateurs = {});
    // Returns once the server has handed every input sent so far on.
    void synchroniser();

private:
    int codeDe(const QString &symbole) const;

    Display *display;
    bool prete = false;
};

#endif // SAISIEX_H
