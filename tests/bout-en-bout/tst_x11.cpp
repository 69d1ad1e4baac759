// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "balayageparlots.h"
#include "controles.h"
#include "controlesalecran.h"
#include "differencesdimages.h"
#include "entreebureau.h"
#include "fenetreobservee.h"
#include "horlogeduprogramme.h"
#include "outils.h"
#include "programmelance.h"
#include "programmesurx.h"
#include "reglagesneutres.h"
#include "saisiex.h"
#include "serveurx.h"
#include "sessionsfrancaises.h"
#include "temoins.h"
#include "touches.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using attendus::ligneDe;
using attendus::tracesDe;

namespace {

// "22/12/2026 12:26" -> minutes since 22/12/2026 00:00, for stamps of that day.
int minuteDuJour(const QString &horodatage)
{
    return horodatage.mid(11, 2).toInt() * 60 + horodatage.mid(14, 2).toInt();
}

} // namespace

class TestX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parcoursComplet();
    void horlogeQuiPasseLaMinute_data();
    void horlogeQuiPasseLaMinute();
    void textesQuelleQueSoitLaLocale_data();
    void textesQuelleQueSoitLaLocale();
    void erreurStandardInutilisable_data();
    void erreurStandardInutilisable();
    void erreurAffichee_data();
    void erreurAffichee();
    void sansAffichageEchoueAussitot();
    void openGLSeulementSiDemande_data();
    void openGLSeulementSiDemande();
    void raccourcisAuClavier();
    void touchesDHabitude_data();
    void touchesDHabitude();
    void toutesLesTouches_data();
    void toutesLesTouches();
    void tousLesBoutonsDeLaSouris();

private:
    ReglagesNeutres reglages;
    ServeurX serveur;
    ProgrammeSurX surX{serveur};
    BalayageParLots balayage{serveur};
};

void TestX11::initTestCase()
{
    QVERIFY2(outils::fuseauFractionnaire(), outils::FUSEAU_ENTIER);
    QVERIFY2(serveur.demarrer(), "Xvfb did not start");
    QVERIFY2(!sessionsFrancaises(QStringLiteral(QUILLEMAR_SESSIONS)).isEmpty(), "no French session to run under");
}

void TestX11::parcoursComplet()
{
    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = surX.lancer(programme, dossier.path(), serveur.environnement());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    // What a desktop on X11 finds the window's menu entry by.
    const QString classe = serveur.classeDeFenetre(fenetre);
    const QString entree = QStringLiteral(QUILLEMAR_ENTREE_BUREAU);
    const QHash<QString, QString> cles = clesDeLEntree(entree);
    QVERIFY2(!cles.isEmpty(), qPrintable(entree + " has no [Desktop Entry] group, or cannot be read"));
    const QString classeDeLEntree = cles.value(QStringLiteral("StartupWMClass"));
    QVERIFY2(classe == classeDeLEntree,
             qPrintable(QStringLiteral("the window's class is \"%1\", the StartupWMClass of %2 is \"%3\"")
                            .arg(classe, entree, classeDeLEntree)));
    QCOMPARE(classe, QStringLiteral("quillemar"));

    QByteArray sortie;
    const QString avant = outils::horodatageMural();
    const QByteArrayList acquises = surX.acquerirAuClavier(programme, "7", sortie);
    const QString apres = outils::horodatageMural();
    QCOMPARE(acquises.size(), 7);
    for (const QByteArray &trace : acquises) {
        QVERIFY2(attendus::estUneTraceDAcquisition(trace), trace.constData());
        // Local time, as the test's own C library tells it.
        const QString horodatage = ligneDe(trace).horodatage;
        QVERIFY2(horodatage == avant || horodatage == apres, trace.constData());
    }

    surX.enregistrerEtComparer(programme, dossier.path(), acquises, sortie);
    surX.fermerEtAttendreLaFin(programme, fenetre);
}

void TestX11::horlogeQuiPasseLaMinute_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("premiere");
    QTest::addColumn<QString>("jourEtDizaine");
    QTest::newRow("deux chiffres partout") << QString::fromLatin1(attendus::INSTANT) << attendus::HORODATAGE
                                           << "22/12/2026 12:3";
    // Every field but the year needs its leading zero.
    QTest::newRow("un chiffre partout") << "2026-03-05 09:07:00" << "05/03/2026 09:07" << "05/03/2026 09:0";
}

