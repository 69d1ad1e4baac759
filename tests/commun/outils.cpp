// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "outils.h"

#include "controles.h"

#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <ctime>

namespace outils {

namespace {

std::tm maintenantLocal()
{
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    return local;
}

} // namespace

// The one widget of the control's class, or the one of them showing its text.
QWidget *controle(QWidget *fenetre, const QString &nom)
{
    if (nom == QLatin1String("fenetre"))
        return fenetre;
    const controles::Controle &decrit = controles::nomme(nom);
    QList<QWidget *> candidats;
    for (QWidget *widget : fenetre->findChildren<QWidget *>()) {
        if (widget->inherits(qPrintable(decrit.genre)))
            candidats << widget;
    }
    if (candidats.size() > 1) {
        const auto autre = [&decrit](const QWidget *widget) { return widget->property("text").toString() != decrit.texte; };
        candidats.erase(std::remove_if(candidats.begin(), candidats.end(), autre), candidats.end());
    }
    if (candidats.size() != 1)
        qFatal("the window has %d widgets for the control \"%s\"", int(candidats.size()), qPrintable(nom));
    return candidats.first();
}

QPushButton *bouton(QWidget *fenetre, const QString &nom)
{
    QPushButton *trouve = qobject_cast<QPushButton *>(controle(fenetre, nom));
    if (!trouve)
        qFatal("the control \"%s\" is no button", qPrintable(nom));
    return trouve;
}

QTableWidget *table(QWidget *fenetre)
{
    return fenetre->findChild<QTableWidget *>();
}

void choisirNombre(QWidget *fenetre, int nombre)
{
    fenetre->findChild<QSpinBox *>()->setValue(nombre);
}

void cliquer(QWidget *fenetre, const QString &nomBouton)
{
    QTest::mouseClick(bouton(fenetre, nomBouton), Qt::LeftButton);
}

QByteArray contenu(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

QList<LigneTable> lignesVues(const QTableWidget *table)
{
    QList<LigneTable> resultat;
    for (int ligne = 0; ligne < table->rowCount(); ++ligne)
        resultat << LigneTable{table->item(ligne, 0)->text(), table->item(ligne, 1)->text()};
    return resultat;
}

QStringList entetesVues(const QTableWidget *table)
{
    QStringList entetes;
    for (int colonne = 0; colonne < table->columnCount(); ++colonne) {
        const QTableWidgetItem *entete = table->horizontalHeaderItem(colonne);
        entetes << (entete ? entete->text() : QString());
    }
    return entetes;
}

QString horodatageMural()
{
    const std::tm local = maintenantLocal();
    char texte[32];
    std::strftime(texte, sizeof texte, "%d/%m/%Y %H:%M", &local);
    return QString::fromLatin1(texte);
}

bool fuseauFractionnaire()
{
    return maintenantLocal().tm_gmtoff % 3600 != 0;
}

const char FUSEAU_ENTIER[] = "run this suite in a time zone with a fractional offset from UTC (TZ=Asia/Kolkata)";

QByteArrayList decouperLignes(const QByteArray &octets)
{
    QByteArrayList resultat;
    int debut = 0;
    while (debut < octets.size()) {
        int fin = octets.indexOf('\n', debut);
        fin = fin < 0 ? octets.size() : fin + 1;
        resultat << octets.mid(debut, fin - debut);
        debut = fin;
    }
    return resultat;
}

} // namespace outils
