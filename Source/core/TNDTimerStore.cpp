#include "core/TNDTimerStore.h"

#include "core/TNDContract.h"
#include "core/TNDTimerRecordCheck.h"
#include "platform/settings/NumberValues.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Every line names the key of the stored list it is about.
constexpr char kListUnusable[] =
    "The settings file's \"%1\" is %2, not a list of timer records; no timer is read, and the list is left "
    "as it is";
constexpr char kEntryUnreadable[] = "The settings file's \"%1\" entry %2 cannot be read: %3; it keeps its "
                                    "place, as a timer that does not run";
constexpr char kEntrySoftProblem[] = "The settings file's \"%1\" entry %2: %3";
constexpr char kListTooLong[] =
    "The settings file's \"%1\" holds %2 timers, more than the %3 the programs keep; "
    "the last %4 are left out, and kept in the file";
constexpr char kEndUnusable[] =
    "The settings file's \"%1\" entry %2 is %3, not a moment; the timer starts from its whole duration";
constexpr char kStateUnusable[] =
    "The settings file's \"%1\" entry %2 is %3, not a timer's state; the timer neither repeats nor is paused";
constexpr char kStateOfAnotherTimer[] =
    "The settings file's \"%1\" entry %2 belongs to no timer of the list (a "
    "program that does not keep it changed the list); it is let go";
constexpr char kStateValueUnusable[] = "The settings file's \"%1\" entry %2 has a \"%3\" that is %4; %5";
// A load's warnings beyond the first, told as one line.
constexpr char kWarningsSummed[] = "The settings file's timer list has %1 problems; the first: %2";
constexpr char kEndTooFar[] =
    "The settings file's \"%1\" entry %2 is %3 s away, more than a round of %4 s or a snooze could have "
    "left; the timer counts its whole round from now";
constexpr char kEndTooEarly[] =
    "The settings file's \"%1\" entry %2 lies before 2001, which no timer of these programs can have "
    "reached; %3";
constexpr char kEndsNow[] = "the timer ends now";
constexpr char kRoundFromNow[] = "the timer counts its whole round from now";
constexpr char kPausedTooLong[] =
    "The settings file's \"%1\" entry %2 is paused with %3 s left, more than its whole round of %4 s; it "
    "keeps its whole round";

constexpr char kListFull[] = "the list holds %1 timers, the most the companion runs at once";
constexpr char kChangedMeanwhile[] =
    "row %1 no longer holds the timer it held: the list was changed meanwhile";
constexpr char kUnreadableRow[] = "row %1 holds an entry of the settings file that cannot be read";
constexpr char kNoSettingsFile[] = "there is no settings file to keep it in";
constexpr char kNotWritten[] = "the settings file could not be written";
constexpr char kEnded[] = "the timer at row %1 has ended; Restart starts it again";

constexpr double kLongestLeft = TNDCountdown::kLongestLeft;
// 2001-01-01 00:00:00 UTC: no program that keeps timerEnds ran before it, so an end before it was never
// written by one.
constexpr double kEarliestEnd = 978307200.0;
// The most warnings of one load told one by one; more are told as one line.
constexpr qsizetype kMostWarnings = 3;
// How far a stored end may lie beyond a whole round: the moments of two programs differ by a little.
constexpr double kEndSlack = 2.0;

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

// An end as timerEnds holds it: a real or an integer number of OOC seconds. Nothing for anything else.
std::optional<double> storedEnd(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        break;
    default:
        return std::nullopt;
    }
    const double moment = value.toDouble();
    return std::isfinite(moment) ? std::optional<double>(moment) : std::nullopt;
}

QVariant endValue(const TNDTimerState &state) {
    return state.end ? QVariant(*state.end) : QVariant(QString());
}

// A timer's entry under timerStates: "" when it keeps nothing but its end.
QVariant stateValue(const TNDTimerEntry &entry) {
    if (!entry.record || entry.state.onlyEnd())
        return QString();
    QVariantMap state{{text(TND::kStateTimerKey), entry.record->toMap()},
                      {text(TND::kStateRepeatKey), entry.state.repeat},
                      {text(TND::kStateRoundKey), qint64(entry.state.round)}};
    if (entry.state.paused)
        state.insert(text(TND::kStatePausedKey), *entry.state.paused);
    return state;
}

