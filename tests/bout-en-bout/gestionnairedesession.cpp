// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gestionnairedesession.h"

// Before libICE's, whose macros (Status, Bool) Qt's headers refuse.
#include <QSocketNotifier>

#include <cstdlib>
#include <vector>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

struct GestionnaireDeSession::Etat
{
    IceListenObj *ecoutes = nullptr;
    int nombreDEcoutes = 0;
    QString adresse;
    std::vector<std::unique_ptr<QSocketNotifier>> attentes;
    IceConn connexion = nullptr;
    std::unique_ptr<QSocketNotifier> lecture;
    SmsConn client = nullptr;
    bool inscrit = false;
    bool deconnexion = false;
    QStringList journal;
    IceIOErrorHandler ancienneErreurES = nullptr;
    IceErrorHandler ancienneErreur = nullptr;
};

namespace {

using Etat = GestionnaireDeSession::Etat;

Etat *etatDe(SmPointer donnees)
{
    return static_cast<Etat *>(donnees);
}

// Only this machine's clients, through its local sockets.
Bool hoteLocal(char *hote)
{
    const QString nom = QString::fromLocal8Bit(hote);
    return nom.startsWith(QLatin1String("local/")) || nom.startsWith(QLatin1String("unix/"));
}

// A client that goes is an answer, not a reason to end the test, as
// libICE's own handlers would (they call exit()).
void erreurESIgnoree(IceConn)
{
}

void erreurIgnoree(IceConn, Bool, int, unsigned long, int, int, IcePointer)
{
}

Status inscrire(SmsConn client, SmPointer donnees, char *precedent)
{
    char *identite = SmsGenerateClientID(client);
    const bool repondu = identite && SmsRegisterClientReply(client, identite);
    std::free(identite);
    std::free(precedent);
    etatDe(donnees)->journal << QStringLiteral("RegisterClient");
    // XSMP: a new client saves once, at once.
    if (repondu)
        SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
    return repondu;
}

void permettreInteraction(SmsConn client, SmPointer donnees, int)
{
    etatDe(donnees)->journal << QStringLiteral("InteractRequest");
    SmsInteract(client);
}

void interactionFinie(SmsConn, SmPointer donnees, Bool)
{
    etatDe(donnees)->journal << QStringLiteral("InteractDone");
}

void demandeDeSauvegarde(SmsConn, SmPointer donnees, int, Bool, int, Bool, Bool)
{
    etatDe(donnees)->journal << QStringLiteral("SaveYourselfRequest");
}

void secondePhase(SmsConn client, SmPointer donnees)
{
    etatDe(donnees)->journal << QStringLiteral("SaveYourselfPhase2Request");
    SmsSaveYourselfPhase2(client);
}

void sauvegardeFaite(SmsConn client, SmPointer donnees, Bool reussie)
{
    Etat *etat = etatDe(donnees);
    etat->journal << QStringLiteral("SaveYourselfDone (%1)").arg(reussie ? "success" : "failure");
    if (!etat->deconnexion) {
        etat->inscrit = true;
        SmsSaveComplete(client);
        return;
    }
    SmsDie(client);
    etat->journal << QStringLiteral("-> Die");
}

// What libSM keeps of the client, then its connection, which libICE frees
// at once, or once IceProcessMessages() returns when it is at work on it.
void oublierLeClient(Etat *etat)
{
    if (etat->client)
        SmsCleanUp(etat->client);
    etat->client = nullptr;
    IceSetShutdownNegotiation(etat->connexion, False);
    IceCloseConnection(etat->connexion);
}

void fermeture(SmsConn, SmPointer donnees, int nombre, char **raisons)
{
    etatDe(donnees)->journal << QStringLiteral("CloseConnection");
    SmFreeReasons(nombre, raisons);
    oublierLeClient(etatDe(donnees));
}

void proprietes(SmsConn, SmPointer donnees, int nombre, SmProp **lues)
{
    for (int i = 0; i < nombre; ++i) {
        etatDe(donnees)->journal << QStringLiteral("SetProperties %1").arg(QString::fromLocal8Bit(lues[i]->name));
        SmFreeProperty(lues[i]);
    }
    std::free(lues);
}

void suppressions(SmsConn, SmPointer donnees, int nombre, char **noms)
{
    for (int i = 0; i < nombre; ++i)
        std::free(noms[i]);
    std::free(noms);
    etatDe(donnees)->journal << QStringLiteral("DeleteProperties");
}

void lectureDesProprietes(SmsConn client, SmPointer donnees)
{
    etatDe(donnees)->journal << QStringLiteral("GetProperties");
    SmsReturnProperties(client, 0, nullptr);
}

Status nouveauClient(SmsConn client, SmPointer donnees, unsigned long *masque, SmsCallbacks *rappels, char **)
{
    etatDe(donnees)->client = client;
    *masque = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
            | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
            | SmsGetPropertiesProcMask;
    rappels->register_client = {inscrire, donnees};
    rappels->interact_request = {permettreInteraction, donnees};
    rappels->interact_done = {interactionFinie, donnees};
    rappels->save_yourself_request = {demandeDeSauvegarde, donnees};
    rappels->save_yourself_phase2_request = {secondePhase, donnees};
    rappels->save_yourself_done = {sauvegardeFaite, donnees};
    rappels->close_connection = {fermeture, donnees};
    rappels->set_properties = {proprietes, donnees};
    rappels->delete_properties = {suppressions, donnees};
    rappels->get_properties = {lectureDesProprietes, donnees};
    return 1;
}

// What the client sent, handled; once it has gone, nothing more is read.
void lire(Etat *etat)
{
    const IceProcessMessagesStatus statut = IceProcessMessages(etat->connexion, nullptr, nullptr);
    if (statut == IceProcessMessagesSuccess)
        return;
    if (statut == IceProcessMessagesIOError) {
        etat->journal << QStringLiteral("the client went without closing");
        oublierLeClient(etat);
    }
    etat->connexion = nullptr;
    etat->lecture.release()->deleteLater();
}

void accepter(Etat *etat, IceListenObj ecoute)
{
    IceAcceptStatus statut;
    IceConn connexion = IceAcceptConnection(ecoute, &statut);
    // One client at a time: the program under test.
    if (!connexion || etat->connexion) {
        if (connexion)
            IceCloseConnection(connexion);
        return;
    }
    etat->connexion = connexion;
    etat->lecture = std::make_unique<QSocketNotifier>(IceConnectionNumber(connexion), QSocketNotifier::Read);
    QObject::connect(etat->lecture.get(), &QSocketNotifier::activated, [etat] { lire(etat); });
}

} // namespace

