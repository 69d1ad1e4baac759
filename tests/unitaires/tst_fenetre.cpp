// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "captureerreurs.h"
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
    void dispositionEnTroisLignes();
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

    const QList<QLabel *> labels = fenetre->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("Nb mesures :"));

    QSpinBox *compteur = fenetre->findChild<QSpinBox *>();
    QCOMPARE(compteur->value(), 10);
    QCOMPARE(compteur->minimum(), 0);
    QCOMPARE(compteur->maximum(), 99);
    QCOMPARE(compteur->singleStep(), 1);
    QVERIFY(compteur->prefix().isEmpty() && compteur->suffix().isEmpty());

    QTableWidget *tableau = table(fenetre);
    QCOMPARE(tableau->columnCount(), 2);
    QCOMPARE(tableau->rowCount(), 0);
    QCOMPARE(tableau->horizontalHeaderItem(0)->text(), QStringLiteral("Horodatage"));
    QCOMPARE(tableau->horizontalHeaderItem(1)->text(), QString::fromUtf8("Temp\xc3\xa9rature \xc2\xb0" "C"));
    QVERIFY(tableau->verticalHeader()->isVisible());

    QStringList textesBoutons;
    for (QPushButton *bouton : fenetre->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
        textesBoutons << bouton->text();
    QCOMPARE(textesBoutons, (QStringList{ACQUERIR, "Charger", "Enregistrer"}));

    for (QWidget *enfant : fenetre->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QCOMPARE(enfant->parentWidget(), fenetre);
}

void TestFenetre::dispositionEnTroisLignes()
{
    QVBoxLayout *colonne = qobject_cast<QVBoxLayout *>(fenetre->layout());
    QVERIFY(colonne);
    QCOMPARE(colonne->count(), 4);

    auto widgetsDeLaLigne = [colonne](int index) {
        QList<QWidget *> widgets;
        QHBoxLayout *ligne = qobject_cast<QHBoxLayout *>(colonne->itemAt(index)->layout());
        for (int i = 0; ligne && i < ligne->count(); ++i) {
            widgets << ligne->itemAt(i)->widget();
            if (ligne->stretch(i) != 0)
                widgets << nullptr;
        }
        return widgets;
    };
    QCOMPARE(widgetsDeLaLigne(0), (QList<QWidget *>{fenetre->findChild<QLabel *>(),
                                                     fenetre->findChild<QSpinBox *>()}));
    QCOMPARE(widgetsDeLaLigne(1), (QList<QWidget *>{table(fenetre)}));
    QCOMPARE(widgetsDeLaLigne(2), (QList<QWidget *>{bouton(fenetre, ACQUERIR),
                                                     bouton(fenetre, "Charger"),
                                                     bouton(fenetre, "Enregistrer")}));
    QVERIFY(colonne->itemAt(3)->spacerItem());
    for (int i = 0; i < colonne->count(); ++i)
        QCOMPARE(colonne->stretch(i), 0);
}

void TestFenetre::ordreDuFocus()
{
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre));

    QList<QWidget *> parcours;
    for (int i = 0; i < 6; ++i) {
        QWidget *actif = QApplication::focusWidget();
        while (actif && actif->parentWidget() != fenetre)
            actif = actif->parentWidget();
        parcours << actif;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QSpinBox *compteur = fenetre->findChild<QSpinBox *>();
    QCOMPARE(parcours, (QList<QWidget *>{compteur, table(fenetre),
                                          bouton(fenetre, ACQUERIR),
                                          bouton(fenetre, "Charger"), bouton(fenetre, "Enregistrer"),
                                          compteur}));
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
    cliquer(fenetre, ACQUERIR);
    QCOMPARE(table(fenetre)->rowCount(), 4);

    choisirNombre(fenetre, 0);
    cliquer(fenetre, ACQUERIR);
    QTableWidget *tableau = table(fenetre);
    QCOMPARE(tableau->rowCount(), 0);
    QCOMPARE(tableau->columnCount(), 2);
    QCOMPARE(tableau->horizontalHeaderItem(0)->text(), QStringLiteral("Horodatage"));
    QCOMPARE(tableau->horizontalHeaderItem(1)->text(), QString::fromUtf8("Temp\xc3\xa9rature \xc2\xb0" "C"));
}

void TestFenetre::afficherDeuxFoisNeDoublePas()
{
    choisirNombre(fenetre, 7);
    cliquer(fenetre, ACQUERIR);
    const QList<LigneTable> apresAcquisition = lignesVues(table(fenetre));
    QCOMPARE(apresAcquisition.size(), 7);

    fenetre->afficher();
    fenetre->afficher();
    QCOMPARE(lignesVues(table(fenetre)), apresAcquisition);
}

void TestFenetre::cellulesNiSelectionnablesNiEditables()
{
    choisirNombre(fenetre, 3);
    cliquer(fenetre, ACQUERIR);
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
    cliquer(fenetre, ACQUERIR);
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
    cliquer(fenetre, ACQUERIR);
    const QList<LigneTable> avant = lignesVues(table(fenetre));

    cliquer(fenetre, "Charger");

    QCOMPARE(lignesVues(table(fenetre)), avant);
    QVERIFY(QDir(banc->dossier()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // What is saved afterwards is still the acquisition, so the list is untouched too.
    cliquer(fenetre, "Enregistrer");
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
    cliquer(fenetre, ACQUERIR);
    QTableWidget *tableau = table(fenetre);
    QList<LigneTable> attendues;
    QByteArrayList traces;
    for (int ligne = 0; ligne < GRAINE_ZERO.size(); ++ligne) {
        // A minute may turn during the acquisition: each row keeps its own stamp.
        attendues << LigneTable{tableau->item(ligne, 0)->text(), GRAINE_ZERO[ligne]};
        traces << ligneTrace("ecrireCSV", attendues.last());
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
    cliquer(fenetre, "Enregistrer");
    QCOMPARE(decouperLignes(capture.terminer()), traces);
    QCOMPARE(contenu("datas.csv"), fichier);
}

QTEST_MAIN(TestFenetre)
#include "tst_fenetre.moc"