// A timerStates entry as read: the timer it belongs to and what it keeps.
struct StoredState {
    std::optional<TNDTimerRecord> owner; // nothing: an empty entry, or one that cannot be used
    bool repeat = false;
    int64_t round = 1;
    std::optional<double> paused;
};

// Reads the timerStates entry `value` at `index`; what cannot be used is let go, with a line in `warnings`.
StoredState readState(const QVariant &value, qsizetype index, QStringList &warnings) {
    StoredState state;
    const QString key = text(TND::kTimerStatesKey);
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return state;
    const QVariantMap map = value.toMap();
    const TNDTimerRecord::Reading owner =
        TNDTimerRecord::fromMap(map.value(text(TND::kStateTimerKey)).toMap());
    if (value.typeId() != QMetaType::QVariantMap || !owner.record) {
        warnings << text(kStateUnusable).arg(key).arg(index).arg(PropertyList::kindOf(value));
        return state;
    }
    state.owner = owner.record;
    const auto unusable = [&](const char *name, const char *kind, const char *answer) {
        warnings << text(kStateValueUnusable).arg(key).arg(index).arg(text(name), text(kind), text(answer));
    };
    const QVariant repeat = map.value(text(TND::kStateRepeatKey));
    const NumberValues::Reading flag =
        NumberValues::read(repeat, NumberValues::Integers | NumberValues::Booleans);
    if (repeat.isValid() && (!flag.isRead() || *flag.value < 0 || *flag.value > 1))
        unusable(TND::kStateRepeatKey, "not a boolean", "the timer does not repeat");
    else
        state.repeat = flag.valueOr(0) == 1;
    const QVariant round = map.value(text(TND::kStateRoundKey));
    const NumberValues::Reading number = NumberValues::read(round, NumberValues::Integers);
    if (round.isValid() && (!number.isRead() || *number.value < 1))
        unusable(TND::kStateRoundKey, "not a whole number from 1", "it counts as the first round");
    else
        state.round = number.valueOr(1);
    const QVariant paused = map.value(text(TND::kStatePausedKey));
    if (!paused.isValid())
        return state;
    const std::optional<double> left = storedEnd(paused);
    if (!left || *left < 0.0 || *left > kLongestLeft)
        unusable(TND::kStatePausedKey, "not a number of seconds", "the timer is not paused");
    else
        state.paused = left;
    return state;
}

// Gives each readable entry the state that belongs to its timer: the one at its own place, or else one that
// a program which does not keep states left at another place when it added or removed a timer before it.
// A state whose timer is not in the list any more is let go, with a line in `warnings`.
void assignStates(std::vector<TNDTimerEntry> &entries, const QVariantList &states, QStringList &warnings) {
    std::vector<StoredState> read;
    read.reserve(size_t(states.size()));
    for (qsizetype i = 0; i < states.size(); ++i)
        read.push_back(readState(states[i], i, warnings));
    std::vector<bool> taken(read.size(), false);
    const auto belongs = [&](size_t index, const TNDTimerRecord &record) {
        return index < read.size() && !taken[index] && read[index].owner &&
               read[index].owner->isSameTimer(record);
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        TNDTimerEntry &entry = entries[i];
        if (!entry.record)
            continue;
        size_t found = i;
        if (!belongs(found, *entry.record)) {
            found = 0;
            while (found < read.size() && !belongs(found, *entry.record))
                ++found;
        }
        if (found >= read.size())
            continue;
        taken[found] = true;
        const StoredState &state = read[found];
        entry.state.repeat = state.repeat;
        entry.state.round = state.round;
        // A done timer, or one that a program which does not know pauses started again, is not paused.
        if (!entry.record->isDone() && !entry.state.end)
            entry.state.paused = state.paused;
    }
    for (size_t i = 0; i < read.size(); ++i) {
        if (read[i].owner && !taken[i])
            warnings << text(kStateOfAnotherTimer).arg(text(TND::kTimerStatesKey)).arg(i);
    }
}

enum class Step { Refused, Unchanged, Changed };

// A file with thousands of bad entries says so in one line, not thousands.
void summarise(QStringList &warnings) {
    if (warnings.size() <= kMostWarnings)
        return;
    warnings = QStringList{text(kWarningsSummed).arg(warnings.size()).arg(warnings.first())};
}

} // namespace

std::optional<QString> TNDTimerStore::List::rowProblem(int64_t row) const {
    return TNDTimerRecord::rowIndexProblem(row, count());
}

