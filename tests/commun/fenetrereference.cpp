// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fenetrereference.h"

#include "controles.h"

#include <QAction>
#include <QBoxLayout>
#include <QDebug>
#include <QGraphicsEffect>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace reference {

namespace {

// Each way the window may differ from the same controls built with Qt's
// defaults, by class and what was read, with the reason; nothing else may.
// Those of the controls follow from what the window's description gives
// them beyond their texts; the cells' are the table's own.
QMap<QString, QString> ecartsPermis()
{
    QMap<QString, QString> permis{
        {"MaFenetre className", "the window is a class of its own, derived from QWidget"},
        {"QTableWidgetItem flags", "no cell can be selected, edited or dragged"},
        {"QTableWidgetItem TextAlignmentRole", "each cell's text is centred"},
    };
    if (!controles::nomAccessibleDeLaFenetre().isEmpty())
        permis.insert("MaFenetre accessibleName", "what a screen reader calls the window");
    for (const controles::Controle &controle : controles::tous()) {
        const auto nommePar = [&controle](const controles::Controle &label) {
            return label.genre == QLatin1String("QLabel") && label.texte == controle.nomAccessible;
        };
        if (std::any_of(controles::tous().cbegin(), controles::tous().cend(), nommePar))
            permis.insert("QLabel buddy", "the label names the " + controle.nom + " for screen readers");
        else if (!controle.nomAccessible.isEmpty())
            permis.insert(controle.genre + " accessibleName", "what a screen reader calls the " + controle.nom);
        if (!controle.descriptionAccessible.isEmpty())
            permis.insert(controle.genre + " accessibleDescription", "what a screen reader says the " + controle.nom + " holds");
        if (!controle.raccourci.isEmpty() && controle.genre == QLatin1String("QPushButton")) {
            permis.insert("QPushButton shortcut", "a key presses each button");
            permis.insert("QPushButton WA_GrabbedShortcut", "Qt's mark of a widget with a shortcut");
        }
    }
    return permis;
}

const QMap<QString, QString> ECARTS_PERMIS = ecartsPermis();

QString nomDansLEnum(const QMetaEnum &enumeration, int valeur, const char *repli)
{
    const char *nom = enumeration.valueToKey(valeur);
    return nom ? QString::fromLatin1(nom) : QStringLiteral("%1 %2").arg(QLatin1String(repli)).arg(valeur);
}

} // namespace

QString cheminDe(const QObject *objet, const QObject *fenetre)
{
    if (!objet)
        return QStringLiteral("none");
    if (objet == fenetre)
        return QStringLiteral("fenetre");
    const QObject *parent = objet->parent();
    int rang = 0;
    for (const QObject *frere : parent ? parent->children() : QObjectList()) {
        if (frere == objet)
            break;
        rang += frere->metaObject() == objet->metaObject();
    }
    const QString ici = QStringLiteral("%1[%2]").arg(QLatin1String(objet->metaObject()->className())).arg(rang);
    return parent ? cheminDe(parent, fenetre) + '/' + ici : QStringLiteral("outside/") + ici;
}

namespace {

// Icons and pictures have no equality of their own: their images do.
QVariant comparable(const QVariant &valeur)
{
    if (valeur.userType() == QMetaType::QIcon)
        return valeur.value<QIcon>().pixmap(32, 32).toImage();
    if (valeur.userType() == QMetaType::QPixmap)
        return valeur.value<QPixmap>().toImage();
    return valeur;
}

// Every property the meta-object system knows of, inherited ones included.
void releverProprietes(Releve &releve, const QString &chemin, const QObject *objet)
{
    const QMetaObject *meta = objet->metaObject();
    releve[{chemin, "className"}] = meta->className();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty propriete = meta->property(i);
        releve[{chemin, propriete.name()}] = comparable(propriete.read(objet));
    }
}

// What an item model holds under every role below the user's own.
void releverRoles(Releve &releve, const QString &chemin, const std::function<QVariant(int)> &donnee)
{
    const QMetaEnum roles = QMetaEnum::fromType<Qt::ItemDataRole>();
    for (int role = 0; role < Qt::UserRole; ++role) {
        const QVariant valeur = donnee(role);
        if (valeur.isValid())
            releve[{chemin, nomDansLEnum(roles, role, "role")}] = comparable(valeur);
    }
}