void TestX11::horlogeQuiPasseLaMinute()
{
    QFETCH(QString, depart);
    QFETCH(QString, premiere);
    QFETCH(QString, jourEtDizaine);
    // Each reading of the wall clock moves it on by one second, so 99 readings
    // cross at least one minute. Its milliseconds stay at 0, which seeds the
    // generator with 0.
    const QProcessEnvironment env = avecHorloge(serveur.environnement(), depart);
    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = surX.lancer(programme, dossier.path(), env);
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");

    QByteArray sortie;
    const QByteArrayList acquises = surX.acquerirAuClavier(programme, "99", sortie);
    QCOMPARE(acquises.size(), 99);
    QCOMPARE(acquises[0], attendus::ligneTrace(attendus::ACQUISITION, {premiere, attendus::GRAINE_ZERO[0]}));
    QCOMPARE(ligneDe(acquises[1]).temperature, attendus::GRAINE_ZERO[1]);
    QCOMPARE(ligneDe(acquises[2]).temperature, attendus::GRAINE_ZERO[2]);

    int changements = 0;
    int precedente = minuteDuJour(ligneDe(acquises[0]).horodatage);
    for (const QByteArray &trace : acquises) {
        const QString horodatage = ligneDe(trace).horodatage;
        QVERIFY2(horodatage.startsWith(jourEtDizaine), trace.constData());
        // From the reading that crosses the minute on, the later stamp, and
        // the earlier readings keep theirs.
        const int minute = minuteDuJour(horodatage);
        QVERIFY2(minute == precedente || minute == precedente + 1, trace.constData());
        changements += minute != precedente;
        precedente = minute;
    }
    QVERIFY2(changements >= 1, "99 readings a second apart all carry the same minute");

    surX.enregistrerEtComparer(programme, dossier.path(), acquises, sortie);
    const QByteArray debut = attendus::fichierGraineZero(premiere, 1);
    QCOMPARE(outils::contenu(dossier.filePath("datas.csv")).left(debut.size()), debut);
    surX.fermerEtAttendreLaFin(programme, fenetre);
}

void TestX11::textesQuelleQueSoitLaLocale_data()
{
    // Each locale's character set and decimal separator, as the C library has them.
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<QByteArray>("jeuEtSeparateur");
    QTest::newRow("C.UTF-8") << QStringList{"LC_ALL=C.UTF-8"} << QByteArray("UTF-8\n.\n");
    QTest::newRow("C") << QStringList{"LC_ALL=C"} << QByteArray("ANSI_X3.4-1968\n.\n");
    QTest::newRow("fr_FR.ISO-8859-1") << QStringList{"LC_ALL=fr_FR.ISO-8859-1"} << QByteArray("ISO-8859-1\n,\n");
    // Locales whose own digits are not ASCII ones (Arabic-Indic, Bengali,
    // Devanagari, Myanmar, Tibetan): the stamps keep ASCII digits all the same.
    QTest::newRow("ar_EG.UTF-8") << QStringList{"LC_ALL=ar_EG.UTF-8"} << QByteArray("UTF-8\n.\n");
    QTest::newRow("bn_BD") << QStringList{"LC_ALL=bn_BD"} << QByteArray("UTF-8\n.\n");
    QTest::newRow("mr_IN") << QStringList{"LC_ALL=mr_IN"} << QByteArray("UTF-8\n.\n");
    QTest::newRow("my_MM") << QStringList{"LC_ALL=my_MM"} << QByteArray("UTF-8\n.\n");
    QTest::newRow("dz_BT") << QStringList{"LC_ALL=dz_BT"} << QByteArray("UTF-8\n.\n");
    for (const auto &session : sessionsFrancaises(QStringLiteral(QUILLEMAR_SESSIONS)))
        QTest::newRow(qPrintable("session " + session.first)) << session.second << QByteArray("UTF-8\n,\n");
}

