#include "menu/TNDTimerList.h"

#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDSettings.h"
#include "core/TNDTimerMessages.h"
#include "menu/TNDCompanionNotices.h"
#include "menu/timerObject.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/bus/NotificationCenter.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/FileWatch.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/CalendarFormat.h"
#include "platform/time/Clock.h"
#include "platform/time/InternationalSettings.h"
#include "platform/time/WallClockChange.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// The desktop notification of a timer's end. %1 names the timer by its duration and kind, %2 is the moment of
// the end, %3 the round that ended, %4 the round that began, %n the number of rounds missed.
//: %1 the timer's duration, "00:05:00"; IC: the game's time
constexpr char kTimerIC[] = QT_TRANSLATE_NOOP("TNDTimerList", "%1 IC timer");
//: %1 the timer's duration, "00:05:00"
constexpr char kTimerReal[] = QT_TRANSLATE_NOOP("TNDTimerList", "%1 timer");
//: %1 an IC time of day, "08:00"
constexpr char kMomentIC[] = QT_TRANSLATE_NOOP("TNDTimerList", "%1 IC");
//: %1 the timer's name, "00:05:00 IC timer"; %2 the moment it ended, "08:00 IC" or "22:13"
constexpr char kEnded[] = QT_TRANSLATE_NOOP("TNDTimerList", "The %1 ended at %2.");
//: %1 the timer's name, "00:05:00 timer"; %2 the moment; %3 the round that ended; %4 the round that began
constexpr char kRoundEnded[] =
    QT_TRANSLATE_NOOP("TNDTimerList", "Round %3 of the %1 ended at %2; round %4 has begun.");
constexpr char kRoundMissed[] = QT_TRANSLATE_NOOP(
    "TNDTimerList",
    "Round %3 of the %1 ended at %2, while the companion was not running; round %4 has begun.");
//: %n rounds missed (always 2 or more); %1 the timer's name; %2 the moment of the last; %3 its round; %4 the
//: round that began
constexpr char kRoundsMissed[] = QT_TRANSLATE_N_NOOP(
    "TNDTimerList", "%n rounds of the %1 were missed, the last (round %3) at %2; round %4 has begun.");
// The rounds of several timers in one notice: a line each, "Title: " and the text above, so many at most.
constexpr char kRoundsTogether[] = QT_TRANSLATE_N_NOOP("TNDTimerList", "%n timers began a new round");
//: %1 the timer's title, %2 what happened to it
constexpr char kRoundLine[] = QT_TRANSLATE_NOOP("TNDTimerList", "%1: %2");
//: %n the number of further timers left out of the notice
constexpr char kMoreRounds[] = QT_TRANSLATE_N_NOOP("TNDTimerList", "… and %n more.");
constexpr qsizetype kMostRoundLines = 5;
// The notice's action that counts a timer that ended again for TNDTimerList::kSnoozeSeconds.
constexpr char kSnoozeAction[] = "snooze";
//: the button of a timer's end notice that rings it again in five minutes
constexpr char kSnoozeLabel[] = QT_TRANSLATE_NOOP("TNDTimerList", "Snooze 5 min");
constexpr char kActionRefusedMessage[] = "%s of the timer at row %lld refused: %s";
constexpr char kWallClockStepped[] = "The wall clock moved by %.3f s; the ends of %d timers moved with it";

// Two moments that stand for the same end: written by one program and read back by another, or moved by the
// same step of the wall clock.
constexpr double kSameMoment = 1e-3;

QString text(const char *latin1) {
    return QString::fromUtf8(latin1);
}

// A text of the notices in the user's language; with `count`, its %n form.
QString noticeText(const char *source, int count = -1) {
    return QCoreApplication::translate("TNDTimerList", source, nullptr, count);
}

// The colour of a record the store has checked.
QColor colorOf(const TNDTimerRecord &record) {
    return ColorArchive::unarchivedColor(record.windowColor()).value_or(QColor(Qt::white));
}

