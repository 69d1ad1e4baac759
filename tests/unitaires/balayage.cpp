// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "balayage.h"

#include "captureerreurs.h"
#include "controles.h"
#include "fenetrereference.h"
#include "mafenetre.h"
#include "outils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <unistd.h>

using reference::cheminDe;

namespace {

// What follows an input, cheap enough to read after each of some 75,000:
// what a user sees of each control (the cells and headings, the count's
// value, text and selection, the table's current cell, selection, scrolling,
// widths and sorting, a button held down), where the focus is, whether the
// window shows, and what an input leaves outside it (a popup or box opened,
// files, traces). A fault a user would see changes one of them at once. The
// defaults check's full reading is compared too, after each run of inputs:
// anything else an input changes lasts, since bringing the window back
// restores only these, and shows there, named by its run.
enum Aspect { Cellules, Compteur, Table, Focus, Fenetre, Boutons, Presses, Ouvertes, Fichiers, Traces, NbAspects };
const char *const NOMS_ASPECTS[NbAspects]{"cells", "count", "table", "focus", "window", "buttons down",
                                           "buttons pressed", "popups and boxes", "files", "traces"};
using Apercu = QStringList;

struct Etat
{
    const char *nom;
    int compteur;
    bool acquisition;
};
const Etat ETATS[]{{"first state", 10, false}, {"after an acquisition of 3 readings", 3, true}};

// The only differences allowed, each with its reason: the program's
// shortcuts, given by its window alone, and what its buttons do when both
// windows press them, as the window's description gives them.
struct EcartPermis
{
    QString raccourci;
    QString bouton;
    QVector<Aspect> aspects;
    QString raison;
};

// What a control's effect changes, and why.
QPair<QVector<Aspect>, QString> consequences(controles::Effet effet)
{
    switch (effet) {
    case controles::Effet::Acquiert:
        return {{Cellules, Table, Traces}, QStringLiteral("new readings, each traced")};
    case controles::Effet::Enregistre:
        return {{Fichiers, Traces}, QStringLiteral("datas.csv, each reading traced")};
    case controles::Effet::Focalise:
        return {{Focus, Compteur}, QStringLiteral("the focus in the count, its value selected")};
    case controles::Effet::Aucun:
        break;
    }
    return {{}, QStringLiteral("which does nothing yet")};
}

QVector<EcartPermis> ecartsPermis()
{
    QVector<EcartPermis> permis;
    for (const controles::Controle &controle : controles::avecRaccourci()) {
        const auto effet = consequences(controle.effet);
        // A shortcut that presses a button presses it for a moment too.
        const QVector<Aspect> aspects = controle.genre == QLatin1String("QPushButton")
            ? QVector<Aspect>{Presses} + effet.first
            : effet.first;
        permis << EcartPermis{controle.raccourci, QString(), aspects,
                              controle.raccourci + " presses " + controle.nom + ": " + effet.second};
    }
    for (const controles::Controle &controle : controles::duGenre("QPushButton")) {
        const auto effet = consequences(controle.effet);
        if (!effet.first.isEmpty())
            permis << EcartPermis{QString(), controle.texte, effet.first,
                                  controle.nom + ", clicked or by Space: " + effet.second};
    }
    return permis;
}

const QVector<EcartPermis> ECARTS_PERMIS = ecartsPermis();

QString nomDuPermis(const EcartPermis &permis)
{
    return permis.raccourci.isEmpty() ? permis.bouton : permis.raccourci;
}

QString prefixe(Qt::KeyboardModifiers modificateurs)
{
    const struct
    {
        Qt::KeyboardModifier modificateur;
        const char *nom;
    } noms[]{{Qt::ShiftModifier, "Shift+"}, {Qt::ControlModifier, "Ctrl+"}, {Qt::AltModifier, "Alt+"},
             {Qt::MetaModifier, "Meta+"}};
    QString texte;
    for (const auto &nom : noms) {
        if (modificateurs & nom.modificateur)
            texte += QLatin1String(nom.nom);
    }
    return texte;
}

// Each value of Qt's key enumeration once: some names share one.
QVector<int> toutesLesTouches()
{
    const QMetaEnum touches = QMetaEnum::fromType<Qt::Key>();
    QVector<int> valeurs;
    QSet<int> vues;
    for (int i = 0; i < touches.keyCount(); ++i) {
        if (!vues.contains(touches.value(i))) {
            vues.insert(touches.value(i));
            valeurs << touches.value(i);
        }
    }
    return valeurs;
}

QString texteDeLaTouche(int touche)
{
    return QLatin1String(QMetaEnum::fromType<Qt::Key>().valueToKey(touche));
}

} // namespace

