#pragma once

#include "core/KestmoorEvents.h"
#include "core/TNDTimerMessages.h"
#include "core/TNDTimerStore.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class timerAlertPane;
}
class timerTableModel;

// The Timers/Alerts pane's Timers page (the Alerts page is alertController's): the user's countdown timers
// in a table over the timer store, and the controls that make one. Each change goes through the store, which
// keeps the settings file, and is then told to the companion, which runs the timers, naming the timer by its
// row (TNDAddTimer, TNDChangeTimer, TNDRemoveTimer, TNDPauseTimer, TNDResumeTimer, TNDRestartTimer). The page
// follows the store: a change made elsewhere shows as soon as the file changes or a timer notification
// arrives; a change the store refuses changes nothing, and the status line says why.
class timerController : public QWidget {
    Q_OBJECT

public:
    // Asks the user for a colour, starting from `current`; nothing when the user cancels. Tests install one
    // so that no colour dialog waits for a person.
    using ColorChooser = std::function<std::optional<QColor>(const QColor &current, QWidget *parent)>;

    explicit timerController(QWidget *parent = nullptr);
    ~timerController() override;

    // Reads the settings file's timerArray, disables Change and Delete, and observes TNDDoneTimer and
    // TNDTurnedOn; wakes the Alerts page.
    void awakeFromNib();

    // Turns to one of the pane's two pages.
    enum class Page { Timers, Alerts };
    void showPage(Page page);
    // Selects the timer at `row` and shows it in the table; a row outside the list changes nothing.
    void selectTimer(int64_t row);

    // The actions of the pane's buttons and stepper.
    void aAdd();
    void aChange();
    void aDelete();
    void aStepper();
    // Pause, or Resume when the selected timer is paused; Restart.
    void aPause();
    void aRestart();

    // TNDDoneTimer: the timer at rowIndex has ended.
    void doneTimer(const QVariantMap &userInfo);
    // TNDTurnedOn: the companion has (re)started from the file's list; the editor makes sure it shows the
    // same one.
    void turnedOn();
    // Shows the store's list as the file holds it now, when it differs from the one shown.
    void followStore();
    // "Show titles on timer windows": the setting for every timer window, the same as in Preferences; written
    // at once, and shown as the settings file has it.
    void aWindowTitles();

    // Loads the selected record into the controls, or the defaults when nothing is selected.
    void tableViewSelectionDidChange();

    // Each record as a dictionary (an entry that cannot be read: what it holds, if a dictionary).
    QList<QVariantMap> timerArray() const;
    // The list as the settings file keeps it: each record, and each entry that could not be read as it was.
    QVariantList storedTimerArray() const;
    // The pane's status line.
    QString statusText() const;
    QColor windowColor() const { return m_windowColor; }
    void setWindowColor(const QColor &color);
    // The opacity control's value as the record stores it.
    QString transparencyString() const;

    static void setColorChooser(ColorChooser chooser);

    // Of the slider's 0 to 100.
    static constexpr int kDefaultTransparency = int(TNDTimerRecord::kDefaultOpacity * 100 + 0.5);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The record the controls describe, at `rowIndex`; with an event chosen under "until", its duration runs
    // from `now` to the event's next moment, and the duration view shows it. Nothing, with the status line
    // saying why (`refusal`), when the event's IC time cannot be read.
    std::optional<TNDTimerRecord> recordFromControls(qsizetype rowIndex, double now, const char *refusal);
    // "Until": the duration from `now` to the next moment of the event chosen, in the timer's own kind;
    // nothing when no event is chosen, or (with `problem` saying why) when its IC time cannot be read.
    std::optional<uint32_t> untilSeconds(double now, QString *problem) const;
    void untilDidChange();
    void resetUntil();
    // The Pause (Resume) and Restart buttons follow the selected timer.
    void updateActionButtons();
    // The selected timer's entry of the list shown, when it can be read.
    const TNDTimerEntry *selectedEntry() const;
    bool icSelected() const;
    void showRealLength();
    int selectedRow() const;
    void selectRow(int row);
    void showList(TNDTimerStore::List list);
    // The record at a row of the list, when it can be read.
    std::optional<TNDTimerRecord> recordAt(int row) const;
    void setStepperValue(uint32_t value);
    void showStepperArrowsOnly();
    void chooseColor();
    void returnInTitle();
    void loadTimerArray();
    void markEndsPassedMeanwhile();
    // Whether a change of the store went through; the status line says why not.
    bool storeChanged(const TNDTimerStore::Outcome &outcome, const char *refusal);

    std::unique_ptr<Ui::timerAlertPane> m_ui;
    TNDTimerStore m_store;
    timerTableModel *m_model; // a child; row i of the table is entry i of the store's list
    QTimer m_follow;          // looks at the settings file for changes made elsewhere
    uint64_t m_seenGeneration = 0;
    QColor m_windowColor = Qt::white;
    bool m_reloading = false; // selection changes while the table is refilled are not the user's
};
