// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "gestionnairedesession.h"
#include "outils.h"
#include "programmelance.h"
#include "programmesurx.h"
#include "reglagesneutres.h"
#include "serveurx.h"
#include "temoindedossier.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

using attendus::tracesDe;

namespace {

// What a user saved before, which the program must leave as it is (made
// when first needed: the expected lines it is made of are globals of their own).
QByteArray fichierDeLUtilisateur()
{
    return attendus::fichierGraineZero(attendus::HORODATAGE, 2);
}

// The states each end comes in: the window as it opens, and after an
// acquisition of three readings, none saved. A signal's rows name it.
void dansLesDeuxEtats(int signal = 0)
{
    for (int nombre : {0, 3}) {
        const char *etat = nombre ? "apres une acquisition" : "premier etat";
        QTestData &ligne = signal ? QTest::addRow("SIG%s, %s", sigabbrev_np(signal), etat) : QTest::newRow(etat);
        ligne << nombre;
        if (signal)
            ligne << signal;
    }
}

// One run of the program: the user's folder, watched, the program started
// there, and what it printed before and after its end began.
struct Seance
{
    QTemporaryDir dossier;
    std::unique_ptr<TemoinDeDossier> temoin;
    ProgrammeLance programme;
    QByteArray sortie;
    QByteArray apres;
};

} // namespace

// How a session ends a program: a signal (SIGTERM from a logout or a
// service manager, SIGHUP from the terminal that closes, SIGINT from its
// Ctrl+C), its X server going away, or its session manager asking it to
// save its state and then to end, as at a logout. Each time it must end
// promptly and write nothing: the file the user saved stays as it was, no
// other file appears in its folder, and nothing is traced. What Qt itself
// prints as its display goes is Qt's.
class TestFinDeSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signaux_data();
    void signaux();
    void serveurQuiDisparait_data();
    void serveurQuiDisparait();
    void deconnexion_data();
    void deconnexion();

private:
    bool dossierDeLUtilisateur(Seance &seance);
    void lancer(Seance &seance, ServeurX &affichage, const QProcessEnvironment &env, int nombre,
                const std::function<bool()> &inscrit = [] { return true; });
    void finir(Seance &seance, const QString &cause, const std::function<bool()> &mettreFin);
    void finiSansRienEcrire(Seance &seance);

    ReglagesNeutres reglages;
    ServeurX serveur;
};

void TestFinDeSession::initTestCase()
{
    QVERIFY2(outils::fuseauFractionnaire(), outils::FUSEAU_ENTIER);
    QVERIFY2(serveur.demarrer(), "Xvfb did not start");
}

// The folder holds the file the user saved before; it is watched from then on.
bool TestFinDeSession::dossierDeLUtilisateur(Seance &seance)
{
    QFile fichier(seance.dossier.filePath(QStringLiteral("datas.csv")));
    const bool ecrit = fichier.open(QIODevice::WriteOnly) && fichier.write(fichierDeLUtilisateur()) > 0 && fichier.flush();
    fichier.close();
    seance.temoin.reset(new TemoinDeDossier(seance.dossier.path()));
    return ecrit && seance.temoin->estPret();
}

// The user's file put in the run's folder, then the program started there, as
// from a terminal; once it has done
// what `inscrit` waits for (with the test's events handled meanwhile), its
// window shown and focused, and that many readings acquired by their shortcuts.
void TestFinDeSession::lancer(Seance &seance, ServeurX &affichage, const QProcessEnvironment &env, int nombre,
                              const std::function<bool()> &inscrit)
{
    ProgrammeLance &programme = seance.programme;
    QByteArray &sortie = seance.sortie;
    QVERIFY(dossierDeLUtilisateur(seance));
    QVERIFY(programme.lancer(seance.dossier.path(), env));
    QVERIFY2(QTest::qWaitFor(inscrit, PATIENCE_MS), "it did not register with its session manager");
    const QString fenetre = affichage.fenetreFocaliseeDuProcessus(programme.processId());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    if (nombre > 0) {
        QVERIFY(ProgrammeSurX(affichage).acquerirParLesRaccourcis(QString::number(nombre)));
        QVERIFY2(QTest::qWaitFor([&] {
            sortie += programme.readAllStandardError();
            return tracesDe(sortie, attendus::ACQUISITION).size() >= nombre;
        }, PATIENCE_MS), sortie.constData());
    }
    QCOMPARE(tracesDe(sortie, attendus::ACQUISITION).size(), nombre);
}

// What ends it, then the end itself, within the bound, the test's events
// handled meanwhile; apres gets what it printed from then on.
void TestFinDeSession::finir(Seance &seance, const QString &cause, const std::function<bool()> &mettreFin)
{
    ProgrammeLance &programme = seance.programme;
    QByteArray &apres = seance.apres;
    QElapsedTimer fin;
    fin.start();
    QVERIFY2(mettreFin(), qPrintable(cause + " could not be given"));
    const bool finie = QTest::qWaitFor([&] {
        apres += programme.readAllStandardError();
        return programme.state() == QProcess::NotRunning;
    }, QUILLEMAR_DELAI_FIN_MS);
    apres += programme.readAllStandardError();
    QVERIFY2(finie, qPrintable(QStringLiteral("still running %1 ms after %2").arg(fin.elapsed()).arg(cause)));
}

