// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demarrage.h"

#include <QTest>

namespace {

const char *const VARIABLES[] = {"QT_XCB_GL_INTEGRATION", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP",
                                 "KDE_FULL_SESSION", "DESKTOP_SESSION", "QT_PLUGIN_PATH"};

} // namespace

// What the start-up leaves in QT_XCB_GL_INTEGRATION for the X11 plugin to
// read, under each desktop and platform theme.
class TestDemarrage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void integrationChoisie_data();
    void integrationChoisie();
};

void TestDemarrage::init()
{
    for (const char *variable : VARIABLES)
        qunsetenv(variable);
}

void TestDemarrage::integrationChoisie_data()
{
    // The variables set before, the keys of the theme plugins installed,
    // then the integration left on each series (null: none chosen, so Qt
    // loads its own).
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<QStringList>("themes");
    QTest::addColumn<QByteArray>("qt5");
    QTest::addColumn<QByteArray>("qt6");

    const QByteArray aucune("none");
    const QByteArray laSienne;
    const QStringList kde{"kde"};
    const QStringList kdeEtGtk{"kde", "gtk3"};
    const QStringList aucunTheme;
    QTest::newRow("rien") << QStringList() << kde << aucune << laSienne;
    QTest::newRow("theme kde") << QStringList{"QT_QPA_PLATFORMTHEME=kde"} << kde << laSienne << laSienne;
    QTest::newRow("theme KDE") << QStringList{"QT_QPA_PLATFORMTHEME=KDE"} << kde << laSienne << laSienne;
    QTest::newRow("theme kde non installe") << QStringList{"QT_QPA_PLATFORMTHEME=kde"} << aucunTheme << aucune
                                            << laSienne;
    QTest::newRow("theme gtk3") << QStringList{"QT_QPA_PLATFORMTHEME=gtk3"} << kde << aucune << laSienne;
    // A theme with no plugin passes to the desktop's.
    QTest::newRow("theme gtk3 non installe sous KDE")
        << QStringList{"QT_QPA_PLATFORMTHEME=gtk3", "XDG_CURRENT_DESKTOP=KDE"} << kde << laSienne << laSienne;
    QTest::newRow("theme gtk3 sous KDE") << QStringList{"QT_QPA_PLATFORMTHEME=gtk3", "XDG_CURRENT_DESKTOP=KDE"}
                                         << kdeEtGtk << aucune << laSienne;
    QTest::newRow("theme generic sous KDE")
        << QStringList{"QT_QPA_PLATFORMTHEME=generic", "XDG_CURRENT_DESKTOP=KDE"} << kde << laSienne << laSienne;
    QTest::newRow("theme qt5ct non installe sous KDE")
        << QStringList{"QT_QPA_PLATFORMTHEME=qt5ct", "XDG_CURRENT_DESKTOP=KDE"} << kdeEtGtk << laSienne
        << laSienne;
    QTest::newRow("theme vide sous KDE") << QStringList{"QT_QPA_PLATFORMTHEME=", "XDG_CURRENT_DESKTOP=KDE"}
                                         << kde << laSienne << laSienne;
    QTest::newRow("bureau KDE") << QStringList{"XDG_CURRENT_DESKTOP=KDE"} << kde << laSienne << laSienne;
    QTest::newRow("bureau KDE, theme non installe") << QStringList{"XDG_CURRENT_DESKTOP=KDE"} << aucunTheme << aucune
                                                    << laSienne;
    QTest::newRow("bureau kde") << QStringList{"XDG_CURRENT_DESKTOP=kde"} << kde << laSienne << laSienne;
    QTest::newRow("bureaux ubuntu:KDE") << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:KDE"} << kde << laSienne
                                        << laSienne;
    QTest::newRow("bureau X-KDE") << QStringList{"XDG_CURRENT_DESKTOP=X-KDE"} << kde << laSienne << laSienne;
    QTest::newRow("bureaux GNOME:KDE") << QStringList{"XDG_CURRENT_DESKTOP=GNOME:KDE"} << kdeEtGtk << aucune
                                       << laSienne;
    QTest::newRow("bureaux GNOME:KDE, theme gtk3 non installe") << QStringList{"XDG_CURRENT_DESKTOP=GNOME:KDE"}
                                                                << kde << laSienne << laSienne;
    QTest::newRow("bureau GNOME") << QStringList{"XDG_CURRENT_DESKTOP=GNOME"} << kde << aucune << laSienne;
    QTest::newRow("bureau XFCE") << QStringList{"XDG_CURRENT_DESKTOP=XFCE"} << kde << aucune << laSienne;
    QTest::newRow("session KDE") << QStringList{"KDE_FULL_SESSION=true"} << kde << laSienne << laSienne;
    QTest::newRow("session KDE, bureau GNOME") << QStringList{"KDE_FULL_SESSION=true", "XDG_CURRENT_DESKTOP=GNOME"}
                                               << kde << aucune << laSienne;
    QTest::newRow("session de bureau kde") << QStringList{"DESKTOP_SESSION=kde"} << kde << laSienne << laSienne;
    QTest::newRow("session de bureau /usr/share/xsessions/kde")
        << QStringList{"DESKTOP_SESSION=/usr/share/xsessions/kde"} << kde << laSienne << laSienne;
    QTest::newRow("session de bureau plasma") << QStringList{"DESKTOP_SESSION=plasma"} << kde << aucune << laSienne;
    QTest::newRow("session de bureau kde sous GNOME")
        << QStringList{"DESKTOP_SESSION=kde", "XDG_CURRENT_DESKTOP=GNOME"} << kdeEtGtk << aucune << laSienne;
    QTest::newRow("xcb_glx choisi") << QStringList{"QT_XCB_GL_INTEGRATION=xcb_glx"} << kde
                                    << QByteArray("xcb_glx") << QByteArray("xcb_glx");
    QTest::newRow("xcb_egl choisi sous theme kde")
        << QStringList{"QT_XCB_GL_INTEGRATION=xcb_egl", "QT_QPA_PLATFORMTHEME=kde"} << kde
        << QByteArray("xcb_egl") << QByteArray("xcb_egl");
    QTest::newRow("none choisi sous theme kde")
        << QStringList{"QT_XCB_GL_INTEGRATION=none", "QT_QPA_PLATFORMTHEME=kde"} << kde << aucune << aucune;
    QTest::newRow("vide choisi") << QStringList{"QT_XCB_GL_INTEGRATION="} << kde << QByteArray("")
                                 << QByteArray("");
}

void TestDemarrage::integrationChoisie()
{
    QFETCH(QStringList, reglages);
    QFETCH(QStringList, themes);
    QFETCH(QByteArray, qt5);
    QFETCH(QByteArray, qt6);
    for (const QString &reglage : reglages) {
        const int egal = reglage.indexOf('=');
        qputenv(qPrintable(reglage.left(egal)), reglage.mid(egal + 1).toUtf8());
    }
    // Qt's own plugin folder does not exist for this program (its qt.conf).
    if (!themes.isEmpty()) {
        QStringList dossiers{QStringLiteral("/nonexistent")};
        for (const QString &theme : themes)
            dossiers << QStringLiteral(QUILLEMAR_EXTENSIONS "/") + theme;
        qputenv("QT_PLUGIN_PATH", dossiers.join(':').toUtf8());
    }

    eviterOpenGLInutile();

    const QByteArray attendue = QT_VERSION_MAJOR >= 6 ? qt6 : qt5;
    QCOMPARE(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"), !attendue.isNull());
    QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), attendue);
}

QTEST_APPLESS_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
