// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"
#include "captureerreurs.h"
#include "fenetredetest.h"
#include "outils.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <clocale>
#include <dlfcn.h>
#include <langinfo.h>
#include <memory>
#include <vector>

using namespace attendus;
using namespace outils;

namespace {

// Set to the locale LC_ALL names, or to the French session the locale
// variables stand for, where the readings are taken; the sweep has neither.
const char *const VARIABLE_LOCALE = "QUILLEMAR_LOCALE_SOUS_TEST";
const char *const VARIABLE_SESSION = "QUILLEMAR_SESSION_FRANCAISE";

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

// What each child of the sweep runs after its checks of the locale: seed 0
// at the stopped clock, as C.UTF-8 gives it.
const QString FONCTION_DE_CHAQUE_LOCALE = QStringLiteral("horodatageAUnInstantFixe");
const QString LIGNE_DE_CHAQUE_LOCALE = QStringLiteral("deux chiffres partout");

// The passes that a child's plain QtTest output lacks of its checks of the
// locale and of that row, or the totals line if it counts a failure or a
// skip: both must have run and passed, not merely none failed.
QStringList passesManquantes(const QByteArray &sortie)
{
    const QString texte = QString::fromUtf8(sortie);
    static const QRegularExpression totaux(QStringLiteral("^Totals: \\d+ passed, 0 failed, 0 skipped,"),
                                           QRegularExpression::MultilineOption);
    if (!totaux.match(texte).hasMatch())
        return {QStringLiteral("Totals: ... passed, 0 failed, 0 skipped")};
    const QStringList passes{QStringLiteral("initTestCase()"),
                             QStringLiteral("%1(%2)").arg(FONCTION_DE_CHAQUE_LOCALE, LIGNE_DE_CHAQUE_LOCALE)};
    const QStringList lignes = texte.split('\n');
    QStringList manquantes;
    for (const QString &passe : passes) {
        const QString ligne = QStringLiteral("PASS   : TestLecturesSousLaLocale::") + passe;
        if (!lignes.contains(ligne))
            manquantes << ligne;
    }
    return manquantes;
}

} // namespace

// The readings under the locale this process started in: a process reads its
// locale once. ctest runs it under C.UTF-8 and under each French session; the
// sweep below runs its checks of the locale and seed 0 at the stopped clock
// once under each locale glibc lists.
class TestLecturesSousLaLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void horodatageAUnInstantFixe_data();
    void horodatageAUnInstantFixe();
    void lecturesDUneGraine_data();
    void lecturesDUneGraine();
};

void TestLecturesSousLaLocale::initTestCase()
{
    // A program that stamped in UTC would pass where local time is UTC.
    QVERIFY2(fuseauFractionnaire(), FUSEAU_ENTIER);
    // Under a French session, a point in the readings' texts proves something
    // only if the locale, in Qt and in the C library, writes a decimal comma.
    if (qEnvironmentVariableIsSet(VARIABLE_SESSION)) {
        QCOMPARE(QLocale().toString(35.99), QStringLiteral("35,99"));
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
        return;
    }
    // QApplication has set the locale from the environment; a name the C
    // library could not load would have left it at "C".
    const QByteArray voulue = qgetenv(VARIABLE_LOCALE);
    const QByteArray chargee = std::setlocale(LC_ALL, nullptr);
    QVERIFY2(chargee == voulue, qPrintable(QStringLiteral("LC_ALL=%1 left the locale at \"%2\": Debian's package "
                                                          "locales-all has every locale of glibc's list built")
                                               .arg(QString::fromUtf8(voulue), QString::fromUtf8(chargee))));
    QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
}

void TestLecturesSousLaLocale::horodatageAUnInstantFixe_data()
{
    // Local time under TZ=Asia/Kolkata, as the faked clock reads it.
    QTest::addColumn<QByteArray>("instant");
    QTest::addColumn<QString>("horodatage");
    QTest::newRow("jour, mois, heure et minute a un chiffre") << QByteArray("2026-03-05 09:07:00")
                                                             << "05/03/2026 09:07";
    QTest::newRow("deux chiffres partout") << INSTANT << HORODATAGE;
    QTest::newRow("deux chiffres partout, secondes tronquees") << QByteArray("2026-12-22 23:59:59")
                                                              << "22/12/2026 23:59";
    QTest::newRow("minuit du premier janvier, la veille en UTC") << QByteArray("2026-01-01 00:00:00")
                                                                << "01/01/2026 00:00";
}

