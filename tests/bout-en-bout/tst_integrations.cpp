// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "dossiersprives.h"
#include "horlogeduprogramme.h"
#include "outils.h"
#include "programmelance.h"
#include "programmesurx.h"
#include "reglagesneutres.h"
#include "serveurx.h"
#include "touches.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/types.h>

using attendus::tracesDe;

namespace {

// The Qt series of the release's Plasma, as the system that runs the suite
// tells it: Debian 12's Plasma 5 is built on Qt 5, later releases' Plasma 6 on Qt 6.
int serieDePlasma()
{
    QFile description(QStringLiteral("/etc/os-release"));
    if (!description.open(QIODevice::ReadOnly))
        qFatal("/etc/os-release cannot be read");
    for (const QByteArray &ligne : description.readAll().split('\n')) {
        if (ligne == "VERSION_ID=\"12\"")
            return 5;
    }
    return 6;
}

// The platform theme and widget style plugins mapped into a running process.
QStringList greffonsDApparence(const ProcessusLie &processus)
{
    static const QRegularExpression greffon(QStringLiteral("/plugins/(platformthemes|styles)/"));
    return processus.fichiersProjetes().filter(greffon);
}

// A KDE colour scheme chosen, as Plasma's settings write it: its colours, and its name.
bool choisirCouleurs(const QProcessEnvironment &env, const QString &couleurs)
{
    if (couleurs.isEmpty())
        return true;
    const QByteArray schema = outils::contenu("/usr/share/color-schemes/" + couleurs + ".colors");
    QFile globales(QDir(env.value(QStringLiteral("XDG_CONFIG_HOME"))).filePath(QStringLiteral("kdeglobals")));
    return !schema.isEmpty() && globales.open(QIODevice::WriteOnly)
           && globales.write(schema + "\n[General]\nColorScheme=" + couleurs.toUtf8() + "\n") >= 0;
}

// The program and its desktop entry where installed ones are found: Qt gives
// the desktop the program's name, by which a desktop portal looks the entry
// up, and takes it only if its command is on the PATH.
bool installerCommeLePaquet(QProcessEnvironment &env, const QDir &racine)
{
    const QDir donnees(env.value(QStringLiteral("XDG_DATA_HOME")));
    if (!racine.mkdir(QStringLiteral("bin"))
        || !QFile::link(QStringLiteral(QUILLEMAR_BINAIRE), racine.filePath(QStringLiteral("bin/quillemar")))
        || !donnees.mkdir(QStringLiteral("applications"))
        || !QFile::copy(QStringLiteral(QUILLEMAR_ENTREE_BUREAU),
                        donnees.filePath(QStringLiteral("applications/")
                                         + QFileInfo(QStringLiteral(QUILLEMAR_ENTREE_BUREAU)).fileName())))
        return false;
    env.insert(QStringLiteral("PATH"), racine.filePath(QStringLiteral("bin")) + ':' + env.value(QStringLiteral("PATH")));
    return true;
}

// The processes of a session: every one with its runtime folder.
QList<pid_t> processusDeLaSession(const QString &execution)
{
    const QByteArray marque = "XDG_RUNTIME_DIR=" + execution.toUtf8();
    QList<pid_t> resultat;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({"[0-9]*"}, QDir::Dirs)) {
        const QByteArrayList variables = outils::contenu("/proc/" + pid + "/environ").split('\0');
        if (variables.contains(marque))
            resultat << pid_t(pid.toInt());
    }
    return resultat;
}

// The file systems mounted under this folder, the deepest first.
QStringList montagesSous(const QString &dossier)
{
    QStringList points;
    for (const QByteArray &ligne : outils::contenu(QStringLiteral("/proc/self/mountinfo")).split('\n')) {
        const QByteArrayList champs = ligne.split(' ');
        if (champs.size() > 4 && champs[4].startsWith(dossier.toUtf8() + '/'))
            points << QString::fromUtf8(champs[4]);
    }
    std::sort(points.begin(), points.end(), std::greater<QString>());
    return points;
}

// Unmounts it at once, or once it is no longer in use: as root directly, else
// through FUSE's helper, which lets a user unmount the file systems they mounted.
bool detacher(const QString &point)
{
    return umount2(QFile::encodeName(point).constData(), MNT_DETACH) == 0
           || QProcess::execute(QStringLiteral("fusermount3"), {"-u", "-z", point}) == 0;
}

