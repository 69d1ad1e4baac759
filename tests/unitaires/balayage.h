// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BALAYAGE_H
#define BALAYAGE_H

#include "fermeurboite.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>

class MaFenetre;
class QWidget;

// Gives the program's window and the plain reference window the same inputs
// from the same state, and tells what followed each one differently.
class Balayage
{
public:
    // One input, as either window is given it.
    struct Entree;

    // The program's window works in dossier, which holds nothing else.
    Balayage(MaFenetre *programme, const QString &dossier);
    ~Balayage();
    Balayage(const Balayage &) = delete;
    Balayage &operator=(const Balayage &) = delete;

    // Every combination of Shift, Ctrl, Alt and Meta, none included.
    static QVector<Qt::KeyboardModifiers> toutesLesCombinaisons();
    // None, then Shift, Ctrl, Alt and Meta each by itself.
    static QVector<Qt::KeyboardModifiers> chacunSeul();

    // Every key Qt names with each of these combinations, the focus on each
    // control in turn, then every mouse input, in each state: one line per
    // difference that no allowed one explains.
    QStringList ecarts(const QVector<Qt::KeyboardModifiers> &combinaisons);

    // The allowed differences that no input of the last sweep showed.
    QStringList permisNonVus() const;

private:
    struct Cote;
    struct Bloc;

    void balayer(const Bloc &bloc, QStringList &ecarts);
    void balayerCote(Cote &cote, const Bloc &bloc, QVector<QStringList> &apercus, QStringList &ecarts);
    QVector<int> permisPour(const Entree *entree, const QStringList &lu, const QStringList &attendu);
    void comparer(const Bloc &bloc, const QVector<QStringList> &programme, const QVector<QStringList> &reference,
                  QStringList &ecarts);

    std::unique_ptr<QWidget> laReference;
    std::unique_ptr<Cote> coteProgramme;
    std::unique_ptr<Cote> coteReference;
    QString dossier;
    FermeurBoite fermeurBoite;
    QTimer fermeurMenus;
    QStringList fermes;
    QStringList permisVus;
};

#endif // BALAYAGE_H
