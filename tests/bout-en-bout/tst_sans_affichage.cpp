// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmelance.h"
#include "reglagesneutres.h"

#include <QTemporaryDir>
#include <QTest>

// The real program started with no display at all: Qt chooses its platform
// as it always does, and only when none opens does the program say why.
class TestSansAffichage : public QObject
{
    Q_OBJECT

private slots:
    void sansAffichage_data();
    void sansAffichage();

private:
    ReglagesNeutres reglages;
};

void TestSansAffichage::sansAffichage_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("demarre");
    QTest::addColumn<QByteArray>("avisDeQt");

    QTest::newRow("QT_QPA_PLATFORM=offscreen") << "QT_QPA_PLATFORM" << "offscreen" << QStringList() << true
                                               << QByteArray();
    QTest::newRow("-platform offscreen") << QString() << QString() << QStringList{"-platform", "offscreen"}
                                         << true << QByteArray();
    QTest::newRow("QT_QPA_PLATFORM=xcb") << "QT_QPA_PLATFORM" << "xcb" << QStringList() << false
                                         << QByteArray("could not connect to display");
    QTest::newRow("-platform xcb") << QString() << QString() << QStringList{"-platform", "xcb"} << false
                                   << QByteArray("could not connect to display");
    QTest::newRow("QT_QPA_PLATFORM=wayland") << "QT_QPA_PLATFORM" << "wayland" << QStringList() << false
                                             << QByteArray("Failed to create wl_display");
    QTest::newRow("XDG_SESSION_TYPE=wayland") << "XDG_SESSION_TYPE" << "wayland" << QStringList() << false
                                              << QByteArray("Failed to create wl_display");
}

void TestSansAffichage::sansAffichage()
{
    QFETCH(QString, variable);
    QFETCH(QString, valeur);
    QFETCH(QStringList, arguments);
    QFETCH(bool, demarre);
    QFETCH(QByteArray, avisDeQt);

    QTemporaryDir dossier;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!variable.isEmpty())
        env.insert(variable, valeur);
    // The runtime folder Qt looks for, so that it has nothing else to say.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.path());
    ProgrammeLance programme;
    QVERIFY(programme.lancer(dossier.path(), env, arguments));

    // Offscreen, it runs with nothing to show it on until it is stopped.
    const bool fini = programme.waitForFinished(demarre ? 3000 : 15000);
    const QByteArray erreurs = programme.readAllStandardError();
    if (demarre) {
        QVERIFY2(!fini, erreurs.constData());
        QVERIFY2(!erreurs.contains("quillemar:"), erreurs.constData());
        return;
    }
    QVERIFY2(fini, "the program hangs without a display");
    QVERIFY2(programme.exitStatus() == QProcess::NormalExit && programme.exitCode() == 1, erreurs.constData());
    QVERIFY2(erreurs.contains(avisDeQt), erreurs.constData());
    QVERIFY2(erreurs.endsWith(SANS_AFFICHAGE), erreurs.constData());
    QVERIFY2(!erreurs.contains("Reinstalling"), erreurs.constData());
}

QTEST_GUILESS_MAIN(TestSansAffichage)
#include "tst_sans_affichage.moc"
