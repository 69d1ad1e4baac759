// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The suites' faked clock (tests/commun/horloge), preloaded into a program
// built like the one under test (lirehorloges), which may run through an
// emulator, whose clocks are this machine's: the clocks it leaves alone
// must read what this process reads around that program's run, and the wall
// clock it fakes the start instant, one second more at each reading.

#include "attendus.h"

#include <QFile>

#include <QTest>

#include <algorithm>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const qint64 SECONDE = 1000000000;

qint64 lire(clockid_t horloge)
{
    timespec lu{};
    clock_gettime(horloge, &lu);
    return qint64(lu.tv_sec) * SECONDE + lu.tv_nsec;
}

// What the program printed, a line a reading, and this process's monotonic
// and wall clocks just before and just after.
struct Lectures
{
    QList<QStringList> lignes;
    qint64 monotoneAvant, monotoneApres, murAvant, murApres;
};

// In nanoseconds, what a reading's fraction counts in, and how far behind
// the coarse wall clock may be: a tick, under a second on any kernel.
qint64 resolution(const QString &horloge)
{
    return horloge == QLatin1String("gettimeofday") ? 1000 : horloge == QLatin1String("time") ? SECONDE : 1;
}

qint64 retard(const QString &horloge)
{
    return horloge == QLatin1String("CLOCK_REALTIME_COARSE") ? SECONDE : 0;
}

// The instant a reading gives, or -1 if its fraction is out of range.
qint64 enNanosecondes(const QStringList &lecture)
{
    const qint64 reste = lecture.size() > 2 ? lecture[2].toLongLong() * resolution(lecture[0]) : 0;
    return reste >= 0 && reste < SECONDE ? lecture[1].toLongLong() * SECONDE + reste : -1;
}

// The pointers a call of exec() takes, to these strings, then a null one.
QVector<char *> pointeurs(QByteArrayList &textes)
{
    QVector<char *> vers;
    for (QByteArray &texte : textes)
        vers << texte.data();
    vers << nullptr;
    return vers;
}

// What the command prints, with this process's environment but for these
// variables (a null value: left out), or a null array if it does not end
// well. Started with fork() and exec(): an emulator runs that, where it does
// not run the way Qt starts a process.
QByteArray sortieDe(const QStringList &commande, const QList<QPair<QByteArray, QByteArray>> &variables)
{
    QByteArrayList arguments;
    for (const QString &partie : commande)
        arguments << QFile::encodeName(partie);
    QByteArrayList environnement;
    for (char **variable = environ; *variable; ++variable) {
        const QByteArray texte(*variable);
        const auto remplacee = [&texte](const QPair<QByteArray, QByteArray> &v) { return texte.startsWith(v.first + '='); };
        if (std::none_of(variables.cbegin(), variables.cend(), remplacee))
            environnement << texte;
    }
    for (const auto &variable : variables) {
        if (!variable.second.isNull())
            environnement << variable.first + '=' + variable.second;
    }
    const QVector<char *> argv = pointeurs(arguments);
    const QVector<char *> envp = pointeurs(environnement);

    int tube[2];
    if (pipe(tube) != 0)
        return QByteArray();
    const pid_t enfant = fork();
    if (enfant == 0) {
        dup2(tube[1], STDOUT_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(tube[1]);
    QByteArray sortie;
    char morceau[4096];
    for (ssize_t lus; (lus = read(tube[0], morceau, sizeof morceau)) > 0;)
        sortie.append(morceau, int(lus));
    close(tube[0]);
    int statut = 0;
    if (enfant < 0 || waitpid(enfant, &statut, 0) != enfant || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
        return QByteArray();
    return sortie;
}

} // namespace

class TestHorloge : public QObject
{
    Q_OBJECT

private slots:
    void sansInstantToutEstReel();
    void depuisUnInstantLeMurAvanceDUneSeconde();

private:
    Lectures lire(const QString &depart);
    void verifierReelle(const QStringList &lecture, qint64 debut, qint64 fin);
};

Lectures TestHorloge::lire(const QString &depart)
{
    QStringList commande;
    if (!QStringLiteral(QUILLEMAR_EMULATEUR).isEmpty())
        commande << QStringLiteral(QUILLEMAR_EMULATEUR);
    commande << QStringLiteral(QUILLEMAR_LIRE_HORLOGES);
    Lectures lues{};
    lues.monotoneAvant = ::lire(CLOCK_MONOTONIC);
    lues.murAvant = ::lire(CLOCK_REALTIME);
    const QByteArray sortie = sortieDe(commande, {{"LD_PRELOAD", QUILLEMAR_HORLOGE},
                                                  {"TZ", "Asia/Kolkata"},
                                                  {"QUILLEMAR_HORLOGE_DEPART", depart.isNull() ? QByteArray() : depart.toLatin1()}});
    lues.monotoneApres = ::lire(CLOCK_MONOTONIC);
    lues.murApres = ::lire(CLOCK_REALTIME);
    for (const QByteArray &ligne : sortie.split('\n')) {
        if (!ligne.isEmpty())
            lues.lignes << QString::fromLatin1(ligne).split(' ');
    }
    return lues;
}

void TestHorloge::verifierReelle(const QStringList &lecture, qint64 debut, qint64 fin)
{
    const qint64 instant = enNanosecondes(lecture);
    QVERIFY2(instant >= debut && instant <= fin,
             qPrintable(QStringLiteral("%1 read %2, not within [%3, %4] ns")
                            .arg(lecture[0], lecture.mid(1).join(' ')).arg(debut).arg(fin)));
}

// With no start instant, every clock is the real one.
void TestHorloge::sansInstantToutEstReel()
{
    const Lectures lues = lire(QString());
    QStringList noms;
    for (const QStringList &lecture : lues.lignes)
        noms << lecture[0];
    QCOMPARE(noms, (QStringList{"CLOCK_MONOTONIC", "CLOCK_REALTIME", "CLOCK_REALTIME_COARSE", "gettimeofday", "time",
                                "CLOCK_MONOTONIC"}));
    for (const QStringList &lecture : lues.lignes) {
        if (lecture[0] == QLatin1String("CLOCK_MONOTONIC")) {
            verifierReelle(lecture, lues.monotoneAvant, lues.monotoneApres);
        } else {
            const qint64 pas = resolution(lecture[0]);
            verifierReelle(lecture, lues.murAvant / pas * pas - retard(lecture[0]), lues.murApres);
        }
    }
}

// From the start instant, the wall clock moves one second on at every
// reading, whichever way it is read; the monotonic clock stays real.
void TestHorloge::depuisUnInstantLeMurAvanceDUneSeconde()
{
    const Lectures lues = lire(QString::fromLatin1(attendus::INSTANT));
    QCOMPARE(lues.lignes.size(), 6);
    verifierReelle(lues.lignes.first(), lues.monotoneAvant, lues.monotoneApres);
    verifierReelle(lues.lignes.last(), lues.monotoneAvant, lues.monotoneApres);
    // 12:33:00 in Asia/Kolkata (UTC+05:30) is 07:03:00 UTC.
    QCOMPARE(lues.lignes.mid(1, 4), (QList<QStringList>{{"CLOCK_REALTIME", "1797922980", "0"},
                                                         {"CLOCK_REALTIME_COARSE", "1797922981", "0"},
                                                         {"gettimeofday", "1797922982", "0"},
                                                         {"time", "1797922983"}}));
}

QTEST_GUILESS_MAIN(TestHorloge)
#include "tst_horloge.moc"
