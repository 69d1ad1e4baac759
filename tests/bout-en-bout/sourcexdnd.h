// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SOURCEXDND_H
#define SOURCEXDND_H

#include "connexionx.h"

#include <QByteArray>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVector>

// Another program dragging something onto a window by the XDND protocol
// (version 5), from a window of its own: it enters the deepest window that
// takes drops under the point, moves over it twice, then drops if the target
// accepts, or leaves, as a real source does, and gives the data the target
// asks for. Its window lives as long as it does: a target may still ask
// about it after the drag.
class SourceXdnd
{
public:
    // Each format dragged: its type ("text/uri-list"...) and its bytes; three at most.
    using Formats = QVector<QPair<QByteArray, QByteArray>>;

    explicit SourceXdnd(const QString &affichage);

    bool estPrete() const { return source != 0; }
    // Dragged over this point of the window; what the target answered, in words.
    QString glisser(unsigned long fenetre, QPoint point, const Formats &formats);

private:
    unsigned long cibleSous(QPoint surLaRacine);
    void envoyer(unsigned long cible, const char *type, std::initializer_list<long> donnees);
    void repondre(const XEvent &evenement, const Formats &formats);

    ConnexionX x;
    unsigned long source = 0;
};

#endif // SOURCEXDND_H
