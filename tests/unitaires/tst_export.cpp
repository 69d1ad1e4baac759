// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "captureerreurs.h"
#include "fenetredetest.h"
#include "fermeurboite.h"
#include "outils.h"
#include "panneecriture.h"
#include "processus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace attendus;
using namespace outils;

namespace {


void ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size())
        qFatal("cannot prepare %s", qPrintable(chemin));
}

// One box for the click, one for the direct call: both the same critical box.
void verifierBoitesErreur(const QVector<BoiteVue> &vues, const QString &texte)
{
    QCOMPARE(vues.size(), 2);
    for (const BoiteVue &vue : vues) {
        QCOMPARE(vue.titre, TITRE_ERREUR);
        QCOMPARE(vue.texte, texte);
        QCOMPARE(vue.icone, QMessageBox::Critical);
        QCOMPARE(vue.boutons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!vue.aUnParent);
    }
}

// The export's trace lines, as standard error would show them, and the size
// of datas.csv each time one came. Kept from the messages themselves, where
// no limit on the size of files reaches them.
QByteArrayList tracesRetenues;
QVector<qint64> taillesAuxTraces;

void retenirLesTraces(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QByteArray ligne = message.toUtf8() + '\n';
    if (type == QtDebugMsg && !tracesDe(ligne, ENREGISTREMENT).isEmpty()) {
        tracesRetenues << ligne;
        taillesAuxTraces << QFileInfo("datas.csv").size();
    }
}

// From now to its end, the export's traces are kept as they come.
class TracesRetenues
{
public:
    TracesRetenues()
        : precedent(qInstallMessageHandler(retenirLesTraces))
    {
        tracesRetenues.clear();
        taillesAuxTraces.clear();
    }
    ~TracesRetenues() { qInstallMessageHandler(precedent); }
    TracesRetenues(const TracesRetenues &) = delete;
    TracesRetenues &operator=(const TracesRetenues &) = delete;

private:
    QtMessageHandler precedent;
};

// The mode bits of a file, as ls shows them in octal.
QString modeDe(const char *chemin)
{
    struct stat etat{};
    if (stat(chemin, &etat) != 0)
        return QStringLiteral("no file");
    return QString::asprintf("%04o", unsigned(etat.st_mode & 07777));
}

// Root's TMPDIR may be a folder that only root may enter, as libpam-tmpdir
// makes it: the ordinary user works in one of its own, where every user may
// make one. It goes when the suite ends.
void prendreUnDossierTemporaire()
{
    static QTemporaryDir dossier(QStringLiteral("/tmp/tst_export-XXXXXX"));
    if (!dossier.isValid() || !qputenv("TMPDIR", QFile::encodeName(dossier.path())))
        qFatal("cannot make a temporary folder of this user's own");
}

// Permissions stop nothing for root, so this suite runs as an ordinary user.
void devenirUtilisateurOrdinaire()
{
    if (geteuid() != 0)
        return;
    const gid_t nogroup = 65534;
    const uid_t nobody = 65534;
    // Changing user makes the process undumpable, which blinds LeakSanitizer.
    if (setgroups(0, nullptr) != 0 || setresgid(nogroup, nogroup, nogroup) != 0
        || setresuid(nobody, nobody, nobody) != 0 || prctl(PR_SET_DUMPABLE, 1) != 0) {
        std::perror("dropping root");
        std::exit(EXIT_FAILURE);
    }
    prendreUnDossierTemporaire();
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void enteteSeuleSansMesures_data();
    void enteteSeuleSansMesures();
    void lignesTracesEtVirgules();
    void lignesLitteralesDUneGraine();
    void chaqueLigneEcriteDesSaTrace();
    void fichierPlusLongRemplaceEnEntier();
    void deuxExportsIdentiques();
    void modeDuFichier_data();
    void modeDuFichier();
    void ouvertureRefusee_data();
    void ouvertureRefusee();
    void ecritureRefusee_data();
    void ecritureRefusee();
    void lireCSVNeFaitRien();

private:
    void acquerir(int nombre);

    QScopedPointer<FenetreDeTest> banc;
    MaFenetre *fenetre = nullptr;
};

