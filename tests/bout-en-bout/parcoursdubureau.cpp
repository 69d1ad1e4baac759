// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "parcoursdubureau.h"

#include "attendus.h"
#include "autreclient.h"
#include "demandesewmh.h"
#include "ecranrandr.h"
#include "serveurx.h"
#include "sourcexdnd.h"
#include "temoins.h"

#include <QTest>

using attendus::tracesDe;

ParcoursDuBureau::ParcoursDuBureau(ServeurX &leServeur, bool quiAgit)
    : serveur(leServeur)
    , agit(quiAgit)
{
}

void ParcoursDuBureau::franchir(const Etape &etape, Bureau &bureau)
{
    QVERIFY2(etape.faire(bureau), qPrintable(QStringLiteral("\"%1\" was not done").arg(etape.nom)));
    if (!agit)
        return;
    acquises += etape.acquises;
    enregistrees += etape.enregistrees;
    for (int fois = 0; fois < etape.ecritures; ++fois) {
        if (ecrits.isEmpty())
            ecrits << QStringLiteral("created datas.csv");
        ecrits << QStringLiteral("written datas.csv");
    }
    // A shortcut presses its button a tenth of a second later: what the
    // program does for the step is waited for, whatever else it does is
    // there once the window has handled the events before the record's.
    QVERIFY2(QTest::qWaitFor([&] {
        imprime += bureau.vue.nouvelleSortie();
        vus += bureau.vue.nouveauxEvenements();
        return tracesDe(imprime, attendus::ACQUISITION).size() >= acquises
            && tracesDe(imprime, attendus::ENREGISTREMENT).size() >= enregistrees && vus.size() >= ecrits.size();
    }, PATIENCE_MS), qPrintable(QStringLiteral("\"%1\" did not make the program trace and write what it should; "
                                               "its standard error:\n%2")
                                    .arg(etape.nom, QString::fromUtf8(imprime))));
}

void ParcoursDuBureau::noter(FenetreTemoignee &vue, const QString &etape)
{
    Releve releve;
    QVERIFY2(vue.relever(etape, releve),
             qPrintable(QStringLiteral("after \"%1\", the window neither drew nor answered a ping").arg(etape)));
    lus << releve;
}

void ParcoursDuBureau::verifier(FenetreTemoignee &vue, const QString &etape)
{
    imprime += vue.nouvelleSortie();
    vus += vue.nouveauxEvenements();
    const auto traces = [&](const QByteArray &operation) { return int(tracesDe(imprime, operation).size()); };
    QVERIFY2(traces(attendus::ACQUISITION) == acquises && traces(attendus::ENREGISTREMENT) == enregistrees,
             qPrintable(QStringLiteral("by \"%1\", the program traced %2 acquired and %3 saved readings instead of "
                                       "%4 and %5; its standard error:\n%6")
                            .arg(etape).arg(traces(attendus::ACQUISITION)).arg(traces(attendus::ENREGISTREMENT))
                            .arg(acquises).arg(enregistrees).arg(QString::fromUtf8(imprime))));
    QVERIFY2(vus == ecrits, qPrintable(QStringLiteral("by \"%1\", its folder saw \"%2\" instead of \"%3\"")
                                           .arg(etape, vus.join(QStringLiteral(", ")),
                                                ecrits.join(QStringLiteral(", ")))));
}

void ParcoursDuBureau::parcourir(const QString &chemin, const QProcessEnvironment &env, const QStringList &arguments,
                                 const QVector<Etape> &preparation, const QVector<Etape> &etapes)
{
    const QString affichage = serveur.environnement().value(QStringLiteral("DISPLAY"));
    DemandesEwmh demandes(affichage);
    AutreClient autre(affichage);
    EcranRandr ecran(affichage);
    SourceXdnd source(affichage);
    FenetreTemoignee vue(serveur, demandes, chemin);
    QVERIFY2(demandes.estPrete() && autre.estPret() && ecran.estPret() && source.estPrete(),
             "the X server could not be reached, or lacks RandR");
    QVERIFY2(vue.lancer(env, arguments), "no window appeared, framed and active");
    QVERIFY2(!vue.releverDepart().isNull(), "the window's picture does not show its rows of controls");
    Bureau bureau{demandes, autre, ecran, source, vue, QString()};
    for (const Etape &etape : preparation) {
        franchir(etape, bureau);
        if (QTest::currentTestFailed())
            return;
        verifier(vue, etape.nom);
    }

    autre.montrer();
    // KWin keeps a window that comes while another is active from taking
    // the focus: it is activated, as a click on it would.
    QVERIFY2(demandes.attendreGeree(autre.fenetre()) && demandes.activer(autre.fenetre()),
             "the other client's window was not framed and activated");
    QVERIFY2(demandes.activer(vue.fenetre()), "the window was not activated again");
    noter(vue, QStringLiteral("the first state"));
    if (QTest::currentTestFailed())
        return;
    verifier(vue, QStringLiteral("the first state"));
    for (const Etape &etape : etapes) {
        franchir(etape, bureau);
        if (QTest::currentTestFailed())
            return;
        // What the manager does of its own after the step (KWin moves a
        // window the screen has shrunk from) is done before the window is seen.
        QVERIFY2(demandes.allerEtRetour(autre.fenetre()),
                 qPrintable(QStringLiteral("after \"%1\", the manager did not answer").arg(etape.nom)));
        noter(vue, etape.nom);
        if (QTest::currentTestFailed())
            return;
        if (!bureau.dit.isEmpty())
            lus.last().dehors << QStringLiteral("what it answered: ") + bureau.dit;
        bureau.dit.clear();
        verifier(vue, etape.nom);
        if (QTest::currentTestFailed())
            return;
    }

    QVERIFY2(fenetreVisible(affichage, QString::number(vue.fenetre())), "the window is no longer shown");
    QVERIFY2(vue.fermer(), "the program did not end by itself with status 0 when its window was closed");
    lus << vue.releverDehors(QStringLiteral("closed"));
    verifier(vue, QStringLiteral("closed"));
}
