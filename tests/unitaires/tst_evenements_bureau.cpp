// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the desktop, its window system and the session do to the window, and
// what the window does to the desktop in return.

#include "balayage.h"
#include "bureau.h"
#include "controles.h"
#include "demandesaubureau.h"
#include "fenetredetest.h"
#include "fenetrereference.h"
#include "filtrefautif.h"
#include "outils.h"
#include "saisie.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMap>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <memory>

using namespace outils;

namespace {

// The events of these kinds, in each state, the focus on each of these
// controls in turn.
Balayage::Passes duBureau(Bureau &bureau, const QVector<Bureau::Genre> &genres, const QStringList &focus)
{
    return [&bureau, genres, focus](QWidget *reference) {
        QVector<Balayage::Passe> passes;
        for (const QString &controle : focus) {
            passes << Balayage::Passe{controle, {}};
            for (const Bureau::Genre genre : genres)
                passes.last().entrees << bureau.evenements(genre, reference);
        }
        return passes;
    };
}

// Every key with Alt, the focus in the count: the shortcuts among them.
const int RACCOURCIS = -1;

// The events of that kind, or the keys with Alt, the focus in the count.
Balayage::Passes passesDe(Bureau &bureau, int genre)
{
    if (genre != RACCOURCIS)
        return duBureau(bureau, {Bureau::Genre(genre)}, {QStringLiteral("compteur")});
    return [](QWidget *) {
        return QVector<Balayage::Passe>{{QStringLiteral("compteur"), saisie::touches({Qt::AltModifier})}};
    };
}

// What a fault does, put in from outside the window: an event filter, or a
// connection to a signal, which goes with the object returned.
using Faute = std::function<std::unique_ptr<QObject>(MaFenetre *)>;
using Action = std::function<void(MaFenetre *)>;

// Whether the object is the program's window, one of its controls, or the
// application: a fault acts on the program's own events, not the plain window's.
bool duProgramme(MaFenetre *fenetre, QObject *objet)
{
    const QWidget *widget = qobject_cast<QWidget *>(objet);
    return objet == qApp || objet == fenetre->windowHandle() || (widget && fenetre->isAncestorOf(widget))
        || widget == fenetre;
}

// On what the object is given, for each event of that type that passes the test.
Faute surLEvenement(std::function<QObject *(MaFenetre *)> ou, QEvent::Type type,
                    std::function<bool(MaFenetre *, QEvent *)> test, Action faire)
{
    return [ou, type, test, faire](MaFenetre *fenetre) {
        std::unique_ptr<QObject> filtre(new FiltreFautif([fenetre, type, test, faire](QObject *objet, QEvent *e) {
            if (e->type() == type && duProgramme(fenetre, objet) && test(fenetre, e))
                faire(fenetre);
            return false;
        }));
        ou(fenetre)->installEventFilter(filtre.get());
        return filtre;
    };
}

// On each signal that the object ou() finds sends.
template <typename Ou, typename Signal>
Faute surLeSignal(Ou ou, Signal signal, Action faire)
{
    return [ou, signal, faire](MaFenetre *fenetre) {
        std::unique_ptr<QObject> lien(new QObject);
        QObject::connect(ou(fenetre), signal, lien.get(), [fenetre, faire] { faire(fenetre); });
        return lien;
    };
}

// Files dragged onto the window taken, and the table emptied when one is dropped.
Faute fichiersPris()
{
    return [](MaFenetre *fenetre) {
        std::unique_ptr<QObject> filtre(new FiltreFautif([fenetre](QObject *objet, QEvent *e) {
            const bool glisser = e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove;
            if ((!glisser && e->type() != QEvent::Drop) || !duProgramme(fenetre, objet))
                return false;
            QDropEvent *depot = static_cast<QDropEvent *>(e);
            if (!depot->mimeData()->hasUrls() || !depot->mimeData()->urls().constFirst().isLocalFile())
                return false;
            depot->acceptProposedAction();
            if (!glisser)
                table(fenetre)->setRowCount(0);
            return true;
        }));
        qApp->installEventFilter(filtre.get());
        return filtre;
    };
}

bool toujours(MaFenetre *, QEvent *)
{
    return true;
}

void vider(MaFenetre *fenetre)
{
    table(fenetre)->setRowCount(0);
}

void acquerir(MaFenetre *fenetre)
{
    fenetre->acquerir();
}

void enregistrer(MaFenetre *fenetre)
{
    fenetre->ecrireCSV();
}

void remettreAZero(MaFenetre *fenetre)
{
    fenetre->findChild<QSpinBox *>()->setValue(0);
}

void sonner(MaFenetre *)
{
    QApplication::beep();
}

QObject *laFenetre(MaFenetre *fenetre)
{
    return fenetre;
}

QObject *saFenetreNative(MaFenetre *fenetre)
{
    return fenetre->windowHandle();
}

QObject *lApplication(MaFenetre *)
{
    return qApp;
}

// Each fault by its row's name.
const QMap<QString, Faute> &fautes()
{
    const auto dans = [](const QString &controle) {
        return [controle](MaFenetre *fenetre) -> QObject * { return outils::controle(fenetre, controle); };
    };
    const auto leBouton = [](const QString &nom) {
        return [nom](MaFenetre *fenetre) { return bouton(fenetre, nom); };
    };
    const auto surLaTable = [](MaFenetre *fenetre) -> QObject * { return table(fenetre)->viewport(); };
    static const QMap<QString, Faute> toutes{
        {"minimisee", surLEvenement(laFenetre, QEvent::WindowStateChange,
                                    [](MaFenetre *f, QEvent *) { return f->isMinimized(); }, vider)},
        {"redimensionnee", surLEvenement(laFenetre, QEvent::Resize, toujours, vider)},
        {"deplacee", surLEvenement(laFenetre, QEvent::Move, toujours, vider)},
        {"montree", surLEvenement(laFenetre, QEvent::Show, toujours, remettreAZero)},
        {"desactivee", surLEvenement(laFenetre, QEvent::WindowDeactivate, toujours, enregistrer)},
        {"desactivee urgente", surLEvenement(laFenetre, QEvent::WindowDeactivate, toujours,
                                             [](MaFenetre *f) { QApplication::alert(f); })},
        {"revenue a rebours", surLEvenement(saFenetreNative, QEvent::FocusIn,
                                            [](MaFenetre *, QEvent *e) {
                                                return static_cast<QFocusEvent *>(e)->reason() == Qt::BacktabFocusReason;
                                            },
                                            sonner)},
        {"pointeur sur la table", surLEvenement(surLaTable, QEvent::Enter, toujours, [](MaFenetre *f) {
             table(f)->viewport()->setCursor(Qt::BusyCursor);
         })},
        {"pointeur sorti", surLEvenement(laFenetre, QEvent::Leave, toujours, acquerir)},
        {"fichier depose", fichiersPris()},
        {"saisie validee", surLEvenement(dans("compteur"), QEvent::InputMethod,
                                         [](MaFenetre *, QEvent *e) {
                                             return !static_cast<QInputMethodEvent *>(e)->commitString().isEmpty();
                                         },
                                         sonner)},
        {"doigt", surLEvenement(lApplication, QEvent::TouchBegin, toujours, enregistrer)},
        {"stylet", surLEvenement(lApplication, QEvent::TabletPress, toujours, vider)},
        {"palette", surLEvenement(laFenetre, QEvent::PaletteChange, toujours, remettreAZero)},
        {"police", surLEvenement(laFenetre, QEvent::FontChange, toujours, acquerir)},
        {"style", surLEvenement(laFenetre, QEvent::StyleChange, toujours, enregistrer)},
        {"langue", surLEvenement(laFenetre, QEvent::LocaleChange, toujours, vider)},
        {"sens", surLEvenement(laFenetre, QEvent::LayoutDirectionChange, toujours, remettreAZero)},
        // What a program hears of a new resolution: from Qt 6.6 on, that its
        // window's pixel ratio changed; before, that its screen's dpi did.
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        {"resolution", surLEvenement(laFenetre, QEvent::DevicePixelRatioChange, toujours, vider)},
#else
        {"resolution", surLeSignal([](MaFenetre *f) { return f->screen(); },
                                   &QScreen::logicalDotsPerInchChanged, vider)},
#endif
        {"autre ecran", surLEvenement(laFenetre, QEvent::ScreenChangeInternal, toujours, acquerir)},
        {"suspendue", surLEvenement(lApplication, QEvent::ApplicationStateChange,
                                    [](MaFenetre *, QEvent *e) {
                                        return static_cast<QApplicationStateChangeEvent *>(e)->applicationState()
                                            == Qt::ApplicationSuspended;
                                    },
                                    enregistrer)},
        {"copie d'ailleurs", surLeSignal([](MaFenetre *) { return QGuiApplication::clipboard(); },
                                         &QClipboard::dataChanged, remettreAZero)},
        {"acquisition copie", surLeSignal(leBouton("acquerir"), &QPushButton::clicked, [](MaFenetre *) {
             QGuiApplication::clipboard()->setText(QStringLiteral("remplacé"));
         })},
        {"enregistrement sonne", surLeSignal(leBouton("enregistrer"), &QPushButton::clicked, sonner)},
        {"acquisition occupee", surLeSignal(leBouton("acquerir"), &QPushButton::clicked,
                                            [](MaFenetre *) { QApplication::setOverrideCursor(Qt::BusyCursor); })},
    };
    return toutes;
}

} // namespace

