// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "serveurx.h"

#include <QElapsedTimer>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

ServeurX::~ServeurX()
{
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        if (!xvfb.waitForFinished(5000))
            xvfb.kill();
        xvfb.waitForFinished(5000);
    }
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
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

QString ServeurX::xdotool(const QStringList &arguments, int delaiMs) const
{
    ProcessusLie outil;
    outil.setProcessEnvironment(environnement());
    outil.start(QStringLiteral("xdotool"), arguments);
    if (!outil.waitForFinished(delaiMs)) {
        outil.kill();
        outil.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(outil.readAllStandardOutput()).trimmed();
}

QString ServeurX::fenetreDuProcessus(qint64 pid) const
{
    // A sanitized program on a loaded 2-core machine may take most of a minute
    // to map its window; a program that works is waited for no longer than that.
    return xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(pid)}, 60000)
        .section('\n', 0, 0);
}

QString ServeurX::fenetreNommee(const QString &titre) const
{
    return xdotool({"search", "--onlyvisible", "--name", '^' + titre + '$'}).section('\n', 0, 0);
}

QSize ServeurX::taille(const QString &fenetre) const
{
    QSize resultat;
    for (const QString &ligne : xdotool({"getwindowgeometry", "--shell", fenetre}).split('\n')) {
        if (ligne.startsWith(QLatin1String("WIDTH=")))
            resultat.setWidth(ligne.mid(6).toInt());
        else if (ligne.startsWith(QLatin1String("HEIGHT=")))
            resultat.setHeight(ligne.mid(7).toInt());
    }
    return resultat;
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

void ServeurX::demanderFermeture(const QString &fenetre) const
{
    // What a window manager sends when the user clicks the close button.
    Display *display = XOpenDisplay(qPrintable(nomAffichage));
    if (!display)
        return;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = fenetre.toULong();
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, message.xclient.window, False, NoEventMask, &message);
    XCloseDisplay(display);
}
