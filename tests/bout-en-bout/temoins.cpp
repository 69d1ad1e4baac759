// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "temoins.h"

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
            for (int x = 0; x < attributs.width; ++x)
                resultat.setPixel(x, y, QRgb(XGetPixel(image, x, y) & 0xffffff) | 0xff000000u);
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
