// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MAFENETRE_H
#define MAFENETRE_H

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

struct Mesure
{
    QString horodatage;
    double temperature;
};

class MaFenetre : public QWidget
{
    Q_OBJECT

public:
    explicit MaFenetre(QWidget *parent = nullptr);
    ~MaFenetre();

    void afficher();
    Mesure generer(long min, long max);
    bool ecrireCSV();
    bool lireCSV(const QString &nomFichier);

    // Restarts the generator's sequence; construction seeds it with the current millisecond.
    void semer(unsigned int graine);

    // Scales one draw of the generator (0 to RAND_MAX) to whole hundredths from min to max.
    static double temperatureTiree(int tirage, long min, long max);

public slots:
    void acquerir();
    void charger();
    void enregistrer();

private:
    void nommerPourLesLecteursDEcran();
    void donnerLesRaccourcis();

    QLabel *labelNbMesures;
    QSpinBox *spinBoxNbMesures;
    QTableWidget *tableMesures;
    QPushButton *boutonAcquerir;
    QPushButton *boutonCharger;
    QPushButton *boutonEnregistrer;
    QVector<Mesure> mesures;
    unsigned int graineAleatoire;
};

#endif // MAFENETRE_H
