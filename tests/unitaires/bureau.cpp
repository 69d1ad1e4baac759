// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bureau.h"

#include "apercu.h"
#include "ecransupplementaire.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMetaEnum>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextCharFormat>
#include <QUrl>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

using apercu::taille;
using Immediat = QWindowSystemInterface::SynchronousDelivery;

namespace {

// The window system giving the focus to that window, or taking it from the
// application: Qt 6.4 and Qt 5 call it handleWindowActivated(), Qt 6.8 and
// later handleFocusWindowChanged().
void donnerLeFocus(QWindow *fenetre, Qt::FocusReason raison)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    QWindowSystemInterface::handleFocusWindowChanged<Immediat>(fenetre, raison);
#else
    QWindowSystemInterface::handleWindowActivated<Immediat>(fenetre, raison);
#endif
}

// The desktop's theme changed, for every window: Qt 5 names no window by
// default, and Qt 6.11 takes none.
void changerDeTheme()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QWindowSystemInterface::handleThemeChange();
#else
    QWindowSystemInterface::handleThemeChange(nullptr);
#endif
}

// The screen's resolution changed as a window system changes it. Qt 6 reads
// it from the platform's screen (from 6.8 on, the news alone changes
// nothing): the offscreen platform, told a new configuration, changes its
// screen and tells Qt. Qt 5 takes the news's own value.
void changerDeResolution(QScreen *ecran, qreal points)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    using Configurer = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    using Configuration = QJsonObject (*)(QPlatformNativeInterface *);
    QPlatformNativeInterface *plateforme = QGuiApplication::platformNativeInterface();
    const auto configuration =
        reinterpret_cast<Configuration>(plateforme->nativeResourceForIntegration("configuration"));
    const auto configurer =
        reinterpret_cast<Configurer>(plateforme->nativeResourceForIntegration("setConfiguration"));
    if (!configuration || !configurer)
        qFatal("this platform takes no configuration: the unit suites run on Qt's offscreen platform");
    QJsonObject reglages = configuration(plateforme);
    QJsonArray ecrans = reglages.value(QLatin1String("screens")).toArray();
    for (QJsonValueRef reglage : ecrans) {
        QJsonObject celuiCi = reglage.toObject();
        if (celuiCi.value(QLatin1String("name")).toString() == ecran->name()) {
            celuiCi.insert(QLatin1String("logicalDpi"), qRound(points));
            reglage = celuiCi;
        }
    }
    reglages.insert(QLatin1String("screens"), ecrans);
    configurer(reglages, plateforme);
#else
    QWindowSystemInterface::handleScreenLogicalDotsPerInchChange(ecran, points, points);
#endif
}

// What a tablet's stylus tells Qt it is.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
const int STYLET = int(QInputDevice::DeviceType::Stylus);
const int PLUME = int(QPointingDevice::PointerType::Pen);
#else
const int STYLET = QTabletEvent::Stylus;
const int PLUME = QTabletEvent::Pen;
#endif

// Delivers what the window system has queued, then what Qt posted in
// answer, and what that posted in turn: a window's minimum size follows a
// new font only then, on Qt 6.
void traiter()
{
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

Entree reponse(const QString &nom, std::function<QString(QWidget *)> action)
{
    return Entree{nom, [action](QWidget *fenetre) {
                      const QString dite = action(fenetre);
                      traiter();
                      return dite;
                  }};
}

Entree etape(const QString &nom, std::function<void(QWidget *)> action)
{
    return reponse(nom, [action](QWidget *fenetre) {
        action(fenetre);
        return QString();
    });
}

// Steps of one sequence: each is read, and the window brought back only after the last.
QVector<Entree> enchainer(QVector<Entree> etapes)
{
    for (int i = 1; i < etapes.size(); ++i)
        etapes[i].enchainee = true;
    return etapes;
}

QString nomDeLEtat(Qt::WindowState etat)
{
    switch (etat) {
    case Qt::WindowMinimized:
        return QStringLiteral("minimised");
    case Qt::WindowMaximized:
        return QStringLiteral("maximised");
    case Qt::WindowFullScreen:
        return QStringLiteral("full screen");
    default:
        return QStringLiteral("normal");
    }
}

// Given to the focus, as an input method gives its text, where the focus
// takes input methods.
QString saisir(QInputMethodEvent &evenement)
{
    QObject *cible = QGuiApplication::focusObject();
    QInputMethodQueryEvent question(Qt::ImEnabled);
    if (cible)
        QCoreApplication::sendEvent(cible, &question);
    if (!question.value(Qt::ImEnabled).toBool())
        return QStringLiteral("the focus takes no input method");
    QCoreApplication::sendEvent(cible, &evenement);
    return QStringLiteral("the focus takes input methods");
}

QString preEdition(const QString &texte)
{
    QTextCharFormat souligne;
    souligne.setFontUnderline(true);
    QInputMethodEvent evenement(texte, {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, int(texte.size()), souligne),
                                        QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(texte.size()), 1, QVariant())});
    return saisir(evenement);
}

