/*
 * Shows one season of the Kestmoor calendar as a grid of day cells, with a detail panel for the
 * selected day, and keeps "today" current. A private TNDKestmoorDate, m_clock, is moved to a
 * moment inside each day it reads. It takes its corrections and extra preferences from the shared
 * date, and its readings give the titles, marks, names and detail texts. awakeFromNib must run
 * first: until then m_clock is null and selecting or refreshing does nothing. Settings, offset,
 * switch and wall clock changes are gathered into one refreshToday on the next event loop turn. A
 * precise single-shot timer fires at the real start of the next day; both timers run only while
 * the pane is in sight.
 */
#include "app/calendarController.h"

#include "ui_calendarPane.h"

#include "app/calendarDayCell.h"
#include "app/panePicture.h"
#include "core/TNDClockTexts.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"
#include "platform/time/ClockSwitches.h"
#include "platform/time/WallClockChange.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace {

//: the season and its year, such as: Spring 543
const char kSeasonTitle[] = QT_TRANSLATE_NOOP("calendarController", "%1 %2");
//: a day of the calendar: weekday, day of the season, season, year, such as: Ilsar, day 3 of Spring, 648
const char kCellName[] = QT_TRANSLATE_NOOP("calendarController", "%1, day %2 of %3, %4");
// The game's own names, as the players know them.
const char kFullMoonMark[] = "Full Moon";
const char kColiseumMark[] = "Coliseum";
//: %1 is the zodiac sign that begins on the day
const char kNewSignMark[] = QT_TRANSLATE_NOOP("calendarController", "New Sign: %1");
// The key's pictures, read out by screen readers.
const char kFullMoonMarkName[] = QT_TRANSLATE_NOOP("calendarController", "Full moon mark, a disc");
const char kColiseumMarkName[] = QT_TRANSLATE_NOOP("calendarController", "Coliseum mark, a square");
const char kNewSignMarkName[] = QT_TRANSLATE_NOOP("calendarController", "New sign mark, a diamond");
const char kTodayMark[] = QT_TRANSLATE_NOOP("calendarController", "Today");
//: %1 is a real local date and time
const char kDayBegins[] = QT_TRANSLATE_NOOP("calendarController", "Begins at %1");
//: %1 is a real local date and time
const char kDayEnds[] = QT_TRANSLATE_NOOP("calendarController", "Ends at %1");
//: %1 is the IC time, %2 the real local time
const char kSunrise[] = QT_TRANSLATE_NOOP("calendarController", "Sunrise at %1 (%2)");
//: %1 is the IC time, %2 the real local time
const char kSunset[] = QT_TRANSLATE_NOOP("calendarController", "Sunset at %1 (%2)");

// The moment inside a day at which the pane's clock is refreshed: just past noon, well clear of both
// midnights however the conversion rounds, and so near a whole IC second that the events' real moments are
// the day's own.
constexpr double kInsideTheDay = 43200.001;

// Every text here is translated in the calendarController context.
QString calendarText(const char *source) {
    return QCoreApplication::translate("calendarController", source);
}
QString fill(const char *format, const QString &a) {
    return calendarText(format).arg(a);
}
QString fill(const char *format, const QString &a, const QString &b) {
    return calendarText(format).arg(a, b);
}

} // namespace

