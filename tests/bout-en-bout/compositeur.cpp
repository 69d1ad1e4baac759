// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compositeur.h"

#include "attendus.h"
#include "outils.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <unistd.h>

namespace {

// sway refuses to run as root.
const uid_t PERSONNE = 65534;

void recueillirFenetres(const QJsonObject &noeud, qint64 pid, QList<QJsonObject> &fenetres)
{
    if (qint64(noeud.value(QStringLiteral("pid")).toDouble()) == pid)
        fenetres << noeud;
    for (const char *enfants : {"nodes", "floating_nodes"}) {
        for (const QJsonValue &enfant : noeud.value(QLatin1String(enfants)).toArray())
            recueillirFenetres(enfant.toObject(), pid, fenetres);
    }
}

} // namespace

Compositeur::~Compositeur()
{
    clavierVeilleur.arreter();
    sway.arreter();
}

QString Compositeur::demarrer()
{
    if (!executionCompositeur.isValid() || !executionProgramme.isValid())
        return QStringLiteral("no temporary folder");
    const QString dossier = executionCompositeur.path();
    QFile configuration(QDir(dossier).filePath(QStringLiteral("config")));
    const QByteArray reglages = "xwayland disable\n";
    if (!configuration.open(QIODevice::WriteOnly) || configuration.write(reglages) != reglages.size()
        || !configuration.flush())
        return QStringLiteral("cannot write the compositor's configuration");
    configuration.close();

    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), dossier);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier);
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    sway.setProcessEnvironment(env);
    sway.setStandardOutputFile(QProcess::nullDevice());
    sway.setStandardErrorFile(QDir(dossier).filePath(QStringLiteral("journal")));
    QStringList commande{QStringLiteral("sway"), QStringLiteral("-c"), configuration.fileName()};
    if (geteuid() == 0) {
        if (chown(qPrintable(dossier), PERSONNE, PERSONNE) != 0)
            return QStringLiteral("cannot give the runtime folder to nobody");
        commande = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(PERSONNE),
                               QStringLiteral("--regid=%1").arg(PERSONNE), QStringLiteral("--clear-groups"),
                               // Changing user clears the parent-death signal.
                               QStringLiteral("--pdeathsig=KILL"), QStringLiteral("--")} + commande;
    }
    sway.start(commande.takeFirst(), commande);
    if (!sway.waitForStarted(10000))
        return QStringLiteral("sway did not start");
    const bool pret = QTest::qWaitFor([this] {
        priseWayland = prise(QStringLiteral("wayland-*"));
        priseIpc = prise(QStringLiteral("sway-ipc.*.sock"));
        return sway.state() == QProcess::Running && !priseWayland.isEmpty() && !priseIpc.isEmpty()
            && !executer(QStringLiteral("swaymsg"), {"-t", "get_version"}).isEmpty();
    }, 30000);
    if (!pret) {
        const QByteArray journal = outils::contenu(QDir(dossier).filePath(QStringLiteral("journal")));
        return QStringLiteral("sway did not come up; the end of its log:\n") + QString::fromUtf8(journal.right(4000));
    }

    // A virtual keyboard's first key is lost while the compositor takes in
    // its keymap; one that stays, idle, keeps a keymap there for the others.
    clavierVeilleur.setProcessEnvironment(environnement());
    clavierVeilleur.setStandardOutputFile(QProcess::nullDevice());
    clavierVeilleur.setStandardErrorFile(QProcess::nullDevice());
    clavierVeilleur.start(QStringLiteral("wtype"), {"-s", "100000000"});
    if (!clavierVeilleur.waitForStarted(10000))
        return QStringLiteral("wtype did not start");
    QTest::qWait(500);
    return QString();
}

QString Compositeur::prise(const QString &modele) const
{
    // Sockets only: not the lock file beside the Wayland socket.
    const QStringList prises = QDir(executionCompositeur.path()).entryList({modele}, QDir::System);
    return prises.isEmpty() ? QString() : QDir(executionCompositeur.path()).filePath(prises.first());
}

QProcessEnvironment Compositeur::environnement() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An absolute path: the program keeps a runtime folder of its own.
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), priseWayland);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), executionProgramme.path());
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("SWAYSOCK"), priseIpc);
    return env;
}

QByteArray Compositeur::executer(const QString &outil, const QStringList &arguments) const
{
    ProcessusLie processus;
    processus.setProcessEnvironment(environnement());
    processus.start(outil, arguments);
    // A refusal says why in the test's output, as the compositor gave it.
    const QString commande = (QStringList{outil} + arguments).join(QLatin1Char(' '));
    if (!processus.waitForFinished(10000)) {
        processus.arreter();
        qWarning("%s: no answer within 10 s", qPrintable(commande));
        return QByteArray();
    }
    if (processus.exitStatus() != QProcess::NormalExit || processus.exitCode() != 0) {
        qWarning("%s: status %d: %s", qPrintable(commande), processus.exitCode(),
                 (processus.readAllStandardError() + processus.readAllStandardOutput()).trimmed().constData());
        return QByteArray();
    }
    return processus.readAllStandardOutput();
}

QList<QJsonObject> Compositeur::fenetresDuProcessus(qint64 pid) const
{
    QList<QJsonObject> fenetres;
    const QJsonDocument arbre = QJsonDocument::fromJson(executer(QStringLiteral("swaymsg"), {"-t", "get_tree"}));
    recueillirFenetres(arbre.object(), pid, fenetres);
    return fenetres;
}

QJsonObject Compositeur::fenetrePrincipale(qint64 pid) const
{
    for (const QJsonObject &fenetre : fenetresDuProcessus(pid)) {
        if (fenetre.value(QStringLiteral("name")).toString() != attendus::TITRE_ERREUR)
            return fenetre;
    }
    return QJsonObject();
}

bool Compositeur::taper(const QStringList &arguments) const
{
    ProcessusLie wtype;
    wtype.setProcessEnvironment(environnement());
    wtype.start(QStringLiteral("wtype"), arguments);
    return wtype.waitForFinished(10000) && wtype.exitStatus() == QProcess::NormalExit && wtype.exitCode() == 0;
}

bool Compositeur::fermer(qint64 pid) const
{
    return commander(QStringLiteral("[pid=%1] kill").arg(pid));
}

bool Compositeur::commander(const QString &commande) const
{
    return !executer(QStringLiteral("swaymsg"), {commande}).isEmpty();
}

QImage Compositeur::imageDe(const QJsonObject &fenetre) const
{
    // The container's rectangle holds the border; the window's own is within it.
    const QJsonObject cadre = fenetre.value(QStringLiteral("rect")).toObject();
    const QJsonObject surface = fenetre.value(QStringLiteral("window_rect")).toObject();
    const auto valeur = [](const QJsonObject &rectangle, const char *cle) {
        return rectangle.value(QLatin1String(cle)).toInt();
    };
    const QString zone = QStringLiteral("%1,%2 %3x%4")
                             .arg(valeur(cadre, "x") + valeur(surface, "x"))
                             .arg(valeur(cadre, "y") + valeur(surface, "y"))
                             .arg(valeur(surface, "width"))
                             .arg(valeur(surface, "height"));
    return QImage::fromData(executer(QStringLiteral("grim"), {"-g", zone, "-t", "ppm", "-"}), "PPM")
        .convertToFormat(QImage::Format_RGB32);
}
