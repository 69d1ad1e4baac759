// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panneecriture.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fermetureEnPanne = false;
int lecteurDuTube = -1;
bool lecteurOuvert = false;
qint64 limitePassagere = -1;
rlimit tailleRendue{};
bool placeRendue = false;

bool estDatasCsv(int descripteur)
{
    char chemin[4096];
    const QByteArray lien = "/proc/self/fd/" + QByteArray::number(descripteur);
    const ssize_t longueur = readlink(lien.constData(), chemin, sizeof chemin - 1);
    return longueur > 0 && QByteArray(chemin, int(longueur)).endsWith("/datas.csv");
}

// A fault not armed, or not lifted, would pass for the program's own.
void limiterTaille(const rlimit &limite)
{
    if (setrlimit(RLIMIT_FSIZE, &limite) != 0)
        qFatal("cannot set the file size limit");
}

void fermerLeLecteur()
{
    if (lecteurDuTube >= 0) {
        // A reader's end: nothing in it to lose.
        close(lecteurDuTube);
        lecteurDuTube = -1;
    }
}

QtMessageHandler gestionnaireSuivant = nullptr;

void fermerLeTubeALaPremiereTrace(QtMsgType type, const QMessageLogContext &contexte, const QString &message)
{
    fermerLeLecteur();
    gestionnaireSuivant(type, contexte, message);
}

// Once the disk has filled, as the file is closed.
void rendreLaPlace(int descripteur)
{
    struct stat etat{};
    if (limitePassagere >= 0 && estDatasCsv(descripteur) && fstat(descripteur, &etat) == 0
        && etat.st_size >= limitePassagere) {
        placeRendue = setrlimit(RLIMIT_FSIZE, &tailleRendue) == 0;
        limitePassagere = -1;
    }
}

} // namespace

// Stands in front of the C library's close() for the whole test program.
extern "C" int close(int descripteur)
{
    using Fermeture = int (*)(int);
    static const Fermeture fermer = reinterpret_cast<Fermeture>(dlsym(RTLD_NEXT, "close"));
    const bool enPanne = fermetureEnPanne && estDatasCsv(descripteur);
    rendreLaPlace(descripteur);
    const int resultat = fermer(descripteur);
    if (enPanne && resultat == 0) {
        errno = EDQUOT;
        return -1;
    }
    return resultat;
}

PanneEcriture::PanneEcriture(const QString &panne, qint64 limite)
    : laPanne(panne)
{
    if (getrlimit(RLIMIT_FSIZE, &tailleNormale) != 0)
        qFatal("cannot read the file size limit");
    if (laPanne == QLatin1String("limite") || laPanne == QLatin1String("passagere")) {
        // Past the limit a write fails with EFBIG, as with ENOSPC on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        limiterTaille({rlim_t(limite), tailleNormale.rlim_max});
    }
    if (laPanne == QLatin1String("passagere")) {
        limitePassagere = limite;
        tailleRendue = tailleNormale;
        placeRendue = false;
    } else if (laPanne == QLatin1String("fermeture")) {
        fermetureEnPanne = true;
    } else if (laPanne == QLatin1String("tube")) {
        // Opened first, so that the export's own open does not wait for a reader.
        lecteurDuTube = open("datas.csv", O_RDONLY | O_NONBLOCK);
        lecteurOuvert = lecteurDuTube >= 0;
        gestionnairePrecedent = qInstallMessageHandler(fermerLeTubeALaPremiereTrace);
        gestionnaireSuivant = gestionnairePrecedent;
    }
}

PanneEcriture::~PanneEcriture()
{
    limiterTaille(tailleNormale);
    fermetureEnPanne = false;
    limitePassagere = -1;
    if (laPanne == QLatin1String("tube")) {
        qInstallMessageHandler(gestionnairePrecedent);
        fermerLeLecteur();
    }
}

bool PanneEcriture::lecteurParti() const
{
    return lecteurOuvert && lecteurDuTube < 0;
}

bool PanneEcriture::placeRevenue() const
{
    return placeRendue;
}
