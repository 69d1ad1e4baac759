// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ecranrandr.h"

#include "programmelance.h"

#include <QByteArray>
#include <QVector>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

EcranRandr::EcranRandr(const QString &affichage)
    : x(affichage)
{
    int evenement = 0, erreur = 0;
    pret = x.estOuverte() && XRRQueryExtension(x.x(), &evenement, &erreur);
    if (!pret)
        return;
    // The screen keeps its dots per inch, from which Qt 5 sizes its fonts.
    const int ecran = DefaultScreen(x.x());
    pixels = QSize(DisplayWidth(x.x(), ecran), DisplayHeight(x.x(), ecran));
    millimetres = QSize(DisplayWidthMM(x.x(), ecran), DisplayHeightMM(x.x(), ecran));
    // Each change of the screen, and the manager's taking it, wake the wait.
    XRRSelectInput(x.x(), x.racine(), RRScreenChangeNotifyMask);
    XSelectInput(x.x(), x.racine(), PropertyChangeMask);
}

unsigned long EcranRandr::modeDe(QSize taille)
{
    const std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)> ressources(
        XRRGetScreenResources(x.x(), x.racine()), XRRFreeScreenResources);
    if (!ressources || ressources->noutput < 1)
        return 0;
    for (int i = 0; i < ressources->nmode; ++i) {
        const XRRModeInfo &mode = ressources->modes[i];
        if (QSize(int(mode.width), int(mode.height)) == taille)
            return mode.id;
    }
    QByteArray nom = QByteArray::number(taille.width()) + 'x' + QByteArray::number(taille.height());
    XRRModeInfo nouveau{};
    nouveau.width = unsigned(taille.width());
    nouveau.height = unsigned(taille.height());
    nouveau.hTotal = nouveau.width + 10;
    nouveau.vTotal = nouveau.height + 10;
    nouveau.dotClock = 60ul * nouveau.hTotal * nouveau.vTotal;
    nouveau.name = nom.data();
    nouveau.nameLength = unsigned(nom.size());
    const RRMode mode = XRRCreateMode(x.x(), x.racine(), &nouveau);
    XRRAddOutputMode(x.x(), ressources->outputs[0], mode);
    return mode;
}

bool EcranRandr::changerDeTaille(QSize taille)
{
    const unsigned long mode = modeDe(taille);
    const std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)> ressources(
        XRRGetScreenResources(x.x(), x.racine()), XRRFreeScreenResources);
    if (!mode || !ressources || ressources->ncrtc < 1)
        return false;
    RROutput sortie = ressources->outputs[0];
    const bool plusGrand = taille.width() > x.geometrie(x.racine()).width();
    // The mode must fit the screen at every moment: a larger screen comes
    // before its mode, a smaller one after.
    const auto redimensionner = [&] {
        XRRSetScreenSize(x.x(), x.racine(), taille.width(), taille.height(),
                         taille.width() * millimetres.width() / pixels.width(),
                         taille.height() * millimetres.height() / pixels.height());
    };
    XGrabServer(x.x());
    if (plusGrand)
        redimensionner();
    const Status etat = XRRSetCrtcConfig(x.x(), ressources.get(), ressources->crtcs[0], CurrentTime, 0, 0, mode,
                                         RR_Rotate_0, &sortie, 1);
    if (!plusGrand)
        redimensionner();
    XUngrabServer(x.x());
    return etat == RRSetConfigSuccess
        && x.attendre([&] {
               const QVector<unsigned long> bureau = x.valeurs(x.racine(), "_NET_DESKTOP_GEOMETRY");
               return x.geometrie(x.racine()).size() == taille && bureau.size() == 2
                   && QSize(int(bureau[0]), int(bureau[1])) == taille;
           }, PATIENCE_MS);
}