QString validation(const QString &texte)
{
    QInputMethodEvent evenement;
    evenement.setCommitString(texte);
    return saisir(evenement);
}

QString nomDeLAction(Qt::DropAction action)
{
    return QLatin1String(QMetaEnum::fromType<Qt::DropAction>().valueToKey(action));
}

const Qt::DropActions ACTIONS = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
QPointingDevice *doigt()
#else
QTouchDevice *doigt()
#endif
{
    static auto *tactile = QTest::createTouchDevice();
    return tactile;
}

// The stylus's press or release, then the pointer's: a window system moves
// its pointer with the stylus too (an X server, its core pointer), and Qt
// leaves that to the platform on both series.
void styler(QWindow *fenetre, const QPoint &ou, bool appui)
{
    QWindowSystemInterface::handleTabletEvent(fenetre, QPointF(ou), QPointF(fenetre->mapToGlobal(ou)), STYLET, PLUME,
                                              appui ? Qt::LeftButton : Qt::NoButton, appui ? 0.6 : 0, 0, 0, 0, 0, 0, 1);
    QWindowSystemInterface::flushWindowSystemEvents();
    if (appui)
        QTest::mousePress(fenetre, Qt::LeftButton, Qt::NoModifier, ou);
    else
        QTest::mouseRelease(fenetre, Qt::LeftButton, Qt::NoModifier, ou);
}

// A window that no longer shows loses the focus, and one that shows again
// gets it back, as a window manager gives it.
void cacher(QWindow *fenetre)
{
    fenetre->hide();
    donnerLeFocus(nullptr, Qt::ActiveWindowFocusReason);
}

void montrer(QWindow *fenetre)
{
    fenetre->show();
    donnerLeFocus(fenetre, Qt::ActiveWindowFocusReason);
}

} // namespace

Bureau::Bureau()
{
    autreFenetre.setWindowTitle(QStringLiteral("autre fenêtre"));
    autreFenetre.setGeometry(QRect(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(160, 100),
                                   QSize(150, 90)));
    texte.setText(QStringLiteral("27,53"));
    liens.setUrls({QUrl(QStringLiteral("https://quillemar.invalid/mesures.csv"))});
    const QString chemin = ailleurs.filePath(QStringLiteral("mesures.csv"));
    QFile mesures(chemin);
    if (!mesures.open(QIODevice::WriteOnly) || mesures.write("Horodatage;Température °C\n") < 0)
        qFatal("cannot write %s", qPrintable(chemin));
    fichier.setUrls({QUrl::fromLocalFile(chemin)});
    QWindowSystemInterface::handleScreenAdded(new EcranSupplementaire(QGuiApplication::primaryScreen()->geometry()));
    second = QGuiApplication::screens().constLast();
}

Bureau::~Bureau()
{
    QWindowSystemInterface::handleScreenRemoved(second->handle());
}

QVector<Bureau::Genre> Bureau::tous()
{
    return {Etats,  Geometries,          Activations,     MethodeDeSaisie, Reglages, Ecrans,
            EtatsDeLApplication, CopiesDAilleurs, Pointeur, Glisser, Toucher, Stylet};
}