// Whether a countdown toward `shown` counts toward `stored` or one of the later rounds that follow from it.
bool sameEnd(const TNDTimerRecord &record, bool repeat, double shown, double stored) {
    if (!repeat || shown <= stored)
        return std::abs(shown - stored) < kSameMoment;
    const double length = TNDCountdown::roundLength(record);
    const double rounds = std::round((shown - stored) / length);
    return std::abs(stored + rounds * length - shown) < kSameMoment;
}

// The timer's name in its notices, "00:05:00 IC timer", and a moment of it, "08:00 IC" or "22:13".
QString timerName(const TNDTimerRecord &record) {
    return noticeText(record.ic() ? kTimerIC : kTimerReal).arg(record.time());
}

QString momentText(const TNDTimerRecord &record, double moment) {
    if (record.ic())
        return noticeText(kMomentIC).arg(
            TNDCompanionNotices::icTimeAt(*TNDKestmoorDate::sharedDate(), moment));
    return CalendarFormat::expand(InternationalSettings::timeFormat(), moment);
}

} // namespace

TNDTimerList::TNDTimerList(DistributedNotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_notices(new TNDCompanionNotices(this))
    , m_wallOffset(Clock::now() - Clock::monotonicNow()) {
    connect(m_notices, &TNDCompanionNotices::clicked, this, [this](quint64 notice) {
        // The notice of a timer's end opens on that timer while the list still holds it.
        for (const auto &[sent, timer] : m_snoozable) {
            const qsizetype position = sent == notice && timer ? indexOf(timer) : -1;
            if (position >= 0) {
                Q_EMIT timerRequested(position);
                return;
            }
        }
        Q_EMIT timersPaneRequested();
    });
    connect(m_notices, &TNDCompanionNotices::actionChosen, this, [this](quint64 notice, const QString &key) {
        if (key != text(kSnoozeAction))
            return;
        for (const auto &[sent, timer] : m_snoozable) {
            if (sent == notice && timer)
                snooze(indexOf(timer));
        }
    });
    m_syncSoon.setSingleShot(true);
    m_syncSoon.setInterval(0);
    connect(&m_syncSoon, &QTimer::timeout, this, qOverload<>(&TNDTimerList::sync));
    m_roundNotice.setSingleShot(true);
    connect(&m_roundNotice, &QTimer::timeout, this, &TNDTimerList::tellRounds);
    m_keepRounds.setSingleShot(true);
    connect(&m_keepRounds, &QTimer::timeout, this, &TNDTimerList::keepRounds);
}

TNDTimerList::~TNDTimerList() = default;

void TNDTimerList::start() {
    const char *notes[] = {TND::kAddTimerNote, TND::kChangeTimerNote, TND::kRemoveTimerNote};
    for (const char *note : notes)
        m_center.addObserver(
            text(note), [this](const Notification &) { syncSoon(); }, this);
    using Action = TNDTimerMessages::Action;
    for (const Action action : {Action::Pause, Action::Resume, Action::Restart, Action::Snooze})
        m_center.addObserver(
            text(TNDTimerMessages::actionNote(action)), [this](const Notification &) { syncSoon(); }, this);
    if (FileWatch *settings = UserDefaults::standardUserDefaults().fileWatch())
        connect(settings, &FileWatch::changed, this, &TNDTimerList::syncSoon);
    connect(&WallClockChange::shared(), &WallClockChange::changed, this, &TNDTimerList::wallClockChanged);
    NotificationCenter::defaultCenter().addObserver(
        text(TND::kTimerWindowDoneNote), [this](const Notification &note) { doneTimer(note.object); }, this);
    m_wallOffset = Clock::now() - Clock::monotonicNow();
    sync();
}

void TNDTimerList::syncSoon() {
    m_syncSoon.start();
}

bool TNDTimerList::sync() {
    return sync(m_store.load());
}

bool TNDTimerList::follows(const timerObject &timer, const TNDTimerEntry &entry) {
    const TNDTimerState &state = entry.state;
    const TNDTimerRecord &record = *entry.record;
    if (timer.repeats() != state.repeat)
        return false;
    if (state.paused)
        return timer.isPaused() && std::abs(*timer.pausedLeft() - *state.paused) < kSameMoment;
    if (record.isDone())
        return !timer.isCounting() && !timer.isPaused();
    if (!state.end)
        return timer.isCounting();
    if (!timer.endMoment() || timer.isPaused())
        return false;
    // A window that ended toward this very end has told it: the store has not marked it done yet.
    return sameEnd(record, state.repeat, *timer.endMoment(), *state.end) &&
           (timer.isCounting() || timer.timerInfo().isDone());
}

void TNDTimerList::follow(timerObject &timer, const TNDTimerEntry &entry, qsizetype position,
                          std::vector<TNDTimerStore::StateAt> &keep) {
    const TNDTimerState &state = entry.state;
    if (state.paused || state.end) {
        timer.applyState(state);
        return;
    }
    if (entry.record->isDone()) {
        timer.endQuietly();
        return;
    }
    // No end in the file: the countdown starts from the whole duration now, and its end is kept.
    if (!timer.isCounting())
        timer.mergeWithDict(*entry.record, colorOf(*entry.record));
    timer.applyState(state);
    TNDTimerState counting = state;
    counting.end = timer.endMoment();
    keep.push_back({int64_t(position), *entry.record, counting});
}

std::unique_ptr<timerObject> TNDTimerList::makeTimer(const TNDTimerRecord &record,
                                                     const std::vector<int64_t> &taken) {
    std::unique_ptr<timerObject> timer =
        timerObject::timerWithDict(record, colorOf(record), timerObject::freePlace(record.rowIndex(), taken));
    connect(timer.get(), &timerObject::actionRequested, this,
            [this, made = timer.get()](timerObject::Action action) { act(indexOf(made), action); });
    return timer;
}

bool TNDTimerList::sync(TNDTimerStore::List stored) {
    m_syncSoon.stop();
    const double now = Clock::now();
    const std::vector<int64_t> corrected = TNDTimerStore::bound(stored, now);
    tellWarnings(stored.warnings);

    std::vector<std::unique_ptr<timerObject>> old = std::move(m_timerArray);
    std::vector<std::unique_ptr<timerObject>> next(stored.entries.size());
    std::vector<bool> kept(old.size(), false);
    const auto keep = [&](size_t from, size_t to) {
        next[to] = std::move(old[from]);
        kept[from] = true;
    };
    // Each stored timer finds its window by its record: at its own place first, then anywhere.
    for (size_t i = 0; i < next.size(); ++i) {
        const std::optional<TNDTimerRecord> &record = stored.entries[i].record;
        if (!record)
            continue;
        const auto holds = [&](size_t j) {
            return !kept[j] && old[j] && old[j]->timerInfo().isSameTimer(*record);
        };
        if (i < old.size() && holds(i)) {
            keep(i, i);
            continue;
        }
        for (size_t j = 0; j < old.size(); ++j) {
            if (holds(j)) {
                keep(j, i);
                break;
            }
        }
    }
    bool changed = false;
    std::vector<bool> fresh(next.size(), false);
    // A changed timer keeps the window of its place.
    for (size_t i = 0; i < next.size() && i < old.size(); ++i) {
        const TNDTimerEntry &entry = stored.entries[i];
        if (next[i] || !entry.record || kept[i] || !old[i])
            continue;
        keep(i, i);
        next[i]->mergeWithDict(*entry.record, colorOf(*entry.record));
        fresh[i] = true;
    }
    // The windows of timers that are gone.
    for (size_t j = 0; j < old.size(); ++j) {
        if (old[j] && !kept[j]) {
            old[j]->stopCountdown();
            old[j]->hideWindow();
            old[j].reset();
            changed = true;
        }
    }
    std::vector<int64_t> taken;
    for (const std::unique_ptr<timerObject> &timer : next) {
        if (timer && timer->theWindow()->isVisible())
            taken.push_back(timer->place());
    }
    m_timerArray = std::move(next);
    std::vector<TNDTimerStore::StateAt> toKeep;
    for (size_t i = 0; i < m_timerArray.size(); ++i) {
        const TNDTimerEntry &entry = stored.entries[i];
        if (!entry.record)
            continue;
        std::unique_ptr<timerObject> &timer = m_timerArray[i];
        if (!timer) {
            timer = makeTimer(*entry.record, taken);
            fresh[i] = true;
        } else if (!fresh[i] && follows(*timer, entry)) {
            continue;
        }
        follow(*timer, entry, qsizetype(i), toKeep);
        if (timer->theWindow()->isVisible())
            taken.push_back(timer->place());
        changed = true;
    }
    // Whether the windows show their titles is the settings file's to say, like the timers themselves.
    const bool titles = TNDSettings::timerWindowTitles();
    for (const std::unique_ptr<timerObject> &timer : m_timerArray) {
        if (timer && timer->showsTitle() != titles) {
            timer->showTitle(titles);
            changed = true;
        }
    }
    for (const int64_t row : corrected) {
        const TNDTimerEntry &entry = stored.entries[size_t(row)];
        const timerObject *timer = timerAt(row);
        if (!timer ||
            std::any_of(toKeep.begin(), toKeep.end(), [&](const auto &at) { return at.row == row; }))
            continue;
        TNDTimerState state = entry.state;
        if (timer->isCounting())
            state.end = timer->endMoment();
        toKeep.push_back({row, *entry.record, state});
    }
    if (!toKeep.empty())
        m_store.recordStates(toKeep);
    return changed;
}

void TNDTimerList::tellWarnings(const QStringList &warnings) {
    if (warnings == m_toldWarnings)
        return;
    m_toldWarnings = warnings;
    for (const QString &warning : warnings)
        qWarning("%s", qPrintable(warning));
}

void TNDTimerList::announceEnd(const timerObject &timer) {
    const TNDTimerRecord &record = timer.timerInfo();
    const double ended = timer.endMoment().value_or(Clock::now());
    const QPointer<timerObject> ringing(timerAt(indexOf(&timer)));
    TNDCompanionNotices::Telling telling;
    telling.kind = TNDCompanionNotices::Kind::TimerEnd;
    telling.summary = record.title();
    telling.body = noticeText(kEnded).arg(timerName(record), momentText(record, ended));
    telling.actions = {{text(kSnoozeAction), noticeText(kSnoozeLabel)}};
    // Without its notice the end is still heard.
    telling.notice = TNDSettings::timerEndNotifications();
    telling.windows = {ringing ? QPointer<QWidget>(ringing->theWindow()) : QPointer<QWidget>()};
    // The ring is over once the timer counts again, is paused or is gone.
    telling.stillDue = [ringing] {
        return ringing && !ringing->isCounting() && !ringing->isPaused() && ringing->timerInfo().isDone();
    };
    const quint64 notice = m_notices->tell(telling);
    if (notice == 0)
        return;
    if (m_snoozable.size() >= TNDCompanionNotices::kRememberedNotices)
        m_snoozable.removeFirst();
    m_snoozable.append({notice, ringing});
}

void TNDTimerList::tellRounds() {
    std::vector<Round> rounds = std::move(m_rounds);
    m_rounds.clear();
    if (rounds.empty())
        return;
    m_roundToldAt = Clock::monotonicNow();
    TNDCompanionNotices::Telling telling;
    telling.kind = TNDCompanionNotices::Kind::TimerRound;
    telling.notice = TNDSettings::timerEndNotifications();
    const auto body = [](const Round &round) {
        const char *form = round.ended > 1 ? kRoundsMissed : round.unseen ? kRoundMissed : kRoundEnded;
        return noticeText(form, round.ended > 1 ? int(std::min<int64_t>(round.ended, INT_MAX)) : -1)
            .arg(timerName(round.record), momentText(round.record, round.lastEnd))
            .arg(round.round - 1)
            .arg(round.round);
    };
    if (rounds.size() == 1) {
        telling.summary = rounds.front().record.title();
        telling.body = body(rounds.front());
        m_notices->tell(telling);
        return;
    }
    QStringList lines;
    for (const Round &round : rounds) {
        if (lines.size() == kMostRoundLines) {
            lines << noticeText(kMoreRounds, int(qsizetype(rounds.size()) - kMostRoundLines));
            break;
        }
        lines << noticeText(kRoundLine).arg(round.record.title(), body(round));
    }
    telling.summary = noticeText(kRoundsTogether, int(rounds.size()));
    telling.body = lines.join(u'\n');
    m_notices->tell(telling);
}

void TNDTimerList::keepRoundsSoon() {
    m_roundsToKeep = true;
    if (m_keepRounds.isActive())
        return;
    const double wait = m_roundsKeptAt + kRoundsKeptEvery - Clock::monotonicNow();
    m_keepRounds.start(std::clamp(int(std::ceil(wait * 1000.0)), 0, int(kRoundsKeptEvery * 1000.0)));
}

void TNDTimerList::keepRounds() {
    m_keepRounds.stop();
    if (!m_roundsToKeep)
        return;
    m_roundsToKeep = false;
    m_roundsKeptAt = Clock::monotonicNow();
    std::vector<TNDTimerStore::StateAt> states;
    for (size_t i = 0; i < m_timerArray.size(); ++i) {
        const timerObject *timer = m_timerArray[i].get();
        if (timer && timer->repeats() && timer->isCounting())
            states.push_back({int64_t(i), timer->timerInfo(),
                              TNDTimerState{timer->endMoment(), std::nullopt, true, timer->round()}});
    }
    if (!states.empty())
        m_store.recordStates(states);
}

bool TNDTimerList::isRinging() const {
    return m_notices->isRinging();
}

timerObject *TNDTimerList::timerAt(qsizetype index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return m_timerArray[size_t(index)].get();
}

qsizetype TNDTimerList::indexOf(const QObject *timer) const {
    for (size_t i = 0; i < m_timerArray.size(); ++i) {
        if (m_timerArray[i].get() == timer)
            return qsizetype(i);
    }
    return -1;
}

bool TNDTimerList::doneTimer(const QObject *finished) {
    const qsizetype position = indexOf(finished);
    if (position < 0)
        return false;
    const timerObject &timer = *m_timerArray[size_t(position)];
    if (timer.isCounting()) {
        // A repeating timer began its next round: no program hears of an end, and the file is written
        // later, with the other rounds told meanwhile.
        m_rounds.push_back(
            {timer.timerInfo(), timer.round(), timer.roundsEnded(), timer.lastEnd(), timer.endedUnseen()});
        const double wait = m_roundToldAt + kRoundNoticesEvery - Clock::monotonicNow();
        if (!m_roundNotice.isActive())
            m_roundNotice.start(std::clamp(int(std::ceil(wait * 1000.0)), 0, int(kRoundNoticesEvery * 1000)));
        keepRoundsSoon();
        return true;
    }
    const TNDTimerMessages::Message done = TNDTimerMessages::done(position);
    m_center.post(done.name, done.userInfo);
    m_store.markDone(position, timer.timerInfo());
    announceEnd(timer);
    return true;
}

bool TNDTimerList::act(qsizetype position, timerObject::Action action) {
    if (action == timerObject::Action::OpenTindral) {
        Q_EMIT timersPaneRequested();
        return true;
    }
    timerObject *timer = timerAt(position);
    if (!timer)
        return false;
    using Message = TNDTimerMessages::Action;
    const double now = Clock::now();
    const TNDTimerRecord expected = timer->timerInfo();
    TNDTimerStore::Outcome outcome;
    TNDTimerMessages::Message message;
    switch (action) {
    case timerObject::Action::Pause:
        outcome = m_store.pause(position, now, expected);
        message = TNDTimerMessages::acted(Message::Pause, position);
        break;
    case timerObject::Action::Resume:
        outcome = m_store.resume(position, now, expected);
        message = TNDTimerMessages::acted(Message::Resume, position);
        break;
    case timerObject::Action::Restart:
        outcome = m_store.restart(position, now, expected);
        message = TNDTimerMessages::acted(Message::Restart, position);
        break;
    default:
        outcome = m_store.remove(position, expected);
        message = TNDTimerMessages::removed(position);
        break;
    }
    if (!outcome.changed) {
        if (!outcome.problem.isEmpty())
            qWarning(kActionRefusedMessage, qPrintable(message.name), qlonglong(position),
                     qPrintable(outcome.problem));
        return outcome.problem.isEmpty();
    }
    // The window shows the new state at once; the list follows the file on the next turn of the event loop,
    // never from inside the menu of a timer it may take away.
    if (action != timerObject::Action::Remove && position < outcome.list.count() &&
        outcome.list.entries[size_t(position)].record) {
        std::vector<TNDTimerStore::StateAt> ignored;
        follow(*timer, outcome.list.entries[size_t(position)], position, ignored);
    }
    m_center.post(message.name, message.userInfo);
    syncSoon();
    return true;
}

bool TNDTimerList::snooze(qsizetype position) {
    timerObject *timer = timerAt(position);
    // A timer restarted, changed or removed since its notice keeps what was done with it.
    if (!timer || timer->isCounting() || timer->isPaused() || !timer->timerInfo().isDone())
        return false;
    const TNDTimerStore::Outcome outcome =
        m_store.snooze(position, Clock::now(), kSnoozeSeconds, timer->timerInfo());
    if (!outcome.changed) {
        qWarning(kActionRefusedMessage, TND::kSnoozeTimerNote, qlonglong(position),
                 qPrintable(outcome.problem));
        return false;
    }
    std::vector<TNDTimerStore::StateAt> ignored;
    follow(*timer, outcome.list.entries[size_t(position)], position, ignored);
    const TNDTimerMessages::Message snoozed =
        TNDTimerMessages::acted(TNDTimerMessages::Action::Snooze, position);
    m_center.post(snoozed.name, snoozed.userInfo);
    syncSoon();
    return true;
}

void TNDTimerList::wallClockChanged() {
    const double offset = Clock::now() - Clock::monotonicNow();
    const double step = offset - m_wallOffset;
    m_wallOffset = offset;
    if (std::abs(step) < kSmallestStep)
        return;
    const TNDTimerStore::List stored = m_store.load();
    std::vector<TNDTimerStore::StateAt> moved;
    for (size_t i = 0; i < m_timerArray.size(); ++i) {
        timerObject *timer = m_timerArray[i].get();
        if (!timer || !timer->endMoment())
            continue;
        const double before = *timer->endMoment();
        timer->shiftEnd(step);
        if (!timer->isCounting() || i >= size_t(stored.count()))
            continue;
        const TNDTimerEntry &entry = stored.entries[i];
        // Only an end this window counts to: one another program wrote after the step is right as it is.
        if (!entry.record || !entry.record->isSameTimer(timer->timerInfo()) || !entry.state.end ||
            !sameEnd(*entry.record, entry.state.repeat, before, *entry.state.end))
            continue;
        TNDTimerState state = entry.state;
        state.end = *state.end + step;
        moved.push_back({int64_t(i), *entry.record, state});
    }
    if (moved.empty())
        return;
    qInfo(kWallClockStepped, step, int(moved.size()));
    m_store.recordStates(moved);
}
