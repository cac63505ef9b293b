#pragma once

#include "core/TNDTimerRecord.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the store keeps of a timer beside its eight-key record: the end of its countdown, or the time left
// while it is paused; whether it repeats, and which round it is in.
struct TNDTimerState {
    // When the countdown (of the round under way) ends or ended, OOC seconds on the wall clock; nothing for a
    // timer that is not counting (done, paused, or never started).
    std::optional<double> end;
    // The real seconds that were left when the timer was paused; nothing while it is not paused.
    std::optional<double> paused;
    // At its end the timer starts again at once from its whole duration, its rounds keeping to the wall clock.
    bool repeat = false;
    int64_t round = 1; // [1, ...): the round under way, or the last one of a timer that ended

    // Whether nothing but the end is kept: such a timer has no entry of its own under timerStates.
    bool onlyEnd() const { return !paused && !repeat && round == 1; }
    bool operator==(const TNDTimerState &) const = default;
};

// One timer's countdown: its record's kind and whole duration, and the state it stands in. The rules every
// program counts by are here, so that the companion's window, the editor's list and tindral-clock agree:
// when a countdown ends, what it shows, how a repeating timer's rounds follow from its stored end, and what a
// pause, a resume, a restart and a snooze do. Moments are OOC seconds on the wall clock; the window's own
// tick arithmetic (Ticks) is here too, in the single precision the windows have always shown.
class TNDCountdown {
public:
    // Real seconds: the longest a snooze counts, and the longest time left any arithmetic takes (about 31
    // million years, far from overflow).
    static constexpr double kLongestSnooze = 3600.0;
    static constexpr double kLongestLeft = 1e15;

    explicit TNDCountdown(TNDTimerRecord record, TNDTimerState state = {});

    const TNDTimerRecord &record() const { return m_record; }
    const TNDTimerState &state() const { return m_state; }
    TNDTimerState &state() { return m_state; }

    // When a countdown that starts at `now` from the record's totalSeconds ends: after the first tick at
    // which fewer than one second of the timer's own kind is left, one tick a real second.
    static double endMoment(const TNDTimerRecord &record, double now);
    // Real seconds from one end of a repeating timer to the next: its whole duration as its countdown counts
    // it, at least one tick.
    static double roundLength(const TNDTimerRecord &record);
    // Seconds of the timer's own kind shown at `now` for its end: the whole real seconds still to come,
    // counting the one under way, at the timer's rate. 0 once the end has come.
    static double secondsLeft(bool ic, double end, double now);

    // A repeating timer whose end has passed by `now` moves on by as many whole rounds as ended meanwhile:
    // its end becomes the first one after `now`, and its round counts on. Returns how many rounds ended (0
    // for a timer that does not repeat, or whose end is still to come); rounds too many to count start the
    // next one at `now`, and the count holds at its largest.
    int64_t catchUp(double now);

    enum class Standing { Waiting, Running, Paused, Done };
    // A repeating timer runs on through its ends.
    Standing standing(double now) const;
    // Seconds of the timer's own kind it shows at `now`: the whole duration while waiting, the time left at
    // the pause while paused, 0 when done.
    double shownSeconds(double now) const;
    // The same as its window writes it, HH:MM:SS.
    QString shownText(double now) const;
    // The round it is in at `now`: a repeating timer's rounds go on while no program counts them.
    int64_t roundAt(double now) const;

    // The actions of every program. Each says whether it is refused: a timer that has ended can be neither
    // paused nor resumed. One already as asked is left alone.
    // pause: stops with the time left at `now` (the whole duration for a timer that never started).
    bool pause(double now);
    // resume: counts on from the time left.
    bool resume(double now);
    // restart: again from the whole duration, in the first round, done or not.
    void restart(double now);
    // snooze: `seconds` real seconds from `now` (kLongestSnooze at most), in the round it was in.
    void snooze(double now, double seconds);
    // (Re)started at `now`, repeating or not: the first round from the whole duration.
    void start(double now, bool repeat);

    // A window's countdown, tick by tick: one tick a real second on a clock that no setting of the wall clock
    // moves, each taking the timer's step (45/11 for an IC timer, 1 otherwise) off the time left in single
    // precision, as the windows have always shown it.
    // Real time between two ticks, in milliseconds, and how early a tick may fire, in ticks, and still be
    // the one that was due.
    static constexpr int kTickMs = 1000;
    static constexpr double kEarlyTick = 0.1;
    struct Ticks {
        double start = 0.0; // the monotonic moment of tick 0
        int64_t taken = 0;  // whole ticks counted since
        float left = 0.0f;  // seconds of the timer's own kind left after them

        // The ticks due at `monotonic` are taken: a tick may fire a tenth of a second early and still count;
        // a late one counts only the seconds that have passed, and one after a stall every tick missed.
        // Returns whether any was taken; `ended` when the time left fell below one second.
        bool advance(double monotonic, float step, bool *ended);
        // Milliseconds from `monotonic` to the next tick, aimed at a whole second since the start.
        int untilNext(double monotonic) const;
        // Counting on to `end` (wall clock), read at `now` and `monotonic`: the whole seconds still to come,
        // ticks of which one is under way. Returns the milliseconds to the next tick.
        int resumeUntil(bool ic, double end, double now, double monotonic);
    };
    // The step a tick takes: 45/11 in single precision for an IC timer (4.0909090042114258), 1 otherwise.
    static constexpr float kICStep = 45.0f / 11.0f;
    static constexpr float kRealStep = 1.0f;
    static constexpr float step(bool ic) { return ic ? kICStep : kRealStep; }

private:
    TNDTimerRecord m_record;
    TNDTimerState m_state;
};
