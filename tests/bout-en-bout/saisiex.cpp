// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "saisiex.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

SaisieX::SaisieX(const QString &affichage)
    : display(XOpenDisplay(qPrintable(affichage)))
{
    int evenement, erreur, majeure, mineure;
    prete = display && XTestQueryExtension(display, &evenement, &erreur, &majeure, &mineure);
}

SaisieX::~SaisieX()
{
    if (display)
        XCloseDisplay(display);
}

bool SaisieX::estPrete() const
{
    return prete;
}

QMap<int, QStringList> SaisieX::carteDuClavier() const
{
    int premier = 0, dernier = 0, parCode = 0;
    XDisplayKeycodes(display, &premier, &dernier);
    KeySym *carte = XGetKeyboardMapping(display, KeyCode(premier), dernier - premier + 1, &parCode);
    QMap<int, QStringList> touches;
    for (int code = premier; carte && code <= dernier; ++code) {
        for (int niveau = 0; niveau < parCode; ++niveau) {
            const KeySym symbole = carte[(code - premier) * parCode + niveau];
            const char *nom = symbole == NoSymbol ? nullptr : XKeysymToString(symbole);
            if (nom)
                touches[code] << QString::fromLatin1(nom);
        }
    }
    if (carte)
        XFree(carte);
    return touches;
}

int SaisieX::codeDe(const QString &symbole) const
{
    return XKeysymToKeycode(display, XStringToKeysym(qPrintable(symbole)));
}

void SaisieX::appuyer(int code, const QStringList &modificateurs)
{
    for (const QString &modificateur : modificateurs)
        XTestFakeKeyEvent(display, unsigned(codeDe(modificateur)), True, CurrentTime);
    XTestFakeKeyEvent(display, unsigned(code), True, CurrentTime);
    XTestFakeKeyEvent(display, unsigned(code), False, CurrentTime);
    for (const QString &modificateur : modificateurs)
        XTestFakeKeyEvent(display, unsigned(codeDe(modificateur)), False, CurrentTime);
}

void SaisieX::appuyer(const QString &symbole, const QStringList &modificateurs)
{
    appuyer(codeDe(symbole), modificateurs);
}

void SaisieX::synchroniser()
{
    XSync(display, False);
}
