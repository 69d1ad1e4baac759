// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What keys and the mouse do in the window.

#include "balayage.h"
#include "controles.h"
#include "fenetredetest.h"
#include "filtrefautif.h"
#include "fenetrereference.h"
#include "outils.h"
#include "saisie.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <functional>

using namespace outils;
using namespace reference;

namespace {

// Every key the window answers to, by the path of what holds it: the shortcuts
// its description gives it, each once with its reason, and nothing else. A
// button holds its own; any other control's is a shortcut of the window.
struct RaccourciPermis
{
    QString chemin;
    QString tenu;
    QString raison;
};

QVector<RaccourciPermis> raccourcisPermis()
{
    QVector<RaccourciPermis> permis;
    int boutons = 0;
    int autres = 0;
    for (const controles::Controle &controle : controles::tous()) {
        const bool bouton = controle.genre == QLatin1String("QPushButton");
        if (!controle.raccourci.isEmpty() && bouton)
            permis << RaccourciPermis{QStringLiteral("fenetre/QPushButton[%1]").arg(boutons),
                                      QStringLiteral("QPushButton, shortcut %1, actions none").arg(controle.raccourci),
                                      controle.raccourci + " presses " + controle.nom};
        else if (!controle.raccourci.isEmpty())
            permis << RaccourciPermis{QStringLiteral("fenetre/QShortcut[%1]").arg(autres++),
                                      QStringLiteral("QShortcut, key %1, keys %1, WindowShortcut, enabled, auto-repeat")
                                          .arg(controle.raccourci),
                                      controle.raccourci + " puts the focus in the " + controle.nom + ", its value selected"};
        boutons += bouton;
    }
    return permis;
}

bool estLaTouche(QEvent *evenement, int touche, Qt::KeyboardModifiers modificateurs)
{
    if (evenement->type() != QEvent::KeyPress)
        return false;
    const QKeyEvent *frappe = static_cast<QKeyEvent *>(evenement);
    return frappe->key() == touche && frappe->modifiers() == modificateurs;
}

// Every key with each of these combinations, the focus on each control in
// turn, then every mouse input with the focus in the count.
Balayage::Passes clavierEtSouris(const QVector<Qt::KeyboardModifiers> &combinaisons)
{
    const QVector<Entree> touches = saisie::touches(combinaisons);
    return [touches](QWidget *reference) {
        QVector<Balayage::Passe> passes;
        for (const QString &focus : Balayage::controlesDuFocus())
            passes << Balayage::Passe{focus, touches};
        passes << Balayage::Passe{QStringLiteral("compteur"), saisie::souris(reference)};
        return passes;
    };
}

} // namespace

class TestClavierSouris : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aucuneAutreTouche_data();
    void aucuneAutreTouche();
    void raccourcisDesBoutons_data();
    void raccourcisDesBoutons();
    void raccourciVersLeCompteur_data();
    void raccourciVersLeCompteur();
    void saisieDuCompteur_data();
    void saisieDuCompteur();
    void touchesAvantLActivation();
    void chaqueEntreeCommeLaReference();
    void entreesFautivesVues_data();
    void entreesFautivesVues();

private:
    void activer();

    QScopedPointer<FenetreDeTest> banc;
    MaFenetre *fenetre = nullptr;
};

void TestClavierSouris::init()
{
    banc.reset(new FenetreDeTest);
    fenetre = banc->fenetre();
}

void TestClavierSouris::cleanup()
{
    fenetre = nullptr;
    banc.reset();
}

void TestClavierSouris::activer()
{
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre));
}

void TestClavierSouris::aucuneAutreTouche_data()
{
    reference::lesDeuxEtats();
}