GestionnaireDeSession::GestionnaireDeSession()
    : etat(std::make_unique<Etat>())
{
}

GestionnaireDeSession::~GestionnaireDeSession()
{
    etat->lecture.reset();
    if (etat->connexion)
        oublierLeClient(etat.get());
    etat->attentes.clear();
    // Removes the sockets under /tmp/.ICE-unix.
    if (etat->ecoutes)
        IceFreeListenObjs(etat->nombreDEcoutes, etat->ecoutes);
    IceSetIOErrorHandler(etat->ancienneErreurES);
    IceSetErrorHandler(etat->ancienneErreur);
}

QString GestionnaireDeSession::ecouter()
{
    etat->ancienneErreurES = IceSetIOErrorHandler(erreurESIgnoree);
    etat->ancienneErreur = IceSetErrorHandler(erreurIgnoree);
    char erreur[256] = "";
    if (!SmsInitialize("quillemar-tests", "1.0", nouveauClient, etat.get(), hoteLocal, sizeof erreur, erreur))
        return QStringLiteral("SmsInitialize: ") + QString::fromLocal8Bit(erreur);
    if (!IceListenForConnections(&etat->nombreDEcoutes, &etat->ecoutes, sizeof erreur, erreur))
        return QStringLiteral("IceListenForConnections: ") + QString::fromLocal8Bit(erreur);
    // libICE listens on TCP too: only the local sockets are given out, and
    // the others refuse whoever reaches them.
    std::vector<IceListenObj> locales;
    for (int i = 0; i < etat->nombreDEcoutes; ++i) {
        IceListenObj ecoute = etat->ecoutes[i];
        IceSetHostBasedAuthProc(ecoute, hoteLocal);
        char *chaine = IceGetListenConnectionString(ecoute);
        const bool locale = hoteLocal(chaine);
        std::free(chaine);
        if (!locale)
            continue;
        locales.push_back(ecoute);
        etat->attentes.push_back(
            std::make_unique<QSocketNotifier>(IceGetListenConnectionNumber(ecoute), QSocketNotifier::Read));
        QObject::connect(etat->attentes.back().get(), &QSocketNotifier::activated,
                         [this, ecoute] { accepter(etat.get(), ecoute); });
    }
    if (locales.empty())
        return QStringLiteral("libICE gave no local socket to listen on");
    char *liste = IceComposeNetworkIdList(int(locales.size()), locales.data());
    etat->adresse = QString::fromLocal8Bit(liste);
    std::free(liste);
    return QString();
}

QString GestionnaireDeSession::adresse() const
{
    return etat->adresse;
}

bool GestionnaireDeSession::clientInscrit() const
{
    return etat->inscrit;
}

bool GestionnaireDeSession::deconnecter()
{
    if (!etat->client)
        return false;
    etat->deconnexion = true;
    etat->journal << QStringLiteral("-> SaveYourself (both, shutdown, any interaction)");
    SmsSaveYourself(etat->client, SmSaveBoth, True, SmInteractStyleAny, False);
    return true;
}

QString GestionnaireDeSession::journal() const
{
    return etat->journal.join(QStringLiteral(", "));
}
