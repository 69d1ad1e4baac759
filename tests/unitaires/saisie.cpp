// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "saisie.h"

#include "pointsdescontroles.h"

#include <QMetaEnum>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace saisie {

namespace {

QString prefixe(Qt::KeyboardModifiers modificateurs)
{
    const struct
    {
        Qt::KeyboardModifier modificateur;
        const char *nom;
    } noms[]{{Qt::ShiftModifier, "Shift+"}, {Qt::ControlModifier, "Ctrl+"}, {Qt::AltModifier, "Alt+"},
             {Qt::MetaModifier, "Meta+"}};
    QString texte;
    for (const auto &nom : noms) {
        if (modificateurs & nom.modificateur)
            texte += QLatin1String(nom.nom);
    }
    return texte;
}

// Each value of Qt's key enumeration once: some names share one.
QVector<int> toutesLesTouches()
{
    const QMetaEnum touches = QMetaEnum::fromType<Qt::Key>();
    QVector<int> valeurs;
    QSet<int> vues;
    for (int i = 0; i < touches.keyCount(); ++i) {
        if (!vues.contains(touches.value(i))) {
            vues.insert(touches.value(i));
            valeurs << touches.value(i);
        }
    }
    return valeurs;
}

QString texteDeLaTouche(int touche)
{
    return QLatin1String(QMetaEnum::fromType<Qt::Key>().valueToKey(touche));
}

// The text a keyboard gives with the key: its character, in capitals with
// Shift, for the keys of Latin-1 that print one.
QString texteTape(int touche, Qt::KeyboardModifiers modificateurs)
{
    const QChar caractere(touche);
    if (touche > 0xff || !caractere.isPrint())
        return QString();
    return modificateurs & Qt::ShiftModifier ? caractere.toUpper() : caractere.toLower();
}

bool unBoutonEnfonce(const QWidget *fenetre)
{
    for (const QPushButton *bouton : fenetre->findChildren<QPushButton *>()) {
        if (bouton->isDown())
            return true;
    }
    return false;
}

QString taper(QWidget *fenetre, int touche, Qt::KeyboardModifiers modificateurs)
{
    QTest::sendKeyEvent(QTest::Click, fenetre->windowHandle(), Qt::Key(touche), texteTape(touche, modificateurs),
                        modificateurs);
    // A shortcut presses its button for a moment, then clicks it.
    for (int attente = 0; unBoutonEnfonce(fenetre) && attente < 100; ++attente)
        QTest::qWait(5);
    return QString();
}

void molette(QWindow *fenetre, const QPoint &point, int angle)
{
    QWheelEvent evenement(point, fenetre->mapToGlobal(point), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(fenetre, &evenement);
}

enum Geste { Appui, Relachement, Clic, DoubleClic };

QString donner(QWidget *fenetre, Geste geste, Qt::MouseButton bouton, const QPoint &point)
{
    QWindow *natif = fenetre->windowHandle();
    switch (geste) {
    case Appui:
        QTest::mousePress(natif, bouton, Qt::NoModifier, point);
        break;
    case Relachement:
        QTest::mouseRelease(natif, bouton, Qt::NoModifier, point);
        break;
    case Clic:
        QTest::mouseClick(natif, bouton, Qt::NoModifier, point);
        break;
    case DoubleClic:
        QTest::mouseDClick(natif, bouton, Qt::NoModifier, point);
        break;
    }
    return QString();
}

} // namespace

QVector<Qt::KeyboardModifiers> toutesLesCombinaisons()
{
    QVector<Qt::KeyboardModifiers> combinaisons;
    for (int bits = 0; bits < 16; ++bits) {
        Qt::KeyboardModifiers modificateurs;
        modificateurs.setFlag(Qt::ShiftModifier, bits & 1);
        modificateurs.setFlag(Qt::ControlModifier, bits & 2);
        modificateurs.setFlag(Qt::AltModifier, bits & 4);
        modificateurs.setFlag(Qt::MetaModifier, bits & 8);
        combinaisons << modificateurs;
    }
    return combinaisons;
}

QVector<Qt::KeyboardModifiers> chacunSeul()
{
    return {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier};
}

QVector<Entree> touches(const QVector<Qt::KeyboardModifiers> &combinaisons)
{
    QVector<Entree> entrees;
    for (const Qt::KeyboardModifiers modificateurs : combinaisons) {
        for (const int touche : toutesLesTouches())
            entrees << Entree{QStringLiteral("key %1%2").arg(prefixe(modificateurs), texteDeLaTouche(touche)),
                              [touche, modificateurs](QWidget *fenetre) { return taper(fenetre, touche, modificateurs); },
                              QKeySequence(int(modificateurs) | touche)};
    }
    return entrees;
}

QVector<Entree> souris(QWidget *fenetre)
{
    const QPair<Qt::MouseButton, const char *> boutons[]{{Qt::LeftButton, "left"}, {Qt::MiddleButton, "middle"},
                                                          {Qt::RightButton, "right"}, {Qt::BackButton, "back"},
                                                          {Qt::ForwardButton, "forward"}};
    const QPair<Geste, const char *> gestes[]{{Relachement, "release"}, {Clic, "click"}, {DoubleClic, "double click"}};
    const QVector<PointDuControle> points = pointsDesControles(fenetre);
    const PointDuControle aucun = margeDeLaFenetre();
    QVector<Entree> entrees;
    for (const PointDuControle &point : points) {
        const QPoint ou = point.ou;
        for (const auto &bouton : boutons) {
            const Qt::MouseButton lequel = bouton.first;
            const QString nom = QStringLiteral("%1 %2 over %3").arg(QLatin1String(bouton.second));
            entrees << Entree{nom.arg(QLatin1String("press"), point.nom),
                              [lequel, ou](QWidget *w) { return donner(w, Appui, lequel, ou); }};
            entrees << Entree{QStringLiteral("%1 held, let go over %2").arg(QLatin1String(bouton.second), aucun.nom),
                              [lequel, loin = aucun.ou](QWidget *w) { return donner(w, Relachement, lequel, loin); },
                              QKeySequence(), true};
            for (const auto &geste : gestes) {
                const Geste quoi = geste.first;
                entrees << Entree{nom.arg(QLatin1String(geste.second), point.nom),
                                  [quoi, lequel, ou](QWidget *w) { return donner(w, quoi, lequel, ou); }};
            }
        }
        const QPair<int, const char *> sens[]{{120, "forward"}, {-120, "backward"}};
        for (const auto &tour : sens) {
            const int angle = tour.first;
            entrees << Entree{QStringLiteral("wheel %1 over %2").arg(QLatin1String(tour.second), point.nom),
                              [angle, ou](QWidget *w) {
                                  molette(w->windowHandle(), ou, angle);
                                  return QString();
                              }};
        }
    }
    return entrees;
}

} // namespace saisie
