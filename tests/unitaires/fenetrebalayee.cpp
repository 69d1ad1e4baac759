// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fenetrebalayee.h"

#include "demandesaubureau.h"
#include "fenetrereference.h"
#include "pointsdescontroles.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

namespace {

void viderLeDossier(const QString &dossier)
{
    QDirIterator fichiers(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (fichiers.hasNext()) {
        const QString chemin = fichiers.next();
        if (!QFile::remove(chemin))
            QDir(chemin).removeRecursively();
    }
}

// A copy of what the clipboard holds, in each of its formats.
std::unique_ptr<QMimeData> copieDe(const QMimeData *donnees)
{
    std::unique_ptr<QMimeData> copie(new QMimeData);
    for (const QString &format : donnees ? donnees->formats() : QStringList())
        copie->setData(format, donnees->data(format));
    return copie;
}

bool memesDonnees(const QMimeData *une, const QMimeData *autre)
{
    const QStringList formats = une ? une->formats() : QStringList();
    if (formats != (autre ? autre->formats() : QStringList()))
        return false;
    for (const QString &format : formats) {
        if (une->data(format) != autre->data(format))
            return false;
    }
    return true;
}

// The shape of each widget's cursor, where one is set on it.
QVector<QPair<QWidget *, Qt::CursorShape>> curseursDe(const QList<QWidget *> &widgets)
{
    QVector<QPair<QWidget *, Qt::CursorShape>> curseurs;
    for (QWidget *widget : widgets) {
        if (widget->testAttribute(Qt::WA_SetCursor))
            curseurs << qMakePair(widget, widget->cursor().shape());
    }
    return curseurs;
}

} // namespace

FenetreBalayee::FenetreBalayee(QWidget *laFenetre, const QString &sonDossier)
    : controles(laFenetre),
      dossier(sonDossier)
{
    for (QPushButton *bouton : controles.boutons)
        QObject::connect(bouton, &QPushButton::clicked, bouton, [this, bouton] { lesPresses << bouton->text(); });
}

FenetreBalayee::~FenetreBalayee()
{
    qDeleteAll(cellules);
}

apercu::Apercu FenetreBalayee::lire(const apercu::Suites &suites) const
{
    apercu::Suites avecLesPresses = suites;
    avecLesPresses.presses = lesPresses;
    return apercu::lire(controles, dossier, avecLesPresses);
}

bool FenetreBalayee::unBoutonEnfonce() const
{
    for (const QPushButton *bouton : controles.boutons) {
        if (bouton->isDown())
            return true;
    }
    return false;
}

void FenetreBalayee::retenir(const QString &controle)
{
    QTableWidget *table = controles.table;
    qDeleteAll(cellules);
    cellules.clear();
    lignes = table->rowCount();
    for (int ligne = 0; ligne < lignes; ++ligne) {
        for (int colonne = 0; colonne < table->columnCount(); ++colonne) {
            const QTableWidgetItem *cellule = table->item(ligne, colonne);
            cellules << (cellule ? cellule->clone() : nullptr);
        }
    }
    largeurs.clear();
    for (int section = 0; section < table->horizontalHeader()->count(); ++section)
        largeurs << table->horizontalHeader()->sectionSize(section);
    courant = QPoint(table->currentColumn(), table->currentRow());
    tri = QPoint(table->horizontalHeader()->sortIndicatorSection(), int(table->horizontalHeader()->sortIndicatorOrder()));
    valeur = controles.compteur->value();
    texte = controles.compteur->text();
    selection = QPoint(controles.champ->selectionStart(), controles.champ->selectedText().size());
    curseur = controles.champ->cursorPosition();
    focus = outils::controle(controles.fenetre, controle);
    geometrie = controles.fenetre->windowHandle()->geometry();
    pressePapiers = copieDe(QGuiApplication::clipboard()->mimeData());
    curseurs = curseursDe(controles.widgets);
    formeDeLaFenetre = controles.fenetre->windowHandle()->cursor().shape();
}

// The program's own list of readings is not brought back: after an allowed
// acquisition, "Enregistrer" saves the newer readings, which the comparison
// allows.
void FenetreBalayee::ramener()
{
    ramenerLaFenetre();
    viderLeDossier(dossier);
    ramenerLaTable();
    for (QPushButton *bouton : controles.boutons)
        bouton->setDown(false);
    if (QApplication::focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    ramenerLeCompteur();
    if (!memesDonnees(QGuiApplication::clipboard()->mimeData(), pressePapiers.get()))
        QGuiApplication::clipboard()->setMimeData(copieDe(pressePapiers.get()).release());
    ramenerLesCurseurs();
}

void FenetreBalayee::ramenerLaFenetre()
{
    QWindow *fenetre = controles.fenetre->windowHandle();
    // The platform tells the window's new state and size through its event queue.
    if (fenetre->windowStates() != Qt::WindowNoState) {
        fenetre->setWindowStates(Qt::WindowNoState);
        QCoreApplication::processEvents();
    }
    if (fenetre->geometry() != geometrie) {
        fenetre->setGeometry(geometrie);
        QCoreApplication::processEvents();
    }
    if (!controles.fenetre->isVisible())
        reference::montrer(controles.fenetre);
    if (!controles.fenetre->isActiveWindow())
        reference::activer(controles.fenetre);
    DemandesAuBureau::calmer(fenetre);
}

void FenetreBalayee::ramenerLaTable()
{
    QTableWidget *table = controles.table;
    table->setRowCount(0);
    table->setRowCount(lignes);
    for (int i = 0; i < cellules.size(); ++i) {
        if (cellules[i])
            table->setItem(i / table->columnCount(), i % table->columnCount(), cellules[i]->clone());
    }
    for (int section = 0; section < largeurs.size(); ++section)
        table->horizontalHeader()->resizeSection(section, largeurs[section]);
    table->horizontalHeader()->setSortIndicator(tri.x(), Qt::SortOrder(tri.y()));
    table->clearSelection();
    table->setCurrentCell(courant.y(), courant.x(), QItemSelectionModel::NoUpdate);
    table->horizontalScrollBar()->setValue(0);
    table->verticalScrollBar()->setValue(0);
}

void FenetreBalayee::ramenerLeCompteur()
{
    controles.compteur->setValue(valeur);
    if (controles.compteur->text() != texte)
        controles.champ->setText(texte);
    if (selection.y() > 0)
        controles.champ->setSelection(selection.x(), selection.y());
    else
        controles.champ->setCursorPosition(curseur);
}

// The pointer back over the margin, where Qt gives the window the shape of
// no control.
void FenetreBalayee::ramenerLesCurseurs()
{
    QWindow *fenetre = controles.fenetre->windowHandle();
    if (fenetre->cursor().shape() != formeDeLaFenetre)
        QTest::mouseMove(fenetre, margeDeLaFenetre().ou);
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (curseursDe(controles.widgets) == curseurs)
        return;
    for (QWidget *widget : controles.widgets) {
        if (widget->testAttribute(Qt::WA_SetCursor))
            widget->unsetCursor();
    }
    for (const auto &mis : std::as_const(curseurs))
        mis.first->setCursor(mis.second);
}
