#include "menu/TNDAlertList.h"

#include "core/TNDAlertStore.h"
#include "core/TNDClockTexts.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "menu/TNDCompanionNotices.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"
#include "platform/time/WallClockChange.h"

#include <algorithm>
#include <cmath>

namespace {

// The first %s is always the key of the stored list.
constexpr char kEntrySkippedMessage[] =
    "The settings file's \"%s\" entry %lld cannot be read: %s; the alert is skipped and kept in the file "
    "as it is";
constexpr char kListUnusableMessage[] =
    "The settings file's \"%s\" is %s, not a list of alerts; no alerts are scheduled";
constexpr char kListTooLongMessage[] =
    "The settings file's \"%s\" holds more than %d alerts; the last %lld are left out";
constexpr char kNotTurnedOffMessage[] =
    "The \"once\" alert %s at entry %lld of the settings file's \"%s\" fired but was not turned off: %s";
constexpr char kToldNotKeptMessage[] = "The alert %s at entry %lld of the settings file's \"%s\" fired, but "
                                       "the settings file does not keep it under \"%s\": %s";

// The body of an alert's notice: the event's IC time, then its real local date and time.
//: %1 the event's IC time of day, %2 its real (OOC) date and time
constexpr char kAlertBody[] = QT_TRANSLATE_NOOP("TNDAlertList", "At %1 IC (%2).");
constexpr char kLateAlertBody[] = QT_TRANSLATE_NOOP("TNDAlertList", "At %1 IC (%2). This alert is late.");

// OOC seconds (30 days) a search for occurrences goes through at most, about 123 of a daily event. Every
// event comes again well within it (a lunar cycle is 591360 s), and the longest lead (one day) is shorter.
constexpr double kSearchSpan = 30.0 * 86400.0;
// OOC seconds (the search span) an occurrence told may lie ahead of the wall clock, set back after it was
// told or before a start, and still count as told with every occurrence before it. Further ahead, it was
// told by a clock that was wrong (or this one is): the alert starts again from now rather than stay quiet
// for longer than a search can go through.
constexpr double kClockSetBack = kSearchSpan;

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

// Why a write of the alert list did not happen; empty when it did.
QString writeProblem(UserDefaults::WriteOutcome outcome) {
    if (outcome == UserDefaults::WriteOutcome::Skipped)
        return QStringLiteral("the settings file is missing or cannot be read");
    if (outcome == UserDefaults::WriteOutcome::Failed)
        return QStringLiteral("the settings file could not be written");
    return {};
}

} // namespace

TNDAlertList::TNDAlertList(DistributedNotificationCenter &center, TNDKestmoorDate &clock, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_clock(clock)
    , m_notices(new TNDCompanionNotices(this))
    , m_corrections(corrections()) {
    connect(m_notices, &TNDCompanionNotices::clicked, this, &TNDAlertList::alertsPaneRequested);
    m_tick.setSingleShot(true);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &TNDAlertList::tick);
}

TNDAlertList::~TNDAlertList() = default;

void TNDAlertList::observe() {
    m_center.addObserver(
        text(TND::kAlertsChangedNote), [this](const Notification &) { reload(); }, this);
    // The clock takes the new offset from the same notification; the tick after it sees the change.
    m_center.addObserver(
        text(TND::kUpdateICSecondsOffsetNote),
        [this](const Notification &) {
            QMetaObject::invokeMethod(
                this, [this] { tick(); }, Qt::QueuedConnection);
        },
        this);
}

void TNDAlertList::start() {
    m_ticking = true;
    connect(&WallClockChange::shared(), &WallClockChange::changed, this, [this] { tick(); });
    reload();
}

KestmoorCalendar::Corrections TNDAlertList::corrections() const {
    return {m_clock.daylightSavings(), m_clock.icSecondsOffset()};
}

double TNDAlertList::reschedulingFrom(double now) const {
    // The wall clock set back: the occurrences after the new now, those that fired excepted. New corrections
    // move every occurrence; the last tick looked at every one whose IC time the old clock had shown by then,
    // so the search goes on from the moment the new clock shows that IC time. An occurrence the new offset
    // brings before now, which no tick saw, fires (late if it lies far enough back); one it takes after now
    // that fired already is not found again.
    if (now < m_lastTick || !std::isfinite(m_lastTick))
        return now;
    const double from =
        KestmoorCalendar::oocTime(KestmoorCalendar::icTime(m_lastTick, m_corrections), corrections());
    return std::isfinite(from) ? from : now;
}

bool TNDAlertList::needsRescheduling(double now) const {
    // Every moment moves with the offset; a wall clock set back may bring occurrences before the ones waited
    // for (none that fired: those stay fired).
    const KestmoorCalendar::Corrections current = corrections();
    return current.daylightSavings != m_corrections.daylightSavings ||
           current.icSecondsOffset != m_corrections.icSecondsOffset || now < m_lastTick;
}

void TNDAlertList::reload() {
    loadAlerts(TNDAlertStore().load());
}

