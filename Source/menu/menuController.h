#pragma once

#include "platform/time/PreciseWake.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class StatusItem;
class TNDAlertList;
class TNDClockTexts;
class TNDKestmoorDate;
class TNDTimerList;
class LoginItems;

// The companion: one item in the desktop's status area whose title is the running IC clock, and its menu of
// the day's events. It owns the refresh cycle and handles every notification the companion receives.
class menuController : public QObject {
    Q_OBJECT

public:
    // init: takes the shared clock, builds the menu and starts the title refresh.
    explicit menuController(QObject *parent = nullptr);
    ~menuController() override;

    // Creates the status item and finishes start-up: login item, showTindralMenu, timers, alerts and
    // TNDTurnedOn.
    void awakeFromNib();

    // The title from the clock as it stands now: set when it reads otherwise, then the timer armed for the
    // next moment it will (see scheduleTitle).
    void needsDisplay();
    void menuNeedsUpdate();
    void menuClockUpdate();
    void updateTimerInterval(const QVariantMap &userInfo);
    QString title() const { return m_displayString; }
    void refreshMenu();

    void copyMenuTitleToClipboard(QAction *item);
    void copyDawnDuskToClipboard();
    void copyLunarToClipboard();
    void copyZodiacToClipboard();
    void copyColiseumToClipboard();
    void copyAllToClipboard();

    // "Open Tindral": starts the main application from the folder that holds the companion's.
    void openTindral();
    // A click on the notification of a timer's end or of an alert: the main application on its Timers/Alerts
    // pane at the Timers or the Alerts page, whether it runs already (TNDShowTimers with the page) or starts
    // for it (with --timers or --alerts).
    enum class TimersPage { Timers, Alerts };
    void openTindralTimers(TimersPage page);
    // A click on the notification of the end of the timer at `row` of the stored list: the Timers page with
    // that timer selected (TNDShowTimers with the page and "rowIndex", or a start with --timer ROW).
    void openTindralTimer(qsizetype row);
    // "Quit" and TNDGoAway: leaves the login items, writes showTindralMenu false, says TNDWentAway,
    // and quits.
    void goAway();
    void applicationWillTerminate();
    // A later start of the companion handed over to this one: announce again.
    void announce();

    QMenu *menu() const { return m_menu.get(); }
    StatusItem *statusItem() const { return m_statusItem.get(); }
    TNDTimerList *timerArray() const { return m_timerArray.get(); }
    // The alerts at in-game events, from awakeFromNib on.
    TNDAlertList *alertArray() const { return m_alertArray.get(); }
    // The shortest time between two changes of the title, in seconds.
    int timerInterval() const { return m_updateInterval; }
    // The timer that wakes the companion for the title's next change; inactive when the title never changes.
    const PreciseWake &titleTimer() const { return m_timerLoop; }

Q_SIGNALS:
    void titleChanged(const QString &title);

private:
    struct MenuRow;
    static const std::vector<MenuRow> &menuRows();
    // The menu and its submenus, from menuRows().
    void buildMenus();
    // Every notification and change the title and the menu follow.
    void observe();
    QAction *addItem(QMenu *menu, const char *objectName, const QString &title);
    // Asks a running main application with TNDShowTimers and `userInfo`, and starts one with `arguments`
    // (a running one hands that start over to itself).
    void showInTindral(const QVariantMap &userInfo, const QStringList &arguments);
    void setClipboard(const QString &text);
    // The clock's texts for the clipboard reports, in English.
    TNDClockTexts englishTexts() const;
    // Arms the title's timer for the first moment, at least the period after the title last changed, at which
    // the title will read otherwise: one wake-up per change, at the change.
    void scheduleTitle(double now);
    // The title and the menu drawn again at once: what they are made of has changed.
    void redisplayAll();
    void setItemImage(QAction *item, QIcon &held, int &heldNumber, const QString &prefix, int number);
    void updateStatusIcon();
    void readTitleInIcon();
    static QIcon picture(const QString &name);

    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<QMenu> m_menu;
    QMenu *m_menuRoot = nullptr; // m_menu, for the rows of menuRows()
    QMenu *m_dawnDuskMenu = nullptr;
    QMenu *m_lunarMenu = nullptr;
    QMenu *m_zodiacMenu = nullptr;
    PreciseWake m_timerLoop;
    QString m_displayString;
    double m_displayedAt = 0;   // OOC seconds: when the title last changed
    QTimer m_menuSoon;          // refreshMenu() on the next turn of the event loop
    double m_menuChangesAt = 0; // OOC seconds: when a text of the menu next reads otherwise
    QTimer m_displaySoon;       // redisplayAll() on the next turn of the event loop

    QAction *m_kestmoorSunriseMenu = nullptr;
    QAction *m_kestmoorSunsetMenu = nullptr;
    QAction *m_kestmoorDawnDusk = nullptr;
    QAction *m_kestmoorDawnDuskToday = nullptr;
    QAction *m_kestmoorDawnDuskTomorrow = nullptr;
    QAction *m_kestmoorSunriseTomorrowMenu = nullptr;
    QAction *m_kestmoorSunsetTomorrowMenu = nullptr;
    QAction *m_kestmoorLongTimeMenu = nullptr;
    QAction *m_kestmoorColiseumMenu = nullptr;
    QAction *m_kestmoorLunarMenu = nullptr;
    QAction *m_lunarMenuDay = nullptr;
    QAction *m_lunarMenuFullMoonStart = nullptr;
    QAction *m_lunarMenuFullMoonNoon = nullptr;
    QAction *m_lunarMenuFullMoonEnd = nullptr;
    QAction *m_lunarMenuNextFullMoonStart = nullptr;
    QAction *m_lunarMenuNextFullMoonNoon = nullptr;
    QAction *m_lunarMenuNextFullMoonEnd = nullptr;
    QAction *m_lunarMenuNext = nullptr;
    QAction *m_lunarMenuNextAfter = nullptr;
    QAction *m_kestmoorZodiacMenu = nullptr;
    QAction *m_zodiacMenuDay = nullptr;
    QAction *m_zodiacMenuNextDay = nullptr;
    QAction *m_quitMenu = nullptr;
    QAction *m_openTindralMenu = nullptr;

    QIcon m_lunarImage;
    QIcon m_zodiacImage;
    QIcon m_zodiacNextImage;
    int m_lunarImageNumber = -1;
    int m_zodiacImageNumber = -1;
    int m_zodiacNextImageNumber = -1;
    int m_statusIconNumber = -1;
    std::optional<uint64_t> m_settingsGeneration; // of the settings that gave the title-in-icon choice

    TNDKestmoorDate *m_kestmoorDate = nullptr;
    int m_updateInterval = 1;
    std::unique_ptr<TNDTimerList> m_timerArray;
    std::unique_ptr<TNDAlertList> m_alertArray;
    std::unique_ptr<LoginItems> m_loginItems;
};
