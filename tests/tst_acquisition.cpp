#include "captureerreurs.h"
#include "fenetredetest.h"
#include "outils.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTime>

#include <cmath>
#include <cstdlib>

using namespace outils;

namespace {

int tirer()
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return qrand();
    QT_WARNING_POP
}

void semer(uint graine)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(graine);
    QT_WARNING_POP
}

QVector<int> tirages(int nombre)
{
    QVector<int> resultat;
    for (int i = 0; i < nombre; ++i)
        resultat << tirer();
    return resultat;
}

QStringList temperatures(const QStringList &lignesTable)
{
    QStringList resultat;
    for (const QString &ligne : lignesTable)
        resultat << ligne.section('|', 1);
    return resultat;
}

} // namespace

class TestAcquisition : public QObject
{
    Q_OBJECT

private slots:
    void tirageVersTemperature_data();
    void tirageVersTemperature();
    void chaqueCentiemeEstAtteignable();
    void graineEstLaMillisecondeDeConstruction();
    void genererHorodateALaMinute();
    void memeGraineMemeSuite();
    void acquisitionParClic_data();
    void acquisitionParClic();
    void secondeAcquisitionRemplaceLaPremiere();
};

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
    const QVector<int> apres = tirages(8);
    const int fin = QTime::currentTime().msec();

    QVector<int> graines;
    for (int graine = 0; graine < 1000; ++graine) {
        semer(uint(graine));
        if (tirages(8) == apres)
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
    const QString format = QStringLiteral("dd/MM/yyyy hh:mm");
    for (int i = 0; i < 50; ++i) {
        const QString avant = QDateTime::currentDateTime().toString(format);
        const Mesure mesure = fenetre.generer(20, 40);
        const QString apres = QDateTime::currentDateTime().toString(format);
        QVERIFY2(mesure.horodatage == avant || mesure.horodatage == apres, qPrintable(mesure.horodatage));
        QVERIFY(mesure.temperature >= 20.0 && mesure.temperature <= 40.0);
        QVERIFY(std::round(mesure.temperature * 100) / 100.0 == mesure.temperature);
    }
}

void TestAcquisition::memeGraineMemeSuite()
{
    MaFenetre fenetre;
    choisirNombre(&fenetre, 20);
    semer(123);
    cliquer(&fenetre, ACQUERIR);
    const QStringList premiere = temperatures(lignes(table(&fenetre)));

    semer(123);
    cliquer(&fenetre, ACQUERIR);
    QCOMPARE(temperatures(lignes(table(&fenetre))), premiere);

    QStringList attendues;
    semer(123);
    for (int tirage : tirages(20))
        attendues << QString::number(MaFenetre::temperatureTiree(tirage, 20, 40), 'g', 6);
    QCOMPARE(premiere, attendues);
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
    cliquer(&fenetre, ACQUERIR);
    const QByteArrayList traces = decouperLignes(capture.terminer());

    const QStringList lignesTable = lignes(table(&fenetre));
    QCOMPARE(lignesTable.size(), nombre);
    QCOMPARE(traces.size(), nombre);
    const QRegularExpression forme(QString::fromUtf8(
        R"(^"<MaFenetre::acquerir\(\)> \d\d/\d\d/\d{4} \d\d:\d\d : (20|[23]\d(\.\d\d?)?|40) °C" \n$)"));
    for (int i = 0; i < nombre; ++i) {
        const QString horodatage = lignesTable[i].section('|', 0, 0);
        const QString temperature = lignesTable[i].section('|', 1);
        QCOMPARE(traces[i], ligneTrace("acquerir", horodatage, temperature));
        QVERIFY2(forme.match(QString::fromUtf8(traces[i])).hasMatch(), traces[i].constData());
    }
}

void TestAcquisition::secondeAcquisitionRemplaceLaPremiere()
{
    FenetreDeTest banc;
    MaFenetre *fenetre = banc.fenetre();
    cliquer(fenetre, ACQUERIR);
    QCOMPARE(table(fenetre)->rowCount(), 10);

    choisirNombre(fenetre, 3);
    CaptureErreurs capture;
    cliquer(fenetre, ACQUERIR);
    const QByteArrayList traces = decouperLignes(capture.terminer());

    const QStringList lignesTable = lignes(table(fenetre));
    QCOMPARE(lignesTable.size(), 3);
    QCOMPARE(traces.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(traces[i], ligneTrace("acquerir", lignesTable[i].section('|', 0, 0),
                                       lignesTable[i].section('|', 1)));
    }
    // The file gets the same three, so the list itself was replaced, not just the view.
    QVERIFY(fenetre->ecrireCSV());
    QFile fichier("datas.csv");
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll().count('\n'), 4);
}

QTEST_MAIN(TestAcquisition)
#include "tst_acquisition.moc"
