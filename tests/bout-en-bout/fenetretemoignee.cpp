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
// How many exposes at most until the window draws the same twice.
const int TOURS = 20;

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

bool FenetreTemoignee::auRepos(QImage &image)
{
    // Each expose is drawn once the program has handled what came before
    // it, but what that made it do later (a layout done on the next turn of
    // its event loop) may come after: until two in a row show the same.
    QImage precedente;
    for (int tour = 0; tour < TOURS; ++tour) {
        bool entiere = false;
        if (!temoin.exposer(entiere))
            return false;
        image = entiere ? imageDeFenetre(affichage, QString::number(id)) : QImage();
        if (tour > 0 && image == precedente)
            return true;
        precedente = image;
    }
    return false;
}

QImage FenetreTemoignee::image()
{
    QImage vue;
    return auRepos(vue) ? vue : QImage();
}

QImage FenetreTemoignee::autreAspect(const QImage &avant)
{
    for (;;) {
        temoin.oublierLesDessins();
        if (imageDeFenetre(affichage, QString::number(id)) != avant)
            return image();
        if (!temoin.attendreUnDessin())
            return QImage();
    }
}

QStringList FenetreTemoignee::curseurs()
{
    QStringList lignes;
    for (const QString &cible : ControlesALEcran::uneParControle()) {
        clavierSouris.deplacer(QString::number(id), aLEcran->point(cible));
        clavierSouris.synchroniser();
        // The program sets the cursor of the control it finds under the pointer.
        image();
        lignes << QStringLiteral("cursor over %1: %2").arg(cible, temoin.curseur());
    }
    clavierSouris.deplacerSurLEcran(REPOS);
    clavierSouris.synchroniser();
    return lignes;
}

bool FenetreTemoignee::relever(const QString &etape, Releve &releve)
{
    releve = Releve{etape, QImage(), QStringList()};
    QImage vue;
    if (auRepos(vue)) {
        if (!vue.isNull() && demandes.geometrie(id).size() == geometrieDeDepart.size()) {
            releve.image = vue;
            releve.dehors << curseurs();
        }
    } else if (!temoin.repondre()) {
        return false;
    }
    releve.dehors << releverDehors(etape).dehors << temoin.proprietes();
    return true;
}

Releve FenetreTemoignee::releverDehors(const QString &etape)
{
    return Releve{etape, QImage(),
                  {temoin.selection("CLIPBOARD"), temoin.selection("PRIMARY"),
                   QStringLiteral("bells rung: %1").arg(temoin.sonneries())}};
}

bool FenetreTemoignee::cliquer(const QString &cible)
{
    // Openbox holds the pointer as a button goes down, then lets it go: a
    // pointer that leaves before the program has read the release, as no
    // hand can, presses nothing. The button is seen going down, then up.
    clavierSouris.deplacer(QString::number(id), aLEcran->point(cible));
    clavierSouris.synchroniser();
    const QImage survole = image();
    clavierSouris.presser(1, true);
    clavierSouris.synchroniser();
    const QImage enfonce = autreAspect(survole);
    clavierSouris.presser(1, false);
    clavierSouris.synchroniser();
    const bool relache = !enfonce.isNull() && !autreAspect(enfonce).isNull();
    clavierSouris.deplacerSurLEcran(REPOS);
    clavierSouris.synchroniser();
    return relache;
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
