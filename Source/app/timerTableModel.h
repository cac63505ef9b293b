#pragma once

#include "core/TNDTimerStore.h"

#include <QAbstractTableModel>
#include <QStringList>

// The timer list as a table, for a window that shows it: one row per place of the store's list, each column
// showing the record key it is named after (its identifier), as text, and the column "state" how the timer
// stands (stateText). An entry that cannot be read shows what its dictionary holds, if anything. Nothing can
// be edited in place.
//
// setList() keeps the rows that stay: rows are added or taken away at the end only, so a selection stays on
// its row number as the list changes under it.
class timerTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    timerTableModel(QStringList columnIdentifiers, QStringList columnTitles, QObject *parent = nullptr);

    void setList(TNDTimerStore::List list);
    const TNDTimerStore::List &list() const { return m_list; }
    QStringList columnIdentifiers() const { return m_columnIdentifiers; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The value stored under a column's key at a row; nothing outside the list or for a key not there.
    QVariant value(int row, const QString &columnIdentifier) const;

    // The identifier of the column that shows how each timer stands.
    static QString stateColumn();
    // How a timer stands at `now`, as the list shows it: "Running", "Paused at 00:00:50", "Done" ..., and
    // for one that repeats ", repeats (round 3)".
    static QString stateText(const TNDTimerEntry &entry, double now);

private:
    TNDTimerStore::List m_list;
    QStringList m_columnIdentifiers;
    QStringList m_columnTitles;
};
