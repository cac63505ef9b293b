#pragma once

#include "core/TNDCountdown.h"
#include "core/TNDTimerRecord.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <optional>
#include <vector>

class UserDefaults;

// One place of the stored list.
struct TNDTimerEntry {
    QVariant stored; // the settings file's entry, written back as it is until changed
    std::optional<TNDTimerRecord>
        record;      // nothing: the entry cannot be read; it keeps its place, runs nowhere
    QString problem; // why it cannot be read
    TNDTimerState state;

    // The record's keys as the file holds them, or the unreadable entry's when it is a dictionary.
    QVariantMap map() const { return stored.toMap(); }
};

// The timer list both programs and the command line share: timerArray (the records) with, by the same
// position, timerEnds (a moment, or "") and timerStates (pause, repeat and round, or ""; left out while no
// timer has any), read and written together in one locked step so that a position never names one timer's
// record and another's end. Older files (integer ends, fewer ends than records) read the same way.
//
// A timerStates entry names its record, so a state left beside another timer by a program that does not know
// it is let go. An unreadable entry keeps its place and its bytes; at most TND::kMaxTimers entries are used.
// Every operation checks its row (and an `expected` record) against the file as it is then: a list changed
// meanwhile is refused, never written at the wrong place; a timerArray that is not a list refuses every change.
class TNDTimerStore {
public:
    static constexpr double kLongestSnooze = TNDCountdown::kLongestSnooze;

    struct List {
        std::vector<TNDTimerEntry> entries; // the places in use, at most TND::kMaxTimers
        QVariantList leftOver;              // the file's entries beyond those, kept as they are
        QVariantList leftOverEnds;          // their timerEnds entries
        QVariantList leftOverStates;        // their timerStates entries
        QString problem;                    // the file's timerArray is not a list: nothing can be changed
        QStringList warnings;               // what could not be read, one line each, for the program's log

        qsizetype count() const { return qsizetype(entries.size()); }
        // A row of the list, or nothing with why not.
        std::optional<QString> rowProblem(int64_t row) const;
    };

    // What a change of the list gave: the list as the file now holds it, or why nothing changed.
    struct Outcome {
        bool changed = false;
        QString problem; // when nothing changed
        int64_t row = -1;
        List list;
    };

    // Why a list of `count` timers takes no more, or nothing: every program holds the list to what the
    // companion runs at once.
    static std::optional<QString> fullProblem(qsizetype count);

    // The standard settings file (UserDefaults::standardUserDefaults()) unless told otherwise.
    TNDTimerStore();
    explicit TNDTimerStore(UserDefaults &defaults);

    // The list in the file now.
    List load() const;
    static List decode(const QVariantMap &settings);
    // Puts the list under timerArray, timerEnds and timerStates; the dictionary's other keys stay as they
    // are.
    static void encode(const List &list, QVariantMap &settings);

    // The operations of the editor and the command line, which create the settings file when there is none.
    // `now` is the moment of the change, OOC seconds: a timer added or changed counts from it, whether or not
    // the companion runs, in its first round. add() appends, with the record's rowIndex set to its place.
    // change() keeps whether the timer repeats unless told.
    Outcome add(TNDTimerRecord record, double now, bool repeat = false);
    Outcome change(int64_t row, TNDTimerRecord record, double now,
                   const std::optional<TNDTimerRecord> &expected = std::nullopt,
                   std::optional<bool> repeat = std::nullopt);
    Outcome remove(int64_t row, const std::optional<TNDTimerRecord> &expected = std::nullopt);

    // The actions on one timer, of every program. A timer already as asked (a pause of a paused timer, a
    // resume of a counting one) is left alone: nothing changed, and no problem. A timer that has ended can be
    // neither paused nor resumed.
    // pause: stops the countdown with the time left at `now` (the whole duration for a timer that never
    // started). resume: counts on from the time left. restart: starts again from the whole duration in the
    // first round, done or not. snooze: counts `seconds` real seconds from `now` (kLongestSnooze at most), in
    // the round it was in.
    Outcome pause(int64_t row, double now, const std::optional<TNDTimerRecord> &expected = std::nullopt);
    Outcome resume(int64_t row, double now, const std::optional<TNDTimerRecord> &expected = std::nullopt);
    Outcome restart(int64_t row, double now, const std::optional<TNDTimerRecord> &expected = std::nullopt);
    Outcome snooze(int64_t row, double now, double seconds,
                   const std::optional<TNDTimerRecord> &expected = std::nullopt);

    // The operations of the companion, which never create the file: a timer that ended is marked "√" and
    // loses its end; a timer that (re)started, or began a new round, records its end (and round). An entry
    // that no longer holds the same timer (TNDTimerRecord::isSameTimer) is left alone.
    Outcome markDone(int64_t row, const std::optional<TNDTimerRecord> &expected = std::nullopt);
    struct End {
        int64_t row;
        TNDTimerRecord timer;
        std::optional<double> end;
        std::optional<int64_t> round = std::nullopt; // nothing: the round stays as stored
    };
    Outcome recordEnds(const std::vector<End> &ends);
    // Each timer's whole state, written against its own entry in one write; an entry that holds another
    // timer by now, or that is marked done, is left alone.
    struct StateAt {
        int64_t row;
        TNDTimerRecord timer;
        TNDTimerState state;
    };
    Outcome recordStates(const std::vector<StateAt> &states);

    // Keeps what a list read at `now` holds within what a timer could have: an end further off than the
    // timer's whole round and the longest snooze becomes its whole round from `now`; an end before 2001 is
    // `now` (a repeating timer's next round from `now`); a paused time longer than the round becomes the
    // round. Each correction is a line of the list's warnings (one line for many); the rows corrected are
    // returned, so that whoever counts them can write them back once.
    static std::vector<int64_t> bound(List &list, double now);

    // The countdown's rules (TNDCountdown), for the entries of a list. An entry that cannot be read stands
    // Unreadable and shows nothing.
    static double endMoment(const TNDTimerRecord &record, double now) {
        return TNDCountdown::endMoment(record, now);
    }
    static double roundLength(const TNDTimerRecord &record) { return TNDCountdown::roundLength(record); }
    static double secondsLeft(bool ic, double end, double now) { return TNDCountdown::secondsLeft(ic, end, now); }
    enum class Standing { Waiting, Running, Paused, Done, Unreadable };
    static Standing standing(const TNDTimerEntry &entry, double now);
    static double shownSeconds(const TNDTimerEntry &entry, double now);
    static QString shownText(const TNDTimerEntry &entry, double now);
    static int64_t roundAt(const TNDTimerEntry &entry, double now);

private:
    template <typename Change> Outcome update(Change &&change, bool createFile);
    template <typename Act>
    Outcome act(int64_t row, const std::optional<TNDTimerRecord> &expected, Act &&act);

    UserDefaults &m_defaults;
};
