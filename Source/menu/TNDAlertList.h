#pragma once

#include "core/TNDAlertRecord.h"
#include "core/TNDAlertStore.h"

#include <QObject>
#include <QTimer>
#include <QVariant>

#include <limits>
#include <optional>
#include <vector>

class DistributedNotificationCenter;
class TNDCompanionNotices;
class TNDKestmoorDate;

// The companion's alerts at in-game events: each enabled entry of alertArray waits for its next moment (the
// event less the lead) and is told on the desktop when it comes (TNDCompanionNotices), whatever
// timerEndNotifications says.
//
// One timer, on the monotonic clock, is armed for the nearest moment; a jump of the wall clock or a resume
// (WallClockChange) brings a tick at once. An occurrence fires at most once. One found over kLateAfter seconds
// late fires once, for the latest that passed, and says it is late. The wall clock set back reschedules from
// the new now without telling again what fired, unless it went back over 30 days (a clock that was wrong).
// Searches span 30 days at most.
//
// What a repeating alert told is kept in the settings file (TNDAlertStore's alertsTold), so a restart or a
// clock set back never tells an occurrence twice, and one that came while the companion was not running is
// told at the start, late and once. A "once" alert turns itself off in the file (found by TNDAlertStore's
// rule) and posts TNDAlertsChanged. Unreadable entries are skipped with a warning and kept in the file.
class TNDAlertList : public QObject {
    Q_OBJECT

public:
    // OOC seconds: a busy machine's slow tick is not called late.
    static constexpr double kLateAfter = 10.0;

    // The alerts' moments come from `clock`'s corrections (its daylight savings and the user's offset), and
    // their IC times are read on it; TNDAlertsChanged goes out on `center`.
    TNDAlertList(DistributedNotificationCenter &center, TNDKestmoorDate &clock, QObject *parent = nullptr);
    ~TNDAlertList() override;

    // Observes TNDAlertsChanged and TNDUpdateICSecondsOffset on the centre for as long as the list exists.
    void observe();
    // Reads the list from the settings file, arms the tick and follows the wall clock's jumps.
    void start();

    // Reads alertArray from the settings file afresh; a missing file or key gives no alerts.
    void reload();
    // Schedules the entries of `list` that are told, from now. An alert that stays the same keeps its moment
    // and what it has fired.
    void loadAlerts(const TNDAlertStore::List &list);
    // Compares the wall clock with every alert's moment and fires those that came; returns how many fired.
    int tick();

    // The number of alerts waiting for a moment.
    qsizetype count() const;
    // The next moment of the entry at `index` of alertArray; nothing when it waits for none (off, unreadable,
    // a "once" alert that fired, outside the list).
    std::optional<TNDAlertRecord::Due> dueAt(qsizetype index) const;
    // The nearest moment an alert waits for (OOC seconds); nothing when none waits. The tick comes then.
    std::optional<double> nextMoment() const;
    // The timer of the next tick: armed for nextMoment(), inactive when no alert waits.
    const QTimer &tickTimer() const { return m_tick; }

Q_SIGNALS:
    // The entry at `index` of alertArray fired for the occurrence at `eventMoment`.
    void fired(qsizetype index, double eventMoment, bool late);
    // The user clicked the desktop notification of an alert.
    void alertsPaneRequested();

private:
    struct Entry {
        qsizetype index = 0; // the place in alertArray
        QVariant stored;     // the entry as read there
        TNDAlertRecord record;
        std::optional<TNDAlertRecord::Due> due;                       // nothing once a "once" alert has fired
        double firedEvent = -std::numeric_limits<double>::infinity(); // the last occurrence fired
    };

    KestmoorCalendar::Corrections corrections() const;
    // Whether the moments waited for were found under another offset or before the wall clock was set back.
    bool needsRescheduling(double now) const;
    // Where the search for the alerts' next moments starts when they are found again at `now`.
    double reschedulingFrom(double now) const;
    // The first occurrence whose moment lies after `after` and whose event lies after the one fired; nothing
    // when the clock finds none.
    std::optional<TNDAlertRecord::Due> following(const Entry &entry, double after) const;
    void fire(Entry &entry, double now);
    void turnOff(const Entry &entry);
    // Keeps in the settings file the occurrence the entry fired last (TNDAlertStore's alertsTold).
    void keepTold(const Entry &entry);
    void scheduleTick(double now);

    DistributedNotificationCenter &m_center;
    TNDKestmoorDate &m_clock;
    TNDCompanionNotices *m_notices; // a child
    std::vector<Entry> m_entries;
    KestmoorCalendar::Corrections m_corrections;
    double m_lastTick = -std::numeric_limits<double>::infinity();
    QTimer m_tick;
    bool m_ticking = false;
};
