// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sourcexdnd.h"

#include "programmelance.h"

#include <QStringList>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const long VERSION = 5;
const int POSITIONS = 2;

} // namespace

SourceXdnd::SourceXdnd(const QString &affichage)
    : x(affichage)
{
    if (x.estOuverte())
        source = XCreateSimpleWindow(x.x(), x.racine(), 0, 0, 1, 1, 0, 0, 0);
}

unsigned long SourceXdnd::cibleSous(QPoint surLaRacine)
{
    // Under a manager, the client itself, not its frame, takes drops.
    unsigned long fenetre = x.racine(), trouvee = 0;
    for (;;) {
        if (!x.valeurs(fenetre, "XdndAware").isEmpty())
            trouvee = fenetre;
        Window enfant = 0;
        int gauche = 0, haut = 0;
        XTranslateCoordinates(x.x(), x.racine(), fenetre, surLaRacine.x(), surLaRacine.y(), &gauche, &haut, &enfant);
        if (!enfant)
            return trouvee;
        fenetre = enfant;
    }
}

void SourceXdnd::envoyer(unsigned long cible, const char *type, std::initializer_list<long> donnees)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = cible;
    message.xclient.message_type = x.atome(type);
    message.xclient.format = 32;
    int i = 0;
    for (long donnee : donnees)
        message.xclient.data.l[i++] = donnee;
    XSendEvent(x.x(), cible, False, NoEventMask, &message);
    XFlush(x.x());
}

void SourceXdnd::repondre(const XEvent &evenement, const Formats &formats)
{
    const XSelectionRequestEvent &demande = evenement.xselectionrequest;
    XEvent reponse{};
    reponse.xselection.type = SelectionNotify;
    reponse.xselection.requestor = demande.requestor;
    reponse.xselection.selection = demande.selection;
    reponse.xselection.target = demande.target;
    reponse.xselection.time = demande.time;
    reponse.xselection.property = demande.property ? demande.property : demande.target;
    QVector<Atom> types{x.atome("TARGETS")};
    bool donne = false;
    for (const auto &format : formats) {
        types << x.atome(format.first.constData());
        if (demande.target == types.last()) {
            XChangeProperty(x.x(), demande.requestor, reponse.xselection.property, demande.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(format.second.constData()), format.second.size());
            donne = true;
        }
    }
    if (demande.target == types.first()) {
        XChangeProperty(x.x(), demande.requestor, reponse.xselection.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(types.constData()), types.size());
        donne = true;
    }
    if (!donne)
        reponse.xselection.property = None;
    XSendEvent(x.x(), demande.requestor, False, NoEventMask, &reponse);
    XFlush(x.x());
}

QString SourceXdnd::glisser(unsigned long fenetre, QPoint point, const Formats &formats)
{
    Window enfant = 0;
    int gauche = 0, haut = 0;
    XTranslateCoordinates(x.x(), fenetre, x.racine(), point.x(), point.y(), &gauche, &haut, &enfant);
    const unsigned long cible = cibleSous(QPoint(gauche, haut));
    if (cible != fenetre)
        return QStringLiteral("no window under the point takes drops but 0x%1").arg(cible, 0, 16);
    XSetSelectionOwner(x.x(), x.atome("XdndSelection"), source, CurrentTime);

    QStringList reponses;
    bool accepte = false, finie = false;
    int statuts = 0;
    const auto lire = [&](const XEvent &evenement) {
        if (evenement.type == SelectionRequest) {
            reponses << QStringLiteral("asked for %1").arg(x.nomDe(evenement.xselectionrequest.target));
            repondre(evenement, formats);
        } else if (evenement.type == ClientMessage && evenement.xclient.message_type == x.atome("XdndStatus")) {
            ++statuts;
            accepte = evenement.xclient.data.l[1] & 1;
            reponses << (accepte ? QStringLiteral("accepted, %1").arg(x.nomDe(evenement.xclient.data.l[4]))
                                 : QStringLiteral("refused"));
        } else if (evenement.type == ClientMessage && evenement.xclient.message_type == x.atome("XdndFinished")) {
            finie = true;
            reponses << ((evenement.xclient.data.l[1] & 1) ? QStringLiteral("finished, accepted")
                                                            : QStringLiteral("finished, refused"));
        }
    };
    long types[3] = {};
    for (int i = 0; i < formats.size() && i < 3; ++i)
        types[i] = long(x.atome(formats[i].first.constData()));
    envoyer(cible, "XdndEnter", {long(source), VERSION << 24, types[0], types[1], types[2]});
    for (int pas = 0; pas < POSITIONS; ++pas) {
        const int avant = statuts;
        const long ou = long(gauche + pas) << 16 | long(haut + pas);
        envoyer(cible, "XdndPosition", {long(source), 0, ou, CurrentTime, long(x.atome("XdndActionCopy"))});
        if (!x.attendre([&] { return statuts > avant; }, PATIENCE_MS, lire))
            return reponses.join(QStringLiteral(", ")) + QStringLiteral(", no status for a position");
    }
    if (!accepte) {
        envoyer(cible, "XdndLeave", {long(source)});
        XSync(x.x(), False);
        return reponses.join(QStringLiteral(", ")) + QStringLiteral(", left");
    }
    envoyer(cible, "XdndDrop", {long(source), 0, CurrentTime});
    if (!x.attendre([&] { return finie; }, PATIENCE_MS, lire))
        reponses << QStringLiteral("never finished");
    return reponses.join(QStringLiteral(", ")) + QStringLiteral(", dropped");
}
