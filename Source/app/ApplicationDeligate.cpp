/*
 * Builds the main window from its generated form, makes the four panes and the preferences
 * controller, adds the application menu and then hands the panes to the window controller. It also
 * listens for the show-timers notification. awakeFromNib must run before
 * applicationWillFinishLaunching and before any of the show slots, because each of them uses the
 * window controller or the panes it makes. Every route to the Timers/Alerts pane brings the window
 * forward, activates that pane through the window controller and then picks a page or row on the
 * timer controller.
 */
#include "app/ApplicationDeligate.h"

#include "app/calendarController.h"
#include "app/companionLauncher.h"
#include "app/conversionController.h"
#include "app/dateTimeController.h"
#include "app/mainWindowController.h"
#include "app/preferencesController.h"
#include "app/timerController.h"
#include "app/updateController.h"
#include "core/TNDContract.h"
#include "core/TNDNotifications.h"
#include "core/TNDSettings.h"
#include "core/TNDTimerMessages.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/Bundle.h"
#include "platform/settings/UserDefaults.h"
#include "ui_mainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QWidget>

namespace {

const QString kApplicationMenuTitle = QStringLiteral("&Tindral");
const QString kAboutText = QStringLiteral("Tindral");
const char kAboutTitle[] = QT_TRANSLATE_NOOP("ApplicationDeligate", "About Tindral");
const char kPreferencesTitle[] = QT_TRANSLATE_NOOP("ApplicationDeligate", "Preferences…");
const char kCheckForUpdatesTitle[] = QT_TRANSLATE_NOOP("ApplicationDeligate", "Check for Updates…");
const char kQuitTitle[] = QT_TRANSLATE_NOOP("ApplicationDeligate", "Quit Tindral");
//: %1 is the version, such as 2.1
const char kAboutDetail[] =
    QT_TRANSLATE_NOOP("ApplicationDeligate", "Version %1\nKestmoor's clock on your desktop.");

} // namespace

ApplicationDeligate::ApplicationDeligate(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults) {}

ApplicationDeligate::~ApplicationDeligate() {
    // The preferences window is the main window's child: it goes first, once. The controller gives the
    // shown pane back to its shelf before the window goes.
    m_preferences.reset();
    // The window controller goes before the window it was given.
    m_windowController.reset();
    m_mainWindow.reset();
}

void ApplicationDeligate::awakeFromNib() {
    m_mainWindow = std::make_unique<QMainWindow>();
    m_mainWindowUi = std::make_unique<Ui::mainWindow>();
    m_mainWindowUi->setupUi(m_mainWindow.get());

    // Each pane is made without a parent and woken before it is stored; the window controller is
    // given them in Panes below.
    auto *dateTime = new dateTimeController;
    dateTime->awakeFromNib();
    m_dateTimePane = dateTime;
    auto *calendar = new calendarController;
    calendar->awakeFromNib();
    m_calendarPane = calendar;
    auto *timers = new timerController;
    timers->awakeFromNib();
    m_timerAlertPane = timers;
    auto *conversion = new conversionController;
    conversion->awakeFromNib();
    m_conversionPane = conversion;
    // Made before buildApplicationMenu, which connects Check for Updates to this controller's
    // update controller and would otherwise use a null pointer.
    m_preferences = std::make_unique<preferencesController>(m_mainWindow.get());
    m_preferences->awakeFromNib();

    // The menu is added before the window controller is made, so it is the first menu in the bar.
    buildApplicationMenu();
    m_windowController = std::make_unique<mainWindowController>(
        m_mainWindow.get(),
        mainWindowController::Panes{m_dateTimePane, m_calendarPane, m_timerAlertPane, m_conversionPane},
        m_defaults);
    m_windowController->awakeFromNib();
    // The lambda captures this; the observer is registered with this as its context object.
    DistributedNotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(TND::kShowTimersNote),
        [this](const Notification &note) { showTimersNote(note.userInfo); }, this);
}