// One input, as the sweep gives it to either window.
struct Balayage::Entree
{
    enum Geste { Touche, Appui, Relachement, Clic, DoubleClic, MoletteAvant, MoletteArriere };

    QString nom;
    Geste geste;
    int touche;
    Qt::KeyboardModifiers modificateurs;
    Qt::MouseButton bouton;
    QPoint point;
};

// A run of inputs from one state, the focus on one control.
struct Balayage::Bloc
{
    const Etat *etat;
    QString focus;
    QVector<Entree> entrees;

    QString nom() const { return QStringLiteral("%1, focus on %2").arg(QLatin1String(etat->nom), focus); }
};

// One of the two windows, and the state it is brought back to after each input.
struct Balayage::Cote
{
    explicit Cote(QWidget *laFenetre);
    ~Cote() { qDeleteAll(cellules); }

    Apercu apercu(const QString &dossier, const QStringList &fermes, qint64 debutTraces) const;
    void retenir(const QString &focus);
    void ramener(const QString &dossier);
    bool unBoutonEnfonce() const;

    QWidget *fenetre;
    QSpinBox *compteur;
    QLineEdit *champ;
    QTableWidget *table;
    QList<QPushButton *> boutons;
    QStringList presses;

    QVector<QTableWidgetItem *> cellules;
    int lignes = 0;
    QVector<int> largeurs;
    QPoint courant;
    QPoint tri;
    int valeur = 0;
    QString texte;
    QPoint selection;
    int curseur = 0;
    QWidget *focus = nullptr;
};

Balayage::Cote::Cote(QWidget *laFenetre)
    : fenetre(laFenetre),
      compteur(laFenetre->findChild<QSpinBox *>()),
      champ(compteur->findChild<QLineEdit *>()),
      table(outils::table(laFenetre)),
      boutons(laFenetre->findChildren<QPushButton *>())
{
    for (QPushButton *bouton : boutons)
        QObject::connect(bouton, &QPushButton::clicked, bouton, [this, bouton] { presses << bouton->text(); });
}

