#include "menu/menuController.h"

#include "core/TNDClockTexts.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDSettings.h"
#include "menu/TNDAlertList.h"
#include "menu/TNDTimerList.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/desktop/Bundle.h"
#include "platform/desktop/Launcher.h"
#include "platform/desktop/LoginItems.h"
#include "platform/settings/UserDefaults.h"
#include "platform/statusarea/StatusItem.h"
#include "platform/time/Clock.h"
#include "platform/time/ClockSwitches.h"
#include "platform/time/InternationalSettings.h"
#include "platform/time/WallClockChange.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>

namespace {

const char kLoading[] = QT_TRANSLATE_NOOP("menuController", "Loading...");
const char kDawnDusk[] = QT_TRANSLATE_NOOP("menuController", "Dawn/Dusk");
const char kLunarCalendar[] = QT_TRANSLATE_NOOP("menuController", "Lunar Calendar");
const char kZodiacCalendar[] = QT_TRANSLATE_NOOP("menuController", "Zodiac Calendar");
//: heading of the lines of today's sunrise and sunset
const char kToday[] = QT_TRANSLATE_NOOP("menuController", "Today:");
const char kTomorrow[] = QT_TRANSLATE_NOOP("menuController", "Tomorrow:");
const char kNextFullMoon[] = QT_TRANSLATE_NOOP("menuController", "Next Full Moon:");
const char kFullMoonAfterNext[] = QT_TRANSLATE_NOOP("menuController", "Full Moon After Next:");
//: the menu item that ends the companion
const char kQuit[] = QT_TRANSLATE_NOOP("menuController", "Quit");
const char kOpenTindral[] = QT_TRANSLATE_NOOP("menuController", "Open Tindral");
// Some desktops' menus never run the action of an item that opens a submenu: each submenu ends with an item
// that copies its report.
const char kCopyDawnDusk[] = QT_TRANSLATE_NOOP("menuController", "Copy Dawn/Dusk Report");
const char kCopyLunar[] = QT_TRANSLATE_NOOP("menuController", "Copy Lunar Calendar Report");
const char kCopyZodiac[] = QT_TRANSLATE_NOOP("menuController", "Copy Zodiac Calendar Report");

const char kProblemLaunching[] = QT_TRANSLATE_NOOP("menuController", "Problem launching Tindral");
//: %1 the error number
const char kProblemFinding[] =
    QT_TRANSLATE_NOOP("menuController", "There was a problem finding Tindral\nError: %1");
const char kProblemStarting[] =
    QT_TRANSLATE_NOOP("menuController", "There was a problem launching Tindral\nError: %1");
//: the button that closes the message about a failed start
const char kAhWell[] = QT_TRANSLATE_NOOP("menuController", "Ah well");

QString text(const char *t) {
    return QString::fromUtf8(t);
}

// A text of the tables above in the user's language.
QString shown(const char *t) {
    return QCoreApplication::translate("menuController", t);
}

// A line the user can click to copy: shown in the user's language, copied in English (it goes into the
// game's chat).
void setLine(QAction *item, const QString &shownText, const QString &english) {
    item->setText(shownText);
    item->setData(english);
}

} // namespace

// The menu and its three submenus, row by row: an item that copies its own title, a heading that does
// nothing, an item that copies a report or acts, a submenu (its item copies the submenu's report), or a line.
struct menuController::MenuRow {
    enum class Kind { CopiesTitle, Heading, Acts, Submenu, Separator };
    Kind kind;
    QMenu *menuController::*menu; // the menu the row stands in
    const char *objectName = nullptr;
    const char *title = nullptr;
    QAction *menuController::*item = nullptr;
    void (menuController::*action)() = nullptr;
    QMenu *menuController::*submenu = nullptr; // Submenu: the submenu whose item this row is
};