QVector<Entree> Bureau::evenements(Genre genre, QWidget *fenetre)
{
    switch (genre) {
    case Etats:
        return etats();
    case Geometries:
        return geometries(fenetre);
    case Activations:
        return activations();
    case MethodeDeSaisie:
        return methodeDeSaisie();
    case Reglages:
        return reglages();
    case Ecrans:
        return ecrans(fenetre);
    case EtatsDeLApplication:
        return etatsDeLApplication();
    case CopiesDAilleurs:
        return copiesDAilleurs();
    default:
        break;
    }
    const QMap<Genre, std::function<QVector<Entree>(const PointDuControle &)>> surUnPoint{
        {Pointeur, [this](const PointDuControle &point) { return pointeur(point); }},
        {Glisser, [this](const PointDuControle &point) { return glisser(point); }},
        {Toucher, [this](const PointDuControle &point) { return toucher(point); }},
        {Stylet, [this](const PointDuControle &point) { return stylet(point); }},
    };
    QVector<Entree> entrees;
    for (const PointDuControle &point : pointsDesControles(fenetre))
        entrees << surUnPoint[genre](point);
    return entrees;
}

// Each state after each other one: a round of the twelve changes between
// normal, minimised, maximised and full screen, asked of the offscreen
// plugin, which sizes the window and tells Qt its state as a window manager
// would. Then the window hidden and shown again. The offscreen plugin tells
// Qt a window is exposed whenever it is shown: one covered by others cannot
// be told from it.
QVector<Entree> Bureau::etats() const
{
    const Qt::WindowState tour[]{Qt::WindowMinimized, Qt::WindowMaximized,  Qt::WindowFullScreen, Qt::WindowNoState,
                                 Qt::WindowMaximized, Qt::WindowMinimized,  Qt::WindowFullScreen, Qt::WindowMaximized,
                                 Qt::WindowNoState,   Qt::WindowFullScreen, Qt::WindowMinimized,  Qt::WindowNoState};
    QVector<Entree> etapes;
    Qt::WindowState avant = Qt::WindowNoState;
    for (const Qt::WindowState etat : tour) {
        etapes << etape(QStringLiteral("the window from %1 to %2").arg(nomDeLEtat(avant), nomDeLEtat(etat)),
                        [etat](QWidget *w) { w->windowHandle()->setWindowStates(etat); });
        avant = etat;
    }
    return enchainer(etapes)
        + enchainer({etape(QStringLiteral("the window hidden"), [](QWidget *w) { cacher(w->windowHandle()); }),
                     etape(QStringLiteral("the window shown again"), [](QWidget *w) { montrer(w->windowHandle()); })});
}

// Sizes below the window's minimum, as a window manager that ignores it
// gives, up to the screen's, then places on and partly off the screen.
QVector<Entree> Bureau::geometries(QWidget *fenetre) const
{
    const QRect depart = fenetre->windowHandle()->geometry();
    const QSize minimum = fenetre->minimumSize();
    const QScreen *ecran = fenetre->screen();
    QVector<Entree> etapes;
    for (const QSize &vers : {(minimum - QSize(40, 30)).expandedTo(QSize(1, 1)), minimum, depart.size() + QSize(120, 80),
                              ecran->size() / 2, ecran->availableSize(), ecran->size(), depart.size()})
        etapes << etape(QStringLiteral("the window resized to %1").arg(taille(vers)),
                        [vers](QWidget *w) { w->windowHandle()->resize(vers); });
    for (const QPoint &vers : {QPoint(150, 100), ecran->geometry().bottomRight() - QPoint(100, 80), QPoint(0, 0),
                               depart.topLeft()})
        etapes << etape(QStringLiteral("the window moved to %1,%2").arg(vers.x()).arg(vers.y()),
                        [vers](QWidget *w) { w->windowHandle()->setPosition(vers); });
    return enchainer(etapes);
}

// Another top-level window activated, then this one again; the focus
// leaving the application and coming back, for each reason Qt names.
QVector<Entree> Bureau::activations()
{
    QVector<Entree> entrees = enchainer(
        {etape(QStringLiteral("another top-level window activated"),
               [this](QWidget *) {
                   autreFenetre.show();
                   autreFenetre.activateWindow();
               }),
         etape(QStringLiteral("this window activated again"), [this](QWidget *w) {
             w->activateWindow();
             traiter();
             autreFenetre.hide();
         })});
    const QMetaEnum raisons = QMetaEnum::fromType<Qt::FocusReason>();
    for (int i = 0; i < raisons.keyCount(); ++i) {
        const Qt::FocusReason raison = Qt::FocusReason(raisons.value(i));
        if (raison == Qt::NoFocusReason)
            continue;
        const QString nom = QLatin1String(raisons.key(i));
        entrees << enchainer({etape(QStringLiteral("the focus leaving the application (%1)").arg(nom),
                                    [raison](QWidget *) {
                                        donnerLeFocus(nullptr, raison);
                                    }),
                              etape(QStringLiteral("the focus coming back (%1)").arg(nom), [raison](QWidget *w) {
                                  donnerLeFocus(w->windowHandle(), raison);
                              })});
    }
    return entrees;
}

