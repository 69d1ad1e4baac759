// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SAISIEX_H
#define SAISIEX_H

#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

// Keys and mouse buttons as the X server's own keyboard and mouse send them,
// through its XTest extension, on one connection: a sweep of hundreds of
// keys costs no process each.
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
    int nombreDeBoutons() const;

    // Pressed and released, with the modifiers (keysym names: "Control_L")
    // held down around it.
    void appuyer(int code, const QStringList &modificateurs = {});
    // The same for the key of a keysym, "n" or "Tab".
    void appuyer(const QString &symbole, const QStringList &modificateurs = {});
    // The pointer to this point of the window, or of the screen.
    void deplacer(const QString &fenetre, QPoint point);
    void deplacerSurLEcran(QPoint point);
    // Pressed and released over this point of the window.
    void cliquer(const QString &fenetre, QPoint point, int bouton);
    // The button held down, or let go, where the pointer is.
    void presser(int bouton, bool enfonce);
    // Returns once the server has handed every input sent so far on.
    void synchroniser();

    // Top-level windows shown or hidden so far are forgotten.
    void oublierLesFenetres();
    // The first override-redirect window (a menu, a tooltip) shown since
    // then, or 0 if none is within `ms`.
    unsigned long menuMontre(int ms);
    // Whether that window is hidden or gone within `ms`.
    bool menuCache(unsigned long menu, int ms);

private:
    int codeDe(const QString &symbole) const;
    // The next map, unmap or destroy notice of a top-level window, false after `ms`.
    bool prochainAvis(XEvent &avis, int ms);

    Display *display;
    bool prete = false;
};

#endif // SAISIEX_H
