#include "menu/TNDTimerList.h"

#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDSettings.h"
#include "core/TNDTimerMessages.h"
#include "core/TNDTimerRecordCheck.h"
#include "menu/TNDCompanionNotices.h"
#include "menu/timerObject.h"
#include "platform/CalendarFormat.h"
#include "platform/Clock.h"
#include "platform/ColorArchive.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/InternationalSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <optional>

namespace {

constexpr char kRefusedMessage[] = "%s refused: %s; nothing changed";
constexpr char kAddRefusedMessage[] =
    "%s refused: %s; its place is kept, as a timer that does not run, so that later positions still agree";
constexpr char kSoftProblemMessage[] = "%s: %s";

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

void refuse(const char *note, const QString &problem) {
    qWarning(kRefusedMessage, note, qPrintable(problem));
}

// The desktop notification of a timer's end. %1 names the timer by its duration and kind, %2 is the moment of
// the end, %3 the round that ended, %4 the round that began, %5 the number of rounds missed.
constexpr char kTimerIC[] = "%1 IC timer";
constexpr char kTimerReal[] = "%1 timer";
constexpr char kMomentIC[] = "%1 IC";
constexpr char kEnded[] = "The %1 ended at %2.";
constexpr char kRoundEnded[] = "Round %3 of the %1 ended at %2; round %4 has begun.";
constexpr char kRoundMissed[] =
    "Round %3 of the %1 ended at %2, while the companion was not running; round %4 has begun.";
constexpr char kRoundsMissed[] =
    "%5 rounds of the %1 were missed, the last (round %3) at %2; round %4 has begun.";
// The notice's action that counts a timer that ended again for TNDTimerList::kSnoozeSeconds.
constexpr char kSnoozeAction[] = "snooze";
constexpr char kSnoozeLabel[] = "Snooze 5 min";
constexpr char kActionRefusedMessage[] = "%s of the timer at row %lld refused: %s";

// A record that came from elsewhere, with its colour, or nothing with why not.
struct Checked {
    std::optional<TNDTimerRecord> record;
    QColor windowColor;
    QString problem;
    QString softProblem;
};

// The colour of a record the store has checked.
QColor colorOf(const TNDTimerRecord &record) {
    return ColorArchive::unarchivedColor(record.windowColor()).value_or(QColor(Qt::white));
}

Checked check(const QVariantMap &map) {
    Checked checked;
    TNDTimerRecordCheck::Result read = TNDTimerRecordCheck::read(map);
    if (!read.record) {
        checked.problem = read.problem;
        return checked;
    }
    checked.windowColor = colorOf(*read.record);
    checked.record = std::move(read.record);
    checked.softProblem = read.softProblem;
    return checked;
}

} // namespace

