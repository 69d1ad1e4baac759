// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "captureerreurs.h"
#include "fenetredetest.h"
#include "outils.h"

#include <QTableWidget>
#include <QTest>

using namespace outils;

// What the window's actions cost with 99 readings, beside the cheapest way to
// fill the same table (one column resize at the end instead of one per row).
class BenchFenetre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void acquerir99();
    void afficher99();
    void remplirEtRedimensionnerUneFois99();
    void enregistrer99();

private:
    FenetreDeTest banc;
    MaFenetre *fenetre = banc.fenetre();
};

void BenchFenetre::initTestCase()
{
    choisirNombre(fenetre, 99);
}

void BenchFenetre::acquerir99()
{
    // The traces go through Qt's default handler, as in the program.
    CaptureErreurs traces;
    QBENCHMARK {
        cliquer(fenetre, "acquerir");
    }
}

void BenchFenetre::afficher99()
{
    CaptureErreurs traces;
    cliquer(fenetre, "acquerir");
    QBENCHMARK {
        fenetre->afficher();
    }
}

void BenchFenetre::remplirEtRedimensionnerUneFois99()
{
    CaptureErreurs traces;
    cliquer(fenetre, "acquerir");
    traces.terminer();
    QTableWidget *tableau = table(fenetre);
    const QList<LigneTable> contenu = lignesVues(tableau);
    const auto cellule = [](const QString &texte) {
        QTableWidgetItem *item = new QTableWidgetItem(texte);
        item->setFlags(Qt::NoItemFlags);
        item->setData(Qt::TextAlignmentRole, int(Qt::AlignHCenter));
        return item;
    };
    QBENCHMARK {
        tableau->setRowCount(0);
        tableau->setRowCount(contenu.size());
        for (int ligne = 0; ligne < contenu.size(); ++ligne) {
            tableau->setItem(ligne, 0, cellule(contenu[ligne].horodatage));
            tableau->setItem(ligne, 1, cellule(contenu[ligne].temperature));
        }
        tableau->resizeColumnsToContents();
    }
}

void BenchFenetre::enregistrer99()
{
    CaptureErreurs traces;
    cliquer(fenetre, "acquerir");
    QBENCHMARK {
        cliquer(fenetre, "enregistrer");
    }
}

QTEST_MAIN(BenchFenetre)
#include "bench_fenetre.moc"
