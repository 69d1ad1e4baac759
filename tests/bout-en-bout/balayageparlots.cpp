// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "balayageparlots.h"

#include "attendus.h"
#include "controles.h"
#include "controlesalecran.h"
#include "differencesdimages.h"
#include "fenetreobservee.h"
#include "outils.h"
#include "programmelance.h"
#include "saisiex.h"
#include "serveurx.h"
#include "temoins.h"
#include "touches.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Each batch of inputs is checked once, then each input of a failing one alone.
const int PAR_LOT = 50;

void raccourci(SaisieX &saisie, const QString &nom)
{
    saisie.appuyer(touches::toucheDuRaccourci(nom), touches::modificateursDuRaccourci(nom));
}

} // namespace

BalayageParLots::BalayageParLots(ServeurX &leServeur)
    : serveur(leServeur)
    , programme(leServeur)
{
}

void BalayageParLots::essayer(const QVector<Geste> &gestes, int parLot, int &lotFautif, QString &raison)
{
    lotFautif = -1;
    raison.clear();
    QTemporaryDir dossier;
    ProgrammeLance lance;
    const QString fenetre = programme.lancerALHeureArretee(lance, dossier.path());
    QVERIFY2(!fenetre.isEmpty(), "no window appeared");
    const QString affichage = serveur.environnement().value(QStringLiteral("DISPLAY"));
    FenetreObservee vue(lance, affichage, fenetre, dossier.path());
    QVERIFY(vue.estPrete());
    SaisieX saisie(affichage);
    QVERIFY2(saisie.estPrete(), "the X server has no XTest extension");

    // The pointer rests on the window's corner, where no control shows it
    // hovers; on the way it moves over the count and out, which a menu's grab
    // may have kept from seeing it go. The count's value is typed again, and
    // the focus taken to "Charger", where no text cursor blinks.
    QPoint champ;
    const auto revenir = [&] {
        saisie.deplacer(fenetre, champ + QPoint(3, 0));
        saisie.deplacer(fenetre, QPoint(0, 0));
        raccourci(saisie, "compteur");
        saisie.appuyer("3");
        for (int fois = controles::tabulations("compteur", "charger"); fois > 0; --fois)
            saisie.appuyer("Tab");
    };
    const auto enregistrer = [&] {
        raccourci(saisie, "enregistrer");
        saisie.synchroniser();
        return true;
    };
    revenir();
    raccourci(saisie, "acquerir");
    saisie.synchroniser();
    const QByteArrayList acquises = attendus::tracesGraineZero(attendus::ACQUISITION, attendus::HORODATAGE, 3);
    QVERIFY(vue.attendre([&] { return attendus::tracesDe(vue.sortie(), attendus::ACQUISITION).size() >= 3; }));
    const QImage avant = vue.imageApresSauvegarde(enregistrer);
    QVERIFY2(!avant.isNull(), "the first save was not seen, or the window could not be read");
    // Its traces come before the file is closed, but may be read after.
    QVERIFY(vue.attendre([&] {
        return attendus::tracesDe(vue.sortie(), attendus::ENREGISTREMENT).size() >= acquises.size();
    }));
    QCOMPARE(attendus::tracesDe(vue.sortie(), attendus::ACQUISITION), acquises);
    const ControlesALEcran aLEcran(avant);
    QVERIFY2(!aLEcran.estVide(), "the window's picture does not show its rows of controls");
    champ = aLEcran.point("the count's field");
    const QImage attendue = aLEcran.sans(avant, {QStringLiteral("compteur")});

    const QByteArray sauvegarde = attendus::tracesEnregistreesAttendues(acquises).join();
    const QByteArray fichier = attendus::fichierGraineZero(attendus::HORODATAGE, 3);
    const QString chemin = dossier.filePath("datas.csv");
    QStringList evenements{"created datas.csv", "written datas.csv"};
    qsizetype lues = vue.sortie().size();
    const int lots = int((gestes.size() + parLot - 1) / parLot);
    for (int lot = 0; lot < lots && raison.isEmpty(); ++lot) {
        for (const Geste &geste : gestes.mid(lot * parLot, parLot))
            geste.faire(saisie, fenetre, aLEcran);
        revenir();
        const QImage apres = vue.imageApresSauvegarde(enregistrer);
        evenements << QStringLiteral("written datas.csv");
        vue.attendre([&] { return vue.sortie().size() >= lues + sauvegarde.size(); });
        const QByteArray traces = vue.sortie().mid(lues);
        lues = vue.sortie().size();
        lotFautif = lot;
        if (apres.isNull())
            raison = QStringLiteral("the window was closed or hidden");
        else if (traces != sauvegarde)
            raison = QStringLiteral("it printed on its standard error:\n") + QString::fromUtf8(traces);
        else if (vue.evenements() != evenements)
            raison = QStringLiteral("its folder saw: ") + vue.evenements().join(QStringLiteral(", "));
        else if (outils::contenu(chemin) != fichier)
            raison = QStringLiteral("datas.csv holds:\n") + QString::fromUtf8(outils::contenu(chemin));
        else if (const QImage montree = aLEcran.sans(apres, {QStringLiteral("compteur")}); montree != attendue)
            raison = differences(montree, attendue);
    }
    if (!raison.isEmpty()) {
        lance.arreter();
        return;
    }

    // What the last batch did may come after its save: once the program has
    // ended, all it did is there.
    QByteArray sortie = vue.sortie();
    programme.fermerEtAttendreLaFin(lance, fenetre, &sortie);
    if (QTest::currentTestFailed())
        return;
    if (attendus::tracesDe(sortie, attendus::ACQUISITION) != acquises
        || attendus::tracesDe(sortie, attendus::ENREGISTREMENT).size() != (lots + 1) * acquises.size())
        raison = QStringLiteral("by its end, it printed on its standard error:\n") + QString::fromUtf8(sortie);
    else if (vue.evenements() != evenements)
        raison = QStringLiteral("by its end, its folder saw: ") + vue.evenements().join(QStringLiteral(", "));
    else if (outils::contenu(chemin) != fichier)
        raison = QStringLiteral("by its end, datas.csv holds:\n") + QString::fromUtf8(outils::contenu(chemin));
    else
        lotFautif = -1;
}

void BalayageParLots::balayer(const QVector<Geste> &gestes)
{
    int lot = -1;
    QString raison;
    essayer(gestes, PAR_LOT, lot, raison);
    if (QTest::currentTestFailed() || lot < 0)
        return;
    const int debut = qMax(0, lot - 1) * PAR_LOT;
    QVector<Geste> suspects = gestes.mid(debut, (lot + 1) * PAR_LOT - debut);
    while (suspects.size() > 1) {
        const int moitie = int(suspects.size() / 2);
        int echec = -1;
        QString pourquoi;
        for (const QVector<Geste> &partie : {suspects.mid(0, moitie), suspects.mid(moitie)}) {
            essayer(partie, int(partie.size()), echec, pourquoi);
            if (QTest::currentTestFailed())
                return;
            if (echec >= 0) {
                suspects = partie;
                raison = pourquoi;
                break;
            }
        }
        // Neither half alone: it takes inputs of both.
        if (echec < 0)
            break;
    }
    QStringList noms;
    for (const Geste &geste : suspects)
        noms << geste.nom;
    QFAIL(qPrintable(QStringLiteral("%1: %2").arg(noms.join(QStringLiteral(", ")), raison)));
}
