// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "entreebureau.h"
#include "fenetreobservee.h"
#include "horlogeduprogramme.h"
#include "outils.h"
#include "programmelance.h"
#include "reglagesneutres.h"
#include "saisiex.h"
#include "serveurx.h"
#include "sessionsfrancaises.h"
#include "temoins.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using attendus::ligneDe;
using attendus::lignesDe;
using attendus::tracesDe;
using attendus::tracesEnregistreesAttendues;

namespace {

// "22/12/2026 12:26" -> minutes since 22/12/2026 00:00, for stamps of that day.
int minuteDuJour(const QString &horodatage)
{
    return horodatage.mid(11, 2).toInt() * 60 + horodatage.mid(14, 2).toInt();
}

// Where the window's controls are, as its picture shows them.
struct Commandes
{
    // By name, for a click.
    QHash<QString, QPoint> points;
    // The count's field and arrows.
    QRect compteur;
};

// One input of the sweeps, named for a failure's message; it brings the
// focus where it wants it itself.
struct Geste
{
    QString nom;
    std::function<void(SaisieX &, const QString &fenetre, const Commandes &)> faire;
};

} // namespace

class TestBureau : public QObject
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
    QString lancer(ProgrammeLance &programme, const QString &dossier, const QProcessEnvironment &env);
    QString lancerALHeureArretee(ProgrammeLance &programme, const QString &dossier);
    QByteArrayList acquerirAuClavier(ProcessusLie &programme, const QString &nombre, QByteArray &sortie);
    void enregistrerEtComparer(ProcessusLie &programme, const QString &dossier,
                               const QByteArrayList &acquises, QByteArray &sortie,
                               const QStringList &touches = {"Tab", "Tab", "space"});
    void fermerEtAttendreLaFin(ProcessusLie &programme, const QString &fenetre, QByteArray *sortie = nullptr);
    void essayer(const QVector<Geste> &gestes, int parLot, int &lotFautif, QString &raison);
    void balayer(const QVector<Geste> &gestes);

    ReglagesNeutres reglages;
    ServeurX serveur;
};

void TestBureau::initTestCase()
{
    QVERIFY2(outils::fuseauFractionnaire(), outils::FUSEAU_ENTIER);
    QVERIFY2(serveur.demarrer(), "Xvfb did not start");
    QVERIFY2(!sessionsFrancaises(QStringLiteral(QUILLEMAR_SESSIONS)).isEmpty(), "no French session to run under");
}

// Starts the program and gives the X id of its main window, focused, once it
// is shown, or an empty string if it never is or cannot be focused.
QString TestBureau::lancer(ProgrammeLance &programme, const QString &dossier, const QProcessEnvironment &env)
{
    if (!programme.lancerSousUnAutreNom(dossier, env))
        return QString();
    return serveur.fenetreFocaliseeDuProcessus(programme.processId());
}

// The same with the clock standing still on a whole second: seed 0, and one
// stamp throughout.
QString TestBureau::lancerALHeureArretee(ProgrammeLance &programme, const QString &dossier)
{
    QProcessEnvironment env = avecHorloge(serveur.environnement(), QString::fromLatin1(attendus::INSTANT));
    env.insert(QStringLiteral("QUILLEMAR_HORLOGE_PAS"), QStringLiteral("0"));
    return lancer(programme, dossier, env);
}

// As a user would from a fresh window: the focus starts in the count field;
// replace its value, then two tabs (past the table) lead to "Acquérir".
QByteArrayList TestBureau::acquerirAuClavier(ProcessusLie &programme, const QString &nombre, QByteArray &sortie)
{
    if (!serveur.agir({"key", "ctrl+a"}) || !serveur.agir({"type", nombre})
        || !serveur.agir({"key", "Tab", "Tab", "space"}))
        return QByteArrayList();
    const bool toutes = QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return tracesDe(sortie, attendus::ACQUISITION).size() >= nombre.toInt();
    }, PATIENCE_MS);
    Q_UNUSED(toutes); // the caller counts them
    return tracesDe(sortie, attendus::ACQUISITION);
}