namespace {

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

void viderLeDossier(const QString &dossier)
{
    QDirIterator fichiers(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (fichiers.hasNext()) {
        const QString chemin = fichiers.next();
        if (!QFile::remove(chemin))
            QDir(chemin).removeRecursively();
    }
}

qint64 finDesTraces()
{
    return lseek(STDERR_FILENO, 0, SEEK_END);
}

QString tracesDepuis(qint64 debut)
{
    QByteArray octets(int(finDesTraces() - debut), '\0');
    if (!octets.isEmpty() && pread(STDERR_FILENO, octets.data(), size_t(octets.size()), debut) != octets.size())
        return QStringLiteral("(unreadable)");
    return QString::fromUtf8(octets);
}

} // namespace

Apercu Balayage::Cote::apercu(const QString &dossier, const QStringList &fermes, qint64 debutTraces) const
{
    Apercu lu;
    for (int aspect = 0; aspect < NbAspects; ++aspect)
        lu << QString();
    lu[Cellules] = cellulesDe(table);
    lu[Compteur] = QStringLiteral("value %1 text \"%2\" selected \"%3\" from %4 cursor %5")
                       .arg(compteur->value())
                       .arg(compteur->text(), champ->selectedText())
                       .arg(champ->selectionStart())
                       .arg(champ->cursorPosition());
    lu[Table] = tableDe(table);
    lu[Focus] = cheminDe(QApplication::focusWidget(), fenetre);
    lu[Fenetre] = QStringLiteral("%1 %2 %3x%4 label \"%5\"")
                      .arg(QLatin1String(fenetre->isVisible() ? "shown" : "hidden"),
                           QLatin1String(fenetre->isActiveWindow() ? "active" : "inactive"))
                      .arg(fenetre->width())
                      .arg(fenetre->height())
                      .arg(fenetre->findChild<QLabel *>()->text());
    QStringList enfonces;
    for (const QPushButton *bouton : boutons)
        enfonces << bouton->text() + (bouton->isDown() ? QStringLiteral(" down") : QStringLiteral(" up"));
    lu[Boutons] = enfonces.join(", ");
    lu[Presses] = presses.join(", ");
    lu[Ouvertes] = fermes.join(", ");
    lu[Fichiers] = fichiersDe(dossier);
    lu[Traces] = tracesDepuis(debutTraces);
    return lu;
}

void Balayage::Cote::retenir(const QString &controle)
{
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
    valeur = compteur->value();
    texte = compteur->text();
    selection = QPoint(champ->selectionStart(), champ->selectedText().size());
    curseur = champ->cursorPosition();
    focus = outils::controle(fenetre, controle);
}

// Back to the state retained, by the toolkit's own calls, the same for both
// windows. The program's own list of readings is not brought back: after an
// allowed acquisition, "Enregistrer" saves the newer readings, which the
// comparison allows.
void Balayage::Cote::ramener(const QString &dossier)
{
    if (!fenetre->isVisible())
        reference::montrer(fenetre);
    if (!fenetre->isActiveWindow())
        reference::activer(fenetre);
    viderLeDossier(dossier);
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
    for (QPushButton *bouton : boutons)
        bouton->setDown(false);
    if (QApplication::focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    compteur->setValue(valeur);
    if (compteur->text() != texte)
        champ->setText(texte);
    if (selection.y() > 0)
        champ->setSelection(selection.x(), selection.y());
    else
        champ->setCursorPosition(curseur);
}

bool Balayage::Cote::unBoutonEnfonce() const
{
    for (const QPushButton *bouton : boutons) {
        if (bouton->isDown())
            return true;
    }
    return false;
}

namespace {

// The inputs of the mouse over every part of each control, at points read
// from the reference window, whose layout the program's shares.
struct Point
{
    QString nom;
    QPoint ou;
};

QPoint centreDans(const QWidget *widget, const QRect &zone, const QWidget *fenetre)
{
    return widget->mapTo(fenetre, zone.center());
}

QVector<Point> pointsDe(QWidget *fenetre)
{
    QVector<Point> points;
    const auto ajouter = [&points, fenetre](const QString &nom, const QWidget *widget, const QRect &zone) {
        points << Point{nom, centreDans(widget, zone, fenetre)};
    };
    const QLabel *label = fenetre->findChild<QLabel *>();
    ajouter(QStringLiteral("the label"), label, label->rect());
    const QSpinBox *compteur = fenetre->findChild<QSpinBox *>();
    const QLineEdit *champ = compteur->findChild<QLineEdit *>();
    ajouter(QStringLiteral("the count's field"), champ, champ->rect());
    // The arrows stand right of the field, one over the other.
    const int gauche = champ->geometry().right() + 1;
    const QRect fleches(gauche, 0, compteur->width() - gauche, compteur->height());
    ajouter(QStringLiteral("the count's up arrow"), compteur, fleches.adjusted(0, 0, 0, -compteur->height() / 2));
    ajouter(QStringLiteral("the count's down arrow"), compteur, fleches.adjusted(0, compteur->height() / 2, 0, 0));

    const QTableWidget *table = outils::table(fenetre);
    for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
        for (int colonne = 0; colonne < table->columnCount(); ++colonne)
            ajouter(QStringLiteral("the table's cell (%1,%2)").arg(ligne).arg(colonne), table->viewport(),
                    table->visualItemRect(table->item(ligne, colonne)));
    }
    const QHeaderView *entetes = table->horizontalHeader();
    for (int section = 0; section < entetes->count(); ++section)
        ajouter(QStringLiteral("the table's heading %1").arg(section), entetes,
                QRect(entetes->sectionViewportPosition(section), 0, entetes->sectionSize(section), entetes->height()));
    const QHeaderView *lignes = table->verticalHeader();
    for (int section = 0; section < lignes->count(); ++section)
        ajouter(QStringLiteral("the table's row heading %1").arg(section), lignes,
                QRect(0, lignes->sectionViewportPosition(section), lignes->width(), lignes->sectionSize(section)));
    const QAbstractButton *coin = table->findChild<QAbstractButton *>();
    if (coin->isVisible() && !coin->rect().isEmpty())
        ajouter(QStringLiteral("the table's corner"), coin, coin->rect());
    const QRect vide = table->viewport()->rect();
    ajouter(QStringLiteral("the table's empty area"), table->viewport(),
            QRect(vide.bottomRight() - QPoint(4, 4), QSize(4, 4)));

    for (const QPushButton *bouton : fenetre->findChildren<QPushButton *>())
        ajouter(QStringLiteral("button %1").arg(bouton->text()), bouton, bouton->rect());
    points << Point{QStringLiteral("the window's top left margin"), QPoint(2, 2)};
    points << Point{QStringLiteral("the window's bottom margin"), QPoint(fenetre->width() / 2, fenetre->height() - 3)};
    return points;
}

QVector<Balayage::Entree> entreesDeLaSouris(QWidget *fenetre)
{
    using Entree = Balayage::Entree;
    const QPair<Qt::MouseButton, const char *> boutons[]{{Qt::LeftButton, "left"}, {Qt::MiddleButton, "middle"},
                                                          {Qt::RightButton, "right"}, {Qt::BackButton, "back"},
                                                          {Qt::ForwardButton, "forward"}};
    const QPair<Entree::Geste, const char *> gestes[]{{Entree::Appui, "press"}, {Entree::Relachement, "release"},
                                                       {Entree::Clic, "click"}, {Entree::DoubleClic, "double click"}};
    QVector<Entree> entrees;
    for (const Point &point : pointsDe(fenetre)) {
        for (const auto &bouton : boutons) {
            for (const auto &geste : gestes)
                entrees << Entree{QStringLiteral("%1 %2 over %3").arg(QLatin1String(bouton.second),
                                                                      QLatin1String(geste.second), point.nom),
                                  geste.first, 0, Qt::NoModifier, bouton.first, point.ou};
        }
        entrees << Entree{QStringLiteral("wheel forward over %1").arg(point.nom), Entree::MoletteAvant, 0,
                          Qt::NoModifier, Qt::NoButton, point.ou};
        entrees << Entree{QStringLiteral("wheel backward over %1").arg(point.nom), Entree::MoletteArriere, 0,
                          Qt::NoModifier, Qt::NoButton, point.ou};
    }
    return entrees;
}

QVector<Balayage::Entree> entreesDuClavier(const QVector<Qt::KeyboardModifiers> &combinaisons)
{
    QVector<Balayage::Entree> entrees;
    for (const Qt::KeyboardModifiers modificateurs : combinaisons) {
        for (const int touche : toutesLesTouches())
            entrees << Balayage::Entree{QStringLiteral("key %1%2").arg(prefixe(modificateurs), texteDeLaTouche(touche)),
                                        Balayage::Entree::Touche, touche, modificateurs, Qt::NoButton, QPoint()};
    }
    return entrees;
}

void molette(QWindow *fenetre, const QPoint &point, int angle)
{
    QWheelEvent evenement(point, fenetre->mapToGlobal(point), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(fenetre, &evenement);
}

// The text a keyboard gives with the key: its character, in capitals with
// Shift, for the keys of Latin-1 that print one.
QString texteTape(const Balayage::Entree &entree)
{
    const QChar caractere(entree.touche);
    if (entree.touche > 0xff || !caractere.isPrint())
        return QString();
    return entree.modificateurs & Qt::ShiftModifier ? caractere.toUpper() : caractere.toLower();
}

void donner(const Balayage::Entree &entree, QWindow *fenetre)
{
    using Entree = Balayage::Entree;
    switch (entree.geste) {
    case Entree::Touche:
        QTest::sendKeyEvent(QTest::Click, fenetre, Qt::Key(entree.touche), texteTape(entree), entree.modificateurs);
        break;
    case Entree::Appui:
        QTest::mousePress(fenetre, entree.bouton, Qt::NoModifier, entree.point);
        break;
    case Entree::Relachement:
        QTest::mouseRelease(fenetre, entree.bouton, Qt::NoModifier, entree.point);
        break;
    case Entree::Clic:
        QTest::mouseClick(fenetre, entree.bouton, Qt::NoModifier, entree.point);
        break;
    case Entree::DoubleClic:
        QTest::mouseDClick(fenetre, entree.bouton, Qt::NoModifier, entree.point);
        break;
    case Entree::MoletteAvant:
        molette(fenetre, entree.point, 120);
        break;
    case Entree::MoletteArriere:
        molette(fenetre, entree.point, -120);
        break;
    }
}

// A button held by the last input is let go away from every control, which
// presses nothing.
void lacher(const Balayage::Entree &entree, QWindow *fenetre)
{
    if (entree.geste == Balayage::Entree::Appui)
        QTest::mouseRelease(fenetre, entree.bouton, Qt::NoModifier, QPoint(2, 2));
}

void mettreDansLEtat(MaFenetre *programme, QWidget *reference, const Etat &etat)
{
    outils::choisirNombre(programme, etat.compteur);
    if (etat.acquisition) {
        programme->semer(0);
        programme->acquerir();
    }
    outils::choisirNombre(reference, etat.compteur);
    QTableWidget *table = outils::table(reference);
    reference::remplir(table, outils::lignesVues(outils::table(programme)));
    // The cells as the program's, which no click or key selects or edits:
    // that difference of the defaults check is not one of behaviour here.
    for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
        for (int colonne = 0; colonne < table->columnCount(); ++colonne) {
            table->item(ligne, colonne)->setFlags(Qt::NoItemFlags);
            table->item(ligne, colonne)->setData(Qt::TextAlignmentRole, int(Qt::AlignHCenter));
        }
    }
}

// The full reading of the widgets that show: those hidden, inner parts of
// the table that only show once an acquisition of many readings has given
// it scroll bars, keep the traces of their history, which the allowed
// acquisitions give the program's window alone.
reference::Releve ceQuiSeVoit(const reference::Releve &releve)
{
    QStringList caches;
    for (auto lu = releve.cbegin(); lu != releve.cend(); ++lu) {
        if (lu.key().second == QLatin1String("visible") && !lu.value().toBool())
            caches << lu.key().first;
    }
    const auto cache = [&caches](const QString &chemin) {
        for (const QString &cachee : caches) {
            if (chemin == cachee || chemin.startsWith(cachee + '/'))
                return true;
        }
        return false;
    };
    reference::Releve visible;
    for (auto lu = releve.cbegin(); lu != releve.cend(); ++lu) {
        const bool versUnCache = lu.key().second == QLatin1String("nextInFocusChain") && cache(lu.value().toString());
        if (!cache(lu.key().first) && !versUnCache)
            visible.insert(lu.key(), lu.value());
    }
    return visible;
}

} // namespace

Balayage::Balayage(MaFenetre *programme, const QString &leDossier)
    : laReference(reference::fenetreDeReference(10)),
      coteProgramme(new Cote(programme)),
      coteReference(new Cote(laReference.get())),
      dossier(leDossier)
{
    // Each popup an input opens, the count's context menu for one, is closed
    // at once, in the loop that shows it.
    QObject::connect(&fermeurMenus, &QTimer::timeout, [this] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            fermes << QLatin1String(menu->metaObject()->className());
            menu->close();
        }
    });
    fermeurMenus.start(0);
}

