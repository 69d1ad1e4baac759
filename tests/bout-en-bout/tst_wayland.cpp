// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "compositeur.h"
#include "entreebureau.h"
#include "outils.h"
#include "programmelance.h"
#include "reglagesneutres.h"
#include "touches.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>

using attendus::ligneDe;
using attendus::lignesDe;
using attendus::tracesDe;
using attendus::tracesEnregistreesAttendues;

// The real program as a native Wayland client, on a compositor of its own,
// driven by keyboard and closed by the compositor, as a user of a Wayland
// desktop would: run again and again, since its toolkit's teardown there
// used to hang now and then, and once more with that teardown held for good,
// which only the program's bounded end lets it survive.
class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parcoursComplet_data();
    void parcoursComplet();

private:
    QJsonObject fenetrePrincipale(qint64 pid) const;
    bool boiteOuverte(qint64 pid) const;
    void taper(const QStringList &arguments) const;

    ReglagesNeutres reglages;
    Compositeur compositeur;
};

void TestWayland::initTestCase()
{
#ifdef __SANITIZE_ADDRESS__
    // Qt 6 before 6.4.3 (Debian 12) destroys a hiding window's frame callback
    // twice when the compositor's frame event comes at that moment, and aborts
    // the program (qtwayland eaa7c263). Slowed by the sanitizers, that showed
    // once in about 180 passes; the normal build still runs this suite there.
    const QVersionNumber qt = QLibraryInfo::version();
    if (qt.majorVersion() == 6 && qt < QVersionNumber(6, 4, 3))
        QSKIP("Qt 6 before 6.4.3 races in its Wayland client as a window hides");
#endif
    QVERIFY2(outils::fuseauFractionnaire(), outils::FUSEAU_ENTIER);
    const QString echec = compositeur.demarrer();
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
}

QJsonObject TestWayland::fenetrePrincipale(qint64 pid) const
{
    for (const QJsonObject &fenetre : compositeur.fenetresDuProcessus(pid)) {
        if (fenetre.value(QStringLiteral("name")).toString() != attendus::TITRE_ERREUR)
            return fenetre;
    }
    return QJsonObject();
}

bool TestWayland::boiteOuverte(qint64 pid) const
{
    for (const QJsonObject &fenetre : compositeur.fenetresDuProcessus(pid)) {
        if (fenetre.value(QStringLiteral("name")).toString() == attendus::TITRE_ERREUR)
            return true;
    }
    return false;
}

void TestWayland::taper(const QStringList &arguments) const
{
    QVERIFY2(compositeur.taper(arguments), qPrintable(arguments.join(' ')));
}

void TestWayland::parcoursComplet_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("demontageBloque");
    // On 2 cores the hang came in 9 to 15 runs of 25 on Qt 5, in 1 to 3 of 25
    // on Qt 6: 24 runs in a row leave it little room to pass unseen. The
    // sanitized builds, four times slower, look for leaks in the first 12.
    const QStringList nombres{"7", "1", "99", "23", "10", "2", "50", "7", "99", "1", "64", "15",
                              "3", "42", "99", "8", "1", "30", "5", "77", "12", "99", "4", "20"};
    for (int i = 0; i < QUILLEMAR_PASSAGES; ++i)
        QTest::addRow("passage %02d: %s", i + 1, qPrintable(nombres[i])) << nombres[i] << false;
    // The hang made certain: only the bound can end this one.
    QTest::newRow("demontage bloque: 6") << QStringLiteral("6") << true;
}