std::optional<QString> TNDTimerStore::fullProblem(qsizetype count) {
    if (count < TND::kMaxTimers)
        return std::nullopt;
    return text(kListFull).arg(TND::kMaxTimers);
}

TNDTimerStore::TNDTimerStore()
    : m_defaults(UserDefaults::standardUserDefaults()) {}

TNDTimerStore::TNDTimerStore(UserDefaults &defaults)
    : m_defaults(defaults) {}

TNDTimerStore::List TNDTimerStore::decode(const QVariantMap &settings) {
    List list;
    const QString listKey = text(TND::kTimerArrayKey);
    const QVariant stored = settings.value(listKey);
    if (!stored.isValid())
        return list;
    if (stored.typeId() != QMetaType::QVariantList) {
        list.problem = QStringLiteral("the settings file's \"%1\" is %2, not a list of timer records")
                           .arg(listKey, PropertyList::kindOf(stored));
        list.warnings << text(kListUnusable).arg(listKey, PropertyList::kindOf(stored));
        return list;
    }
    const QVariantList records = stored.toList();
    // Anything but a list of ends reads as no ends at all: every timer starts from its whole duration.
    const QVariant storedEnds = settings.value(text(TND::kTimerEndsKey));
    const QVariantList ends =
        storedEnds.typeId() == QMetaType::QVariantList ? storedEnds.toList() : QVariantList();
    const QVariant storedStates = settings.value(text(TND::kTimerStatesKey));
    const QVariantList states =
        storedStates.typeId() == QMetaType::QVariantList ? storedStates.toList() : QVariantList();
    const qsizetype used = std::min<qsizetype>(records.size(), TND::kMaxTimers);
    if (records.size() > used) {
        list.leftOver = records.mid(used);
        list.leftOverEnds = ends.mid(used);
        list.leftOverStates = states.mid(used);
        list.warnings << text(kListTooLong)
                             .arg(listKey)
                             .arg(records.size())
                             .arg(TND::kMaxTimers)
                             .arg(records.size() - used);
    }
    list.entries.reserve(size_t(used));
    for (qsizetype i = 0; i < used; ++i) {
        TNDTimerEntry entry;
        entry.stored = records[i];
        TNDTimerRecordCheck::Result read = TNDTimerRecordCheck::readEntry(records[i]);
        if (!read.record) {
            entry.problem = read.problem;
            list.warnings << text(kEntryUnreadable).arg(listKey).arg(i).arg(read.problem);
            list.entries.push_back(std::move(entry));
            continue;
        }
        if (!read.softProblem.isEmpty())
            list.warnings << text(kEntrySoftProblem).arg(listKey).arg(i).arg(read.softProblem);
        entry.record = std::move(read.record);
        // A done timer has no end to count to: what an older companion left there is let go.
        if (!entry.record->isDone() && i < ends.size()) {
            const QVariant &end = ends[i];
            entry.state.end = storedEnd(end);
            if (!entry.state.end && (end.typeId() != QMetaType::QString || !end.toString().isEmpty()))
                list.warnings
                    << text(kEndUnusable).arg(text(TND::kTimerEndsKey)).arg(i).arg(PropertyList::kindOf(end));
        }
        list.entries.push_back(std::move(entry));
    }
    // The states of the timers left over stay with them.
    assignStates(list.entries, records.size() > used ? states.mid(0, used) : states, list.warnings);
    summarise(list.warnings);
    return list;
}

namespace {

// The list's entries in use and those left over beyond them, as one list; the left-over part begins at the
// list's count even where the values in use are fewer.
QVariantList joined(QVariantList inUse, qsizetype count, const QVariantList &leftOver) {
    if (leftOver.isEmpty())
        return inUse;
    while (inUse.size() < count)
        inUse.append(QString());
    inUse.append(leftOver);
    return inUse;
}

} // namespace

void TNDTimerStore::encode(const List &list, QVariantMap &settings) {
    QVariantList records;
    QVariantList ends;
    QVariantList states;
    bool anyState = false;
    records.reserve(list.count() + list.leftOver.size());
    for (const TNDTimerEntry &entry : list.entries) {
        records.append(entry.stored);
        ends.append(endValue(entry.state));
        states.append(stateValue(entry));
        anyState = anyState || (entry.record && !entry.state.onlyEnd());
    }
    records.append(list.leftOver);
    settings.insert(text(TND::kTimerArrayKey), records);
    settings.insert(text(TND::kTimerEndsKey), joined(ends, list.count(), list.leftOverEnds));
    // Left out while no timer keeps a state, so that a file of timers that only count stays as it was.
    if (anyState || !list.leftOverStates.isEmpty())
        settings.insert(text(TND::kTimerStatesKey),
                        joined(anyState ? states : QVariantList(), list.count(), list.leftOverStates));
    else
        settings.remove(text(TND::kTimerStatesKey));
}

