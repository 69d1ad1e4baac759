// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demarrage.h"

#include <QGuiApplication>

#include <unistd.h>

namespace {

QtMessageHandler gestionnairePrecedent = nullptr;

bool aucunAffichage()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Qt aborts right after its handler returns from a fatal message, with a
// hint that reinstalling would help; with no display at all it won't. Its
// own warnings before that (which platform failed, and how) still go out.
void signalerAffichageManquant(QtMsgType type, const QMessageLogContext &contexte, const QString &message)
{
    if (type == QtFatalMsg && aucunAffichage()) {
        static const char ligne[] =
            "quillemar: no display to open; it needs a graphical session (DISPLAY or WAYLAND_DISPLAY)\n";
        if (write(STDERR_FILENO, ligne, sizeof ligne - 1) < 0) {
            // Nobody to tell.
        }
        // The application object is half built: nothing is left to save or free.
        _exit(1);
    }
    gestionnairePrecedent(type, contexte, message);
}

} // namespace

void nommerPourLeBureau()
{
    QCoreApplication::setApplicationName(QStringLiteral("quillemar"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillemar.Quillemar"));
}

void attendreAffichage()
{
    gestionnairePrecedent = qInstallMessageHandler(signalerAffichageManquant);
}

void affichageOuvert()
{
    qInstallMessageHandler(gestionnairePrecedent);
}