Balayage::~Balayage() = default;

QVector<Qt::KeyboardModifiers> Balayage::toutesLesCombinaisons()
{
    QVector<Qt::KeyboardModifiers> combinaisons;
    for (int bits = 0; bits < 16; ++bits) {
        Qt::KeyboardModifiers modificateurs;
        modificateurs.setFlag(Qt::ShiftModifier, bits & 1);
        modificateurs.setFlag(Qt::ControlModifier, bits & 2);
        modificateurs.setFlag(Qt::AltModifier, bits & 4);
        modificateurs.setFlag(Qt::MetaModifier, bits & 8);
        combinaisons << modificateurs;
    }
    return combinaisons;
}

QVector<Qt::KeyboardModifiers> Balayage::chacunSeul()
{
    return {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier};
}

QStringList Balayage::ecarts(const QVector<Qt::KeyboardModifiers> &combinaisons)
{
    permisVus.clear();
    QStringList lignes;
    CaptureErreurs capture;
    const QVector<Entree> touches = entreesDuClavier(combinaisons);
    for (const Etat &etat : ETATS) {
        mettreDansLEtat(static_cast<MaFenetre *>(coteProgramme->fenetre), laReference.get(), etat);
        for (const controles::Controle &focus : controles::dansLOrdreDuFocus())
            balayer(Bloc{&etat, focus.nom, touches}, lignes);
        balayer(Bloc{&etat, QStringLiteral("compteur"), entreesDeLaSouris(laReference.get())}, lignes);
    }
    return lignes;
}