void TNDAlertList::loadAlerts(const TNDAlertStore::List &list) {
    const double now = Clock::now();
    const bool moved = needsRescheduling(now);
    const double from = moved ? reschedulingFrom(now) : now;
    m_corrections = corrections();
    m_lastTick = now;
    std::vector<Entry> held = std::move(m_entries);
    m_entries.clear();
    std::vector<bool> taken(held.size(), false);
    // An alert that is still in the list, at its place or another, keeps its moment and what it has fired.
    const auto carried = [&](const TNDAlertRecord &record, qsizetype index) -> const Entry * {
        std::optional<size_t> found;
        for (size_t i = 0; i < held.size(); ++i) {
            if (taken[i] || !(held[i].record == record))
                continue;
            if (!found || held[i].index == index)
                found = i;
        }
        if (!found)
            return nullptr;
        taken[*found] = true;
        return &held[*found];
    };

    if (!list.told.problem.isEmpty())
        qWarning("%s", qPrintable(list.told.problem));
    if (!list.notAList.isEmpty()) {
        qWarning(kListUnusableMessage, TND::kAlertArrayKey, qPrintable(list.notAList));
        scheduleTick(now);
        return;
    }
    if (list.pastLimitCount() > 0)
        qWarning(kListTooLongMessage, TND::kAlertArrayKey, TND::kMaxAlerts, qlonglong(list.pastLimitCount()));
    for (qsizetype i = 0; i < list.entries.size(); ++i) {
        const TNDAlertStore::Entry &stored = list.entries[i];
        if (stored.pastLimit)
            break;
        if (!stored.record) {
            qWarning(kEntrySkippedMessage, TND::kAlertArrayKey, qlonglong(i), qPrintable(stored.problem));
            continue;
        }
        if (!stored.isTold())
            continue;
        Entry entry;
        entry.index = i;
        entry.stored = stored.stored;
        entry.record = *stored.record;
        // What the file keeps as told counts as fired: a start, or another program, may know of a later
        // occurrence than this list.
        const std::optional<double> told = list.told.of(stored.stored);
        if (const Entry *before = carried(entry.record, i)) {
            entry.firedEvent = before->firedEvent;
            const bool toldLater = told && *told > entry.firedEvent;
            if (toldLater)
                entry.firedEvent = *told;
            // A repeating alert left without a moment looks again; a "once" alert that fired does not.
            if (before->due && !moved && !toldLater)
                entry.due = before->due;
            else if (before->due || entry.record.repeats())
                entry.due = following(entry, from);
        } else if (told) {
            // The occurrences after the one told: those that came while the companion was not running are
            // told (late) at the next tick, the latest of them once; one told that lies ahead of now, the
            // clock set back meanwhile, keeps it and those before it quiet.
            entry.firedEvent = *told;
            const double lead = double(entry.record.leadMinutes()) * 60.0;
            entry.due = following(entry, std::clamp(*told - lead, now - kSearchSpan, now));
        } else {
            entry.due = following(entry, now);
        }
        m_entries.push_back(entry);
    }
    scheduleTick(now);
}

std::optional<TNDAlertRecord::Due> TNDAlertList::following(const Entry &entry, double after) const {
    const double lead = double(entry.record.leadMinutes()) * 60.0;
    TNDAlertRecord::Due due = entry.record.nextDue(after, m_corrections);
    // Occurrences of one event lie at least kDistinctOccurrences apart, so one found less than that after the
    // occurrence fired is that occurrence again: seen from another refresh a fraction of a second away, or
    // moved by a new offset. One whose alert moment lies over kClockSetBack after `after` was fired before
    // the wall clock went back that far: the alert then starts again from `after` rather than wait through
    // every occurrence up to it.
    const double fired = (entry.firedEvent - lead) - after > kClockSetBack
                             ? -std::numeric_limits<double>::infinity()
                             : entry.firedEvent + KestmoorEvents::kDistinctOccurrences;
    while (due.eventMoment < fired) {
        const TNDAlertRecord::Due next =
            entry.record.nextDue(due.alertMoment + KestmoorEvents::kSameOccurrence, m_corrections);
        if (!(next.alertMoment > due.alertMoment))
            break;
        due = next;
    }
    // The clock finds no occurrence at all only where the doubles no longer move: the alert then waits for
    // none rather than fire at every tick.
    if (!(due.eventMoment > after + lead) || due.eventMoment < fired)
        return std::nullopt;
    return due;
}

int TNDAlertList::tick() {
    const double now = Clock::now();
    if (needsRescheduling(now)) {
        const double from = reschedulingFrom(now);
        m_corrections = corrections();
        for (Entry &entry : m_entries) {
            if (entry.due || entry.record.repeats())
                entry.due = following(entry, from);
        }
    }
    m_lastTick = now;

    int firedCount = 0;
    for (Entry &entry : m_entries) {
        if (entry.due && entry.due->alertMoment <= now) {
            fire(entry, now);
            ++firedCount;
        }
    }
    scheduleTick(now);
    return firedCount;
}

