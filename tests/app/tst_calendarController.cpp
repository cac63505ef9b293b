// The Calendar pane at a fixed moment: OOC 1000000000 is IC 09:26:38 on day 110 of year 543, day 20 of
// Spring, a Jorvac (weekday 2), lunar day 11, day 15 of Mott the Rat. Every expected value below was worked
// by hand from the calendar's rules:
//   day d of Spring 543 is IC day count 47610 + d (day 110 is 47630);
//   weekday (47610 + d) mod 7 = (3 + d) mod 7, so day 1 is an Ostra (4) and the Coliseum (weekday 5) falls on
//   days 2, 9, 16, ... 86;
//   lunar day (47619 + d) mod 28 = (19 + d) mod 28, so the full moon (15) falls on days 24, 52 and 80;
//   the sign, (day count div 29) mod 12, changes where (47610 + d) mod 29 = 0: days 8 (sign 10, Mott the
//   Rat), 37 (11, Quillon The Cat) and 66 (12, Irwen the Healer).
// A day begins at OOC ((IC day start) - 24371635) * 11/45 + 3600 and lasts 21120 OOC seconds; its sunrise and
// sunset are (minute * 60 * 11/45) OOC seconds after that. Times are UTC, written "%m/%d/%y %H:%M:%S".
#include "app/calendarController.h"
#include "app/calendarDayCell.h"
#include "appTestSupport.h"
#include "core/TNDKestmoorDate.h"
#include "platform/desktop/Bundle.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include "../fileSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QtTest>

namespace {

constexpr double kNow = 1000000000.0;
// Day 111 of year 543 (day 21 of Spring) begins at 1000012809.222: a moment just after it.
constexpr double kNextDay = 1000012810.0;

const QString kScreenshots = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/screenshots");

using Marks = calendarDayCell::Marks;

} // namespace

class TestCalendarController : public QObject {
    Q_OBJECT

private:
    double m_now = kNow;
    std::unique_ptr<calendarController> m_pane;