// A session bus, whose socket is in the runtime folder and goes with it.
bool demarrerBus(ProcessusLie &bus, QProcessEnvironment &env)
{
    bus.setProcessEnvironment(env);
    bus.setStandardErrorFile(QProcess::nullDevice());
    bus.start(QStringLiteral("dbus-daemon"),
              {"--session", "--nofork", "--nopidfile", "--print-address=1",
               "--address=unix:dir=" + env.value(QStringLiteral("XDG_RUNTIME_DIR"))});
    if (!bus.waitForStarted(10000) || !QTest::qWaitFor([&] { return bus.canReadLine(); }, 10000))
        return false;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(bus.readLine().trimmed()));
    return true;
}

} // namespace

// The main path by keyboard on the real program, under each desktop's Qt
// integration as Debian packages it; whatever the integration itself prints,
// a bare window of the same widgets prints too.
class TestIntegrations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void parcoursAuClavier_data();
    void parcoursAuClavier();

private:
    QProcessEnvironment environnementDeSession(const QStringList &reglages, const QString &couleurs);
    QString demarrer(ProgrammeLance &processus, const QProcessEnvironment &env, const QString &dossier);
    bool fermer(ProcessusLie &processus, const QString &fenetre, QByteArray &erreurs);

    ReglagesNeutres reglages;
    ServeurX serveur;
    // The row's session: its folders, then its bus.
    QScopedPointer<QTemporaryDir> dossier;
    ProcessusLie bus;
};

void TestIntegrations::initTestCase()
{
    QVERIFY2(serveur.demarrer(), "Xvfb did not start");
}

void TestIntegrations::cleanup()
{
    // The services the bus started go with it, and the file system a desktop
    // portal mounts in the runtime folder with them.
    bus.arreter();
    if (!dossier)
        return;
    const QString execution = QDir(dossier->path()).filePath(QStringLiteral("xdg_runtime_dir"));
    for (pid_t pid : processusDeLaSession(execution))
        kill(pid, SIGTERM);
    if (!QTest::qWaitFor([&] { return processusDeLaSession(execution).isEmpty(); }, 5000)) {
        for (pid_t pid : processusDeLaSession(execution))
            kill(pid, SIGKILL);
    }
    // A desktop portal ended by a signal may leave its file system mounted
    // with no one behind it: the end of the session unmounts what is left in
    // the runtime folder, as logind does at logout.
    for (const QString &point : montagesSous(dossier->path()))
        detacher(point);
    QVERIFY2(QTest::qWaitFor([&] { return montagesSous(dossier->path()).isEmpty(); }, 10000),
             "a file system stays mounted in the session's folder");
    dossier.reset();
}

void TestIntegrations::parcoursAuClavier_data()
{
    // Settings a session makes, the KDE colour scheme chosen (none: the
    // default one), and parts of the paths of the plugins that must be mapped.
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<QString>("couleurs");
    QTest::addColumn<QStringList>("greffons");
    QTest::newRow("sans theme") << QStringList() << QString() << QStringList();
    // Each Debian release has Plasma's integration for one Qt series only.
    const int seriePlasma = serieDePlasma();
    if (QT_VERSION_MAJOR == seriePlasma) {
        const QStringList plasma{"XDG_CURRENT_DESKTOP=KDE", "XDG_SESSION_DESKTOP=KDE", "DESKTOP_SESSION=plasma",
                                 "KDE_FULL_SESSION=true",
                                 QStringLiteral("KDE_SESSION_VERSION=%1").arg(seriePlasma),
                                 "QT_QPA_PLATFORMTHEME=kde"};
        const QStringList kde{"/platformthemes/KDEPlasmaPlatformTheme", "/styles/breeze"};
        QTest::newRow("KDE") << plasma << QString() << kde;
        QTest::newRow("KDE, Breeze sombre") << plasma << "BreezeDark" << kde;
    }
    const QStringList gnome{"XDG_CURRENT_DESKTOP=GNOME", "XDG_SESSION_DESKTOP=gnome", "DESKTOP_SESSION=gnome"};
    const QStringList gtk{"/platformthemes/libqgtk3.so"};
    QTest::newRow("GNOME") << gnome << QString() << gtk;
    QTest::newRow("GNOME, Adwaita sombre") << gnome + QStringList{"GTK_THEME=Adwaita:dark"} << QString() << gtk;
}

