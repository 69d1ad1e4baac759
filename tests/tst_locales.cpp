// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "captureerreurs.h"
#include "fenetredetest.h"
#include "outils.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <clocale>
#include <langinfo.h>
#include <memory>
#include <vector>

using namespace outils;

namespace {

// Set in each child to the locale it must run under; the parent has none.
const char *const VARIABLE_LOCALE = "QUILLEMAR_LOCALE_SOUS_TEST";

// The frozen instant, local time under TZ=Asia/Kolkata, and its stamp.
const QByteArray INSTANT = "2026-12-22 12:33:00";
const char *const HORODATAGE = "22/12/2026 12:33";

// How many children run at once: each is one busy process for a moment.
const int EN_MEME_TEMPS = 4;

// The UTF-8 locales of glibc's list, "name charset" a line, by their names.
QStringList localesUtf8(const QString &chemin)
{
    QStringList noms;
    const QString texte = QString::fromUtf8(contenu(chemin));
    for (const QString &ligne : texte.split('\n')) {
        const QStringList champs = ligne.split(' ', Qt::SkipEmptyParts);
        if (champs.size() == 2 && !champs[0].startsWith('#') && champs[1] == QLatin1String("UTF-8"))
            noms << champs[0];
    }
    return noms;
}

// What the child reported of its failures (each FAIL! line and the indented
// lines under it), or all it printed if it never got as far as reporting one.
QString ceQuiAEchoue(const QString &locale, QProcess &enfant, const QByteArray &sortie)
{
    QStringList extrait;
    bool dansUnEchec = false;
    for (const QString &ligne : QString::fromUtf8(sortie).split('\n')) {
        if (ligne.startsWith(QLatin1String("FAIL!")))
            dansUnEchec = true;
        else if (!ligne.startsWith(' '))
            dansUnEchec = false;
        if (dansUnEchec)
            extrait << ligne;
    }
    if (extrait.isEmpty())
        extrait << QString::fromUtf8(sortie + enfant.readAllStandardError()).trimmed();
    return QStringLiteral("%1 (exit %2):\n%3").arg(locale).arg(enfant.exitCode()).arg(extrait.join('\n'));
}

} // namespace

// One locale, in a process of its own: a process reads its locale once.
class TestUneLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void acquisitionEtFichier();
};

void TestUneLocale::initTestCase()
{
    // QApplication has set the locale from the environment; a name the C
    // library could not load would have left it at "C".
    const QByteArray voulue = qgetenv(VARIABLE_LOCALE);
    const QByteArray chargee = std::setlocale(LC_ALL, nullptr);
    QVERIFY2(chargee == voulue, qPrintable(QStringLiteral("LC_ALL=%1 left the locale at \"%2\": Debian's package "
                                                          "locales-all has every locale of glibc's list built")
                                               .arg(QString::fromUtf8(voulue), QString::fromUtf8(chargee))));
    QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
    QVERIFY2(horodatageMural() == QLatin1String(HORODATAGE),
             "the clock is not faked: run this suite with libfaketime preloaded, as ctest does");
}

void TestUneLocale::acquisitionEtFichier()
{
    FenetreDeTest banc;
    MaFenetre *fenetre = banc.fenetre();
    choisirNombre(fenetre, 3);
    fenetre->semer(0);
    CaptureErreurs capture;
    cliquer(fenetre, ACQUERIR);
    cliquer(fenetre, QStringLiteral("Enregistrer"));
    const QByteArrayList traces = decouperLignes(capture.terminer());

    // Worked out once with the C library's rand_r on seed 0; what C.UTF-8 gives.
    QCOMPARE(lignes(table(fenetre)),
             (QStringList{"22/12/2026 12:33|20", "22/12/2026 12:33|35.99", "22/12/2026 12:33|36.7"}));
    QCOMPARE(traces, (QByteArrayList{"\"<MaFenetre::acquerir()> 22/12/2026 12:33 : 20 \xc2\xb0" "C\" \n",
                                     "\"<MaFenetre::acquerir()> 22/12/2026 12:33 : 35.99 \xc2\xb0" "C\" \n",
                                     "\"<MaFenetre::acquerir()> 22/12/2026 12:33 : 36.7 \xc2\xb0" "C\" \n",
                                     "\"<MaFenetre::ecrireCSV()> 22/12/2026 12:33 : 20 \xc2\xb0" "C\" \n",
                                     "\"<MaFenetre::ecrireCSV()> 22/12/2026 12:33 : 35.99 \xc2\xb0" "C\" \n",
                                     "\"<MaFenetre::ecrireCSV()> 22/12/2026 12:33 : 36.7 \xc2\xb0" "C\" \n"}));
    QCOMPARE(contenu("datas.csv"),
             QByteArray("Horodatage;Temp\xc3\xa9rature \xc2\xb0" "C\n"
                        "\"22/12/2026 12:33\";\"20\"\n"
                        "\"22/12/2026 12:33\";\"35,99\"\n"
                        "\"22/12/2026 12:33\";\"36,7\"\n"));
}

