// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "saisiex.h"

// Before Xlib, whose macros (Status, Bool) Qt's headers refuse.
#include <QDeadlineTimer>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

SaisieX::SaisieX(const QString &affichage)
    : display(XOpenDisplay(qPrintable(affichage)))
{
    int evenement, erreur, majeure, mineure;
    prete = display && XTestQueryExtension(display, &evenement, &erreur, &majeure, &mineure);
    // The program's menus are top-level windows: their showing and hiding
    // are told to whoever watches the root's children.
    if (prete)
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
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

int SaisieX::nombreDeBoutons() const
{
    unsigned char correspondances[256];
    return XGetPointerMapping(display, correspondances, sizeof correspondances);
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

void SaisieX::deplacer(const QString &fenetre, QPoint point)
{
    int x = 0, y = 0;
    Window enfant;
    XTranslateCoordinates(display, fenetre.toULong(), DefaultRootWindow(display), point.x(), point.y(), &x, &y,
                          &enfant);
    deplacerSurLEcran(QPoint(x, y));
}

void SaisieX::deplacerSurLEcran(QPoint point)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), point.x(), point.y(), CurrentTime);
}

void SaisieX::cliquer(const QString &fenetre, QPoint point, int bouton)
{
    deplacer(fenetre, point);
    presser(bouton, true);
    presser(bouton, false);
}

void SaisieX::presser(int bouton, bool enfonce)
{
    XTestFakeButtonEvent(display, unsigned(bouton), enfonce ? True : False, CurrentTime);
}

void SaisieX::synchroniser()
{
    XSync(display, False);
}

void SaisieX::oublierLesFenetres()
{
    XSync(display, True);
}

bool SaisieX::prochainAvis(XEvent &avis, int ms)
{
    const QDeadlineTimer delai(ms);
    for (;;) {
        while (XPending(display)) {
            XNextEvent(display, &avis);
            if (avis.type == MapNotify || avis.type == UnmapNotify || avis.type == DestroyNotify)
                return true;
        }
        pollfd attente{ConnectionNumber(display), POLLIN, 0};
        const int reste = int(delai.remainingTime());
        if (reste <= 0 || poll(&attente, 1, reste) <= 0)
            return false;
    }
}

unsigned long SaisieX::menuMontre(int ms)
{
    const QDeadlineTimer delai(ms);
    XEvent avis;
    while (prochainAvis(avis, int(delai.remainingTime()))) {
        if (avis.type == MapNotify && avis.xmap.override_redirect)
            return avis.xmap.window;
    }
    return 0;
}

bool SaisieX::menuCache(unsigned long menu, int ms)
{
    const QDeadlineTimer delai(ms);
    XEvent avis;
    while (prochainAvis(avis, int(delai.remainingTime()))) {
        if ((avis.type == UnmapNotify && avis.xunmap.window == menu)
            || (avis.type == DestroyNotify && avis.xdestroywindow.window == menu))
            return true;
    }
    return false;
}