calendarController::calendarController(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::calendarPane>()) {
    m_ui->setupUi(this);
    // The pane keeps the size of its layout and never resizes.
    setFixedSize(minimumSize());

    for (int weekday = 0; weekday < kDaysInWeek; ++weekday) {
        // The ui holds one weekday label per weekday, named weekdayLabel0 upwards.
        auto *name = findChild<QLabel *>(QStringLiteral("weekdayLabel%1").arg(weekday));
        name->setText(TNDKestmoorDate::weekdayName(weekday));
        name->setAccessibleName(TNDKestmoorDate::weekdayName(weekday));
    }
    // Every week keeps its row, so the grid has one size for every season. The 90 cells take their places
    // when a season is shown; the places before its first day and after its last hold nothing.
    for (int week = 0; week < kWeeks; ++week)
        m_ui->dayGridLayout->setRowMinimumHeight(1 + week, calendarDayCell::kHeight);
    // The cells first take places as if the season began on weekday 0; fillGrid moves them to the
    // shown season's own places.
    for (int day = 1; day <= kDaysInSeason; ++day) {
        auto *cell = new calendarDayCell(m_ui->dayGrid);
        cell->setObjectName(QStringLiteral("dayCell%1").arg(day));
        // Week rows start at layout row 1.
        m_ui->dayGridLayout->addWidget(cell, 1 + (day - 1) / kDaysInWeek, (day - 1) % kDaysInWeek);
        connect(cell, &QAbstractButton::clicked, this, [this, cell] {
            // Only a cell that holds a day of the shown season selects it.
            if (cell->dayOfSeason() > 0)
                selectDay(m_year, m_season, cell->dayOfSeason());
        });
        m_cells.append(cell);
    }

    const qreal ratio = devicePixelRatioF();
    // The key's pictures are drawn at 10 for the pane's pixel ratio.
    m_ui->fullMoonMarkImage->setPixmap(calendarDayCell::markPicture(calendarDayCell::FullMoon, 10, ratio));
    m_ui->coliseumMarkImage->setPixmap(calendarDayCell::markPicture(calendarDayCell::Coliseum, 10, ratio));
    m_ui->newSignMarkImage->setPixmap(calendarDayCell::markPicture(calendarDayCell::NewSign, 10, ratio));
    m_ui->fullMoonMarkImage->setAccessibleName(calendarText(kFullMoonMarkName));
    m_ui->coliseumMarkImage->setAccessibleName(calendarText(kColiseumMarkName));
    m_ui->newSignMarkImage->setAccessibleName(calendarText(kNewSignMarkName));

    connect(m_ui->previousSeasonButton, &QPushButton::clicked, this, &calendarController::showPreviousSeason);
    connect(m_ui->nextSeasonButton, &QPushButton::clicked, this, &calendarController::showNextSeason);
    connect(m_ui->todayButton, &QPushButton::clicked, this, &calendarController::showToday);
    m_todayTimer.setSingleShot(true);
    // A precise timer, so that "today" moves at the real moment the day begins.
    m_todayTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_todayTimer, &QTimer::timeout, this, &calendarController::refreshToday);
    // Changes that come together are looked at together, on the next turn of the event loop.
    m_refreshSoon.setSingleShot(true);
    // Interval 0 with a single shot: several changes before the next loop turn start it again and
    // give one refreshToday.
    m_refreshSoon.setInterval(0);
    connect(&m_refreshSoon, &QTimer::timeout, this, &calendarController::refreshToday);
}

calendarController::~calendarController() {
    // The observer holds a callback into this object and must be removed before it goes.
    if (m_offsetObserver)
        DistributedNotificationCenter::defaultCenter().removeObserver(m_offsetObserver);
}

void calendarController::awakeFromNib() {
    m_sharedDate = TNDKestmoorDate::sharedDate();
    // The shared date's daylight savings is set to the calendar's constant before any correction
    // is read from it.
    m_sharedDate->setDaylightSavings(KestmoorCalendar::kDaylightSavings);
    // A clock of the pane's own, which is moved to many days without moving the shared one.
    m_clock = std::make_unique<TNDKestmoorDate>(Clock::now());
    showToday();
    scheduleToday();
    // The shared clock takes the new offset from the same notification first.
    m_offsetObserver = DistributedNotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(TND::kUpdateICSecondsOffsetNote),
        [this](const Notification &) { refreshTodaySoon(); }, this);
    if (FileWatch *settings = UserDefaults::standardUserDefaults().fileWatch())
        connect(settings, &FileWatch::changed, this, &calendarController::refreshTodaySoon);
    connect(&ClockSwitches::shared(), &ClockSwitches::changed, this, [this] {
        // The shared date reads its extra preferences again first, since refreshClockInside copies
        // them from it.
        m_sharedDate->refreshExtraPreferences();
        refreshTodaySoon();
    });
    connect(&WallClockChange::shared(), &WallClockChange::changed, this,
            &calendarController::refreshTodaySoon);
}

void calendarController::scheduleToday() {
    // Nothing is armed while hidden or before awakeFromNib; showEvent arms it again through
    // refreshToday.
    if (!m_inSight || !m_clock) {
        m_todayTimer.stop();
        return;
    }
    const double now = Clock::now();
    // The real moment the day after today begins, under the current corrections.
    const double next = dayStart(dayAfter(m_today, 1));
    m_todayTimer.start(Clock::millisecondsUntil(next, now));
}

