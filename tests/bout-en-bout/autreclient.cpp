// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "autreclient.h"

#include "programmelance.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Top left, clear of the windows the managers centre.
const int COTE = 100;

} // namespace

AutreClient::AutreClient(const QString &affichage)
    : x(affichage)
{
    if (!x.estOuverte())
        return;
    fenetreDuClient = XCreateSimpleWindow(x.x(), x.racine(), 0, 0, COTE, COTE, 0, 0, 0xff8000);
    XStoreName(x.x(), fenetreDuClient, "autre client");
    // Where the user asked for it: every manager keeps it there.
    XSizeHints indices{};
    indices.flags = USPosition | USSize;
    indices.width = indices.height = COTE;
    XSetWMNormalHints(x.x(), fenetreDuClient, &indices);
    XSelectInput(x.x(), fenetreDuClient, PropertyChangeMask);
    XSync(x.x(), False);
}

void AutreClient::montrer()
{
    XMapWindow(x.x(), fenetreDuClient);
    XSync(x.x(), False);
}

bool AutreClient::prendreLesSelections()
{
    // A property appended with nothing tells the server's time in its notice.
    XChangeProperty(x.x(), fenetreDuClient, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    Time heure = CurrentTime;
    x.attendre([&] { return heure != CurrentTime; }, PATIENCE_MS, [&](const XEvent &evenement) {
        if (evenement.type == PropertyNotify && evenement.xproperty.window == fenetreDuClient)
            heure = evenement.xproperty.time;
    });
    bool toutes = heure != CurrentTime;
    for (const char *selection : {"CLIPBOARD", "PRIMARY"}) {
        XSetSelectionOwner(x.x(), x.atome(selection), fenetreDuClient, heure);
        toutes = toutes && XGetSelectionOwner(x.x(), x.atome(selection)) == fenetreDuClient;
    }
    return toutes;
}
