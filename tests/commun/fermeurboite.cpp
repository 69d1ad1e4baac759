// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fermeurboite.h"

#include <QApplication>
#include <QPushButton>

FermeurBoite::FermeurBoite()
{
    QObject::connect(&minuterie, &QTimer::timeout, [this] { fermerBoiteActive(); });
    minuterie.start(10);
}

void FermeurBoite::fermerBoiteActive()
{
    QMessageBox *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!boite || !boite->isVisible())
        return;
    boitesVues.append({boite->windowTitle(), boite->text(), boite->icon(),
                       boite->standardButtons(), boite->parent() != nullptr});
    if (QAbstractButton *ok = boite->button(QMessageBox::Ok))
        ok->click();
    else
        boite->reject();
}
