#pragma once

#include "core/TNDCountdown.h"
#include "core/TNDTimerRecord.h"

#include <QColor>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QWidget;

// One countdown timer of the companion: its copy of the timer record and a small borderless window near the
// top right corner of the primary screen, showing the time left (and its title when showTitle is on); the user
// drags it by its background.
//
// A timer is running, done (00:00:00, no counting), dormant (made from a done record: never shown) or paused
// (the time left dimmed, no tick due). The countdown's rules are TNDCountdown's; the window draws it, counting
// on Clock::monotonicNow() at the timer's rate, and a late tick catches up at once. At the end it marks its
// record done and posts doneTimer in-process; a repeating timer starts its next round at once instead. Each
// knows its end on the wall clock, so a restarted companion counts on to the same end (resumeUntil).
//
// The window's menu (Pause or Resume, Restart, Remove, Open Tindral) only asks, through actionRequested();
// whoever holds the timer acts.
class timerObject : public QObject {
    Q_OBJECT

public:
    // The seconds taken off totalSeconds at each tick: 45/11 in single precision (4.0909090042114258) for
    // an IC timer, 1 for a real-time timer.
    static constexpr float kICDecrementInterval = TNDCountdown::kICStep;
    static constexpr float kRealDecrementInterval = TNDCountdown::kRealStep;
    // Real time between two ticks, in milliseconds, and how early a tick may fire and still count.
    static constexpr int kTickInterval = TNDCountdown::kTickMs;
    static constexpr double kEarlyTickTolerance = TNDCountdown::kEarlyTick;

    // A new timer for a record that has been read (TNDTimerRecordCheck), with the colour its windowColor
    // holds, its window shown and counting unless the record is already done. Its window stands at `place`:
    // the record's rowIndex unless told otherwise.
    static std::unique_ptr<timerObject> timerWithDict(const TNDTimerRecord &record, const QColor &windowColor,
                                                      std::optional<int64_t> place = std::nullopt);
    timerObject(const TNDTimerRecord &record, const QColor &windowColor, std::optional<int64_t> place,
                QObject *parent = nullptr);

    // The colour of the text on a window of `windowColor` (its opacity aside): black or white, whichever
    // stands out more; while paused, faded toward the window's colour as far as keeps a contrast ratio of at
    // least 4.5:1 with it.
    static QColor textColor(const QColor &windowColor, bool paused);

    // The place for a window that asks for `wanted` (a rowIndex) while other windows stand at `taken`: the
    // place asked for when it is free, else the nearest free place to its left, so that no window covers
    // another one.
    static int64_t freePlace(int64_t wanted, const std::vector<int64_t> &taken);
    ~timerObject() override;

    // Takes the new record whole, applies its colour, opacity, title and time text, and starts counting
    // again from its totalSeconds in a first round, not repeating, whatever its done says. The window keeps
    // its place.
    void mergeWithDict(const TNDTimerRecord &record, const QColor &windowColor);
    // One countdown step; the timer's own tick calls it. Does nothing while the timer is not counting.
    void performInterval();
    // Writes the time left (totalSeconds) into the window as HH:MM:SS; hours can have three digits or more.
    void updateDisplay();
    // Shows the timer's title in small type above the time (the window grows downward) or not (the window
    // is 70 by 29); the window keeps its place.
    void showTitle(bool shown);
    bool showsTitle() const { return m_showsTitle; }
    QLabel *titleField() const { return m_titleField; }
    // Takes the window off the screen; the timer and its window go on existing.
    void hideWindow();
    // Stops the countdown where it stands, without marking the record done.
    void stopCountdown();
    // Counts on so that the countdown ends at `endMoment` (OOC seconds): the window shows the time left at
    // once. An end that has passed ends the timer at the next turn of the event loop, with 00:00:00 and the
    // usual doneTimer, so that the list that holds it hears of it.
    void resumeUntil(double endMoment);

