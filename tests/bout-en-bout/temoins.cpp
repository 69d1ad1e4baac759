// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "temoins.h"

#include "programmelance.h"

// Before Xlib, whose macros (Status, Bool) Qt's headers refuse.
#include <QDeadlineTimer>
#include <QRegion>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

namespace {

// A window that is gone is an answer here, not the end of the test, as
// Xlib's own handler would make it.
int ignorerErreur(Display *, XErrorEvent *)
{
    return 0;
}

// Makes the request on a connection of its own, X errors ignored; false if
// the display cannot be opened.
template <typename Requete>
bool surLAffichage(const QString &affichage, Requete requete)
{
    Display *display = XOpenDisplay(qPrintable(affichage));
    if (!display)
        return false;
    const XErrorHandler ancien = XSetErrorHandler(ignorerErreur);
    requete(display);
    XCloseDisplay(display);
    XSetErrorHandler(ancien);
    return true;
}

bool estVisible(Display *display, const QString &fenetre, XWindowAttributes &attributs)
{
    return XGetWindowAttributes(display, fenetre.toULong(), &attributs) && attributs.map_state == IsViewable;
}

QImage lireImage(Display *display, const QString &fenetre)
{
    XWindowAttributes attributs{};
    if (!estVisible(display, fenetre, attributs))
        return QImage();
    XImage *image = XGetImage(display, fenetre.toULong(), 0, 0, unsigned(attributs.width),
                              unsigned(attributs.height), AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage resultat(attributs.width, attributs.height, QImage::Format_RGB32);
    for (int y = 0; y < attributs.height; ++y) {
        // Row by row: setPixel() would check the image for each pixel.
        QRgb *ligne = reinterpret_cast<QRgb *>(resultat.scanLine(y));
        for (int x = 0; x < attributs.width; ++x)
            ligne[x] = QRgb(XGetPixel(image, x, y) & 0xffffff) | 0xff000000u;
    }
    XDestroyImage(image);
    return resultat;
}

// The window's drawing, as DAMAGE reports it, from now on. Each call of
// dessin() gives the next rectangle drawn, false once the deadline passes.
class Dessins
{
public:
    Dessins(Display *display, const QString &fenetre)
        : display(display)
    {
        int erreur = 0;
        if (XDamageQueryExtension(display, &premierEvenement, &erreur))
            suivi = XDamageCreate(display, fenetre.toULong(), XDamageReportRawRectangles);
        // Once the server has answered, only what is drawn from now on is reported.
        XSync(display, False);
    }

    bool estPret() const { return suivi != 0; }

    bool dessin(QRect &rectangle, const QDeadlineTimer &limite)
    {
        for (;;) {
            // A round trip may have read events into Xlib's queue, where poll() cannot see them.
            while (XPending(display)) {
                XEvent evenement;
                XNextEvent(display, &evenement);
                if (evenement.type != premierEvenement + XDamageNotify)
                    continue;
                const XRectangle &zone = reinterpret_cast<XDamageNotifyEvent *>(&evenement)->area;
                rectangle = QRect(zone.x, zone.y, zone.width, zone.height);
                return true;
            }
            if (limite.hasExpired())
                return false;
            pollfd attente{ConnectionNumber(display), POLLIN, 0};
            poll(&attente, 1, int(qMax<qint64>(1, limite.remainingTime())));
        }
    }

private:
    Display *display;
    int premierEvenement = 0;
    Damage suivi = 0;
};

} // namespace

QImage imageDeFenetre(const QString &affichage, const QString &fenetre)
{
    QImage resultat;
    surLAffichage(affichage, [&](Display *display) { resultat = lireImage(display, fenetre); });
    return resultat;
}

bool fenetreVisible(const QString &affichage, const QString &fenetre)
{
    bool visible = false;
    surLAffichage(affichage, [&](Display *display) {
        XWindowAttributes attributs{};
        visible = estVisible(display, fenetre, attributs);
    });
    return visible;
}

bool exposer(const QString &affichage, const QString &fenetre)
{
    return surLAffichage(affichage, [&](Display *display) {
        // Whatever the server clears, Qt draws again as it handles the expose.
        XClearArea(display, fenetre.toULong(), 0, 0, 0, 0, True);
        // Once the server has answered, the event is in the program's queue.
        XSync(display, False);
    });
}

QImage imageApresRepeint(const QString &affichage, const QString &fenetre)
{
    QImage resultat;
    surLAffichage(affichage, [&](Display *display) {
        XWindowAttributes attributs{};
        Dessins dessins(display, fenetre);
        if (!dessins.estPret() || !estVisible(display, fenetre, attributs))
            return;
        // Qt's windows have no background of their own: the server clears
        // nothing, and all that is drawn from here on is Qt's.
        XClearArea(display, fenetre.toULong(), 0, 0, 0, 0, True);
        XFlush(display);
        const QRect entiere(0, 0, attributs.width, attributs.height);
        const QDeadlineTimer limite(PATIENCE_MS);
        QRegion reste(entiere);
        QRect rectangle;
        while (!reste.isEmpty() && dessins.dessin(rectangle, limite))
            reste -= rectangle;
        if (reste.isEmpty())
            resultat = lireImage(display, fenetre);
    });
    return resultat;
}

int dessinsPendant(const QString &affichage, const QString &fenetre, int ms)
{
    int nombre = -1;
    surLAffichage(affichage, [&](Display *display) {
        Dessins dessins(display, fenetre);
        if (!dessins.estPret())
            return;
        const QDeadlineTimer limite(ms);
        QRect rectangle;
        nombre = 0;
        while (dessins.dessin(rectangle, limite))
            ++nombre;
    });
    return nombre;
}
