// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fenetretemoignee.h"

#include "demandesewmh.h"
#include "serveurx.h"

#include <QCoreApplication>

namespace {

// Where the pointer rests between steps: over the other client's window in
// the screen's corner (AutreClient), which no window of the suites covers
// unless maximised or in full screen, and off the corner itself, where a
// manager may act.
const QPoint REPOS(50, 50);

} // namespace

FenetreTemoignee::FenetreTemoignee(ServeurX &leServeur, DemandesEwmh &lesDemandes, const QString &chemin)
    : serveur(leServeur)
    , affichage(leServeur.environnement().value(QStringLiteral("DISPLAY")))
    , demandes(lesDemandes)
    , processus(chemin)
    , clavierSouris(affichage)
    , temoin(affichage)
{
}

bool FenetreTemoignee::lancer(const QProcessEnvironment &env, const QStringList &arguments)
{
    // The class and the names a manager gives a window come from the name
    // it was started by: both windows have the program's.
    if (!clavierSouris.estPrete() || !temoin.estPret()
        || !processus.lancerSousLeNom(QStringLiteral("quillemar"), repertoire.path(), env, arguments))
        return false;
    id = demandes.fenetreDuProcessus(processus.processId());
    if (!id)
        return false;
    temoin.observer(id, processus.processId());
    ecritures.reset(new TemoinDeDossier(repertoire.path()));
    clavierSouris.deplacerSurLEcran(REPOS);
    return ecritures->estPret();
}

QImage FenetreTemoignee::releverDepart()
{
    const QImage depart = image();
    if (depart.isNull())
        return QImage();
    aLEcran.reset(new ControlesALEcran(depart));
    geometrieDeDepart = demandes.geometrie(id);
    return aLEcran->estVide() ? QImage() : depart;
}

QStringList FenetreTemoignee::curseurs()
{
    QStringList lignes;
    for (const QString &cible : ControlesALEcran::uneParControle()) {
        clavierSouris.deplacer(QString::number(id), aLEcran->point(cible));
        clavierSouris.synchroniser();
        bool entiere = false;
        temoin.exposer(entiere);
        lignes << QStringLiteral("cursor over %1: %2").arg(cible, temoin.curseur());
    }
    clavierSouris.deplacerSurLEcran(REPOS);
    clavierSouris.synchroniser();
    return lignes;
}

bool FenetreTemoignee::relever(const QString &etape, Releve &releve)
{
    releve = Releve{etape, QImage(), QStringList()};
    bool entiere = false;
    if (temoin.exposer(entiere)) {
        if (entiere && demandes.geometrie(id).size() == geometrieDeDepart.size()) {
            releve.image = imageDeFenetre(affichage, QString::number(id));
            releve.dehors << curseurs();
        }
    } else if (!temoin.repondre()) {
        return false;
    }
    releve.dehors << releverDehors(etape).dehors << temoin.proprietes();
    return true;
}

QImage FenetreTemoignee::image()
{
    bool entiere = false;
    return temoin.exposer(entiere) && entiere ? imageDeFenetre(affichage, QString::number(id)) : QImage();
}

bool FenetreTemoignee::attendreUnAutreAspect(const QImage &avant)
{
    for (;;) {
        temoin.oublierLesDessins();
        if (imageDeFenetre(affichage, QString::number(id)) != avant)
            return true;
        if (!temoin.attendreUnDessin())
            return false;
    }
}

Releve FenetreTemoignee::releverDehors(const QString &etape)
{
    return Releve{etape, QImage(),
                  {temoin.selection("CLIPBOARD"), temoin.selection("PRIMARY"),
                   QStringLiteral("bells rung: %1").arg(temoin.sonneries())}};
}

void FenetreTemoignee::cliquer(const QString &cible)
{
    clavierSouris.cliquer(QString::number(id), aLEcran->point(cible), 1);
    clavierSouris.synchroniser();
    // A pointer that leaves the button before the program has read its
    // release, as no hand can, presses nothing.
    bool entiere = false;
    temoin.exposer(entiere);
    clavierSouris.deplacerSurLEcran(REPOS);
    clavierSouris.synchroniser();
}

QByteArray FenetreTemoignee::nouvelleSortie()
{
    // What was written to the pipe before is read as the events are handled.
    QCoreApplication::processEvents();
    toutLu += processus.readAllStandardError();
    const QByteArray nouvelle = toutLu.mid(rendu);
    rendu = toutLu.size();
    return nouvelle;
}

QStringList FenetreTemoignee::nouveauxEvenements()
{
    const QStringList tous = ecritures->evenements();
    const QStringList nouveaux = tous.mid(evenementsRendus);
    evenementsRendus = int(tous.size());
    return nouveaux;
}

bool FenetreTemoignee::fermer()
{
    if (!serveur.demanderFermeture(QString::number(id)) || !processus.waitForFinished(PATIENCE_MS))
        return false;
    toutLu += processus.readAllStandardError();
    return processus.finiSansErreur(toutLu);
}