void releverEntetes(Releve &releve, const QString &chemin, const QHeaderView *entetes)
{
    releve[{chemin, "sectionsMovable"}] = entetes->sectionsMovable();
    releve[{chemin, "sectionsClickable"}] = entetes->sectionsClickable();
    releve[{chemin, "sortIndicatorSection"}] = entetes->sortIndicatorSection();
    releve[{chemin, "sortIndicatorOrder"}] = int(entetes->sortIndicatorOrder());
    releve[{chemin, "resizeContentsPrecision"}] = entetes->resizeContentsPrecision();
    releve[{chemin, "count"}] = entetes->count();
    for (int section = 0; section < entetes->count(); ++section) {
        const QString ici = chemin + QStringLiteral("/section(%1)").arg(section);
        releve[{ici, "sectionSize"}] = entetes->sectionSize(section);
        releve[{ici, "sectionResizeMode"}] = int(entetes->sectionResizeMode(section));
        releve[{ici, "isSectionHidden"}] = entetes->isSectionHidden(section);
        releve[{ici, "visualIndex"}] = entetes->visualIndex(section);
        releverRoles(releve, ici, [entetes, section](int role) {
            return entetes->model()->headerData(section, entetes->orientation(), role);
        });
    }
}

void releverCellules(Releve &releve, const QString &chemin, const QTableWidget *table)
{
    for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
        for (int colonne = 0; colonne < table->columnCount(); ++colonne) {
            const QString ici = chemin + QStringLiteral("/cellule(%1,%2)").arg(ligne).arg(colonne);
            const QTableWidgetItem *cellule = table->item(ligne, colonne);
            releve[{ici, "className"}] = cellule ? "QTableWidgetItem" : "none";
            if (!cellule)
                continue;
            releve[{ici, "flags"}] = int(cellule->flags());
            releverRoles(releve, ici, [cellule](int role) { return cellule->data(role); });
        }
    }
}

// Qt 5 has no variant of margins of its own.
QVariant marges(const QMargins &m)
{
    return QVariantList{m.left(), m.top(), m.right(), m.bottom()};
}

// What a widget shows or does that no property holds.
void releverWidget(Releve &releve, const QWidget *widget, const QWidget *fenetre)
{
    const QString chemin = cheminDe(widget, fenetre);
    releverProprietes(releve, chemin, widget);
    releve[{chemin, "windowFlags"}] = int(widget->windowFlags());
    const QMetaEnum attributs = QMetaEnum::fromType<Qt::WidgetAttribute>();
    for (int attribut = 0; attribut < Qt::WA_AttributeCount; ++attribut) {
        if (widget->testAttribute(Qt::WidgetAttribute(attribut)))
            releve[{chemin, nomDansLEnum(attributs, attribut, "attribute")}] = true;
    }
    releve[{chemin, "contentsMargins"}] = marges(widget->contentsMargins());
    releve[{chemin, "backgroundRole"}] = int(widget->backgroundRole());
    releve[{chemin, "foregroundRole"}] = int(widget->foregroundRole());
    releve[{chemin, "style"}] = widget->style()->metaObject()->className();
    releve[{chemin, "graphicsEffect"}] = cheminDe(widget->graphicsEffect(), fenetre);
    releve[{chemin, "mask"}] = widget->mask();
    releve[{chemin, "actions"}] = widget->actions().size();
    releve[{chemin, "focusProxy"}] = cheminDe(widget->focusProxy(), fenetre);
    releve[{chemin, "nextInFocusChain"}] = cheminDe(widget->nextInFocusChain(), fenetre);

    if (const QLabel *label = qobject_cast<const QLabel *>(widget))
        releve[{chemin, "buddy"}] = cheminDe(label->buddy(), fenetre);
    if (const QAbstractItemView *vue = qobject_cast<const QAbstractItemView *>(widget))
        releve[{chemin, "itemDelegate"}] = cheminDe(vue->itemDelegate(), fenetre);
    if (const QHeaderView *entetes = qobject_cast<const QHeaderView *>(widget))
        releverEntetes(releve, chemin, entetes);
    if (const QTableWidget *table = qobject_cast<const QTableWidget *>(widget))
        releverCellules(releve, chemin, table);
}

