// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "compositeur.h"
#include "controlesalecran.h"
#include "controles.h"
#include "differencesdimages.h"
#include "entreebureau.h"
#include "fenetrewaylandobservee.h"
#include "outils.h"
#include "programmelance.h"
#include "reglagesneutres.h"
#include "touches.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>
#include <QVersionNumber>

#include <functional>

using attendus::ligneDe;
using attendus::lignesDe;
using attendus::tracesDe;
using attendus::tracesEnregistreesAttendues;

namespace {

// What a person has the compositor do to a window (its key bindings give
// these commands), then what its tree shows once it is done.
struct Action
{
    // What the window's picture is compared with once it is done: the bare
    // window's after the same actions (all but HORS_DE_LA_REFERENCE); and
    // where the window is back at its first size, the table as it was at
    // first too.
    enum Image { CommeLaFenetreNue, CommeAuDebut, NonComparee };

    QString nom;
    std::function<bool(qint64 pid)> faire;
    Image image;
};

int largeur(const QJsonObject &fenetre)
{
    return fenetre.value(QStringLiteral("rect")).toObject().value(QStringLiteral("width")).toInt();
}

bool focalisee(const QJsonObject &fenetre)
{
    return fenetre.value(QStringLiteral("focused")).toBool();
}

// The bare window, built from the window's description as a plain Qt window.
const QString FENETRE_NUE = QStringLiteral(QUILLEMAR_FENETRE_NUE);

// What the program's picture is compared with the bare window's without:
// the table, whose rows are the program's own, and the button that the save
// ending each step presses, whose release the compositor may show only a
// moment after the file is written.
const QStringList HORS_DE_LA_REFERENCE{QStringLiteral("table"), QStringLiteral("enregistrer")};

} // namespace

// The real program as a native Wayland client, on a compositor of its own,
// driven by keyboard and closed by the compositor, as a user of a Wayland
// desktop would: run again and again, since its toolkit's teardown there
// used to hang now and then, and once more with that teardown held for good,
// which only the program's bounded end lets it survive; then what the
// compositor does to its window at a person's request, against the bare window.
class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parcoursComplet_data();
    void parcoursComplet();
    void actionsDuCompositeur();

private:
    bool boiteOuverte(qint64 pid) const;
    void taper(const QStringList &arguments) const;

    QVector<Action> actions() const;
    Action commande(const QString &nom, const QString &texte, const std::function<bool(const QJsonObject &)> &faite,
                    Action::Image image = Action::CommeLaFenetreNue) const;
    bool allerEtRevenir(qint64 pid) const;
    bool redessineeEnEntier(qint64 pid) const;
    void acquerir(FenetreWaylandObservee &vue, int nombre) const;
    bool attendreLaFenetre(qint64 pid, const std::function<bool(const QJsonObject &)> &faite) const;
    void verifierLaSauvegarde(const QString &etape, FenetreWaylandObservee &vue, const QByteArrayList &sauvegarde,
                              int &tracees, QStringList &evenements) const;
    void commeLaFenetreNue(const QVector<QImage> &vues) const;
    void commeLaReference(const QString &etape, qint64 pid, const QImage &vue) const;

    ReglagesNeutres reglages;
    Compositeur compositeur;
    // The program's window at first, after its acquisition.
    QImage premiere;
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
        fenetre = compositeur.fenetrePrincipale(pid);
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

bool TestWayland::attendreLaFenetre(qint64 pid, const std::function<bool(const QJsonObject &)> &faite) const
{
    return QTest::qWaitFor([&] { return faite(compositeur.fenetrePrincipale(pid)); }, PATIENCE_MS);
}

Action TestWayland::commande(const QString &nom, const QString &texte,
                             const std::function<bool(const QJsonObject &)> &faite, Action::Image image) const
{
    // "%1" is the window's process, where the command names one.
    const auto faire = [this, texte, faite](qint64 pid) {
        return compositeur.commander(QString(texte).replace(QLatin1String("%1"), QString::number(pid)))
            && attendreLaFenetre(pid, faite);
    };
    return Action{nom, faire, image};
}

