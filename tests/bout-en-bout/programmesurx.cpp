// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programmesurx.h"

#include "attendus.h"
#include "horlogeduprogramme.h"
#include "outils.h"
#include "programmelance.h"
#include "serveurx.h"
#include "touches.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

ProgrammeSurX::ProgrammeSurX(ServeurX &leServeur)
    : serveur(leServeur)
{
}

QString ProgrammeSurX::lancer(ProgrammeLance &programme, const QString &dossier, const QProcessEnvironment &env)
{
    if (!programme.lancerSousUnAutreNom(dossier, env))
        return QString();
    return serveur.fenetreFocaliseeDuProcessus(programme.processId());
}

QString ProgrammeSurX::lancerALHeureArretee(ProgrammeLance &programme, const QString &dossier)
{
    return lancer(programme, dossier, avecHorlogeArretee(serveur.environnement()));
}

QStringList ProgrammeSurX::presser(const QString &depuis, const QString &bouton)
{
    return touches::tabulationsXdotool(depuis, bouton) << QStringLiteral("space");
}

QByteArrayList ProgrammeSurX::acquerirAuClavier(ProcessusLie &programme, const QString &nombre, QByteArray &sortie)
{
    if (!serveur.agir({"key", "ctrl+a"}) || !serveur.agir({"type", nombre})
        || !serveur.agir(QStringList{"key"} + presser("compteur", "acquerir")))
        return QByteArrayList();
    const bool toutes = QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return attendus::tracesDe(sortie, attendus::ACQUISITION).size() >= nombre.toInt();
    }, PATIENCE_MS);
    Q_UNUSED(toutes); // the caller counts them
    return attendus::tracesDe(sortie, attendus::ACQUISITION);
}

bool ProgrammeSurX::acquerirParLesRaccourcis(const QString &nombre)
{
    return serveur.agir({"key", touches::raccourciXdotool("compteur")}) && serveur.agir({"type", nombre})
        && serveur.agir({"key", touches::raccourciXdotool("acquerir")});
}

void ProgrammeSurX::enregistrerEtComparer(ProcessusLie &programme, const QString &dossier,
                                          const QByteArrayList &acquises, QByteArray &sortie,
                                          const QStringList &touches)
{
    QVERIFY(serveur.agir(QStringList{"key"} + (touches.isEmpty() ? presser("acquerir", "enregistrer") : touches)));
    QVERIFY(QTest::qWaitFor([&] {
        sortie += programme.readAllStandardError();
        return attendus::tracesDe(sortie, attendus::ENREGISTREMENT).size() >= acquises.size();
    }, PATIENCE_MS));

    const QByteArray attendu = attendus::fichierCsv(attendus::lignesDe(acquises));
    const QString chemin = QDir(dossier).filePath("datas.csv");
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(chemin).size() == attendu.size(); }, PATIENCE_MS));
    QCOMPARE(outils::contenu(chemin), attendu);
    QCOMPARE(attendus::tracesDe(sortie, attendus::ENREGISTREMENT), attendus::tracesEnregistreesAttendues(acquises));
}

void ProgrammeSurX::fermerEtAttendreLaFin(ProcessusLie &programme, const QString &fenetre, QByteArray *sortie)
{
    QVERIFY2(serveur.demanderFermeture(fenetre), "the close request could not be sent");
    QVERIFY2(programme.waitForFinished(PATIENCE_MS), "the program did not end when its window was closed");
    const QByteArray reste = programme.readAllStandardError();
    if (sortie)
        *sortie += reste;
    const QByteArray &erreurs = sortie ? *sortie : reste;
    QVERIFY2(programme.finiSansErreur(erreurs),
             qPrintable(QStringLiteral("exit code %1, its standard error is above").arg(programme.exitCode())));
}