TNDTimerStore::List TNDTimerStore::load() const {
    return decode(m_defaults.dictionary().value_or(QVariantMap()));
}

// `change` edits a list and says whether it did, or why not. It runs once on the list as read before the
// lock, so that a refusal writes nothing at all, and once more under the lock on the list as it is then.
template <typename Change> TNDTimerStore::Outcome TNDTimerStore::update(Change &&change, bool createFile) {
    Outcome outcome;
    outcome.list = load();
    if (!outcome.list.problem.isEmpty()) {
        outcome.problem = outcome.list.problem;
        return outcome;
    }
    {
        List trial = outcome.list;
        const Step step = change(trial, &outcome.problem, &outcome.row);
        if (step != Step::Changed)
            return outcome;
    }
    Step step = Step::Refused;
    List written;
    const UserDefaults::WriteOutcome result = m_defaults.writeBack(
        [&](QVariantMap &settings) {
            List list = decode(settings);
            outcome.problem.clear();
            step = list.problem.isEmpty() ? change(list, &outcome.problem, &outcome.row) : Step::Refused;
            if (!list.problem.isEmpty())
                outcome.problem = list.problem;
            if (step == Step::Changed)
                encode(list, settings);
            written = std::move(list);
        },
        createFile ? UserDefaults::WriteMode::CreateFile : UserDefaults::WriteMode::OnlyIfFileExists);
    switch (result) {
    case UserDefaults::WriteOutcome::Written:
        outcome.changed = step == Step::Changed;
        outcome.list = std::move(written);
        break;
    case UserDefaults::WriteOutcome::Skipped:
        outcome.problem = text(kNoSettingsFile);
        break;
    case UserDefaults::WriteOutcome::Failed:
        outcome.problem = text(kNotWritten);
        break;
    }
    return outcome;
}

namespace {

// The entry at `row`, when it is there, can be read, and (given `expected`) still holds that timer.
TNDTimerEntry *entryAt(TNDTimerStore::List &list, int64_t row, const std::optional<TNDTimerRecord> &expected,
                       bool readable, QString *problem) {
    if (const std::optional<QString> outside = list.rowProblem(row)) {
        *problem = *outside;
        return nullptr;
    }
    TNDTimerEntry &entry = list.entries[size_t(row)];
    if (readable && !entry.record) {
        *problem = text(kUnreadableRow).arg(row);
        return nullptr;
    }
    if (expected && (!entry.record || !entry.record->isSameTimer(*expected))) {
        *problem = text(kChangedMeanwhile).arg(row);
        return nullptr;
    }
    return &entry;
}

// A record that is about to be stored, read back as any other program will read it.
std::optional<QString> recordProblem(const TNDTimerRecord &record) {
    const TNDTimerRecordCheck::Result read = TNDTimerRecordCheck::read(record.toMap());
    return read.record ? std::nullopt : std::optional<QString>(read.problem);
}

TNDTimerEntry newEntry(const TNDTimerRecord &record, double now, bool repeat) {
    TNDTimerEntry entry;
    entry.stored = record.toMap();
    entry.record = record;
    TNDCountdown countdown(record);
    countdown.start(now, repeat);
    entry.state = countdown.state();
    return entry;
}

// The record of `entry` with its done mark `done`, in the record and in the file's dictionary alike.
void setDone(TNDTimerEntry &entry, const QString &done) {
    if (entry.record->done() == done)
        return;
    entry.record->setDone(done);
    QVariantMap map = entry.map();
    map.insert(text(TND::kDoneKey), done);
    entry.stored = map;
}

// `apply` acts on the countdown of the entry; when it is taken, the entry takes the countdown's state and
// done mark. Returns whether it was taken.
template <typename Apply> bool onCountdown(TNDTimerEntry &entry, Apply &&apply) {
    TNDCountdown countdown(*entry.record, entry.state);
    if (!apply(countdown))
        return false;
    entry.state = countdown.state();
    setDone(entry, countdown.record().done());
    return true;
}

} // namespace

