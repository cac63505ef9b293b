#pragma once

#include "core/TNDAlertStore.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QTimer>

#include <optional>

class TNDKestmoorDate;

// The Alerts page's list: one row per entry of a TNDAlertStore::List, with the event, the lead, once or every
// time, on or off, the real moment the alert is next told, in the user's OOC format, and its note. An entry
// that cannot be read shows as "Unreadable entry" with its problem as the tool tip; an alert's tool tip is
// its note, or for one past the limit why it is never told.
//
// The next moments come from TNDAlertRecord::nextDue with `clock`'s corrections. They are written again by
// refreshNextMoments(), and while the model is live once the earliest of them has passed (a timer armed for
// that moment) or the wall clock has jumped (WallClockChange).
class alertTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { EventColumn, LeadColumn, RepeatsColumn, OnColumn, NextColumn, NoteColumn, ColumnCount };

    explicit alertTableModel(QObject *parent = nullptr);

    // The clock whose corrections and formats the next moments take; none: no next moments.
    void setClock(TNDKestmoorDate *clock);
    // Shows `list` in place of the one shown, with its next moments from now.
    void setList(TNDAlertStore::List list);
    const TNDAlertStore::List &list() const { return m_list; }
    // The entry of `row`; nothing outside the list.
    const TNDAlertStore::Entry *entry(int row) const;

    // Writes every next moment again, from the clock as it stands now.
    void refreshNextMoments();
    // Writes them again when the earliest has passed or the wall clock has gone back.
    void tick();
    // While live, tick() runs when the earliest next moment comes and when the wall clock jumps; while not,
    // nothing wakes the model.
    void setLive(bool live);
    const QTimer &tickTimer() const { return m_tick; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Each row's next moment in the user's OOC format; empty for an entry that is not told.
    void computeNextMoments();
    // Arms the timer for the earliest next moment, while live.
    void scheduleTick();

    TNDAlertStore::List m_list;
    QStringList m_nextTexts;
    TNDKestmoorDate *m_clock = nullptr;
    QTimer m_tick;
    std::optional<double> m_earliest; // the earliest next moment shown
    double m_refreshedAt = 0;         // the wall clock when the next moments were written
    bool m_live = false;
};