class TestEvenementsBureau : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void demandesEntendues();
    void chaqueEvenementCommeLaReference();
    void evenementsFautifsVus_data();
    void evenementsFautifsVus();

private:
    QScopedPointer<FenetreDeTest> banc;
    MaFenetre *fenetre = nullptr;
};

void TestEvenementsBureau::init()
{
    banc.reset(new FenetreDeTest);
    fenetre = banc->fenetre();
}

void TestEvenementsBureau::cleanup()
{
    fenetre = nullptr;
    banc.reset();
}

// The bell, a window's urgency and its raising reach the sweep's counters,
// on this platform and series: what a fault asks of the desktop is seen.
void TestEvenementsBureau::demandesEntendues()
{
    QWindow *natif = fenetre->windowHandle();
    DemandesAuBureau::recommencer();
    QApplication::beep();
    QCOMPARE(DemandesAuBureau::sonneries(), 1);
    fenetre->raise();
    QCOMPARE(DemandesAuBureau::empilement(natif), QStringLiteral("raised 1, lowered 0"));
    QWidget autre;
    autre.show();
    QVERIFY(QTest::qWaitForWindowActive(&autre));
    QApplication::alert(fenetre);
    QVERIFY(DemandesAuBureau::urgente(natif));
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre));
    QVERIFY(!DemandesAuBureau::urgente(natif));
}

