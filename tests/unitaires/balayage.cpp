// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "balayage.h"

#include "captureerreurs.h"
#include "controles.h"
#include "demandesaubureau.h"
#include "fenetrebalayee.h"
#include "fenetrereference.h"
#include "mafenetre.h"
#include "outils.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

using apercu::Apercu;

namespace {

struct Etat
{
    const char *nom;
    int compteur;
    bool acquisition;
};
const Etat ETATS[]{{"first state", 10, false}, {"after an acquisition of 3 readings", 3, true}};

// What the user had copied before the sweep: a count, which a paste into
// the count takes.
const char COPIE_DE_L_UTILISATEUR[] = "42";

void mettreDansLEtat(MaFenetre *programme, QWidget *reference, const Etat &etat)
{
    outils::choisirNombre(programme, etat.compteur);
    if (etat.acquisition) {
        programme->semer(0);
        programme->acquerir();
    }
    outils::choisirNombre(reference, etat.compteur);
    QTableWidget *table = outils::table(reference);
    reference::remplir(table, outils::lignesVues(outils::table(programme)));
    // The cells as the program's, which no click or key selects or edits:
    // that difference of the defaults check is not one of behaviour here.
    for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
        for (int colonne = 0; colonne < table->columnCount(); ++colonne) {
            table->item(ligne, colonne)->setFlags(Qt::NoItemFlags);
            table->item(ligne, colonne)->setData(Qt::TextAlignmentRole, int(Qt::AlignHCenter));
        }
    }
}

// The full reading of the widgets that show: those hidden, inner parts of
// the table that only show once an acquisition of many readings has given
// it scroll bars, keep the traces of their history, which the allowed
// acquisitions give the program's window alone.
reference::Releve ceQuiSeVoit(const reference::Releve &releve)
{
    QStringList caches;
    for (auto lu = releve.cbegin(); lu != releve.cend(); ++lu) {
        if (lu.key().second == QLatin1String("visible") && !lu.value().toBool())
            caches << lu.key().first;
    }
    const auto cache = [&caches](const QString &chemin) {
        for (const QString &cachee : caches) {
            if (chemin == cachee || chemin.startsWith(cachee + '/'))
                return true;
        }
        return false;
    };
    reference::Releve visible;
    for (auto lu = releve.cbegin(); lu != releve.cend(); ++lu) {
        const bool versUnCache = lu.key().second == QLatin1String("nextInFocusChain") && cache(lu.value().toString());
        if (!cache(lu.key().first) && !versUnCache)
            visible.insert(lu.key(), lu.value());
    }
    return visible;
}

QtMessageHandler gestionnaireDesTraces = nullptr;

void sansLesTraces(QtMsgType type, const QMessageLogContext &contexte, const QString &message)
{
    if (type != QtDebugMsg)
        gestionnaireDesTraces(type, contexte, message);
}

// Outside the program's own sweep (the windows shown or hidden in between,
// the plain window's sweep), the program's window still gets what reaches
// the whole application or its own showing and hiding: a new palette or
// font, the application's state, the clipboard's and the screens' signals.
// What it does then is no input's, nor the plain window's, which writes,
// traces and rings nothing, and Qt for it no debug message: its files go to
// another folder, its traces are dropped, its bell goes unheard.
void mettreDeCote(const QString &ailleurs)
{
    QDir::setCurrent(ailleurs);
    gestionnaireDesTraces = qInstallMessageHandler(sansLesTraces);
    DemandesAuBureau::ecouter(false);
}

void reprendre(const QString &dossier)
{
    DemandesAuBureau::ecouter(true);
    qInstallMessageHandler(gestionnaireDesTraces);
    QDir::setCurrent(dossier);
}

} // namespace

// A run of inputs from one state, the focus on one control.
struct Balayage::Bloc
{
    const Etat *etat;
    const Passe &passe;

    QString nom() const { return QStringLiteral("%1, focus on %2").arg(QLatin1String(etat->nom), passe.focus); }
};

Balayage::Balayage(MaFenetre *programme, const QString &leDossier)
    : laReference(reference::fenetreDeReference(10)),
      coteProgramme(new FenetreBalayee(programme, leDossier)),
      coteReference(new FenetreBalayee(laReference.get(), dossierDeLaReference.path())),
      dossier(leDossier)
{
    // Each popup an input opens, the count's context menu for one, is closed
    // at once, in the loop that shows it.
    QObject::connect(&fermeurMenus, &QTimer::timeout, [this] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            fermes << QLatin1String(menu->metaObject()->className());
            menu->close();
        }
    });
    fermeurMenus.start(0);
    QGuiApplication::clipboard()->setText(QLatin1String(COPIE_DE_L_UTILISATEUR));
}

Balayage::~Balayage() = default;

QStringList Balayage::controlesDuFocus()
{
    QStringList noms;
    for (const controles::Controle &controle : controles::dansLOrdreDuFocus())
        noms << controle.nom;
    return noms;
}

QStringList Balayage::ecarts(const Passes &passes)
{
    permis = EcartsPermis();
    QStringList lignes;
    CaptureErreurs capture;
    for (const Etat &etat : ETATS) {
        mettreDansLEtat(static_cast<MaFenetre *>(coteProgramme->fenetre()), laReference.get(), etat);
        // The inputs are placed from the plain window as it shows in that state.
        mettreDeCote(ailleurs.path());
        reference::montrer(laReference.get());
        laReference->hide();
        reprendre(dossier);
        for (const Passe &passe : passes(laReference.get())) {
            for (const Entree &entree : passe.entrees)
                permis.offrir(entree);
            balayer(Bloc{&etat, passe}, lignes);
        }
    }
    return lignes;
}