// From "Acquérir", two tabs lead to "Enregistrer" (or the given keys do); the
// file and the export's traces must hold what was acquired, in order, with a
// comma in the file.
void TestBureau::enregistrerEtComparer(ProcessusLie &programme, const QString &dossier,
                                       const QByteArrayList &acquises, QByteArray &sortie,
                                       const QStringList &touches)
{
    QVERIFY(serveur.agir(QStringList{"key"} + touches));
    QVERIFY(QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return tracesDe(sortie, attendus::ENREGISTREMENT).size() >= acquises.size();
    }, PATIENCE_MS));

    const QByteArray attendu = attendus::fichierCsv(lignesDe(acquises));
    const QString chemin = QDir(dossier).filePath("datas.csv");
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(chemin).size() == attendu.size(); }, PATIENCE_MS));
    QCOMPARE(outils::contenu(chemin), attendu);
    QCOMPARE(tracesDe(sortie, attendus::ENREGISTREMENT), tracesEnregistreesAttendues(acquises));
}

// Closes the window as a window manager does; the program must then end by
// itself, with status 0. Its standard error read until then is added to
// sortie, if given, whatever was read of it before.
void TestBureau::fermerEtAttendreLaFin(ProcessusLie &programme, const QString &fenetre, QByteArray *sortie)
{
    QVERIFY2(serveur.demanderFermeture(fenetre), "the close request could not be sent");
    QVERIFY2(programme.waitForFinished(PATIENCE_MS), "the program did not end when its window was closed");
    const QByteArray reste = programme.readAllStandardError();
    if (sortie)
        *sortie += reste;
    const QByteArray &erreurs = sortie ? *sortie : reste;
    QVERIFY2(programme.finiSansErreur(erreurs),
             qPrintable(QStringLiteral("exit code %1, its standard error is above").arg(programme.exitCode())));
}

void TestBureau::parcoursComplet()
{
    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = lancer(programme, dossier.path(), serveur.environnement());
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
    const QByteArrayList acquises = acquerirAuClavier(programme, "7", sortie);
    const QString apres = outils::horodatageMural();
    QCOMPARE(acquises.size(), 7);
    for (const QByteArray &trace : acquises) {
        QVERIFY2(attendus::estUneTraceDAcquisition(trace), trace.constData());
        // Local time, as the test's own C library tells it.
        const QString horodatage = ligneDe(trace).horodatage;
        QVERIFY2(horodatage == avant || horodatage == apres, trace.constData());
    }

    enregistrerEtComparer(programme, dossier.path(), acquises, sortie);
    fermerEtAttendreLaFin(programme, fenetre);
}

void TestBureau::horlogeQuiPasseLaMinute_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("premiere");
    QTest::addColumn<QString>("jourEtDizaine");
    QTest::newRow("deux chiffres partout") << QString::fromLatin1(attendus::INSTANT) << attendus::HORODATAGE
                                           << "22/12/2026 12:3";
    // Every field but the year needs its leading zero.
    QTest::newRow("un chiffre partout") << "2026-03-05 09:07:00" << "05/03/2026 09:07" << "05/03/2026 09:0";
}

void TestBureau::horlogeQuiPasseLaMinute()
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
    const QString fenetre = lancer(programme, dossier.path(), env);
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");

    QByteArray sortie;
    const QByteArrayList acquises = acquerirAuClavier(programme, "99", sortie);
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

    enregistrerEtComparer(programme, dossier.path(), acquises, sortie);
    const QByteArray debut = attendus::fichierGraineZero(premiere, 1);
    QCOMPARE(outils::contenu(dossier.filePath("datas.csv")).left(debut.size()), debut);
    fermerEtAttendreLaFin(programme, fenetre);
}

void TestBureau::textesQuelleQueSoitLaLocale_data()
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

void TestBureau::textesQuelleQueSoitLaLocale()
{
    QFETCH(QStringList, reglages);
    QFETCH(QByteArray, jeuEtSeparateur);
    QProcessEnvironment env = avecLaLocale(serveur.environnement(), reglages);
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
        lancer(programme, dossier.path(), avecHorloge(env, QString::fromLatin1(attendus::INSTANT)));
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");

    // Seed 0: a point in the traces, a comma in the file, "é" and "°" in UTF-8 in both.
    QByteArray sortie;
    const QByteArrayList acquises = acquerirAuClavier(programme, "3", sortie);
    QCOMPARE(acquises, attendus::tracesGraineZero(attendus::ACQUISITION, attendus::HORODATAGE, 3));
    enregistrerEtComparer(programme, dossier.path(), acquises, sortie);
    QCOMPARE(outils::contenu(dossier.filePath("datas.csv")), attendus::fichierGraineZero(attendus::HORODATAGE, 3));
    fermerEtAttendreLaFin(programme, fenetre);
}

