// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SERVEURX_H
#define SERVEURX_H

#include <QProcess>
#include <QSize>
#include <QString>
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

// A private Xvfb display, and what a person would do on it through xdotool.
class ServeurX
{
public:
    ~ServeurX();

    bool demarrer();
    QProcessEnvironment environnement() const;

    QString xdotool(const QStringList &arguments, int delaiMs = 10000) const;
    QString fenetreDuProcessus(qint64 pid) const;
    QString fenetreNommee(const QString &titre) const;
    QSize taille(const QString &fenetre) const;
    QString classeDeFenetre(const QString &fenetre) const;
    void demanderFermeture(const QString &fenetre) const;

private:
    ProcessusLie xvfb;
    QString nomAffichage;
};

#endif // SERVEURX_H
