// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mafenetre.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QTextStream>
#include <QTime>
#include <QVBoxLayout>

#include <cstdlib>
#include <utility>

namespace {

QString texteTemperature(double temperature)
{
    return QString::number(temperature, 'g', 6);
}

void tracer(const char *motif, const Mesure &mesure)
{
    const QString message = QString::fromUtf8(motif)
                                .arg(mesure.horodatage)
                                .arg(texteTemperature(mesure.temperature));
    // A trace is the text between double quotes, then one blank. Qt 5's own
    // quoting drops that blank, so the quotes are written here.
    qDebug().noquote().nospace() << '"' << message << "\" ";
}

QHBoxLayout *ligneDe(std::initializer_list<QWidget *> widgets)
{
    QHBoxLayout *ligne = new QHBoxLayout;
    for (QWidget *widget : widgets)
        ligne->addWidget(widget);
    return ligne;
}

QTableWidgetItem *nouvelleCellule(const QString &texte)
{
    QTableWidgetItem *cellule = new QTableWidgetItem(texte);
    cellule->setFlags(Qt::NoItemFlags);
    // An int, as the view has always stored it; Qt 6's setTextAlignment() stores flags instead.
    cellule->setData(Qt::TextAlignmentRole, int(Qt::AlignHCenter));
    return cellule;
}

// Given through the shortcut property, not an '&' in the text, which would underline a letter.
void donnerRaccourci(QPushButton *bouton, QChar lettre)
{
    bouton->setShortcut(QKeySequence(QStringLiteral("Alt+") + lettre));
}

void signalerErreur(const char *texte)
{
    QMessageBox::critical(nullptr, QStringLiteral("Erreur !"), QString::fromUtf8(texte),
                          QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace

MaFenetre::MaFenetre(QWidget *parent)
    : QWidget(parent)
{
    labelNbMesures = new QLabel(QStringLiteral("Nb mesures :"), this);
    spinBoxNbMesures = new QSpinBox(this);
    spinBoxNbMesures->setValue(10);
    // The count has the focus from the start, not only once the window is
    // first activated: on Wayland that comes a round trip after the window
    // shows focused, and keys typed in between would reach no widget.
    spinBoxNbMesures->setFocus();

    tableMesures = new QTableWidget(this);
    const QStringList entetes{QStringLiteral("Horodatage"), QStringLiteral("Température °C")};
    tableMesures->setColumnCount(entetes.size());
    tableMesures->setHorizontalHeaderLabels(entetes);
    tableMesures->setRowCount(0);

    boutonAcquerir = new QPushButton(QStringLiteral("Acquérir"), this);
    boutonCharger = new QPushButton(QStringLiteral("Charger"), this);
    boutonEnregistrer = new QPushButton(QStringLiteral("Enregistrer"), this);

    QVBoxLayout *colonne = new QVBoxLayout;
    colonne->addLayout(ligneDe({labelNbMesures, spinBoxNbMesures}));
    colonne->addLayout(ligneDe({tableMesures}));
    colonne->addLayout(ligneDe({boutonAcquerir, boutonCharger, boutonEnregistrer}));
    colonne->addStretch();
    setLayout(colonne);
    nommerPourLesLecteursDEcran();
    donnerLesRaccourcis();

    connect(boutonAcquerir, &QPushButton::clicked, this, &MaFenetre::acquerir);
    connect(boutonCharger, &QPushButton::clicked, this, &MaFenetre::charger);
    connect(boutonEnregistrer, &QPushButton::clicked, this, &MaFenetre::enregistrer);

    semer(uint(QTime::currentTime().msec()));
}

// What a screen reader says of the controls; none of it shows.
void MaFenetre::nommerPourLesLecteursDEcran()
{
    labelNbMesures->setBuddy(spinBoxNbMesures);
    setAccessibleName(QString::fromUtf8("Acquisition de températures"));
    tableMesures->setAccessibleName(QStringLiteral("Mesures"));
    tableMesures->setAccessibleDescription(
        QString::fromUtf8("Une ligne par mesure : son horodatage et sa température en degrés Celsius"));
}

void MaFenetre::donnerLesRaccourcis()
{
    donnerRaccourci(boutonAcquerir, 'A');
    donnerRaccourci(boutonCharger, 'C');
    donnerRaccourci(boutonEnregistrer, 'E');
    // The label's buddy would take its shortcut only from an '&' in its text,
    // which shows; the count gets one of its own. Focusing alone selects
    // nothing when the count already has the focus, as it has at start.
    QShortcut *versLeCompteur = new QShortcut(QKeySequence(QStringLiteral("Alt+N")), this);
    connect(versLeCompteur, &QShortcut::activated, spinBoxNbMesures, [this] {
        spinBoxNbMesures->setFocus(Qt::ShortcutFocusReason);
        spinBoxNbMesures->selectAll();
    });
}

MaFenetre::~MaFenetre()
{
}

void MaFenetre::afficher()
{
    for (int restantes = tableMesures->rowCount(); restantes > 0; --restantes)
        tableMesures->removeRow(0);

    for (const Mesure &mesure : std::as_const(mesures)) {
        const int ligne = tableMesures->rowCount();
        tableMesures->setRowCount(ligne + 1);
        tableMesures->setItem(ligne, 0, nouvelleCellule(mesure.horodatage));
        tableMesures->setItem(ligne, 1, nouvelleCellule(texteTemperature(mesure.temperature)));
        tableMesures->resizeColumnsToContents();
    }
}

Mesure MaFenetre::generer(long min, long max)
{
    // The window keeps its own state for rand_r, whose first draw after a small
    // seed already spreads over the whole range (unlike Qt 5's qrand()).
    const int tirage = rand_r(&graineAleatoire);
    // In ASCII digits whatever the locale: Qt 5 would take the system locale's
    // own (Arabic, Bengali...), which no spreadsheet reads as a date.
    const QString horodatage =
        QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy hh:mm"));
    return Mesure{horodatage, temperatureTiree(tirage, min, max)};
}

double MaFenetre::temperatureTiree(int tirage, long min, long max)
{
    const qint64 bas = qint64(min) * 100;
    const qint64 etendue = qint64(max) * 100 - bas + 1;
    const double fraction = tirage * (1.0 / 2147483648.0); // 2^-31: always below 1
    const qint64 centiemes = qint64(bas + fraction * etendue);
    return centiemes / 100.0;
}

void MaFenetre::semer(unsigned int graine)
{
    graineAleatoire = graine;
}

void MaFenetre::acquerir()
{
    mesures.clear();
    for (int i = 0; i < spinBoxNbMesures->value(); ++i) {
        const Mesure mesure = generer(20, 40);
        tracer("<MaFenetre::acquerir()> %1 : %2 °C", mesure);
        mesures.append(mesure);
    }
    afficher();
}

void MaFenetre::charger()
{
}

void MaFenetre::enregistrer()
{
    ecrireCSV();
}

bool MaFenetre::ecrireCSV()
{
    QFile fichier(QStringLiteral("datas.csv"));
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Text)) {
        signalerErreur("Impossible d'ouvrir le fichier datas.csv");
        return false;
    }

    // Each line reaches the file as it ends (endl flushes): the first one the
    // file refuses ends the export, so that the traces stop at that reading
    // instead of reporting the ones after it as saved.
    QTextStream flux(&fichier);
    flux << QString::fromUtf8("Horodatage;Température °C") << Qt::endl;
    for (auto mesure = mesures.cbegin(); mesure != mesures.cend() && flux.status() == QTextStream::Ok; ++mesure) {
        tracer("<MaFenetre::ecrireCSV()> %1 : %2 °C", *mesure);
        flux << "\"" << mesure->horodatage << "\"" << ";";
        flux << "\"" << texteTemperature(mesure->temperature).replace(".", ",") << "\"" << Qt::endl;
    }
    // The stream remembers a failed write; close() may clear the file's error flag.
    const bool fluxIntact = flux.status() == QTextStream::Ok;
    fichier.close();
    if (!fluxIntact || fichier.error() != QFileDevice::NoError) {
        signalerErreur("Impossible d'écrire le fichier datas.csv");
        return false;
    }
    return true;
}

bool MaFenetre::lireCSV(const QString &nomFichier)
{
    Q_UNUSED(nomFichier);
    return false;
}