void TNDAlertList::fire(Entry &entry, double now) {
    TNDAlertRecord::Due firing = *entry.due;
    const bool late = now - firing.alertMoment > kLateAfter;
    if (late) {
        // Of the occurrences that passed unseen, the latest is told, once. It lies within kSearchSpan of now:
        // the search starts there when the moment waited for lies further back.
        if (now - firing.alertMoment > kSearchSpan) {
            const TNDAlertRecord::Due recent = entry.record.nextDue(now - kSearchSpan, m_corrections);
            if (recent.alertMoment > firing.alertMoment && recent.alertMoment <= now)
                firing = recent;
        }
        for (;;) {
            entry.firedEvent = firing.eventMoment;
            const std::optional<TNDAlertRecord::Due> next = following(entry, firing.alertMoment);
            if (!next || next->alertMoment > now || next->alertMoment <= firing.alertMoment)
                break;
            firing = *next;
        }
    }
    entry.firedEvent = firing.eventMoment;
    // Kept before it is told: a companion that ends in between has told it once rather than twice.
    if (entry.record.repeats())
        keepTold(entry);

    const QString icTime = TNDCompanionNotices::icTimeAt(m_clock, firing.eventMoment);
    const QString realTime = m_clock.oocTextWithFormat(TNDClockTexts::userOOCFormat(), firing.eventMoment);
    QString body = tr(late ? kLateAlertBody : kAlertBody).arg(icTime, realTime);
    if (!entry.record.note().isEmpty())
        body += QLatin1Char('\n') + entry.record.note();
    TNDCompanionNotices::Telling telling;
    telling.kind = TNDCompanionNotices::Kind::Alert;
    telling.summary = entry.record.eventTitle();
    telling.body = body;
    m_notices->tell(telling);

    if (entry.record.repeats()) {
        entry.due = following(entry, std::max(firing.alertMoment, now));
    } else {
        entry.due.reset();
        turnOff(entry);
    }
    Q_EMIT fired(entry.index, firing.eventMoment, late);
}

void TNDAlertList::turnOff(const Entry &entry) {
    // The file as it is now: the entry seen at the alert's place, else the one equal to it elsewhere.
    TNDAlertStore::Edit edit;
    edit.kind = TNDAlertStore::Edit::Kind::TurnOff;
    edit.index = entry.index;
    edit.seen = entry.stored;
    const TNDAlertStore::Result result =
        TNDAlertStore().apply({edit}, UserDefaults::WriteMode::OnlyIfFileExists);
    QString problem = writeProblem(result.outcome);
    if (problem.isEmpty() && result.refused) {
        problem =
            result.refused->why == TNDAlertStore::Refusal::NotAlone
                ? QStringLiteral("another alert stands at its place now and %1 entries elsewhere are like it")
                      .arg(result.refused->alike)
                : QStringLiteral("it is no longer in the list");
    }
    if (!problem.isEmpty()) {
        qWarning(kNotTurnedOffMessage, qPrintable(entry.record.eventName()), qlonglong(entry.index),
                 TND::kAlertArrayKey, qPrintable(problem));
        return;
    }
    if (result.changed)
        m_center.post(text(TND::kAlertsChangedNote));
}

void TNDAlertList::keepTold(const Entry &entry) {
    TNDAlertStore::Edit edit;
    edit.kind = TNDAlertStore::Edit::Kind::Told;
    edit.index = entry.index;
    edit.seen = entry.stored;
    edit.told = entry.firedEvent;
    const TNDAlertStore::Result result =
        TNDAlertStore().apply({edit}, UserDefaults::WriteMode::OnlyIfFileExists);
    // An entry changed or gone meanwhile has nothing to keep: its record would go with it.
    const QString problem = writeProblem(result.outcome);
    if (!problem.isEmpty())
        qWarning(kToldNotKeptMessage, qPrintable(entry.record.eventName()), qlonglong(entry.index),
                 TND::kAlertArrayKey, TND::kAlertsToldKey, qPrintable(problem));
}

qsizetype TNDAlertList::count() const {
    return std::count_if(m_entries.begin(), m_entries.end(),
                         [](const Entry &entry) { return entry.due.has_value(); });
}

std::optional<TNDAlertRecord::Due> TNDAlertList::dueAt(qsizetype index) const {
    for (const Entry &entry : m_entries) {
        if (entry.index == index)
            return entry.due;
    }
    return std::nullopt;
}

std::optional<double> TNDAlertList::nextMoment() const {
    std::optional<double> nearest;
    for (const Entry &entry : m_entries) {
        if (entry.due && (!nearest || entry.due->alertMoment < *nearest))
            nearest = entry.due->alertMoment;
    }
    return nearest;
}

void TNDAlertList::scheduleTick(double now) {
    if (!m_ticking)
        return;
    const std::optional<double> nearest = nextMoment();
    if (!nearest) {
        m_tick.stop();
        return;
    }
    m_tick.start(Clock::millisecondsUntil(*nearest, now));
}
