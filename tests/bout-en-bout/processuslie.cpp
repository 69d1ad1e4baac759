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

bool ProcessusLie::ignore(int signal) const
{
    // "SigIgn:\t0000000000001006": bit n - 1 for signal n.
    const QByteArray etat = outils::contenu(QStringLiteral("/proc/%1/status").arg(processId()));
    const int debut = etat.indexOf("\nSigIgn:\t");
    const qulonglong ignores = etat.mid(debut + 9, etat.indexOf('\n', debut + 1) - debut - 9).toULongLong(nullptr, 16);
    return debut >= 0 && (ignores >> (signal - 1)) & 1;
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
    // Whatever the test was started with ('&' in a script ignores SIGINT,
    // and QProcess passes that on), the signals a session or a terminal ends
    // a program with reach the child as from a terminal: at their defaults,
    // unblocked, so that what it makes of them is its own.
    sigset_t fins;
    sigemptyset(&fins);
    for (int fin : {SIGHUP, SIGINT, SIGTERM}) {
        std::signal(fin, SIG_DFL);
        sigaddset(&fins, fin);
    }
    sigprocmask(SIG_UNBLOCK, &fins, nullptr);
    // None of these can fail with these arguments.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A program that aborts on purpose in a test leaves no core file behind.
    const rlimit sansCoeur{0, 0};
    setrlimit(RLIMIT_CORE, &sansCoeur);
}