QStringList Balayage::permisNonVus() const
{
    QStringList nonVus;
    for (const EcartPermis &permis : ECARTS_PERMIS) {
        if (!permisVus.contains(nomDuPermis(permis)))
            nonVus << nomDuPermis(permis);
    }
    return nonVus;
}

void Balayage::balayer(const Bloc &bloc, QStringList &ecarts)
{
    QVector<QStringList> programme;
    QVector<QStringList> reference;
    // One window shown at a time: where the two overlap, the toolkit would
    // find the pointer over the one on top, whichever window it is in.
    coteReference->fenetre->hide();
    balayerCote(*coteProgramme, bloc, programme, ecarts);
    const reference::Releve lu = reference::relever(coteProgramme->fenetre);
    coteProgramme->fenetre->hide();
    balayerCote(*coteReference, bloc, reference, ecarts);
    const reference::Releve attendu = reference::relever(coteReference->fenetre);
    coteReference->fenetre->hide();
    coteProgramme->fenetre->show();
    QStringList permisReleve;
    for (const QString &ecart : reference::ecartsImprevus(ceQuiSeVoit(lu), ceQuiSeVoit(attendu), permisReleve))
        ecarts << QStringLiteral("%1, after its inputs: %2").arg(bloc.nom(), ecart);
    comparer(bloc, programme, reference, ecarts);
}