// Another client shows and takes the focus; the compositor gives it back,
// away and back again, as a person's key would; the other client goes, and
// the window has the output to itself again.
bool TestWayland::allerEtRevenir(qint64 pid) const
{
    QTemporaryDir dossier;
    ProgrammeLance autre(FENETRE_NUE);
    autre.setStandardErrorFile(QProcess::nullDevice());
    const Action focaliser = commande(QString(), QStringLiteral("[pid=%1] focus"), focalisee);
    const bool fait = autre.lancer(dossier.path(), compositeur.environnement())
        && attendreLaFenetre(autre.processId(), focalisee) && focaliser.faire(pid)
        && focaliser.faire(autre.processId()) && focaliser.faire(pid) && compositeur.fermer(autre.processId())
        && attendreLaFenetre(pid, [](const QJsonObject &fenetre) {
               return focalisee(fenetre) && largeur(fenetre) == 1280;
           })
        && redessineeEnEntier(pid);
    // Qt draws the frame of the control that has the focus again, or not,
    // as the window gets the focus back: in no run on Debian testing's Qt
    // 6.11, now and then on Debian 12's 6.4, in the bare window as in the
    // program. Moving the focus away and back, as a person's Tab would,
    // draws it in both.
    if (fait) {
        taper(touches::tabulationsWtype("charger", "enregistrer"));
        taper(touches::tabulationsWtype("enregistrer", "charger"));
    }
    // Its toolkit's teardown may hang on Wayland, where it has no bound of
    // its own: its window's going is what counts, then the process is ended.
    autre.arreter();
    return fait;
}

// Qt takes in that the keyboard is back in a window only a round trip to the
// compositor later, and until then matches keys with no shortcut. Once the
// window has drawn itself at its full width again (its count as at first),
// it has read the keyboard's return and asked for that round trip before:
// keys typed from then on reach it after the answer.
bool TestWayland::redessineeEnEntier(qint64 pid) const
{
    const ControlesALEcran auDebut(premiere);
    return QTest::qWaitFor([&] {
        const QImage image = compositeur.imageDe(compositeur.fenetrePrincipale(pid));
        return auDebut.seulement(image, QStringLiteral("compteur")) == auDebut.seulement(premiere, QStringLiteral("compteur"));
    }, PATIENCE_MS);
}

// The acquisition's shortcut, typed again as long as no acquisition is
// traced: Qt may have the keyboard of the window that has just shown
// without having taken it in (above). A key that was only late acquires
// once more, which the table shows as well; the save that follows comes
// after all of them.
void TestWayland::acquerir(FenetreWaylandObservee &vue, int nombre) const
{
    const auto acquises = [&] { return tracesDe(vue.sortie(), attendus::ACQUISITION).size() >= nombre; };
    QElapsedTimer attente;
    attente.start();
    do {
        taper(touches::raccourciWtype("acquerir"));
        QElapsedTimer cetteFois;
        cetteFois.start();
        vue.attendre([&] { return acquises() || cetteFois.elapsed() > 2000; });
    } while (!acquises() && attente.elapsed() < PATIENCE_MS && !QTest::currentTestFailed());
    QVERIFY2(acquises(), "no acquisition was traced");
}