void calendarController::refreshTodaySoon() {
    // While hidden, nothing is gathered; showEvent refreshes in full.
    if (m_inSight)
        m_refreshSoon.start();
}

void calendarController::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Shown, or its window restored from minimised (a spontaneous show).
    m_inSight = true;
    refreshToday();
}

void calendarController::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_inSight = false;
    m_todayTimer.stop();
    m_refreshSoon.stop();
}

KestmoorCalendar::Corrections calendarController::corrections() const {
    return {m_sharedDate->daylightSavings(), m_sharedDate->icSecondsOffset()};
}

calendarController::Day calendarController::dayAfter(const Day &day, int64_t days) {
    const KestmoorCalendar::YearDay found = KestmoorCalendar::dayAfter(day.year, day.yearDay(), days);
    Day after;
    // The year is clamped into int32_t, so a step past the calendar's range cannot wrap.
    after.year = int32_t(std::clamp<int64_t>(found.year, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max()));
    // With 90 days to a season, year day 91 gives season 1, day 1, and year day 90 gives season 0,
    // day 90.
    after.season = (found.yearDay - 1) / kDaysInSeason;
    after.dayOfSeason = (found.yearDay - 1) % kDaysInSeason + 1;
    return after;
}

bool calendarController::isNamed(const Day &day) {
    // A day counts as named when the calendar reports no date problem at a moment inside it.
    return KestmoorCalendar::dateProblem(day.year, day.yearDay(), kInsideTheDay) ==
           KestmoorCalendar::DateProblem::None;
}

double calendarController::dayStart(const Day &day) const {
    // IC time 0 of the day, turned into real time with the shared date's corrections.
    const double icTime = KestmoorCalendar::icTimeOfDate(day.year, day.yearDay(), 0.0);
    return KestmoorCalendar::oocTime(icTime, corrections());
}

void calendarController::refreshClockInside(const Day &day) {
    TNDKestmoorDate &clock = *m_clock;
    const KestmoorCalendar::Corrections c = corrections();
    clock.setDaylightSavings(c.daylightSavings);
    clock.setIcSecondsOffset(c.icSecondsOffset);
    // Copying the shared date's extra preferences keeps the cells' and the detail's texts
    // consistent with the rest of the program.
    clock.setExtraPreferences(m_sharedDate->extraPreferences());
    clock.refreshWithTimeFrom1970(
        KestmoorCalendar::oocTime(KestmoorCalendar::icTimeOfDate(day.year, day.yearDay(), kInsideTheDay), c));
    // Once the time is set, the clock's other readings (weekday, moon, sign, sun times) are
    // updated from it.
    clock.refreshAllOthers();
}

calendarController::Day calendarController::today() {
    TNDKestmoorDate &clock = *m_clock;
    const KestmoorCalendar::Corrections c = corrections();
    clock.setDaylightSavings(c.daylightSavings);
    clock.setIcSecondsOffset(c.icSecondsOffset);
    clock.refreshWithTimeFrom1970(Clock::now());
    // The season is 0-based and the day 1-based, as in Day.
    return {clock.kestmoorYear(), clock.kestmoorSeasonInt(), clock.kestmoorMonthDay()};
}

calendarDayCell *calendarController::cellForDay(int dayOfSeason) const {
    if (dayOfSeason < 1 || dayOfSeason > kDaysInSeason)
        return nullptr;
    // Cell n is stored at index n - 1.
    return m_cells.value(dayOfSeason - 1);
}

calendarDayCell *calendarController::cellAt(int week, int weekday) const {
    QLayoutItem *place = m_ui->dayGridLayout->itemAtPosition(1 + week, weekday);
    // A place before the season's first day or after its last holds no cell and gives null.
    return place ? qobject_cast<calendarDayCell *>(place->widget()) : nullptr;
}

bool calendarController::selectDay(int32_t year, int season, int dayOfSeason) {
    // Rejected input leaves the selection, the grid and the detail unchanged.
    if (!m_clock || season < 0 || season > 3 || dayOfSeason < 1 || dayOfSeason > kDaysInSeason)
        return false;
    const Day day{year, season, dayOfSeason};
    if (!isNamed(day))
        return false;
    // The grid is filled again for another season, or when showToday has marked it stale.
    const bool sameSeason = !m_gridStale && year == m_year && season == m_season;
    // Checked before the grid is refilled, because refilling moves the cells.
    const bool hadFocus = m_ui->dayGrid->isAncestorOf(QApplication::focusWidget());
    m_year = year;
    m_season = season;
    m_day = dayOfSeason;
    if (!sameSeason)
        fillGrid();
    markSelection();
    fillDetail();
    if (hadFocus)
        cellForDay(m_day)->setFocus(Qt::OtherFocusReason);
    return true;
}

