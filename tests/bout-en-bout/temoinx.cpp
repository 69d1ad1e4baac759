// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "temoinx.h"

#include "programmelance.h"

// Before Xlib, whose macros (Status, Bool) Qt's headers refuse.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMap>
#include <QVector>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>

namespace {

// What the server's clock or the process gives each start anew, by name.
const QStringList VARIABLES{"_NET_WM_USER_TIME", "_KDE_NET_WM_USER_CREATION_TIME", "_NET_WM_SYNC_REQUEST_COUNTER"};

// The selections a user copies to and pastes from.
const char *const SELECTIONS[] = {"CLIPBOARD", "PRIMARY"};

} // namespace

TemoinX::TemoinX(const QString &affichage)
    : x(affichage, evenementsXkb)
{
    int erreurs = 0;
    pret = x.estOuverte() && XFixesQueryExtension(x.x(), &evenementsXfixes, &erreurs)
        && XDamageQueryExtension(x.x(), &evenementsDamage, &erreurs);
    if (!pret)
        return;
    XkbSelectEvents(x.x(), XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // Where a window sends back a manager's ping.
    XSelectInput(x.x(), x.racine(), StructureNotifyMask);
    for (const char *nom : SELECTIONS)
        XFixesSelectSelectionInput(x.x(), x.racine(), x.atome(nom), XFixesSetSelectionOwnerNotifyMask);
    // Where what a selection holds is read.
    moi = XCreateSimpleWindow(x.x(), x.racine(), 0, 0, 1, 1, 0, 0, 0);
    XSync(x.x(), False);
}

void TemoinX::observer(unsigned long fenetre, qint64 pid)
{
    if (dommages)
        XDamageDestroy(x.x(), dommages);
    observee = fenetre;
    pidObserve = pid;
    // The exposes the server sends the window come to the witness too.
    XSelectInput(x.x(), fenetre, ExposureMask);
    dommages = XDamageCreate(x.x(), fenetre, XDamageReportRawRectangles);
    XSync(x.x(), False);
}

void TemoinX::noter(const XEvent &evenement)
{
    if (evenement.type == Expose && evenement.xexpose.window == observee) {
        exposee += QRect(evenement.xexpose.x, evenement.xexpose.y, evenement.xexpose.width, evenement.xexpose.height);
    } else if (evenement.type == evenementsDamage + XDamageNotify) {
        const auto &dommage = reinterpret_cast<const XDamageNotifyEvent &>(evenement);
        if (dommage.drawable == observee)
            peinte += QRect(dommage.area.x, dommage.area.y, dommage.area.width, dommage.area.height);
    } else if (evenement.type == evenementsXfixes + XFixesSelectionNotify) {
        ++changements[reinterpret_cast<const XFixesSelectionNotifyEvent &>(evenement).selection];
    } else if (evenement.type == evenementsXkb
               && reinterpret_cast<const XkbEvent &>(evenement).any.xkb_type == XkbBellNotify) {
        ++cloches;
    }
}

void TemoinX::oublierLesDessins()
{
    XSync(x.x(), False);
    x.lireLesEvenements([&](const XEvent &evenement) { noter(evenement); });
    exposee = peinte = QRegion();
}

bool TemoinX::attendreUnDessin()
{
    return x.attendre([&] { return !peinte.isEmpty(); }, PATIENCE_MS,
                      [&](const XEvent &evenement) { noter(evenement); });
}

bool TemoinX::exposer(bool &entiere)
{
    // What was drawn before this is no answer to the expose.
    oublierLesDessins();
    // The window's background is None: the server draws nothing of it, and
    // sends an expose for every part that is shown.
    XClearArea(x.x(), observee, 0, 0, 0, 0, True);
    // The exposes come before the answer to what follows.
    XSync(x.x(), False);
    x.lireLesEvenements([&](const XEvent &evenement) { noter(evenement); });
    if (exposee.isEmpty())
        return false;
    const bool peinteEnEntier = x.attendre([&] { return !exposee.isEmpty() && exposee.subtracted(peinte).isEmpty(); },
                                           PATIENCE_MS, [&](const XEvent &evenement) { noter(evenement); });
    entiere = exposee == QRegion(QRect(QPoint(0, 0), x.geometrie(observee).size()));
    return peinteEnEntier;
}

bool TemoinX::repondre()
{
    // Sent back to the root as managers ask, to whoever listens there for its
    // structure's changes; the counter tells this answer from any other.
    const long marque = ++pings;
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = observee;
    ping.xclient.message_type = x.atome("WM_PROTOCOLS");
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = long(x.atome("_NET_WM_PING"));
    ping.xclient.data.l[1] = marque;
    ping.xclient.data.l[2] = long(observee);
    XSendEvent(x.x(), observee, False, NoEventMask, &ping);
    bool renvoye = false;
    return x.attendre([&] { return renvoye; }, PATIENCE_MS, [&](const XEvent &evenement) {
        noter(evenement);
        renvoye = renvoye
            || (evenement.type == ClientMessage && evenement.xclient.window == x.racine()
                && evenement.xclient.data.l[0] == long(x.atome("_NET_WM_PING")) && evenement.xclient.data.l[1] == marque);
    });
}

int TemoinX::sonneries()
{
    XSync(x.x(), False);
    x.lireLesEvenements([&](const XEvent &evenement) { noter(evenement); });
    return cloches;
}

QString TemoinX::proprietaire(unsigned long fenetre)
{
    XResClientIdSpec client{fenetre, XRES_CLIENT_ID_PID_MASK};
    long nombre = 0;
    XResClientIdValue *valeurs = nullptr;
    qint64 pid = -1;
    if (XResQueryClientIds(x.x(), 1, &client, &nombre, &valeurs) == Success) {
        for (long i = 0; i < nombre; ++i) {
            if (XResGetClientIdType(&valeurs[i]) == XRES_CLIENT_ID_PID)
                pid = XResGetClientPid(&valeurs[i]);
        }
        XResClientIdsDestroy(nombre, valeurs);
    }
    if (pid == QCoreApplication::applicationPid())
        return QStringLiteral("this test's other client");
    if (pid == pidObserve)
        return QStringLiteral("the window's own process");
    return QStringLiteral("process %1").arg(pid);
}

QString TemoinX::contenu(unsigned long selection)
{
    const unsigned long lu = x.atome("QUILLEMAR_LU");
    XConvertSelection(x.x(), selection, x.atome("UTF8_STRING"), lu, moi, CurrentTime);
    bool repondu = false, donne = false;
    x.attendre([&] { return repondu; }, PATIENCE_MS, [&](const XEvent &evenement) {
        noter(evenement);
        if (evenement.type == SelectionNotify && evenement.xselection.selection == selection) {
            repondu = true;
            donne = evenement.xselection.property != None;
        }
    });
    ProprieteX texte;
    if (!repondu || !donne || !x.lire(moi, lu, texte))
        return repondu ? QStringLiteral("refused") : QStringLiteral("no answer");
    XDeleteProperty(x.x(), moi, lu);
    return '"' + QString::fromUtf8(texte.octets) + '"';
}

QString TemoinX::selection(const char *nom)
{
    const unsigned long atome = x.atome(nom);
    sonneries();
    const Window proprio = XGetSelectionOwner(x.x(), atome);
    QString qui = QStringLiteral("nobody");
    if (proprio != None) {
        qui = proprietaire(proprio);
        // This test's clients hold only what they were given: their owning it says it all.
        if (qui != QLatin1String("this test's other client"))
            qui += QStringLiteral(", holding ") + contenu(atome);
    }
    return QStringLiteral("%1: %2, %3 changes of owner").arg(QLatin1String(nom), qui).arg(changements.value(atome));
}

QString TemoinX::curseur()
{
    XFixesCursorImage *image = XFixesGetCursorImage(x.x());
    if (!image)
        return QStringLiteral("no cursor");
    // The pixels as 32-bit ARGB, whatever the size of Xlib's longs.
    QVector<quint32> pixels;
    for (int i = 0; i < image->width * image->height; ++i)
        pixels << quint32(image->pixels[i]);
    const QByteArray empreinte = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char *>(pixels.constData()), int(pixels.size() * sizeof(quint32))),
        QCryptographicHash::Sha1).toHex().left(12);
    const QString decrit = QStringLiteral("%1x%2, hot spot %3,%4, named \"%5\", pixels %6")
                               .arg(image->width).arg(image->height).arg(image->xhot).arg(image->yhot)
                               .arg(QString::fromLatin1(image->name ? image->name : ""), QString::fromLatin1(empreinte));
    XFree(image);
    return decrit;
}

