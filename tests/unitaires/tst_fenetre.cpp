// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "captureerreurs.h"
#include "controles.h"
#include "fenetredetest.h"
#include "outils.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

using namespace attendus;
using namespace outils;

class TestFenetre : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlesEtTextes();
    void dispositionEnRangees();
    void ordreDuFocus();
    void interfaceDesSlots();
    void afficherSansMesuresGardeLesEntetes();
    void afficherDeuxFoisNeDoublePas();
    void cellulesNiSelectionnablesNiEditables();
    void textesEntiersDansLeursColonnes();
    void chargerNeChangeRien();
    void clicsSurLesEntetesGardentLOrdre();

private:
    QScopedPointer<FenetreDeTest> banc;
    MaFenetre *fenetre = nullptr;
};

void TestFenetre::init()
{
    banc.reset(new FenetreDeTest);
    fenetre = banc->fenetre();
}

void TestFenetre::cleanup()
{
    fenetre = nullptr;
    banc.reset();
}

void TestFenetre::controlesEtTextes()
{
    QVERIFY(fenetre->isWindow());
    QVERIFY(fenetre->windowTitle().isEmpty());

    // The controls of the window's description, each a widget of its class
    // with its texts, and no other.
    const QList<QWidget *> enfants = fenetre->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(enfants.size(), controles::tous().size());
    for (const controles::Controle &decrit : controles::tous()) {
        QWidget *widget = controle(fenetre, decrit.nom);
        QVERIFY2(enfants.contains(widget), qPrintable(decrit.nom));
        if (!decrit.texte.isEmpty())
            QCOMPARE(widget->property("text").toString(), decrit.texte);
    }

    QSpinBox *compteur = fenetre->findChild<QSpinBox *>();
    QCOMPARE(compteur->value(), controles::nomme("compteur").valeur);
    QCOMPARE(compteur->minimum(), 0);
    QCOMPARE(compteur->maximum(), 99);
    QCOMPARE(compteur->singleStep(), 1);
    QVERIFY(compteur->prefix().isEmpty() && compteur->suffix().isEmpty());

    QTableWidget *tableau = table(fenetre);
    QCOMPARE(tableau->rowCount(), 0);
    QCOMPARE(entetesVues(tableau), controles::nomme("table").entetes);
    QVERIFY(tableau->verticalHeader()->isVisible());

    for (QWidget *enfant : enfants)
        QCOMPARE(enfant->parentWidget(), fenetre);
}

void TestFenetre::dispositionEnRangees()
{
    QVBoxLayout *colonne = qobject_cast<QVBoxLayout *>(fenetre->layout());
    QVERIFY(colonne);
    QCOMPARE(colonne->count(), controles::nombreDeRangees() + 1);

    auto widgetsDeLaRangee = [colonne](int index) {
        QList<QWidget *> widgets;
        QHBoxLayout *ligne = qobject_cast<QHBoxLayout *>(colonne->itemAt(index)->layout());
        for (int i = 0; ligne && i < ligne->count(); ++i) {
            widgets << ligne->itemAt(i)->widget();
            if (ligne->stretch(i) != 0)
                widgets << nullptr;
        }
        return widgets;
    };
    for (int rangee = 0; rangee < controles::nombreDeRangees(); ++rangee) {
        QList<QWidget *> attendus;
        for (const controles::Controle &decrit : controles::tous()) {
            if (decrit.rangee == rangee)
                attendus << controle(fenetre, decrit.nom);
        }
        QCOMPARE(widgetsDeLaRangee(rangee), attendus);
    }
    QVERIFY(colonne->itemAt(controles::nombreDeRangees())->spacerItem());
    for (int i = 0; i < colonne->count(); ++i)
        QCOMPARE(colonne->stretch(i), 0);
}

void TestFenetre::ordreDuFocus()
{
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre));

    // Round the whole chain, back to where it started.
    QList<QWidget *> attendu;
    for (const controles::Controle &decrit : controles::dansLOrdreDuFocus())
        attendu << controle(fenetre, decrit.nom);
    attendu << attendu.first();
    QList<QWidget *> parcours;
    for (int i = 0; i < attendu.size(); ++i) {
        QWidget *actif = QApplication::focusWidget();
        while (actif && actif->parentWidget() != fenetre)
            actif = actif->parentWidget();
        parcours << actif;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(parcours, attendu);
}

void TestFenetre::interfaceDesSlots()
{
    const QMetaObject *meta = fenetre->metaObject();
    QCOMPARE(meta->className(), "MaFenetre");
    QCOMPARE(meta->superClass(), &QWidget::staticMetaObject);
    QCOMPARE(meta->propertyCount(), QWidget::staticMetaObject.propertyCount());
    QCOMPARE(meta->classInfoCount(), 0);

    QStringList propres;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod methode = meta->method(i);
        QCOMPARE(methode.methodType(), QMetaMethod::Slot);
        QCOMPARE(methode.access(), QMetaMethod::Public);
        QCOMPARE(methode.returnType(), int(QMetaType::Void));
        propres << methode.methodSignature();
    }
    QCOMPARE(propres, (QStringList{"acquerir()", "charger()", "enregistrer()"}));
}

void TestFenetre::afficherSansMesuresGardeLesEntetes()
{
    choisirNombre(fenetre, 4);
    cliquer(fenetre, "acquerir");
    QCOMPARE(table(fenetre)->rowCount(), 4);

    choisirNombre(fenetre, 0);
    cliquer(fenetre, "acquerir");
    QTableWidget *tableau = table(fenetre);
    QCOMPARE(tableau->rowCount(), 0);
    QCOMPARE(entetesVues(tableau), controles::nomme("table").entetes);
}

