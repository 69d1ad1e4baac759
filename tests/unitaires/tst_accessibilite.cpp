// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "controles.h"
#include "fenetredetest.h"
#include "outils.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace attendus;
using namespace outils;

namespace {

QObject *cibleDeRelation(QAccessibleInterface *interface, QAccessible::Relation relation)
{
    const auto relations = interface->relations(relation);
    return relations.size() == 1 ? relations.first().first->object() : nullptr;
}

// Clears every buddy, accessible name and description and shortcut of the
// window, whoever set them: what the screen shows after that is not theirs.
void retirerAccessibilite(QWidget *fenetre)
{
    QList<QWidget *> widgets = fenetre->findChildren<QWidget *>();
    widgets << fenetre;
    for (QWidget *widget : widgets) {
        widget->setAccessibleName(QString());
        widget->setAccessibleDescription(QString());
    }
    for (QLabel *label : fenetre->findChildren<QLabel *>())
        label->setBuddy(nullptr);
    for (QAbstractButton *bouton : fenetre->findChildren<QAbstractButton *>())
        bouton->setShortcut(QKeySequence());
    qDeleteAll(fenetre->findChildren<QShortcut *>());
}

QList<QWidget *> chaineDuFocus(QWidget *fenetre)
{
    QList<QWidget *> chaine;
    for (QWidget *suivant = fenetre->nextInFocusChain(); suivant != fenetre;
         suivant = suivant->nextInFocusChain())
        chaine << suivant;
    return chaine;
}

} // namespace

class TestAccessibilite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlesPourLesAides_data();
    void controlesPourLesAides();
    void acquerirParSonAction();
    void rienNeChangeALEcran_data();
    void rienNeChangeALEcran();

private:
    void activer();

    QScopedPointer<FenetreDeTest> banc;
    MaFenetre *fenetre = nullptr;
};

void TestAccessibilite::initTestCase()
{
    // A steady text cursor, so that two pictures of the same state are alike.
    QApplication::setCursorFlashTime(0);
}

void TestAccessibilite::init()
{
    banc.reset(new FenetreDeTest);
    fenetre = banc->fenetre();
}

void TestAccessibilite::cleanup()
{
    fenetre = nullptr;
    banc.reset();
}

void TestAccessibilite::activer()
{
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre));
}

void TestAccessibilite::controlesPourLesAides_data()
{
    QTest::addColumn<QString>("quoi");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("etiquetePar");
    QTest::addColumn<QString>("etiquette");
    QTest::addColumn<QStringList>("raccourci");

    QTest::newRow("fenetre") << "fenetre" << int(QAccessible::Client) << controles::nomAccessibleDeLaFenetre()
                             << QString() << QString() << QString() << QStringList();
    // What a screen reader hears of each control, as the window's description
    // gives it: its own name, else the label's that names it, else its text.
    const QMap<QString, QAccessible::Role> roles{{"QLabel", QAccessible::StaticText},
                                                 {"QSpinBox", QAccessible::SpinBox},
                                                 {"QTableWidget", QAccessible::Table},
                                                 {"QPushButton", QAccessible::Button}};
    for (const controles::Controle &controle : controles::tous()) {
        QString etiquetePar;
        QString etiquette;
        for (const controles::Controle &autre : controles::tous()) {
            if (autre.genre == QLatin1String("QLabel") && autre.texte == controle.nomAccessible)
                etiquetePar = autre.nom;
            if (controle.genre == QLatin1String("QLabel") && autre.nomAccessible == controle.texte)
                etiquette = autre.nom;
        }
        // A button's shortcut is its key binding; the count's is a shortcut of the window.
        const QStringList liaisons = controle.genre == QLatin1String("QPushButton") && !controle.raccourci.isEmpty()
            ? QStringList{controle.raccourci}
            : QStringList();
        QTest::newRow(qPrintable(controle.nom))
            << controle.nom << int(roles.value(controle.genre)) << (controle.nomAccessible.isEmpty() ? controle.texte : controle.nomAccessible)
            << controle.descriptionAccessible << etiquetePar << etiquette << liaisons;
    }
}

