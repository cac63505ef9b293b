/*
 * Presents a TNDTimerStore list as a read-only Qt table in which each list entry is a row and each
 * column identifier is a key looked up in that entry's map. setList replaces the whole list at
 * once. It tells views about the rows added or removed at the end, then reports every row both
 * lists share as changed. Cells give the same text for display and tooltip, and a header falls
 * back to its identifier when it has no title.
 */
#include "core/TNDTimerTableModel.h"

TNDTimerTableModel::TNDTimerTableModel(QStringList columnIdentifiers, QStringList columnTitles,
                                       QObject *parent)
    : QAbstractTableModel(parent)
    , m_columnIdentifiers(std::move(columnIdentifiers))
    , m_columnTitles(std::move(columnTitles)) {}

// Rows are matched by position only. Going from 5 entries to 3 removes rows 3–4 and then reports
// rows 0–2 changed across every column; going from 3 to 5 inserts rows 3–4 the same way. The list
// is assigned between the begin and end calls, so the row count matches each notification.
void TNDTimerTableModel::setList(TNDTimerStore::List list) {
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

int TNDTimerTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_list.count());
}

int TNDTimerTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columnIdentifiers.size());
}

// An out-of-range row gives an invalid QVariant before the list is touched.
QVariant TNDTimerTableModel::value(int row, const QString &columnIdentifier) const {
    if (row < 0 || row >= rowCount())
        return {};
    return m_list.entries[size_t(row)].map().value(columnIdentifier);
}

QVariant TNDTimerTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // A column past the identifier list gets an empty identifier from value().
    return value(index.row(), m_columnIdentifiers.value(index.column())).toString();
}

QVariant TNDTimerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section without a title shows its identifier: with two titles and three columns, the third
    // header is the third identifier.
    return m_columnTitles.value(section, m_columnIdentifiers.value(section));
}

Qt::ItemFlags TNDTimerTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