QVector<Action> TestWayland::actions() const
{
    const auto cle = [](const char *nom) { return QLatin1String(nom); };
    const auto plein = [cle](int mode) {
        return [cle, mode](const QJsonObject &fenetre) { return fenetre.value(cle("fullscreen_mode")).toInt() == mode; };
    };
    const auto genre = [cle](const char *nom) {
        return [cle, nom](const QJsonObject &fenetre) { return fenetre.value(cle("type")).toString() == cle(nom); };
    };
    const auto large = [](int pixels) { return [pixels](const QJsonObject &fenetre) { return largeur(fenetre) == pixels; }; };
    const auto aGauche = [cle](const QJsonObject &fenetre) {
        return fenetre.value(cle("rect")).toObject().value(cle("x")).toInt() == 100;
    };
    // The output is 1280 pixels wide; at scale 2 it holds 640 of the window's.
    // While its scale changes, Qt may go on drawing the frames of buttons
    // and of the count as it drew them at the old scale, enlarged: in the
    // program's window, drawn again for its save at that moment, about one
    // run in five here, on both series. That picture depends on the moment;
    // the next, at scale 1 again, does not.
    return {
        commande("full screen", "[pid=%1] fullscreen enable", plein(1)),
        commande("full screen left", "[pid=%1] fullscreen disable", plein(0), Action::CommeAuDebut),
        commande("floating", "[pid=%1] floating enable", genre("floating_con")),
        commande("floating, resized to 500x400", "[pid=%1] resize set 500 400", large(500)),
        commande("floating, moved", "[pid=%1] move position 100 100", aGauche),
        commande("floating, resized to 300x200", "[pid=%1] resize set 300 200", large(300)),
        commande("tiled again", "[pid=%1] floating disable", genre("con"), Action::CommeAuDebut),
        Action{"the focus to another client and back", [this](qint64 pid) { return allerEtRevenir(pid); }, Action::CommeAuDebut},
        commande("the output's scale set to 2", "output * scale 2", large(640), Action::NonComparee),
        commande("the output's scale back to 1", "output * scale 1", large(1280), Action::CommeAuDebut),
    };
}

// Each step ends with a save, which shows the program has handled all it
// was given before: since the last one, the save's traces (which may be
// read after its file is written) and its file, and nothing else.
void TestWayland::verifierLaSauvegarde(const QString &etape, FenetreWaylandObservee &vue,
                                       const QByteArrayList &sauvegarde, int &tracees, QStringList &evenements) const
{
    evenements << QStringLiteral("written datas.csv");
    QVERIFY2(vue.attendre([&] { return tracesDe(vue.sortie()).size() >= tracees + sauvegarde.size(); }),
             qPrintable(etape + ": the program ended"));
    const QByteArrayList depuis = tracesDe(vue.sortie()).mid(tracees);
    tracees += int(depuis.size());
    QVERIFY2(depuis == sauvegarde, qPrintable(etape + ": besides the save, it traced:\n" + QString::fromUtf8(depuis.join())));
    QVERIFY2(vue.evenements() == evenements,
             qPrintable(etape + ": its folder saw: " + vue.evenements().join(QStringLiteral(", "))));
}