TNDTimerStore::Outcome TNDTimerStore::add(TNDTimerRecord record, double now, bool repeat) {
    return update(
        [&](List &list, QString *problem, int64_t *row) {
            if (const std::optional<QString> full = fullProblem(list.count())) {
                *problem = *full;
                return Step::Refused;
            }
            record.setRowIndex(list.count());
            if (const std::optional<QString> bad = recordProblem(record)) {
                *problem = *bad;
                return Step::Refused;
            }
            *row = list.count();
            list.entries.push_back(newEntry(record, now, repeat));
            return Step::Changed;
        },
        true);
}

TNDTimerStore::Outcome TNDTimerStore::change(int64_t row, TNDTimerRecord record, double now,
                                             const std::optional<TNDTimerRecord> &expected,
                                             std::optional<bool> repeat) {
    return update(
        [&](List &list, QString *problem, int64_t *changed) {
            TNDTimerEntry *entry = entryAt(list, row, expected, false, problem);
            if (!entry)
                return Step::Refused;
            if (const std::optional<QString> bad = recordProblem(record)) {
                *problem = *bad;
                return Step::Refused;
            }
            *entry = newEntry(record, now, repeat.value_or(entry->record && entry->state.repeat));
            *changed = row;
            return Step::Changed;
        },
        true);
}

TNDTimerStore::Outcome TNDTimerStore::remove(int64_t row, const std::optional<TNDTimerRecord> &expected) {
    return update(
        [&](List &list, QString *problem, int64_t *removed) {
            if (!entryAt(list, row, expected, false, problem))
                return Step::Refused;
            list.entries.erase(list.entries.begin() + row);
            *removed = row;
            return Step::Changed;
        },
        true);
}

// `act` changes the state of the readable entry at `row` (which still holds `expected`, when given).
template <typename Act>
TNDTimerStore::Outcome TNDTimerStore::act(int64_t row, const std::optional<TNDTimerRecord> &expected,
                                          Act &&act) {
    return update(
        [&](List &list, QString *problem, int64_t *acted) {
            TNDTimerEntry *entry = entryAt(list, row, expected, true, problem);
            if (!entry)
                return Step::Refused;
            *acted = row;
            const TNDTimerEntry before = *entry;
            if (std::optional<QString> refusal = act(*entry)) {
                *entry = before;
                *problem = *refusal;
                return Step::Refused;
            }
            return entry->state == before.state && entry->stored == before.stored ? Step::Unchanged
                                                                                  : Step::Changed;
        },
        true);
}

TNDTimerStore::Outcome TNDTimerStore::pause(int64_t row, double now,
                                            const std::optional<TNDTimerRecord> &expected) {
    return act(row, expected, [&](TNDTimerEntry &entry) -> std::optional<QString> {
        if (!onCountdown(entry, [&](TNDCountdown &countdown) { return countdown.pause(now); }))
            return text(kEnded).arg(row);
        return std::nullopt;
    });
}

TNDTimerStore::Outcome TNDTimerStore::resume(int64_t row, double now,
                                             const std::optional<TNDTimerRecord> &expected) {
    return act(row, expected, [&](TNDTimerEntry &entry) -> std::optional<QString> {
        if (!onCountdown(entry, [&](TNDCountdown &countdown) { return countdown.resume(now); }))
            return text(kEnded).arg(row);
        return std::nullopt;
    });
}

TNDTimerStore::Outcome TNDTimerStore::restart(int64_t row, double now,
                                              const std::optional<TNDTimerRecord> &expected) {
    return act(row, expected, [&](TNDTimerEntry &entry) -> std::optional<QString> {
        onCountdown(entry, [&](TNDCountdown &countdown) {
            countdown.restart(now);
            return true;
        });
        return std::nullopt;
    });
}

TNDTimerStore::Outcome TNDTimerStore::snooze(int64_t row, double now, double seconds,
                                             const std::optional<TNDTimerRecord> &expected) {
    return act(row, expected, [&](TNDTimerEntry &entry) -> std::optional<QString> {
        onCountdown(entry, [&](TNDCountdown &countdown) {
            countdown.snooze(now, seconds);
            return true;
        });
        return std::nullopt;
    });
}

