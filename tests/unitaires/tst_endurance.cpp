// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fenetredetest.h"
#include "outils.h"

#include <QFile>
#include <QTableWidget>
#include <QTest>

#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace outils;

namespace {

qint64 octetsAlloues()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(mallinfo2().uordblks);
#endif
}

void ignorerMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

class TestEndurance : public QObject
{
    Q_OBJECT

private slots:
    void memoireStableSur200Tours();

private:
    void tour(int nombre);

    FenetreDeTest banc;
    MaFenetre *fenetre = banc.fenetre();
};

void TestEndurance::tour(int nombre)
{
    choisirNombre(fenetre, nombre);
    cliquer(fenetre, "acquerir");
    cliquer(fenetre, "enregistrer");
    // As between a user's clicks: what the table posted for later gets done.
    QCoreApplication::processEvents();
}

void TestEndurance::memoireStableSur200Tours()
{
    // The traces of 40,000 measurements would only flood the test log.
    const QtMessageHandler precedent = qInstallMessageHandler(ignorerMessages);

    for (int i = 0; i < 5; ++i)
        tour(99);
    tour(0);
    const qint64 vide = octetsAlloues();
    tour(99);
    const qint64 depart = octetsAlloues();
    const qint64 unTour = depart - vide;

    for (int i = 0; i < 200; ++i)
        tour(99);
    const qint64 arrivee = octetsAlloues();
    qInstallMessageHandler(precedent);

    QCOMPARE(table(fenetre)->rowCount(), 99);
    QFile fichier("datas.csv");
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll().count('\n'), 100);

    // Qt 6 holds up to about two rounds' worth more in buffers that grow in
    // steps and level off. Keeping even 2% of every acquisition's rows would
    // be four rounds' worth over 200 rounds.
    QVERIFY2(unTour > 0, "99 rows took no memory: the measure is blind");
    QVERIFY2(arrivee - depart < unTour * 4,
             qPrintable(QStringLiteral("grew by %1 bytes over 200 rounds; one round holds %2")
                            .arg(arrivee - depart).arg(unTour)));
}

QTEST_MAIN(TestEndurance)
#include "tst_endurance.moc"
