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

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// Whether Qt 5 will load KDE's platform theme: the one QT_QPA_PLATFORMTHEME
// names, else the desktop's, which Qt reads from XDG_CURRENT_DESKTOP, else
// from KDE_FULL_SESSION. Qt tries each desktop listed in turn; KDE anywhere in
// the list counts, so that a doubt costs the driver, never the warnings.
bool themeDeKde()
{
    const QByteArray theme = qgetenv("QT_QPA_PLATFORMTHEME");
    if (!theme.isEmpty())
        return theme.split(':').first().toLower() == "kde";
    const QByteArray bureaux = qgetenv("XDG_CURRENT_DESKTOP");
    if (!bureaux.isEmpty())
        return bureaux.toUpper().split(':').contains("KDE");
    return !qEnvironmentVariableIsEmpty("KDE_FULL_SESSION");
}
#endif

} // namespace

void eviterOpenGLInutile()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5's X11 plugin loads its GLX integration as soon as it connects, and
    // with it the graphics driver and LLVM: half the start-up time and most of
    // the memory, for code that is never called. QT_XCB_GL_INTEGRATION is how
    // Qt lets one choose that integration, and "none" leaves it out. Only the
    // X11 plugin reads it, so any other platform is as before, and a value
    // the user set is left as it is. KDE's platform theme makes an OpenGL
    // context as Qt starts, which brings the driver in anyway and, with no
    // integration, two warnings on every start.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") && !themeDeKde())
        qputenv("QT_XCB_GL_INTEGRATION", QByteArrayLiteral("none"));
#endif
    // Qt 6 loads its integration only once something asks for OpenGL: no
    // widget here does, but KDE's platform theme does, as in any Qt program.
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
