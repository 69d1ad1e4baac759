// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "fenetredetest.h"
#include "fenetrereference.h"
#include "outils.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace attendus;
using namespace outils;
using reference::controle;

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

    QTest::newRow("fenetre") << "fenetre" << int(QAccessible::Client)
                             << QString::fromUtf8("Acquisition de temp\xc3\xa9ratures") << QString()
                             << QString() << QString() << QStringList();
    QTest::newRow("label") << "label" << int(QAccessible::StaticText) << "Nb mesures :" << QString()
                           << QString() << "compteur" << QStringList();
    QTest::newRow("compteur") << "compteur" << int(QAccessible::SpinBox) << "Nb mesures :" << QString()
                              << "label" << QString() << QStringList();
    QTest::newRow("table") << "table" << int(QAccessible::Table) << "Mesures"
                           << QString::fromUtf8("Une ligne par mesure : son horodatage et sa "
                                                "temp\xc3\xa9rature en degr\xc3\xa9s Celsius")
                           << QString() << QString() << QStringList();
    QTest::newRow("Acquerir") << ACQUERIR << int(QAccessible::Button) << ACQUERIR << QString()
                              << QString() << QString() << QStringList{"Alt+A"};
    QTest::newRow("Charger") << "Charger" << int(QAccessible::Button) << "Charger" << QString()
                             << QString() << QString() << QStringList{"Alt+C"};
    QTest::newRow("Enregistrer") << "Enregistrer" << int(QAccessible::Button) << "Enregistrer" << QString()
                                 << QString() << QString() << QStringList{"Alt+E"};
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
    QAccessibleInterface *acquerir = QAccessible::queryAccessibleInterface(bouton(fenetre, ACQUERIR));
    QVERIFY(acquerir->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    acquerir->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(table(fenetre)->rowCount(), 3);
    const QString apres = horodatageMural();

    QAccessibleTableInterface *tableau = QAccessible::queryAccessibleInterface(table(fenetre))->tableInterface();
    QVERIFY(tableau);
    QCOMPARE(tableau->rowCount(), 3);
    QCOMPARE(tableau->columnCount(), 2);
    QCOMPARE(tableau->columnDescription(1), QString::fromUtf8("Temp\xc3\xa9rature \xc2\xb0" "C"));
    for (int ligne = 0; ligne < 3; ++ligne) {
        const QString horodatage = tableau->cellAt(ligne, 0)->text(QAccessible::Name);
        QVERIFY2(horodatage == avant || horodatage == apres, qPrintable(horodatage));
        QCOMPARE(tableau->cellAt(ligne, 1)->text(QAccessible::Name), GRAINE_ZERO[ligne]);
    }
}

void TestAccessibilite::rienNeChangeALEcran_data()
{
    QTest::addColumn<QString>("focus");
    for (const QString &quoi : {QStringLiteral("compteur"), QStringLiteral("table"), ACQUERIR,
                                QStringLiteral("Charger"), QStringLiteral("Enregistrer")})
        QTest::newRow(qPrintable(quoi)) << quoi;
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
    QVERIFY(bouton(fenetre, ACQUERIR)->shortcut().isEmpty());

    QCOMPARE(fenetre->grab().toImage(), telleQuelle);
    QCOMPARE(chaineDuFocus(fenetre), chaine);
}

QTEST_MAIN(TestAccessibilite)
#include "tst_accessibilite.moc"
