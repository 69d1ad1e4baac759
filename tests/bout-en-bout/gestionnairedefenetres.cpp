// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gestionnairedefenetres.h"

#include "connexionx.h"
#include "dossiersprives.h"
#include "programmelance.h"

#include <QDeadlineTimer>
#include <QDir>

#include <X11/Xlib.h>

namespace {

// What openbox prints, through the command it runs at the end of its
// start-up, once it waits on its event loop.
const QByteArray PRET("openbox: start-up over\n");

} // namespace

GestionnaireDeFenetres::GestionnaireDeFenetres(const QString &affichage, const QString &quel)
    : affichage(affichage)
    , quel(quel)
{
}

GestionnaireDeFenetres::~GestionnaireDeFenetres()
{
    processus.arreter();
}

bool GestionnaireDeFenetres::demarrer()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), affichage);
    if (!avecDossiersPrives(env, QDir(maison.path())))
        return false;
    // With no bus to reach, KWin starts none of its own through X11 (with
    // dbus-x11 installed), which would outlive the test.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    QString programme = quel;
    QStringList arguments;
    // Openbox names itself, then reads what waits on its connection into a
    // queue of its own as it takes a time from the server, and its event
    // loop wakes only for the connection: a window mapped in between would
    // stay unmanaged until some other event came. It runs this command
    // after its last such read, just before its loop.
    if (quel == QLatin1String("openbox"))
        arguments << QStringLiteral("--startup") << QStringLiteral("echo ") + QString::fromLatin1(PRET.trimmed());
    if (quel == QLatin1String("kwin")) {
        programme = QStringLiteral("kwin_x11");
        // Compositing would start a second or two after the manager is up,
        // through OpenGL on the processor: the windows would be redirected
        // at a moment of its choosing, and the manager would work three
        // times as hard.
        env.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
    }
    processus.setProcessEnvironment(env);
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.start(programme, arguments);
    if (!processus.waitForStarted(10000) || (!arguments.isEmpty() && !attendreLaFinDuDemarrage()))
        return false;
    ConnexionX x(affichage);
    if (!x.estOuverte())
        return false;
    XSelectInput(x.x(), x.racine(), PropertyChangeMask);
    x.attendre([&] { return estLa(x) || processus.state() != QProcess::Running; }, PATIENCE_MS);
    return estLa(x) && processus.state() == QProcess::Running;
}

bool GestionnaireDeFenetres::attendreLaFinDuDemarrage()
{
    const QDeadlineTimer limite(PATIENCE_MS);
    while (!sortie.contains(PRET)) {
        if (!processus.waitForReadyRead(int(limite.remainingTime())))
            return false;
        sortie += processus.readAll();
    }
    return true;
}

bool GestionnaireDeFenetres::estLa(ConnexionX &x)
{
    const unsigned long controle = x.valeur(x.racine(), "_NET_SUPPORTING_WM_CHECK");
    // The window it names must name itself: one left by a manager gone would not.
    if (!controle || x.valeur(controle, "_NET_SUPPORTING_WM_CHECK") != controle
        || XGetSelectionOwner(x.x(), x.atome("WM_S0")) == None)
        return false;
    ProprieteX nomLu;
    if (x.lire(controle, x.atome("_NET_WM_NAME"), nomLu))
        nomDonne = QString::fromUtf8(nomLu.octets);
    return true;
}

QByteArray GestionnaireDeFenetres::journal()
{
    sortie += processus.readAll();
    return sortie;
}
