// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "temoins.h"

#include <QRect>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/inotify.h>
#include <unistd.h>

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

} // namespace

QString differences(const QImage &lue, const QImage &attendue)
{
    if (lue.size() != attendue.size())
        return QStringLiteral("the window is %1x%2 instead of %3x%4")
            .arg(lue.width()).arg(lue.height()).arg(attendue.width()).arg(attendue.height());
    QRect zone;
    int nombre = 0;
    for (int y = 0; y < lue.height(); ++y) {
        for (int x = 0; x < lue.width(); ++x) {
            if (lue.pixel(x, y) != attendue.pixel(x, y)) {
                zone |= QRect(x, y, 1, 1);
                ++nombre;
            }
        }
    }
    return QStringLiteral("%1 pixels of the window changed, within %2x%3 at %4,%5")
        .arg(nombre).arg(zone.width()).arg(zone.height()).arg(zone.x()).arg(zone.y());
}

QImage imageDeFenetre(const QString &affichage, const QString &fenetre)
{
    QImage resultat;
    surLAffichage(affichage, [&](Display *display) {
        XWindowAttributes attributs{};
        if (!estVisible(display, fenetre, attributs))
            return;
        XImage *image = XGetImage(display, fenetre.toULong(), 0, 0, unsigned(attributs.width),
                                  unsigned(attributs.height), AllPlanes, ZPixmap);
        if (!image)
            return;
        resultat = QImage(attributs.width, attributs.height, QImage::Format_RGB32);
        for (int y = 0; y < attributs.height; ++y) {
            // Row by row: setPixel() would check the image for each pixel.
            QRgb *ligne = reinterpret_cast<QRgb *>(resultat.scanLine(y));
            for (int x = 0; x < attributs.width; ++x)
                ligne[x] = QRgb(XGetPixel(image, x, y) & 0xffffff) | 0xff000000u;
        }
        XDestroyImage(image);
    });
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

TemoinDeDossier::TemoinDeDossier(const QString &dossier)
    : descripteur(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (descripteur >= 0
        && inotify_add_watch(descripteur, qPrintable(dossier),
                             IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE) < 0) {
        close(descripteur);
        descripteur = -1;
    }
}

TemoinDeDossier::~TemoinDeDossier()
{
    if (descripteur >= 0)
        close(descripteur);
}

bool TemoinDeDossier::estPret() const
{
    return descripteur >= 0;
}

QStringList TemoinDeDossier::evenements()
{
    alignas(inotify_event) char tampon[4096];
    ssize_t lu;
    while (descripteur >= 0 && (lu = read(descripteur, tampon, sizeof tampon)) > 0) {
        for (ssize_t i = 0; i < lu;) {
            const inotify_event *evenement = reinterpret_cast<const inotify_event *>(tampon + i);
            const char *nature = evenement->mask & IN_CREATE       ? "created"
                                 : evenement->mask & IN_MOVED_TO   ? "moved in"
                                 : evenement->mask & IN_CLOSE_WRITE ? "written"
                                                                    : "deleted";
            lus << QStringLiteral("%1 %2").arg(QLatin1String(nature),
                                               QString::fromLocal8Bit(evenement->len ? evenement->name : ""));
            i += ssize_t(sizeof(inotify_event) + evenement->len);
        }
    }
    return lus;
}
