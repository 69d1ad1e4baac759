// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef GESTIONNAIREDESESSION_H
#define GESTIONNAIREDESESSION_H

#include <QString>
#include <QStringList>

#include <memory>

// The smallest XSMP session manager, as a desktop's is at a logout: it
// listens on local ICE sockets of its own, takes a client's registration and
// has it save once, as a new client does; then, when asked, has it save its
// state before the session ends, grants it the interaction it asks for, and
// once it is done tells it to end. Its work is done as the test's event loop
// runs (QTest::qWaitFor). One at a time in a process: libSM keeps the
// manager's callback there.
class GestionnaireDeSession
{
public:
    GestionnaireDeSession();
    ~GestionnaireDeSession();
    GestionnaireDeSession(const GestionnaireDeSession &) = delete;
    GestionnaireDeSession &operator=(const GestionnaireDeSession &) = delete;

    // An empty string once it listens, else why not.
    QString ecouter();
    // What a client's SESSION_MANAGER holds to reach it.
    QString adresse() const;

    // Whether a client has registered and saved once.
    bool clientInscrit() const;
    // The logout: "save yourself", globally and locally, shutting down, any
    // interaction allowed; "die" follows once the client is done. False if
    // no client is there to ask.
    bool deconnecter();
    // What the client and the manager said, in order, for a failure's message.
    QString journal() const;

    struct Etat;

private:
    std::unique_ptr<Etat> etat;
};

#endif // GESTIONNAIREDESESSION_H
