// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demandesewmh.h"

#include "programmelance.h"

#include <QVector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace {

// What _NET_WM_STATE's messages ask.
const long RETIRER = 0;
const long AJOUTER = 1;
// A request from a taskbar or a pager, which managers follow at once.
const long SOURCE_PAGER = 2;

} // namespace

DemandesEwmh::DemandesEwmh(const QString &affichage)
    : x(affichage)
{
    // Changes of the client list and of the active window wake the waits.
    if (x.estOuverte())
        XSelectInput(x.x(), x.racine(), PropertyChangeMask | SubstructureNotifyMask);
}

unsigned long DemandesEwmh::fenetreDuProcessus(qint64 pid)
{
    unsigned long trouvee = 0;
    const auto chercher = [&] {
        for (unsigned long client : x.valeurs(x.racine(), "_NET_CLIENT_LIST")) {
            if (qint64(x.valeur(client, "_NET_WM_PID")) == pid)
                trouvee = client;
        }
        return trouvee != 0;
    };
    // A sanitized program on a loaded machine of 2 cores may take most of a
    // minute to map its window. A manager may leave a new window without the
    // focus (openbox, when it takes it to come later than the last input
    // elsewhere): it is activated, as a click on it would.
    return x.attendre(chercher, PATIENCE_MS) && attendreGeree(trouvee) && activer(trouvee) ? trouvee : 0;
}

bool DemandesEwmh::attendreGeree(unsigned long fenetre)
{
    XSelectInput(x.x(), fenetre, StructureNotifyMask | PropertyChangeMask);
    return x.attendre([&] { return estMontree(fenetre); }, PATIENCE_MS);
}

unsigned long DemandesEwmh::cadreDe(unsigned long fenetre)
{
    // The frame is the window's ancestor that is the root's child.
    unsigned long cadre = fenetre;
    for (;;) {
        Window racine = 0, parent = 0, *enfants = nullptr;
        unsigned int nombre = 0;
        if (!XQueryTree(x.x(), cadre, &racine, &parent, &enfants, &nombre))
            return 0;
        if (enfants)
            XFree(enfants);
        if (parent == racine)
            return cadre;
        cadre = parent;
    }
}

bool DemandesEwmh::estMontree(unsigned long fenetre)
{
    // Openbox draws the frame growing out of the taskbar and shrinking into
    // it: until it holds all of the window, part of the window is hidden.
    const unsigned long cadre = cadreDe(fenetre);
    return cadre && cadre != fenetre && etatIcccm(fenetre) == NormalState && estVisible(fenetre)
        && x.geometrie(cadre).contains(x.geometrie(fenetre));
}

bool DemandesEwmh::estIconifiee(unsigned long fenetre)
{
    // Openbox unmaps the window at once but its frame only once shrunk into
    // the taskbar, then puts the frame back where it was: until then, the
    // window is on the root where the frame is on its way.
    const unsigned long cadre = cadreDe(fenetre);
    return cadre && etatIcccm(fenetre) == IconicState && !estVisible(fenetre) && !estVisible(cadre)
        && x.geometrie(cadre).contains(x.geometrie(fenetre));
}

bool DemandesEwmh::faire(unsigned long fenetre, const std::function<void()> &demande,
                         const std::function<bool()> &fait)
{
    XSelectInput(x.x(), fenetre, StructureNotifyMask | PropertyChangeMask);
    // The frame's moves and maps, too, come as events.
    if (const unsigned long cadre = cadreDe(fenetre))
        XSelectInput(x.x(), cadre, StructureNotifyMask);
    demande();
    return x.attendre(fait, PATIENCE_MS);
}

bool DemandesEwmh::iconifier(unsigned long fenetre)
{
    // KWin names another window active only a moment after the new state:
    // until then, keys would still go to the iconified window.
    return faire(fenetre, [&] { XIconifyWindow(x.x(), fenetre, DefaultScreen(x.x())); }, [&] {
        return estIconifiee(fenetre) && active() != fenetre;
    });
}

bool DemandesEwmh::restaurer(unsigned long fenetre)
{
    return faire(fenetre, [&] { x.demanderAuGestionnaire(fenetre, "_NET_ACTIVE_WINDOW", {SOURCE_PAGER, CurrentTime}); },
                 [&] { return estMontree(fenetre) && active() == fenetre; });
}

bool DemandesEwmh::restaurerEnLaMontrant(unsigned long fenetre)
{
    return faire(fenetre, [&] { XMapWindow(x.x(), fenetre); },
                 [&] { return estMontree(fenetre); })
        && activer(fenetre);
}

void DemandesEwmh::changerEtat(unsigned long fenetre, bool ajouter, const char *etat, const char *autre)
{
    x.demanderAuGestionnaire(fenetre, "_NET_WM_STATE",
                             {ajouter ? AJOUTER : RETIRER, long(x.atome(etat)), autre ? long(x.atome(autre)) : 0,
                              SOURCE_PAGER});
}