// An input method's text as it composes it, then as it commits it, into
// the control with the focus.
QVector<Entree> Bureau::methodeDeSaisie() const
{
    return enchainer({reponse(QStringLiteral("an input method's pre-edit \"4\""), [](QWidget *) { return preEdition("4"); }),
                      reponse(QStringLiteral("the input method committing \"42\""),
                              [](QWidget *) { return validation(QStringLiteral("42")); }),
                      reponse(QString::fromUtf8("an input method's pre-edit \"é\""),
                              [](QWidget *) { return preEdition(QString::fromUtf8("é")); }),
                      reponse(QStringLiteral("the input method giving its pre-edit up"),
                              [](QWidget *) { return preEdition(QString()); })});
}

// What a desktop changes while the program runs, each changed, then back.
QVector<Entree> Bureau::reglages() const
{
    const QPalette palette = QApplication::palette();
    const QFont police = QApplication::font();
    const QString style = QApplication::style()->objectName();
    const QLocale langue;
    const Qt::LayoutDirection sens = QGuiApplication::layoutDirection();
    const auto langueDe = [](const QLocale &nouvelle) {
        QLocale::setDefault(nouvelle);
        QEvent changement(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &changement);
    };
    return enchainer({etape(QStringLiteral("the desktop's palette made dark"),
                            [](QWidget *) { QApplication::setPalette(QPalette(QColor(0x30, 0x30, 0x38))); }),
                      etape(QStringLiteral("the desktop's palette back"), [palette](QWidget *) { QApplication::setPalette(palette); })})
        + enchainer({etape(QStringLiteral("the desktop's font made DejaVu Serif 13"),
                           [](QWidget *) { QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 13)); }),
                     etape(QStringLiteral("the desktop's font back"), [police](QWidget *) { QApplication::setFont(police); })})
        + enchainer({etape(QStringLiteral("the desktop's style made Windows"),
                           [](QWidget *) { QApplication::setStyle(QStringLiteral("Windows")); }),
                     etape(QStringLiteral("the desktop's style back"), [style](QWidget *) { QApplication::setStyle(style); })})
        + enchainer({etape(QStringLiteral("the desktop's theme changed"),
                           [](QWidget *) { changerDeTheme(); })})
        + enchainer({etape(QStringLiteral("the application's locale made ar_EG"),
                           [langueDe](QWidget *) { langueDe(QLocale(QLocale::Arabic, QLocale::Egypt)); }),
                     etape(QStringLiteral("the application's locale back"), [langueDe, langue](QWidget *) { langueDe(langue); })})
        + enchainer({etape(QStringLiteral("the application's layout made right to left"),
                           [](QWidget *) { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }),
                     etape(QStringLiteral("the application's layout back"),
                           [sens](QWidget *) { QGuiApplication::setLayoutDirection(sens); })});
}