    QString field(const char *name) const {
        const auto *label = m_pane->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<no field %1>").arg(QLatin1String(name));
    }
    QPushButton *button(const char *name) const {
        return m_pane->findChild<QPushButton *>(QLatin1String(name));
    }
    // Where the pane stands: "Spring 543, day 20".
    QString position() const {
        return QStringLiteral("%1, day %2").arg(field("seasonTitle")).arg(m_pane->selectedDay());
    }

private Q_SLOTS:
    void initTestCase() {
        Clock::setNowFunction([this] { return m_now; });
        Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR));
        fixUserFormats();
        QVERIFY(QDir().mkpath(kScreenshots));
        m_pane = std::make_unique<calendarController>();
        m_pane->awakeFromNib();
    }

    void init() {
        failOnUnexpectedWarnings();
        m_now = kNow;
        m_pane->showToday();
    }

    void cleanupTestCase() {
        m_pane.reset();
        Clock::reset();
    }

    void theFormHasItsSizeAndTheClocksWeekdays() {
        QCOMPARE(m_pane->size(), QSize(760, 600));
        QCOMPARE(m_pane->minimumSize(), m_pane->maximumSize());
        const char *const weekdays[] = {"Hoven", "Ilsar", "Jorvac", "Kemba", "Ostra", "Pellin", "Quarn"};
        for (int index = 0; index < 7; ++index)
            QCOMPARE(field(QStringLiteral("weekdayLabel%1").arg(index).toLatin1().constData()),
                     QString::fromLatin1(weekdays[index]));
        for (const char *name : {"previousSeasonButton", "todayButton", "nextSeasonButton"})
            QVERIFY2(button(name) && !button(name)->accessibleName().isEmpty(), name);
        // Out of sight nothing wakes it.
        QVERIFY(!m_pane->todayTimer()->isActive());
    }

    // Spring 543 begins on an Ostra: day 1 in the first week's fifth column, day 90 a Jorvac in the
    // fourteenth week; the places before and after are empty. Summer begins on a Kemba (its day 1 is day
    // count 47701, 47701 mod 7 = 3) and ends on the fourteenth week's Ilsar.
    void theSeasonFillsTheWeeksFromItsFirstWeekday() {
        QCOMPARE(field("seasonTitle"), QStringLiteral("Spring 543"));
        QCOMPARE(m_pane->cellAt(0, 4)->dayOfSeason(), 1);
        QCOMPARE(m_pane->cellAt(0, 6)->dayOfSeason(), 3);
        QCOMPARE(m_pane->cellAt(1, 0)->dayOfSeason(), 4);
        QCOMPARE(m_pane->cellAt(2, 2)->dayOfSeason(), 13);
        QCOMPARE(m_pane->cellAt(13, 2)->dayOfSeason(), 90);
        for (const auto &[week, weekday] : {std::pair{0, 0}, {0, 3}, {13, 3}, {13, 6}})
            QVERIFY2(!m_pane->cellAt(week, weekday),
                     qPrintable(QStringLiteral("week %1, weekday %2").arg(week).arg(weekday)));
        for (int day = 1; day <= 90; ++day) {
            QCOMPARE(m_pane->cellForDay(day)->text(), QString::number(day));
        }
        m_pane->showNextSeason();
        QCOMPARE(field("seasonTitle"), QStringLiteral("Summer 543"));
        QVERIFY(!m_pane->cellAt(0, 2));
        QCOMPARE(m_pane->cellAt(0, 3)->dayOfSeason(), 1);
        QCOMPARE(m_pane->cellAt(13, 1)->dayOfSeason(), 90);
        QVERIFY(!m_pane->cellAt(13, 2));
    }

    void theMarksFallOnTheWorkedDays() {
        const QList<int> fullMoons{24, 52, 80};
        const QList<int> coliseums{2, 9, 16, 23, 30, 37, 44, 51, 58, 65, 72, 79, 86};
        const QList<int> newSigns{8, 37, 66};
        for (int day = 1; day <= 90; ++day) {
            Marks expected;
            if (fullMoons.contains(day))
                expected |= calendarDayCell::FullMoon;
            if (coliseums.contains(day))
                expected |= calendarDayCell::Coliseum;
            if (newSigns.contains(day))
                expected |= calendarDayCell::NewSign;
            QVERIFY2(m_pane->cellForDay(day)->marks() == expected,
                     qPrintable(QStringLiteral("day %1: marks %2, not %3")
                                    .arg(day)
                                    .arg(int(m_pane->cellForDay(day)->marks()))
                                    .arg(int(expected))));
        }
    }

    void todayIsFramedAndSelected() {
        for (int day = 1; day <= 90; ++day) {
            QCOMPARE(m_pane->cellForDay(day)->isToday(), day == 20);
            QCOMPARE(m_pane->cellForDay(day)->isChecked(), day == 20);
        }
        // Another season has no today.
        m_pane->showNextSeason();
        for (int day = 1; day <= 90; ++day)
            QVERIFY(!m_pane->cellForDay(day)->isToday());
    }

    void eachCellIsNamedWithItsMarks_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("name");
        QTest::newRow("first day") << 1 << "Ostra, day 1 of Spring, 543";
        QTest::newRow("Coliseum") << 2 << "Pellin, day 2 of Spring, 543, Coliseum";
        QTest::newRow("new sign") << 8 << "Ostra, day 8 of Spring, 543, New Sign: Mott the Rat";
        QTest::newRow("today") << 20 << "Jorvac, day 20 of Spring, 543, Today";
        QTest::newRow("full moon") << 24 << "Quarn, day 24 of Spring, 543, Full Moon";
        QTest::newRow("Coliseum and new sign")
            << 37 << "Pellin, day 37 of Spring, 543, Coliseum, New Sign: Quillon The Cat";
        QTest::newRow("sign 12") << 66 << "Quarn, day 66 of Spring, 543, New Sign: Irwen the Healer";
        QTest::newRow("last day") << 90 << "Jorvac, day 90 of Spring, 543";
    }
    void eachCellIsNamedWithItsMarks() {
        QFETCH(int, day);
        QFETCH(QString, name);
        QCOMPARE(m_pane->cellForDay(day)->accessibleName(), name);
    }

    void theSelectedDaysDetail_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("season");
        QTest::addColumn<int>("day");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("moon");
        // Day 110: begins at IC 4115232000 -> 999991689.222.
        QTest::newRow("today") << 543 << 1 << 20
                               << QStringList{"Jorvac, day 20 of Spring, 543",
                                              "Begins at 09/08/01 23:28:09",
                                              "Ends at 09/09/01 05:20:09",
                                              "Sunrise at 05:20:00 (09/09/01 00:46:22)",
                                              "Sunset at 18:40:00 (09/09/01 04:01:55)",
                                              "Waxing Gibbous, Day 11 in the lunar cycle",
                                              "Day 15 of Mott the Rat"}
                               << "Waxing Gibbous moon, day 11";
        // Day 114: begins at IC 4115577600 -> 1000076169.222; sunrise 05:12, sunset 18:48.
        QTest::newRow("full moon") << 543 << 1 << 24
                                   << QStringList{"Quarn, day 24 of Spring, 543",
                                                  "Begins at 09/09/01 22:56:09",
                                                  "Ends at 09/10/01 04:48:09",
                                                  "Sunrise at 05:12:00 (09/10/01 00:12:25)",
                                                  "Sunset at 18:48:00 (09/10/01 03:31:53)",
                                                  "Full Moon, Day 15 in the lunar cycle",
                                                  "Day 19 of Mott the Rat"}
                                   << "Full Moon, day 15";
        // Day 360 opens year 544's period: IC 4136832000 -> 1005271689.222, day count 47880; sunrise 09:00,
        // sunset 15:00; lunar day 9; zodiac day 4 of sign 7.
        QTest::newRow("last day of the year") << 543 << 3 << 90
                                              << QStringList{"Hoven, day 90 of Autumn, 543",
                                                             "Begins at 11/09/01 02:08:09",
                                                             "Ends at 11/09/01 08:00:09",
                                                             "Sunrise at 09:00:00 (11/09/01 04:20:09)",
                                                             "Sunset at 15:00:00 (11/09/01 05:48:09)",
                                                             "Waxing Gibbous, Day 9 in the lunar cycle",
                                                             "Day 4 of Harrow the Skelkin"}
                                              << "Waxing Gibbous moon, day 9";
        // Day 1 of 544 begins where day 360 of 543 ends; sunrise 08:58, sunset 15:02.
        QTest::newRow("first day of the next year")
            << 544 << 0 << 1
            << QStringList{"Ilsar, day 1 of Winter, 544",
                           "Begins at 11/09/01 08:00:09",
                           "Ends at 11/09/01 13:52:09",
                           "Sunrise at 08:58:00 (11/09/01 10:11:39)",
                           "Sunset at 15:02:00 (11/09/01 11:40:38)",
                           "Waxing Gibbous, Day 10 in the lunar cycle",
                           "Day 5 of Harrow the Skelkin"}
            << "Waxing Gibbous moon, day 10";
    }
    void theSelectedDaysDetail() {
        QFETCH(int, year);
        QFETCH(int, season);
        QFETCH(int, day);
        QFETCH(QStringList, lines);
        QFETCH(QString, moon);
        QVERIFY(m_pane->selectDay(year, season, day));
        const QStringList shown{field("selectedDateString"), field("dayBeginsString"),
                                field("dayEndsString"),      field("sunriseString"),
                                field("sunsetString"),       field("lunarPhaseString"),
                                field("zodiacString")};
        QCOMPARE(shown, lines);
        QCOMPARE(m_pane->findChild<QLabel *>(QStringLiteral("detailMoonImage"))->accessibleName(), moon);
    }

    void keysMoveTheSelection_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("season");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("right: a day on") << 543 << 1 << 20 << int(Qt::Key_Right) << "Spring 543, day 21";
        QTest::newRow("left: a day back") << 543 << 1 << 20 << int(Qt::Key_Left) << "Spring 543, day 19";
        QTest::newRow("down: a week on") << 543 << 1 << 20 << int(Qt::Key_Down) << "Spring 543, day 27";
        QTest::newRow("up: a week back") << 543 << 1 << 20 << int(Qt::Key_Up) << "Spring 543, day 13";
        QTest::newRow("left from day 1 into Winter")
            << 543 << 1 << 1 << int(Qt::Key_Left) << "Winter 543, day 90";
        QTest::newRow("up from day 3 into Winter")
            << 543 << 1 << 3 << int(Qt::Key_Up) << "Winter 543, day 86";
        QTest::newRow("down from day 88 into Summer")
            << 543 << 1 << 88 << int(Qt::Key_Down) << "Summer 543, day 5";
        QTest::newRow("page down: next season")
            << 543 << 1 << 20 << int(Qt::Key_PageDown) << "Summer 543, day 20";
        QTest::newRow("page up: season before")
            << 543 << 1 << 20 << int(Qt::Key_PageUp) << "Winter 543, day 20";
        QTest::newRow("right from day 360 into the next year")
            << 543 << 3 << 90 << int(Qt::Key_Right) << "Winter 544, day 1";
        QTest::newRow("page down from Autumn into the next year")
            << 543 << 3 << 45 << int(Qt::Key_PageDown) << "Winter 544, day 45";
        QTest::newRow("page up from Winter into the year before")
            << 544 << 0 << 45 << int(Qt::Key_PageUp) << "Autumn 543, day 45";
        QTest::newRow("left from day 1 of 544 to day 360 of 543")
            << 544 << 0 << 1 << int(Qt::Key_Left) << "Autumn 543, day 90";
        QTest::newRow("home: today") << 600 << 2 << 5 << int(Qt::Key_Home) << "Spring 543, day 20";
        // Year 0 has no year before it.
        QTest::newRow("left at the first day of year 0")
            << 0 << 0 << 1 << int(Qt::Key_Left) << "Winter 0, day 1";
        QTest::newRow("page up in year 0's Winter")
            << 0 << 0 << 30 << int(Qt::Key_PageUp) << "Winter 0, day 30";
        QTest::newRow("right into year 0's Spring")
            << 0 << 0 << 90 << int(Qt::Key_Right) << "Spring 0, day 1";
    }
    void keysMoveTheSelection() {
        QFETCH(int, year);
        QFETCH(int, season);
        QFETCH(int, day);
        QFETCH(int, key);
        QFETCH(QString, after);
        QVERIFY(m_pane->selectDay(year, season, day));
        // The key goes to the selected day, which leaves it to the pane.
        QTest::keyClick(m_pane->cellForDay(day), Qt::Key(key));
        QCOMPARE(position(), after);
        // The grid and the detail moved with it.
        QVERIFY(m_pane->cellForDay(m_pane->selectedDay())->isChecked());
        QVERIFY(m_pane->cellForDay(m_pane->selectedDay())
                    ->accessibleName()
                    .startsWith(field("selectedDateString").section(QLatin1Char(','), 0, 1)));
    }

    // With the keyboard's focus on the grid, the focus follows the selection, into another season too; Tab
    // reaches the grid at its selected day alone.
    void theFocusFollowsTheSelection() {
        m_pane->show();
        const auto hide = qScopeGuard([this] { m_pane->hide(); });
        QApplication::setActiveWindow(m_pane.get());
        QVERIFY(QTest::qWaitForWindowActive(m_pane.get()));
        m_pane->cellForDay(20)->setFocus();
        QTRY_VERIFY(m_pane->cellForDay(20)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(m_pane->cellForDay(21)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(position(), QStringLiteral("Summer 543, day 21"));
        QVERIFY(m_pane->cellForDay(21)->hasFocus());
        for (int day = 1; day <= 90; ++day)
            QCOMPARE(m_pane->cellForDay(day)->focusPolicy(), day == 21 ? Qt::StrongFocus : Qt::ClickFocus);
    }

    void theButtonsChangeTheSeason() {
        QVERIFY(m_pane->selectDay(543, 3, 10));
        QTest::mouseClick(button("nextSeasonButton"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("Winter 544, day 10"));
        QTest::mouseClick(button("previousSeasonButton"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("Autumn 543, day 10"));
        QTest::mouseClick(button("todayButton"), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("Spring 543, day 20"));
        // A day clicked is selected.
        QTest::mouseClick(m_pane->cellForDay(37), Qt::LeftButton);
        QCOMPARE(position(), QStringLiteral("Spring 543, day 37"));
        QCOMPARE(field("selectedDateString"), QStringLiteral("Pellin, day 37 of Spring, 543"));
        QTest::mouseClick(m_pane->cellForDay(37), Qt::LeftButton); // clicked again: still selected
        QVERIFY(m_pane->cellForDay(37)->isChecked());
        // At year 0's Winter there is no season before.
        QVERIFY(m_pane->selectDay(0, 0, 1));
        QVERIFY(!button("previousSeasonButton")->isEnabled());
        QVERIFY(button("nextSeasonButton")->isEnabled());
    }

    void daysTheCalendarCannotNameAreRefused_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("season");
        QTest::addColumn<int>("day");
        QTest::newRow("year before 0") << -1 << 3 << 90;
        QTest::newRow("day 0") << 543 << 1 << 0;
        QTest::newRow("day 91") << 543 << 1 << 91;
        QTest::newRow("season 4") << 543 << 4 << 1;
        QTest::newRow("year past the last") << 2147483647 << 0 << 1;
    }
    void daysTheCalendarCannotNameAreRefused() {
        QFETCH(int, year);
        QFETCH(int, season);
        QFETCH(int, day);
        QVERIFY(!m_pane->selectDay(year, season, day));
        QCOMPARE(position(), QStringLiteral("Spring 543, day 20"));
    }

    // The last year the calendar names: its last day has no day after it, and no season follows.
    void theLastYearEndsTheCalendar() {
        QVERIFY(m_pane->selectDay(2147483646, 3, 90));
        QTest::keyClick(m_pane->cellForDay(90), Qt::Key_Right);
        QCOMPARE(position(), QStringLiteral("Autumn 2147483646, day 90"));
        QVERIFY(!button("nextSeasonButton")->isEnabled());
    }

    void todayMovesOnWhenTheICDayChanges() {
        QVERIFY(m_pane->selectDay(543, 1, 24));
        m_now = kNextDay;
        m_pane->refreshToday();
        QVERIFY(!m_pane->cellForDay(20)->isToday());
        QVERIFY(m_pane->cellForDay(21)->isToday());
        QCOMPARE(m_pane->cellForDay(21)->accessibleName(),
                 QStringLiteral("Kemba, day 21 of Spring, 543, Today"));
        QCOMPARE(position(), QStringLiteral("Spring 543, day 24")); // the selection stays
    }

    // In sight, the pane wakes once per IC day, at its midnight: day 111 begins at 1000012809.222, 12809.2
    // OOC s after kNow. Out of sight, or minimised, nothing wakes it; back in sight it looks at today at
    // once.
    void theTimerWaitsForTheICMidnight() {
        const auto restore = qScopeGuard([this] { m_pane->hide(); });
        m_pane->show();
        QTimer *timer = m_pane->todayTimer();
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QVERIFY2(timer->interval() >= 12809222 && timer->interval() <= 12809224,
                 qPrintable(QString::number(timer->interval())));
        m_pane->showMinimized();
        QTRY_VERIFY(m_pane->isMinimized());
        QVERIFY(!timer->isActive());
        m_now = kNextDay;
        m_pane->showNormal();
        QTRY_VERIFY(timer->isActive());
        QVERIFY(m_pane->cellForDay(21)->isToday());
        m_pane->hide();
        QVERIFY(!timer->isActive());
    }

    // The user's IC offset, taken from the shared clock: one IC day on moves today and every day's real times
    // 21120 OOC seconds earlier.
    void theSharedClocksOffsetIsFollowed() {
        TNDKestmoorDate *shared = TNDKestmoorDate::sharedDate();
        const auto restore = qScopeGuard([shared] { shared->setIcSecondsOffset(0); });
        shared->setIcSecondsOffset(86400);
        m_pane->refreshToday();
        QVERIFY(m_pane->cellForDay(21)->isToday());
        QCOMPARE(field("dayBeginsString"), QStringLiteral("Begins at 09/08/01 17:36:09"));
        QCOMPARE(field("dayEndsString"), QStringLiteral("Ends at 09/08/01 23:28:09"));
        QCOMPARE(field("sunriseString"), QStringLiteral("Sunrise at 05:20:00 (09/08/01 18:54:22)"));
    }

    void screenshotsInALightAndADarkPalette_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("light palette") << QString();
        QTest::newRow("dark palette") << QStringLiteral("-dark");
    }
    void screenshotsInALightAndADarkPalette() {
        QFETCH(QString, suffix);
        const QPalette desktops = QApplication::palette();
        const auto restore = qScopeGuard([&desktops] { QApplication::setPalette(desktops); });
        const QPalette palette = suffix.isEmpty() ? QApplication::style()->standardPalette() : darkPalette();
        QApplication::setPalette(palette);
        QTRY_COMPARE(m_pane->palette().color(QPalette::Base), palette.color(QPalette::Base));
        QVERIFY(m_pane->selectDay(543, 1, 24));
        const QString file = kScreenshots + QStringLiteral("/calendarPane") + suffix + QStringLiteral(".png");
        QVERIFY2(m_pane->grab().save(file), qPrintable(file));
        qInfo("The pane: %s", qPrintable(file));
    }
};

QTEST_MAIN(TestCalendarController)

#include "tst_calendarController.moc"