void TestBureau::erreurStandardInutilisable_data()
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

void TestBureau::erreurStandardInutilisable()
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
    const QString fenetre = lancer(programme, dossier.path(), env);
    if (tube[1] >= 0)
        close(tube[1]);
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");

    QVERIFY(serveur.agir({"key", "Tab", "Tab", "space"}));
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
    QVERIFY(serveur.agir({"key", "Tab", "Tab", "space"}));

    // The ten readings acquired are all saved: the program did not freeze or die.
    const QString chemin = dossier.filePath("datas.csv");
    QVERIFY2(QTest::qWaitFor([&] { return outils::contenu(chemin).count('\n') == 11; }, PATIENCE_MS),
             qPrintable(QStringLiteral("datas.csv holds:\n") + QString::fromUtf8(outils::contenu(chemin))));
    const QByteArrayList lignes = outils::contenu(chemin).split('\n');
    QCOMPARE(lignes.first() + '\n', attendus::ENTETE);
    const QRegularExpression forme(QStringLiteral(R"(^"\d\d/\d\d/\d{4} \d\d:\d\d";"\d\d(,\d\d?)?"$)"));
    for (int i = 1; i <= 10; ++i)
        QVERIFY2(forme.match(QString::fromUtf8(lignes[i])).hasMatch(), lignes[i].constData());
    fermerEtAttendreLaFin(programme, fenetre);
}

void TestBureau::erreurAffichee_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("dossier nomme datas.csv") << "homonyme";
    QTest::newRow("disque plein") << "plein";
}

void TestBureau::erreurAffichee()
{
    QFETCH(QString, cas);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("datas.csv");
    if (cas == "homonyme")
        QVERIFY(QDir().mkdir(chemin));
    else
        QVERIFY(QFile::link("/dev/full", chemin));

    ProgrammeLance programme;
    const QString fenetre = lancer(programme, dossier.path(), serveur.environnement());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    QVERIFY(serveur.fenetreNommee(attendus::TITRE_ERREUR).isEmpty());

    // Focus goes count field, table, then the three buttons.
    QVERIFY(serveur.agir({"key", "Tab", "Tab", "Tab", "Tab", "space"}));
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

    fermerEtAttendreLaFin(programme, fenetre);
}

void TestBureau::sansAffichageEchoueAussitot()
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

void TestBureau::openGLSeulementSiDemande_data()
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

void TestBureau::openGLSeulementSiDemande()
{
    QFETCH(QString, integration);
    QFETCH(QStringList, projetees);
    QFETCH(QStringList, absentes);
    if (QT_VERSION_MAJOR >= 6 && !integration.isNull())
        QSKIP("Qt 6 loads the OpenGL integration it is told to only for a window that draws with "
              "OpenGL, and no window here does");
    QProcessEnvironment env = serveur.environnement();
    env.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    // With no platform theme: the caller's desktop may choose one, KDE's or
    // GTK's, that brings the driver into any Qt program.
    for (const char *nom : {"QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION",
                            "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION"})
        env.remove(QLatin1String(nom));
    if (!integration.isNull()) {
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), integration);
        // Mesa keeps no frame pointers: on a sanitized build, its once-only
        // state is told apart from a leak only on stacks unwound in full.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":fast_unwind_on_malloc=0"));
    }

    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = lancer(programme, dossier.path(), env);
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    const QStringList fichiers = programme.fichiersProjetes();
    QVERIFY2(!fichiers.filter(QStringLiteral("libQt")).isEmpty(), "the mapped files could not be read");
    for (const QString &nom : projetees)
        QVERIFY2(!fichiers.filter(nom).isEmpty(), qPrintable(nom + " is not mapped"));
    for (const QString &nom : absentes)
        QVERIFY2(fichiers.filter(nom).isEmpty(), qPrintable(fichiers.filter(nom).join(' ') + " is mapped"));
    fermerEtAttendreLaFin(programme, fenetre);
}

