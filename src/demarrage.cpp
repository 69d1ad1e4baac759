// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demarrage.h"

#include <QByteArray>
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

void eviterOpenGLInutile()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5's X11 plugin loads its GLX integration as soon as it connects, and
    // with it the graphics driver and LLVM: half the start-up time and most of
    // the memory, for code that is never called. QT_XCB_GL_INTEGRATION is how
    // Qt lets one choose that integration, and "none" leaves it out. Only the
    // X11 plugin reads it, so any other platform is as before, and a value
    // the user set is left as it is. Qt 6 loads its integration only for a
    // window that draws with OpenGL.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArrayLiteral("none"));
#endif
}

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
