// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef AUTRECLIENT_H
#define AUTRECLIENT_H

#include "connexionx.h"

#include <QString>

// Another program's window on the same display, plain, in a corner of the
// screen where no window of the suites stands: the window a user goes to
// and comes back from, and the owner of what they copied.
class AutreClient
{
public:
    explicit AutreClient(const QString &affichage);

    bool estPret() const { return fenetreDuClient != 0; }
    unsigned long fenetre() const { return fenetreDuClient; }
    // Maps it; the manager frames and activates it.
    void montrer();
    // Takes the clipboard and the primary selection, as a copy does, at the
    // server's time (ICCCM forbids "current time" there); whether it owns both.
    bool prendreLesSelections();

private:
    ConnexionX x;
    unsigned long fenetreDuClient = 0;
};

#endif // AUTRECLIENT_H
