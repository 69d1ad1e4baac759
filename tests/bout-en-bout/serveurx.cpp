// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "serveurx.h"

#include <QElapsedTimer>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

ServeurX::~ServeurX()
{
    arreter();
}

void ServeurX::arreter()
{
    xvfb.arreter();
}

bool ServeurX::demarrer()
{
    // -displayfd lets the server pick a free display and tell us which.
    xvfb.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1024x768x24",
                                        "-nolisten", "tcp", "-noreset"});
    if (!xvfb.waitForStarted(10000))
        return false;
    QElapsedTimer attente;
    attente.start();
    while (!xvfb.canReadLine() && attente.elapsed() < 15000 && xvfb.state() == QProcess::Running)
        xvfb.waitForReadyRead(500);
    const QByteArray numero = xvfb.readLine().trimmed();
    if (numero.isEmpty())
        return false;
    nomAffichage = ':' + QString::fromLatin1(numero);
    return true;
}

QProcessEnvironment ServeurX::environnement() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), nomAffichage);
    return env;
}

bool ServeurX::executer(const QStringList &arguments, int delaiMs, QString &sortie) const
{
    ProcessusLie outil;
    outil.setProcessEnvironment(environnement());
    outil.start(QStringLiteral("xdotool"), arguments);
    if (!outil.waitForFinished(delaiMs)) {
        outil.arreter();
        sortie = QStringLiteral("no answer in %1 ms").arg(delaiMs);
        return false;
    }
    const bool reussi = outil.exitStatus() == QProcess::NormalExit && outil.exitCode() == 0;
    sortie = QString::fromUtf8(reussi ? outil.readAllStandardOutput() : outil.readAllStandardError()).trimmed();
    return reussi;
}

QString ServeurX::xdotool(const QStringList &arguments, int delaiMs) const
{
    QString sortie;
    // A search that finds nothing fails too: either way, nothing found.
    return executer(arguments, delaiMs, sortie) ? sortie : QString();
}

bool ServeurX::agir(const QStringList &arguments) const
{
    QString sortie;
    if (executer(arguments, 10000, sortie))
        return true;
    qWarning("xdotool %s failed: %s", qPrintable(arguments.join(' ')), qPrintable(sortie));
    return false;
}

QString ServeurX::fenetreDuProcessus(qint64 pid) const
{
    // A sanitized program on a loaded 2-core machine may take most of a minute
    // to map its window; a program that works is waited for no longer than that.
    return xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(pid)}, 60000)
        .section('\n', 0, 0);
}

QString ServeurX::fenetreFocaliseeDuProcessus(qint64 pid) const
{
    const QString fenetre = fenetreDuProcessus(pid);
    if (fenetre.isEmpty() || !agir({"windowfocus", "--sync", fenetre}))
        return QString();
    return fenetre;
}

QString ServeurX::fenetreNommee(const QString &titre) const
{
    return xdotool({"search", "--onlyvisible", "--name", '^' + titre + '$'}).section('\n', 0, 0);
}

QString ServeurX::classeDeFenetre(const QString &fenetre) const
{
    Display *display = XOpenDisplay(qPrintable(nomAffichage));
    if (!display)
        return QString();
    QString classe;
    XClassHint indices{};
    if (XGetClassHint(display, fenetre.toULong(), &indices)) {
        classe = QString::fromLocal8Bit(indices.res_class);
        XFree(indices.res_name);
        XFree(indices.res_class);
    }
    XCloseDisplay(display);
    return classe;
}

bool ServeurX::demanderFermeture(const QString &fenetre) const
{
    // What a window manager sends when the user clicks the close button.
    Display *display = XOpenDisplay(qPrintable(nomAffichage));
    if (!display)
        return false;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = fenetre.toULong();
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    const bool envoye = XSendEvent(display, message.xclient.window, False, NoEventMask, &message) != 0;
    // Closing flushes the request; an error on the way would have ended the test already.
    XCloseDisplay(display);
    return envoye;
}
