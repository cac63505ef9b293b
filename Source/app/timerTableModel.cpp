/*
 * Presents the timer store's list as a read-only table whose row i is entry i of the list. Each
 * column is named by an identifier. The state column is worked out from the entry's standing at
 * the current clock time, and any other column is looked up in the entry's map. setList swaps in a
 * whole new list and tells views which rows appeared, went or may have changed.
 */
#include "app/timerTableModel.h"

#include "platform/time/Clock.h"

#include <QCoreApplication>

namespace {

// The one identifier that is not read from an entry's map: value computes its text from the
// entry's standing instead.
constexpr char kStateColumn[] = "state";
constexpr char kWaiting[] = QT_TRANSLATE_NOOP("timerTableModel", "Waiting");
constexpr char kRunning[] = QT_TRANSLATE_NOOP("timerTableModel", "Running");
//: %1 is the time left on the paused timer, such as 0:04:30
constexpr char kPausedAt[] = QT_TRANSLATE_NOOP("timerTableModel", "Paused at %1");
constexpr char kDone[] = QT_TRANSLATE_NOOP("timerTableModel", "Done");
constexpr char kUnreadable[] = QT_TRANSLATE_NOOP("timerTableModel", "Unreadable");
//: %1 is the timer's state (Running, Paused at …), %2 the number of the round it is in
constexpr char kRepeats[] = QT_TRANSLATE_NOOP("timerTableModel", "%1, repeats (round %2)");

QString text(const char *source) {
    return QCoreApplication::translate("timerTableModel", source);
}

} // namespace

QString timerTableModel::stateColumn() {
    return QString::fromLatin1(kStateColumn);
}

// An unreadable entry returns at once, without the repeat suffix. A repeating paused timer in
// round 2 reads, for example, "Paused at 0:04:30, repeats (round 2)".
QString timerTableModel::stateText(const TNDTimerEntry &entry, double now) {
    QString shown;
    switch (TNDTimerStore::standing(entry, now)) {
    case TNDTimerStore::Standing::Waiting:
        shown = text(kWaiting);
        break;
    case TNDTimerStore::Standing::Running:
        shown = text(kRunning);
        break;
    case TNDTimerStore::Standing::Paused:
        shown = text(kPausedAt).arg(TNDTimerStore::shownText(entry, now));
        break;
    case TNDTimerStore::Standing::Done:
        shown = text(kDone);
        break;
    case TNDTimerStore::Standing::Unreadable:
        return text(kUnreadable);
    }
    if (!entry.state.repeat)
        return shown;
    return text(kRepeats).arg(shown).arg(TNDTimerStore::roundAt(entry, now));
}

timerTableModel::timerTableModel(QStringList columnIdentifiers, QStringList columnTitles, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columnIdentifiers(std::move(columnIdentifiers))
    , m_columnTitles(std::move(columnTitles)) {}

// The list is assigned between the begin and end calls, so views see the new row count only with
// the change. Going from 3 rows to 5 inserts rows 3 to 4, then signals rows 0 to 2 as changed,
// since the kept rows may now hold different entries.
void timerTableModel::setList(TNDTimerStore::List list) {
    const int before = rowCount();
    const int after = int(list.count());
    if (after > before) {
        beginInsertRows(QModelIndex(), before, after - 1);
        m_list = std::move(list);
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows(QModelIndex(), after, before - 1);
        m_list = std::move(list);
        endRemoveRows();
    } else {
        m_list = std::move(list);
    }
    const int kept = std::min(before, after);
    if (kept > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
}

int timerTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_list.count());
}

int timerTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columnIdentifiers.size());
}

QVariant timerTableModel::value(int row, const QString &columnIdentifier) const {
    // A row outside the list gives an empty value.
    if (row < 0 || row >= rowCount())
        return {};
    const TNDTimerEntry &entry = m_list.entries[size_t(row)];
    if (columnIdentifier == stateColumn())
        return stateText(entry, Clock::now());
    return entry.map().value(columnIdentifier);
}

QVariant timerTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // Both roles get text. An invalid value becomes an empty string, and so does a column past the
    // identifiers, whose lookup gives an empty identifier.
    return value(index.row(), m_columnIdentifiers.value(index.column())).toString();
}

QVariant timerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A column without a title shows its identifier.
    return m_columnTitles.value(section, m_columnIdentifiers.value(section));
}

Qt::ItemFlags timerTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No editable flag, so views cannot edit cells.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
