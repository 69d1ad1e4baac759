#include "serveurx.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray ENTETE = "Horodatage;Temp\xc3\xa9rature \xc2\xb0" "C\n";

QByteArrayList tracesDe(const QByteArray &sortie, const QByteArray &operation)
{
    QByteArrayList resultat;
    const QByteArray debut = "\"<MaFenetre::" + operation + "()> ";
    for (const QByteArray &ligne : sortie.split('\n')) {
        if (ligne.startsWith(debut))
            resultat << ligne + '\n';
    }
    return resultat;
}

// "<MaFenetre::acquerir()> 22/12/2026 12:26 : 20.15 °C" -> "22/12/2026 12:26", "20.15"
QPair<QByteArray, QByteArray> champsDe(const QByteArray &trace)
{
    const int debut = trace.indexOf("> ") + 2;
    const int separation = trace.indexOf(" : ", debut);
    const int fin = trace.lastIndexOf(" \xc2\xb0" "C");
    return {trace.mid(debut, separation - debut), trace.mid(separation + 3, fin - separation - 3)};
}

} // namespace

class TestBureau : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parcoursComplet();
    void erreurAffichee_data();
    void erreurAffichee();
    void sansAffichageEchoueAussitot();

private:
    void lancer(ProcessusLie &programme, const QString &dossier);
    QString fenetrePrincipale(ProcessusLie &programme);
    void fermerEtAttendreLaFin(ProcessusLie &programme, const QString &fenetre);

    ServeurX serveur;
};

void TestBureau::initTestCase()
{
    QVERIFY2(serveur.demarrer(), "Xvfb did not start");
}

void TestBureau::lancer(ProcessusLie &programme, const QString &dossier)
{
    QProcessEnvironment env = serveur.environnement();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    programme.setProcessEnvironment(env);
    programme.setWorkingDirectory(dossier);
    // Under another file name, so that the X class can only come from the application name.
    const QString lien = QDir(dossier).filePath(QStringLiteral("autre-nom"));
    QVERIFY(QFile::link(QStringLiteral(QUILLEMAR_BINAIRE), lien));
    programme.start(lien, QStringList());
    QVERIFY(programme.waitForStarted(10000));
}

QString TestBureau::fenetrePrincipale(ProcessusLie &programme)
{
    const QString fenetre = serveur.fenetreDuProcessus(programme.processId());
    if (!fenetre.isEmpty())
        serveur.xdotool({"windowfocus", "--sync", fenetre});
    return fenetre;
}

void TestBureau::fermerEtAttendreLaFin(ProcessusLie &programme, const QString &fenetre)
{
    serveur.demanderFermeture(fenetre);
    QVERIFY2(programme.waitForFinished(10000), "the program did not end when its window was closed");
    const QByteArray erreurs = programme.readAllStandardError();
    QVERIFY2(programme.exitStatus() == QProcess::NormalExit && programme.exitCode() == 0,
             qPrintable(QStringLiteral("exit code %1, standard error ends with:\n%2")
                            .arg(programme.exitCode()).arg(QString::fromUtf8(erreurs.right(6000)))));
}

