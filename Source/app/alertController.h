#pragma once

#include "core/TNDAlertRecord.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class alertPart;
}
class QAction;
class QLineEdit;
class TNDKestmoorDate;

// The Alerts part of the Timers/Alerts pane: the user's alerts at in-game events in a table (event, lead,
// once or every time, on or off, and the real moment the alert is next told), and the controls that make
// one. The event picker shows the IC time field for "IC time" and the lunar day for "Lunar day" only.
//
// The list is the settings file's alertArray. Add, Change and Delete are each applied to the list the file
// holds at that moment, in one locked write of that key, and announced with TNDAlertsChanged, so that the
// menu bar companion, which tells the alerts, follows at once. The companion changes the list too (a "once"
// alert turns itself off after it was told) and announces it the same way; the list is then read again from
// the file. An edit never writes back what the page last read: a Change or Delete finds its entry in the
// file's list (at its place, else the one entry equal to it) and is refused when it is gone. An entry that
// cannot be read is shown as such and goes back to the file as it was, wherever the user edits others; an
// edited entry keeps the keys it has beyond those of an alert.
//
// The next moments come from TNDAlertRecord::nextDue with the shared clock's corrections, written in the
// user's OOC format. They are written again when the IC seconds offset changes (TNDUpdateICSecondsOffset),
// when the part is shown, and while it is shown once the earliest of them has passed.
class alertController : public QWidget {
    Q_OBJECT

public:
    explicit alertController(QWidget *parent = nullptr);
    ~alertController() override;

    // Reads the settings file's alertArray, fills the table and observes TNDAlertsChanged and
    // TNDUpdateICSecondsOffset.
    void awakeFromNib();

    // The actions of the part's buttons.
    void aAdd();
    void aChange();
    void aDelete();

    // TNDAlertsChanged: the list is read again from the file when it differs from the one shown.
    void alertsChanged();
    // Writes every shown next moment again, from the clock as it stands now.
    void refreshNextMoments();
    // The part's timer: the next moments are written again once the earliest of them has passed, or when the
    // wall clock has gone back.
    void tick();

    // Applies the edits not yet written to the list the file holds now and writes it under alertArray,
    // leaving every other key of the file as it is; whether the list changed. When the file's list was
    // changed elsewhere, the table shows the result.
    bool saveAlerts();
    // The list as the settings file keeps it: each entry as it was read, or as it was last edited here.
    QVariantList storedAlertArray() const;
    int numberOfRows() const { return int(m_rows.size()); }
    // The part's status line.
    QString statusText() const;

    // Loads the selected alert into the controls, or the defaults when nothing (or an entry that cannot be
    // read) is selected.
    void tableViewSelectionDidChange();
    // Shows the fields the chosen event needs.
    void eventDidChange();

    static constexpr int kTickMs = 1000;
    static constexpr int kDefaultLead = 15;     // minutes
    static constexpr int kDefaultLunarDay = 15; // the full moon
    static constexpr int kDefaultICMinute = 19 * 60;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // One row: the file's entry, and the alert read from it (nothing, with the problem, when it cannot be).
    struct Row {
        QVariant stored;
        std::optional<TNDAlertRecord> record;
        QString problem;
        std::optional<double> nextAlert; // OOC seconds; nothing for an alert that is off or unreadable
    };
    // One edit of the user's, to be applied to the file's list: `before` is the entry as the table showed it
    // at `index`, `after` what replaces it (nothing for a Delete); an Add appends `after`.
    struct Edit {
        enum class Kind { Add, Change, Delete } kind;
        int index = -1;
        QVariant before;
        QVariant after;
    };
    // The alert the controls describe, or the control that is wrong and why.
    struct Reading {
        std::optional<TNDAlertRecord> record;
        QString problem;
        QWidget *field = nullptr;
    };

    void fillEventPicker();
    Reading alertFromControls() const;
    KestmoorEvents::Kind chosenKind() const;
    void showAlertInControls(const TNDAlertRecord &record);
    void showDefaultsInControls();
    void markProblem(QWidget *field, const QString &problem);
    void clearProblem();
    void setStatus(const QString &text);
    bool writeAndAnnounce();
    void returnInField();
    static Row rowFromStored(const QVariant &stored);
    // Applies `edit` to `list`; where it took effect, or nothing when its entry is no longer there (or the
    // list is full, for an Add).
    static std::optional<qsizetype> applyEdit(QVariantList &list, const Edit &edit);
    // The list read again from the file; `row` selected (the last when past the end; none when negative) and
    // shown in the controls.
    void showFileList(int row);
    // The same with no row selected and the controls left as they are: after an edit that was refused.
    void showFileListKeepingControls();
    void loadAlertArray();
    int selectedRow() const;
    void selectRow(int row);
    void reloadData();
    // The table's row from its entry; the next moment in `oocFormat`.
    void fillRow(int row, const QString &oocFormat);

    std::unique_ptr<Ui::alertPart> m_ui;
    QList<Row> m_rows; // row i of the table is entry i of the file's list
    TNDKestmoorDate *m_clock = nullptr;
    QTimer m_tick;
    std::optional<double> m_earliest; // the earliest next moment shown
    double m_refreshedAt = 0;         // the wall clock when the next moments were written
    QAction *m_icTimeMark = nullptr;  // the IC time field's warning sign
    bool m_reloading = false;         // selection changes while the table is refilled are not the user's
    QList<Edit> m_pending;            // the user's edits the file does not hold yet (a write failed)
};