void TestClavierSouris::aucuneAutreTouche()
{
    QFETCH(int, compteur);
    QFETCH(bool, acquisition);

    QMap<QString, QString> programme;
    QMap<QString, QString> attendu;
    lireLesDeux(compteur, acquisition, touchesDe, programme, attendu);
    if (QTest::currentTestFailed())
        return;

    // The plain window with the named shortcuts, each of which it lacks.
    QMap<QString, QString> raisons;
    for (const RaccourciPermis &permis : raccourcisPermis()) {
        QVERIFY2(attendu.value(permis.chemin) != permis.tenu, qPrintable(permis.chemin));
        attendu[permis.chemin] = permis.tenu;
        raisons[permis.chemin] = QStringLiteral(" (allowed there: %1)").arg(permis.raison);
    }
    QStringList ecarts;
    QMap<QString, QString> tout = attendu;
    tout.insert(programme);
    for (auto chemin = tout.keyBegin(); chemin != tout.keyEnd(); ++chemin) {
        if (programme.value(*chemin, "nothing") != attendu.value(*chemin, "nothing"))
            ecarts << QStringLiteral("%1: %2 instead of %3%4")
                          .arg(*chemin, programme.value(*chemin, "nothing"), attendu.value(*chemin, "nothing"),
                               raisons.value(*chemin));
    }
    QVERIFY2(ecarts.isEmpty(), qPrintable('\n' + ecarts.join('\n')));
}

void TestClavierSouris::raccourcisDesBoutons_data()
{
    QTest::addColumn<QKeySequence>("touches");
    QTest::addColumn<QString>("nomBouton");
    for (const controles::Controle &controle : controles::duGenre("QPushButton"))
        QTest::newRow(qPrintable(controle.raccourci)) << QKeySequence(controle.raccourci) << controle.nom;
}

void TestClavierSouris::raccourcisDesBoutons()
{
    QFETCH(QKeySequence, touches);
    QFETCH(QString, nomBouton);
    activer();
    QMap<QString, int> clics;
    for (const controles::Controle &controle : controles::duGenre("QPushButton")) {
        const QString nom = controle.nom;
        connect(bouton(fenetre, nom), &QPushButton::clicked, this, [&clics, nom] { ++clics[nom]; });
    }

    // From the count field, where the window starts.
    QTest::keySequence(QApplication::focusWidget(), touches);
    QTRY_VERIFY(!clics.isEmpty());
    QTest::qWait(300); // a second click would come by now
    QCOMPARE(clics, (QMap<QString, int>{{nomBouton, 1}}));
}

void TestClavierSouris::raccourciVersLeCompteur_data()
{
    // Where the focus is before the first Alt+N (empty: where the window
    // starts), then the counts typed, each after Alt+N and before Alt+A.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<int>("lignes");
    QTest::newRow("premier etat") << QString() << QStringList{"3"} << 3;
    QTest::newRow("premier etat, deux acquisitions") << QString() << QStringList{"3", "5"} << 5;
    QTest::newRow("compteur sans selection") << "compteur" << QStringList{"7"} << 7;
    QTest::newRow("table") << "table" << QStringList{"42"} << 42;
    QTest::newRow("Acquerir") << "acquerir" << QStringList{"4", "6"} << 6;
}

void TestClavierSouris::raccourciVersLeCompteur()
{
    QFETCH(QString, focus);
    QFETCH(QStringList, nombres);
    QFETCH(int, lignes);
    activer();
    QSpinBox *compteur = fenetre->findChild<QSpinBox *>();
    QVERIFY(compteur->hasFocus());
    if (!focus.isEmpty()) {
        // Leave the field with nothing selected in it.
        QTest::keyClick(compteur, Qt::Key_End);
        controle(fenetre, focus)->setFocus(Qt::OtherFocusReason);
        QVERIFY(controle(fenetre, focus)->hasFocus());
    }

    for (const QString &nombre : nombres) {
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(controles::nomme("compteur").raccourci));
        QVERIFY(compteur->hasFocus());
        // As from a label's mnemonic, the whole count is selected: typing replaces it.
        QTest::keyClicks(QApplication::focusWidget(), nombre);
        QCOMPARE(compteur->text(), nombre);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(controles::nomme("acquerir").raccourci));
    }
    QTRY_COMPARE(table(fenetre)->rowCount(), lignes);
}

