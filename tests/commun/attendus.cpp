// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "attendus.h"

#include "donnees.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

using outils::LigneTable;

namespace attendus {

namespace {

QString texte(const char *cle)
{
    return donnees::racine().value(QLatin1String(cle)).toString();
}

QString duFichier(const char *cle)
{
    return donnees::racine().value(QLatin1String("fichier")).toObject().value(QLatin1String(cle)).toString();
}

QString desBoites(const char *cle)
{
    return donnees::racine().value(QLatin1String("boites")).toObject().value(QLatin1String(cle)).toString();
}

QByteArray operation(const char *cle)
{
    return donnees::racine().value(QLatin1String("operations")).toObject().value(QLatin1String(cle)).toString().toUtf8();
}

QString forme(const char *cle)
{
    return donnees::racine().value(QLatin1String("formes")).toObject().value(QLatin1String(cle)).toString();
}

QStringList graineZero()
{
    QStringList temperatures;
    for (const QJsonValue &temperature : donnees::racine().value(QLatin1String("graineZero")).toArray())
        temperatures << temperature.toString();
    return temperatures;
}

QStringList enVirgules(QStringList temperatures)
{
    for (QString &temperature : temperatures)
        temperature.replace('.', duFichier("virgule"));
    return temperatures;
}

// The line of a form, its fields put in.
QString remplir(QString modele, const QList<QPair<const char *, QString>> &champs)
{
    for (const auto &champ : champs)
        modele.replace(QStringLiteral("{%1}").arg(QLatin1String(champ.first)), champ.second);
    return modele;
}

// A line's form as an expression: its text as it stands, each field matched
// by the expression given for it, captured under its name.
QRegularExpression formeDe(const QString &modele, const QMap<QString, QString> &expressions)
{
    static const QRegularExpression champ(QStringLiteral("\\{(\\w+)\\}"));
    QString expression = QStringLiteral("^");
    qsizetype suite = 0;
    for (QRegularExpressionMatchIterator champs = champ.globalMatch(modele); champs.hasNext();) {
        const QRegularExpressionMatch trouve = champs.next();
        expression += QRegularExpression::escape(modele.mid(suite, trouve.capturedStart() - suite));
        expression += QStringLiteral("(?<%1>%2)").arg(trouve.captured(1), expressions.value(trouve.captured(1)));
        suite = trouve.capturedEnd();
    }
    return QRegularExpression(expression + QRegularExpression::escape(modele.mid(suite)) + '$');
}

QRegularExpression formeDeTrace(const QString &operation, const QString &horodatage, const QString &temperature)
{
    return formeDe(texte("trace"), {{QStringLiteral("operation"), operation},
                                    {QStringLiteral("horodatage"), horodatage},
                                    {QStringLiteral("temperature"), temperature}});
}

QByteArray ligneCsv(const QString &horodatage, const QString &temperature)
{
    return remplir(duFichier("ligne"), {{"horodatage", horodatage}, {"temperature", temperature}}).toUtf8() + '\n';
}

} // namespace

const QByteArray ENTETE = duFichier("entete").toUtf8() + '\n';
const QByteArray ACQUISITION = operation("acquisition");
const QByteArray ENREGISTREMENT = operation("enregistrement");
const QString TITRE_ERREUR = desBoites("titre");
const QString ERREUR_OUVERTURE = desBoites("ouverture");
const QString ERREUR_ECRITURE = desBoites("ecriture");
const QStringList GRAINE_ZERO = graineZero();
const QStringList GRAINE_ZERO_CSV = enVirgules(GRAINE_ZERO);
const QByteArray INSTANT = texte("instant").toUtf8();
const QString HORODATAGE = texte("horodatage");

QByteArray ligneTrace(const QByteArray &operation, const LigneTable &ligne)
{
    return remplir(texte("trace"), {{"operation", QString::fromUtf8(operation)},
                                    {"horodatage", ligne.horodatage},
                                    {"temperature", ligne.temperature}})
               .toUtf8()
        + '\n';
}

QByteArrayList autresLignes(const QByteArray &sortie)
{
    QByteArrayList lignes;
    for (const QByteArray &ligne : sortie.split('\n')) {
        if (!ligne.isEmpty() && tracesDe(ligne).isEmpty())
            lignes << ligne;
    }
    return lignes;
}

QByteArrayList tracesDe(const QByteArray &sortie, const QByteArray &operation)
{
    const QRegularExpression forme = formeDeTrace(
        operation.isEmpty() ? QStringLiteral("\\w+") : QRegularExpression::escape(QString::fromUtf8(operation)),
        QStringLiteral(".*"), QStringLiteral(".*"));
    QByteArrayList traces;
    for (const QByteArray &ligne : sortie.split('\n')) {
        if (forme.match(QString::fromUtf8(ligne)).hasMatch())
            traces << ligne + '\n';
    }
    return traces;
}

LigneTable ligneDe(const QByteArray &trace)
{
    static const QRegularExpression forme = formeDeTrace(QStringLiteral("\\w+"), QStringLiteral(".*"), QStringLiteral(".*"));
    const QRegularExpressionMatch champs = forme.match(QString::fromUtf8(trace.endsWith('\n') ? trace.chopped(1) : trace));
    return {champs.captured(QStringLiteral("horodatage")), champs.captured(QStringLiteral("temperature"))};
}

QList<LigneTable> lignesDe(const QByteArrayList &traces)
{
    QList<LigneTable> lignes;
    for (const QByteArray &trace : traces)
        lignes << ligneDe(trace);
    return lignes;
}

bool estUneTraceDAcquisition(const QByteArray &ligne)
{
    static const QRegularExpression forme = formeDeTrace(QRegularExpression::escape(QString::fromUtf8(ACQUISITION)),
                                                         attendus::forme("horodatage"), attendus::forme("temperature"));
    return ligne.endsWith('\n') && forme.match(QString::fromUtf8(ligne.chopped(1))).hasMatch();
}

QByteArrayList tracesEnregistreesAttendues(const QByteArrayList &acquises)
{
    QByteArrayList attendues;
    for (const LigneTable &ligne : lignesDe(acquises))
        attendues << ligneTrace(ENREGISTREMENT, ligne);
    return attendues;
}

bool estUneLigneCsv(const QByteArray &ligne)
{
    static const QRegularExpression forme = [] {
        QString temperature = attendus::forme("temperature");
        temperature.replace(QLatin1String("\\."), QRegularExpression::escape(duFichier("virgule")));
        return formeDe(duFichier("ligne"), {{QStringLiteral("horodatage"), attendus::forme("horodatage")},
                                            {QStringLiteral("temperature"), temperature}});
    }();
    return ligne.endsWith('\n') && forme.match(QString::fromUtf8(ligne.chopped(1))).hasMatch();
}

QByteArray ligneCsv(const LigneTable &ligne)
{
    return ligneCsv(ligne.horodatage, QString(ligne.temperature).replace('.', duFichier("virgule")));
}

QByteArray fichierCsv(const QList<LigneTable> &lignes)
{
    QByteArray fichier = ENTETE;
    for (const LigneTable &ligne : lignes)
        fichier += ligneCsv(ligne);
    return fichier;
}

QList<LigneTable> lignesGraineZero(const QString &horodatage, int nombre)
{
    QList<LigneTable> lignes;
    for (const QString &temperature : GRAINE_ZERO.mid(0, nombre))
        lignes << LigneTable{horodatage, temperature};
    return lignes;
}

QByteArrayList tracesGraineZero(const QByteArray &operation, const QString &horodatage, int nombre)
{
    QByteArrayList traces;
    for (const LigneTable &ligne : lignesGraineZero(horodatage, nombre))
        traces << ligneTrace(operation, ligne);
    return traces;
}

QByteArray fichierGraineZero(const QString &horodatage, int nombre)
{
    QByteArray fichier = ENTETE;
    for (const QString &temperature : GRAINE_ZERO_CSV.mid(0, nombre))
        fichier += ligneCsv(horodatage, temperature);
    return fichier;
}

} // namespace attendus