void TestExport::initTestCase()
{
    // QtTest's crash handler, installed after main() ran, would catch a
    // SIGPIPE that the program lets through; the program must ignore it itself.
    std::signal(SIGPIPE, SIG_DFL);
    preparerProcessus();
}

void TestExport::init()
{
    banc.reset(new FenetreDeTest);
    fenetre = banc->fenetre();
}

void TestExport::cleanup()
{
    // Writable again, so that the temporary folder can be removed; most tests make no such folder.
    QFile::setPermissions(banc->dossier() + "/lecture-seule",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    fenetre = nullptr;
    banc.reset();
}

void TestExport::acquerir(int nombre)
{
    choisirNombre(fenetre, nombre);
    cliquer(fenetre, "acquerir");
    QCOMPARE(table(fenetre)->rowCount(), nombre);
}

void TestExport::enteteSeuleSansMesures_data()
{
    QTest::addColumn<bool>("acquisitionVide");
    QTest::newRow("jamais acquis") << false;
    QTest::newRow("acquisition de zero") << true;
}

void TestExport::enteteSeuleSansMesures()
{
    QFETCH(bool, acquisitionVide);
    if (acquisitionVide)
        acquerir(0);

    FermeurBoite fermeur;
    CaptureErreurs capture;
    cliquer(fenetre, "enregistrer");
    QVERIFY(tracesDe(capture.terminer()).isEmpty());

    QCOMPARE(contenu("datas.csv"), ENTETE);
    QVERIFY(fermeur.vues().isEmpty());
}

void TestExport::lignesTracesEtVirgules()
{
    acquerir(99);
    const QList<LigneTable> lignesTable = lignesVues(table(fenetre));

    FermeurBoite fermeur;
    CaptureErreurs capture;
    cliquer(fenetre, "enregistrer");
    const QByteArrayList traces = decouperLignes(capture.terminer());

    const QByteArray attendu = fichierCsv(lignesTable);
    QCOMPARE(contenu("datas.csv"), attendu);

    QCOMPARE(traces.size(), lignesTable.size());
    for (int i = 0; i < lignesTable.size(); ++i)
        QCOMPARE(traces[i], ligneTrace(attendus::ENREGISTREMENT, lignesTable[i]));
    // 99 random hundredths all being whole degrees would be a fault of its own.
    QVERIFY(std::any_of(lignesTable.cbegin(), lignesTable.cend(),
                        [](const LigneTable &ligne) { return ligne.temperature.contains('.'); }));
    QVERIFY(!QString::fromUtf8(attendu).section('\n', 1).contains('.'));
    QVERIFY(fermeur.vues().isEmpty());
    QVERIFY(fenetre->ecrireCSV());
}

void TestExport::lignesLitteralesDUneGraine()
{
    choisirNombre(fenetre, 3);
    fenetre->semer(0);
    cliquer(fenetre, "acquerir");
    const QList<LigneTable> lignesTable = lignesVues(table(fenetre));
    const QString horodatage = lignesTable.value(0).horodatage;
    QCOMPARE(lignesTable, lignesGraineZero(horodatage, 3));

    CaptureErreurs capture;
    cliquer(fenetre, "enregistrer");
    const QByteArrayList traces = decouperLignes(capture.terminer());

    QCOMPARE(contenu("datas.csv"), fichierGraineZero(horodatage, 3));
    QCOMPARE(traces, tracesGraineZero(attendus::ENREGISTREMENT, horodatage, 3));
}

void TestExport::chaqueLigneEcriteDesSaTrace()
{
    acquerir(5);
    const QList<LigneTable> lignesTable = lignesVues(table(fenetre));
    {
        TracesRetenues retenues;
        cliquer(fenetre, "enregistrer");
    }

    // When measurement i is traced, the header and the i lines before it are on disk, no more.
    QVector<qint64> attendues;
    qint64 taille = ENTETE.size();
    for (const LigneTable &ligne : lignesTable) {
        attendues << taille;
        taille += ligneCsv(ligne).size();
    }
    QCOMPARE(taillesAuxTraces, attendues);
    QCOMPARE(QFileInfo("datas.csv").size(), taille);
}

void TestExport::fichierPlusLongRemplaceEnEntier()
{
    ecrire("datas.csv", QByteArray(5000, 'x') + "\n\"ancien\";\"1,0\"\n");
    acquerir(2);
    cliquer(fenetre, "enregistrer");
    QCOMPARE(contenu("datas.csv"), fichierCsv(lignesVues(table(fenetre))));
}

void TestExport::deuxExportsIdentiques()
{
    acquerir(12);
    cliquer(fenetre, "enregistrer");
    const QByteArray premier = contenu("datas.csv");
    cliquer(fenetre, "enregistrer");
    QCOMPARE(contenu("datas.csv"), premier);
    QCOMPARE(premier.count('\n'), 13);
}

void TestExport::modeDuFichier_data()
{
    QTest::addColumn<int>("masque");
    QTest::addColumn<int>("modeAvant"); // -1: no datas.csv before the export
    QTest::addColumn<QString>("modeApres");
    QTest::newRow("nouveau, umask 022") << 022 << -1 << "0644";
    QTest::newRow("nouveau, umask 002") << 002 << -1 << "0664";
    QTest::newRow("nouveau, umask 077") << 077 << -1 << "0600";
    QTest::newRow("remplace en 0640, umask 022") << 022 << 0640 << "0640";
    QTest::newRow("remplace en 0640, umask 077") << 077 << 0640 << "0640";
}

void TestExport::modeDuFichier()
{
    QFETCH(int, masque);
    QFETCH(int, modeAvant);
    QFETCH(QString, modeApres);
    if (modeAvant >= 0) {
        ecrire("datas.csv", "\"01/01/2000 00:00\";\"25\"\n");
        QCOMPARE(chmod("datas.csv", mode_t(modeAvant)), 0);
    }
    acquerir(2);

    const mode_t masqueDuTest = umask(mode_t(masque));
    cliquer(fenetre, "enregistrer");
    umask(masqueDuTest);

    QCOMPARE(modeDe("datas.csv"), modeApres);
    QCOMPARE(contenu("datas.csv"), fichierCsv(lignesVues(table(fenetre))));
}

void TestExport::ouvertureRefusee_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("dossier non inscriptible") << "dossier";
    QTest::newRow("fichier en lecture seule") << "fichier";
    QTest::newRow("dossier nomme datas.csv") << "homonyme";
}