void TestX11::textesQuelleQueSoitLaLocale()
{
    QFETCH(QStringList, reglages);
    QFETCH(QByteArray, jeuEtSeparateur);
    QProcessEnvironment env = avecLaLocale(serveur.environnement(), reglages);
    // The build's own locales, where it made them, else the system's.
    if (!QStringLiteral(QUILLEMAR_LOCALES).isEmpty())
        env.insert(QStringLiteral("LOCPATH"), QStringLiteral(QUILLEMAR_LOCALES));
    // The locale is really there, whole. The faked clock is the program's
    // alone: it may be built for another architecture than this tool.
    QProcess locale;
    locale.setProcessEnvironment(env);
    locale.start(QStringLiteral("locale"), {"charmap", "decimal_point"});
    QVERIFY(locale.waitForFinished(10000));
    QCOMPARE(locale.readAllStandardError(), QByteArray());
    QCOMPARE(locale.readAllStandardOutput(), jeuEtSeparateur);

    // The clock starts on a whole second, which seeds the generator with 0.
    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre =
        surX.lancer(programme, dossier.path(), avecHorloge(env, QString::fromLatin1(attendus::INSTANT)));
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");

    // Seed 0: a point in the traces, a comma in the file, "é" and "°" in UTF-8 in both.
    QByteArray sortie;
    const QByteArrayList acquises = surX.acquerirAuClavier(programme, "3", sortie);
    QCOMPARE(acquises, attendus::tracesGraineZero(attendus::ACQUISITION, attendus::HORODATAGE, 3));
    surX.enregistrerEtComparer(programme, dossier.path(), acquises, sortie);
    QCOMPARE(outils::contenu(dossier.filePath("datas.csv")), attendus::fichierGraineZero(attendus::HORODATAGE, 3));
    surX.fermerEtAttendreLaFin(programme, fenetre);
}

void TestX11::erreurStandardInutilisable_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("avecDossierExecution");
    QTest::addColumn<QVector<int>>("autresFermes");
    QTest::newRow("fermee, avec XDG_RUNTIME_DIR") << "fermee" << true << QVector<int>{};
    QTest::newRow("fermee, sans XDG_RUNTIME_DIR") << "fermee" << false << QVector<int>{};
    QTest::newRow("tube dont le lecteur part") << "tube" << true << QVector<int>{};
    // A guard that opened /dev/null once would leave 2 free for the X connection.
    QTest::newRow("1 et 2 fermees, avec XDG_RUNTIME_DIR") << "fermee" << true << QVector<int>{1};
    QTest::newRow("1 et 2 fermees, sans XDG_RUNTIME_DIR") << "fermee" << false << QVector<int>{1};
    QTest::newRow("0 et 2 fermees, avec XDG_RUNTIME_DIR") << "fermee" << true << QVector<int>{0};
    QTest::newRow("0 et 2 fermees, sans XDG_RUNTIME_DIR") << "fermee" << false << QVector<int>{0};
    QTest::newRow("0, 1 et 2 fermees, avec XDG_RUNTIME_DIR") << "fermee" << true << QVector<int>{0, 1};
    QTest::newRow("0, 1 et 2 fermees, sans XDG_RUNTIME_DIR") << "fermee" << false << QVector<int>{0, 1};
}

