#pragma once

#include "core/TNDTimerRecord.h"
#include "core/TNDTimerStore.h"
#include "menu/timerObject.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

class DistributedNotificationCenter;
class TNDCompanionNotices;

// The companion's countdown timers: one window for each timer of the stored list (TNDTimerStore), in its
// order. The settings file is the truth: timer notifications and changes of the file only say "look again",
// and sync() brings the windows to the file, matching them by record (TNDTimerRecord::isSameTimer), on the
// next turn of the event loop. An unreadable entry keeps its place without a window, so positions agree with
// the other programs. Each window follows the stored state (paused, counting, done); stored values are kept
// within what a timer can have (TNDTimerStore::bound).
//
// An end marks the timer done, posts TNDDoneTimer and is told on the desktop (TNDCompanionNotices); a click on
// the notice asks for that timer in the main application (timerRequested). A repeating timer's rounds are told
// without a write each round: rounds within a second go out as one notice, and the count is written at most
// once a minute and at quit. A timer is a span of real time: a step of the wall clock moves the stored ends
// once. The window's own menu acts through the store and the notifications, as the other programs do.
class TNDTimerList : public QObject {
    Q_OBJECT

public:
    // How long a snooze counts, in real seconds.
    static constexpr double kSnoozeSeconds = 300.0;
    // Real seconds between two writes of the rounds told: a companion that crashes tells again, as missed,
    // at most the rounds of this long.
    static constexpr double kRoundsKeptEvery = 60.0;
    // Real seconds between two notices of rounds: the rounds that end meanwhile go out together.
    static constexpr double kRoundNoticesEvery = 1.0;
    // A change of the wall clock against the monotonic clock smaller than this is drift, not a step.
    static constexpr double kSmallestStep = 0.5;

    // TNDDoneTimer goes out on `center`.
    explicit TNDTimerList(DistributedNotificationCenter &center, QObject *parent = nullptr);
    ~TNDTimerList() override;

    // Follows the stored list from now on (the timer notifications on the centre, the settings file's
    // changes, the wall clock's steps, the windows' own ends), then brings the windows to the list as it is.
    // Whatever lands around the first look is taken by the next one.
    void start();
    // Brings the windows to the list the store holds now, or to `stored`; returns whether a window changed.
    bool sync();
    bool sync(TNDTimerStore::List stored);
    // sync() on the next turn of the event loop.
    void syncSoon();

    // A timer's countdown ended (the in-process doneTimer, whose object is the timer). A timer that is not in
    // this list is left to whoever holds it.
    bool doneTimer(const QObject *finished);
    // What a timer's window menu asks for, done for the timer at `position`: through the store, then told to
    // every program. Returns whether the store took it.
    bool act(qsizetype position, timerObject::Action action);
    // "Snooze 5 min" of the notice of a timer's end: the timer at `position`, when it is still done, counts
    // again for kSnoozeSeconds real seconds. Returns whether it does.
    bool snooze(qsizetype position);
    // The wall clock may have been stepped: the ends move by the step, in the windows and in the store.
    void wallClockChanged();
    // Writes the rounds told since the last write; the companion calls it as it quits.
    void keepRounds();

    // Whether a timer's end rings on until the user stops it (timerKeepsRinging).
    bool isRinging() const;

    qsizetype count() const { return qsizetype(m_timerArray.size()); }
    // Nothing for an entry that could not be read, and outside the list.
    timerObject *timerAt(qsizetype index) const;
    // The position of `timer`, or -1.
    qsizetype indexOf(const QObject *timer) const;

Q_SIGNALS:
    // The user clicked a desktop notification of this list's that names no timer it still holds.
    void timersPaneRequested();
    // The user clicked (or chose "Open" on) the desktop notification of the end of the timer at `position`.
    void timerRequested(qsizetype position);

private:
    struct Round {
        TNDTimerRecord record;
        int64_t round = 1;    // the round that began
        int64_t ended = 1;    // how many rounds ended together
        double lastEnd = 0.0; // when the last of them ended
        bool unseen = false;  // it ended while no companion ran
    };

    // Whether `timer` does what `entry` holds for it: paused as long, counting to the same end (or to a later
    // round's), or done.
    static bool follows(const timerObject &timer, const TNDTimerEntry &entry);
    // Makes `timer` do what `entry` holds; a state to write back goes to `keep`.
    void follow(timerObject &timer, const TNDTimerEntry &entry, qsizetype position,
                std::vector<TNDTimerStore::StateAt> &keep);
    std::unique_ptr<timerObject> makeTimer(const TNDTimerRecord &record, const std::vector<int64_t> &taken);
    void announceEnd(const timerObject &timer);
    void tellRounds();
    void keepRoundsSoon();
    void tellWarnings(const QStringList &warnings);

    DistributedNotificationCenter &m_center;
    TNDTimerStore m_store;
    // Nothing at the place of an entry that could not be read.
    std::vector<std::unique_ptr<timerObject>> m_timerArray;
    TNDCompanionNotices *m_notices; // a child: the notices of this list's timers
    // The notices of timers' ends (they offer a snooze), newest last, with their timer; as many as the
    // notices remember.
    QList<std::pair<quint64, QPointer<timerObject>>> m_snoozable;
    QTimer m_syncSoon;
    QStringList m_toldWarnings; // the warnings of the last look at the file, told once
    double m_wallOffset = 0.0;  // Clock::now() less Clock::monotonicNow() when the list last looked

    std::vector<Round> m_rounds; // rounds not yet told
    QTimer m_roundNotice;
    double m_roundToldAt = -1e300; // Clock::monotonicNow() of the last notice of rounds
    bool m_roundsToKeep = false;   // rounds were told that the store does not hold yet
    QTimer m_keepRounds;
    double m_roundsKeptAt = -1e300; // Clock::monotonicNow() of the last write of rounds
};