void TestExport::ouvertureRefusee()
{
    QFETCH(QString, cas);
    const QByteArray ancien = "\"01/01/2000 00:00\";\"25\"\n";
    if (cas == "dossier") {
        QVERIFY(QDir().mkdir("lecture-seule"));
        QVERIFY(QFile::setPermissions("lecture-seule", QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QVERIFY(QDir::setCurrent("lecture-seule"));
        QVERIFY2(access(".", W_OK) != 0, "this user can still write in the folder");
    } else if (cas == "fichier") {
        ecrire("datas.csv", ancien);
        QVERIFY(QFile::setPermissions("datas.csv", QFileDevice::ReadOwner));
        QVERIFY2(access("datas.csv", W_OK) != 0, "this user can still write the file");
    } else {
        QVERIFY(QDir().mkdir("datas.csv"));
    }
    acquerir(3);
    const QList<LigneTable> avant = lignesVues(table(fenetre));

    FermeurBoite fermeur;
    CaptureErreurs capture;
    cliquer(fenetre, "enregistrer");
    QVERIFY(!fenetre->ecrireCSV());
    QVERIFY(tracesDe(capture.terminer()).isEmpty());

    verifierBoitesErreur(fermeur.vues(), ERREUR_OUVERTURE);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lignesVues(table(fenetre)), avant);
    if (cas == "fichier")
        QCOMPARE(contenu("datas.csv"), ancien);
    else if (cas == "dossier")
        QVERIFY(!QFileInfo::exists("datas.csv"));
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
}

void TestExport::ecritureRefusee_data()
{
    // How many readings each export traces: those up to the one whose line
    // the file refused, none when it refused the header.
    QTest::addColumn<QString>("panne");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("tracees");
    QTest::newRow("disque plein, entete seule") << "plein" << 0 << 0;
    QTest::newRow("disque plein, avec mesures") << "plein" << 4 << 0;
    QTest::newRow("plein apres deux lignes") << "limite" << 4 << 3;
    QTest::newRow("plein apres deux lignes, de la place avant la fermeture") << "passagere" << 4 << 3;
    QTest::newRow("refus a la fermeture, entete seule") << "fermeture" << 0 << 0;
    QTest::newRow("refus a la fermeture, avec mesures") << "fermeture" << 4 << 4;
    QTest::newRow("tube dont le lecteur est parti") << "tube" << 4 << 1;
}

void TestExport::ecritureRefusee()
{
    QFETCH(QString, panne);
    QFETCH(int, nombre);
    QFETCH(int, tracees);
    acquerir(nombre);
    const QList<LigneTable> lignesTable = lignesVues(table(fenetre));
    // Room for the header and two lines, and part of the third.
    const qint64 limite = ENTETE.size() + ligneCsv(lignesTable.value(0)).size() * 2 + 10;
    if (panne == "plein") {
        if (!QFileInfo("/dev/full").isWritable())
            QSKIP("this system has no writable /dev/full to stand for a full disk");
        QVERIFY(QFile::link("/dev/full", "datas.csv"));
    } else if (panne == "tube") {
        QCOMPARE(mkfifo("datas.csv", 0600), 0);
    }

    FermeurBoite fermeur;
    TracesRetenues retenues;
    {
        PanneEcriture parBouton(panne, limite);
        cliquer(fenetre, "enregistrer");
        QVERIFY(panne != "tube" || parBouton.lecteurParti());
        QVERIFY(panne != "passagere" || parBouton.placeRevenue());
    }
    {
        PanneEcriture parAppel(panne, limite);
        QVERIFY(!fenetre->ecrireCSV());
        QVERIFY(panne != "tube" || parAppel.lecteurParti());
        QVERIFY(panne != "passagere" || parAppel.placeRevenue());
    }
    verifierBoitesErreur(fermeur.vues(), ERREUR_ECRITURE);
    if (QTest::currentTestFailed())
        return;
    // No reading past the refused line is traced as saved.
    QByteArrayList attendues;
    for (const LigneTable &ligne : lignesTable.mid(0, tracees))
        attendues << ligneTrace(attendus::ENREGISTREMENT, ligne);
    QCOMPARE(tracesRetenues, attendues + attendues);
    QCOMPARE(lignesVues(table(fenetre)), lignesTable);
    if (panne == "limite") {
        // The lines written before the disk filled are there: it failed late.
        const QByteArray ecrit = contenu("datas.csv");
        QCOMPARE(ecrit.size(), limite);
        QVERIFY(ecrit.startsWith(ENTETE + ligneCsv(lignesTable[0]) + ligneCsv(lignesTable[1])));
    } else if (panne == "fermeture") {
        QCOMPARE(contenu("datas.csv"), fichierCsv(lignesTable));
    } else if (panne == "passagere") {
        // The disk had room again before the close, which succeeded, yet the
        // file lacks lines: only the stream knows that it stopped writing.
        const QByteArray ecrit = contenu("datas.csv");
        const QByteArray attendu = fichierCsv(lignesTable);
        QVERIFY2(ecrit.size() >= limite && ecrit.size() < attendu.size() && attendu.startsWith(ecrit),
                 qPrintable(QStringLiteral("datas.csv should be short: %1 of %2 bytes")
                                .arg(ecrit.size()).arg(attendu.size())));
    }
}

void TestExport::lireCSVNeFaitRien()
{
    ecrire("datas.csv", ENTETE + "\"01/01/2000 00:00\";\"25\"\n");
    acquerir(2);
    const QList<LigneTable> avant = lignesVues(table(fenetre));
    QVERIFY(!fenetre->lireCSV("datas.csv"));
    QCOMPARE(lignesVues(table(fenetre)), avant);
}

int main(int argc, char **argv)
{
    preparerProcessus();
    devenirUtilisateurOrdinaire();
    QApplication application(argc, argv);
    TestExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_export.moc"
