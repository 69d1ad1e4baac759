// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "outils.h"

#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <ctime>

namespace outils {

const QString ACQUERIR = QString::fromUtf8("Acqu\xc3\xa9rir");

namespace {

std::tm maintenantLocal()
{
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    return local;
}

} // namespace

QPushButton *bouton(QWidget *fenetre, const QString &texte)
{
    const QList<QPushButton *> boutons = fenetre->findChildren<QPushButton *>();
    for (QPushButton *candidat : boutons) {
        if (candidat->text() == texte)
            return candidat;
    }
    qFatal("no button \"%s\"", qPrintable(texte));
}

QTableWidget *table(QWidget *fenetre)
{
    return fenetre->findChild<QTableWidget *>();
}

void choisirNombre(QWidget *fenetre, int nombre)
{
    fenetre->findChild<QSpinBox *>()->setValue(nombre);
}

void cliquer(QWidget *fenetre, const QString &texteBouton)
{
    QTest::mouseClick(bouton(fenetre, texteBouton), Qt::LeftButton);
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
