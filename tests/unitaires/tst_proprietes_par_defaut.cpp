// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fenetrereference.h"

#include <QTest>

using namespace reference;

class TestProprietesParDefaut : public QObject
{
    Q_OBJECT

private slots:
    void rienDAutreQueLesDefauts_data();
    void rienDAutreQueLesDefauts();
};

void TestProprietesParDefaut::rienDAutreQueLesDefauts_data()
{
    reference::lesDeuxEtats();
}

void TestProprietesParDefaut::rienDAutreQueLesDefauts()
{
    QFETCH(int, compteur);
    QFETCH(bool, acquisition);

    Releve programme;
    Releve defauts;
    lireLesDeux(compteur, acquisition, relever, programme, defauts);
    if (QTest::currentTestFailed())
        return;

    QStringList permisVus;
    const QStringList imprevus = ecartsImprevus(programme, defauts, permisVus);
    QVERIFY2(imprevus.isEmpty(), qPrintable('\n' + imprevus.join('\n')));
    // Each allowed difference is found, so the comparison saw what it reads.
    QCOMPARE(permisVus, permisApplicables(programme));
}

QTEST_MAIN(TestProprietesParDefaut)
#include "tst_proprietes_par_defaut.moc"
