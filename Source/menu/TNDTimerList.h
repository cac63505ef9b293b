#pragma once

#include "core/TNDTimerMessages.h"
#include "core/TNDTimerRecord.h"
#include "core/TNDTimerStore.h"
#include "menu/timerObject.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <utility>
#include <vector>

class DistributedNotificationCenter;
class TNDCompanionNotices;

// The companion's running countdown timers, in the order of the main application's timer list, and the
// handling of the timer notifications: TNDAddTimer appends a timer, TNDChangeTimer and TNDRemoveTimer
// name one by its position, and a timer's doneTimer is told to the main application as TNDDoneTimer with
// that timer's position.
//
// A notification that cannot be used changes nothing, and the reason goes to the program's warnings, with one
// exception: a TNDAddTimer whose record cannot be run (a key missing or of the wrong kind, a colour that
// cannot be read, a full list) still takes its place, as a dormant entry without a timer, so that every
// later position names the same timer as in the program that sent it.
//
// The list outlives the companion: the timer store (TNDTimerStore) keeps the records and each timer's end in
// the settings file. Whoever adds, changes or removes a timer writes it there; this list records the end of
// a timer it (re)starts, once per start, change and end, never per tick, and marks a timer done when its
// countdown ends. A timer that counts toward an end the store holds counts on to that end.
//
// A timer's window stands at the place its rowIndex names when no other window of the list stands there, else
// at the nearest free place to its left.
//
// The store also holds whether a timer is paused, repeats, and in which round it is; TNDPauseTimer,
// TNDResumeTimer, TNDRestartTimer and TNDSnoozeTimer say that the state of the timer at their rowIndex
// changed there, and the timer follows what the store holds for it. The window's own menu acts the same way:
// the state goes into the store, the notification out to every program (this one included), and a Remove
// goes out as TNDRemoveTimer. A repeating timer's rounds are recorded in the store as they begin.
//
// At a timer's end a desktop notification says so, unless the setting timerEndNotifications is 0; a click
// on it asks for the main application's Timers/Alerts pane (timersPaneRequested). A repeating timer's notice
// says which round ended, or how many were missed; the notice of a timer that ended for good offers "Snooze
// 5 min", which counts it again for five real minutes. The notice goes out as the companion's alerts do
// (TNDCompanionNotices).
class TNDTimerList : public QObject {
    Q_OBJECT

public:
    // How long a snooze counts, in real seconds.
    static constexpr double kSnoozeSeconds = 300.0;

    // TNDDoneTimer goes out on `center`.
    explicit TNDTimerList(DistributedNotificationCenter &center, QObject *parent = nullptr);
    ~TNDTimerList() override;

    // Observes TNDAddTimer, TNDChangeTimer, TNDRemoveTimer and the four actions on the centre and the timers'
    // own doneTimer in the program, each with the handler below, for as long as the list exists.
    void observe();

    // The handlers, given the notification's user info (for doneTimer, its object). Each returns whether
    // it changed anything.
    bool addTimer(const QVariantMap &userInfo);
    bool changeTimer(const QVariantMap &userInfo);
    bool removeTimer(const QVariantMap &userInfo);
    // A timer that is not in this list is left to whoever holds it.
    bool doneTimer(const QObject *finished);
    // TNDPauseTimer, TNDResumeTimer, TNDRestartTimer and TNDSnoozeTimer: the timer at rowIndex follows the
    // state the store holds for it, when the store holds that timer there.
    bool timerActed(TNDTimerMessages::Action action, const QVariantMap &userInfo);

    // What a timer's window menu asks for, done for the timer at `position`: through the store, then told to
    // every program. Returns whether the store took it.
    bool act(qsizetype position, timerObject::Action action);
    // "Snooze 5 min" of the notice of a timer's end: the timer at `position`, when it is still done, counts
    // again for kSnoozeSeconds real seconds. Returns whether it does.
    bool snooze(qsizetype position);

    // At start: one timer for each entry of the store's list, in order, resumed from its state: a done
    // record stays dormant; an end to come counts on to it; an end passed ends the timer at once (00:00:00,
    // TNDDoneTimer once); no end starts the whole duration. An entry that cannot be read keeps its place as a
    // dormant entry without a timer, so that every later position still names the same timer everywhere.
    // What the store could not read goes to the warnings.
    void loadTimers();
    void loadTimers(const TNDTimerStore::List &list);
    // Records the end of every timer that counts, each against its own entry of the store.
    void recordEnds();
    qsizetype count() const { return qsizetype(m_timerArray.size()); }
    // Nothing for an entry that could not be read, and outside the list.
    timerObject *timerAt(qsizetype index) const;
    // The position of `timer`, or -1.
    qsizetype indexOf(const QObject *timer) const;

Q_SIGNALS:
    // The user clicked the desktop notification of a timer's end.
    void timersPaneRequested();

private:
    void announceEnd(const timerObject &timer);
    void announceRound(const timerObject &timer);
    void removeAt(qsizetype position);
    // The timer at `position` follows the state the store holds for it; false when the store holds another
    // timer there, or the entry keeps neither a pause nor an end.
    bool followState(qsizetype position, const TNDTimerStore::List &stored);
    // A timer for a record at a place of the list, at a free place on the screen.
    std::unique_ptr<timerObject> makeTimer(const TNDTimerRecord &record, const QColor &windowColor);
    // Counts the timer at `position` on to the end the store holds for it, when the store holds that timer.
    void followStoredEnd(qsizetype position);

    DistributedNotificationCenter &m_center;
    TNDTimerStore m_store;
    // Nothing at the place of an entry that could not be read.
    std::vector<std::unique_ptr<timerObject>> m_timerArray;
    TNDCompanionNotices *m_notices; // a child: the notices of this list's timers
    // The notices that offer a snooze, newest last, with their timer; as many as the notices remember.
    QList<std::pair<quint64, QPointer<timerObject>>> m_snoozable;
};
