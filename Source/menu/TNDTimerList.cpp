#include "menu/TNDTimerList.h"

#include "core/TNDContract.h"
#include "core/TNDSettings.h"
#include "core/TNDKestmoorDate.h"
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

// The desktop notification of a timer's end.
constexpr char kEndedIC[] = "The %1 IC timer ended at %2 IC.";
constexpr char kEndedReal[] = "The %1 timer ended at %2.";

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
}

TNDTimerList::~TNDTimerList() = default;

void TNDTimerList::observe() {
    m_center.addObserver(
        text(TND::kAddTimerNote), [this](const Notification &note) { addTimer(note.userInfo); }, this);
    m_center.addObserver(
        text(TND::kChangeTimerNote), [this](const Notification &note) { changeTimer(note.userInfo); }, this);
    m_center.addObserver(
        text(TND::kRemoveTimerNote), [this](const Notification &note) { removeTimer(note.userInfo); }, this);
    NotificationCenter::defaultCenter().addObserver(
        text(TND::kTimerWindowDoneNote), [this](const Notification &note) { doneTimer(note.object); }, this);
}

void TNDTimerList::announceEnd(const timerObject &timer) {
    if (!TNDSettings::timerEndNotifications())
        return;
    const TNDTimerRecord &record = timer.timerInfo();
    const double ended = timer.endMoment().value_or(Clock::now());
    const QString body =
        record.ic()
            ? text(kEndedIC).arg(record.time(),
                                 TNDCompanionNotices::icTimeAt(*TNDKestmoorDate::sharedDate(), ended))
            : text(kEndedReal)
                  .arg(record.time(), CalendarFormat::expand(InternationalSettings::timeFormat(), ended));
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
    return timerObject::timerWithDict(record, windowColor, timerObject::freePlace(record.rowIndex(), taken));
}

void TNDTimerList::followStoredEnd(qsizetype position) {
    timerObject *timer = timerAt(position);
    if (!timer || !timer->isCounting())
        return;
    const TNDTimerStore::List stored = m_store.load();
    if (position < stored.count()) {
        const TNDTimerEntry &entry = stored.entries[size_t(position)];
        if (entry.record && entry.record->isSameTimer(timer->timerInfo()) && !entry.record->isDone() &&
            entry.state.end) {
            timer->resumeUntil(*entry.state.end);
            return;
        }
    }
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
    const auto position = m_timerArray.begin() + *rowIndex;
    if (*position) {
        (*position)->stopCountdown();
        (*position)->hideWindow();
    }
    m_timerArray.erase(position);
    return true;
}

bool TNDTimerList::doneTimer(const QObject *finished) {
    const qsizetype position = indexOf(finished);
    if (position < 0)
        return false;
    const TNDTimerMessages::Message done = TNDTimerMessages::done(position);
    m_center.post(done.name, done.userInfo);
    const timerObject &timer = *m_timerArray[size_t(position)];
    m_store.markDone(position, timer.timerInfo());
    announceEnd(timer);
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
        if (entry.state.end)
            m_timerArray.back()->resumeUntil(*entry.state.end);
    }
    recordEnds();
}
