// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ecartsalareference.h"

#include "attendus.h"
#include "differencesdimages.h"
#include "temoins.h"

#include <QBitArray>
#include <QMap>

#include <algorithm>

namespace {

// The witness's lines by what each is about ("CLIPBOARD", "WM_HINTS", "cursor over a cell"...).
QMap<QString, QString> parSujet(const QStringList &lignes)
{
    QMap<QString, QString> sujets;
    for (const QString &ligne : lignes)
        sujets.insert(ligne.section(QStringLiteral(": "), 0, 0), ligne.section(QStringLiteral(": "), 1));
    return sujets;
}

// Which pixels of a picture differ from the first one's, of the same size,
// both 32 bits a pixel; row by row, as pixel() costs a call for each, over
// every picture of every step.
QBitArray changements(const QImage &image, const QImage &depart)
{
    QBitArray changes(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *ligne = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const QRgb *premiere = reinterpret_cast<const QRgb *>(depart.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            changes.setBit(y * image.width() + x, ligne[x] != premiere[x]);
    }
    return changes;
}

} // namespace

EcartsALaReference::EcartsALaReference(const QVector<EcartPermis> &lesPermis)
    : permis(lesPermis)
{
}

QStringList EcartsALaReference::dUneEtape(const Releve &programme, const Releve &reference,
                                          const QImage &departProgramme, const QImage &departReference)
{
    QStringList trouves;
    const QMap<QString, QString> duProgramme = parSujet(programme.dehors);
    const QMap<QString, QString> deLaReference = parSujet(reference.dehors);
    QStringList sujets = duProgramme.keys() + deLaReference.keys();
    sujets.removeDuplicates();
    for (const QString &sujet : sujets) {
        if (duProgramme.value(sujet) == deLaReference.value(sujet))
            continue;
        if (std::any_of(permis.cbegin(), permis.cend(),
                        [&](const EcartPermis &ecart) { return ecart.sujet == sujet && ecart.sApplique; }))
            vus << sujet;
        else
            trouves << QStringLiteral("%1: the program's \"%2\", the bare window's \"%3\"")
                           .arg(sujet, duProgramme.value(sujet, QStringLiteral("(none)")),
                                deLaReference.value(sujet, QStringLiteral("(none)")));
    }
    if (programme.image.isNull() != reference.image.isNull())
        trouves << QStringLiteral("its picture: only one of the windows is at its first size and wholly shown");
    else if (!programme.image.isNull()
             && changements(programme.image, departProgramme) != changements(reference.image, departReference))
        trouves << QStringLiteral("its picture: changed otherwise than the bare window's, the program's %1, "
                                  "the bare window's %2")
                       .arg(differences(programme.image, departProgramme), differences(reference.image, departReference));
    return trouves;
}

QStringList EcartsALaReference::entre(const QVector<Releve> &programme, const QVector<Releve> &reference,
                                      bool avecImages)
{
    if (programme.size() != reference.size())
        return {QStringLiteral("the program went through %1 steps, the bare window through %2")
                    .arg(programme.size()).arg(reference.size())};
    QMap<QString, QString> premiers;
    QMap<QString, int> fois;
    for (int i = 0; i < programme.size(); ++i) {
        Releve duProgramme = programme[i], deLaReference = reference[i];
        if (!avecImages)
            duProgramme.image = deLaReference.image = QImage();
        for (const QString &ecart :
             dUneEtape(duProgramme, deLaReference, programme.first().image, reference.first().image)) {
            const QString sujet = ecart.section(QStringLiteral(": "), 0, 0);
            if (!fois[sujet]++)
                premiers.insert(sujet, QStringLiteral("after \"%1\", %2").arg(programme[i].etape, ecart));
        }
    }
    QStringList trouves;
    for (auto premier = premiers.cbegin(); premier != premiers.cend(); ++premier)
        trouves << premier.value() + QStringLiteral(" (in %1 of the steps)").arg(fois.value(premier.key()));
    return trouves;
}

QStringList EcartsALaReference::permisNonVus() const
{
    QStringList manquants;
    for (const EcartPermis &ecart : permis) {
        if (ecart.sApplique && !vus.contains(ecart.sujet))
            manquants << QStringLiteral("%1 was allowed to differ (%2), and did not").arg(ecart.sujet, ecart.raison);
    }
    return manquants;
}

QByteArrayList EcartsALaReference::lignesEnPlus(const QByteArray &programme, const QByteArray &reference)
{
    QByteArrayList enPlus;
    for (const QByteArray &ligne : attendus::autresLignes(programme)) {
        if (!attendus::autresLignes(reference).contains(ligne))
            enPlus << ligne;
    }
    return enPlus;
}
