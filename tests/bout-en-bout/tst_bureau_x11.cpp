// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "autreclient.h"
#include "controles.h"
#include "demandesewmh.h"
#include "ecartsalareference.h"
#include "ecranrandr.h"
#include "fenetretemoignee.h"
#include "gestionnairedefenetres.h"
#include "horlogeduprogramme.h"
#include "parcoursdubureau.h"
#include "reglagesneutres.h"
#include "serveurx.h"
#include "sourcexdnd.h"
#include "temoins.h"
#include "touches.h"

#include <QFile>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVector>

using attendus::tracesDe;
using namespace etapes;

namespace {

// Both windows are started under the program's name, which gives the class
// and the names a manager derives from it: those are the same.
QVector<EcartPermis> ecartsPermis()
{
    // Qt 6.8 and later name on X11 the desktop file a window comes from: the
    // program gives its own (src/demarrage.cpp), the bare window has none
    // and Qt takes its file's name. Qt 5 and Qt 6.4 name none.
    const QString raison = QStringLiteral("the desktop file the program names for itself");
    const bool nomme = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
    return {{"_GTK_APPLICATION_ID", raison, nomme}, {"_KDE_NET_WM_DESKTOP_FILE", raison, nomme}};
}

// Readings each acquisition draws.
const int ACQUISES = 3;

} // namespace

// The real program under the window managers of Debian's desktops, and what
// it does to the rest of the desktop, against the bare window of the same
// widgets (bench/fenetrenue.cpp) given the same steps, each on a display of
// its own: after each step the program may trace and write nothing but what
// the step's named action does, and do outside its window nothing the bare
// window does not; its picture may change only where the bare window's does.
class TestBureauX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void evenementsDuBureau_data();
    void evenementsDuBureau();
    void actionsNommees_data();
    void actionsNommees();

private:
    // A display of its own for each row, under the row's manager.
    void preparerLeBureau(const QString &gestionnaire);
    QProcessEnvironment environnement() const;
    QProcessEnvironment environnementNu() const;
    QVector<Etape> etapesDuBureau() const;
    // The program's steps against the bare window's, their pictures too if asked.
    void comparer(const ParcoursDuBureau &programme, const ParcoursDuBureau &reference, bool avecImages);

    ReglagesNeutres reglages;
    QTemporaryDir depots;
    QString fichierDepose;
    QScopedPointer<ServeurX> serveur;
    QScopedPointer<GestionnaireDeFenetres> gestionnaire;
};

void TestBureauX11::initTestCase()
{
    QVERIFY(depots.isValid());
    // What another program drags onto the window; dropped, it would be read.
    fichierDepose = depots.filePath(QStringLiteral("glissé ici.csv"));
    QFile fichier(fichierDepose);
    QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.write(attendus::ENTETE) > 0);
}

void TestBureauX11::preparerLeBureau(const QString &quel)
{
    gestionnaire.reset();
    serveur.reset(new ServeurX);
    QVERIFY2(serveur->demarrer(), "Xvfb did not start");
    gestionnaire.reset(new GestionnaireDeFenetres(serveur->environnement().value(QStringLiteral("DISPLAY")), quel));
    QVERIFY2(gestionnaire->demarrer(), qPrintable(quel + " did not come up; it printed:\n"
                                                  + QString::fromLocal8Bit(gestionnaire->journal())));
}

QProcessEnvironment TestBureauX11::environnement() const
{
    QProcessEnvironment env = serveur->environnement();
    // No cursor theme: the cursors are the X server's own, whatever the
    // machine has installed. No session bus to reach, nor to start.
    env.insert(QStringLiteral("XCURSOR_PATH"), QStringLiteral("/nonexistent"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    return env;
}

QProcessEnvironment TestBureauX11::environnementNu() const
{
    // Qt 5 loads its GLX integration into the bare window, which leaves
    // nothing out as the program does, and with it Mesa, which keeps no
    // frame pointers and unloads its driver before exit: on a sanitized
    // build, Mesa's once-only state is told apart from a leak only on stacks
    // unwound in full.
    QProcessEnvironment env = environnement();
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":fast_unwind_on_malloc=0"));
    return env;
}

