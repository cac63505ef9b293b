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

// The companion's alerts at in-game events: the enabled entries of the settings file's alertArray, each
// waiting for its next moment (the event less the lead) and told on the desktop when it comes, the way a
// timer's end is (TNDCompanionNotices). The summary is the event's title; the body gives the event's IC time
// and its real local time in the user's formats, then the alert's note.
//
// One timer is armed for the nearest moment an alert waits for, and nothing wakes the companion before it. At
// that tick the wall clock, Clock::now(), is compared with every moment due. The timer counts on the
// monotonic clock, so a jump of the wall clock or a resume from suspend (WallClockChange) brings a tick at
// once, which compares again and arms the timer anew. An alert found over kLateAfter seconds after its
// moment (the machine slept, the clock was moved on) fires once, for the latest occurrence that passed, and
// its body says it is late.
//
// An occurrence fires at most once; the next one is the first whose event comes after the one fired and whose
// moment comes after now. The wall clock moved back reschedules every alert from the new now, and the
// occurrence fired and those before it stay quiet; moved back over 30 days before the occurrence fired, that
// occurrence is taken for the work of a clock that was wrong, and the alert starts again from the new now.
//
// What a repeating alert fired is kept in the settings file (TNDAlertStore's alertsTold) as it fires, and
// read with the list: at a start the alert goes on after the occurrence it told last, so a restart, a wall
// clock set back, or both never tell an occurrence twice, and an occurrence that came while the companion was
// not running is told at the start, late and once (the latest of them). An alert that has told nothing, or
// whose entry changed since, waits for the next occurrence after now. A told record that cannot be read
// counts as nothing, with one warning at each reading of the list. A "once" alert needs no record: it turns
// itself off.
//
// A new offset reschedules from where the last tick left the IC clock: an occurrence the offset moves before
// now fires, once, and one that fired is not found again after now. Every search for occurrences spans 30
// days at most, so a clock moved years either way costs no more than that.
//
// A "once" alert turns itself off when it fires: the entry as it was read, found in the settings file by
// TNDAlertStore's rule (at its place, else the one entry equal to it), gets enabled false and keeps every
// other key; TNDAlertsChanged then tells the main application. When it is not found the file is left as it
// is, with a warning.
//
// The list is read by TNDAlertStore. An entry that cannot be read is skipped with a warning naming its place
// and the problem; the file keeps it. Entries after the first TND::kMaxAlerts are left out, with a warning.
// TNDAlertsChanged reads the list again; TNDUpdateICSecondsOffset reschedules with the offset `clock`
// follows.
//
// Alerts are told whatever the timerEndNotifications setting says: that switch is about timers, and each
// alert has its own. Their sound and whether they are critical notices are the alerts' own settings
// (alertSound, alertCritical).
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
