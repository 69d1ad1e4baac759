// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demarrage.h"

#include <QTest>

namespace {

const char *const VARIABLES[] = {"QT_XCB_GL_INTEGRATION", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP",
                                 "KDE_FULL_SESSION", "QT_PLUGIN_PATH"};

} // namespace

// What the start-up leaves in QT_XCB_GL_INTEGRATION for the X11 plugin to
// read, under each desktop and platform theme.
class TestOpenGL : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void integrationChoisie_data();
    void integrationChoisie();
};

void TestOpenGL::init()
{
    for (const char *variable : VARIABLES)
        qunsetenv(variable);
}

void TestOpenGL::integrationChoisie_data()
{
    // The variables set before, whether a theme plugin with KDE's key is
    // installed, then the integration left on each series (null: none
    // chosen, so Qt loads its own).
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<bool>("themeKde");
    QTest::addColumn<QByteArray>("qt5");
    QTest::addColumn<QByteArray>("qt6");

    const QByteArray aucune("none");
    const QByteArray laSienne;
    QTest::newRow("rien") << QStringList() << true << aucune << laSienne;
    QTest::newRow("theme kde") << QStringList{"QT_QPA_PLATFORMTHEME=kde"} << true << laSienne << laSienne;
    QTest::newRow("theme KDE") << QStringList{"QT_QPA_PLATFORMTHEME=KDE"} << true << laSienne << laSienne;
    QTest::newRow("theme kde non installe") << QStringList{"QT_QPA_PLATFORMTHEME=kde"} << false << aucune
                                            << laSienne;
    QTest::newRow("theme gtk3") << QStringList{"QT_QPA_PLATFORMTHEME=gtk3"} << true << aucune << laSienne;
    QTest::newRow("theme gtk3 sous KDE") << QStringList{"QT_QPA_PLATFORMTHEME=gtk3", "XDG_CURRENT_DESKTOP=KDE"}
                                         << true << aucune << laSienne;
    QTest::newRow("theme vide sous KDE") << QStringList{"QT_QPA_PLATFORMTHEME=", "XDG_CURRENT_DESKTOP=KDE"}
                                         << true << laSienne << laSienne;
    QTest::newRow("bureau KDE") << QStringList{"XDG_CURRENT_DESKTOP=KDE"} << true << laSienne << laSienne;
    QTest::newRow("bureau KDE, theme non installe") << QStringList{"XDG_CURRENT_DESKTOP=KDE"} << false << aucune
                                                    << laSienne;
    QTest::newRow("bureau kde") << QStringList{"XDG_CURRENT_DESKTOP=kde"} << true << laSienne << laSienne;
    QTest::newRow("bureaux ubuntu:KDE") << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:KDE"} << true << laSienne
                                        << laSienne;
    QTest::newRow("bureau GNOME") << QStringList{"XDG_CURRENT_DESKTOP=GNOME"} << true << aucune << laSienne;
    QTest::newRow("bureau XFCE") << QStringList{"XDG_CURRENT_DESKTOP=XFCE"} << true << aucune << laSienne;
    QTest::newRow("session KDE") << QStringList{"KDE_FULL_SESSION=true"} << true << laSienne << laSienne;
    QTest::newRow("session KDE, bureau GNOME") << QStringList{"KDE_FULL_SESSION=true", "XDG_CURRENT_DESKTOP=GNOME"}
                                               << true << aucune << laSienne;
    QTest::newRow("xcb_glx choisi") << QStringList{"QT_XCB_GL_INTEGRATION=xcb_glx"} << true
                                    << QByteArray("xcb_glx") << QByteArray("xcb_glx");
    QTest::newRow("xcb_egl choisi sous theme kde")
        << QStringList{"QT_XCB_GL_INTEGRATION=xcb_egl", "QT_QPA_PLATFORMTHEME=kde"} << true
        << QByteArray("xcb_egl") << QByteArray("xcb_egl");
    QTest::newRow("none choisi sous theme kde")
        << QStringList{"QT_XCB_GL_INTEGRATION=none", "QT_QPA_PLATFORMTHEME=kde"} << true << aucune << aucune;
    QTest::newRow("vide choisi") << QStringList{"QT_XCB_GL_INTEGRATION="} << true << QByteArray("")
                                 << QByteArray("");
}

void TestOpenGL::integrationChoisie()
{
    QFETCH(QStringList, reglages);
    QFETCH(bool, themeKde);
    QFETCH(QByteArray, qt5);
    QFETCH(QByteArray, qt6);
    for (const QString &reglage : reglages) {
        const int egal = reglage.indexOf('=');
        qputenv(qPrintable(reglage.left(egal)), reglage.mid(egal + 1).toUtf8());
    }
    // Qt's own plugin folder does not exist for this program (its qt.conf).
    if (themeKde)
        qputenv("QT_PLUGIN_PATH", QByteArrayLiteral("/nonexistent:" QUILLEMAR_EXTENSIONS));

    eviterOpenGLInutile();

    const QByteArray attendue = QT_VERSION_MAJOR >= 6 ? qt6 : qt5;
    QCOMPARE(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"), !attendue.isNull());
    QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), attendue);
}

QTEST_APPLESS_MAIN(TestOpenGL)
#include "tst_opengl.moc"