// Seed 0 at a stopped clock: a point in the table and the traces, a comma in
// the file, "é" and "°" in UTF-8, whatever the locale.
void TestLecturesSousLaLocale::horodatageAUnInstantFixe()
{
    QFETCH(QByteArray, instant);
    QFETCH(QString, horodatage);
    FenetreDeTest banc;
    MaFenetre *fenetre = banc.fenetre();
    choisirNombre(fenetre, 3);
    fenetre->semer(0);

    // The clock stands still at that instant until the guard goes.
    using Arreter = bool (*)(const char *);
    using Relacher = void (*)();
    const auto arreter = reinterpret_cast<Arreter>(dlsym(RTLD_DEFAULT, "quillemar_horloge_arreter"));
    const auto relacher = reinterpret_cast<Relacher>(dlsym(RTLD_DEFAULT, "quillemar_horloge_relacher"));
    QVERIFY2(arreter && relacher, "the clock is not faked: run this suite with the suites' clock preloaded, as ctest does");
    QVERIFY(arreter(instant.constData()));
    const auto horlogeReelle = qScopeGuard(relacher);
    QCOMPARE(horodatageMural(), horodatage);
    CaptureErreurs capture;
    cliquer(fenetre, "acquerir");
    cliquer(fenetre, "enregistrer");
    const QByteArrayList traces = decouperLignes(capture.terminer());

    QCOMPARE(lignesVues(table(fenetre)), lignesGraineZero(horodatage, 3));
    QCOMPARE(traces, tracesGraineZero(attendus::ACQUISITION, horodatage, 3) + tracesGraineZero(attendus::ENREGISTREMENT, horodatage, 3));
    QCOMPARE(contenu("datas.csv"), fichierGraineZero(horodatage, 3));
}

void TestLecturesSousLaLocale::lecturesDUneGraine_data()
{
    // Worked out once with the C library's rand_r, not with the program.
    QTest::addColumn<uint>("graine");
    QTest::addColumn<QStringList>("attendues");
    QTest::newRow("graine 0: 20 tout rond, un et deux decimales") << 0u << GRAINE_ZERO;
    QTest::newRow("graine 1") << 1u << QStringList{"24.44", "31.05", "24.71", "39.91", "28.72"};
    QTest::newRow("graine 284: 40 d'emblee") << 284u << QStringList{"40", "34.01", "34.59", "30.82", "32.77"};
    QTest::newRow("graine 999") << 999u << QStringList{"32.15", "24.35", "29.42", "21.39", "23.7"};
}

void TestLecturesSousLaLocale::lecturesDUneGraine()
{
    QFETCH(uint, graine);
    QFETCH(QStringList, attendues);
    MaFenetre fenetre;
    choisirNombre(&fenetre, attendues.size());
    fenetre.semer(graine);

    CaptureErreurs capture;
    cliquer(&fenetre, "acquerir");
    const QByteArrayList traces = decouperLignes(capture.terminer());

    const QList<LigneTable> lignesTable = lignesVues(table(&fenetre));
    QStringList temperatures;
    for (const LigneTable &ligne : lignesTable)
        temperatures << ligne.temperature;
    QCOMPARE(temperatures, attendues);
    QCOMPARE(traces.size(), attendues.size());
    for (int i = 0; i < attendues.size(); ++i)
        QCOMPARE(traces[i], ligneTrace(attendus::ACQUISITION, {lignesTable[i].horodatage, attendues[i]}));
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

    // The LC_ALL each process is given overrides every other locale variable.
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"LOCPATH", VARIABLE_SESSION})
        base.remove(QLatin1String(variable));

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
        const QByteArray sortie = processus.readAllStandardOutput();
        const QStringList manquantes = passesManquantes(sortie);
        if (processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0 && manquantes.isEmpty()) {
            ++reussies;
        } else {
            qWarning().noquote() << ceQuiAEchoue(enfant.first, processus, sortie)
                                 << "\nmissing from its output:" << manquantes.join(", ");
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
        enfant->start(QCoreApplication::applicationFilePath(),
                      {FONCTION_DE_CHAQUE_LOCALE + ':' + LIGNE_DE_CHAQUE_LOCALE});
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
    if (qEnvironmentVariableIsSet(VARIABLE_LOCALE) || qEnvironmentVariableIsSet(VARIABLE_SESSION)) {
        TestLecturesSousLaLocale test;
        return QTest::qExec(&test, argc, argv);
    }
    TestLocales test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_locales.moc"
