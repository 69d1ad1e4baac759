// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "temoindedossier.h"

#include <sys/inotify.h>
#include <unistd.h>

TemoinDeDossier::TemoinDeDossier(const QString &dossier)
    : descripteur(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (descripteur >= 0
        && inotify_add_watch(descripteur, qPrintable(dossier),
                             IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE) < 0) {
        close(descripteur);
        descripteur = -1;
    }
}

TemoinDeDossier::~TemoinDeDossier()
{
    if (descripteur >= 0)
        close(descripteur);
}

bool TemoinDeDossier::estPret() const
{
    return descripteur >= 0;
}

QStringList TemoinDeDossier::evenements()
{
    alignas(inotify_event) char tampon[4096];
    ssize_t lu;
    while (descripteur >= 0 && (lu = read(descripteur, tampon, sizeof tampon)) > 0) {
        for (ssize_t i = 0; i < lu;) {
            const inotify_event *evenement = reinterpret_cast<const inotify_event *>(tampon + i);
            const char *nature = evenement->mask & IN_CREATE       ? "created"
                                 : evenement->mask & IN_MOVED_TO   ? "moved in"
                                 : evenement->mask & IN_CLOSE_WRITE ? "written"
                                                                    : "deleted";
            lus << QStringLiteral("%1 %2").arg(QLatin1String(nature),
                                               QString::fromLocal8Bit(evenement->len ? evenement->name : ""));
            i += ssize_t(sizeof(inotify_event) + evenement->len);
        }
    }
    return lus;
}