TNDTimerList::TNDTimerList(DistributedNotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_notices(new TNDCompanionNotices(this)) {
    connect(m_notices, &TNDCompanionNotices::clicked, this, &TNDTimerList::timersPaneRequested);
    connect(m_notices, &TNDCompanionNotices::actionChosen, this, [this](quint64 notice, const QString &key) {
        if (key != text(kSnoozeAction))
            return;
        for (const auto &[sent, timer] : m_snoozable) {
            if (sent == notice && timer)
                snooze(indexOf(timer));
        }
    });
}

TNDTimerList::~TNDTimerList() = default;

void TNDTimerList::observe() {
    m_center.addObserver(
        text(TND::kAddTimerNote), [this](const Notification &note) { addTimer(note.userInfo); }, this);
    m_center.addObserver(
        text(TND::kChangeTimerNote), [this](const Notification &note) { changeTimer(note.userInfo); }, this);
    m_center.addObserver(
        text(TND::kRemoveTimerNote), [this](const Notification &note) { removeTimer(note.userInfo); }, this);
    using Action = TNDTimerMessages::Action;
    for (const Action action : {Action::Pause, Action::Resume, Action::Restart, Action::Snooze})
        m_center.addObserver(
            text(TNDTimerMessages::actionNote(action)),
            [this, action](const Notification &note) { timerActed(action, note.userInfo); }, this);
    NotificationCenter::defaultCenter().addObserver(
        text(TND::kTimerWindowDoneNote), [this](const Notification &note) { doneTimer(note.object); }, this);
}

namespace {

// The timer's name in its notices, "00:05:00 IC timer", and a moment of it, "08:00 IC" or "22:13".
QString timerName(const TNDTimerRecord &record) {
    return text(record.ic() ? kTimerIC : kTimerReal).arg(record.time());
}

QString momentText(const TNDTimerRecord &record, double moment) {
    if (record.ic())
        return text(kMomentIC).arg(TNDCompanionNotices::icTimeAt(*TNDKestmoorDate::sharedDate(), moment));
    return CalendarFormat::expand(InternationalSettings::timeFormat(), moment);
}

} // namespace

void TNDTimerList::announceEnd(const timerObject &timer) {
    if (!TNDSettings::timerEndNotifications())
        return;
    const TNDTimerRecord &record = timer.timerInfo();
    const double ended = timer.endMoment().value_or(Clock::now());
    const quint64 notice =
        m_notices->send(record.title(), text(kEnded).arg(timerName(record), momentText(record, ended)),
                        {{text(kSnoozeAction), text(kSnoozeLabel)}});
    if (m_snoozable.size() >= TNDCompanionNotices::kRememberedNotices)
        m_snoozable.removeFirst();
    m_snoozable.append({notice, QPointer<timerObject>(timerAt(indexOf(&timer)))});
}

void TNDTimerList::announceRound(const timerObject &timer) {
    if (!TNDSettings::timerEndNotifications())
        return;
    const TNDTimerRecord &record = timer.timerInfo();
    const int64_t rounds = timer.roundsEnded();
    const char *form = rounds > 1 ? kRoundsMissed : timer.endedUnseen() ? kRoundMissed : kRoundEnded;
    QString body = text(form)
                       .arg(timerName(record), momentText(record, timer.lastEnd()))
                       .arg(timer.round() - 1)
                       .arg(timer.round());
    if (rounds > 1)
        body = body.arg(rounds);
    m_notices->send(record.title(), body);
}

void TNDTimerList::recordEnds() {
    std::vector<TNDTimerStore::End> ends;
    for (size_t i = 0; i < m_timerArray.size(); ++i) {
        const timerObject *timer = m_timerArray[i].get();
        if (timer && timer->isCounting())
            ends.push_back({int64_t(i), timer->timerInfo(), timer->endMoment()});
    }
    if (!ends.empty())
        m_store.recordEnds(ends);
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

std::unique_ptr<timerObject> TNDTimerList::makeTimer(const TNDTimerRecord &record,
                                                     const QColor &windowColor) {
    std::vector<int64_t> taken;
    for (const std::unique_ptr<timerObject> &other : m_timerArray) {
        if (other && other->theWindow()->isVisible())
            taken.push_back(other->place());
    }
    std::unique_ptr<timerObject> timer =
        timerObject::timerWithDict(record, windowColor, timerObject::freePlace(record.rowIndex(), taken));
    connect(timer.get(), &timerObject::actionRequested, this,
            [this, made = timer.get()](timerObject::Action action) { act(indexOf(made), action); });
    return timer;
}

bool TNDTimerList::followState(qsizetype position, const TNDTimerStore::List &stored) {
    timerObject *timer = timerAt(position);
    if (!timer || position >= stored.count())
        return false;
    const TNDTimerEntry &entry = stored.entries[size_t(position)];
    if (!entry.record || !entry.record->isSameTimer(timer->timerInfo()) ||
        (!entry.state.paused && (!entry.state.end || entry.record->isDone())))
        return false;
    timer->applyState(entry.state);
    return true;
}

void TNDTimerList::followStoredEnd(qsizetype position) {
    timerObject *timer = timerAt(position);
    if (!timer || !timer->isCounting())
        return;
    if (followState(position, m_store.load()))
        return;
    // The sender keeps no end for it (an older program): this start is the timer's end to keep.
    recordEnds();
}

bool TNDTimerList::addTimer(const QVariantMap &userInfo) {
    const Checked read = check(userInfo);
    QString problem = read.problem;
    if (count() >= TND::kMaxTimers)
        problem =
            QStringLiteral("%1 timers are running, the most the companion runs at once").arg(TND::kMaxTimers);
    if (!problem.isEmpty()) {
        qWarning(kAddRefusedMessage, TND::kAddTimerNote, qPrintable(problem));
        m_timerArray.push_back(nullptr);
        return false;
    }
    if (!read.softProblem.isEmpty())
        qWarning(kSoftProblemMessage, TND::kAddTimerNote, qPrintable(read.softProblem));
    m_timerArray.push_back(makeTimer(*read.record, read.windowColor));
    followStoredEnd(count() - 1);
    return true;
}

bool TNDTimerList::changeTimer(const QVariantMap &userInfo) {
    QString problem;
    const std::optional<int64_t> rowIndex = TNDTimerMessages::rowIndex(userInfo, &problem);
    if (!rowIndex) {
        refuse(TND::kChangeTimerNote, problem);
        return false;
    }
    if (const std::optional<QString> outside = TNDTimerRecord::rowIndexProblem(*rowIndex, count())) {
        refuse(TND::kChangeTimerNote, *outside);
        return false;
    }
    const std::optional<QVariantMap> info = TNDTimerMessages::timerInfo(userInfo, &problem);
    if (!info) {
        refuse(TND::kChangeTimerNote, problem);
        return false;
    }
    const Checked read = check(*info);
    if (!read.record) {
        refuse(TND::kChangeTimerNote, read.problem);
        return false;
    }
    if (!read.softProblem.isEmpty())
        qWarning(kSoftProblemMessage, TND::kChangeTimerNote, qPrintable(read.softProblem));
    std::unique_ptr<timerObject> &timer = m_timerArray[size_t(*rowIndex)];
    // The place of an entry that could not be read gets its first timer.
    if (timer)
        timer->mergeWithDict(*read.record, read.windowColor);
    else
        timer = makeTimer(*read.record, read.windowColor);
    followStoredEnd(*rowIndex);
    return true;
}

bool TNDTimerList::removeTimer(const QVariantMap &userInfo) {
    QString problem;
    const std::optional<int64_t> rowIndex = TNDTimerMessages::rowIndex(userInfo, &problem);
    if (!rowIndex) {
        refuse(TND::kRemoveTimerNote, problem);
        return false;
    }
    if (const std::optional<QString> outside = TNDTimerRecord::rowIndexProblem(*rowIndex, count())) {
        refuse(TND::kRemoveTimerNote, *outside);
        return false;
    }
    removeAt(*rowIndex);
    return true;
}

void TNDTimerList::removeAt(qsizetype position) {
    const auto place = m_timerArray.begin() + position;
    if (*place) {
        (*place)->stopCountdown();
        (*place)->hideWindow();
    }
    m_timerArray.erase(place);
}

bool TNDTimerList::doneTimer(const QObject *finished) {
    const qsizetype position = indexOf(finished);
    if (position < 0)
        return false;
    const timerObject &timer = *m_timerArray[size_t(position)];
    if (timer.isCounting()) {
        // A repeating timer began its next round: the store keeps it, and no program hears of an end.
        m_store.recordEnds({{int64_t(position), timer.timerInfo(), timer.endMoment(), timer.round()}});
        announceRound(timer);
        return true;
    }
    const TNDTimerMessages::Message done = TNDTimerMessages::done(position);
    m_center.post(done.name, done.userInfo);
    m_store.markDone(position, timer.timerInfo());
    announceEnd(timer);
    return true;
}

bool TNDTimerList::timerActed(TNDTimerMessages::Action action, const QVariantMap &userInfo) {
    const char *note = TNDTimerMessages::actionNote(action);
    QString problem;
    const std::optional<int64_t> rowIndex = TNDTimerMessages::rowIndex(userInfo, &problem);
    if (!rowIndex) {
        refuse(note, problem);
        return false;
    }
    if (const std::optional<QString> outside = TNDTimerRecord::rowIndexProblem(*rowIndex, count())) {
        refuse(note, *outside);
        return false;
    }
    // The store may hold another timer there by now (a change that this list hears of next): that one's own
    // notification follows.
    return followState(*rowIndex, m_store.load());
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
    // Every program follows when it hears the message, this one included: a removal then, in the order the
    // bus gives every program, and a change of state at once as well.
    if (action != timerObject::Action::Remove)
        followState(position, outcome.list);
    if (!m_center.post(message.name, message.userInfo) && action == timerObject::Action::Remove) {
        // Without a bus nobody hears it, this program included. The menu that asked belongs to the timer:
        // the timer goes once the menu's click is over.
        QMetaObject::invokeMethod(
            this,
            [this, gone = QPointer<timerObject>(timer)] {
                const qsizetype place = indexOf(gone);
                if (place >= 0)
                    removeAt(place);
            },
            Qt::QueuedConnection);
    }
    return true;
}

bool TNDTimerList::snooze(qsizetype position) {
    const timerObject *timer = timerAt(position);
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
    followState(position, outcome.list);
    const TNDTimerMessages::Message snoozed =
        TNDTimerMessages::acted(TNDTimerMessages::Action::Snooze, position);
    m_center.post(snoozed.name, snoozed.userInfo);
    return true;
}

void TNDTimerList::loadTimers() {
    loadTimers(m_store.load());
}

void TNDTimerList::loadTimers(const TNDTimerStore::List &list) {
    for (const QString &warning : list.warnings)
        qWarning("%s", qPrintable(warning));
    for (qsizetype i = 0; i < list.count(); ++i) {
        const TNDTimerEntry &entry = list.entries[size_t(i)];
        if (!entry.record) {
            m_timerArray.push_back(nullptr);
            continue;
        }
        m_timerArray.push_back(makeTimer(*entry.record, colorOf(*entry.record)));
        m_timerArray.back()->applyState(entry.state);
    }
    recordEnds();
}