// Once it has ended: nothing traced as it ended, the user's file as it was
// and alone in the folder, which saw nothing written.
void TestFinDeSession::finiSansRienEcrire(Seance &seance)
{
    const QByteArray &sortie = seance.apres;
    const QString dossier = seance.dossier.path();
    TemoinDeDossier &temoin = *seance.temoin;
    QVERIFY2(tracesDe(sortie).isEmpty(), qPrintable("it traced as it ended:\n" + QString::fromUtf8(tracesDe(sortie).join())));
    QVERIFY2(temoin.evenements().isEmpty(), qPrintable("its folder saw: " + temoin.evenements().join(QStringLiteral(", "))));
    QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("datas.csv")});
    QCOMPARE(outils::contenu(QDir(dossier).filePath(QStringLiteral("datas.csv"))), fichierDeLUtilisateur());
}

void TestFinDeSession::signaux_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("signal");
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        dansLesDeuxEtats(signal);
}

// Each signal the program gets while it runs as from a terminal, where all
// three are at their defaults: ignored, it could never end it.
void TestFinDeSession::signaux()
{
    QFETCH(int, nombre);
    QFETCH(int, signal);
    const QString nom = QStringLiteral("SIG") + QString::fromLatin1(sigabbrev_np(signal));
    Seance seance;
    ProgrammeLance &programme = seance.programme;
    lancer(seance, serveur, serveur.environnement(), nombre);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!programme.ignore(signal), qPrintable("the program ignores " + nom));
    finir(seance, nom, [&] { return ::kill(pid_t(programme.processId()), signal) == 0; });
    if (QTest::currentTestFailed())
        return;
    // Ended by the signal itself (QProcess gives its number as a crash's
    // code), or by the program's own choice, without failing.
    const bool parLeSignal = programme.exitStatus() == QProcess::CrashExit && programme.exitCode() == signal;
    QVERIFY2(parLeSignal || programme.finiSansErreur(seance.sortie + seance.apres),
             qPrintable(QStringLiteral("exit code %1 after %2, its standard error is above").arg(programme.exitCode()).arg(nom)));
    finiSansRienEcrire(seance);
}

void TestFinDeSession::serveurQuiDisparait_data()
{
    QTest::addColumn<int>("nombre");
    dansLesDeuxEtats();
}

// Its own X server, which goes away under it.
void TestFinDeSession::serveurQuiDisparait()
{
    QFETCH(int, nombre);
    ServeurX affichage;
    QVERIFY2(affichage.demarrer(), "Xvfb did not start");
    Seance seance;
    const ProgrammeLance &programme = seance.programme;
    lancer(seance, affichage, affichage.environnement(), nombre);
    if (QTest::currentTestFailed())
        return;
    finir(seance, QStringLiteral("its display went"), [&] {
        affichage.arreter();
        return true;
    });
    if (QTest::currentTestFailed())
        return;
    // Qt ends the program itself, with status 1 and lines of its own.
    QVERIFY2(programme.exitStatus() == QProcess::NormalExit && programme.exitCode() == 1,
             qPrintable(QStringLiteral("ended with status %1 (%2) after its display went:\n%3")
                            .arg(programme.exitCode())
                            .arg(programme.exitStatus() == QProcess::NormalExit ? "an exit" : "a crash")
                            .arg(QString::fromUtf8(seance.sortie + seance.apres))));
    finiSansRienEcrire(seance);
}

void TestFinDeSession::deconnexion_data()
{
    QTest::addColumn<int>("nombre");
    dansLesDeuxEtats();
}

// The session's logout through its session manager (XSMP), which Qt answers
// for the program. Qt 6 says at once that it has saved, and ends when told
// to; Qt 5 asks to interact, closes the window itself once it may, and may
// end before it says it has saved.
void TestFinDeSession::deconnexion()
{
    QFETCH(int, nombre);
    GestionnaireDeSession gestionnaire;
    const QString echec = gestionnaire.ecouter();
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
    QProcessEnvironment env = serveur.environnement();
    env.insert(QStringLiteral("SESSION_MANAGER"), gestionnaire.adresse());
    Seance seance;
    // Qt registers as its application starts, and waits for the answer.
    lancer(seance, serveur, env, nombre, [&] { return gestionnaire.clientInscrit(); });
    if (!QTest::currentTestFailed())
        finir(seance, QStringLiteral("the logout began"), [&] { return gestionnaire.deconnecter(); });
    if (QTest::currentTestFailed()) {
        qWarning("what the session manager and the program said: %s", qPrintable(gestionnaire.journal()));
        return;
    }
    QVERIFY2(seance.programme.finiSansErreur(seance.sortie + seance.apres),
             qPrintable(QStringLiteral("exit code %1 at the logout, its standard error is above")
                            .arg(seance.programme.exitCode())));
    finiSansRienEcrire(seance);
}

QTEST_GUILESS_MAIN(TestFinDeSession)
#include "tst_fin_de_session.moc"