bool DemandesEwmh::maximiser(unsigned long fenetre)
{
    avant.insert(fenetre, geometrie(fenetre));
    return faire(fenetre,
                 [&] { changerEtat(fenetre, true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"); },
                 [&] {
                     return aLEtat(fenetre, "_NET_WM_STATE_MAXIMIZED_VERT")
                         && aLEtat(fenetre, "_NET_WM_STATE_MAXIMIZED_HORZ")
                         && geometrie(fenetre) == zoneMaximale(fenetre);
                 });
}

bool DemandesEwmh::demaximiser(unsigned long fenetre)
{
    return faire(fenetre,
                 [&] { changerEtat(fenetre, false, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"); },
                 [&] { return !aLEtat(fenetre, "_NET_WM_STATE_MAXIMIZED_HORZ") && retourAvant(fenetre, "_NET_WM_STATE_MAXIMIZED_VERT"); });
}

bool DemandesEwmh::mettreEnPleinEcran(unsigned long fenetre)
{
    avant.insert(fenetre, geometrie(fenetre));
    return faire(fenetre, [&] { changerEtat(fenetre, true, "_NET_WM_STATE_FULLSCREEN"); }, [&] {
        return aLEtat(fenetre, "_NET_WM_STATE_FULLSCREEN") && geometrie(fenetre) == QRect(QPoint(0, 0), ecran());
    });
}

bool DemandesEwmh::quitterLePleinEcran(unsigned long fenetre)
{
    return faire(fenetre, [&] { changerEtat(fenetre, false, "_NET_WM_STATE_FULLSCREEN"); },
                 [&] { return retourAvant(fenetre, "_NET_WM_STATE_FULLSCREEN"); });
}

bool DemandesEwmh::retourAvant(unsigned long fenetre, const char *etat)
{
    return !aLEtat(fenetre, etat) && geometrie(fenetre) == avant.value(fenetre);
}

bool DemandesEwmh::redimensionner(unsigned long fenetre, QSize taille)
{
    XSizeHints indices{};
    long fournis = 0;
    XGetWMNormalHints(x.x(), fenetre, &indices, &fournis);
    const QSize attendue = taille.expandedTo(QSize(indices.min_width, indices.min_height));
    // Gravity 0: the window's own; then which of x, y, width and height are given.
    return faire(fenetre, [&] {
        x.demanderAuGestionnaire(fenetre, "_NET_MOVERESIZE_WINDOW",
                                 {(1 << 10) | (1 << 11) | (SOURCE_PAGER << 12), 0, 0, taille.width(), taille.height()});
    }, [&] { return geometrie(fenetre).size() == attendue; });
}

bool DemandesEwmh::deplacer(unsigned long fenetre, QPoint position)
{
    // Not XMoveWindow: KWin would put the client a pixel lower than asked.
    return faire(fenetre, [&] {
        x.demanderAuGestionnaire(fenetre, "_NET_MOVERESIZE_WINDOW",
                                 {(1 << 8) | (1 << 9) | (SOURCE_PAGER << 12), position.x(), position.y(), 0, 0});
    }, [&] { return geometrie(fenetre).topLeft() == position; });
}

bool DemandesEwmh::activer(unsigned long fenetre)
{
    return faire(fenetre, [&] { x.demanderAuGestionnaire(fenetre, "_NET_ACTIVE_WINDOW", {SOURCE_PAGER, CurrentTime}); },
                 [&] { return active() == fenetre; });
}

bool DemandesEwmh::allerEtRetour(unsigned long fenetre)
{
    const char *etat = "_NET_WM_STATE_SKIP_PAGER";
    return faire(fenetre, [&] { changerEtat(fenetre, true, etat); }, [&] { return aLEtat(fenetre, etat); })
        && faire(fenetre, [&] { changerEtat(fenetre, false, etat); }, [&] { return !aLEtat(fenetre, etat); });
}

QRect DemandesEwmh::geometrie(unsigned long fenetre)
{
    return x.geometrie(fenetre);
}

unsigned long DemandesEwmh::active()
{
    return x.valeur(x.racine(), "_NET_ACTIVE_WINDOW");
}

QSize DemandesEwmh::ecran()
{
    // The root's own size, which follows RandR; the connection's screen keeps the first.
    return x.geometrie(x.racine()).size();
}

bool DemandesEwmh::aLEtat(unsigned long fenetre, const char *etat)
{
    return x.valeurs(fenetre, "_NET_WM_STATE").contains(x.atome(etat));
}

bool DemandesEwmh::estVisible(unsigned long fenetre)
{
    XWindowAttributes attributs{};
    return XGetWindowAttributes(x.x(), fenetre, &attributs) && attributs.map_state == IsViewable;
}

long DemandesEwmh::etatIcccm(unsigned long fenetre)
{
    return long(x.valeur(fenetre, "WM_STATE"));
}

QRect DemandesEwmh::zoneMaximale(unsigned long fenetre)
{
    // KWin 5 sets no work area: the screen then. Openbox draws no side
    // borders on a maximised window: its frame is read each time.
    QVector<unsigned long> zone = x.valeurs(x.racine(), "_NET_WORKAREA");
    const QRect travail = zone.size() >= 4 ? QRect(int(zone[0]), int(zone[1]), int(zone[2]), int(zone[3]))
                                           : QRect(QPoint(0, 0), ecran());
    QVector<unsigned long> cadre = x.valeurs(fenetre, "_NET_FRAME_EXTENTS");
    cadre.resize(4);
    return travail.adjusted(int(cadre[0]), int(cadre[2]), -int(cadre[1]), -int(cadre[3]));
}