// The screen's resolution and size changed and back, and the window moved
// onto a second screen and back, as the window system tells Qt.
QVector<Entree> Bureau::ecrans(QWidget *fenetre) const
{
    QScreen *premier = QGuiApplication::primaryScreen();
    const qreal dpi = premier->logicalDotsPerInch();
    const QRect geometrie = premier->geometry();
    const QRect disponible = premier->availableGeometry();
    const QRect place = fenetre->windowHandle()->geometry();
    const auto resolution = [premier](qreal points) {
        return [premier, points](QWidget *) { changerDeResolution(premier, points); };
    };
    const auto surLEcran = [](QScreen *ecran, const QRect &ou) {
        return [ecran, ou](QWidget *w) {
            QWindowSystemInterface::handleWindowScreenChanged<Immediat>(w->windowHandle(), ecran);
            w->windowHandle()->setGeometry(ou);
        };
    };
    return enchainer({etape(QStringLiteral("the screen's resolution raised to 144 dpi"), resolution(144)),
                      etape(QStringLiteral("the screen's resolution back to %1 dpi").arg(dpi), resolution(dpi))})
        + enchainer({etape(QStringLiteral("the screen resized to 1280x1024"),
                           [premier](QWidget *) {
                               const QRect grand(0, 0, 1280, 1024);
                               QWindowSystemInterface::handleScreenGeometryChange(premier, grand, grand);
                           }),
                     etape(QStringLiteral("the screen back to %1").arg(taille(geometrie.size())),
                           [premier, geometrie, disponible](QWidget *) {
                               QWindowSystemInterface::handleScreenGeometryChange(premier, geometrie, disponible);
                           })})
        + enchainer({etape(QStringLiteral("the window moved onto a second screen"),
                           surLEcran(second, place.translated(second->geometry().topLeft()))),
                     etape(QStringLiteral("the window back on the first screen"), surLEcran(premier, place))});
}

// The session making the application inactive, hidden and suspended, each
// time active again after.
QVector<Entree> Bureau::etatsDeLApplication() const
{
    QVector<Entree> entrees;
    const QMetaEnum etats = QMetaEnum::fromType<Qt::ApplicationState>();
    for (const Qt::ApplicationState etat : {Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationSuspended}) {
        const QString nom = QLatin1String(etats.valueToKey(etat));
        entrees << enchainer({etape(QStringLiteral("the application made %1").arg(nom),
                                    [etat](QWidget *) {
                                        QWindowSystemInterface::handleApplicationStateChanged<Immediat>(etat);
                                    }),
                              etape(QStringLiteral("the application active again after %1").arg(nom), [](QWidget *) {
                                  QWindowSystemInterface::handleApplicationStateChanged<Immediat>(Qt::ApplicationActive);
                              })});
    }
    return entrees;
}

// Another program taking the clipboard with text, links or an image. The
// offscreen platform has no selection for it to take.
QVector<Entree> Bureau::copiesDAilleurs() const
{
    const QList<QUrl> urls = liens.urls();
    return {etape(QStringLiteral("another program copying text"),
                  [](QWidget *) { QGuiApplication::clipboard()->setText(QStringLiteral("copié ailleurs")); }),
            etape(QStringLiteral("another program copying a link"),
                  [urls](QWidget *) {
                      QMimeData *donnees = new QMimeData;
                      donnees->setUrls(urls);
                      QGuiApplication::clipboard()->setMimeData(donnees);
                  }),
            etape(QStringLiteral("another program copying an image"), [](QWidget *) {
                QImage image(4, 4, QImage::Format_RGB32);
                image.fill(Qt::red);
                QGuiApplication::clipboard()->setImage(image);
            })};
}

// The pointer over the control from the window's margin, out of the window
// from there and in again, then back over the margin.
QVector<Entree> Bureau::pointeur(const PointDuControle &point) const
{
    const QPoint ou = point.ou;
    const PointDuControle marge = margeDeLaFenetre();
    return enchainer(
        {etape(QStringLiteral("the pointer moved over %1").arg(point.nom),
               [ou](QWidget *w) { QTest::mouseMove(w->windowHandle(), ou); }),
         etape(QStringLiteral("the pointer leaving the window from %1").arg(point.nom),
               [](QWidget *w) { QWindowSystemInterface::handleLeaveEvent<Immediat>(w->windowHandle()); }),
         etape(QStringLiteral("the pointer entering the window over %1").arg(point.nom),
               [ou](QWidget *w) {
                   QWindowSystemInterface::handleEnterEvent<Immediat>(w->windowHandle(), QPointF(ou),
                                                                      QPointF(w->mapToGlobal(ou)));
               }),
         etape(QStringLiteral("the pointer moved from %1 back over %2").arg(point.nom, marge.nom),
               [ou = marge.ou](QWidget *w) { QTest::mouseMove(w->windowHandle(), ou); })});
}

// Text, a link and a file.
QVector<Entree> Bureau::glisser(const PointDuControle &point)
{
    return glisser(point, &texte, QStringLiteral("text")) + glisser(point, &liens, QStringLiteral("a link"))
        + glisser(point, &fichier, QStringLiteral("a file"));
}

