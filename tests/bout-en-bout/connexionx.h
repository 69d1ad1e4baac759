// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CONNEXIONX_H
#define CONNEXIONX_H

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>
#include <initializer_list>

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

// A property as the server holds it: its type, its format (8, 16 or 32) and its data.
struct ProprieteX
{
    unsigned long type = 0;
    int format = 0;
    QByteArray octets;           // format 8
    QVector<unsigned long> mots; // formats 16 and 32
};

// One Xlib connection of the suite's own. What is asked on it and the events
// it gets keep their order, which is what its waits rely on. An X error
// (a window gone, a picture partly off the screen) is an answer here, counted,
// not the end of the test, as Xlib's own handler would make it.
class ConnexionX
{
public:
    explicit ConnexionX(const QString &affichage);
    // The same, opened through XKB, which then reports its events on it too.
    ConnexionX(const QString &affichage, int &evenementsXkb);
    ~ConnexionX();
    ConnexionX(const ConnexionX &) = delete;
    ConnexionX &operator=(const ConnexionX &) = delete;

    bool estOuverte() const { return display != nullptr; }
    Display *x() const { return display; }
    unsigned long racine() const;
    unsigned long atome(const char *nom) const;
    QString nomDe(unsigned long atome) const;
    // How many X errors the connection got so far.
    int erreurs() const;

    // A window's property, false if it has none (or the window is gone).
    bool lire(unsigned long fenetre, unsigned long nom, ProprieteX &lue) const;
    // Its 32-bit values, none if it has none.
    QVector<unsigned long> valeurs(unsigned long fenetre, const char *nom) const;
    unsigned long valeur(unsigned long fenetre, const char *nom) const;
    // A window's rectangle on the root, its borders left out; empty if it is gone.
    QRect geometrie(unsigned long fenetre) const;

    // Reads the events that come until fait() holds, which is asked once the
    // server has answered everything sent before, then after each batch;
    // chaque() sees each event. False if it did not hold within `ms`.
    bool attendre(const std::function<bool()> &fait, int ms,
                  const std::function<void(const XEvent &)> &chaque = nullptr);
    // The events that came so far, each given to chaque().
    void lireLesEvenements(const std::function<void(const XEvent &)> &chaque);

    // A request about a client window to the window manager, as EWMH has
    // pagers send it: a message to the root, from a pager (source 2).
    void demanderAuGestionnaire(unsigned long fenetre, const char *type, std::initializer_list<long> donnees);

private:
    Display *display;
};

#endif // CONNEXIONX_H
