/*
 * Supplies the Alerts table with one row per list entry and keeps the Next alert column current.
 * setList and setClock both rebuild m_nextTexts and m_earliest through computeNextMoments.
 * scheduleTick then arms a single-shot timer for m_earliest, but only while live. When the timer
 * fires or the wall clock changes, tick either rewrites the texts or re-arms. data() reads only
 * the stored list and texts, so it never touches the clock.
 */
#include "app/alertTableModel.h"

#include "core/TNDClockTexts.h"
#include "core/TNDKestmoorDate.h"
#include "platform/time/Clock.h"
#include "platform/time/WallClockChange.h"

#include <QCoreApplication>

#include <array>

namespace {

// The headers' order matches the Column enum, which headerData indexes by section.
constexpr std::array<const char *, alertTableModel::ColumnCount> kHeaders{
    QT_TRANSLATE_NOOP("alertTableModel", "Event"),
    //: the column of how many real minutes before the event an alert comes
    QT_TRANSLATE_NOOP("alertTableModel", "Lead"),
    //: the column of whether an alert comes once or every time
    QT_TRANSLATE_NOOP("alertTableModel", "Repeats"),
    //: the column of whether an alert is switched on
    QT_TRANSLATE_NOOP("alertTableModel", "On"),
    QT_TRANSLATE_NOOP("alertTableModel", "Next alert"),
    QT_TRANSLATE_NOOP("alertTableModel", "Note"),
};

} // namespace

alertTableModel::alertTableModel(QObject *parent)
    : QAbstractTableModel(parent) {
    m_tick.setSingleShot(true);
    connect(&m_tick, &QTimer::timeout, this, &alertTableModel::tick);
    // A wall clock jump is acted on only while live; setLive(true) re-arms the timer when the
    // model wakes.
    connect(&WallClockChange::shared(), &WallClockChange::changed, this, [this] {
        if (m_live)
            tick();
    });
}

void alertTableModel::setClock(TNDKestmoorDate *clock) {
    m_clock = clock;
    refreshNextMoments();
}

void alertTableModel::setList(TNDAlertStore::List list) {
    beginResetModel();
    // The texts are rebuilt inside the reset, so views never see a list whose texts belong to the
    // old one.
    m_list = std::move(list);
    computeNextMoments();
    endResetModel();
    scheduleTick();
}

const TNDAlertStore::Entry *alertTableModel::entry(int row) const {
    return row >= 0 && row < m_list.entries.size() ? &m_list.entries[row] : nullptr;
}

void alertTableModel::computeNextMoments() {
    const double now = Clock::now();
    m_refreshedAt = now;
    m_earliest.reset();
    // One empty text per entry, so m_nextTexts always has a row for each entry even with no clock.
    m_nextTexts.fill(QString(), m_list.entries.size());
    // With no clock, m_earliest stays empty and scheduleTick stops the timer.
    if (!m_clock)
        return;
    const KestmoorCalendar::Corrections corrections{m_clock->daylightSavings(), m_clock->icSecondsOffset()};
    const QString format = TNDClockTexts::userOOCFormat();
    for (qsizetype row = 0; row < m_list.entries.size(); ++row) {
        const TNDAlertStore::Entry &entry = m_list.entries[row];
        if (!entry.isTold())
            continue;
        const double moment = entry.record->nextDue(now, corrections).alertMoment;
        m_nextTexts[row] = m_clock->oocTextWithFormat(format, moment);
        // Only a moment still ahead arms the timer. For example, at now 1000 with moments 900 and
        // 1600, m_earliest is 1600.
        if (moment > now && (!m_earliest || moment < *m_earliest))
            m_earliest = moment;
    }
}

void alertTableModel::refreshNextMoments() {
    computeNextMoments();
    // Only the Next column changes, so only it is announced.
    if (!m_list.entries.isEmpty())
        Q_EMIT dataChanged(index(0, NextColumn), index(rowCount() - 1, NextColumn), {Qt::DisplayRole});
    scheduleTick();
}

void alertTableModel::tick() {
    const double now = Clock::now();
    // The texts are rewritten when the earliest moment has come or the clock is behind the last
    // refresh. Refreshed at 1000 with earliest 1600, a tick at 1600 or at 900 rewrites; a tick at
    // 1200 only re-arms.
    if ((m_earliest && now >= *m_earliest) || now < m_refreshedAt)
        refreshNextMoments();
    else
        scheduleTick();
}

void alertTableModel::scheduleTick() {
    if (!m_live || !m_earliest) {
        m_tick.stop();
        return;
    }
    // The timer is single-shot, so each refresh or early tick arms it again.
    m_tick.start(Clock::millisecondsUntil(*m_earliest, Clock::now()));
}

void alertTableModel::setLive(bool live) {
    m_live = live;
    scheduleTick();
}

int alertTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_list.entries.size());
}

int alertTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant alertTableModel::data(const QModelIndex &index, int role) const {
    const TNDAlertStore::Entry *shown = entry(index.row());
    if (!shown || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    if (role == Qt::ToolTipRole) {
        // A readable entry with a problem shows the problem, not its note.
        if (shown->record && shown->problem.isEmpty())
            return shown->record->note();
        return shown->problem;
    }
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == EventColumn)
        return shown->title();
    // An entry that cannot be read shows only its title; its other columns are blank.
    if (!shown->record)
        return QString();
    const TNDAlertRecord &record = *shown->record;
    switch (index.column()) {
    case LeadColumn:
        return record.leadText();
    case RepeatsColumn:
        return record.repeatsText();
    case OnColumn:
        return record.enabledText();
    case NextColumn:
        return m_nextTexts.value(index.row());
    case NoteColumn:
        return record.note();
    default:
        return {};
    }
}

QVariant alertTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QCoreApplication::translate("alertTableModel", kHeaders[size_t(section)]);
}