void TestX11::erreurStandardInutilisable()
{
    QFETCH(QString, cas);
    QFETCH(bool, avecDossierExecution);
    QFETCH(QVector<int>, autresFermes);
    QTemporaryDir dossier;
    QProcessEnvironment env = serveur.environnement();
    // Without it, Qt warns on standard error while it starts.
    const QString execution = dossier.filePath("execution");
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (avecDossierExecution) {
        QVERIFY(QDir().mkdir(execution));
        QVERIFY(QFile::setPermissions(execution, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execution);
    }

    int tube[2] = {-1, -1};
    ProgrammeLance programme;
    if (cas == "tube") {
        QCOMPARE(pipe2(tube, O_CLOEXEC), 0);
        programme.remplacerErreurStandard(tube[1]);
    } else {
        programme.remplacerErreurStandard(-1);
    }
    for (int descripteur : autresFermes)
        programme.fermerAussi(descripteur);
    const QString fenetre = surX.lancer(programme, dossier.path(), env);
    if (tube[1] >= 0)
        close(tube[1]);
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");

    QVERIFY(serveur.agir(QStringList{"key"} + ProgrammeSurX::presser("compteur", "acquerir")));
    if (cas == "tube") {
        // Like "| head -c 10": the reader takes the first bytes and goes away;
        // the next acquisition writes its traces into a pipe with no reader.
        pollfd attente{tube[0], POLLIN, 0};
        QVERIFY2(poll(&attente, 1, PATIENCE_MS) == 1, "nothing was traced");
        char debut[10];
        QVERIFY(read(tube[0], debut, sizeof debut) > 0);
        close(tube[0]);
        QVERIFY(serveur.agir({"key", "space"}));
    }
    QVERIFY(serveur.agir(QStringList{"key"} + ProgrammeSurX::presser("acquerir", "enregistrer")));

    // The ten readings acquired are all saved: the program did not freeze or die.
    const QString chemin = dossier.filePath("datas.csv");
    QVERIFY2(QTest::qWaitFor([&] { return outils::contenu(chemin).count('\n') == 11; }, PATIENCE_MS),
             qPrintable(QStringLiteral("datas.csv holds:\n") + QString::fromUtf8(outils::contenu(chemin))));
    const QByteArrayList lignes = outils::decouperLignes(outils::contenu(chemin));
    QCOMPARE(lignes.first(), attendus::ENTETE);
    for (int i = 1; i <= 10; ++i)
        QVERIFY2(attendus::estUneLigneCsv(lignes[i]), lignes[i].constData());
    surX.fermerEtAttendreLaFin(programme, fenetre);
}

void TestX11::erreurAffichee_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("dossier nomme datas.csv") << "homonyme";
    QTest::newRow("disque plein") << "plein";
    QTest::newRow("systeme de fichiers plein") << "systeme plein";
}