// Every event of the desktop from each state: the program's window does what
// the plain one does, but for the differences allowed.
void TestEvenementsBureau::chaqueEvenementCommeLaReference()
{
    Bureau bureau;
    Balayage balayage(fenetre, banc->dossier());
    const QStringList ecarts = balayage.ecarts(duBureau(bureau, Bureau::tous(), Balayage::controlesDuFocus()));
    QVERIFY2(ecarts.isEmpty(), qPrintable(QStringLiteral("\n%1 differences, the first ones:\n").arg(ecarts.size())
                                          + ecarts.mid(0, 30).join('\n')));
    QCOMPARE(balayage.permisNonVus(), QStringList());
}

void TestEvenementsBureau::evenementsFautifsVus_data()
{
    QTest::addColumn<QString>("faute");
    QTest::addColumn<int>("genre");
    QTest::addColumn<QString>("ligne");
    const QString premier = QStringLiteral("^first state, focus on compteur, ");
    const QString apres = QStringLiteral("^after an acquisition of 3 readings, focus on compteur, ");
    const auto ligne = [](const QString &etat, const QString &evenement, const char *aspect) {
        return etat + QRegularExpression::escape(evenement) + QStringLiteral(": ") + QLatin1String(aspect) + ' ';
    };
    QTest::newRow("minimisee, la table videe") << "minimisee" << int(Bureau::Etats)
        << ligne(apres, "the window from normal to minimised", "cells");
    QTest::newRow("redimensionnee, la table videe") << "redimensionnee" << int(Bureau::Geometries)
        << apres + "the window resized to [0-9]+x[0-9]+: cells ";
    QTest::newRow("deplacee, la table videe") << "deplacee" << int(Bureau::Geometries)
        << ligne(apres, "the window moved to 150,100", "cells");
    QTest::newRow("montree, le compteur remis a zero") << "montree" << int(Bureau::Etats)
        << ligne(premier, "the window shown again", "count");
    QTest::newRow("desactivee, enregistre") << "desactivee" << int(Bureau::Activations)
        << ligne(premier, "another top-level window activated", "files");
    QTest::newRow("desactivee, demande l'attention") << "desactivee urgente" << int(Bureau::Activations)
        << ligne(premier, "the focus leaving the application (TabFocusReason)", "window manager hints");
    QTest::newRow("revenue a rebours, sonne") << "revenue a rebours" << int(Bureau::Activations)
        << ligne(premier, "the focus coming back (BacktabFocusReason)", "bell");
    QTest::newRow("pointeur sur la table, curseur occupe") << "pointeur sur la table" << int(Bureau::Pointeur)
        << ligne(premier, "the pointer moved over the table's empty area", "pointer shapes");
    QTest::newRow("pointeur sorti, acquiert") << "pointeur sorti" << int(Bureau::Pointeur)
        << ligne(premier, "the pointer leaving the window from the label", "cells");
    QTest::newRow("fichier depose, la table videe") << "fichier depose" << int(Bureau::Glisser)
        << ligne(apres, "a file dropped over the table's cell (1,0)", "cells");
    QTest::newRow("fichier pris") << "fichier depose" << int(Bureau::Glisser)
        << ligne(premier, "a file dragged over the label", "answer");
    QTest::newRow("saisie validee, sonne") << "saisie validee" << int(Bureau::MethodeDeSaisie)
        << ligne(premier, "the input method committing \"42\"", "bell");
    QTest::newRow("doigt, enregistre") << "doigt" << int(Bureau::Toucher)
        << ligne(premier, "a finger touching the label", "files");
    QTest::newRow("stylet, la table videe") << "stylet" << int(Bureau::Stylet)
        << ligne(apres, "a stylus pressed on the table's heading 0", "cells");
    QTest::newRow("palette, le compteur remis a zero") << "palette" << int(Bureau::Reglages)
        << ligne(premier, "the desktop's palette made dark", "count");
    QTest::newRow("police, acquiert") << "police" << int(Bureau::Reglages)
        << ligne(premier, "the desktop's font made DejaVu Serif 13", "cells");
    QTest::newRow("style, enregistre") << "style" << int(Bureau::Reglages)
        << ligne(premier, "the desktop's style made Windows", "files");
    QTest::newRow("langue, la table videe") << "langue" << int(Bureau::Reglages)
        << ligne(apres, "the application's locale made ar_EG", "cells");
    QTest::newRow("sens, le compteur remis a zero") << "sens" << int(Bureau::Reglages)
        << ligne(premier, "the application's layout made right to left", "count");
    QTest::newRow("resolution, la table videe") << "resolution" << int(Bureau::Ecrans)
        << ligne(apres, "the screen's resolution raised to 144 dpi", "cells");
    QTest::newRow("autre ecran, acquiert") << "autre ecran" << int(Bureau::Ecrans)
        << ligne(premier, "the window moved onto a second screen", "cells");
    QTest::newRow("suspendue, enregistre") << "suspendue" << int(Bureau::EtatsDeLApplication)
        << ligne(premier, "the application made ApplicationSuspended", "files");
    QTest::newRow("copie d'ailleurs, le compteur remis a zero") << "copie d'ailleurs" << int(Bureau::CopiesDAilleurs)
        << ligne(premier, "another program copying text", "count");
    QTest::newRow("acquisition au doigt, le presse-papiers remplace") << "acquisition copie" << int(Bureau::Toucher)
        << ligne(premier, "a finger lifted from button " + controles::nomme("acquerir").texte, "clipboard");
    QTest::newRow("Alt+A, le presse-papiers remplace") << "acquisition copie" << RACCOURCIS
        << ligne(premier, "key Alt+Key_A", "clipboard");
    QTest::newRow("enregistrement au stylet, sonne") << "enregistrement sonne" << int(Bureau::Stylet)
        << ligne(premier, "a stylus lifted from button " + controles::nomme("enregistrer").texte, "bell");
    QTest::newRow("Alt+E, sonne") << "enregistrement sonne" << RACCOURCIS << ligne(premier, "key Alt+Key_E", "bell");
    QTest::newRow("acquisition au doigt, curseur occupe") << "acquisition occupee" << int(Bureau::Toucher)
        << ligne(apres, "a finger lifted from button " + controles::nomme("acquerir").texte, "pointer shapes");
    QTest::newRow("Alt+A, curseur occupe") << "acquisition occupee" << RACCOURCIS
        << ligne(apres, "key Alt+Key_A", "pointer shapes");
}

// Faults of the kind only such a sweep sees, put in from outside the window,
// one at a time, each swept with the events of its kind: each must fail
// with a line that names its event, the control and the state.
void TestEvenementsBureau::evenementsFautifsVus()
{
    QFETCH(QString, faute);
    QFETCH(int, genre);
    QFETCH(QString, ligne);

    const std::unique_ptr<QObject> installee = fautes()[faute](fenetre);
    Bureau bureau;
    Balayage balayage(fenetre, banc->dossier());
    const QStringList ecarts = balayage.ecarts(passesDe(bureau, genre));
    const QRegularExpression attendue(ligne);
    QVERIFY2(!ecarts.filter(attendue).isEmpty(),
             qPrintable(QStringLiteral("\nno line matches \"%1\" in:\n%2").arg(ligne, ecarts.join('\n'))));
}

QTEST_MAIN(TestEvenementsBureau)
#include "tst_evenements_bureau.moc"