QVector<Etape> TestBureauX11::etapesDuBureau() const
{
    const auto taille = [](QSize taille) {
        return Etape{QStringLiteral("resized to %1x%2").arg(taille.width()).arg(taille.height()),
                     [taille](Bureau &b) { return b.demandes.redimensionner(b.vue.fenetre(), taille); }};
    };
    const auto ecran = [](QSize taille) {
        return Etape{QStringLiteral("the screen set to %1x%2").arg(taille.width()).arg(taille.height()),
                     [taille](Bureau &b) { return b.ecran.changerDeTaille(taille); }};
    };
    QVector<Etape> etapes{
        // Qt takes its window to be left only once no focus has come back
        // to it for a tenth of a second: until then the user has not left.
        // Done once the window shows it, its focus frame gone. First, while
        // the window shows its focus: under openbox, Qt 6.11 draws none once
        // the window is back from the taskbar, the bare window's alike,
        // though the manager has made it the active one.
        {"another client activated", [](Bureau &b) {
             const QImage active = b.vue.image();
             return b.demandes.activer(b.autre.fenetre()) && !b.vue.autreAspect(active).isNull();
         }},
        {"activated again", [](Bureau &b) { return b.demandes.activer(b.vue.fenetre()); }},
        {"iconified", [](Bureau &b) { return b.demandes.iconifier(b.vue.fenetre()); }},
        {"restored from the taskbar", [](Bureau &b) { return b.demandes.restaurer(b.vue.fenetre()); }},
        {"iconified again", [](Bureau &b) { return b.demandes.iconifier(b.vue.fenetre()); }},
        {"mapped again by its program", [](Bureau &b) { return b.demandes.restaurerEnLaMontrant(b.vue.fenetre()); }},
        {"maximised", [](Bureau &b) { return b.demandes.maximiser(b.vue.fenetre()); }},
        {"back from maximised", [](Bureau &b) { return b.demandes.demaximiser(b.vue.fenetre()); }},
        {"in full screen", [](Bureau &b) { return b.demandes.mettreEnPleinEcran(b.vue.fenetre()); }},
        {"back from full screen", [](Bureau &b) { return b.demandes.quitterLePleinEcran(b.vue.fenetre()); }},
        // Below its minimum, then larger, up to most of the screen.
        taille(QSize(100, 80)), taille(QSize(320, 200)), taille(QSize(640, 480)), taille(QSize(900, 650)),
        {"back to its first size",
         [](Bureau &b) { return b.demandes.redimensionner(b.vue.fenetre(), b.vue.premiereGeometrie().size()); }},
        {"moved to 200,150", [](Bureau &b) { return b.demandes.deplacer(b.vue.fenetre(), QPoint(200, 150)); }},
        {"moved back",
         [](Bureau &b) { return b.demandes.deplacer(b.vue.fenetre(), b.vue.premiereGeometrie().topLeft()); }},
        copieAilleurs(),
    };
    // Text, then a file, dragged from another client onto each control.
    const QByteArray texte = QByteArrayLiteral("42 déposé");
    const QByteArray chemin = fichierDepose.toUtf8();
    const QVector<QPair<QString, SourceXdnd::Formats>> glisses{
        {"text", {{"text/plain;charset=utf-8", texte}, {"UTF8_STRING", texte}, {"text/plain", texte}}},
        {"a file", {{"text/uri-list", QUrl::fromLocalFile(fichierDepose).toEncoded() + "\r\n"},
                    {"text/plain;charset=utf-8", chemin}, {"UTF8_STRING", chemin}}}};
    for (const auto &glisse : glisses) {
        for (const QString &cible : ControlesALEcran::uneParControle()) {
            const SourceXdnd::Formats formats = glisse.second;
            etapes << Etape{QStringLiteral("%1 dragged onto %2").arg(glisse.first, cible), [=](Bureau &b) {
                b.dit = b.source.glisser(b.vue.fenetre(), b.vue.controles().point(cible), formats);
                return true;
            }};
        }
    }
    // Xvfb's screen cannot grow past its size at start.
    return etapes << ecran(QSize(800, 600)) << ecran(QSize(640, 480)) << ecran(QSize(1024, 768));
}