void TestClavierSouris::saisieDuCompteur_data()
{
    QTest::addColumn<QTestEventList>("saisie");
    QTest::addColumn<QString>("pressePapiers");
    QTest::addColumn<int>("attendu");

    auto toutRemplacerPar = [](const QString &texte) {
        QTestEventList touches;
        touches.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        touches.addKeyClicks(texte);
        return touches;
    };
    QTestEventList effacer;
    effacer.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    effacer.addKeyClick(Qt::Key_Backspace);
    QTestEventList coller;
    coller.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    coller.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTestEventList monterAuDela;
    for (int i = 0; i < 95; ++i)
        monterAuDela.addKeyClick(Qt::Key_Up);
    QTestEventList descendreEnDeca;
    for (int i = 0; i < 15; ++i)
        descendreEnDeca.addKeyClick(Qt::Key_Down);

    QTest::newRow("nombre valide") << toutRemplacerPar("42") << QString() << 42;
    QTest::newRow("zero") << toutRemplacerPar("0") << QString() << 0;
    QTest::newRow("maximum") << toutRemplacerPar("99") << QString() << 99;
    QTest::newRow("trop grand") << toutRemplacerPar("150") << QString() << 15;
    QTest::newRow("negatif") << toutRemplacerPar("-5") << QString() << 5;
    QTest::newRow("lettres") << toutRemplacerPar("abc") << QString() << 10;
    QTest::newRow("decimal") << toutRemplacerPar("7.5") << QString() << 75;
    QTest::newRow("champ vide") << effacer << QString() << 10;
    QTest::newRow("collage de texte") << coller << "abc" << 10;
    QTest::newRow("collage trop grand") << coller << "150" << 10;
    QTest::newRow("collage valide") << coller << "33" << 33;
    QTest::newRow("fleche au-dela de 99") << monterAuDela << QString() << 99;
    QTest::newRow("fleche en deca de 0") << descendreEnDeca << QString() << 0;
}

void TestClavierSouris::saisieDuCompteur()
{
    QFETCH(QTestEventList, saisie);
    QFETCH(QString, pressePapiers);
    QFETCH(int, attendu);
    if (!pressePapiers.isNull())
        QGuiApplication::clipboard()->setText(pressePapiers);

    QSpinBox *compteur = fenetre->findChild<QSpinBox *>();
    fenetre->activateWindow();
    compteur->setFocus();
    saisie.simulate(compteur);
    cliquer(fenetre, "acquerir");

    QCOMPARE(compteur->value(), attendu);
    QCOMPARE(compteur->text(), QString::number(attendu));
    QCOMPARE(table(fenetre)->rowCount(), attendu);
}