// Starts one child for each locale, a few at a time, and gathers what failed.
class TestLocales : public QObject
{
    Q_OBJECT

private slots:
    void chaqueLocaleUtf8CommeCUtf8();
};

void TestLocales::chaqueLocaleUtf8CommeCUtf8()
{
    QVERIFY2(QFile::exists(QStringLiteral(QUILLEMAR_LOCALES_GLIBC)),
             QUILLEMAR_LOCALES_GLIBC " is missing: it comes with Debian's package locales");
    const QStringList listees = localesUtf8(QStringLiteral(QUILLEMAR_LOCALES_GLIBC));
    QVERIFY2(!listees.isEmpty(), QUILLEMAR_LOCALES_GLIBC " lists no UTF-8 locale");
    // C.UTF-8 first: the reference, under the same checks.
    const QStringList locales = QStringList{QStringLiteral("C.UTF-8")} + listees;

    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : base.keys()) {
        if (variable.startsWith(QLatin1String("LC_")) || variable == QLatin1String("LANG")
            || variable == QLatin1String("LANGUAGE") || variable == QLatin1String("LOCPATH"))
            base.remove(variable);
    }
    base.insert(QStringLiteral("FAKETIME"), QString::fromLatin1(INSTANT));

    QStringList echecs;
    int reussies = 0;
    std::vector<std::pair<QString, std::unique_ptr<QProcess>>> enCours;
    auto terminer = [&](std::pair<QString, std::unique_ptr<QProcess>> &enfant) {
        QProcess &processus = *enfant.second;
        if (processus.state() != QProcess::NotRunning) {
            processus.kill();
            processus.waitForFinished(-1);
            qWarning().noquote() << enfant.first << "was still running after its time";
            echecs << enfant.first;
            return;
        }
        // Both its checks ran and passed, not merely none failed.
        const QByteArray sortie = processus.readAllStandardOutput();
        if (processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0
            && sortie.contains("Totals: 3 passed, 0 failed, 0 skipped")) {
            ++reussies;
        } else {
            qWarning().noquote() << ceQuiAEchoue(enfant.first, processus, sortie);
            echecs << enfant.first;
        }
    };
    const QDeadlineTimer limite(QUILLEMAR_DELAI_ENFANT_MS);
    for (const QString &locale : locales) {
        if (int(enCours.size()) == EN_MEME_TEMPS) {
            auto &plusAncien = enCours.front();
            plusAncien.second->waitForFinished(int(qMax<qint64>(limite.remainingTime(), 1)));
            terminer(plusAncien);
            enCours.erase(enCours.begin());
        }
        QProcessEnvironment env = base;
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QString::fromLatin1(VARIABLE_LOCALE), locale);
        auto enfant = std::make_unique<QProcess>();
        enfant->setProcessEnvironment(env);
        enfant->start(QCoreApplication::applicationFilePath(), QStringList());
        enCours.emplace_back(locale, std::move(enfant));
    }
    for (auto &enfant : enCours) {
        enfant.second->waitForFinished(int(qMax<qint64>(limite.remainingTime(), 1)));
        terminer(enfant);
    }

    // Each failure's details are in the warnings above.
    QVERIFY2(echecs.isEmpty(), qPrintable(QStringLiteral("%1 of %2 locales failed, as shown above: %3")
                                              .arg(echecs.size())
                                              .arg(locales.size())
                                              .arg(echecs.join(' '))));
    QCOMPARE(reussies, locales.size());
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(VARIABLE_LOCALE)) {
        TestUneLocale test;
        return QTest::qExec(&test, argc, argv);
    }
    TestLocales test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_locales.moc"