QString cheminDElement(QLayoutItem *element, const QWidget *fenetre)
{
    if (element->widget())
        return cheminDe(element->widget(), fenetre);
    if (element->layout())
        return cheminDe(element->layout(), fenetre);
    return QStringLiteral("space");
}

// A layout's settings, and the sizes it computes from them.
void releverDisposition(Releve &releve, QLayout *disposition, const QWidget *fenetre)
{
    const QString chemin = cheminDe(disposition, fenetre);
    releverProprietes(releve, chemin, disposition);
    releve[{chemin, "contentsMargins"}] = marges(disposition->contentsMargins());
    releve[{chemin, "geometry"}] = disposition->geometry();
    releve[{chemin, "sizeHint"}] = disposition->sizeHint();
    releve[{chemin, "minimumSize"}] = disposition->minimumSize();
    releve[{chemin, "maximumSize"}] = disposition->maximumSize();
    releve[{chemin, "expandingDirections"}] = int(disposition->expandingDirections());
    const QBoxLayout *boite = qobject_cast<const QBoxLayout *>(disposition);
    if (boite)
        releve[{chemin, "direction"}] = int(boite->direction());
    for (int i = 0; i < disposition->count(); ++i) {
        QLayoutItem *element = disposition->itemAt(i);
        const QString ici = chemin + QStringLiteral("/item(%1)").arg(i);
        releve[{ici, "contents"}] = cheminDElement(element, fenetre);
        releve[{ici, "alignment"}] = int(element->alignment());
        releve[{ici, "geometry"}] = element->geometry();
        releve[{ici, "sizeHint"}] = element->sizeHint();
        releve[{ici, "expandingDirections"}] = int(element->expandingDirections());
        if (boite)
            releve[{ici, "stretch"}] = boite->stretch(i);
    }
}

} // namespace

Releve relever(QWidget *fenetre)
{
    Releve releve;
    releverWidget(releve, fenetre, fenetre);
    for (const QWidget *widget : fenetre->findChildren<QWidget *>())
        releverWidget(releve, widget, fenetre);
    for (QLayout *disposition : fenetre->findChildren<QLayout *>())
        releverDisposition(releve, disposition, fenetre);
    return releve;
}

namespace {

QString sequences(const QList<QKeySequence> &touches)
{
    QStringList textes;
    for (const QKeySequence &touche : touches) {
        if (!touche.isEmpty())
            textes << touche.toString(QKeySequence::PortableText);
    }
    return textes.isEmpty() ? QStringLiteral("none") : textes.join(QStringLiteral(" | "));
}

QString contexte(Qt::ShortcutContext valeur)
{
    return nomDansLEnum(QMetaEnum::fromType<Qt::ShortcutContext>(), valeur, "context");
}

QString etats(bool actif, bool repetition)
{
    return QStringLiteral("%1, %2").arg(QLatin1String(actif ? "enabled" : "disabled"),
                                        QLatin1String(repetition ? "auto-repeat" : "no auto-repeat"));
}

// What a shortcut or an action answers to, and when.
QString touchesTenues(const QObject *objet)
{
    QStringList tenu;
    if (const QShortcut *raccourci = qobject_cast<const QShortcut *>(objet)) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        tenu << QStringLiteral("keys ") + sequences(raccourci->keys());
#else
        tenu << QStringLiteral("keys ") + sequences({raccourci->key()});
#endif
        tenu << contexte(raccourci->context()) << etats(raccourci->isEnabled(), raccourci->autoRepeat());
    }
    if (const QAction *action = qobject_cast<const QAction *>(objet)) {
        tenu << QStringLiteral("shortcuts ") + sequences(action->shortcuts());
        tenu << contexte(action->shortcutContext()) << etats(action->isEnabled(), action->autoRepeat());
    }
    return tenu.join(QStringLiteral(", "));
}

