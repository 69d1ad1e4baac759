// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef REGLAGESNEUTRES_H
#define REGLAGESNEUTRES_H

#include <QByteArrayList>
#include <QList>
#include <QPair>
#include <QtGlobal>

// For as long as it lives, the test's own environment, which every program it
// starts inherits, holds none of the caller's settings that change what the
// program writes or where it runs (tests/commun/reglages-de-l-appelant: Qt's
// logging settings, the locale, the desktop session), and the C.UTF-8
// locale; then the caller's come back.
class ReglagesNeutres
{
public:
    ReglagesNeutres()
    {
        for (const QByteArray &nom : noms()) {
            if (qEnvironmentVariableIsSet(nom.constData()))
                anciens << qMakePair(nom, qgetenv(nom.constData()));
            qunsetenv(nom.constData());
        }
        qputenv("LC_ALL", "C.UTF-8");
    }

    ~ReglagesNeutres()
    {
        for (const QByteArray &nom : noms())
            qunsetenv(nom.constData());
        for (const auto &ancien : anciens)
            qputenv(ancien.first.constData(), ancien.second);
    }

    ReglagesNeutres(const ReglagesNeutres &) = delete;
    ReglagesNeutres &operator=(const ReglagesNeutres &) = delete;

    // Those of the locale alone.
    static QByteArrayList nomsDeLaLocale() { return QByteArray(QUILLEMAR_REGLAGES_DE_LOCALE).split(' '); }

private:
    // The list the build gives every suite, the unit ones through CTest.
    static QByteArrayList noms() { return QByteArray(QUILLEMAR_REGLAGES_DE_L_APPELANT).split(' '); }

    QList<QPair<QByteArray, QByteArray>> anciens;
};

#endif // REGLAGESNEUTRES_H
