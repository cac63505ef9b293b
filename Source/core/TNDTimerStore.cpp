#include "core/TNDTimerStore.h"

#include "core/TNDContract.h"
#include "core/TNDTimerRecordCheck.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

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

constexpr char kListFull[] = "the list holds %1 timers, the most the companion runs at once";
constexpr char kChangedMeanwhile[] =
    "row %1 no longer holds the timer it held: the list was changed meanwhile";
constexpr char kUnreadableRow[] = "row %1 holds an entry of the settings file that cannot be read";
constexpr char kNoSettingsFile[] = "there is no settings file to keep it in";
constexpr char kNotWritten[] = "the settings file could not be written";

// About 31 million years: keeps an absurd end from overflowing the arithmetic of a countdown.
constexpr double kLongestLeft = 1e15;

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

enum class Step { Refused, Unchanged, Changed };

} // namespace

std::optional<QString> TNDTimerStore::List::rowProblem(int64_t row) const {
    return TNDTimerRecord::rowIndexProblem(row, count());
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
    const qsizetype used = std::min<qsizetype>(records.size(), TND::kMaxTimers);
    if (records.size() > used) {
        list.leftOver = records.mid(used);
        list.leftOverEnds = ends.mid(used);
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
    return list;
}

void TNDTimerStore::encode(const List &list, QVariantMap &settings) {
    QVariantList records;
    QVariantList ends;
    records.reserve(list.count() + list.leftOver.size());
    ends.reserve(list.count() + list.leftOverEnds.size());
    for (const TNDTimerEntry &entry : list.entries) {
        records.append(entry.stored);
        ends.append(endValue(entry.state));
    }
    records.append(list.leftOver);
    if (!list.leftOverEnds.isEmpty()) {
        while (ends.size() < list.count())
            ends.append(QString());
        ends.append(list.leftOverEnds);
    }
    settings.insert(text(TND::kTimerArrayKey), records);
    settings.insert(text(TND::kTimerEndsKey), ends);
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

TNDTimerEntry newEntry(const TNDTimerRecord &record, double now) {
    TNDTimerEntry entry;
    entry.stored = record.toMap();
    entry.record = record;
    if (!record.isDone())
        entry.state.end = TNDTimerStore::endMoment(record, now);
    return entry;
}

} // namespace

TNDTimerStore::Outcome TNDTimerStore::add(TNDTimerRecord record, double now) {
    return update(
        [&](List &list, QString *problem, int64_t *row) {
            if (list.count() >= TND::kMaxTimers) {
                *problem = text(kListFull).arg(TND::kMaxTimers);
                return Step::Refused;
            }
            record.setRowIndex(list.count());
            if (const std::optional<QString> bad = recordProblem(record)) {
                *problem = *bad;
                return Step::Refused;
            }
            *row = list.count();
            list.entries.push_back(newEntry(record, now));
            return Step::Changed;
        },
        true);
}

TNDTimerStore::Outcome TNDTimerStore::change(int64_t row, TNDTimerRecord record, double now,
                                             const std::optional<TNDTimerRecord> &expected) {
    return update(
        [&](List &list, QString *problem, int64_t *changed) {
            TNDTimerEntry *entry = entryAt(list, row, expected, false, problem);
            if (!entry)
                return Step::Refused;
            if (const std::optional<QString> bad = recordProblem(record)) {
                *problem = *bad;
                return Step::Refused;
            }
            *entry = newEntry(record, now);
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

TNDTimerStore::Outcome TNDTimerStore::markDone(int64_t row, const std::optional<TNDTimerRecord> &expected) {
    return update(
        [&](List &list, QString *problem, int64_t *marked) {
            TNDTimerEntry *entry = entryAt(list, row, expected, true, problem);
            if (!entry)
                return Step::Refused;
            *marked = row;
            if (entry->record->isDone() && !entry->state.end)
                return Step::Unchanged;
            const QString done = QString(QChar(TNDTimerRecord::kDoneMark));
            entry->record->setDone(done);
            QVariantMap map = entry->map();
            map.insert(text(TND::kDoneKey), done);
            entry->stored = map;
            entry->state.end.reset();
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
                if (!entry || entry->record->isDone() || entry->state.end == end.end)
                    continue;
                entry->state.end = end.end;
                step = Step::Changed;
            }
            return step;
        },
        false);
}

double TNDTimerStore::endMoment(const TNDTimerRecord &record, double now) {
    const std::optional<double> total = TNDTimerRecord::decimalValue(record.totalSeconds());
    // The countdown works in single precision, one step of 45/11 or 1 a tick, as the companion's windows do.
    const float left = total && *total > 0.0 ? float(std::min(*total, kLongestLeft)) : 0.0f;
    const float step = record.ic() ? 45.0f / 11.0f : 1.0f;
    // The tick at which the time left first falls below one second; the first tick at the earliest.
    const double ticks = std::max(1.0, std::floor((double(left) - 1.0) / double(step)) + 1.0);
    return now + ticks;
}

double TNDTimerStore::secondsLeft(bool ic, double end, double now) {
    const double left = end - now; // real seconds
    if (!(left > 0.0))
        return 0.0;
    // With 7.3 s left a countdown shows 8: the next tick in 0.3 s shows 7, and the eighth ends it.
    // At the timer's exact rate, so that 11 s of an IC timer show 45 IC seconds, not 44.99999.
    return std::ceil(std::min(left, kLongestLeft)) * (ic ? 45.0 / 11.0 : 1.0);
}

TNDTimerStore::Standing TNDTimerStore::standing(const TNDTimerEntry &entry, double now) {
    if (!entry.record)
        return Standing::Unreadable;
    if (entry.record->isDone())
        return Standing::Done;
    if (!entry.state.end)
        return Standing::Waiting;
    return *entry.state.end <= now ? Standing::Done : Standing::Running;
}

double TNDTimerStore::shownSeconds(const TNDTimerEntry &entry, double now) {
    switch (standing(entry, now)) {
    case Standing::Waiting:
        return std::max(0.0, TNDTimerRecord::decimalValue(entry.record->totalSeconds()).value_or(0.0));
    case Standing::Running:
        return secondsLeft(entry.record->ic(), *entry.state.end, now);
    default:
        return 0.0;
    }
}