// A home, settings and a session bus of its own, then the session's settings.
QProcessEnvironment TestIntegrations::environnementDeSession(const QStringList &reglages, const QString &couleurs)
{
    dossier.reset(new QTemporaryDir);
    QProcessEnvironment env = serveur.environnement();
    for (const QString &reglage : reglages)
        env.insert(reglage.section('=', 0, 0), reglage.section('=', 1));
    if (!avecDossiersPrives(env, QDir(dossier->path())) || !installerCommeLePaquet(env, QDir(dossier->path()))
        || !choisirCouleurs(env, couleurs) || !demarrerBus(bus, env))
        return QProcessEnvironment();
    return env;
}

// Starts a program and gives the X id of its window, focused, once it is
// shown, or an empty string if it never is or cannot be focused.
QString TestIntegrations::demarrer(ProgrammeLance &processus, const QProcessEnvironment &env, const QString &dossier)
{
    if (!processus.lancer(dossier, env))
        return QString();
    return serveur.fenetreFocaliseeDuProcessus(processus.processId());
}

// Closes the window as a window manager does; whether the process then ended
// by itself with status 0, and the rest of its standard error.
bool TestIntegrations::fermer(ProcessusLie &processus, const QString &fenetre, QByteArray &erreurs)
{
    if (!serveur.demanderFermeture(fenetre) || !processus.waitForFinished(PATIENCE_MS))
        return false;
    erreurs += processus.readAllStandardError();
    return processus.finiSansErreur(erreurs);
}

void TestIntegrations::parcoursAuClavier()
{
    QFETCH(QStringList, reglages);
    QFETCH(QString, couleurs);
    QFETCH(QStringList, greffons);
    // The integrations read the wall clock any number of times: it stands
    // still, for stamps known in advance.
    const QProcessEnvironment env = avecHorlogeArretee(environnementDeSession(reglages, couleurs));
    QVERIFY2(env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), "the session could not be set up");

    ProgrammeLance nue(QStringLiteral(QUILLEMAR_FENETRE_NUE));
    const QString fenetreNue = demarrer(nue, env, dossier->path());
    QVERIFY2(!fenetreNue.isEmpty(), "no bare window appeared");
    QByteArray erreursNue;
    QVERIFY2(fermer(nue, fenetreNue, erreursNue), "the bare window did not end well when closed");

    ProgrammeLance programme;
    const QString fenetre = demarrer(programme, env, dossier->path());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    const QStringList charges = greffonsDApparence(programme);
    for (const QString &greffon : greffons)
        QVERIFY2(!charges.filter(greffon).isEmpty(), qPrintable(greffon + " is not loaded: " + charges.join(' ')));
    if (greffons.isEmpty())
        QVERIFY2(charges.isEmpty(), qPrintable(charges.join(' ') + " is loaded"));

    // From the window's first state: the count, by its shortcut, replaced whole.
    QVERIFY(ProgrammeSurX(serveur).acquerirParLesRaccourcis("3"));
    QByteArray sortie;
    QVERIFY2(QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return tracesDe(sortie, attendus::ACQUISITION).size() >= 3;
    }, PATIENCE_MS), sortie.constData());
    // Seed 0, the clock standing on a whole second.
    QCOMPARE(tracesDe(sortie, attendus::ACQUISITION), attendus::tracesGraineZero(attendus::ACQUISITION, attendus::HORODATAGE, 3));

    QVERIFY(serveur.agir({"key", touches::raccourciXdotool("enregistrer")}));
    const QByteArray attendu = attendus::fichierGraineZero(attendus::HORODATAGE, 3);
    const QString chemin = dossier->filePath("datas.csv");
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(chemin).size() == attendu.size(); }, PATIENCE_MS));
    QCOMPARE(outils::contenu(chemin), attendu);

    QVERIFY2(fermer(programme, fenetre, sortie), "the program did not end well when its window was closed");
    QCOMPARE(tracesDe(sortie, attendus::ENREGISTREMENT), attendus::tracesGraineZero(attendus::ENREGISTREMENT, attendus::HORODATAGE, 3));

    // Lines of the integration's own are there for any program: the bare window's.
    const QByteArrayList deLaNue = attendus::autresLignes(erreursNue);
    QByteArrayList enPlus;
    for (const QByteArray &ligne : attendus::autresLignes(sortie)) {
        if (!deLaNue.contains(ligne))
            enPlus << ligne;
    }
    QVERIFY2(enPlus.isEmpty(), ("not from the bare window:\n" + enPlus.join('\n')).constData());
}

QTEST_GUILESS_MAIN(TestIntegrations)
#include "tst_integrations.moc"