void TestBureauX11::comparer(const ParcoursDuBureau &programme, const ParcoursDuBureau &reference, bool avecImages)
{
    EcartsALaReference ecarts(ecartsPermis());
    const QStringList trouves = ecarts.entre(programme.releves(), reference.releves(), avecImages);
    QVERIFY2(trouves.isEmpty(), qPrintable(trouves.join('\n')));
    QVERIFY2(ecarts.permisNonVus().isEmpty(), qPrintable(ecarts.permisNonVus().join('\n')));
    const QByteArrayList enPlus = EcartsALaReference::lignesEnPlus(programme.sortie(), reference.sortie());
    QVERIFY2(enPlus.isEmpty(), ("not from the bare window:\n" + enPlus.join('\n')).constData());
}

void TestBureauX11::evenementsDuBureau_data()
{
    QTest::addColumn<QString>("gestionnaire");
    QTest::newRow("openbox") << "openbox";
    QTest::newRow("kwin") << "kwin";
}

// After an acquisition, the focus on "Charger", where no text cursor blinks:
// what the managers, other clients and the screen do to the window.
void TestBureauX11::evenementsDuBureau()
{
    QFETCH(QString, gestionnaire);
    preparerLeBureau(gestionnaire);
    if (QTest::currentTestFailed())
        return;
    const QString nombre = QString::number(ACQUISES);
    // The focus frame shows whether the window is active.
    const QVector<Etape> versCharger{clic("charger"), touche("Tab", "Tab"), touche("Shift+Tab", "Tab", {"Shift_L"})};
    ParcoursDuBureau programme(*serveur, true);
    programme.parcourir(QStringLiteral(QUILLEMAR_BINAIRE), avecHorlogeArretee(environnement()), QStringList(),
                        QVector<Etape>{raccourci("compteur"), touche(nombre + " typed", nombre),
                                       raccourci("acquerir", ACQUISES)} + versCharger,
                        etapesDuBureau());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tracesDe(programme.sortie(), attendus::ACQUISITION),
             attendus::tracesGraineZero(attendus::ACQUISITION, attendus::HORODATAGE, ACQUISES));

    // The bare window starts with the rows the program acquired.
    QStringList rangees;
    for (const outils::LigneTable &ligne : attendus::lignesGraineZero(attendus::HORODATAGE, ACQUISES))
        rangees << ligne.horodatage << ligne.temperature;
    ParcoursDuBureau reference(*serveur, false);
    reference.parcourir(QStringLiteral(QUILLEMAR_FENETRE_NUE), environnementNu(), rangees, versCharger, etapesDuBureau());
    if (QTest::currentTestFailed())
        return;
    comparer(programme, reference, true);
}

void TestBureauX11::actionsNommees_data()
{
    evenementsDuBureau_data();
}

// From the window's first state, after another client took both selections:
// each shortcut, typing in the count, moving the focus and each button. What
// the window shows changes with them, as it should: only what is outside it
// is compared.
void TestBureauX11::actionsNommees()
{
    QFETCH(QString, gestionnaire);
    preparerLeBureau(gestionnaire);
    if (QTest::currentTestFailed())
        return;
    const QString nombre = QString::number(ACQUISES);
    const QVector<Etape> etapes{copieAilleurs(),
                                raccourci("compteur"),
                                touche(nombre + " typed", nombre),
                                raccourci("acquerir", ACQUISES),
                                raccourci("charger"),
                                raccourci("enregistrer", 0, ACQUISES, 1),
                                touche("Tab", "Tab"),
                                touche("Shift+Tab", "Tab", {"Shift_L"}),
                                clic("acquerir", ACQUISES),
                                clic("charger"),
                                clic("enregistrer", 0, ACQUISES, 1)};
    ParcoursDuBureau programme(*serveur, true);
    programme.parcourir(QStringLiteral(QUILLEMAR_BINAIRE), avecHorlogeArretee(environnement()), QStringList(), {},
                        etapes);
    if (QTest::currentTestFailed())
        return;
    ParcoursDuBureau reference(*serveur, false);
    reference.parcourir(QStringLiteral(QUILLEMAR_FENETRE_NUE), environnementNu(), QStringList(), {}, etapes);
    if (QTest::currentTestFailed())
        return;
    comparer(programme, reference, false);
}

QTEST_GUILESS_MAIN(TestBureauX11)
#include "tst_bureau_x11.moc"
