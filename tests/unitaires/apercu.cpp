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
    static const QMetaEnum formes = QMetaEnum::fromType<Qt::CursorShape>();
    return QLatin1String(formes.valueToKey(curseur.shape()));
}

// The shape the pointer takes over each control that sets one of its own,
// by its path: the others take their parent's, as Qt gives them. Then the
// one the whole application forces, and the one Qt last gave the window
// system for the window.
QString curseursDe(const Controles &controles)
{
    QStringList formes;
    for (int i = 0; i < controles.widgets.size(); ++i) {
        if (controles.widgets[i]->testAttribute(Qt::WA_SetCursor))
            formes << controles.chemins[i] + ' ' + forme(controles.widgets[i]->cursor());
    }
    const QCursor *force = QGuiApplication::overrideCursor();
    formes << QLatin1String("application ") + (force ? forme(*force) : QStringLiteral("none"));
    formes << QLatin1String("window ") + forme(controles.fenetre->windowHandle()->cursor());
    return formes.join(QLatin1String(", "));
}

// What Qt holds of the window for the window manager: its states, flags,
// title, icon, opacity, modality, the sizes it hints at, its urgency and the
// stacking requests since the input.
QString indicationsDe(const Controles &controles)
{
    const QWindow *fenetre = controles.fenetre->windowHandle();
    return QStringList{QLatin1String("states ") + QString::number(uint(fenetre->windowStates()), 16),
                       QLatin1String("flags ") + QString::number(uint(fenetre->flags()), 16),
                       QLatin1String("title \"") + fenetre->title() + '"',
                       QLatin1String("file \"") + fenetre->filePath() + '"',
                       QLatin1String(fenetre->icon().isNull() ? "no icon" : "an icon"),
                       QLatin1String("opacity ") + QString::number(fenetre->opacity()),
                       QLatin1String("modality ") + QString::number(int(fenetre->modality())),
                       QLatin1String("sizes ") + taille(fenetre->minimumSize()) + QLatin1String(" to ")
                           + taille(fenetre->maximumSize()) + QLatin1String(" by ") + taille(fenetre->sizeIncrement())
                           + QLatin1String(" from ") + taille(fenetre->baseSize()),
                       QLatin1String("role \"") + controles.fenetre->windowRole() + '"',
                       QLatin1String(DemandesAuBureau::urgente(fenetre) ? "urgent" : "not urgent"),
                       DemandesAuBureau::empilement(fenetre)}
        .join(QLatin1String(", "));
}

} // namespace

QString nom(int aspect)
{
    return QLatin1String(NOMS[aspect]);
}

QString taille(const QSize &taille)
{
    return QString::number(taille.width()) + 'x' + QString::number(taille.height());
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
    for (const QWidget *widget : std::as_const(widgets))
        chemins << reference::cheminDe(widget, laFenetre);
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