void TestBureau::raccourcisAuClavier()
{
    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = lancer(programme, dossier.path(), serveur.environnement());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");

    // Alt+N selects the count whole, from the window's first state where the
    // count already has the focus, then from away from it.
    QByteArray sortie;
    int total = 0;
    for (const QStringList &avant : {QStringList{"alt+n"}, QStringList{"Tab", "alt+n"}}) {
        QVERIFY(serveur.agir(QStringList{"key"} + avant));
        QVERIFY(serveur.agir({"type", "3"}));
        QVERIFY(serveur.agir({"key", "alt+a"}));
        total += 3;
        QVERIFY2(QTest::qWaitFor([&] {
            sortie += programme.readAllStandardError();
            return tracesDe(sortie, attendus::ACQUISITION).size() >= total;
        }, PATIENCE_MS), sortie.constData());
        QCOMPARE(tracesDe(sortie, attendus::ACQUISITION).size(), total);
    }
    const QByteArrayList acquises = tracesDe(sortie, attendus::ACQUISITION).mid(3);

    // "Charger" changes nothing of what is saved next.
    enregistrerEtComparer(programme, dossier.path(), acquises, sortie, {"alt+c", "alt+e"});
    QCOMPARE(tracesDe(sortie, attendus::ACQUISITION).size(), 6);
    fermerEtAttendreLaFin(programme, fenetre);
}

namespace {

// What people press out of habit to quit, save, close, confirm or get help:
// the window gives none of them an effect of its own. Delete is pressed on
// the table only: in the count it deletes the selected text, as any field does.
const QStringList HABITUDES{"Escape", "Return", "KP_Enter", "ctrl+s", "ctrl+q", "ctrl+w", "F1"};

// Where two pictures of the window differ, for a message.
QString differences(const QImage &lue, const QImage &attendue)
{
    if (lue.size() != attendue.size())
        return QStringLiteral("the window is %1x%2 instead of %3x%4")
            .arg(lue.width()).arg(lue.height()).arg(attendue.width()).arg(attendue.height());
    QRect zone;
    int nombre = 0;
    for (int y = 0; y < lue.height(); ++y) {
        for (int x = 0; x < lue.width(); ++x) {
            if (lue.pixel(x, y) != attendue.pixel(x, y)) {
                zone |= QRect(x, y, 1, 1);
                ++nombre;
            }
        }
    }
    return QStringLiteral("%1 pixels of the window changed, within %2x%3 at %4,%5")
        .arg(nombre).arg(zone.width()).arg(zone.height()).arg(zone.x()).arg(zone.y());
}

} // namespace

void TestBureau::touchesDHabitude_data()
{
    // How many readings the window holds; the last acquisition, of 2, draws
    // seed 0's next two.
    QTest::addColumn<int>("nombre");
    QTest::newRow("premier etat") << 0;
    QTest::newRow("apres une acquisition") << 3;
}

void TestBureau::touchesDHabitude()
{
    QFETCH(int, nombre);
    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = lancerALHeureArretee(programme, dossier.path());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    FenetreObservee vue(programme, serveur.environnement().value(QStringLiteral("DISPLAY")), fenetre, dossier.path());
    QVERIFY(vue.estPrete());

    if (nombre > 0) {
        QVERIFY(serveur.agir({"key", "alt+n"}));
        QVERIFY(serveur.agir({"type", QString::number(nombre)}));
        QVERIFY(serveur.agir({"key", "alt+a"}));
        QVERIFY(vue.attendre([&] { return tracesDe(vue.sortie(), attendus::ACQUISITION).size() >= nombre; }));
    }

    // The focus is on "Charger", where no cursor blinks.
    const auto imageApresSauvegarde = [&] {
        return vue.imageApresSauvegarde([&] { return serveur.agir({"key", "alt+e"}); });
    };
    QVERIFY(serveur.agir({"key", "Tab", "Tab", "Tab"}));
    const QImage avant = imageApresSauvegarde();
    QVERIFY2(!avant.isNull(), "the first save was not seen, or the window could not be read");

    // Back in the count, then on the table, and back to "Charger".
    QVERIFY(serveur.agir({"key", "shift+Tab", "shift+Tab", "shift+Tab"}));
    QVERIFY(serveur.agir(QStringList{"key"} + HABITUDES));
    QVERIFY(serveur.agir(QStringList{"key", "Tab"} + HABITUDES + QStringList{"Delete"}));
    QVERIFY(serveur.agir({"key", "Tab", "Tab"}));
    const QImage apres = imageApresSauvegarde();
    QVERIFY2(!apres.isNull(), "the window was closed or hidden");

    // The window still acquires, and whatever it did before is done by then.
    QVERIFY(serveur.agir({"key", "alt+n"}));
    QVERIFY(serveur.agir({"type", "2"}));
    QVERIFY(serveur.agir({"key", "alt+a"}));
    QVERIFY2(vue.attendre([&] { return tracesDe(vue.sortie(), attendus::ACQUISITION).size() >= nombre + 2; }),
             "the window was closed or hidden");
    QCOMPARE(vue.evenements(), (QStringList{"created datas.csv", "written datas.csv", "written datas.csv"}));
    QVERIFY2(apres == avant, qPrintable(differences(apres, avant)));

    QByteArray sortie = vue.sortie();
    fermerEtAttendreLaFin(programme, fenetre, &sortie);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tracesDe(sortie, attendus::ACQUISITION), attendus::tracesGraineZero(attendus::ACQUISITION, attendus::HORODATAGE, nombre + 2));
    const QByteArrayList enregistrees = attendus::tracesGraineZero(attendus::ENREGISTREMENT, attendus::HORODATAGE, nombre);
    QCOMPARE(tracesDe(sortie, attendus::ENREGISTREMENT), enregistrees + enregistrees);
    QCOMPARE(outils::contenu(dossier.filePath("datas.csv")), attendus::fichierGraineZero(attendus::HORODATAGE, nombre));
}