QStringList Balayage::permisNonVus() const
{
    return permis.nonVus();
}

// One window shown at a time: where the two overlap, the toolkit would find
// the pointer over the one on top, whichever window it is in. Only the
// program's own sweep counts what it does outside its window.
void Balayage::balayer(const Bloc &bloc, QStringList &ecarts)
{
    QVector<Apercu> programme;
    QVector<Apercu> reference;
    mettreDeCote(ailleurs.path());
    coteReference->fenetre()->hide();
    preparer(*coteProgramme, bloc, ecarts);
    reprendre(dossier);
    balayerCote(*coteProgramme, bloc, programme, ecarts);
    const reference::Releve lu = reference::relever(coteProgramme->fenetre());
    mettreDeCote(ailleurs.path());
    coteProgramme->fenetre()->hide();
    preparer(*coteReference, bloc, ecarts);
    balayerCote(*coteReference, bloc, reference, ecarts);
    const reference::Releve attendu = reference::relever(coteReference->fenetre());
    coteReference->fenetre()->hide();
    coteProgramme->fenetre()->show();
    reprendre(dossier);
    QStringList permisReleve;
    for (const QString &ecart : reference::ecartsImprevus(ceQuiSeVoit(lu), ceQuiSeVoit(attendu), permisReleve))
        ecarts << QStringLiteral("%1, after its inputs: %2").arg(bloc.nom(), ecart);
    comparer(bloc, programme, reference, ecarts);
}

// Shown, active, the pointer over it and the focus on the run's control.
void Balayage::preparer(FenetreBalayee &cote, const Bloc &bloc, QStringList &ecarts)
{
    if (!reference::montrer(cote.fenetre()) || !reference::activer(cote.fenetre()))
        ecarts << bloc.nom() + QStringLiteral(": the window could not be made active");
    QWindow *fenetre = cote.fenetre()->windowHandle();
    // The pointer comes in over the window: Qt 5's offscreen platform tells
    // only the window shown last that it is under the pointer.
    QEnterEvent venue(QPointF(2, 2), QPointF(2, 2), QPointF(fenetre->mapToGlobal(QPoint(2, 2))));
    QCoreApplication::sendEvent(fenetre, &venue);
    outils::controle(cote.fenetre(), bloc.passe.focus)->setFocus(Qt::OtherFocusReason);
}

// The first reading is the state before any input; after that, one per
// input, left empty where it is that state again. The window is brought
// back after an input that changed it, unless the next one goes on from there.
void Balayage::balayerCote(FenetreBalayee &cote, const Bloc &bloc, QVector<Apercu> &apercus, QStringList &ecarts)
{
    cote.retenir(bloc.passe.focus);
    cote.presses().clear();
    DemandesAuBureau::recommencer();
    apercu::Suites aucune;
    aucune.debutTraces = apercu::finDesTraces();
    const Apercu depart = cote.lire(aucune);
    apercus << depart;
    const QVector<Entree> &entrees = bloc.passe.entrees;
    for (int i = 0; i < entrees.size(); ++i) {
        const Apercu apres = apresLEntree(cote, entrees[i]);
        apercus << (apres == depart ? Apercu() : apres);
        if (apres == depart || (i + 1 < entrees.size() && entrees[i + 1].enchainee))
            continue;
        cote.presses().clear();
        DemandesAuBureau::recommencer();
        cote.ramener();
        aucune.debutTraces = apercu::finDesTraces();
        const Apercu ramene = cote.lire(aucune);
        for (int aspect = 0; aspect < apercu::NbAspects; ++aspect) {
            if (ramene[aspect] != depart[aspect])
                ecarts << QStringLiteral("%1, %2: cannot bring the window back, %3 \"%4\" instead of \"%5\"")
                              .arg(bloc.nom(), entrees[i].nom, apercu::nom(aspect), ramene[aspect], depart[aspect]);
        }
    }
}

Apercu Balayage::apresLEntree(FenetreBalayee &cote, const Entree &entree)
{
    apercu::Suites suites;
    suites.debutTraces = apercu::finDesTraces();
    const int boites = fermeurBoite.vues().size();
    fermes.clear();
    cote.presses().clear();
    DemandesAuBureau::recommencer();
    suites.reponse = entree.donner(cote.fenetre());
    for (int i = boites; i < fermeurBoite.vues().size(); ++i)
        fermes << QStringLiteral("box \"%1\": %2").arg(fermeurBoite.vues()[i].titre, fermeurBoite.vues()[i].texte);
    suites.ouvertes = fermes;
    return cote.lire(suites);
}

void Balayage::comparer(const Bloc &bloc, const QVector<Apercu> &programme, const QVector<Apercu> &reference,
                        QStringList &ecarts)
{
    for (int i = 0; i < programme.size(); ++i) {
        const Apercu &lu = programme[i].isEmpty() ? programme[0] : programme[i];
        const Apercu &attendu = reference[i].isEmpty() ? reference[0] : reference[i];
        if (lu == attendu)
            continue;
        const Entree *entree = i > 0 ? &bloc.passe.entrees[i - 1] : nullptr;
        const QVector<int> permisIci = permis.pour(entree, lu, attendu);
        for (int aspect = 0; aspect < apercu::NbAspects; ++aspect) {
            if (lu[aspect] != attendu[aspect] && !permisIci.contains(aspect))
                ecarts << QStringLiteral("%1, %2: %3 \"%4\" instead of \"%5\"")
                              .arg(bloc.nom(), entree ? entree->nom : QStringLiteral("before any input"),
                                   apercu::nom(aspect), lu[aspect], attendu[aspect]);
        }
    }
}