// What the compositor does to a window at a person's request, after an
// acquisition, the focus on "Charger", where no text cursor blinks: nothing
// traced but the saves that end each step, nothing written but their file,
// the window still shown, its table kept whenever the window is back at its
// first size, and the rest of it as the bare window shows it after the same
// steps (only the rows are the program's own).
void TestWayland::actionsDuCompositeur()
{
    // Qt 6.11's Wayland client then draws only what it repaints, on black,
    // once the compositor gives the window back its full width after a
    // split or a scale of 2, the bare window's alike: its pictures would
    // show Qt's fault, not the program's. The full path above still runs.
    if (QLibraryInfo::version() >= QVersionNumber(6, 11))
        QSKIP("Qt 6.11's Wayland client leaves a window black but for what it repaints once it is whole again");
    QTemporaryDir dossier;
    ProgrammeLance programme;
    QVERIFY(programme.lancer(dossier.path(), compositeur.environnement()));
    const qint64 pid = programme.processId();
    FenetreWaylandObservee vue(programme, compositeur, dossier.path());
    QVERIFY(vue.estPrete());
    QVERIFY2(attendreLaFenetre(pid, focalisee), "no focused window appeared");

    // As many readings as the count holds at first, so that it shows what the bare window's does.
    const int nombre = controles::nomme("compteur").valeur;
    acquerir(vue, nombre);
    if (QTest::currentTestFailed())
        return;
    taper(touches::tabulationsWtype("compteur", "charger"));
    QStringList evenements{QStringLiteral("created datas.csv")};
    QVector<QImage> vues{vue.imageApresSauvegarde()};
    QVERIFY2(!vues.first().isNull(), "the first save was not seen, or the window is not shown");
    // Its traces come after those of every acquisition, the last of which the window shows.
    QVERIFY(vue.attendre([&] { return tracesDe(vue.sortie(), attendus::ENREGISTREMENT).size() >= nombre; }));
    const QByteArrayList toutes = tracesDe(vue.sortie(), attendus::ACQUISITION);
    QCOMPARE(toutes.size() % nombre, 0);
    const QByteArrayList acquises = toutes.mid(toutes.size() - nombre);
    const QByteArrayList sauvegarde = tracesEnregistreesAttendues(acquises);
    int tracees = int(toutes.size());
    verifierLaSauvegarde(QStringLiteral("at first"), vue, sauvegarde, tracees, evenements);
    premiere = vues.first();
    const ControlesALEcran auDebut(premiere);
    QVERIFY2(!auDebut.estVide(), "the window's picture does not show its rows of controls");
    for (const Action &action : actions()) {
        QVERIFY2(action.faire(pid), qPrintable(action.nom + ": not done, or the window went"));
        vues << vue.imageApresSauvegarde();
        QVERIFY2(!vues.last().isNull(), qPrintable(action.nom + ": the save was not seen, or the window is not shown"));
        verifierLaSauvegarde(action.nom, vue, sauvegarde, tracees, evenements);
        if (QTest::currentTestFailed())
            return;
        if (action.image == Action::CommeAuDebut) {
            const QImage table = auDebut.seulement(vues.last(), QStringLiteral("table"));
            const QImage auDepart = auDebut.seulement(premiere, QStringLiteral("table"));
            QVERIFY2(table == auDepart, qPrintable(action.nom + ", the table: " + differences(table, auDepart)));
        }
    }
    QCOMPARE(outils::contenu(dossier.filePath(QStringLiteral("datas.csv"))), attendus::fichierCsv(lignesDe(acquises)));
    QVERIFY(compositeur.fermer(pid));
    QVERIFY2(programme.waitForFinished(QUILLEMAR_DELAI_FIN_MS), "still running after its window was closed");
    QVERIFY2(programme.finiSansErreur(vue.sortie() + programme.readAllStandardError()),
             qPrintable(QStringLiteral("exit code %1, its standard error is above").arg(programme.exitCode())));
    commeLaFenetreNue(vues);
}

// The bare window, the focus on "Charger", then the same steps.
void TestWayland::commeLaFenetreNue(const QVector<QImage> &vues) const
{
    QTemporaryDir dossier;
    ProgrammeLance nue(FENETRE_NUE);
    nue.setStandardErrorFile(QProcess::nullDevice());
    QVERIFY(nue.lancer(dossier.path(), compositeur.environnement()));
    QVERIFY2(attendreLaFenetre(nue.processId(), focalisee), "the bare window did not show focused");
    taper(touches::tabulationsWtype("compteur", "charger"));
    commeLaReference(QStringLiteral("at first"), nue.processId(), vues.first());
    const QVector<Action> etapes = actions();
    for (int i = 0; i < etapes.size() && !QTest::currentTestFailed(); ++i) {
        QVERIFY2(etapes[i].faire(nue.processId()), qPrintable(etapes[i].nom + ": not done to the bare window"));
        if (etapes[i].image != Action::NonComparee)
            commeLaReference(etapes[i].nom, nue.processId(), vues[i + 1]);
    }
    nue.arreter();
}

// The bare window can tell no one when it has drawn what it was given: it
// is read until it shows, but for its table, what the program's did at that
// step, or until the time is up.
void TestWayland::commeLaReference(const QString &etape, qint64 pid, const QImage &vue) const
{
    const ControlesALEcran aLEcran(vue);
    QVERIFY2(!aLEcran.estVide(), qPrintable(etape + ": the window's picture does not show its rows of controls"));
    const QImage attendue = aLEcran.sans(vue, HORS_DE_LA_REFERENCE);
    QImage lue;
    const bool pareille = QTest::qWaitFor([&] {
        lue = compositeur.imageDe(compositeur.fenetrePrincipale(pid));
        if (lue.size() == attendue.size())
            lue = aLEcran.sans(lue, HORS_DE_LA_REFERENCE);
        return lue == attendue;
    }, 20000);
    QVERIFY2(pareille, qPrintable(etape + ", but for the table, against the bare window: " + differences(attendue, lue)));
}

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
