// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "connexionx.h"

// Before Xlib, whose macros (Status, Bool) Qt's headers refuse.
#include <QDeadlineTimer>
#include <QHash>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <poll.h>

namespace {

QHash<Display *, int> &erreursParConnexion()
{
    static QHash<Display *, int> erreurs;
    return erreurs;
}

int compterErreur(Display *display, XErrorEvent *)
{
    ++erreursParConnexion()[display];
    return 0;
}

Display *ouvrirParXkb(const QString &affichage, int &evenementsXkb)
{
    int erreurs = 0, majeure = XkbMajorVersion, mineure = XkbMinorVersion, raison = 0;
    return XkbOpenDisplay(qPrintable(affichage), &evenementsXkb, &erreurs, &majeure, &mineure, &raison);
}

} // namespace

ConnexionX::ConnexionX(const QString &affichage)
    : display(XOpenDisplay(qPrintable(affichage)))
{
    XSetErrorHandler(compterErreur);
}

ConnexionX::ConnexionX(const QString &affichage, int &evenementsXkb)
    : display(ouvrirParXkb(affichage, evenementsXkb))
{
    XSetErrorHandler(compterErreur);
}

ConnexionX::~ConnexionX()
{
    if (!display)
        return;
    XCloseDisplay(display);
    erreursParConnexion().remove(display);
}

unsigned long ConnexionX::racine() const
{
    return DefaultRootWindow(display);
}

unsigned long ConnexionX::atome(const char *nom) const
{
    return XInternAtom(display, nom, False);
}

QString ConnexionX::nomDe(unsigned long atome) const
{
    if (atome == None)
        return QStringLiteral("None");
    char *nom = XGetAtomName(display, atome);
    const QString resultat = QString::fromLatin1(nom ? nom : "?");
    if (nom)
        XFree(nom);
    return resultat;
}

int ConnexionX::erreurs() const
{
    XSync(display, False);
    return erreursParConnexion().value(display);
}

bool ConnexionX::lire(unsigned long fenetre, unsigned long nom, ProprieteX &lue) const
{
    Atom type = None;
    int format = 0;
    unsigned long nombre = 0, reste = 0;
    unsigned char *donnees = nullptr;
    if (XGetWindowProperty(display, fenetre, nom, 0, 1 << 20, False, AnyPropertyType, &type, &format, &nombre,
                           &reste, &donnees) != Success
        || type == None) {
        if (donnees)
            XFree(donnees);
        return false;
    }
    lue = ProprieteX();
    lue.type = type;
    lue.format = format;
    if (format == 8)
        lue.octets = QByteArray(reinterpret_cast<const char *>(donnees), int(nombre));
    for (unsigned long i = 0; format != 8 && i < nombre; ++i)
        lue.mots << (format == 16 ? reinterpret_cast<const unsigned short *>(donnees)[i]
                                  : reinterpret_cast<const unsigned long *>(donnees)[i]);
    XFree(donnees);
    return true;
}

QVector<unsigned long> ConnexionX::valeurs(unsigned long fenetre, const char *nom) const
{
    ProprieteX lue;
    return lire(fenetre, atome(nom), lue) && lue.format == 32 ? lue.mots : QVector<unsigned long>();
}

unsigned long ConnexionX::valeur(unsigned long fenetre, const char *nom) const
{
    return valeurs(fenetre, nom).value(0);
}

QRect ConnexionX::geometrie(unsigned long fenetre) const
{
    Window racine = 0, enfant = 0;
    int gauche = 0, haut = 0;
    unsigned int largeur = 0, hauteur = 0, bord = 0, profondeur = 0;
    if (!XGetGeometry(display, fenetre, &racine, &gauche, &haut, &largeur, &hauteur, &bord, &profondeur)
        || !XTranslateCoordinates(display, fenetre, racine, 0, 0, &gauche, &haut, &enfant))
        return QRect();
    return QRect(gauche, haut, int(largeur), int(hauteur));
}

void ConnexionX::lireLesEvenements(const std::function<void(const XEvent &)> &chaque)
{
    while (XPending(display)) {
        XEvent evenement;
        XNextEvent(display, &evenement);
        if (chaque)
            chaque(evenement);
    }
}

bool ConnexionX::attendre(const std::function<bool()> &fait, int ms,
                          const std::function<void(const XEvent &)> &chaque)
{
    const QDeadlineTimer delai(ms);
    XSync(display, False);
    for (;;) {
        lireLesEvenements(chaque);
        if (fait())
            return true;
        // What fait() asked the server may have brought events into Xlib's
        // queue already, which poll() would not see.
        if (XEventsQueued(display, QueuedAlready))
            continue;
        pollfd attente{ConnectionNumber(display), POLLIN, 0};
        const int reste = int(delai.remainingTime());
        if (reste <= 0)
            return false;
        poll(&attente, 1, reste);
    }
}

void ConnexionX::demanderAuGestionnaire(unsigned long fenetre, const char *type, std::initializer_list<long> donnees)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = fenetre;
    message.xclient.message_type = atome(type);
    message.xclient.format = 32;
    int i = 0;
    for (long donnee : donnees)
        message.xclient.data.l[i++] = donnee;
    XSendEvent(display, racine(), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display);
}