QString TemoinX::fenetreNommee(unsigned long fenetre)
{
    if (fenetre == None)
        return QStringLiteral("none");
    return fenetre == observee ? QStringLiteral("itself") : QStringLiteral("another window");
}

QString TemoinX::decrire(unsigned long nom, const ProprieteX &propriete)
{
    const QString cle = x.nomDe(nom);
    if (VARIABLES.contains(cle))
        return QStringLiteral("(set)");
    if (cle == QLatin1String("_NET_WM_PID"))
        return qint64(propriete.mots.value(0)) == pidObserve ? QStringLiteral("its process") : QStringLiteral("another process");
    if (cle == QLatin1String("_NET_WM_ICON"))
        return QStringLiteral("%1 values").arg(propriete.mots.size());
    QStringList valeurs;
    if (cle == QLatin1String("WM_HINTS") && propriete.mots.size() >= 9) {
        const unsigned long drapeaux = propriete.mots[0];
        return QStringLiteral("flags 0x%1, input %2, initial state %3, urgent %4, group %5")
            .arg(drapeaux, 0, 16).arg(propriete.mots[1]).arg(propriete.mots[2])
            .arg(QLatin1String((drapeaux & XUrgencyHint) ? "yes" : "no"), fenetreNommee(propriete.mots[8]));
    }
    if (propriete.type == XA_ATOM) {
        for (unsigned long atome : propriete.mots)
            valeurs << x.nomDe(atome);
    } else if (propriete.type == XA_WINDOW) {
        for (unsigned long fenetre : propriete.mots)
            valeurs << fenetreNommee(fenetre);
    } else if (propriete.format == 8) {
        return '"' + QString::fromUtf8(QByteArray(propriete.octets).replace('\0', "\\0")) + '"';
    } else {
        for (unsigned long valeur : propriete.mots)
            valeurs << QString::number(valeur);
    }
    return valeurs.join(' ');
}

