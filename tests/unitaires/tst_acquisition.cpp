// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "captureerreurs.h"
#include "fenetredetest.h"
#include "outils.h"

#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTime>

#include <cmath>
#include <cstdlib>

using namespace attendus;
using namespace outils;

namespace {

QVector<double> premieresTemperatures(MaFenetre &fenetre, int nombre)
{
    QVector<double> resultat;
    for (int i = 0; i < nombre; ++i)
        resultat << fenetre.generer(20, 40).temperature;
    return resultat;
}

} // namespace

class TestAcquisition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tirageVersTemperature_data();
    void tirageVersTemperature();
    void chaqueCentiemeEstAtteignable();
    void graineEstLaMillisecondeDeConstruction();
    void genererHorodateALaMinute();
    void premieresLecturesCouvrentLaPlage();
    void acquisitionParClic_data();
    void acquisitionParClic();
    void secondeAcquisitionRemplaceLaPremiere();
};

void TestAcquisition::initTestCase()
{
    // A program that stamped in UTC would pass where local time is UTC.
    QVERIFY2(fuseauFractionnaire(), FUSEAU_ENTIER);
}

void TestAcquisition::tirageVersTemperature_data()
{
    QTest::addColumn<int>("tirage");
    QTest::addColumn<int>("centiemes");
    QTest::addColumn<QString>("texte");
    QTest::newRow("tirage nul") << 0 << 2000 << "20";
    QTest::newRow("dernier tirage de 20") << 1073205 << 2000 << "20";
    QTest::newRow("premier tirage de 20.01") << 1073206 << 2001 << "20.01";
    QTest::newRow("un seul decimal") << 804903917 << 2750 << "27.5";
    QTest::newRow("deux decimales") << 808123532 << 2753 << "27.53";
    QTest::newRow("entier") << 1073205222 << 3000 << "30";
    QTest::newRow("dernier tirage de 39.99") << 2146410442 << 3999 << "39.99";
    QTest::newRow("premier tirage de 40") << 2146410443 << 4000 << "40";
    QTest::newRow("plus grand tirage") << RAND_MAX << 4000 << "40";
}

void TestAcquisition::tirageVersTemperature()
{
    QFETCH(int, tirage);
    QFETCH(int, centiemes);
    QFETCH(QString, texte);
    const double temperature = MaFenetre::temperatureTiree(tirage, 20, 40);
    QVERIFY2(temperature == centiemes / 100.0, qPrintable(QString::number(temperature, 'g', 17)));
    QCOMPARE(QString::number(temperature, 'g', 6), texte);
}

void TestAcquisition::chaqueCentiemeEstAtteignable()
{
    // For every hundredth k, the first draw that reaches it and the draw just
    // before must straddle the step: no value is skipped, none repeated, 40.00 is the last.
    for (qint64 k = 1; k <= 2000; ++k) {
        const int premier = int(std::ceil(k * 2147483648.0 / 2001));
        QVERIFY(MaFenetre::temperatureTiree(premier, 20, 40) == (2000 + k) / 100.0);
        QVERIFY(MaFenetre::temperatureTiree(premier - 1, 20, 40) == (1999 + k) / 100.0);
    }
    QVERIFY(MaFenetre::temperatureTiree(RAND_MAX, 20, 40) <= 40.0);
}

void TestAcquisition::graineEstLaMillisecondeDeConstruction()
{
    const int avant = QTime::currentTime().msec();
    MaFenetre fenetre;
    const int fin = QTime::currentTime().msec();
    const QVector<double> apres = premieresTemperatures(fenetre, 8);

    QVector<int> graines;
    MaFenetre reference;
    for (int graine = 0; graine < 1000; ++graine) {
        reference.semer(uint(graine));
        if (premieresTemperatures(reference, 8) == apres)
            graines << graine;
    }
    QCOMPARE(graines.size(), 1);
    const int ecart = (graines.first() - avant + 1000) % 1000;
    QVERIFY2(ecart <= (fin - avant + 1000) % 1000,
             qPrintable(QStringLiteral("seed %1 not read between %2 and %3").arg(graines.first()).arg(avant).arg(fin)));
}

void TestAcquisition::genererHorodateALaMinute()
{
    MaFenetre fenetre;
    for (int i = 0; i < 50; ++i) {
        const QString avant = horodatageMural();
        const Mesure mesure = fenetre.generer(20, 40);
        const QString apres = horodatageMural();
        QVERIFY2(mesure.horodatage == avant || mesure.horodatage == apres, qPrintable(mesure.horodatage));
        QVERIFY(mesure.temperature >= 20.0 && mesure.temperature <= 40.0);
        // A whole number of hundredths, but for far less than one: i386's x87
        // unit keeps a recomputed quotient in 80 bits, unequal to the stored
        // reading however right it is.
        const double centiemes = mesure.temperature * 100;
        QVERIFY2(std::fabs(centiemes - std::round(centiemes)) < 1e-6,
                 qPrintable(QString::number(mesure.temperature, 'g', 17)));
    }
}

void TestAcquisition::premieresLecturesCouvrentLaPlage()
{
    // Each millisecond of construction is a seed; the first readings they give
    // must spread over the range, not crowd at its bottom.
    MaFenetre fenetre;
    QSet<int> degres;
    for (uint graine = 0; graine < 1000; ++graine) {
        fenetre.semer(graine);
        degres << int(fenetre.generer(20, 40).temperature);
    }
    for (int degre = 20; degre < 40; ++degre)
        QVERIFY2(degres.contains(degre), qPrintable(QStringLiteral("no first reading in %1 °C").arg(degre)));
}

void TestAcquisition::acquisitionParClic_data()
{
    QTest::addColumn<int>("nombre");
    QTest::newRow("aucune") << 0;
    QTest::newRow("une") << 1;
    QTest::newRow("par defaut") << 10;
    QTest::newRow("maximum") << 99;
}

void TestAcquisition::acquisitionParClic()
{
    QFETCH(int, nombre);
    MaFenetre fenetre;
    choisirNombre(&fenetre, nombre);

    CaptureErreurs capture;
    cliquer(&fenetre, "acquerir");
    const QByteArrayList traces = decouperLignes(capture.terminer());

    const QList<LigneTable> lignesTable = lignesVues(table(&fenetre));
    QCOMPARE(lignesTable.size(), nombre);
    QCOMPARE(traces.size(), nombre);
    for (int i = 0; i < nombre; ++i) {
        QCOMPARE(traces[i], ligneTrace(attendus::ACQUISITION, lignesTable[i]));
        QVERIFY2(estUneTraceDAcquisition(traces[i]), traces[i].constData());
    }
}

void TestAcquisition::secondeAcquisitionRemplaceLaPremiere()
{
    FenetreDeTest banc;
    MaFenetre *fenetre = banc.fenetre();
    cliquer(fenetre, "acquerir");
    QCOMPARE(table(fenetre)->rowCount(), 10);

    choisirNombre(fenetre, 3);
    CaptureErreurs capture;
    cliquer(fenetre, "acquerir");
    const QByteArrayList traces = decouperLignes(capture.terminer());

    const QList<LigneTable> lignesTable = lignesVues(table(fenetre));
    QCOMPARE(lignesTable.size(), 3);
    QCOMPARE(traces.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(traces[i], ligneTrace(attendus::ACQUISITION, lignesTable[i]));
    // The file gets the same three, so the list itself was replaced, not just the view.
    QVERIFY(fenetre->ecrireCSV());
    QFile fichier("datas.csv");
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll().count('\n'), 4);
}

QTEST_MAIN(TestAcquisition)
#include "tst_acquisition.moc"