namespace {

// Each batch of inputs is checked once, then each input of a failing one alone.
const int PAR_LOT = 50;

// With Alt, the keys of the window's shortcuts that act: Alt+A acquires and
// Alt+E saves, as raccourcisAuClavier checks. Alt+C ("Charger") and Alt+N
// (to the count) change nothing that shows, and are swept like any key.
const QStringList AGISSENT_AVEC_ALT{"a", "e"};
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
// What is clicked on, in the order commandesDe() finds them.
const QStringList CIBLES{"the count's label", "the count's field", "the count's up arrow",
                         "the count's down arrow", "the table's corner", "a heading", "a row's heading",
                         "a cell", "the table's empty area", QString::fromUtf8("Acquérir"), "Charger",
                         "Enregistrer", "the window's margin"};
// A left click on these does what they are for, which the tests above check.
const QStringList AGISSENT_AU_CLIC{QString::fromUtf8("Acquérir"), "Enregistrer"};
// A right click on these opens the count's own menu, as on any spin box.
const QStringList MENU_AU_CLIC_DROIT{"the count's field", "the count's up arrow", "the count's down arrow"};

// Runs of [debut, fin) where occupe() holds, gaps of up to `pont` bridged.
QVector<QPair<int, int>> plages(int debut, int fin, int pont, const std::function<bool(int)> &occupe)
{
    QVector<QPair<int, int>> trouvees;
    for (int i = debut; i < fin; ++i) {
        if (!occupe(i))
            continue;
        if (!trouvees.isEmpty() && i - trouvees.last().second <= pont + 1)
            trouvees.last().second = i;
        else
            trouvees.append({i, i});
    }
    return trouvees;
}

// The controls in the picture of the window after an acquisition: its three
// rows (the count, the table, the buttons) are bands unlike its background,
// and the table's white base starts below the headings. Empty if the picture
// shows another layout.
Commandes commandesDe(const QImage &image)
{
    const QRgb fond = image.pixel(0, 0);
    const auto rangs = plages(0, image.height(), 2, [&](int y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != fond)
                return true;
        }
        return false;
    });
    if (rangs.size() != 3)
        return {};
    const auto colonnes = [&](QPair<int, int> rang, int pont) {
        return plages(0, image.width(), pont, [&](int x) {
            for (int y = rang.first; y <= rang.second; ++y) {
                if (image.pixel(x, y) != fond)
                    return true;
            }
            return false;
        });
    };
    const auto haut = colonnes(rangs[0], 0);
    const auto table = colonnes(rangs[1], 2);
    const auto boutons = colonnes(rangs[2], 2);
    if (haut.size() < 2 || table.size() != 1 || boutons.size() != 3)
        return {};
    const int gauche = table[0].first, droite = table[0].second, dessus = rangs[1].first, dessous = rangs[1].second;
    const int milieu = (gauche + droite) / 2;
    int entetes = dessus + 2;
    while (entetes < dessous && image.pixel(milieu, entetes) != qRgb(255, 255, 255))
        ++entetes;
    // The empty area ends above the horizontal scroll bar that columns wider
    // than the window bring.
    int base = dessous - 2;
    while (base > entetes && image.pixel(milieu, base) != qRgb(255, 255, 255))
        --base;
    if (base - entetes < 20)
        return {};

    const QPair<int, int> compteur = haut.last();
    const int ligneDuCompteur = (rangs[0].first + rangs[0].second) / 2;
    const int quart = (rangs[0].second - rangs[0].first) / 4;
    const auto centre = [&](QPair<int, int> bouton) {
        return QPoint((bouton.first + bouton.second) / 2, (rangs[2].first + rangs[2].second) / 2);
    };
    const QVector<QPoint> points{
        {haut.first().first + 2, ligneDuCompteur},
        {compteur.first + (compteur.second - compteur.first) / 3, ligneDuCompteur},
        {compteur.second - 5, rangs[0].first + quart},
        {compteur.second - 5, rangs[0].second - quart},
        {gauche + 3, dessus + 3},
        {gauche + (droite - gauche) / 3, (dessus + entetes) / 2},
        {gauche + 3, entetes + 6},
        {gauche + (droite - gauche) / 3, entetes + 6},
        {milieu, base - 6},
        centre(boutons[0]),
        centre(boutons[1]),
        centre(boutons[2]),
        {1, image.height() / 2},
    };
    Commandes commandes{{}, QRect(QPoint(compteur.first, rangs[0].first), QPoint(compteur.second, rangs[0].second))};
    for (int i = 0; i < CIBLES.size(); ++i)
        commandes.points.insert(CIBLES[i], points[i]);
    return commandes;
}