void TestWayland::parcoursComplet()
{
    QFETCH(QString, nombre);
    QFETCH(bool, demontageBloque);
    QTemporaryDir dossier;
    QProcessEnvironment env = compositeur.environnement();
    if (demontageBloque)
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLEMAR_DEMONTAGE_BLOQUE));
    ProgrammeLance programme;
    QVERIFY(programme.lancerSousUnAutreNom(dossier.path(), env));
    const qint64 pid = programme.processId();
    QByteArray sortie;

    // Shown, focused, and matched to its menu entry.
    QJsonObject fenetre;
    QVERIFY2(QTest::qWaitFor([&] {
        fenetre = fenetrePrincipale(pid);
        return fenetre.value(QStringLiteral("focused")).toBool() || programme.state() != QProcess::Running;
    }, PATIENCE_MS), "no focused window appeared");
    sortie += programme.readAllStandardError();
    QVERIFY2(programme.state() == QProcess::Running, sortie.constData());
    const QString appId = fenetre.value(QStringLiteral("app_id")).toString();
    const QString entree = QStringLiteral(QUILLEMAR_ENTREE_BUREAU);
    QVERIFY2(!clesDeLEntree(entree).isEmpty(), qPrintable(entree + " has no [Desktop Entry] group, or cannot be read"));
    QVERIFY2(appId == idDeLEntree(entree),
             qPrintable(QStringLiteral("the window's app_id is \"%1\", the entry is %2").arg(appId, entree)));
    QCOMPARE(appId, QStringLiteral("org.quillemar.Quillemar"));

    // The count, then the tabs that lead to the acquisition.
    taper({"-M", "ctrl", "a", "-m", "ctrl"});
    taper({nombre});
    const QString avant = outils::horodatageMural();
    taper(touches::tabulationsWtype("compteur", "acquerir") << "-k" << "space");
    QVERIFY2(QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return tracesDe(sortie, attendus::ACQUISITION).size() >= nombre.toInt();
    }, PATIENCE_MS), sortie.constData());
    const QString apres = outils::horodatageMural();
    const QByteArrayList acquises = tracesDe(sortie, attendus::ACQUISITION);
    QCOMPARE(acquises.size(), nombre.toInt());
    for (const QByteArray &trace : acquises) {
        QVERIFY2(attendus::estUneTraceDAcquisition(trace), trace.constData());
        const QString horodatage = ligneDe(trace).horodatage;
        QVERIFY2(horodatage == avant || horodatage == apres, trace.constData());
    }

    // On to the save.
    taper(touches::tabulationsWtype("acquerir", "enregistrer") << "-k" << "space");
    const QString chemin = dossier.filePath(QStringLiteral("datas.csv"));
    const QByteArray attendu = attendus::fichierCsv(lignesDe(acquises));
    QVERIFY2(QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return tracesDe(sortie, attendus::ENREGISTREMENT).size() >= acquises.size() && outils::contenu(chemin).size() >= attendu.size();
    }, PATIENCE_MS), sortie.constData());
    QCOMPARE(outils::contenu(chemin), attendu);
    QCOMPARE(tracesDe(sortie, attendus::ENREGISTREMENT), tracesEnregistreesAttendues(acquises));

    // Saved again where a folder has taken the file's name: the error box,
    // closed from the keyboard.
    QVERIFY(QFile::remove(chemin));
    QVERIFY(QDir().mkdir(chemin));
    QVERIFY(!boiteOuverte(pid));
    taper({"-k", "space"});
    QVERIFY2(QTest::qWaitFor([&] { return boiteOuverte(pid); }, PATIENCE_MS), "no error box appeared");
    taper({"-k", "Return"});
    QVERIFY2(QTest::qWaitFor([&] { return !boiteOuverte(pid); }, PATIENCE_MS), "the box stayed after OK");
    if (programme.state() != QProcess::Running) {
        // Its status and its whole standard error tell a crash from a close.
        programme.finiSansErreur(sortie + programme.readAllStandardError());
        QFAIL(qPrintable(QStringLiteral("the program ended (status %1) as its error box closed")
                             .arg(programme.exitCode())));
    }

    // Closed as the compositor closes a window: the process ends, at once, or
    // when its teardown is held, as its bound ends it.
    QElapsedTimer fin;
    fin.start();
    QVERIFY(compositeur.fermer(pid));
    const bool finie = programme.waitForFinished(QUILLEMAR_DELAI_FIN_MS);
    sortie += programme.readAllStandardError();
    QVERIFY2(finie, qPrintable(QStringLiteral("still running %1 ms after its window was closed")
                                   .arg(fin.elapsed())));
    QVERIFY2(programme.finiSansErreur(sortie),
             qPrintable(QStringLiteral("exit code %1, its standard error is above").arg(programme.exitCode())));
    if (demontageBloque) {
        // A held teardown never ends: only the bound, which skips the exit
        // handlers, can have ended the process.
        QVERIFY2(sortie.contains("quillemar_demontage_bloque: preloaded\n"), "the library was not preloaded");
        QVERIFY2(!sortie.contains("quillemar_demontage_bloque: the process ended through exit()\n"),
                 "it ended through exit(), not as its bound ends it");
    }
}

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