// Three readings, then a save that fails: the box, and no reading traced as saved.
void TestX11::erreurAffichee()
{
    QFETCH(QString, cas);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("datas.csv");
    if (cas == "homonyme")
        QVERIFY(QDir().mkdir(chemin));
    else if (cas == "plein")
        QVERIFY(QFile::link("/dev/full", chemin));

    // Said, never passed unchecked, where this system cannot mount one.
    const QString refus = cas == "systeme plein" ? ProgrammeLance::refusDuSystemePlein() : QString();
    if (!refus.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no file system of its own for the program here: ") + refus));
    ProgrammeLance programme;
    QString fenetre;
    if (cas == "systeme plein")
        fenetre = programme.lancerSurSystemePlein(dossier.path(), serveur.environnement())
            ? serveur.fenetreFocaliseeDuProcessus(programme.processId())
            : QString();
    else
        fenetre = surX.lancer(programme, dossier.path(), serveur.environnement());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    QVERIFY(serveur.fenetreNommee(attendus::TITRE_ERREUR).isEmpty());

    QByteArray sortie;
    QCOMPARE(surX.acquerirAuClavier(programme, "3", sortie).size(), 3);
    QVERIFY(serveur.agir(QStringList{"key"} + ProgrammeSurX::presser("acquerir", "enregistrer")));
    QString boite;
    QVERIFY2(QTest::qWaitFor([&] { return !(boite = serveur.fenetreNommee(attendus::TITRE_ERREUR)).isEmpty(); }, PATIENCE_MS),
             "no error box appeared");
    QVERIFY(boite != fenetre);

    QVERIFY(serveur.agir({"windowfocus", "--sync", boite}));
    QVERIFY(serveur.agir({"key", "Return"}));
    QVERIFY2(QTest::qWaitFor([&] { return serveur.fenetreNommee(attendus::TITRE_ERREUR).isEmpty(); }, PATIENCE_MS),
             "the box stayed after OK");
    QCOMPARE(programme.state(), QProcess::Running);
    if (cas == "homonyme")
        QVERIFY(QFileInfo(chemin).isDir());

    surX.fermerEtAttendreLaFin(programme, fenetre, &sortie);
    QCOMPARE(tracesDe(sortie, attendus::ENREGISTREMENT), QByteArrayList());
    QCOMPARE(tracesDe(sortie, attendus::ACQUISITION).size(), 3);
}

void TestX11::sansAffichageEchoueAussitot()
{
    QTemporaryDir dossier;
    QProcessEnvironment env = serveur.environnement();
    env.remove(QStringLiteral("DISPLAY"));
    ProgrammeLance programme;
    QVERIFY(programme.lancer(dossier.path(), env));

    QVERIFY2(programme.waitForFinished(15000), "the program hangs without a display");
    const QByteArray erreurs = programme.readAllStandardError();
    QVERIFY2(programme.exitStatus() == QProcess::NormalExit && programme.exitCode() == 1, erreurs.constData());
    // Qt still tries its platform and says why it failed; the program then
    // says what is missing, instead of Qt's advice to reinstall.
    QVERIFY2(erreurs.contains("could not connect to display"), erreurs.constData());
    QVERIFY2(erreurs.endsWith(SANS_AFFICHAGE), erreurs.constData());
    QVERIFY2(!erreurs.contains("Reinstalling"), erreurs.constData());
}

void TestX11::openGLSeulementSiDemande_data()
{
    // What the user set QT_XCB_GL_INTEGRATION to (null: not set), and parts of
    // the names of libraries that must, or must not, be mapped once the
    // window is up.
    QTest::addColumn<QString>("integration");
    QTest::addColumn<QStringList>("projetees");
    QTest::addColumn<QStringList>("absentes");
    QTest::newRow("rien de choisi") << QString() << QStringList()
        << QStringList{"_dri.so", "libLLVM", "libGLX_mesa", "libEGL_mesa",
                       "/libqxcb-glx-integration.so", "/libqxcb-egl-integration.so"};
    QTest::newRow("xcb_glx choisi") << "xcb_glx" << QStringList{"/libqxcb-glx-integration.so"}
                                    << QStringList{"/libqxcb-egl-integration.so"};
}

void TestX11::openGLSeulementSiDemande()
{
    QFETCH(QString, integration);
    QFETCH(QStringList, projetees);
    QFETCH(QStringList, absentes);
    if (QT_VERSION_MAJOR >= 6 && !integration.isNull())
        QSKIP("Qt 6 loads the OpenGL integration it is told to only for a window that draws with "
              "OpenGL, and no window here does");
    // With no platform theme, as the guard leaves it: the caller's desktop may
    // choose one, KDE's or GTK's, that brings the driver into any Qt program.
    QProcessEnvironment env = serveur.environnement();
    if (!integration.isNull()) {
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), integration);
        // Mesa keeps no frame pointers: on a sanitized build, its once-only
        // state is told apart from a leak only on stacks unwound in full.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":fast_unwind_on_malloc=0"));
    }

    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = surX.lancer(programme, dossier.path(), env);
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    const QStringList fichiers = programme.fichiersProjetes();
    QVERIFY2(!fichiers.filter(QStringLiteral("libQt")).isEmpty(), "the mapped files could not be read");
    for (const QString &nom : projetees)
        QVERIFY2(!fichiers.filter(nom).isEmpty(), qPrintable(nom + " is not mapped"));
    for (const QString &nom : absentes)
        QVERIFY2(fichiers.filter(nom).isEmpty(), qPrintable(fichiers.filter(nom).join(' ') + " is mapped"));
    surX.fermerEtAttendreLaFin(programme, fenetre);
}