// The first reading is the state before any input; after that, one per
// input, left empty where it is that state again.
void Balayage::balayerCote(Cote &cote, const Bloc &bloc, QVector<QStringList> &apercus, QStringList &ecarts)
{
    if (!reference::montrer(cote.fenetre) || !reference::activer(cote.fenetre))
        ecarts << bloc.nom() + QStringLiteral(": the window could not be made active");
    QWindow *fenetre = cote.fenetre->windowHandle();
    // The pointer comes in over the window: Qt 5's offscreen platform tells
    // only the window shown last that it is under the pointer.
    QEnterEvent venue(QPointF(2, 2), QPointF(2, 2), QPointF(fenetre->mapToGlobal(QPoint(2, 2))));
    QCoreApplication::sendEvent(fenetre, &venue);
    outils::controle(cote.fenetre, bloc.focus)->setFocus(Qt::OtherFocusReason);
    cote.retenir(bloc.focus);
    fermes.clear();
    const Apercu depart = cote.apercu(dossier, fermes, finDesTraces());
    apercus << depart;
    for (const Entree &entree : bloc.entrees) {
        const qint64 debutTraces = finDesTraces();
        const int boites = fermeurBoite.vues().size();
        fermes.clear();
        cote.presses.clear();
        donner(entree, fenetre);
        // A shortcut presses its button for a moment, then clicks it.
        for (int attente = 0; entree.geste == Entree::Touche && cote.unBoutonEnfonce() && attente < 100; ++attente)
            QTest::qWait(5);
        for (int i = boites; i < fermeurBoite.vues().size(); ++i)
            fermes << QStringLiteral("box \"%1\": %2").arg(fermeurBoite.vues()[i].titre, fermeurBoite.vues()[i].texte);
        const Apercu apres = cote.apercu(dossier, fermes, debutTraces);
        lacher(entree, fenetre);
        if (apres == depart) {
            apercus << Apercu();
            continue;
        }
        apercus << apres;
        fermes.clear();
        cote.presses.clear();
        cote.ramener(dossier);
        const Apercu ramene = cote.apercu(dossier, fermes, finDesTraces());
        if (ramene != depart)
            ecarts << QStringLiteral("%1, %2: cannot bring the window back, %3")
                          .arg(bloc.nom(), entree.nom, ramene.join(" / "));
    }
}