const std::vector<menuController::MenuRow> &menuController::menuRows() {
    using Kind = MenuRow::Kind;
    using M = menuController;
    const auto copies = [](QMenu *M::*menu, const char *name, QAction *M::*item) {
        return MenuRow{Kind::CopiesTitle, menu, name, kLoading, item};
    };
    const auto heading = [](QMenu *M::*menu, const char *name, const char *title, QAction *M::*item) {
        return MenuRow{Kind::Heading, menu, name, title, item};
    };
    const auto acts = [](QMenu *M::*menu, const char *name, const char *title, void (M::*action)(),
                         QAction *M::*item = nullptr) {
        return MenuRow{Kind::Acts, menu, name, title, item, action};
    };
    const auto line = [](QMenu *M::*menu) { return MenuRow{Kind::Separator, menu}; };
    const auto submenu = [](const char *name, const char *title, QAction *M::*item, QMenu *M::*opens,
                            void (M::*report)()) {
        return MenuRow{Kind::Submenu, &M::m_menuRoot, name, title, item, report, opens};
    };
    static const std::vector<MenuRow> rows{
        // The sun submenu.
        heading(&M::m_dawnDuskMenu, "kestmoorDawnDuskToday", kToday, &M::m_kestmoorDawnDuskToday),
        copies(&M::m_dawnDuskMenu, "kestmoorSunriseMenu", &M::m_kestmoorSunriseMenu),
        copies(&M::m_dawnDuskMenu, "kestmoorSunsetMenu", &M::m_kestmoorSunsetMenu),
        line(&M::m_dawnDuskMenu),
        heading(&M::m_dawnDuskMenu, "kestmoorDawnDuskTomorrow", kTomorrow, &M::m_kestmoorDawnDuskTomorrow),
        copies(&M::m_dawnDuskMenu, "kestmoorSunriseTomorrowMenu", &M::m_kestmoorSunriseTomorrowMenu),
        copies(&M::m_dawnDuskMenu, "kestmoorSunsetTomorrowMenu", &M::m_kestmoorSunsetTomorrowMenu),
        line(&M::m_dawnDuskMenu),
        acts(&M::m_dawnDuskMenu, "copyDawnDuskReport", kCopyDawnDusk, &M::copyDawnDuskToClipboard),
        // The lunar submenu.
        copies(&M::m_lunarMenu, "lunarMenuDay", &M::m_lunarMenuDay),
        line(&M::m_lunarMenu),
        heading(&M::m_lunarMenu, "lunarMenuNext", kNextFullMoon, &M::m_lunarMenuNext),
        copies(&M::m_lunarMenu, "lunarMenuFullMoonStart", &M::m_lunarMenuFullMoonStart),
        copies(&M::m_lunarMenu, "lunarMenuFullMoonNoon", &M::m_lunarMenuFullMoonNoon),
        copies(&M::m_lunarMenu, "lunarMenuFullMoonEnd", &M::m_lunarMenuFullMoonEnd),
        line(&M::m_lunarMenu),
        heading(&M::m_lunarMenu, "lunarMenuNextAfter", kFullMoonAfterNext, &M::m_lunarMenuNextAfter),
        copies(&M::m_lunarMenu, "lunarMenuNextFullMoonStart", &M::m_lunarMenuNextFullMoonStart),
        copies(&M::m_lunarMenu, "lunarMenuNextFullMoonNoon", &M::m_lunarMenuNextFullMoonNoon),
        copies(&M::m_lunarMenu, "lunarMenuNextFullMoonEnd", &M::m_lunarMenuNextFullMoonEnd),
        line(&M::m_lunarMenu),
        acts(&M::m_lunarMenu, "copyLunarReport", kCopyLunar, &M::copyLunarToClipboard),
        // The zodiac submenu.
        copies(&M::m_zodiacMenu, "zodiacMenuDay", &M::m_zodiacMenuDay),
        copies(&M::m_zodiacMenu, "zodiacMenuNextDay", &M::m_zodiacMenuNextDay),
        line(&M::m_zodiacMenu),
        acts(&M::m_zodiacMenu, "copyZodiacReport", kCopyZodiac, &M::copyZodiacToClipboard),
        // The main menu.
        acts(&M::m_menuRoot, "kestmoorLongTimeMenu", kLoading, &M::copyAllToClipboard,
             &M::m_kestmoorLongTimeMenu),
        line(&M::m_menuRoot),
        submenu("kestmoorDawnDusk", kDawnDusk, &M::m_kestmoorDawnDusk, &M::m_dawnDuskMenu,
                &M::copyDawnDuskToClipboard),
        line(&M::m_menuRoot),
        submenu("kestmoorLunarMenu", kLunarCalendar, &M::m_kestmoorLunarMenu, &M::m_lunarMenu,
                &M::copyLunarToClipboard),
        line(&M::m_menuRoot),
        submenu("kestmoorZodiacMenu", kZodiacCalendar, &M::m_kestmoorZodiacMenu, &M::m_zodiacMenu,
                &M::copyZodiacToClipboard),
        line(&M::m_menuRoot),
        acts(&M::m_menuRoot, "kestmoorColiseumMenu", kLoading, &M::copyColiseumToClipboard,
             &M::m_kestmoorColiseumMenu),
        line(&M::m_menuRoot),
        acts(&M::m_menuRoot, "quitMenu", kQuit, &M::goAway, &M::m_quitMenu),
        line(&M::m_menuRoot),
        acts(&M::m_menuRoot, "openTindralMenu", kOpenTindral, &M::openTindral, &M::m_openTindralMenu),
    };
    return rows;
}

