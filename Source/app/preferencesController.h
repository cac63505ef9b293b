#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class preferencesWindow;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class updateController;

// The preferences window: whether the companion runs, how often the clocks redraw and the IC seconds offset,
// all three shared with the companion through the settings file and announced on the bus; the sounds of a
// timer's end and of an alert and whether their notices show over a full-screen game, which the companion
// reads from the settings file each time; and the update check's group. It runs application-modal.
//
// The window shows what is in force: it reads the settings file each time it opens, and again whenever the
// file or an announcement says a setting changed while it is open. The check boxes and the pull-down act the
// moment they are clicked. The offset is the one field that waits for OK: once the user types into it, it is
// theirs until the window closes, and no change from elsewhere replaces it. OK writes the offset only when it
// was typed, and announces the offset and the period in force; Escape and the title bar's close write
// nothing, so that a window left open never puts back a value that another program changed meanwhile.
class preferencesController : public QDialog {
    Q_OBJECT

public:
    explicit preferencesController(QWidget *parent = nullptr);
    ~preferencesController() override;

    // Fills the controls from the settings and starts listening to the companion's announcements and to
    // changes of the settings.
    void awakeFromNib();
    // Shows the window application-modal and returns when it is closed.
    void runModal();

    // Whether the check box is ticked; it follows the companion's announcements, not the running processes.
    bool isTindralMenuRunning() const;

    updateController *updates() const { return m_updates.get(); }

    // What a sound pull-down's "Sound file…" asks for: the file the user chose, or nothing when they
    // cancelled. `current` is the file chosen before, if any. Tests answer it in place of the file dialog.
    using SoundFileChooser = std::function<QString(QWidget *parent, const QString &current)>;
    static void setSoundFileChooser(SoundFileChooser chooser);

    // Seconds for an entry of the pull-down: 1, 3, 5, 15; any other index (no selection: -1) gives 1.
    static int intervalForIndex(int index);
    // The leading integer of a text: leading blanks, an optional sign and the digits that follow, held to
    // the 32-bit range; 0 when the text does not start with a number.
    static int leadingInteger(const QString &text);

public Q_SLOTS:
    void showTindral();
    // The check box for desktop notifications at a timer's end: written at once, read by the companion at
    // each end.
    void timerEndNotifications();
    // The sound pull-downs: the theme's sound, a sound file (chosen at once) or none, written at once and
    // played once as a preview. The check boxes beside them are written at once.
    void chooseTimerSound();
    void chooseAlertSound();
    void timerKeepsRinging();
    void timerEndCritical();
    // The companion's timer windows with their titles: written at once; the companion follows the file.
    void timerWindowTitles();
    void chooseLanguage();
    void alertCritical();
    void changeUpdateTimer();
    void icSecondsOffset();
    void aOkay();
    void turnedOn();
    void wentAway();
    // The settings file or an announcement says a setting may have changed: while the window is open, its
    // controls show the settings in force again, a typed offset excepted.
    void settingsChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls as the settings file has them; `keepTyped`: an offset the user typed stays in its field.
    void fillFromSettings(bool keepTyped);
    // The entry of the pull-down for the period in force, or -1 when none of them is.
    int updateTimerIndexInForce() const;
    void announceUpdateTimer(int seconds);
    void announceICSecondsOffset(int offset);
    // Writes the sound chosen in `pulldown` under `choiceKey` (and the file under `fileKey`) and plays it.
    void chooseSound(QComboBox *pulldown, const char *choiceKey, const char *fileKey, const char *themeSound);
    void showSound(QComboBox *pulldown, int choice, const QString &file);
    // The language chosen in the pulldown, and whether it waits for the next start.
    void showLanguage(const QString &chosen);

    std::unique_ptr<Ui::preferencesWindow> m_ui;
    std::unique_ptr<updateController> m_updates;
    QCheckBox *m_showTindralCheckbox = nullptr;
    QCheckBox *m_timerEndNotificationsCheckbox = nullptr;
    QComboBox *m_updateTimerPulldown = nullptr;
    QLineEdit *m_icSecondsOffsetTextField = nullptr;
    QComboBox *m_timerSoundPulldown = nullptr;
    QComboBox *m_alertSoundPulldown = nullptr;
    QCheckBox *m_timerKeepsRingingCheckbox = nullptr;
    QCheckBox *m_timerEndCriticalCheckbox = nullptr;
    QCheckBox *m_timerWindowTitlesCheckbox = nullptr;
    QComboBox *m_languagePulldown = nullptr;
    QCheckBox *m_alertCriticalCheckbox = nullptr;
    quint64 m_preview = 0; // EventSound's number of the preview under way
    bool m_awake = false;
};