// The aspects in which what followed the input may differ, by the allowed
// differences that explain them.
QVector<int> Balayage::permisPour(const Entree *entree, const Apercu &lu, const Apercu &attendu)
{
    QVector<int> permis;
    for (const EcartPermis &ecart : ECARTS_PERMIS) {
        const bool parRaccourci = !ecart.raccourci.isEmpty() && entree && entree->geste == Entree::Touche
            && QKeySequence(int(entree->modificateurs) | entree->touche) == QKeySequence(ecart.raccourci);
        const bool parBouton = !ecart.bouton.isEmpty() && lu[Presses].split(", ").contains(ecart.bouton)
            && attendu[Presses].split(", ").contains(ecart.bouton);
        if (!parRaccourci && !parBouton)
            continue;
        for (const Aspect aspect : ecart.aspects) {
            if (lu[aspect] != attendu[aspect] && !permisVus.contains(nomDuPermis(ecart)))
                permisVus << nomDuPermis(ecart);
            permis << aspect;
        }
    }
    return permis;
}

void Balayage::comparer(const Bloc &bloc, const QVector<QStringList> &programme, const QVector<QStringList> &reference,
                        QStringList &ecarts)
{
    for (int i = 0; i < programme.size(); ++i) {
        const Apercu &lu = programme[i].isEmpty() ? programme[0] : programme[i];
        const Apercu &attendu = reference[i].isEmpty() ? reference[0] : reference[i];
        if (lu == attendu)
            continue;
        const Entree *entree = i > 0 ? &bloc.entrees[i - 1] : nullptr;
        const QVector<int> permis = permisPour(entree, lu, attendu);
        for (int aspect = 0; aspect < NbAspects; ++aspect) {
            if (lu[aspect] != attendu[aspect] && !permis.contains(aspect))
                ecarts << QStringLiteral("%1, %2: %3 \"%4\" instead of \"%5\"")
                              .arg(bloc.nom(), entree ? entree->nom : QStringLiteral("before any input"),
                                   QLatin1String(NOMS_ASPECTS[aspect]), lu[aspect], attendu[aspect]);
        }
    }
}