void menuController::buildMenus() {
    m_menu = std::make_unique<QMenu>();
    m_menu->setObjectName(QStringLiteral("menu"));
    m_menuRoot = m_menu.get();
    const auto makeSubmenu = [this](QMenu *&menu, const char *objectName) {
        menu = new QMenu(m_menu.get());
        menu->setObjectName(QString::fromLatin1(objectName));
    };
    makeSubmenu(m_dawnDuskMenu, "dawnDuskMenu");
    makeSubmenu(m_lunarMenu, "lunarMenu");
    makeSubmenu(m_zodiacMenu, "zodiacMenu");

    using Kind = MenuRow::Kind;
    for (const MenuRow &row : menuRows()) {
        QMenu *menu = this->*row.menu;
        if (row.kind == Kind::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction *item = nullptr;
        if (row.kind == Kind::Submenu) {
            item = (this->*row.submenu)->menuAction();
            item->setObjectName(QString::fromLatin1(row.objectName));
            item->setText(shown(row.title));
            menu->addAction(item);
        } else {
            item = addItem(menu, row.objectName, shown(row.title));
        }
        if (row.item)
            this->*row.item = item;
        switch (row.kind) {
        case Kind::Heading:
            item->setEnabled(false);
            break;
        case Kind::CopiesTitle:
            connect(item, &QAction::triggered, this, [this, item] { copyMenuTitleToClipboard(item); });
            break;
        default:
            connect(item, &QAction::triggered, this, row.action);
            break;
        }
    }
}

void menuController::observe() {
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    center.addObserver(
        text(TND::kUpdateTimerIntervalNote),
        [this](const Notification &note) { updateTimerInterval(note.userInfo); }, this);
    center.addObserver(
        text(TND::kGoAwayNote), [this](const Notification &) { goAway(); }, this);
    // What the title and the menu are made of can change between two changes of the title: the offset (the
    // clock takes it from the same notification, first), the user's formats in the settings file, the wall
    // clock. Both are then drawn again at once, and the title's timer armed anew.
    center.addObserver(
        text(TND::kUpdateICSecondsOffsetNote), [this](const Notification &) { m_displaySoon.start(); }, this);
    if (FileWatch *settings = UserDefaults::standardUserDefaults().fileWatch())
        connect(settings, &FileWatch::changed, &m_displaySoon, qOverload<>(&QTimer::start));
    connect(&WallClockChange::shared(), &WallClockChange::changed, this, &menuController::redisplayAll);
    connect(&ClockSwitches::shared(), &ClockSwitches::changed, this, &menuController::menuClockUpdate);
}

menuController::menuController(QObject *parent)
    : QObject(parent) {
    m_kestmoorDate = TNDKestmoorDate::sharedDate();
    m_kestmoorDate->setDaylightSavings(KestmoorCalendar::kDaylightSavings);
    m_displayString = m_kestmoorDate->timeWithFormat(InternationalSettings::timeFormat());
    m_displayedAt = Clock::now();
    buildMenus();

    m_updateInterval = TNDSettings::updateTimerInterval();
    // One wake-up per change of the title, within a millisecond or two of the IC clock turning.
    connect(&m_timerLoop, &PreciseWake::timeout, this, &menuController::needsDisplay);
    // Changes that come together are drawn together, on the next turn of the event loop.
    m_displaySoon.setSingleShot(true);
    m_displaySoon.setInterval(0);
    connect(&m_displaySoon, &QTimer::timeout, this, &menuController::redisplayAll);
    // The menu after the title, so that the title goes out first.
    m_menuSoon.setSingleShot(true);
    m_menuSoon.setInterval(0);
    connect(&m_menuSoon, &QTimer::timeout, this, &menuController::refreshMenu);
    needsDisplay();

    observe();
    m_timerArray = std::make_unique<TNDTimerList>(DistributedNotificationCenter::defaultCenter());
}

menuController::~menuController() = default;

QAction *menuController::addItem(QMenu *menu, const char *objectName, const QString &title) {
    QAction *item = menu->addAction(title);
    item->setObjectName(QString::fromLatin1(objectName));
    return item;
}

void menuController::scheduleTitle(double now) {
    const double earliest = std::max(now, m_displayedAt + double(m_updateInterval));
    const std::optional<double> next = m_kestmoorDate->nextTimeTextChange(InternationalSettings::timeFormat(),
                                                                          true, earliest, m_displayString);
    if (!next) {
        m_timerLoop.stop(); // a title without the clock's fields: only a change of what makes it wakes it
        return;
    }
    m_timerLoop.start(Clock::millisecondsUntil(*next, now));
}

void menuController::awakeFromNib() {
    m_statusItem = std::make_unique<StatusItem>();
    readTitleInIcon();
    m_statusItem->setTitle(m_displayString);
    m_statusItem->setMenu(m_menu.get());
    connect(m_statusItem.get(), &StatusItem::menuAboutToOpen, this, &menuController::menuNeedsUpdate);
    refreshMenu();
    m_statusItem->show();

    m_loginItems = std::make_unique<LoginItems>(QCoreApplication::applicationFilePath());
    m_loginItems->add();

    // A settings file that does not exist is not created here.
    UserDefaults::standardUserDefaults().writeBack(
        [](QVariantMap &settings) { settings.insert(text(TND::kShowTindralMenuKey), true); },
        UserDefaults::WriteMode::OnlyIfFileExists);

    connect(m_timerArray.get(), &TNDTimerList::timersPaneRequested, this,
            [this] { openTindralTimers(TimersPage::Timers); });
    connect(m_timerArray.get(), &TNDTimerList::timerRequested, this, &menuController::openTindralTimer);
    m_timerArray->start();

    // The alerts tick on their own, whether or not the main application runs.
    m_alertArray =
        std::make_unique<TNDAlertList>(DistributedNotificationCenter::defaultCenter(), *m_kestmoorDate);
    connect(m_alertArray.get(), &TNDAlertList::alertsPaneRequested, this,
            [this] { openTindralTimers(TimersPage::Alerts); });
    m_alertArray->observe();
    m_alertArray->start();

    DistributedNotificationCenter::defaultCenter().post(text(TND::kTurnedOnNote));
}

void menuController::announce() {
    DistributedNotificationCenter::defaultCenter().post(text(TND::kTurnedOnNote));
}

void menuController::needsDisplay() {
    const double now = Clock::now();
    m_kestmoorDate->refreshWithTimeFrom1970(now);
    const QString display = m_kestmoorDate->timeWithFormat(InternationalSettings::timeFormat());
    const bool changed = display != m_displayString;
    if (changed) {
        m_displayString = display;
        m_displayedAt = now;
    }
    if (m_statusItem) {
        readTitleInIcon();
        m_statusItem->setTitle(m_displayString);
        // Some hosts show the menu without asking first: its texts follow at the first change of the title
        // from the moment one of them reads otherwise.
        if (now >= m_menuChangesAt)
            m_menuSoon.start();
    }
    scheduleTitle(now);
    if (changed)
        Q_EMIT titleChanged(m_displayString);
}

void menuController::redisplayAll() {
    needsDisplay();
    m_menuSoon.stop();
    refreshMenu();
}

void menuController::menuNeedsUpdate() {
    refreshMenu();
}

void menuController::menuClockUpdate() {
    m_kestmoorDate->refreshExtraPreferences();
    // The switches make the title too: it shows them at once rather than at its next change.
    redisplayAll();
}

void menuController::updateTimerInterval(const QVariantMap &userInfo) {
    // The companion and the Date/Time pane read it with the same row of the settings table.
    const auto seconds = TNDSettings::takeSent(TNDSettings::Key::UpdateTimerInterval, userInfo);
    if (!seconds)
        return;
    // The new period counts from the title's last change; nothing is drawn now.
    m_updateInterval = int(*seconds);
    scheduleTitle(Clock::now());
}

void menuController::setItemImage(QAction *item, QIcon &held, int &heldNumber, const QString &prefix,
                                  int number) {
    // Setting an icon always announces a change; only a new picture is worth one.
    if (number == heldNumber)
        return;
    heldNumber = number;
    held = picture(prefix + QString::number(number));
    item->setIcon(held);
}

QIcon menuController::picture(const QString &name) {
    // A missing picture gives no image and nothing else. QIcon takes the @2x file beside it by itself.
    const QString path = Bundle::mainBundle().pathForResource(name, QStringLiteral("png"));
    return path.isEmpty() ? QIcon() : QIcon(path);
}

void menuController::updateStatusIcon() {
    // The moon of the current lunar day beside the label, so the phase shows at a glance.
    if (!m_statusItem || m_kestmoorDate->lundarDay() == m_statusIconNumber)
        return;
    m_statusIconNumber = m_kestmoorDate->lundarDay();
    const QString name = QStringLiteral("moon%1").arg(m_statusIconNumber);
    QIcon icon = picture(name);
    // Hosts load the icon as a file of 48 px and scale it to their panel; the moon drawn for that size
    // gives it (QIcon never scales a picture up, and takes in @2x files only on dense screens).
    const QString panelSize =
        Bundle::mainBundle().pathForResource(name + QStringLiteral("-48"), QStringLiteral("png"));
    if (!icon.isNull() && !panelSize.isEmpty())
        icon.addFile(panelSize);
    m_statusItem->setIcon(icon);
}

void menuController::readTitleInIcon() {
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const uint64_t generation = defaults.generation();
    if (generation == m_settingsGeneration)
        return;
    m_settingsGeneration = generation;
    // The table's row tells a value it refuses once, and the file keeps it for the user to mend.
    const int64_t value = TNDSettings::inForce(TNDSettings::Key::TitleInIcon, defaults).number();
    StatusItem::TitleInIcon choice = StatusItem::TitleInIcon::Automatic;
    if (value == TND::kTitleInIconAlways)
        choice = StatusItem::TitleInIcon::Always;
    else if (value == TND::kTitleInIconNever)
        choice = StatusItem::TitleInIcon::Never;
    m_statusItem->setTitleInIcon(choice);
}

void menuController::refreshMenu() {
    m_kestmoorDate->refreshWithTimeFrom1970(Clock::now());
    m_kestmoorDate->refreshAllOthers();
    const TNDClockTexts texts = TNDClockTexts::withUserFormats(*m_kestmoorDate);
    const TNDClockTexts english(*m_kestmoorDate, texts.timeFormat(), texts.oocFormat(),
                                TNDClockTexts::Language::English);

    m_kestmoorLongTimeMenu->setText(texts.longTimeLine());
    const TNDClockTexts::SunLines sun = texts.sunLines();
    const TNDClockTexts::SunLines englishSun = english.sunLines();
    setLine(m_kestmoorSunriseMenu, sun.sunrise, englishSun.sunrise);
    setLine(m_kestmoorSunsetMenu, sun.sunset, englishSun.sunset);
    setLine(m_kestmoorSunriseTomorrowMenu, sun.tomorrowSunrise, englishSun.tomorrowSunrise);
    setLine(m_kestmoorSunsetTomorrowMenu, sun.tomorrowSunset, englishSun.tomorrowSunset);
    m_kestmoorDawnDusk->setText(texts.dawnDuskLine());
    setLine(m_zodiacMenuDay, texts.zodiacDayLine(), english.zodiacDayLine());
    setLine(m_zodiacMenuNextDay, texts.zodiacNextLine(), english.zodiacNextLine());

    setItemImage(m_zodiacMenuDay, m_zodiacImage, m_zodiacImageNumber, QStringLiteral("zodiacSymbol"),
                 m_kestmoorDate->zodiacSymbol());
    setItemImage(m_zodiacMenuNextDay, m_zodiacNextImage, m_zodiacNextImageNumber,
                 QStringLiteral("zodiacSymbol"), m_kestmoorDate->nextZodiacSymbol());
    setItemImage(m_lunarMenuDay, m_lunarImage, m_lunarImageNumber, QStringLiteral("moon"),
                 m_kestmoorDate->lundarDay());

    setLine(m_lunarMenuDay, texts.lunarMenuDayLine(), english.lunarMenuDayLine());
    const TNDClockTexts::FullMoonLines moon = texts.fullMoonLines();
    const TNDClockTexts::FullMoonLines englishMoon = english.fullMoonLines();
    m_lunarMenuNext->setText(moon.heading);
    m_lunarMenuNextAfter->setText(moon.nextHeading);
    setLine(m_lunarMenuFullMoonStart, moon.start, englishMoon.start);
    setLine(m_lunarMenuFullMoonNoon, moon.noon, englishMoon.noon);
    setLine(m_lunarMenuFullMoonEnd, moon.end, englishMoon.end);
    setLine(m_lunarMenuNextFullMoonStart, moon.nextStart, englishMoon.nextStart);
    setLine(m_lunarMenuNextFullMoonNoon, moon.nextNoon, englishMoon.nextNoon);
    setLine(m_lunarMenuNextFullMoonEnd, moon.nextEnd, englishMoon.nextEnd);
    m_kestmoorColiseumMenu->setText(texts.coliseumLine());
    updateStatusIcon();
    m_menuChangesAt = texts.nextEventLinesChange();
}

void menuController::setClipboard(const QString &report) {
    QGuiApplication::clipboard()->setText(report);
}

void menuController::copyMenuTitleToClipboard(QAction *item) {
    if (!item)
        return;
    // The line's English text where it keeps one (a line not yet filled in copies what it shows).
    const QVariant english = item->data();
    setClipboard(english.isValid() ? english.toString() : item->text());
}

TNDClockTexts menuController::englishTexts() const {
    // The reports are pasted into the game's chat, which speaks English.
    return TNDClockTexts::withUserFormats(*m_kestmoorDate, TNDClockTexts::Language::English);
}

void menuController::copyDawnDuskToClipboard() {
    setClipboard(englishTexts().sunReport());
}

void menuController::copyLunarToClipboard() {
    setClipboard(englishTexts().lunarReport());
}

void menuController::copyZodiacToClipboard() {
    setClipboard(englishTexts().zodiacReport());
}

void menuController::copyColiseumToClipboard() {
    setClipboard(englishTexts().coliseumReport());
}

void menuController::copyAllToClipboard() {
    setClipboard(englishTexts().fullReport());
}

void menuController::openTindral() {
    const QString path = Bundle::mainBundle().enclosingBundlePath();
    const int found = Launcher::checkPath(path);
    if (found != 0) {
        AlertPanel::run(shown(kProblemLaunching), shown(kProblemFinding).arg(found), shown(kAhWell));
        return;
    }
    const int started = Launcher::openApplication(path);
    if (started != 0)
        AlertPanel::run(shown(kProblemLaunching), shown(kProblemStarting).arg(started), shown(kAhWell));
}

void menuController::openTindralTimers(TimersPage page) {
    const bool alerts = page == TimersPage::Alerts;
    showInTindral({{text(TND::kShowTimersPageKey), text(alerts ? TND::kAlertsPage : TND::kTimersPage)}},
                  {text(alerts ? TND::kShowAlertsArgument : TND::kShowTimersArgument)});
}

void menuController::openTindralTimer(qsizetype row) {
    showInTindral(
        {{text(TND::kShowTimersPageKey), text(TND::kTimersPage)}, {text(TND::kRowIndexKey), qint64(row)}},
        {text(TND::kShowTimerArgument), QString::number(row)});
}

void menuController::showInTindral(const QVariantMap &userInfo, const QStringList &arguments) {
    DistributedNotificationCenter::defaultCenter().post(text(TND::kShowTimersNote), userInfo);
    const QString path = Bundle::mainBundle().enclosingBundlePath();
    const int found = Launcher::checkPath(path);
    if (found != 0) {
        AlertPanel::run(shown(kProblemLaunching), shown(kProblemFinding).arg(found), shown(kAhWell));
        return;
    }
    // A running main application hands the start over to itself and has shown the pane on the notification.
    const int started = Launcher::startDetached(Launcher::executableOf(path), arguments);
    if (started != 0)
        AlertPanel::run(shown(kProblemLaunching), shown(kProblemStarting).arg(started), shown(kAhWell));
}

void menuController::goAway() {
    if (!m_loginItems)
        m_loginItems = std::make_unique<LoginItems>(QCoreApplication::applicationFilePath());
    m_loginItems->remove();
    UserDefaults::standardUserDefaults().writeBack(
        [](QVariantMap &settings) { settings.insert(text(TND::kShowTindralMenuKey), false); },
        UserDefaults::WriteMode::OnlyIfFileExists);
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    center.post(text(TND::kWentAwayNote));
    // The notification must be on the bus before the program ends.
    center.waitForBus();
    QCoreApplication::quit();
}

void menuController::applicationWillTerminate() {
    if (m_timerArray)
        m_timerArray->keepRounds();
    if (m_statusItem)
        m_statusItem->remove();
}