void TestX11::raccourcisAuClavier()
{
    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = surX.lancer(programme, dossier.path(), serveur.environnement());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");

    // Alt+N selects the count whole, from the window's first state where the
    // count already has the focus, then from away from it.
    QByteArray sortie;
    int total = 0;
    const QString versLeCompteur = touches::raccourciXdotool("compteur");
    for (const QStringList &avant : {QStringList{versLeCompteur}, QStringList{"Tab", versLeCompteur}}) {
        QVERIFY(serveur.agir(QStringList{"key"} + avant));
        QVERIFY(serveur.agir({"type", "3"}));
        QVERIFY(serveur.agir({"key", touches::raccourciXdotool("acquerir")}));
        total += 3;
        QVERIFY2(QTest::qWaitFor([&] {
            sortie += programme.readAllStandardError();
            return tracesDe(sortie, attendus::ACQUISITION).size() >= total;
        }, PATIENCE_MS), sortie.constData());
        QCOMPARE(tracesDe(sortie, attendus::ACQUISITION).size(), total);
    }
    const QByteArrayList acquises = tracesDe(sortie, attendus::ACQUISITION).mid(3);

    // "Charger" changes nothing of what is saved next.
    surX.enregistrerEtComparer(programme, dossier.path(), acquises, sortie,
                               {touches::raccourciXdotool("charger"), touches::raccourciXdotool("enregistrer")});
    QCOMPARE(tracesDe(sortie, attendus::ACQUISITION).size(), 6);
    surX.fermerEtAttendreLaFin(programme, fenetre);
}

namespace {

// What people press out of habit to quit, save, close, confirm or get help:
// the window gives none of them an effect of its own. Delete is pressed on
// the table only: in the count it deletes the selected text, as any field does.
const QStringList HABITUDES{"Escape", "Return", "KP_Enter", "ctrl+s", "ctrl+q", "ctrl+w", "F1"};

} // namespace

void TestX11::touchesDHabitude_data()
{
    // How many readings the window holds; the last acquisition, of 2, draws
    // seed 0's next two.
    QTest::addColumn<int>("nombre");
    QTest::newRow("premier etat") << 0;
    QTest::newRow("apres une acquisition") << 3;
}

void TestX11::touchesDHabitude()
{
    QFETCH(int, nombre);
    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = surX.lancerALHeureArretee(programme, dossier.path());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    FenetreObservee vue(programme, serveur.environnement().value(QStringLiteral("DISPLAY")), fenetre, dossier.path());
    QVERIFY(vue.estPrete());

    if (nombre > 0) {
        QVERIFY(surX.acquerirParLesRaccourcis(QString::number(nombre)));
        QVERIFY(vue.attendre([&] { return tracesDe(vue.sortie(), attendus::ACQUISITION).size() >= nombre; }));
    }

    // The focus is on "Charger", where no cursor blinks.
    const auto imageApresSauvegarde = [&] {
        return vue.imageApresSauvegarde([&] { return serveur.agir({"key", touches::raccourciXdotool("enregistrer")}); });
    };
    QVERIFY(serveur.agir(QStringList{"key"} + touches::tabulationsXdotool("compteur", "charger")));
    const QImage avant = imageApresSauvegarde();
    QVERIFY2(!avant.isNull(), "the first save was not seen, or the window could not be read");

    // Back in the count, then on the table, and back to "Charger".
    QVERIFY(serveur.agir(QStringList{"key"} + touches::tabulationsXdotool("charger", "compteur")));
    QVERIFY(serveur.agir(QStringList{"key"} + HABITUDES));
    QVERIFY(serveur.agir(QStringList{"key"} + touches::tabulationsXdotool("compteur", "table") + HABITUDES
                         + QStringList{"Delete"}));
    QVERIFY(serveur.agir(QStringList{"key"} + touches::tabulationsXdotool("table", "charger")));
    const QImage apres = imageApresSauvegarde();
    QVERIFY2(!apres.isNull(), "the window was closed or hidden");

    // The window still acquires, and whatever it did before is done by then.
    QVERIFY(surX.acquerirParLesRaccourcis("2"));
    QVERIFY2(vue.attendre([&] { return tracesDe(vue.sortie(), attendus::ACQUISITION).size() >= nombre + 2; }),
             "the window was closed or hidden");
    QCOMPARE(vue.evenements(), (QStringList{"created datas.csv", "written datas.csv", "written datas.csv"}));
    QVERIFY2(apres == avant, qPrintable(differences(apres, avant)));

    QByteArray sortie = vue.sortie();
    surX.fermerEtAttendreLaFin(programme, fenetre, &sortie);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tracesDe(sortie, attendus::ACQUISITION), attendus::tracesGraineZero(attendus::ACQUISITION, attendus::HORODATAGE, nombre + 2));
    const QByteArrayList enregistrees = attendus::tracesGraineZero(attendus::ENREGISTREMENT, attendus::HORODATAGE, nombre);
    QCOMPARE(tracesDe(sortie, attendus::ENREGISTREMENT), enregistrees + enregistrees);
    QCOMPARE(outils::contenu(dossier.filePath("datas.csv")), attendus::fichierGraineZero(attendus::HORODATAGE, nombre));
}