TNDTimerStore::Outcome TNDTimerStore::markDone(int64_t row, const std::optional<TNDTimerRecord> &expected) {
    return update(
        [&](List &list, QString *problem, int64_t *marked) {
            TNDTimerEntry *entry = entryAt(list, row, expected, true, problem);
            if (!entry)
                return Step::Refused;
            *marked = row;
            if (entry->record->isDone() && !entry->state.end && !entry->state.paused)
                return Step::Unchanged;
            setDone(*entry, QString(QChar(TNDTimerRecord::kDoneMark)));
            entry->state.end.reset();
            entry->state.paused.reset();
            return Step::Changed;
        },
        false);
}

TNDTimerStore::Outcome TNDTimerStore::recordEnds(const std::vector<End> &ends) {
    return update(
        [&](List &list, QString *, int64_t *) {
            Step step = Step::Unchanged;
            for (const End &end : ends) {
                QString ignored;
                TNDTimerEntry *entry = entryAt(list, end.row, end.timer, true, &ignored);
                // A timer the list has marked done keeps no end.
                if (!entry || entry->record->isDone())
                    continue;
                TNDTimerState state = entry->state;
                state.end = end.end;
                if (end.end)
                    state.paused.reset();
                state.round = end.round.value_or(state.round);
                if (state == entry->state)
                    continue;
                entry->state = state;
                step = Step::Changed;
            }
            return step;
        },
        false);
}

std::vector<int64_t> TNDTimerStore::bound(List &list, double now) {
    std::vector<int64_t> corrected;
    QStringList warnings;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        TNDTimerEntry &entry = list.entries[i];
        if (!entry.record)
            continue;
        TNDTimerState &state = entry.state;
        const double length = roundLength(*entry.record);
        const QString endsKey = text(TND::kTimerEndsKey);
        if (state.end && *state.end < kEarliestEnd) {
            warnings
                << text(kEndTooEarly).arg(endsKey).arg(i).arg(text(state.repeat ? kRoundFromNow : kEndsNow));
            state.end = state.repeat ? now + length : now;
        } else if (state.end && *state.end - now > std::max(length, kLongestSnooze) + kEndSlack) {
            warnings << text(kEndTooFar).arg(endsKey).arg(i).arg(*state.end - now, 0, 'g', 6).arg(length);
            state.end = now + length;
        } else if (state.paused && (!(*state.paused >= 0.0) || *state.paused > length + kEndSlack)) {
            warnings << text(kPausedTooLong)
                            .arg(text(TND::kTimerStatesKey))
                            .arg(i)
                            .arg(*state.paused, 0, 'g', 6)
                            .arg(length);
            state.paused = length;
        } else {
            continue;
        }
        corrected.push_back(int64_t(i));
    }
    summarise(warnings);
    list.warnings << warnings;
    return corrected;
}

TNDTimerStore::Outcome TNDTimerStore::recordStates(const std::vector<StateAt> &states) {
    return update(
        [&](List &list, QString *, int64_t *) {
            Step step = Step::Unchanged;
            for (const StateAt &at : states) {
                QString ignored;
                TNDTimerEntry *entry = entryAt(list, at.row, at.timer, true, &ignored);
                // A timer the list has marked done meanwhile keeps its mark.
                if (!entry || entry->record->isDone() || entry->state == at.state)
                    continue;
                entry->state = at.state;
                step = Step::Changed;
            }
            return step;
        },
        false);
}

TNDTimerStore::Standing TNDTimerStore::standing(const TNDTimerEntry &entry, double now) {
    if (!entry.record)
        return Standing::Unreadable;
    switch (TNDCountdown(*entry.record, entry.state).standing(now)) {
    case TNDCountdown::Standing::Waiting:
        return Standing::Waiting;
    case TNDCountdown::Standing::Running:
        return Standing::Running;
    case TNDCountdown::Standing::Paused:
        return Standing::Paused;
    default:
        return Standing::Done;
    }
}

double TNDTimerStore::shownSeconds(const TNDTimerEntry &entry, double now) {
    return entry.record ? TNDCountdown(*entry.record, entry.state).shownSeconds(now) : 0.0;
}

QString TNDTimerStore::shownText(const TNDTimerEntry &entry, double now) {
    return entry.record ? TNDCountdown(*entry.record, entry.state).shownText(now) : TNDTimerRecord::formated(0);
}

int64_t TNDTimerStore::roundAt(const TNDTimerEntry &entry, double now) {
    return entry.record ? TNDCountdown(*entry.record, entry.state).roundAt(now) : entry.state.round;
}