    // Stops counting and shows the time left at the pause, `realSeconds` real seconds, dimmed; the window
    // comes on the screen if it was off.
    void pause(double realSeconds);
    // Follows a state the store holds for this timer: whether it repeats, its round, and then paused, or
    // counting to its end (a done timer counts again, its done mark gone). A state with neither leaves the
    // countdown as it is.
    void applyState(const TNDTimerState &state);

    // The store says the timer has ended: it stops where it stands and shows 00:00:00 and its done mark,
    // without the doneTimer of an end it counted itself. A dormant timer stays off the screen.
    void endQuietly();
    // The wall clock was stepped by `seconds`: the moments of the ends read that much later (earlier, when
    // negative). The countdown, which no setting of the wall clock moves, goes on as it was.
    void shiftEnd(double seconds);

    // The moment (OOC seconds) at which the countdown ends or ended; nothing for a dormant timer, a paused
    // one and for one stopped before its end.
    std::optional<double> endMoment() const { return m_countdown.state().end; }
    bool isPaused() const { return m_countdown.state().paused.has_value(); }
    // The real seconds left at the pause.
    std::optional<double> pausedLeft() const { return m_countdown.state().paused; }
    bool repeats() const { return m_countdown.state().repeat; }
    // The round under way, from 1.
    int64_t round() const { return m_countdown.state().round; }
    // Of a repeating timer's last end: how many rounds ended together (more than one after a sleep, or when
    // the companion did not run), when the last of them ended, and whether that end came before this timer
    // counted toward it (it passed while the companion did not run).
    int64_t roundsEnded() const { return m_roundsEnded; }
    double lastEnd() const { return m_lastEnd; }
    bool endedUnseen() const { return m_endedUnseen; }

    // What the window's menu asks for.
    enum class Action { Pause, Resume, Restart, Remove, OpenTindral };
    Q_ENUM(Action)
    // The window's menu, as it is when shown at `globalPosition`.
    QMenu *menu() const { return m_menu.get(); }
    void showMenu(const QPoint &globalPosition);

    // The timer's own copy of its record: totalSeconds holds the time left after the last tick ("%f") and
    // "0" once done; done is "√" once done.
    const TNDTimerRecord &timerInfo() const { return m_timerInfo; }
    QWidget *theWindow() const { return m_theWindow.get(); }
    // The window's place: 0 at the right, each next one 73 points further left.
    int64_t place() const { return m_place; }
    QLabel *displayField() const { return m_displayField; }
    const QTimer &theTimer() const { return m_theTimer; }
    bool isCounting() const { return m_counting; }
    float decrementInterval() const { return m_decrementInterval; }

Q_SIGNALS:
    void actionRequested(timerObject::Action action);

private:
    void applyRecord(const QColor &windowColor);
    void applyLook();
    void buildMenu();
    void updateMenu();
    void bringWindowToFront();
    void startCountdown();
    void finish();
    void showSeconds(double shown);

    TNDTimerRecord m_timerInfo;
    int64_t m_place = 0;
    std::unique_ptr<QWidget> m_theWindow;
    QLabel *m_displayField = nullptr; // a child of m_theWindow
    QLabel *m_titleField = nullptr;   // a child of m_theWindow, shown with showTitle()
    bool m_showsTitle = false;
    QTimer m_theTimer;
    float m_decrementInterval = kRealDecrementInterval;

    // The record as given (its totalSeconds the whole duration a round counts) and the state the timer stands
    // in: its end, or the time left at a pause, whether it repeats, and its round.
    TNDCountdown m_countdown;
    TNDCountdown::Ticks m_ticks;
    bool m_counting = false;
    bool m_endsAtOnce = false; // the next tick ends the timer, whatever is left

    QColor m_windowColor;
    int64_t m_roundsEnded = 0;
    double m_lastEnd = 0.0;
    bool m_endedUnseen = false;

    std::unique_ptr<QMenu> m_menu;
    QAction *m_pauseItem = nullptr;
    QAction *m_restartItem = nullptr;
    QAction *m_removeItem = nullptr;
    QAction *m_openItem = nullptr;
};