namespace {

// The controls that act when pressed: acquiring and saving show, as the tests
// above check. "Charger" and the shortcut to the count change nothing that
// shows, and are swept like any other.
QVector<controles::Controle> quiAgissent()
{
    QVector<controles::Controle> agissent;
    for (const controles::Controle &controle : controles::tous()) {
        if (controle.effet == controles::Effet::Acquiert || controle.effet == controles::Effet::Enregistre)
            agissent << controle;
    }
    return agissent;
}

// With their modifiers, the keys of the shortcuts of those controls.
QStringList agissentAvec(const QStringList &modificateurs)
{
    QStringList touches;
    for (const controles::Controle &controle : quiAgissent()) {
        if (touches::modificateursDuRaccourci(controle.nom) == modificateurs)
            touches << touches::toucheDuRaccourci(controle.nom);
    }
    return touches;
}
// Pressed twice, so that every key after them is pressed in the same state,
// on this server and on a fresh window's.
const QStringList VERROUS{"Caps_Lock", "Shift_Lock", "Num_Lock"};
// In the count, with any modifier, this key opens its menu, as on any spin box.
const QStringList MENUS{"Menu"};

// Gives an input, then an Escape that closes whatever it opened. A menu grabs
// the keyboard and the pointer from when the program gets to the input until
// it handles the Escape: what the server is given meanwhile goes to the menu,
// and is lost once it is hidden. So for an input that opens one, the Escape
// waits for the menu, and the next input for the menu to go.
void donnerPuisFermer(SaisieX &saisie, const std::function<void()> &donner, bool ouvreUnMenu, const QString &geste)
{
    if (!ouvreUnMenu) {
        donner();
        saisie.appuyer("Escape");
        return;
    }
    saisie.oublierLesFenetres();
    donner();
    const unsigned long montre = saisie.menuMontre(PATIENCE_MS);
    QVERIFY2(montre, qPrintable("no menu showed for " + geste));
    saisie.appuyer("Escape");
    QVERIFY2(saisie.menuCache(montre, PATIENCE_MS), qPrintable("the menu of " + geste + " stayed after Escape"));
}

// Whether a key carries one of these keysyms.
bool porteUnDe(const QStringList &symboles, const QStringList &liste)
{
    return std::any_of(symboles.cbegin(), symboles.cend(),
                       [&liste](const QString &symbole) { return liste.contains(symbole); });
}

// The mouse's buttons as X numbers them, from 1.
const QStringList BOUTONS{"left", "middle", "right", "wheel up", "wheel down", "wheel left", "wheel right",
                          "back", "forward"};
// The wheel's turns down and right, and the turns back up and left.
const QHash<int, int> BOUTONS_DE_RETOUR{{5, 4}, {7, 6}};
// A left click on these does what they are for, which the tests above check.
QStringList agissentAuClic()
{
    QStringList cibles;
    for (const controles::Controle &controle : quiAgissent())
        cibles << controle.texte;
    return cibles;
}
// A right click on these opens the count's own menu, as on any spin box.
const QStringList MENU_AU_CLIC_DROIT{"the count's field", "the count's up arrow", "the count's down arrow"};

} // namespace

void TestX11::toutesLesTouches_data()
{
    // Where the focus is, brought there from the count after its shortcut,
    // and the modifiers held.
    QTest::addColumn<QString>("lieu");
    QTest::addColumn<QStringList>("modificateurs");
    const QVector<QPair<QString, QString>> lieux{{"dans le compteur", "compteur"}, {"sur la table", "table"}};
    const QVector<QPair<QString, QStringList>> modificateurs{
        {"seules", {}}, {"avec Ctrl", {"Control_L"}}, {"avec Alt", {"Alt_L"}}};
    for (const auto &lieu : lieux) {
        for (const auto &modificateur : modificateurs)
            QTest::newRow(qPrintable(modificateur.first + ", " + lieu.first)) << lieu.second << modificateur.second;
    }
}

