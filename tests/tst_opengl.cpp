// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demarrage.h"

#include <QTest>

namespace {

const char *const VARIABLES[] = {"QT_XCB_GL_INTEGRATION", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP",
                                 "KDE_FULL_SESSION"};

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
    // The variables set before, then the integration left on each series
    // (null: none chosen, so Qt loads its own).
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<QByteArray>("qt5");
    QTest::addColumn<QByteArray>("qt6");

    QTest::newRow("rien") << QStringList() << QByteArray("none") << QByteArray();
    QTest::newRow("theme kde") << QStringList{"QT_QPA_PLATFORMTHEME=kde"} << QByteArray() << QByteArray();
    QTest::newRow("theme KDE") << QStringList{"QT_QPA_PLATFORMTHEME=KDE"} << QByteArray() << QByteArray();
    QTest::newRow("theme gtk3") << QStringList{"QT_QPA_PLATFORMTHEME=gtk3"} << QByteArray("none") << QByteArray();
    QTest::newRow("theme gtk3 sous KDE") << QStringList{"QT_QPA_PLATFORMTHEME=gtk3", "XDG_CURRENT_DESKTOP=KDE"}
                                         << QByteArray("none") << QByteArray();
    QTest::newRow("theme vide sous KDE") << QStringList{"QT_QPA_PLATFORMTHEME=", "XDG_CURRENT_DESKTOP=KDE"}
                                         << QByteArray() << QByteArray();
    QTest::newRow("bureau KDE") << QStringList{"XDG_CURRENT_DESKTOP=KDE"} << QByteArray() << QByteArray();
    QTest::newRow("bureau kde") << QStringList{"XDG_CURRENT_DESKTOP=kde"} << QByteArray() << QByteArray();
    QTest::newRow("bureaux ubuntu:KDE") << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:KDE"} << QByteArray()
                                        << QByteArray();
    QTest::newRow("bureau GNOME") << QStringList{"XDG_CURRENT_DESKTOP=GNOME"} << QByteArray("none") << QByteArray();
    QTest::newRow("bureau XFCE") << QStringList{"XDG_CURRENT_DESKTOP=XFCE"} << QByteArray("none") << QByteArray();
    QTest::newRow("session KDE") << QStringList{"KDE_FULL_SESSION=true"} << QByteArray() << QByteArray();
    QTest::newRow("session KDE, bureau GNOME") << QStringList{"KDE_FULL_SESSION=true", "XDG_CURRENT_DESKTOP=GNOME"}
                                               << QByteArray("none") << QByteArray();
    QTest::newRow("xcb_glx choisi") << QStringList{"QT_XCB_GL_INTEGRATION=xcb_glx"} << QByteArray("xcb_glx")
                                    << QByteArray("xcb_glx");
    QTest::newRow("xcb_egl choisi sous theme kde")
        << QStringList{"QT_XCB_GL_INTEGRATION=xcb_egl", "QT_QPA_PLATFORMTHEME=kde"} << QByteArray("xcb_egl")
        << QByteArray("xcb_egl");
    QTest::newRow("vide choisi") << QStringList{"QT_XCB_GL_INTEGRATION="} << QByteArray("") << QByteArray("");
}

void TestOpenGL::integrationChoisie()
{
    QFETCH(QStringList, reglages);
    QFETCH(QByteArray, qt5);
    QFETCH(QByteArray, qt6);
    for (const QString &reglage : reglages) {
        const int egal = reglage.indexOf('=');
        qputenv(qPrintable(reglage.left(egal)), reglage.mid(egal + 1).toUtf8());
    }

    eviterOpenGLInutile();

    const QByteArray attendue = QT_VERSION_MAJOR >= 6 ? qt6 : qt5;
    QCOMPARE(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"), !attendue.isNull());
    QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), attendue);
}

QTEST_APPLESS_MAIN(TestOpenGL)
#include "tst_opengl.moc"
