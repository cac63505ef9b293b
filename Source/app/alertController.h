#pragma once

#include "core/TNDAlertStore.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class alertPart;
}
class alertForm;
class alertTableModel;
class TNDKestmoorDate;

// The Alerts part of the Timers/Alerts pane: the user's alerts at in-game events in a table (alertTableModel
// over the settings file's alertArray), the controls that describe one (alertForm), and Add, Change and
// Delete.
//
// Each edit goes to TNDAlertStore, which makes it to the list the file holds at that moment in one locked
// write, and is announced with TNDAlertsChanged, so that the menu bar companion, which tells the alerts,
// follows at once. The companion changes the list too (a "once" alert turns itself off after it was told)
// and announces it the same way; the list is then read again from the file. A Change or Delete names the
// entry as the page showed it, and the store finds it by its rule (at its place, else the one entry equal to
// it); when it is gone the edit is refused and the page says so. An entry that cannot be read is shown as
// such and stays in the file as it was, wherever the user edits others; an edited entry keeps the keys it has
// beyond those of an alert.
//
// An edit the file could not take (a write that failed) stays the user's latest: it is shown, and it goes to
// the file's list at the next edit or announcement.
class alertController : public QWidget {
    Q_OBJECT

public:
    explicit alertController(QWidget *parent = nullptr);
    ~alertController() override;

    // Reads the settings file's alertArray, shows it and observes TNDAlertsChanged and
    // TNDUpdateICSecondsOffset.
    void awakeFromNib();

    // The actions of the part's buttons.
    void aAdd();
    void aChange();
    void aDelete();

    // TNDAlertsChanged: the list is read again from the file when it differs from the one shown.
    void alertsChanged();

    // Loads the selected alert into the controls, or the defaults when nothing (or an entry that cannot be
    // read) is selected.
    void tableViewSelectionDidChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::optional<TNDAlertRecord> formAlert(const char *refusal);
    // Makes `edit`: shown at once with `selected` selected (in the controls too when `showSelected`), then
    // written to the file and announced.
    void submit(const TNDAlertStore::Edit &edit, int selected, bool showSelected);
    // Writes the edits not yet written; whether the list changed. When the file's list was changed
    // elsewhere, or an edit was refused, the table shows the file's list.
    bool saveAlerts();
    bool writeAndAnnounce();
    // Says on standard error what in `list` cannot be read; it stays in the file.
    static void warnAboutUnreadable(const TNDAlertStore::List &list);
    // Shows `list` with `row` selected (the last when past the end; none when negative), the selection
    // changes not being the user's.
    void showList(TNDAlertStore::List list, int row);
    // The file's `list`, `row` selected and shown in the controls.
    void showFileList(const TNDAlertStore::List &list, int row);
    // The same with no row selected and the controls left as they are: after an edit that was refused.
    void showFileListKeepingControls(const TNDAlertStore::List &list);
    void setStatus(const QString &text);
    void returnInField();
    int selectedRow() const;

    std::unique_ptr<Ui::alertPart> m_ui;
    alertForm *m_form;        // a child
    alertTableModel *m_model; // a child
    TNDAlertStore m_store;
    TNDKestmoorDate *m_clock = nullptr;
    bool m_reloading = false;             // selection changes while the table is refilled are not the user's
    QList<TNDAlertStore::Edit> m_pending; // the user's edits the file does not hold yet (a write failed)
};
