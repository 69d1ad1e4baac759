// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "differencesdimages.h"
#include "horlogeduprogramme.h"
#include "outils.h"
#include "programmelance.h"
#include "programmesurx.h"
#include "reglagesneutres.h"
#include "serveurx.h"
#include "temoindedossier.h"
#include "temoins.h"
#include "touches.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using attendus::tracesDe;

namespace {

// The program's clocks run this many times as fast as real time, so that an
// hour and a half of them passes while it is left alone for this many real
// milliseconds.
const int RYTHME = 3600;
const int SEUL_MS = 1500;

QDateTime instantDe(const QString &horodatage)
{
    return QDateTime::fromString(horodatage, QStringLiteral("dd/MM/yyyy hh:mm"));
}

} // namespace

// The real program left alone for more than an hour of its own clocks, its
// wall clock and its monotonic one (which Qt's timers run on) both sped up
// by libfaketime, in its first state, after an acquisition and after a save:
// nothing traced, nothing written, the same picture, and a program that
// still answers, an hour later by its clock.
class TestLaisseSeul : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void uneHeureSansRien_data();
    void uneHeureSansRien();

private:
    bool attendre(ProcessusLie &programme, QByteArray &sortie, const std::function<bool()> &fait);
    void laisserSeul(ProcessusLie &programme, const QString &fenetre, QByteArray &sortie, TemoinDeDossier &temoin);

    ReglagesNeutres reglages;
    ServeurX serveur;
    ProgrammeSurX surX{serveur};
};

void TestLaisseSeul::initTestCase()
{
    QVERIFY2(outils::fuseauFractionnaire(), outils::FUSEAU_ENTIER);
    QVERIFY2(serveur.demarrer(), "Xvfb did not start");
}

// Whether it was done with the program still running, its standard error read meanwhile.
bool TestLaisseSeul::attendre(ProcessusLie &programme, QByteArray &sortie, const std::function<bool()> &fait)
{
    const bool vu = QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return fait() || programme.state() != QProcess::Running;
    }, PATIENCE_MS);
    return vu && programme.state() == QProcess::Running;
}

void TestLaisseSeul::uneHeureSansRien_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("premier etat") << 0 << false;
    QTest::newRow("apres une acquisition") << 3 << false;
    QTest::newRow("apres un enregistrement") << 3 << true;
}

void TestLaisseSeul::uneHeureSansRien()
{
    QFETCH(int, nombre);
    QFETCH(bool, enregistre);
    // The folder is watched from before the program starts, whose clocks
    // run fast from then on: whatever it would do of itself, it does in the
    // first real seconds.
    QTemporaryDir dossier;
    TemoinDeDossier temoin(dossier.path());
    QVERIFY(temoin.estPret());
    ProgrammeLance programme;
    const QProcessEnvironment env =
        avecHorlogesAccelerees(serveur.environnement(), QString::fromLatin1(attendus::INSTANT), RYTHME);
    QVERIFY(programme.lancer(dossier.path(), env));
    const QString fenetre = serveur.fenetreFocaliseeDuProcessus(programme.processId());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");

    QByteArray sortie;
    if (nombre > 0) {
        QVERIFY(surX.acquerirParLesRaccourcis(QString::number(nombre)));
        QVERIFY(attendre(programme, sortie, [&] { return tracesDe(sortie, attendus::ACQUISITION).size() >= nombre; }));
    }
    const QByteArrayList acquises = tracesDe(sortie, attendus::ACQUISITION);
    QCOMPARE(acquises.size(), nombre);
    // Read now, so that a write of its own is not merged with the user's
    // (inotify merges events alike that nobody has read).
    QVERIFY2(temoin.evenements().isEmpty(),
             qPrintable("before any save, its folder saw: " + temoin.evenements().join(QStringLiteral(", "))));
    const QStringList ecritures = enregistre ? QStringList{"created datas.csv", "written datas.csv"} : QStringList();
    if (enregistre) {
        QVERIFY(serveur.agir({"key", touches::raccourciXdotool("enregistrer")}));
        QVERIFY(attendre(programme, sortie, [&] {
            return temoin.evenements().size() >= ecritures.size()
                && tracesDe(sortie, attendus::ENREGISTREMENT).size() >= nombre;
        }));
    }

    laisserSeul(programme, fenetre, sortie, temoin);
    if (QTest::currentTestFailed())
        return;

    // It still answers, and its wall clock has run the hour since.
    QVERIFY(surX.acquerirParLesRaccourcis(QStringLiteral("2")));
    QVERIFY2(attendre(programme, sortie, [&] { return tracesDe(sortie, attendus::ACQUISITION).size() >= nombre + 2; }),
             "it no longer answers");
    const QString avant = nombre ? attendus::ligneDe(acquises.last()).horodatage : attendus::HORODATAGE;
    for (const QByteArray &trace : tracesDe(sortie, attendus::ACQUISITION).mid(nombre)) {
        QVERIFY2(instantDe(attendus::ligneDe(trace).horodatage) >= instantDe(avant).addSecs(3600),
                 qPrintable("less than an hour after " + avant + ": " + QString::fromUtf8(trace)));
    }
    surX.fermerEtAttendreLaFin(programme, fenetre, &sortie);
    QVERIFY2(temoin.evenements() == ecritures,
             qPrintable("by its end, its folder saw: " + temoin.evenements().join(QStringLiteral(", "))));
    if (enregistre)
        QCOMPARE(outils::contenu(dossier.filePath("datas.csv")), attendus::fichierCsv(attendus::lignesDe(acquises)));
}

// Its clocks are seen to run fast, then it is left alone with the focus on
// "Charger", where no text cursor blinks, and the hour and a half passes.
void TestLaisseSeul::laisserSeul(ProcessusLie &programme, const QString &fenetre, QByteArray &sortie,
                                 TemoinDeDossier &temoin)
{
    // The count's text cursor blinks every half second of the monotonic
    // clock Qt's timers run on: at the real rate it would be drawn once or
    // twice in a quarter of a second.
    const QString affichage = serveur.environnement().value(QStringLiteral("DISPLAY"));
    const int dessins = dessinsPendant(affichage, fenetre, 250);
    QVERIFY2(dessins >= 10, qPrintable(QStringLiteral("the window was drawn %1 times in a quarter of a real second").arg(dessins)));
    QVERIFY(serveur.agir(QStringList{"key"} + touches::tabulationsXdotool("compteur", "charger")));
    const QImage avant = imageApresRepeint(affichage, fenetre);
    QVERIFY2(!avant.isNull(), "the window's repaint was not seen");
    const QStringList evenements = temoin.evenements();
    const int tracees = int(tracesDe(sortie).size());

    QTest::qWait(SEUL_MS);
    QVERIFY2(attendre(programme, sortie, [] { return true; }), "it ended while left alone");
    QVERIFY2(tracesDe(sortie).size() == tracees,
             qPrintable("it traced while left alone:\n" + QString::fromUtf8(tracesDe(sortie).mid(tracees).join())));
    QVERIFY2(temoin.evenements() == evenements,
             qPrintable("its folder saw: " + temoin.evenements().join(QStringLiteral(", "))));
    const QImage apres = imageApresRepeint(affichage, fenetre);
    QVERIFY2(!apres.isNull(), "the window was closed or hidden while left alone");
    QVERIFY2(apres == avant, qPrintable(differences(apres, avant)));
}

QTEST_GUILESS_MAIN(TestLaisseSeul)
#include "tst_laisse_seul.moc"
