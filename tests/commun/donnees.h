// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef DONNEES_H
#define DONNEES_H

#include <QJsonObject>

namespace donnees {

// attendus.json, read once: what every suite expects of the program. A
// suite that cannot read it stops at once, naming it.
const QJsonObject &racine();

} // namespace donnees

#endif // DONNEES_H