// The picture without the count, whose value, selection and hover are its own.
QImage sansLeCompteur(QImage image, const Commandes &commandes)
{
    for (int y = commandes.compteur.top(); y <= commandes.compteur.bottom(); ++y) {
        for (int x = commandes.compteur.left(); x <= commandes.compteur.right(); ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    }
    return image;
}

} // namespace

// Starts the window with three readings, gives it the inputs batch by batch
// and says of the first batch after which it traced, wrote, showed anything
// else than the count, or went: after each, the focus is taken to "Charger"
// and a save ends it. lotFautif is -1 if none did.
void TestBureau::essayer(const QVector<Geste> &gestes, int parLot, int &lotFautif, QString &raison)
{
    lotFautif = -1;
    raison.clear();
    QTemporaryDir dossier;
    ProgrammeLance programme;
    const QString fenetre = lancerALHeureArretee(programme, dossier.path());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    const QString affichage = serveur.environnement().value(QStringLiteral("DISPLAY"));
    FenetreObservee vue(programme, affichage, fenetre, dossier.path());
    QVERIFY(vue.estPrete());
    SaisieX saisie(affichage);
    QVERIFY2(saisie.estPrete(), "the X server has no XTest extension");

    // The pointer rests on the window's corner, where no control shows it
    // hovers; on the way it moves over the count and out, which a menu's grab
    // may have kept from seeing it go. The count's value is typed again.
    Commandes commandes;
    const auto revenir = [&] {
        saisie.deplacer(fenetre, commandes.points.value(CIBLES[1]) + QPoint(3, 0));
        saisie.deplacer(fenetre, QPoint(0, 0));
        saisie.appuyer("n", {"Alt_L"});
        saisie.appuyer("3");
        for (int fois = 0; fois < 3; ++fois)
            saisie.appuyer("Tab");
    };
    const auto enregistrer = [&] {
        saisie.appuyer("e", {"Alt_L"});
        saisie.synchroniser();
        return true;
    };
    revenir();
    saisie.appuyer("a", {"Alt_L"});
    saisie.synchroniser();
    const QByteArrayList acquises = attendus::tracesGraineZero(attendus::ACQUISITION, attendus::HORODATAGE, 3);
    QVERIFY(vue.attendre([&] { return tracesDe(vue.sortie(), attendus::ACQUISITION).size() >= 3; }));
    const QImage avant = vue.imageApresSauvegarde(enregistrer);
    QVERIFY2(!avant.isNull(), "the first save was not seen, or the window could not be read");
    // Its traces come before the file is closed, but may be read after.
    QVERIFY(vue.attendre([&] { return tracesDe(vue.sortie(), attendus::ENREGISTREMENT).size() >= acquises.size(); }));
    QCOMPARE(tracesDe(vue.sortie(), attendus::ACQUISITION), acquises);
    commandes = commandesDe(avant);
    QVERIFY2(!commandes.points.isEmpty(), "the window's picture does not show its three rows of controls");
    const QImage attendue = sansLeCompteur(avant, commandes);

    const QByteArray sauvegarde = tracesEnregistreesAttendues(acquises).join();
    const QByteArray fichier = attendus::fichierGraineZero(attendus::HORODATAGE, 3);
    const QString chemin = dossier.filePath("datas.csv");
    QStringList evenements{"created datas.csv", "written datas.csv"};
    qsizetype lues = vue.sortie().size();
    const int lots = int((gestes.size() + parLot - 1) / parLot);
    for (int lot = 0; lot < lots && raison.isEmpty(); ++lot) {
        for (const Geste &geste : gestes.mid(lot * parLot, parLot))
            geste.faire(saisie, fenetre, commandes);
        revenir();
        const QImage apres = vue.imageApresSauvegarde(enregistrer);
        evenements << QStringLiteral("written datas.csv");
        vue.attendre([&] { return vue.sortie().size() >= lues + sauvegarde.size(); });
        const QByteArray traces = vue.sortie().mid(lues);
        lues = vue.sortie().size();
        lotFautif = lot;
        if (apres.isNull())
            raison = QStringLiteral("the window was closed or hidden");
        else if (traces != sauvegarde)
            raison = QStringLiteral("it printed on its standard error:\n") + QString::fromUtf8(traces);
        else if (vue.evenements() != evenements)
            raison = QStringLiteral("its folder saw: ") + vue.evenements().join(QStringLiteral(", "));
        else if (outils::contenu(chemin) != fichier)
            raison = QStringLiteral("datas.csv holds:\n") + QString::fromUtf8(outils::contenu(chemin));
        else if (const QImage montree = sansLeCompteur(apres, commandes); montree != attendue)
            raison = differences(montree, attendue);
    }
    if (!raison.isEmpty()) {
        programme.arreter();
        return;
    }

    // What the last batch did may come after its save: once the program has
    // ended, all it did is there.
    QByteArray sortie = vue.sortie();
    fermerEtAttendreLaFin(programme, fenetre, &sortie);
    if (QTest::currentTestFailed())
        return;
    if (tracesDe(sortie, attendus::ACQUISITION) != acquises || tracesDe(sortie, attendus::ENREGISTREMENT).size() != (lots + 1) * acquises.size())
        raison = QStringLiteral("by its end, it printed on its standard error:\n") + QString::fromUtf8(sortie);
    else if (vue.evenements() != evenements)
        raison = QStringLiteral("by its end, its folder saw: ") + vue.evenements().join(QStringLiteral(", "));
    else if (outils::contenu(chemin) != fichier)
        raison = QStringLiteral("by its end, datas.csv holds:\n") + QString::fromUtf8(outils::contenu(chemin));
    else
        lotFautif = -1;
}

