// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demarrage.h"

#include <QByteArray>
#include <QGuiApplication>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QDir>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QList>
#include <QPluginLoader>
#include <QStringList>
#include <QVariant>

#include <utility>
#endif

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
// The desktops as Qt 5 reads them: XDG_CURRENT_DESKTOP's list, else the
// older variables of a KDE session.
QList<QByteArray> bureaux()
{
    const QByteArray liste = qgetenv("XDG_CURRENT_DESKTOP").toUpper();
    if (!liste.isEmpty())
        return liste.split(':');
    const QByteArray session = qgetenv("DESKTOP_SESSION");
    if (!qEnvironmentVariableIsEmpty("KDE_FULL_SESSION") || session.mid(session.lastIndexOf('/') + 1) == "kde")
        return {QByteArrayLiteral("KDE")};
    return {};
}

// The theme names Qt 5 asks a plugin for, in its order: QT_QPA_PLATFORMTHEME's,
// then one or two for each desktop.
QStringList themesEssayes()
{
    static const QList<QByteArray> bureauxGtk = {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};
    QStringList noms;
    const QString demande = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORMTHEME"));
    if (!demande.isEmpty())
        noms << demande.section(QLatin1Char(':'), 0, 0);
    for (const QByteArray &bureau : bureaux()) {
        const QString nom = QString::fromLatin1(bureau.toLower());
        if (bureauxGtk.contains(bureau))
            noms << QStringLiteral("gtk3") << QStringLiteral("gnome");
        else
            noms << (nom.startsWith(QLatin1String("x-")) ? nom.mid(2) : nom);
    }
    return noms;
}

// The keys of the theme plugins where Qt 5 looks for them. Reading a
// plugin's metadata does not load it.
QStringList themesInstalles()
{
    QStringList dossiers = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH"))
                               .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    dossiers << QLibraryInfo::location(QLibraryInfo::PluginsPath);
    QStringList cles;
    for (const QString &dossier : std::as_const(dossiers)) {
        const QDir themes(dossier + QStringLiteral("/platformthemes"));
        for (const QString &fichier : themes.entryList(QDir::Files)) {
            const QJsonObject donnees = QPluginLoader(themes.filePath(fichier)).metaData();
            cles << donnees.value(QStringLiteral("MetaData")).toObject()
                        .value(QStringLiteral("Keys")).toVariant().toStringList();
        }
    }
    return cles;
}

// Qt 5 loads the plugin of the first name tried that one answers to; with
// none, it takes a theme of its own, and none of those asks for OpenGL.
bool themeDeKdeCharge()
{
    const QStringList installes = themesInstalles();
    for (const QString &nom : themesEssayes()) {
        if (installes.contains(nom, Qt::CaseInsensitive))
            return nom.compare(QLatin1String("kde"), Qt::CaseInsensitive) == 0;
    }
    return false;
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
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") && !themeDeKdeCharge())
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