bool calendarController::moveSelection(int days) {
    // The move can cross into another season or year; dayAfter gives the season and day it lands
    // on.
    const Day to = dayAfter({m_year, m_season, m_day}, days);
    return selectDay(to.year, to.season, to.dayOfSeason);
}

void calendarController::showPreviousSeason() {
    // From day 1, stepping back a season's length lands on day 1 of the previous season. The day
    // of the season is kept, and selectDay refuses when that season is not named.
    const Day to = dayAfter({m_year, m_season, 1}, -kDaysInSeason);
    selectDay(to.year, to.season, m_day);
}

void calendarController::showNextSeason() {
    const Day to = dayAfter({m_year, m_season, 1}, kDaysInSeason);
    selectDay(to.year, to.season, m_day);
}

void calendarController::showToday() {
    if (!m_clock)
        return;
    m_today = today();
    m_shownCorrections = corrections();
    // Forces a full refill even in the same season, since the today mark or the corrections may
    // have moved.
    m_gridStale = true;
    selectDay(m_today.year, m_today.season, m_today.dayOfSeason);
}

void calendarController::refreshToday() {
    if (!m_clock)
        return;
    const Day now = today();
    const KestmoorCalendar::Corrections c = corrections();
    // The grid is refilled only when the date or a correction changed; otherwise only the detail
    // is rewritten.
    const bool moved = now.year != m_today.year || now.yearDay() != m_today.yearDay() ||
                       c.daylightSavings != m_shownCorrections.daylightSavings ||
                       c.icSecondsOffset != m_shownCorrections.icSecondsOffset;
    m_today = now;
    m_shownCorrections = c;
    if (moved) {
        fillGrid();
        markSelection();
    }
    // The detail is rewritten on every refresh, since its real times depend on the corrections and
    // settings.
    fillDetail();
    // Each refresh arms the next day's timer again from the new today.
    scheduleToday();
}

void calendarController::fillGrid() {
    TNDKestmoorDate &clock = *m_clock;
    const Day first{m_year, m_season, 1};
    refreshClockInside(first);
    // The season's first weekday fixes every cell's place below.
    m_firstWeekday = clock.kestmoorWeekdayInt();
    m_gridStale = false;
    m_ui->seasonTitle->setText(
        fill(kSeasonTitle, clock.kestmoorSeason(), QString::number(clock.kestmoorYear())));
    m_ui->seasonTitle->setAccessibleName(m_ui->seasonTitle->text());

    // The sign of the day before the season, so that its first day can begin a sign too.
    int32_t sign = 0;
    // When the day before is not named, sign stays 0 and the first day gets no new sign mark.
    const Day before = dayAfter(first, -1);
    if (isNamed(before)) {
        refreshClockInside(before);
        sign = clock.zodiacSymbol();
    }

    const bool dense = devicePixelRatioF() > 1.0;
    for (int dayOfSeason = 1; dayOfSeason <= kDaysInSeason; ++dayOfSeason) {
        const Day day{m_year, m_season, dayOfSeason};
        refreshClockInside(day);
        // A new sign begins where the core's sign changes (on its zodiac day 3).
        calendarDayCell::Marks marks;
        QStringList name{
            calendarText(kCellName).arg(clock.kestmoorWeekday(), QString::number(clock.kestmoorMonthDay()),
                                        clock.kestmoorSeason(), QString::number(clock.kestmoorYear()))};
        if (clock.lundarDay() == KestmoorCalendar::kFullMoonLunarDay) {
            marks |= calendarDayCell::FullMoon;
            name << QString::fromUtf8(kFullMoonMark);
        }
        if (clock.kestmoorWeekdayInt() == KestmoorCalendar::kColiseumDay) {
            marks |= calendarDayCell::Coliseum;
            name << QString::fromUtf8(kColiseumMark);
        }
        // A day gets the mark when its sign differs from the day before it.
        if (sign != 0 && clock.zodiacSymbol() != sign) {
            marks |= calendarDayCell::NewSign;
            name << fill(kNewSignMark, clock.zodiacSymbolString());
        }
        sign = clock.zodiacSymbol();
        const bool isToday = day.year == m_today.year && day.yearDay() == m_today.yearDay();
        if (isToday)
            name << calendarText(kTodayMark);

        // The 28 moons are read once for each density.
        const int moonKey = clock.lundarDay() * (dense ? -1 : 1);
        auto moon = m_moons.constFind(moonKey);
        if (moon == m_moons.constEnd())
            moon = m_moons.insert(moonKey, panePicture::load(panePicture::moonName(clock.lundarDay()),
                                                             panePicture::kMenuSize, dense));
        calendarDayCell *cell = cellForDay(dayOfSeason);
        cell->setDay(clock.kestmoorMonthDay(), *moon, marks, isToday);
        cell->setAccessibleName(name.join(QStringLiteral(", ")));
        cell->setToolTip(cell->accessibleName());
        // For example, with the first day on weekday 2, day 1 takes place 2: the first week row,
        // column 2.
        const int place = m_firstWeekday + dayOfSeason - 1;
        // The cell is taken out and put back, because the grid place it holds changes with the
        // season.
        m_ui->dayGridLayout->removeWidget(cell);
        m_ui->dayGridLayout->addWidget(cell, 1 + place / kDaysInWeek, place % kDaysInWeek);
    }

    // The buttons are enabled only when the neighbouring season has a named day next to this one;
    // otherwise a season change would be refused.
    m_ui->previousSeasonButton->setEnabled(isNamed(dayAfter(first, -1)));
    m_ui->nextSeasonButton->setEnabled(isNamed(dayAfter(first, kDaysInSeason)));
}