// The inputs all given to one window; if a batch changes anything, the
// inputs of that batch and of the one before (whose effect may show only
// after the next save) are halved, each half on a fresh window, down to the
// one that does.
void TestBureau::balayer(const QVector<Geste> &gestes)
{
    int lot = -1;
    QString raison;
    essayer(gestes, PAR_LOT, lot, raison);
    if (QTest::currentTestFailed() || lot < 0)
        return;
    const int debut = qMax(0, lot - 1) * PAR_LOT;
    QVector<Geste> suspects = gestes.mid(debut, (lot + 1) * PAR_LOT - debut);
    while (suspects.size() > 1) {
        const int moitie = int(suspects.size() / 2);
        int echec = -1;
        QString pourquoi;
        for (const QVector<Geste> &partie : {suspects.mid(0, moitie), suspects.mid(moitie)}) {
            essayer(partie, int(partie.size()), echec, pourquoi);
            if (QTest::currentTestFailed())
                return;
            if (echec >= 0) {
                suspects = partie;
                raison = pourquoi;
                break;
            }
        }
        // Neither half alone: it takes inputs of both.
        if (echec < 0)
            break;
    }
    QStringList noms;
    for (const Geste &geste : suspects)
        noms << geste.nom;
    QFAIL(qPrintable(QStringLiteral("%1: %2").arg(noms.join(QStringLiteral(", ")), raison)));
}

