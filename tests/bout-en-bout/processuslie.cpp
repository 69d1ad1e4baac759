// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processuslie.h"

#include "outils.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

ProcessusLie::ProcessusLie()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    setChildProcessModifier([this] { preparerEnfant(); });
#endif
}

void ProcessusLie::remplacerErreurStandard(int descripteur)
{
    erreurRemplacee = true;
    nouvelleErreur = descripteur;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
void ProcessusLie::setupChildProcess()
{
    preparerEnfant();
}
#endif

void ProcessusLie::fermerAussi(int descripteur)
{
    autresFermes |= 1u << descripteur;
}

bool ProcessusLie::finiSansErreur(const QByteArray &erreurs) const
{
    if (exitStatus() == QProcess::NormalExit && exitCode() == 0)
        return true;
    std::fprintf(stderr, "The program's standard error:\n%s\n", erreurs.constData());
    return false;
}

QStringList ProcessusLie::fichiersProjetes() const
{
    QStringList resultat;
    for (const QByteArray &ligne : outils::contenu(QStringLiteral("/proc/%1/maps").arg(processId())).split('\n')) {
        const int chemin = ligne.indexOf('/');
        if (chemin >= 0 && !resultat.contains(QString::fromUtf8(ligne.mid(chemin))))
            resultat << QString::fromUtf8(ligne.mid(chemin));
    }
    return resultat;
}

void ProcessusLie::arreter()
{
    if (state() == QProcess::NotRunning)
        return;
    terminate();
    if (waitForFinished(5000))
        return;
    kill();
    // Nothing outlives SIGKILL; a child the kernel still holds, QProcess's own destructor waits for.
    waitForFinished(5000);
}

// Runs in the child, between fork and exec.
void ProcessusLie::preparerEnfant()
{
    // Closing a descriptor releases it even when close() reports an error.
    for (int descripteur = STDIN_FILENO; descripteur <= STDERR_FILENO; ++descripteur) {
        if (autresFermes & (1u << descripteur))
            ::close(descripteur);
    }
    if (erreurRemplacee) {
        if (nouvelleErreur < 0)
            ::close(STDERR_FILENO);
        else if (dup2(nouvelleErreur, STDERR_FILENO) < 0)
            _exit(127); // the test would watch the wrong standard error
    }
    // Neither can fail with these arguments.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A program that aborts on purpose in a test leaves no core file behind.
    const rlimit sansCoeur{0, 0};
    setrlimit(RLIMIT_CORE, &sansCoeur);
}