// Keys may reach a window that shows before the platform has made it
// active (on Wayland, a round trip later): they still go to the count.
void TestClavierSouris::touchesAvantLActivation()
{
    MaFenetre nouvelle;
    // Shown, its activation still waiting in the event queue; the keys
    // delivered at once, ahead of it.
    nouvelle.show();
    QVERIFY(!nouvelle.isActiveWindow());
    const auto taper = [&nouvelle](int touche, Qt::KeyboardModifiers modificateurs, const QString &texte) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent evenement(type, touche, modificateurs, texte);
            QCoreApplication::sendEvent(nouvelle.windowHandle(), &evenement);
        }
    };
    taper(Qt::Key_A, Qt::ControlModifier, QString());
    taper(Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    taper(Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    taper(Qt::Key_Tab, Qt::NoModifier, QString());
    taper(Qt::Key_Tab, Qt::NoModifier, QString());
    taper(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QVERIFY(!nouvelle.isActiveWindow());

    QCOMPARE(nouvelle.findChild<QSpinBox *>()->text(), QStringLiteral("23"));
    QCOMPARE(table(&nouvelle)->rowCount(), 23);
}

// Every key and mouse input from each state: the program's window does
// what the plain one does, but for the differences allowed.
void TestClavierSouris::chaqueEntreeCommeLaReference()
{
    Balayage balayage(fenetre, banc->dossier());
    const QStringList ecarts = balayage.ecarts(
        clavierEtSouris(QUILLEMAR_MODIFICATEURS_SEULS ? saisie::chacunSeul() : saisie::toutesLesCombinaisons()));
    QVERIFY2(ecarts.isEmpty(), qPrintable(QStringLiteral("\n%1 differences, the first ones:\n").arg(ecarts.size())
                                          + ecarts.mid(0, 30).join('\n')));
    // Each allowed difference was seen, so the sweep saw what it compares.
    QCOMPARE(balayage.permisNonVus(), QStringList());
}

void TestClavierSouris::entreesFautivesVues_data()
{
    QTest::addColumn<QString>("ou");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<QString>("ligne");

    QTest::newRow("F5 a la fenetre acquiert") << "fenetre" << int(Qt::NoModifier)
                                              << "first state, focus on compteur, key Key_F5: cells";
    QTest::newRow("Ctrl+W au compteur enregistre") << "compteur" << int(Qt::ControlModifier)
                                                   << "first state, focus on compteur, key Ctrl+Key_W: files";
    QTest::newRow("Ctrl+K a l'application vide la table")
        << "application" << int(Qt::ControlModifier)
        << "after an acquisition of 3 readings, focus on charger, key Ctrl+Key_K: cells";
    QTest::newRow("Suppr a la table la vide") << "table" << int(Qt::NoModifier)
                                              << "after an acquisition of 3 readings, focus on table, key Key_Delete: cells";
    QTest::newRow("clic droit a la table la vide")
        << "cellules" << -1 << "after an acquisition of 3 readings, focus on compteur, right click over the table's cell (1,0): cells";
}

// Faults of the kind only such a sweep sees, put in from outside the window,
// one at a time: each must name its input, the control and the state. Each
// sweeps every key with the fault's modifiers, and every mouse input.
void TestClavierSouris::entreesFautivesVues()
{
    QFETCH(QString, ou);
    QFETCH(int, modificateurs);
    QFETCH(QString, ligne);

    QTableWidget *tableau = table(fenetre);
    const auto acquerir = [this] {
        fenetre->acquerir();
        return true;
    };
    const auto vider = [tableau] {
        tableau->setRowCount(0);
        return true;
    };
    const auto clicDroit = [](QEvent *e) {
        return e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton;
    };
    // Where each fault is put, and what it does.
    const QMap<QString, QPair<QObject *, std::function<bool(QEvent *)>>> fautes{
        {"fenetre", {fenetre, [acquerir](QEvent *e) { return estLaTouche(e, Qt::Key_F5, Qt::NoModifier) && acquerir(); }}},
        {"compteur", {fenetre->findChild<QSpinBox *>(),
                      [this](QEvent *e) { return estLaTouche(e, Qt::Key_W, Qt::ControlModifier) && fenetre->ecrireCSV(); }}},
        {"application", {qApp, [vider](QEvent *e) { return estLaTouche(e, Qt::Key_K, Qt::ControlModifier) && vider(); }}},
        {"table", {tableau, [vider](QEvent *e) { return estLaTouche(e, Qt::Key_Delete, Qt::NoModifier) && vider(); }}},
        {"cellules", {tableau->viewport(), [vider, clicDroit](QEvent *e) { return clicDroit(e) && vider(); }}},
    };
    FiltreFautif faute([agir = fautes[ou].second](QObject *, QEvent *e) { return agir(e); });
    fautes[ou].first->installEventFilter(&faute);

    Balayage balayage(fenetre, banc->dossier());
    QVector<Qt::KeyboardModifiers> combinaisons;
    if (modificateurs >= 0)
        combinaisons << Qt::KeyboardModifiers(modificateurs);
    const QStringList ecarts = balayage.ecarts(clavierEtSouris(combinaisons));
    bool vue = false;
    for (const QString &ecart : ecarts)
        vue = vue || ecart.startsWith(ligne);
    QVERIFY2(vue, qPrintable(QStringLiteral("\nno line starts with \"%1\" in:\n%2").arg(ligne, ecarts.join('\n'))));
}

QTEST_MAIN(TestClavierSouris)
#include "tst_clavier_souris.moc"