void TestAccessibilite::controlesPourLesAides()
{
    QFETCH(QString, quoi);
    QFETCH(int, role);
    QFETCH(QString, nom);
    QFETCH(QString, description);
    QFETCH(QString, etiquetePar);
    QFETCH(QString, etiquette);
    QFETCH(QStringList, raccourci);

    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(controle(fenetre, quoi));
    QVERIFY(interface);
    QCOMPARE(int(interface->role()), role);
    QCOMPARE(interface->text(QAccessible::Name), nom);
    QCOMPARE(interface->text(QAccessible::Description), description);
    QObject *attenduPar = etiquetePar.isEmpty() ? nullptr : controle(fenetre, etiquetePar);
    QCOMPARE(cibleDeRelation(interface, QAccessible::Label), attenduPar);
    QObject *attendue = etiquette.isEmpty() ? nullptr : controle(fenetre, etiquette);
    QCOMPARE(cibleDeRelation(interface, QAccessible::Labelled), attendue);

    QAccessibleActionInterface *actions = interface->actionInterface();
    const QStringList liaisons = actions ? actions->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                                         : QStringList();
    QCOMPARE(liaisons, raccourci);
}

void TestAccessibilite::acquerirParSonAction()
{
    QAccessibleInterface *compteur = QAccessible::queryAccessibleInterface(controle(fenetre, "compteur"));
    QVERIFY(compteur->valueInterface());
    compteur->valueInterface()->setCurrentValue(3);
    QCOMPARE(fenetre->findChild<QSpinBox *>()->value(), 3);

    // Seed 0 draws these three first, as glibc's rand_r gives them.
    fenetre->semer(0);
    const QString avant = horodatageMural();
    QAccessibleInterface *acquerir = QAccessible::queryAccessibleInterface(bouton(fenetre, "acquerir"));
    QVERIFY(acquerir->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    acquerir->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(table(fenetre)->rowCount(), 3);
    const QString apres = horodatageMural();

    QAccessibleTableInterface *tableau = QAccessible::queryAccessibleInterface(table(fenetre))->tableInterface();
    QVERIFY(tableau);
    QCOMPARE(tableau->rowCount(), 3);
    QCOMPARE(tableau->columnCount(), 2);
    QCOMPARE(tableau->columnDescription(1), controles::nomme("table").entetes.value(1));
    for (int ligne = 0; ligne < 3; ++ligne) {
        const QString horodatage = tableau->cellAt(ligne, 0)->text(QAccessible::Name);
        QVERIFY2(horodatage == avant || horodatage == apres, qPrintable(horodatage));
        QCOMPARE(tableau->cellAt(ligne, 1)->text(QAccessible::Name), GRAINE_ZERO[ligne]);
    }
}

void TestAccessibilite::rienNeChangeALEcran_data()
{
    QTest::addColumn<QString>("focus");
    for (const controles::Controle &controle : controles::dansLOrdreDuFocus())
        QTest::newRow(qPrintable(controle.nom)) << controle.nom;
}

void TestAccessibilite::rienNeChangeALEcran()
{
    QFETCH(QString, focus);
    activer();
    controle(fenetre, focus)->setFocus(Qt::TabFocusReason);
    QVERIFY(controle(fenetre, focus)->hasFocus());
    const QImage telleQuelle = fenetre->grab().toImage();
    const QList<QWidget *> chaine = chaineDuFocus(fenetre);

    retirerAccessibilite(fenetre);
    QAccessibleInterface *compteur = QAccessible::queryAccessibleInterface(controle(fenetre, "compteur"));
    QVERIFY(compteur->text(QAccessible::Name).isEmpty());
    QVERIFY(bouton(fenetre, "acquerir")->shortcut().isEmpty());

    QCOMPARE(fenetre->grab().toImage(), telleQuelle);
    QCOMPARE(chaineDuFocus(fenetre), chaine);
}

QTEST_MAIN(TestAccessibilite)
#include "tst_accessibilite.moc"
