#pragma once

#include "core/KestmoorCalendar.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

class calendarDayCell;
class TNDKestmoorDate;

namespace Ui {
class calendarPane;
}

// The Calendar pane: one IC season at a time, its 90 days in weeks of the seven IC weekdays, each day with
// its number, its moon and the marks of a full moon, a Coliseum opening and the first day of a new sign;
// today framed. The selected day's IC date, its beginning and end in real local time, its sun, its lunar
// phase and its sign are shown beside the grid.
//
// Every fact comes from a clock of the pane's own, refreshed at a moment inside the day in question with
// the shared clock's corrections, and written by TNDClockTexts in the user's formats.
//
// Today's frame moves at the IC midnight: a single-shot timer is armed for it while the pane is in sight, and
// nothing else wakes the pane. The user's offset, the settings file (formats), the desktop clock's switches
// and a jump of the wall clock each look at today again at once. Out of sight (another pane shown, the window
// hidden or minimised) the pane waits, and looks when it comes into sight.
//
// Keys: the arrows move the selection by a day or a week, into the neighbouring season at the edges; Page Up
// and Page Down change the season; Home goes back to today, as "Today" does.
class calendarController : public QWidget {
    Q_OBJECT

public:
    // Weeks in the grid: a season of 90 days that begins on the last weekday spans 14 of them.
    static constexpr int kWeeks = 14;
    static constexpr int kDaysInWeek = 7;
    static constexpr int kDaysInSeason = KestmoorCalendar::kSeasonDays;
    explicit calendarController(QWidget *parent = nullptr);
    ~calendarController() override;

    // Takes the shared clock's corrections, shows today's season with today selected and starts looking
    // for a new day.
    void awakeFromNib();

    // Selects day `dayOfSeason` [1, 90] of `season` [0, 3] of IC year `year`, showing its season. A day the
    // calendar cannot name (a year before 0 or past the last) is refused: false, and nothing changes.
    bool selectDay(int32_t year, int season, int dayOfSeason);
    // Moves the selection by `days`, across seasons and years; false at the calendar's ends.
    bool moveSelection(int days);
    void showPreviousSeason();
    void showNextSeason();
    void showToday();
    // Reads the moment again: today's frame moves when the IC day has changed, and the selected day's texts
    // follow the user's formats and the clock's corrections. Then, while in sight, the timer is armed for the
    // next IC midnight.
    void refreshToday();

    int32_t shownYear() const { return m_year; }
    int shownSeason() const { return m_season; }
    int selectedDay() const { return m_day; }
    // The cell showing `dayOfSeason` [1, 90] of the shown season.
    calendarDayCell *cellForDay(int dayOfSeason) const;
    // The cell in week `week` [0, 13], weekday `weekday` [0, 6] of the grid; none before the season's first
    // day and after its last.
    calendarDayCell *cellAt(int week, int weekday) const;
    // The single-shot timer of the next IC midnight; inactive while the pane is out of sight.
    QTimer *todayTimer() { return &m_todayTimer; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Day {
        int32_t year = 0;
        int season = 0;
        int dayOfSeason = 1;
        int yearDay() const { return season * kDaysInSeason + dayOfSeason; }
    };
    // The day `days` after `day` (before it when negative), whether or not the calendar names it.
    static Day dayAfter(const Day &day, int64_t days);
    static bool isNamed(const Day &day);

    KestmoorCalendar::Corrections corrections() const;
    // The OOC moment at which `day` begins.
    double dayStart(const Day &day) const;
    // Refreshes the pane's clock, and its events, at a moment inside `day`.
    void refreshClockInside(const Day &day);
    // The IC day at the moment now.
    Day today();
    void fillGrid();
    void fillDetail();
    void markSelection();
    // Arms the timer for the start of the IC day after today.
    void scheduleToday();
    // refreshToday() on the next turn of the event loop, while in sight.
    void refreshTodaySoon();

    std::unique_ptr<Ui::calendarPane> m_ui;
    QList<calendarDayCell *> m_cells;        // day 1 to day 90
    QHash<int, QPixmap> m_moons;             // the cells' moons by lunar day, negative for the dense pictures
    TNDKestmoorDate *m_sharedDate = nullptr; // not owned
    std::unique_ptr<TNDKestmoorDate> m_clock;
    QTimer m_todayTimer;
    QTimer m_refreshSoon;
    int32_t m_year = 0;
    int m_season = 0;
    int m_day = 1;
    int m_firstWeekday = 0;  // the weekday of the shown season's first day
    bool m_gridStale = true; // the grid shows another season, or an old today
    Day m_today;
    KestmoorCalendar::Corrections m_shownCorrections;
    bool m_inSight = false; // shown, and its window neither hidden nor minimised
    int m_offsetObserver = 0;
};
