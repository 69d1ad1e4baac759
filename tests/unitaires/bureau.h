// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BUREAU_H
#define BUREAU_H

#include "entree.h"
#include "pointsdescontroles.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QVector>
#include <QWidget>

class QScreen;

// What a desktop, its window system and the session give a window besides
// keys and clicks, given through Qt's window system interface as a platform
// plugin hands them on, or through the offscreen plugin where it acts as a
// window manager would (a window's states, size and place).
class Bureau
{
public:
    Bureau();
    ~Bureau();
    Bureau(const Bureau &) = delete;
    Bureau &operator=(const Bureau &) = delete;

    // The kinds of events: what reaches the whole window, or the control
    // with the focus (its states, size and place, its activation and the
    // focus's, an input method's text, the desktop's settings, the screens,
    // the application's state, the clipboard), then what happens over each
    // control (the pointer, drags, touch, a tablet's stylus).
    enum Genre {
        Etats,
        Geometries,
        Activations,
        MethodeDeSaisie,
        Reglages,
        Ecrans,
        EtatsDeLApplication,
        CopiesDAilleurs,
        Pointeur,
        Glisser,
        Toucher,
        Stylet
    };
    static QVector<Genre> tous();

    // The events of that kind, for this window and its controls.
    QVector<Entree> evenements(Genre genre, QWidget *fenetre);

private:
    QVector<Entree> etats() const;
    QVector<Entree> geometries(QWidget *fenetre) const;
    QVector<Entree> activations();
    QVector<Entree> methodeDeSaisie() const;
    QVector<Entree> reglages() const;
    QVector<Entree> ecrans(QWidget *fenetre) const;
    QVector<Entree> etatsDeLApplication() const;
    QVector<Entree> copiesDAilleurs() const;
    QVector<Entree> pointeur(const PointDuControle &point) const;
    QVector<Entree> glisser(const PointDuControle &point);
    QVector<Entree> glisser(const PointDuControle &point, const QMimeData *donnees, const QString &quoi);
    QVector<Entree> toucher(const PointDuControle &point) const;
    QVector<Entree> stylet(const PointDuControle &point) const;
    QString glisserSur(QWindow *fenetre, const QMimeData *donnees, const QPoint &ou);
    QString deposerSur(QWindow *fenetre, const QMimeData *donnees, const QPoint &ou);

    QWidget autreFenetre;
    QTemporaryDir ailleurs;
    QMimeData texte;
    QMimeData liens;
    QMimeData fichier;
    QScreen *second;
    bool glisserAccepte = false;
};

#endif // BUREAU_H