void ApplicationDeligate::buildApplicationMenu() {
    // The application's own menu comes first in the menu bar, before the View menu.
    m_applicationMenu = m_mainWindow->menuBar()->addMenu(kApplicationMenuTitle);
    m_applicationMenu->setObjectName(QStringLiteral("applicationMenu"));

    QAction *about = m_applicationMenu->addAction(tr(kAboutTitle), this, &ApplicationDeligate::showAbout);
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setMenuRole(QAction::AboutRole);
    m_applicationMenu->addSeparator();

    QAction *preferences =
        m_applicationMenu->addAction(tr(kPreferencesTitle), this, &ApplicationDeligate::activatePreferences);
    preferences->setObjectName(QStringLiteral("preferencesAction"));
    preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    preferences->setMenuRole(QAction::PreferencesRole);
    QAction *updates = m_applicationMenu->addAction(tr(kCheckForUpdatesTitle), m_preferences->updates(),
                                                    &updateController::checkForUpdates);
    updates->setObjectName(QStringLiteral("checkForUpdatesAction"));
    updates->setMenuRole(QAction::ApplicationSpecificRole);
    m_applicationMenu->addSeparator();

    // Quit asks applicationShouldTerminate first; it returns true, so the application quits at
    // once.
    QAction *quit = m_applicationMenu->addAction(tr(kQuitTitle), this, [this] {
        if (applicationShouldTerminate())
            QCoreApplication::quit();
    });
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
}

void ApplicationDeligate::applicationWillFinishLaunching() {
    // The window is made for the Date/Time pane: it goes in without the animated resize.
    m_windowController->showPaneAtOnce(m_dateTimePane);
    m_mainWindow->show();
    // Only a setting that reads as exactly 1 starts the companion; any other value leaves it off.
    if (TNDSettings::inForce(TNDSettings::Key::ShowTindralMenu, m_defaults).number() == 1)
        companionLauncher::launch();
}

void ApplicationDeligate::activatePreferences() {
    m_preferences->runModal();
}

void ApplicationDeligate::showAbout() {
    // The short version string from the bundle's info dictionary fills %1 in the detail text.
    const QString version =
        Bundle::mainBundle().infoDictionary().value(QStringLiteral("CFBundleShortVersionString")).toString();
    auto *box = new QMessageBox(QMessageBox::Information, tr(kAboutTitle), kAboutText, QMessageBox::Ok,
                                m_mainWindow.get());
    box->setObjectName(QStringLiteral("aboutBox"));
    box->setInformativeText(tr(kAboutDetail).arg(version));
    box->setIconPixmap(
        QIcon(Bundle::mainBundle().pathForResource(QStringLiteral("tindral_icon"), QStringLiteral("png")))
            .pixmap(64, 64));
    // With WA_DeleteOnClose and open() rather than exec(), the box is not modal and deletes itself
    // when it is closed, so each About makes a new one.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ApplicationDeligate::showTimers() {
    bringToFront();
    m_windowController->activateTimerAlert();
    // The pane is activated before the page is set, so the page change happens in the pane that is
    // shown.
    m_timerAlertPane->showPage(timerController::Page::Timers);
}

void ApplicationDeligate::showAlerts() {
    bringToFront();
    m_windowController->activateTimerAlert();
    m_timerAlertPane->showPage(timerController::Page::Alerts);
}

void ApplicationDeligate::showTimer(int64_t row) {
    // showTimers puts the Timers page in front first, so the row is selected on the page the user
    // sees.
    showTimers();
    m_timerAlertPane->selectTimer(row);
}

void ApplicationDeligate::showTimersNote(const QVariantMap &userInfo) {
    const TNDNotifications::ShownPage shown = TNDNotifications::shownPage(userInfo);
    // For example, a note naming the Timers page with a rowIndex that reads as 3 selects row 3.
    // One whose rowIndex cannot be read logs the problem and shows the Timers page only. One
    // naming no page falls through the switch.
    switch (shown.page) {
    case TNDNotifications::Page::Alerts:
        showAlerts();
        return;
    case TNDNotifications::Page::Timers:
        // The notice of a timer's end names its timer; the page alone, any other way there.
        if (userInfo.contains(QString::fromLatin1(TND::kRowIndexKey))) {
            QString problem;
            if (const std::optional<int64_t> row = TNDTimerMessages::rowIndex(userInfo, &problem)) {
                showTimer(*row);
                return;
            }
            qWarning("ApplicationDeligate: %s: %s; the Timers page shows as it was", TND::kShowTimersNote,
                     qPrintable(problem));
        }
        showTimers();
        return;
    case TNDNotifications::Page::Unnamed:
        break;
    }
    if (!shown.problem.isEmpty())
        qWarning("ApplicationDeligate: %s: %s; the pane shows as it was", TND::kShowTimersNote,
                 qPrintable(shown.problem));
    // The unnamed case brings the pane forward without calling showPage, so it keeps whichever
    // page it was on.
    bringToFront();
    m_windowController->activateTimerAlert();
}

void ApplicationDeligate::bringToFront() {
    // showNormal restores a minimised window, while show alone would leave it minimised. raise and
    // activateWindow then put it above other windows and give it focus.
    if (m_mainWindow->isMinimized())
        m_mainWindow->showNormal();
    else
        m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}