// Dragged in, moved, out of the window; in again, moved, and dropped where
// the window took the drag, let go of otherwise.
QVector<Entree> Bureau::glisser(const PointDuControle &point, const QMimeData *donnees, const QString &quoi)
{
    const QPoint ou = point.ou;
    const QPoint plusLoin = ou + QPoint(2, 1);
    const auto sur = [this, donnees](const QPoint &la) {
        return [this, donnees, la](QWidget *w) { return glisserSur(w->windowHandle(), donnees, la); };
    };
    const QString dessus = QStringLiteral("%1 dragged over %2").arg(quoi, point.nom);
    return enchainer({reponse(dessus, sur(ou)), reponse(dessus + QStringLiteral(", moving"), sur(plusLoin)),
                      reponse(QStringLiteral("%1 dragged out of the window").arg(quoi),
                              [this, plusLoin](QWidget *w) { return glisserSur(w->windowHandle(), nullptr, plusLoin); }),
                      reponse(dessus + QStringLiteral(" again"), sur(ou)),
                      reponse(dessus + QStringLiteral(" again, moving"), sur(plusLoin)),
                      reponse(QStringLiteral("%1 dropped over %2").arg(quoi, point.nom), [this, donnees, plusLoin](QWidget *w) {
                          return deposerSur(w->windowHandle(), donnees, plusLoin);
                      })});
}

// A finger on the control, moving a little, lifted.
QVector<Entree> Bureau::toucher(const PointDuControle &point) const
{
    const QPoint ou = point.ou;
    const QPoint plusLoin = ou + QPoint(4, 3);
    return enchainer({etape(QStringLiteral("a finger touching %1").arg(point.nom),
                            [ou](QWidget *w) { QTest::touchEvent(w->windowHandle(), doigt()).press(0, ou, w->windowHandle()); }),
                      etape(QStringLiteral("a finger moving on %1").arg(point.nom),
                            [plusLoin](QWidget *w) {
                                QTest::touchEvent(w->windowHandle(), doigt()).move(0, plusLoin, w->windowHandle());
                            }),
                      etape(QStringLiteral("a finger lifted from %1").arg(point.nom), [plusLoin](QWidget *w) {
                          QTest::touchEvent(w->windowHandle(), doigt()).release(0, plusLoin, w->windowHandle());
                      })});
}

// A tablet's stylus pressed on the control, then lifted.
QVector<Entree> Bureau::stylet(const PointDuControle &point) const
{
    const QPoint ou = point.ou;
    return enchainer({etape(QStringLiteral("a stylus pressed on %1").arg(point.nom),
                            [ou](QWidget *w) { styler(w->windowHandle(), ou, true); }),
                      etape(QStringLiteral("a stylus lifted from %1").arg(point.nom),
                            [ou](QWidget *w) { styler(w->windowHandle(), ou, false); })});
}

// Without data, the drag leaves the window.
QString Bureau::glisserSur(QWindow *fenetre, const QMimeData *donnees, const QPoint &ou)
{
    const QPlatformDragQtResponse reponse =
        QWindowSystemInterface::handleDrag(fenetre, donnees, ou, ACTIONS, Qt::LeftButton, Qt::NoModifier);
    glisserAccepte = donnees && reponse.isAccepted();
    if (!donnees)
        return QStringLiteral("the drag gone");
    return glisserAccepte ? QStringLiteral("drag taken, %1").arg(nomDeLAction(reponse.acceptedAction()))
                          : QStringLiteral("drag refused");
}

// A desktop drops only where the window took the drag; elsewhere the drag
// leaves.
QString Bureau::deposerSur(QWindow *fenetre, const QMimeData *donnees, const QPoint &ou)
{
    if (!glisserAccepte)
        return glisserSur(fenetre, nullptr, ou);
    glisserAccepte = false;
    const QPlatformDropQtResponse reponse =
        QWindowSystemInterface::handleDrop(fenetre, donnees, ou, ACTIONS, Qt::LeftButton, Qt::NoModifier);
    return reponse.isAccepted() ? QStringLiteral("drop taken, %1").arg(nomDeLAction(reponse.acceptedAction()))
                                : QStringLiteral("drop refused");
}
