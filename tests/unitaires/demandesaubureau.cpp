// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demandesaubureau.h"

#include <QHash>
#include <QSet>
#include <QWindow>

namespace {

// By the platform's window, which is what Qt hands these functions.
int sonneriesEntendues = 0;
bool aLEcoute = true;
QSet<const void *> urgentes;
QHash<const void *, int> levees;
QHash<const void *, int> baissees;

} // namespace

// The functions Qt's platform classes would run, under the names the plugin
// looks for: QPlatformIntegration::beep() const, QPlatformWindow's
// setAlertState(bool), isAlertState() const, raise() and lower(). Each takes
// the object it is called on first, as a member function does.
extern "C" {
void sonner(const void *integration) asm("_ZNK20QPlatformIntegration4beepEv");
void alerter(const void *fenetre, bool urgente) asm("_ZN15QPlatformWindow13setAlertStateEb");
bool enAlerte(const void *fenetre) asm("_ZNK15QPlatformWindow12isAlertStateEv");
void lever(const void *fenetre) asm("_ZN15QPlatformWindow5raiseEv");
void baisser(const void *fenetre) asm("_ZN15QPlatformWindow5lowerEv");
}

void sonner(const void *)
{
    sonneriesEntendues += aLEcoute;
}

void alerter(const void *fenetre, bool urgente)
{
    if (urgente)
        urgentes.insert(fenetre);
    else
        urgentes.remove(fenetre);
}

bool enAlerte(const void *fenetre)
{
    return urgentes.contains(fenetre);
}

void lever(const void *fenetre)
{
    ++levees[fenetre];
}

void baisser(const void *fenetre)
{
    ++baissees[fenetre];
}

void DemandesAuBureau::recommencer()
{
    sonneriesEntendues = 0;
    levees.clear();
    baissees.clear();
}

void DemandesAuBureau::ecouter(bool oui)
{
    aLEcoute = oui;
}

int DemandesAuBureau::sonneries()
{
    return sonneriesEntendues;
}

QString DemandesAuBureau::empilement(const QWindow *fenetre)
{
    const void *cle = fenetre->handle();
    return QStringLiteral("raised %1, lowered %2").arg(levees.value(cle)).arg(baissees.value(cle));
}

bool DemandesAuBureau::urgente(const QWindow *fenetre)
{
    return urgentes.contains(fenetre->handle());
}

void DemandesAuBureau::calmer(const QWindow *fenetre)
{
    urgentes.remove(fenetre->handle());
}