// One object's line: its class, every property of type QKeySequence, what a
// shortcut or an action answers to, and a widget's actions, wherever they live.
QString ligneDeTouches(const QObject *objet, const QObject *fenetre)
{
    QStringList ligne{objet == fenetre ? QStringLiteral("window") : QLatin1String(objet->metaObject()->className())};
    const QMetaObject *meta = objet->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty propriete = meta->property(i);
        if (propriete.userType() == QMetaType::QKeySequence)
            ligne << QStringLiteral("%1 %2").arg(QLatin1String(propriete.name()),
                                                 sequences({propriete.read(objet).value<QKeySequence>()}));
    }
    const QString tenu = touchesTenues(objet);
    if (!tenu.isEmpty())
        ligne << tenu;
    if (const QWidget *widget = qobject_cast<const QWidget *>(objet)) {
        QStringList actions;
        for (const QAction *action : widget->actions())
            actions << QStringLiteral("%1 (%2)").arg(cheminDe(action, fenetre), touchesTenues(action));
        ligne << QStringLiteral("actions ") + (actions.isEmpty() ? QStringLiteral("none") : actions.join("; "));
    }
    return ligne.join(QStringLiteral(", "));
}

} // namespace

QMap<QString, QString> touchesDe(const QWidget *fenetre)
{
    QMap<QString, QString> touches;
    QObjectList objets{const_cast<QWidget *>(fenetre)};
    if (fenetre->windowHandle())
        objets << fenetre->windowHandle();
    for (const QObject *racine : QObjectList(objets))
        objets << racine->findChildren<QObject *>();
    for (const QObject *objet : std::as_const(objets))
        touches[cheminDe(objet, fenetre)] = ligneDeTouches(objet, fenetre);
    return touches;
}

namespace {

QString texte(const QVariant &valeur)
{
    if (!valeur.isValid())
        return QStringLiteral("nothing");
    QString resultat;
    QDebug(&resultat).nospace() << valeur;
    return resultat;
}

} // namespace

QStringList ecartsImprevus(const Releve &programme, const Releve &defauts, QStringList &permisVus)
{
    Releve tout = defauts;
    tout.insert(programme);
    QStringList imprevus;
    for (auto cle = tout.keyBegin(); cle != tout.keyEnd(); ++cle) {
        const QVariant lu = programme.value(*cle);
        const QVariant attendu = defauts.value(*cle);
        if (programme.contains(*cle) == defauts.contains(*cle) && lu == attendu)
            continue;
        const QString ecart = programme.value({cle->first, "className"}).toString() + ' ' + cle->second;
        if (ECARTS_PERMIS.contains(ecart)) {
            if (!permisVus.contains(ecart))
                permisVus << ecart;
        } else {
            imprevus << QStringLiteral("%1 %2: %3 instead of %4").arg(cle->first, cle->second, texte(lu), texte(attendu));
        }
    }
    permisVus.sort();
    return imprevus;
}

QStringList permisApplicables(const Releve &programme)
{
    QStringList classes;
    for (auto lu = programme.cbegin(); lu != programme.cend(); ++lu) {
        if (lu.key().second == QLatin1String("className"))
            classes << lu.value().toString();
    }
    QStringList permis;
    for (const QString &ecart : ECARTS_PERMIS.keys()) {
        if (classes.contains(ecart.section(' ', 0, 0)))
            permis << ecart;
    }
    return permis;
}

void lesDeuxEtats()
{
    QTest::addColumn<int>("compteur");
    QTest::addColumn<bool>("acquisition");
    QTest::newRow("au demarrage") << 10 << false;
    QTest::newRow("apres une acquisition") << 3 << true;
}

bool montrer(QWidget *fenetre)
{
    fenetre->show();
    return QTest::qWaitForWindowExposed(fenetre);
}

bool activer(QWidget *fenetre)
{
    fenetre->activateWindow();
    return QTest::qWaitForWindowActive(fenetre);
}

} // namespace reference
