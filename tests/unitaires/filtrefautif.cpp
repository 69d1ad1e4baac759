// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filtrefautif.h"

FiltreFautif::FiltreFautif(std::function<bool(QObject *, QEvent *)> agir)
    : agir(std::move(agir))
{
}

bool FiltreFautif::eventFilter(QObject *objet, QEvent *evenement)
{
    return agir(objet, evenement);
}