QStringList TemoinX::proprietes()
{
    QMap<QString, QString> lues;
    int nombre = 0;
    Atom *noms = XListProperties(x.x(), observee, &nombre);
    for (int i = 0; i < nombre; ++i) {
        ProprieteX propriete;
        if (x.lire(observee, noms[i], propriete))
            lues.insert(x.nomDe(noms[i]), QStringLiteral("(%1/%2) ").arg(x.nomDe(propriete.type)).arg(propriete.format)
                                              + decrire(noms[i], propriete));
    }
    if (noms)
        XFree(noms);
    QStringList lignes;
    for (auto ligne = lues.cbegin(); ligne != lues.cend(); ++ligne)
        lignes << ligne.key() + QStringLiteral(": ") + ligne.value();

    const QVector<unsigned long> pile = x.valeurs(x.racine(), "_NET_CLIENT_LIST_STACKING");
    const QRect geometrie = x.geometrie(observee);
    XWindowAttributes attributs{};
    XGetWindowAttributes(x.x(), observee, &attributs);
    return lignes << QStringLiteral("stacking: %1 of %2").arg(pile.indexOf(observee) + 1).arg(pile.size())
                  << QStringLiteral("active: %1").arg(QLatin1String(x.valeur(x.racine(), "_NET_ACTIVE_WINDOW") == observee ? "yes" : "no"))
                  << QStringLiteral("shown: %1").arg(QLatin1String(attributs.map_state == IsViewable ? "yes" : "no"))
                  << QStringLiteral("geometry: %1x%2+%3+%4").arg(geometrie.width()).arg(geometrie.height())
                                                           .arg(geometrie.x()).arg(geometrie.y());
}
