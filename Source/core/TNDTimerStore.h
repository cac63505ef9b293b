#pragma once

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

// What the store keeps of a timer beside its eight-key record, which never holds more than those keys.
// Today the end moment; a paused timer's time left or a repeating timer's round would join it here.
struct TNDTimerState {
    // When the countdown ends or ended, OOC seconds on the wall clock; nothing for a timer that is not
    // counting (done, or never started: it starts from its whole duration when the companion starts).
    std::optional<double> end;

    bool operator==(const TNDTimerState &) const = default;
};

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

// The timer list both programs and the command line share: the settings file's timerArray (the records, by
// position) and, beside it, each timer's state under timerEnds (by the same position: a moment, or "" for
// none). The two are read and written together, in one locked read-modify-write of the file, so that a
// position never names one timer's record and another timer's end. Files whose timerEnds an older program
// wrote, with an integer end or with fewer entries than records, read the same way.
//
// An entry that cannot be read keeps its place (and its bytes in the file): every later position still names
// the same timer in every program. At most TND::kMaxTimers entries are in use; a hand-written file with more
// keeps the rest in the file, unused, and no timer is added while it is full.
//
// Every operation checks its row against the file as it is at that moment, and an `expected` record, when
// given, against the entry there: a list changed meanwhile by another program is refused, never written over
// at the wrong place. A settings file whose timerArray is not a list is left as it is, and every change is
// refused.
class TNDTimerStore {
public:
    struct List {
        std::vector<TNDTimerEntry> entries; // the places in use, at most TND::kMaxTimers
        QVariantList leftOver;              // the file's entries beyond those, kept as they are
        QVariantList leftOverEnds;          // their timerEnds entries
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

    // The standard settings file (UserDefaults::standardUserDefaults()) unless told otherwise.
    TNDTimerStore();
    explicit TNDTimerStore(UserDefaults &defaults);

    // The list in the file now.
    List load() const;
    static List decode(const QVariantMap &settings);
    // Puts the list under timerArray and timerEnds; the dictionary's other keys stay as they are.
    static void encode(const List &list, QVariantMap &settings);

    // The operations of the editor and the command line, which create the settings file when there is none.
    // `now` is the moment of the change, OOC seconds: a timer added or changed counts from it, whether or not
    // the companion runs. add() appends, with the record's rowIndex set to its place.
    Outcome add(TNDTimerRecord record, double now);
    Outcome change(int64_t row, TNDTimerRecord record, double now,
                   const std::optional<TNDTimerRecord> &expected = std::nullopt);
    Outcome remove(int64_t row, const std::optional<TNDTimerRecord> &expected = std::nullopt);

    // The operations of the companion, which never create the file: a timer that ended is marked "√" and
    // loses its end; a timer that (re)started records its end. An entry that no longer holds the same timer
    // (TNDTimerRecord::isSameTimer) is left alone.
    Outcome markDone(int64_t row, const std::optional<TNDTimerRecord> &expected = std::nullopt);
    struct End {
        int64_t row;
        TNDTimerRecord timer;
        std::optional<double> end;
    };
    Outcome recordEnds(const std::vector<End> &ends);

    // When a countdown that starts at `now` from the record's totalSeconds ends: after the first tick at
    // which fewer than one second of the timer's own kind is left, one tick a real second.
    static double endMoment(const TNDTimerRecord &record, double now);
    // Seconds of the timer's own kind a countdown shows at `now` for its end: the whole real seconds still to
    // come, counting the one under way, at the timer's rate. 0 once the end has come.
    static double secondsLeft(bool ic, double end, double now);

    // How a timer stands at `now`, as the lists and the command line tell it.
    enum class Standing { Waiting, Running, Done, Unreadable };
    static Standing standing(const TNDTimerEntry &entry, double now);
    // Seconds of the timer's own kind it shows at `now`: the whole duration while waiting, 0 when done.
    static double shownSeconds(const TNDTimerEntry &entry, double now);

private:
    template <typename Change> Outcome update(Change &&change, bool createFile);

    UserDefaults &m_defaults;
};