void TestBureau::toutesLesTouches_data()
{
    // The keys that take the focus there from the count, after Alt+N, and the
    // modifiers held.
    QTest::addColumn<QStringList>("versLeLieu");
    QTest::addColumn<QStringList>("modificateurs");
    const QVector<QPair<QString, QStringList>> lieux{{"dans le compteur", {}}, {"sur la table", {"Tab"}}};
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
void TestBureau::toutesLesTouches()
{
    QFETCH(QStringList, versLeLieu);
    QFETCH(QStringList, modificateurs);
    SaisieX carte(serveur.environnement().value(QStringLiteral("DISPLAY")));
    QVERIFY2(carte.estPrete(), "the X server has no XTest extension");
    const QMap<int, QStringList> touches = carte.carteDuClavier();
    QVERIFY2(touches.size() > 100, qPrintable(QStringLiteral("the keyboard map has %1 keys").arg(touches.size())));

    QVector<Geste> gestes;
    for (auto touche = touches.cbegin(); touche != touches.cend(); ++touche) {
        QStringList symboles = touche.value();
        symboles.removeDuplicates();
        const bool agit = modificateurs.contains(QLatin1String("Alt_L")) && porteUnDe(symboles, AGISSENT_AVEC_ALT);
        if (agit)
            continue;
        const int code = touche.key();
        const int fois = porteUnDe(symboles, VERROUS) ? 2 : 1;
        // Alt+N leaves the focus in the count.
        const bool menu = versLeLieu.isEmpty() && porteUnDe(symboles, MENUS);
        const QString nom = QStringLiteral("keycode %1 (%2)").arg(code).arg(symboles.join(' '));
        const auto faire = [=](SaisieX &saisie, const QString &, const Commandes &) {
            saisie.appuyer("n", {"Alt_L"});
            for (const QString &versLa : versLeLieu)
                saisie.appuyer(versLa);
            const auto presser = [&] {
                for (int i = 0; i < fois; ++i)
                    saisie.appuyer(code, modificateurs);
            };
            donnerPuisFermer(saisie, presser, menu, nom);
        };
        gestes << Geste{nom, faire};
    }
    balayer(gestes);
}

// Each mouse button on each control, after an acquisition, with the same
// checks as the keys. What the count does with it (the arrows and the wheel
// change it, the middle button pastes into it, a menu's grab may leave it
// drawn as under the pointer) is left out as for the keys.
void TestBureau::tousLesBoutonsDeLaSouris()
{
    SaisieX souris(serveur.environnement().value(QStringLiteral("DISPLAY")));
    QVERIFY2(souris.estPrete(), "the X server has no XTest extension");
    QVERIFY2(souris.nombreDeBoutons() >= BOUTONS.size(),
             qPrintable(QStringLiteral("the pointer has %1 buttons").arg(souris.nombreDeBoutons())));
    QVector<Geste> gestes;
    for (const QString &cible : CIBLES) {
        for (int bouton = 1; bouton <= BOUTONS.size(); ++bouton) {
            if (bouton == 1 && AGISSENT_AU_CLIC.contains(cible))
                continue;
            const bool menu = bouton == 3 && MENU_AU_CLIC_DROIT.contains(cible);
            // A turn down or right scrolls the table wherever its rows or
            // columns outgrow it (its columns do where DejaVu alone draws
            // them), as any table does; the turn back undoes it. From where a
            // batch starts, a turn up or left scrolls nothing.
            const int retour = BOUTONS_DE_RETOUR.value(bouton);
            const QString nom = QStringLiteral("the %1 button on %2").arg(BOUTONS[bouton - 1], cible);
            const auto faire = [=](SaisieX &saisie, const QString &fenetre, const Commandes &commandes) {
                const auto cliquer = [&] {
                    saisie.cliquer(fenetre, commandes.points.value(cible), bouton);
                    if (retour)
                        saisie.cliquer(fenetre, commandes.points.value(cible), retour);
                };
                donnerPuisFermer(saisie, cliquer, menu, nom);
            };
            gestes << Geste{nom, faire};
        }
    }
    balayer(gestes);
}

QTEST_GUILESS_MAIN(TestBureau)
#include "tst_bureau.moc"