void calendarController::markSelection() {
    for (calendarDayCell *cell : std::as_const(m_cells)) {
        const bool selected = cell->dayOfSeason() == m_day;
        cell->setChecked(selected);
        // Tab reaches the grid at its selected day only; a click reaches any day.
        cell->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void calendarController::fillDetail() {
    const Day day{m_year, m_season, m_day};
    // Moves the clock into the selected day, so the long line, sun times, moon and sign describe
    // that day.
    refreshClockInside(day);
    TNDKestmoorDate &clock = *m_clock;
    const TNDClockTexts texts = TNDClockTexts::withUserFormats(clock);
    const QString &o = texts.oocFormat();
    const QString &t = texts.timeFormat();

    m_ui->selectedDateString->setText(texts.longTimeLine());
    m_ui->dayBeginsString->setText(fill(kDayBegins, clock.oocTextWithFormat(o, dayStart(day))));
    // A day ends where the next one begins.
    m_ui->dayEndsString->setText(fill(kDayEnds, clock.oocTextWithFormat(o, dayStart(dayAfter(day, 1)))));
    m_ui->sunriseString->setText(fill(kSunrise, clock.sunriseWithFormat(t), clock.sunriseOOCWithFormat(o)));
    m_ui->sunsetString->setText(fill(kSunset, clock.sunsetWithFormat(t), clock.sunsetOOCWithFormat(o)));
    m_ui->lunarPhaseString->setText(texts.lunarCycleLine());
    m_ui->zodiacString->setText(texts.zodiacDayLine());

    const int lunarDay = clock.lundarDay();
    const QPixmap moon =
        panePicture::load(panePicture::moonName(lunarDay), panePicture::kPaneSize, devicePixelRatioF() > 1.0);
    m_ui->detailMoonImage->setPixmap(moon);
    // When the picture cannot be loaded, the image gets no accessible name.
    m_ui->detailMoonImage->setAccessibleName(moon.isNull() ? QString()
                                                           : panePicture::moonAccessibleName(lunarDay));
}

void calendarController::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Left:
        moveSelection(-1);
        break;
    case Qt::Key_Right:
        moveSelection(1);
        break;
    case Qt::Key_Up:
        // Up and Down move by one week and can cross into the neighbouring season.
        moveSelection(-kDaysInWeek);
        break;
    case Qt::Key_Down:
        moveSelection(kDaysInWeek);
        break;
    case Qt::Key_PageUp:
        showPreviousSeason();
        break;
    case Qt::Key_PageDown:
        showNextSeason();
        break;
    case Qt::Key_Home:
        showToday();
        break;
    default:
        QWidget::keyPressEvent(event);
        // Other keys go to the base class and are not accepted here.
        return;
    }
    event->accept();
}
