// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TOUCHES_H
#define TOUCHES_H

#include <QString>
#include <QStringList>

// The keys of the window's description (controles.h) as the tools that type
// them name them: xdotool's "alt+a" and "Tab", XTest's keysyms, wtype's
// arguments.
namespace touches {

// The presses of Tab, or of Shift+Tab, that take the focus from one control to the other.
QStringList tabulationsXdotool(const QString &depuis, const QString &vers);
QStringList tabulationsWtype(const QString &depuis, const QString &vers);

// A control's shortcut: "alt+a"; wtype's "-M alt a -m alt"; its key's keysym
// and the modifiers' keysyms held around it.
QString raccourciXdotool(const QString &nom);
QStringList raccourciWtype(const QString &nom);
QString toucheDuRaccourci(const QString &nom);
QStringList modificateursDuRaccourci(const QString &nom);

} // namespace touches

#endif // TOUCHES_H