void TestFenetre::afficherDeuxFoisNeDoublePas()
{
    choisirNombre(fenetre, 7);
    cliquer(fenetre, "acquerir");
    const QList<LigneTable> apresAcquisition = lignesVues(table(fenetre));
    QCOMPARE(apresAcquisition.size(), 7);

    fenetre->afficher();
    fenetre->afficher();
    QCOMPARE(lignesVues(table(fenetre)), apresAcquisition);
}

void TestFenetre::cellulesNiSelectionnablesNiEditables()
{
    choisirNombre(fenetre, 3);
    cliquer(fenetre, "acquerir");
    QTableWidget *tableau = table(fenetre);
    for (int ligne = 0; ligne < tableau->rowCount(); ++ligne) {
        for (int colonne = 0; colonne < 2; ++colonne) {
            QTableWidgetItem *cellule = tableau->item(ligne, colonne);
            QCOMPARE(cellule->flags(), Qt::ItemFlags(Qt::NoItemFlags));
            QCOMPARE(cellule->data(Qt::TextAlignmentRole), QVariant(int(Qt::AlignHCenter)));
        }
    }

    const QRect cellule = tableau->visualItemRect(tableau->item(1, 1));
    QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {}, cellule.center());
    QTest::mouseDClick(tableau->viewport(), Qt::LeftButton, {}, cellule.center());
    QTest::keyClick(tableau, Qt::Key_F2);
    QVERIFY(tableau->selectedItems().isEmpty());
    QVERIFY(!tableau->findChild<QLineEdit *>());
    QCOMPARE(tableau->item(1, 1)->flags(), Qt::ItemFlags(Qt::NoItemFlags));
}

void TestFenetre::textesEntiersDansLeursColonnes()
{
    // Seed 0's second reading has two decimals: with a date, the longest
    // texts a reading has.
    choisirNombre(fenetre, 3);
    fenetre->semer(0);
    cliquer(fenetre, "acquerir");
    QTableWidget *tableau = table(fenetre);
    QCOMPARE(tableau->item(1, 1)->text(), GRAINE_ZERO[1]);

    // The style draws a cell's text inside these margins, a heading's inside
    // its own, and elides whatever is wider than what is left.
    const int margeCellule = tableau->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tableau) + 1;
    for (int ligne = 0; ligne < tableau->rowCount(); ++ligne) {
        for (int colonne = 0; colonne < tableau->columnCount(); ++colonne) {
            const QString texte = tableau->item(ligne, colonne)->text();
            const int largeur = tableau->fontMetrics().horizontalAdvance(texte) + 2 * margeCellule;
            const int place = tableau->visualItemRect(tableau->item(ligne, colonne)).width();
            QVERIFY2(largeur <= place, qPrintable(QStringLiteral("\"%1\" needs %2 pixels, its cell has %3")
                                                      .arg(texte).arg(largeur).arg(place)));
        }
    }
    QHeaderView *entetes = tableau->horizontalHeader();
    const int margeEntete = entetes->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entetes);
    for (int colonne = 0; colonne < tableau->columnCount(); ++colonne) {
        const QString texte = tableau->horizontalHeaderItem(colonne)->text();
        const int largeur = entetes->fontMetrics().horizontalAdvance(texte) + 2 * margeEntete;
        const int place = entetes->sectionSize(colonne);
        QVERIFY2(largeur <= place, qPrintable(QStringLiteral("heading \"%1\" needs %2 pixels, its section has %3")
                                                  .arg(texte).arg(largeur).arg(place)));
    }
}

void TestFenetre::chargerNeChangeRien()
{
    choisirNombre(fenetre, 5);
    cliquer(fenetre, "acquerir");
    const QList<LigneTable> avant = lignesVues(table(fenetre));

    cliquer(fenetre, "charger");

    QCOMPARE(lignesVues(table(fenetre)), avant);
    QVERIFY(QDir(banc->dossier()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // What is saved afterwards is still the acquisition, so the list is untouched too.
    cliquer(fenetre, "enregistrer");
    QFile fichier("datas.csv");
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll().count('\n'), avant.size() + 1);
}

void TestFenetre::clicsSurLesEntetesGardentLOrdre()
{
    // Seed 0 draws these five out of order (worked out with rand_r): sorted
    // either way on a heading, they would show otherwise.
    choisirNombre(fenetre, 5);
    fenetre->semer(0);
    cliquer(fenetre, "acquerir");
    QTableWidget *tableau = table(fenetre);
    QList<LigneTable> attendues;
    QByteArrayList traces;
    for (int ligne = 0; ligne < GRAINE_ZERO.size(); ++ligne) {
        // A minute may turn during the acquisition: each row keeps its own stamp.
        attendues << LigneTable{tableau->item(ligne, 0)->text(), GRAINE_ZERO[ligne]};
        traces << ligneTrace(attendus::ENREGISTREMENT, attendues.last());
    }
    const QByteArray fichier = fichierCsv(attendues);
    QCOMPARE(lignesVues(tableau), attendues);

    // Each heading twice, for both directions of a sort.
    QHeaderView *entetes = tableau->horizontalHeader();
    for (int colonne : {0, 0, 1, 1}) {
        const QPoint milieu(entetes->sectionViewportPosition(colonne) + entetes->sectionSize(colonne) / 2,
                            entetes->height() / 2);
        QTest::mouseClick(entetes->viewport(), Qt::LeftButton, {}, milieu);
        QCOMPARE(lignesVues(tableau), attendues);
    }
    CaptureErreurs capture;
    cliquer(fenetre, "enregistrer");
    QCOMPARE(decouperLignes(capture.terminer()), traces);
    QCOMPARE(contenu("datas.csv"), fichier);
}

QTEST_MAIN(TestFenetre)
#include "tst_fenetre.moc"