// Every key of the server's keyboard map, after an acquisition: nothing it
// does may trace, write, change the table or close the window. What the
// count's own editing does to the count (digits, arrows, cut and paste)
// shows in the count alone, which the pictures compared leave out.
void TestX11::toutesLesTouches()
{
    QFETCH(QString, lieu);
    QFETCH(QStringList, modificateurs);
    SaisieX carte(serveur.environnement().value(QStringLiteral("DISPLAY")));
    QVERIFY2(carte.estPrete(), "the X server has no XTest extension");
    const QMap<int, QStringList> carteDesTouches = carte.carteDuClavier();
    QVERIFY2(carteDesTouches.size() > 100,
             qPrintable(QStringLiteral("the keyboard map has %1 keys").arg(carteDesTouches.size())));

    QVector<Geste> gestes;
    for (auto touche = carteDesTouches.cbegin(); touche != carteDesTouches.cend(); ++touche) {
        QStringList symboles = touche.value();
        symboles.removeDuplicates();
        if (porteUnDe(symboles, agissentAvec(modificateurs)))
            continue;
        const int code = touche.key();
        const int fois = porteUnDe(symboles, VERROUS) ? 2 : 1;
        const bool menu = lieu == QLatin1String("compteur") && porteUnDe(symboles, MENUS);
        const QString nom = QStringLiteral("keycode %1 (%2)").arg(code).arg(symboles.join(' '));
        const auto faire = [=](SaisieX &saisie, const QString &, const ControlesALEcran &) {
            saisie.appuyer(touches::toucheDuRaccourci("compteur"), touches::modificateursDuRaccourci("compteur"));
            for (int pas = controles::tabulations("compteur", lieu); pas > 0; --pas)
                saisie.appuyer("Tab");
            const auto presser = [&] {
                for (int i = 0; i < fois; ++i)
                    saisie.appuyer(code, modificateurs);
            };
            donnerPuisFermer(saisie, presser, menu, nom);
        };
        gestes << Geste{nom, faire};
    }
    balayage.balayer(gestes);
}

// Each mouse button on each control, after an acquisition, with the same
// checks as the keys. What the count does with it (the arrows and the wheel
// change it, the middle button pastes into it, a menu's grab may leave it
// drawn as under the pointer) is left out as for the keys.
void TestX11::tousLesBoutonsDeLaSouris()
{
    SaisieX souris(serveur.environnement().value(QStringLiteral("DISPLAY")));
    QVERIFY2(souris.estPrete(), "the X server has no XTest extension");
    QVERIFY2(souris.nombreDeBoutons() >= BOUTONS.size(),
             qPrintable(QStringLiteral("the pointer has %1 buttons").arg(souris.nombreDeBoutons())));
    QVector<Geste> gestes;
    for (const QString &cible : ControlesALEcran::cibles()) {
        for (int bouton = 1; bouton <= BOUTONS.size(); ++bouton) {
            if (bouton == 1 && agissentAuClic().contains(cible))
                continue;
            const bool menu = bouton == 3 && MENU_AU_CLIC_DROIT.contains(cible);
            // A turn down or right scrolls the table wherever its rows or
            // columns outgrow it (its columns do where DejaVu alone draws
            // them), as any table does; the turn back undoes it. From where a
            // batch starts, a turn up or left scrolls nothing.
            const int retour = BOUTONS_DE_RETOUR.value(bouton);
            const QString nom = QStringLiteral("the %1 button on %2").arg(BOUTONS[bouton - 1], cible);
            const auto faire = [=](SaisieX &saisie, const QString &fenetre, const ControlesALEcran &aLEcran) {
                const auto cliquer = [&] {
                    saisie.cliquer(fenetre, aLEcran.point(cible), bouton);
                    if (retour)
                        saisie.cliquer(fenetre, aLEcran.point(cible), retour);
                };
                donnerPuisFermer(saisie, cliquer, menu, nom);
            };
            gestes << Geste{nom, faire};
        }
    }
    balayage.balayer(gestes);
}

QTEST_GUILESS_MAIN(TestX11)
#include "tst_x11.moc"