void TestBureau::parcoursComplet()
{
    QTemporaryDir dossier;
    ProcessusLie programme;
    lancer(programme, dossier.path());
    const QString fenetre = fenetrePrincipale(programme);
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    QCOMPARE(serveur.classeDeFenetre(fenetre), QStringLiteral("quillemar"));
    const QSize taille = serveur.taille(fenetre);

    // Click into the count field, replace 10 by 7, and click "Acquérir".
    const QString x = QString::number(taille.width() * 3 / 5);
    serveur.xdotool({"mousemove", "--window", fenetre, x, "20", "click", "1"});
    serveur.xdotool({"key", "ctrl+a"});
    serveur.xdotool({"type", "7"});
    serveur.xdotool({"mousemove", "--window", fenetre, QString::number(taille.width() / 6),
                     QString::number(taille.height() - 22), "click", "1"});

    QByteArray sortie;
    QVERIFY(QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return tracesDe(sortie, "acquerir").size() >= 7;
    }, 10000));
    const QByteArrayList acquises = tracesDe(sortie, "acquerir");
    QCOMPARE(acquises.size(), 7);
    const QRegularExpression forme(QString::fromUtf8(
        R"(^"<MaFenetre::acquerir\(\)> \d\d/\d\d/\d{4} \d\d:\d\d : \d\d(\.\d\d?)? °C" \n$)"));
    for (const QByteArray &trace : acquises)
        QVERIFY2(forme.match(QString::fromUtf8(trace)).hasMatch(), trace.constData());

    // The button keeps the focus after the click: two tabs lead to "Enregistrer".
    serveur.xdotool({"key", "Tab", "Tab", "space"});
    QVERIFY(QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return tracesDe(sortie, "ecrireCSV").size() >= 7;
    }, 10000));

    QByteArray attendu = ENTETE;
    QByteArrayList tracesAttendues;
    for (const QByteArray &trace : acquises) {
        const auto champs = champsDe(trace);
        attendu += "\"" + champs.first + "\";\"" + QByteArray(champs.second).replace('.', ',') + "\"\n";
        tracesAttendues << QByteArray(trace).replace("acquerir()", "ecrireCSV()");
    }
    QFile fichier(dossier.filePath("datas.csv"));
    QVERIFY(QTest::qWaitFor([&] { return fichier.size() == attendu.size(); }, 5000));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll(), attendu);
    QCOMPARE(tracesDe(sortie, "ecrireCSV"), tracesAttendues);

    fermerEtAttendreLaFin(programme, fenetre);
}

void TestBureau::erreurAffichee_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("dossier nomme datas.csv") << "homonyme";
    QTest::newRow("disque plein") << "plein";
}

void TestBureau::erreurAffichee()
{
    QFETCH(QString, cas);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("datas.csv");
    if (cas == "homonyme")
        QVERIFY(QDir().mkdir(chemin));
    else
        QVERIFY(QFile::link("/dev/full", chemin));

    ProcessusLie programme;
    lancer(programme, dossier.path());
    const QString fenetre = fenetrePrincipale(programme);
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    QVERIFY(serveur.fenetreNommee("Erreur !").isEmpty());

    // Focus goes count field, table, then the three buttons.
    serveur.xdotool({"key", "Tab", "Tab", "Tab", "Tab", "space"});
    QString boite;
    QVERIFY2(QTest::qWaitFor([&] { return !(boite = serveur.fenetreNommee("Erreur !")).isEmpty(); }, 10000),
             "no \"Erreur !\" window appeared");
    QVERIFY(boite != fenetre);

    serveur.xdotool({"windowfocus", "--sync", boite});
    serveur.xdotool({"key", "Return"});
    QVERIFY2(QTest::qWaitFor([&] { return serveur.fenetreNommee("Erreur !").isEmpty(); }, 10000),
             "the box stayed after OK");
    QCOMPARE(programme.state(), QProcess::Running);
    if (cas == "homonyme")
        QVERIFY(QFileInfo(chemin).isDir());

    fermerEtAttendreLaFin(programme, fenetre);
}

void TestBureau::sansAffichageEchoueAussitot()
{
    QTemporaryDir dossier;
    QProcessEnvironment env = serveur.environnement();
    env.remove(QStringLiteral("DISPLAY"));
    ProcessusLie programme;
    programme.setProcessEnvironment(env);
    programme.setWorkingDirectory(dossier.path());
    programme.start(QStringLiteral(QUILLEMAR_BINAIRE), QStringList());

    QVERIFY2(programme.waitForFinished(15000), "the program hangs without a display");
    QVERIFY(programme.exitStatus() == QProcess::CrashExit || programme.exitCode() != 0);
    const QByteArray erreurs = programme.readAllStandardError();
    QVERIFY2(erreurs.contains("could not connect to display"), erreurs.constData());
    QVERIFY2(erreurs.contains("no Qt platform plugin could be initialized"), erreurs.constData());
}

QTEST_GUILESS_MAIN(TestBureau)
#include "tst_bureau.moc"
