// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FILTREFAUTIF_H
#define FILTREFAUTIF_H

#include <QObject>

#include <functional>

// An event filter that a fault installs on the program's window from
// outside: the window's own code stays as it is.
class FiltreFautif : public QObject
{
public:
    explicit FiltreFautif(std::function<bool(QObject *, QEvent *)> agir);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    std::function<bool(QObject *, QEvent *)> agir;
};

#endif // FILTREFAUTIF_H
