// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PROCESSUSLIE_H
#define PROCESSUSLIE_H

#include <QProcess>
#include <QStringList>

// A child process that dies with the test, whatever ends the test.
class ProcessusLie : public QProcess
{
public:
    ProcessusLie();

    // The child's standard error becomes this descriptor, or is closed for -1,
    // in place of the channel QProcess reads.
    void remplacerErreurStandard(int descripteur);
    // The child also starts with this standard descriptor (0 to 2) closed.
    void fermerAussi(int descripteur);

    // Whether the child ended by itself with status 0. If not, the standard
    // error read from it goes whole to the test's own, where no length limit
    // on a test's message cuts a sanitizer's report short.
    bool finiSansErreur(const QByteArray &erreurs) const;

    // The files mapped into the running child, one path each.
    QStringList fichiersProjetes() const;
    // Whether the running child ignores that signal, as the kernel has it.
    bool ignore(int signal) const;

    // Ends the child if it still runs: asked first, killed if it does not end in time.
    void arreter();

protected:
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    void setupChildProcess() override;
#endif

private:
    void preparerEnfant();

    bool erreurRemplacee = false;
    int nouvelleErreur = -1;
    unsigned int autresFermes = 0;
};

#endif // PROCESSUSLIE_H
