// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "apercu.h"

#include "demandesaubureau.h"
#include "fenetrereference.h"
#include "outils.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>
#include <QWindow>

#include <unistd.h>

namespace apercu {

namespace {

const char *const NOMS[NbAspects]{
    "cells", "count", "table", "focus", "window", "buttons down", "buttons pressed", "popups and boxes", "answer",
    "files", "traces", "clipboard", "bell", "pointer shapes", "window manager hints"};

QString cellulesDe(const QTableWidget *table)
{
    QStringList textes{QString::number(table->rowCount())};
    for (int colonne = 0; colonne < table->columnCount(); ++colonne) {
        const QTableWidgetItem *entete = table->horizontalHeaderItem(colonne);
        textes << (entete ? entete->text() : QStringLiteral("(no heading)"));
    }
    for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
        for (int colonne = 0; colonne < table->columnCount(); ++colonne) {
            const QTableWidgetItem *cellule = table->item(ligne, colonne);
            textes << (cellule ? cellule->text() : QStringLiteral("(none)"));
        }
    }
    return textes.join('|');
}

QString compteurDe(const Controles &controles)
{
    return QStringLiteral("value %1 text \"%2\" selected \"%3\" from %4 cursor %5")
        .arg(controles.compteur->value())
        .arg(controles.compteur->text(), controles.champ->selectedText())
        .arg(controles.champ->selectionStart())
        .arg(controles.champ->cursorPosition());
}

QString tailles(const QHeaderView *entetes)
{
    QStringList textes;
    for (int section = 0; section < entetes->count(); ++section)
        textes << QString::number(entetes->sectionSize(section));
    return textes.join(',');
}

QString tableDe(const QTableWidget *table)
{
    return QStringLiteral("current %1,%2 selected %3 scrolled %4,%5 widths %6 heights %7 sorted %8")
        .arg(table->currentRow())
        .arg(table->currentColumn())
        .arg(table->selectionModel()->selectedIndexes().size())
        .arg(table->horizontalScrollBar()->value())
        .arg(table->verticalScrollBar()->value())
        .arg(tailles(table->horizontalHeader()), tailles(table->verticalHeader()))
        .arg(table->horizontalHeader()->sortIndicatorSection());
}

// Where the window stands and on which screen, as Qt places it.
QString fenetreDe(const Controles &controles)
{
    const QWidget *fenetre = controles.fenetre;
    const QScreen *ecran = fenetre->screen();
    return QStringLiteral("%1 %2 %3x%4 at %5,%6 on \"%7\" at %8 dpi, label \"%9\"")
        .arg(QLatin1String(fenetre->isVisible() ? "shown" : "hidden"),
             QLatin1String(fenetre->isActiveWindow() ? "active" : "inactive"))
        .arg(fenetre->width())
        .arg(fenetre->height())
        .arg(fenetre->x())
        .arg(fenetre->y())
        .arg(ecran ? ecran->name() : QStringLiteral("no screen"))
        .arg(ecran ? ecran->logicalDotsPerInch() : 0)
        .arg(controles.label->text());
}

QString boutonsDe(const Controles &controles)
{
    QStringList enfonces;
    for (const QPushButton *bouton : controles.boutons)
        enfonces << bouton->text() + (bouton->isDown() ? QStringLiteral(" down") : QStringLiteral(" up"));
    return enfonces.join(", ");
}

QString fichiersDe(const QString &dossier)
{
    QStringList textes;
    QDirIterator fichiers(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (fichiers.hasNext()) {
        const QString chemin = fichiers.next();
        textes << QStringLiteral("%1 (%2)").arg(QFileInfo(chemin).fileName(),
                                                QString::fromUtf8(outils::contenu(chemin).toPercentEncoding(" ")));
    }
    textes.sort();
    return textes.join(", ");
}

QString tracesDepuis(qint64 debut)
{
    QByteArray octets(int(finDesTraces() - debut), '\0');
    if (!octets.isEmpty() && pread(STDERR_FILENO, octets.data(), size_t(octets.size()), debut) != octets.size())
        return QStringLiteral("(unreadable)");
    return QString::fromUtf8(octets);
}

QString donneesDe(const QMimeData *donnees)
{
    if (!donnees)
        return QStringLiteral("nothing");
    QStringList urls;
    for (const QUrl &url : donnees->urls())
        urls << url.toString();
    return QStringLiteral("formats %1, text \"%2\", urls %3")
        .arg(donnees->formats().join(' '), donnees->text(), urls.join(' '));
}

// The clipboard and the selection as Qt reports them, and whether this
// program owns them. The offscreen platform has no selection.
QString pressePapiersDe()
{
    const QClipboard *pressePapiers = QGuiApplication::clipboard();
    const QString selection = pressePapiers->supportsSelection()
        ? donneesDe(pressePapiers->mimeData(QClipboard::Selection))
              + QLatin1String(pressePapiers->ownsSelection() ? ", owned" : ", not owned")
        : QStringLiteral("none on this platform");
    return QStringLiteral("clipboard %1, %2; selection %3")
        .arg(donneesDe(pressePapiers->mimeData(QClipboard::Clipboard)),
             QLatin1String(pressePapiers->ownsClipboard() ? "owned" : "not owned"), selection);
}

QString forme(const QCursor &curseur)
{
    return QLatin1String(QMetaEnum::fromType<Qt::CursorShape>().valueToKey(curseur.shape()));
}

// The shape the pointer takes over each control that sets one of its own,
// by its path: the others take their parent's, as Qt gives them. Then the
// one the whole application forces, and the one Qt last gave the window
// system for the window.
QString curseursDe(const Controles &controles)
{
    QStringList formes;
    for (const QWidget *widget : controles.widgets) {
        if (widget->testAttribute(Qt::WA_SetCursor))
            formes << reference::cheminDe(widget, controles.fenetre) + ' ' + forme(widget->cursor());
    }
    const QCursor *force = QGuiApplication::overrideCursor();
    formes << QStringLiteral("application %1").arg(force ? forme(*force) : QStringLiteral("none"));
    formes << QStringLiteral("window %1").arg(forme(controles.fenetre->windowHandle()->cursor()));
    return formes.join(", ");
}

// What Qt holds of the window for the window manager: its states, flags,
// title, icon, opacity, modality, the sizes it hints at, its urgency and the
// stacking requests since the input.
QString indicationsDe(const Controles &controles)
{
    const QWindow *fenetre = controles.fenetre->windowHandle();
    return QStringLiteral("states %1, flags %2, title \"%3\", file \"%4\", icon %5, opacity %6, modality %7, "
                          "sizes %8 to %9 by %10 from %11, role \"%12\", %13, %14")
        .arg(uint(fenetre->windowStates()), 0, 16)
        .arg(uint(fenetre->flags()), 0, 16)
        .arg(fenetre->title(), fenetre->filePath(), QLatin1String(fenetre->icon().isNull() ? "none" : "set"))
        .arg(fenetre->opacity())
        .arg(int(fenetre->modality()))
        .arg(taille(fenetre->minimumSize()), taille(fenetre->maximumSize()), taille(fenetre->sizeIncrement()),
             taille(fenetre->baseSize()), controles.fenetre->windowRole(),
             QLatin1String(DemandesAuBureau::urgente(fenetre) ? "urgent" : "not urgent"),
             DemandesAuBureau::empilement(fenetre));
}

} // namespace

QString nom(int aspect)
{
    return QLatin1String(NOMS[aspect]);
}

QString taille(const QSize &taille)
{
    return QStringLiteral("%1x%2").arg(taille.width()).arg(taille.height());
}

Controles::Controles(QWidget *laFenetre)
    : fenetre(laFenetre),
      label(laFenetre->findChild<QLabel *>()),
      compteur(laFenetre->findChild<QSpinBox *>()),
      champ(compteur->findChild<QLineEdit *>()),
      table(outils::table(laFenetre)),
      boutons(laFenetre->findChildren<QPushButton *>()),
      widgets(QList<QWidget *>{laFenetre} + laFenetre->findChildren<QWidget *>())
{
}

Apercu lire(const Controles &controles, const QString &dossier, const Suites &suites)
{
    Apercu lu;
    lu.reserve(NbAspects);
    lu << cellulesDe(controles.table) << compteurDe(controles) << tableDe(controles.table)
       << reference::cheminDe(QApplication::focusWidget(), controles.fenetre) << fenetreDe(controles)
       << boutonsDe(controles) << suites.presses.join(", ") << suites.ouvertes.join(", ") << suites.reponse
       << fichiersDe(dossier) << tracesDepuis(suites.debutTraces) << pressePapiersDe()
       << QString::number(DemandesAuBureau::sonneries()) << curseursDe(controles) << indicationsDe(controles);
    return lu;
}

qint64 finDesTraces()
{
    return lseek(STDERR_FILENO, 0, SEEK_END);
}

} // namespace apercu
