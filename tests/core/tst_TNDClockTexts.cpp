/*
 * Checks the sentences TNDClockTexts builds from a refreshed TNDKestmoorDate: lunar phase names,
 * sunrise and sunset wording in menu and pane form, full-moon and Coliseum lines, the multi-line
 * reports, and the moment the next line will read otherwise. Each test makes a clock with clockAt
 * at a chosen OOC moment and wraps it in a TNDClockTexts with the IC format kT and the OOC format
 * kO. It then compares whole lines, or only their openings where the times vary by row. The clock
 * is refreshed in time first and in all its other fields second before any text is read from it.
 */
#include "core/TNDClockTexts.h"
#include "platform/settings/UserDefaults.h"

#include "../testSupport.h"

#include <QtTest>

#include <cmath>

namespace {

// IC times are written with this format, for example 03:02:00, and OOC moments with kO; both keep
// their seconds because clockAt switches DisplaySeconds on.
const QString kT = QStringLiteral("%H:%M:%S");
const QString kO = QStringLiteral("%m/%d/%y %H:%M:%S");

// Builds a clock refreshed at OOC moment `ooc` with the 3600 s daylight-saving correction and
// seconds shown, then refreshes its other fields. Every test below relies on this order of calls.
std::unique_ptr<TNDKestmoorDate> clockAt(double ooc) {
    auto clock = std::make_unique<TNDKestmoorDate>(0.0);
    clock->setDaylightSavings(3600.0);
    clock->setExtraPreferences(QVariantMap{{QStringLiteral("DisplaySeconds"), true}});
    clock->refreshWithTimeFrom1970(ooc);
    clock->refreshAllOthers();
    return clock;
}

} // namespace

// Each private slot is one test; init runs before each of them.
class TestTNDClockTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Any warning at all fails the running test function, so a text cannot pass while logging a
    // complaint.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Rows cover each phase's first and last lunar day. The one-day phases 1, 8, 15 and 22 sit
    // between ranges such as 2–7 for the waxing crescent and 9–14 for the waxing gibbous.
    void lunarPhaseName_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "New Moon";
        QTest::newRow("2") << 2 << "Waxing Crescent";
        QTest::newRow("7") << 7 << "Waxing Crescent";
        QTest::newRow("8") << 8 << "First Quarter";
        QTest::newRow("9") << 9 << "Waxing Gibbous";
        QTest::newRow("14") << 14 << "Waxing Gibbous";
        QTest::newRow("15") << 15 << "Full Moon";
        QTest::newRow("16") << 16 << "Waning Gibbous";
        QTest::newRow("21") << 21 << "Waning Gibbous";
        QTest::newRow("22") << 22 << "Last Quarter";
        QTest::newRow("23") << 23 << "Waning Crescent";
        QTest::newRow("28") << 28 << "Waning Crescent";
        // Day 0 is what a clock reads before it has been refreshed, and it gets the same name as
        // days 23–28.
        QTest::newRow("a never refreshed clock's 0") << 0 << "Waning Crescent";
    }

    void lunarPhaseName() {
        QFETCH(int, day);
        // QTEST compares with the row's "name" column without a separate fetch.
        QTEST(TNDClockTexts::lunarPhaseName(day), "name");
    }

    // Menu wording says "fall" where the pane says "set". The four lines are today's sunrise and
    // sunset, then tomorrow's, and only their openings are checked by row.
    void sunStates_data() {
        QTest::addColumn<QString>("time"); // on day 181: sunrise 03:02, sunset 20:58
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QStringList>("pane");
        const QStringList beforeMenu{"The Sun will rise at", "The Sun will fall at",
                                     "Next Sunrise will be at", "Next Sunset will be at"};
        const QStringList beforePane{"The Sun will rise at", "The Sun will set at", "Next Sunrise will be at",
                                     "Next Sunset will be at"};
        const QStringList dayMenu{"The Sun rose at", "The Sun will fall at", "Next Sunrise will be at",
                                  "Next Sunset will be at"};
        // By day the pane already calls tomorrow's sunrise "The Sun will rise at", while the menu
        // keeps "Next Sunrise will be at" until today's sunset.
        const QStringList dayPane{"The Sun rose at", "The Sun will set at", "The Sun will rise at",
                                  "Next Sunset will be at"};
        const QStringList afterMenu{"The Sun rose at", "The Sun fell at", "The Sun will rise at",
                                    "The Sun will set at"};
        const QStringList afterPane{"The Sun rose at", "The Sun set at", "The Sun will rise at",
                                    "The Sun will set at"};
        // The state changes on whole IC minutes. 03:01:59 is still before sunrise and 03:02:59 is
        // already after it, because the sun times carry no seconds.
        QTest::newRow("a minute before sunrise") << "03:01:59" << beforeMenu << beforePane;
        QTest::newRow("at the sunrise minute") << "03:02:00" << dayMenu << dayPane;
        QTest::newRow("late in the sunrise minute, seconds ignored") << "03:02:59" << dayMenu << dayPane;
        QTest::newRow("a minute before sunset") << "20:57:59" << dayMenu << dayPane;
        QTest::newRow("at the sunset minute") << "20:58:00" << afterMenu << afterPane;
        QTest::newRow("before midnight") << "23:59:59" << afterMenu << afterPane;
        // Just after IC midnight a new day begins, so the state returns to before-sunrise, with
        // the new day's times.
        QTest::newRow("after midnight") << "00:00:00" << beforeMenu << beforePane;
    }

    void sunStates() {
        QFETCH(QString, time);
        QFETCH(QStringList, menu);
        QFETCH(QStringList, pane);
        const QStringList hms = time.split(u':');
        // The row's time is split into hour, minute and second and placed on day 181 of year 630.
        auto clock =
            clockAt(oocAtIC(icTimeOfYearDay(630, 181, hms[0].toInt(), hms[1].toInt(), hms[2].toInt())));
        const TNDClockTexts texts(*clock, kT, kO);
        // Each line must start with the expected words followed by a space, so an opening cannot
        // match only part of a longer word.
        auto check = [](const TNDClockTexts::SunLines &lines, const QStringList &starts) {
            const QStringList actual{lines.sunrise, lines.sunset, lines.tomorrowSunrise,
                                     lines.tomorrowSunset};
            for (int i = 0; i < 4; ++i)
                QVERIFY2(actual[i].startsWith(starts[i] + u' '), qPrintable(actual[i]));
        };
        check(texts.sunLines(TNDClockTexts::Wording::Menu), menu);
        check(texts.sunLines(TNDClockTexts::Wording::Pane), pane);
        // The no-argument form is checked for its full text: the IC time in kT, then the OOC
        // moment in kO inside parentheses.
        const TNDClockTexts::SunLines lines = texts.sunLines();
        // Today's sunrise of day 181 of year 630, 03:02 IC, is OOC 1662972278.68 (2022-09-12 08:44:38 UTC).
        QVERIFY2(lines.sunrise.endsWith(QStringLiteral(" at 03:02:00 (09/12/22 08:44:38)")),
                 qPrintable(lines.sunrise));
        // Tomorrow's sunset on day 181 is two IC minutes earlier than today's 20:58.
        QVERIFY(lines.tomorrowSunset.contains(QStringLiteral(" at 20:56:00 (")));
    }

    // Lunar day 15 is the full-moon day, from IC midnight to the next midnight. Before noon that
    // day the noon line looks ahead; after noon it reads in the past. On any other lunar day the
    // first block is the next full moon and the second is the one after it.
    void fullMoonLines_data() {
        QTest::addColumn<long long>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QString>("start");   // the whole start line
        QTest::addColumn<QString>("nextEnd"); // the whole end line of the full moon after
        const QStringList today{"Today's Full Moon:", "Started at: ", "Noon is at: ", "Will end at: ",
                                "Next Full Moon:",    "Starts at: ",  "Noon is at: ", "Ends at: "};
        // Only the noon line changes at 12:00; the start and end lines keep their wording all day.
        QStringList todayAfterNoon = today;
        todayAfterNoon[2] = QStringLiteral("Noon was at: ");
        const QStringList other{"Next Full Moon:",       "Starts at: ", "Noon is at: ", "Ends at: ",
                                "Full Moon After Next:", "Starts at: ", "Noon is at: ", "Ends at: "};
        // Lunar day 15 is day count 80786; its midnight is OOC 1700246409.34 (2023-11-17 18:40:09 UTC), the
        // end of the full moon after it 28 + 1 IC days later, OOC 1700858889.34.
        QTest::newRow("lunar day 15 at 11:59") << 80786LL << 11 << today << "Started at: 11/17/23 18:40:09"
                                               << "Ends at: 11/24/23 20:48:09";
        QTest::newRow("lunar day 15 at 12:00")
            << 80786LL << 12 << todayAfterNoon << "Started at: 11/17/23 18:40:09"
            << "Ends at: 11/24/23 20:48:09";
        // On the day before, the full moon's start is the coming midnight, the same moment that is
        // "Started at" on lunar day 15.
        QTest::newRow("lunar day 14") << 80785LL << 12 << other << "Starts at: 11/17/23 18:40:09"
                                      << "Ends at: 11/24/23 20:48:09";
        // On lunar day 16 the next full moon is the next cycle's: 28 IC days (591360 OOC s) later.
        QTest::newRow("lunar day 16") << 80787LL << 12 << other << "Starts at: 11/24/23 14:56:09"
                                      << "Ends at: 12/01/23 17:04:09";
    }

    void fullMoonLines() {
        QFETCH(long long, day);
        QFETCH(int, hour);
        QFETCH(QStringList, starts);
        // A row hour of 11 is read as 11:59 and 12 as 12:00, so the first two rows straddle the
        // full moon's noon by one IC minute.
        auto clock = clockAt(oocAtIC(icTimeOf(day, hour, hour == 11 ? 59 : 0, 0)));
        const TNDClockTexts texts(*clock, kT, kO);
        // The eight lines are a heading, start, noon and end for each of two full moons.
        const TNDClockTexts::FullMoonLines m = texts.fullMoonLines();
        const QStringList lines{m.heading,     m.start,     m.noon,     m.end,
                                m.nextHeading, m.nextStart, m.nextNoon, m.nextEnd};
        // The openings of all eight lines are checked, then the two headings whole, then the two
        // lines that carry a full moment.
        for (int i = 0; i < 8; ++i)
            QVERIFY2(lines[i].startsWith(starts[i]), qPrintable(lines[i]));
        QCOMPARE(m.heading, starts[0]);
        QCOMPARE(m.nextHeading, starts[4]);
        QTEST(m.start, "start");
        QTEST(m.nextEnd, "nextEnd");
    }

    // The Coliseum opens at 19:00 on weekday 5 and stays open for the rest of that IC day; while
    // it is open, the line names the opening a week later.
    void coliseumLine_data() {
        QTest::addColumn<long long>("day"); // day count 80785 is weekday 5
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("line");
        // 19:00 IC of day count 80785 is OOC 1700242009.34 (2023-11-17 17:26:49 UTC); the opening a week
        // later, 147840 OOC seconds on, is 2023-11-19 10:30:49 UTC.
        QTest::newRow("weekday 5 at 18:59") << 80785LL << "18:59:59"
                                            << "Coliseum opens at 11/17/23 17:26:49";
        QTest::newRow("weekday 5 at 19:00") << 80785LL << "19:00:00"
                                            << "Coliseum is open now! and next on 11/19/23 10:30:49";
        QTest::newRow("weekday 5 at 23:59") << 80785LL << "23:59:59"
                                            << "Coliseum is open now! and next on 11/19/23 10:30:49";
        // By midnight after weekday 5 the opening is over, and the line names the same week-later
        // opening that was shown as "next" during the evening.
        QTest::newRow("weekday 6 at 00:00") << 80786LL << "00:00:00"
                                            << "Coliseum opens at 11/19/23 10:30:49";
    }

    void coliseumLine() {
        QFETCH(long long, day);
        QFETCH(QString, time);
        QFETCH(QString, line);
        const QStringList hms = time.split(u':');
        // The row's time is placed on the row's day count, whose weekday is 5 or 6.
        auto clock = clockAt(oocAtIC(icTimeOf(day, hms[0].toInt(), hms[1].toInt(), hms[2].toInt())));
        const TNDClockTexts texts(*clock, kT, kO);
        QCOMPARE(texts.coliseumLine(), line);
        // The report is the line alone.
        QCOMPARE(texts.coliseumReport(), line);
    }

    // When a line other than the clock's next reads otherwise. Each moment is half an IC second into the IC
    // time named (as in the Date/Time pane's test); the change comes 59.5 IC s = 14.5444 OOC s after a moment
    // at :00.5 one minute before it. Day 110 (weekday Jorvac, lunar day 11): sunrise 05:20, sunset 18:40.
    void nextEventLinesChange_data() {
        QTest::addColumn<double>("moment");
        QTest::addColumn<double>("next");
        QTest::newRow("05:19 before sunrise: the sunrise minute") << 999996368.011 << 999996382.555556;
        QTest::newRow("09:30 in the day: the sunset minute, 32999.5 IC s on")
            << 1000000049.344 << 1000008115.888889;
        // After sunset nothing changes until IC midnight. 18:40:00.5 to 24:00 is 5 h 19 min 59.5 s
        // = 19199.5 IC s, × 11/45 = 4693.211 OOC s, giving 1000012809.222.
        QTest::newRow("18:40 after sunset: IC midnight, 19199.5 IC s on")
            << 1000008116.011 << 1000012809.222222;
        // Pellin is weekday 5. At 18:59:00.5 the opening comes 59.5 IC s later, at 19:00, and with
        // it the Coliseum line changes.
        QTest::newRow("Coliseum day (Pellin) at 18:59: its opening") << 1000071754.678 << 1000071769.222222;
        // On lunar day 15 at 11:59:00.5 the noon line is the next to change, at 12:00, when "Noon
        // is at" becomes "Noon was at".
        QTest::newRow("full moon at 11:59: its noon") << 1000086714.678 << 1000086729.222222;
        // 1000000000 is IC 09:26:38.64, not a moment at :00.5, yet the next change is still the
        // sunset minute, as in the 09:30 row.
        QTest::newRow("the worked example, 09:26:38.64: the sunset minute")
            << 1000000000.0 << 1000008115.888889;
    }

    void nextEventLinesChange() {
        QFETCH(double, moment);
        QFETCH(double, next);
        auto clock = clockAt(moment);
        const TNDClockTexts texts(*clock, kT, kO);
        // The answer is an OOC moment, compared with a 2 ms tolerance.
        const double found = texts.nextEventLinesChange();
        // The moments above are written to the millisecond.
        QVERIFY2(std::abs(found - next) < 2e-3, qPrintable(QString::number(found, 'f', 6)));
    }

    // A time format containing QString-style placeholders shows that the sentences do not put
    // their pieces through a second round of %1/%2 substitution.
    void formatsInArgumentsAreNotExpandedAgain() {
        // A time format holding "%1" must come through the sentence as typed.
        auto clock = clockAt(1700000000.0);
        const TNDClockTexts texts(*clock, QStringLiteral("%H:%M %1x %2"), QStringLiteral("%2 %1"));
        // Neither "%1x" nor "%2" is a clock token, so both appear literally inside both sun times.
        QCOMPARE(texts.dawnDuskLine(), QStringLiteral("Dawn/Dusk (04:32 %1x %2/19:28 %1x %2)"));
        QCOMPARE(texts.coliseumLine(), QStringLiteral("Coliseum opens at %2 %1"));
    }

    // At OOC 1700000000 the clock reads day count 80774, weekday Ilsar, lunar day 3 and zodiac day
    // 12, the values these lines print.
    void menuLinesAt1700000000() {
        auto clock = clockAt(1700000000.0);
        const TNDClockTexts texts(*clock, kT, kO);
        QCOMPARE(texts.longTimeLine(), QStringLiteral("Ilsar, day 44 of Spring, 635"));
        QCOMPARE(texts.dawnDuskLine(), QStringLiteral("Dawn/Dusk (04:32:00/19:28:00)"));
        QCOMPARE(texts.zodiacDayLine(), QStringLiteral("Day 12 of Varnold the Heronwing"));
        QCOMPARE(texts.zodiacNextLine(), QStringLiteral("Tiberan the Rooster rises in 17 days"));
        // The lunar menu line begins with a space, kept here as part of the expected text.
        QCOMPARE(texts.lunarMenuDayLine(), QStringLiteral(" Waxing Crescent. Day 3"));
        QCOMPARE(texts.dateLine(),
                 QStringLiteral("Ilsar 07:59:22, day 44 of Spring, day 134 of the year 635"));
    }

    void paneDateLineAtABillionSeconds() {
        auto clock = clockAt(1000000000.0);
        // "ShowDay" never adds the weekday to the date line: it already leads it.
        clock->setExtraPreferences(
            QVariantMap{{QStringLiteral("DisplaySeconds"), true}, {QStringLiteral("ShowDay"), true}});
        const TNDClockTexts texts(*clock, kT, kO);
        QCOMPARE(texts.dateLine(),
                 QStringLiteral("Jorvac 09:26:38, day 20 of Spring, day 110 of the year 543"));
        // At 09:26 on day 110 the sun has risen and not yet set, so the state is Day; that day's
        // sunrise is 540 − 2 × 110 = 320 IC minutes, 05:20.
        QCOMPARE(texts.sunState(), TNDClockTexts::SunState::Day);
        // Lunar day 11 comes before the full moon, so both headings describe full moons still to
        // come.
        QCOMPARE(texts.fullMoonLines().heading, QStringLiteral("Next Full Moon:"));
        QCOMPARE(texts.fullMoonLines().nextHeading, QStringLiteral("Full Moon After Next:"));
    }

    // The full report joins the date line and the four reports, with a blank line between each.
    void reportsAt1700000000() {
        auto clock = clockAt(1700000000.0);
        const TNDClockTexts texts(*clock, kT, kO);
        // Today's sunrise has passed and its sunset has not, so the wording is the day state's. On
        // day 134 tomorrow's sun rises two minutes earlier and sets two minutes later.
        const QString sun = QStringLiteral("Today:\n"
                                           "The Sun rose at 04:32:00 (11/14/23 21:22:38)\n"
                                           "The Sun will fall at 19:28:00 (11/15/23 01:01:39)\n"
                                           "\n"
                                           "Tomorrow:\n"
                                           "Next Sunrise will be at 04:30:00 (11/15/23 03:14:09)\n"
                                           "Next Sunset will be at 19:30:00 (11/15/23 06:54:09)");
        const QString zodiac = QStringLiteral("Day 12 of Varnold the Heronwing\n"
                                              "Tiberan the Rooster rises in 17 days");
        // Lunar day 3 is twelve days before the full moon. Each full moon lasts one IC day, 21120
        // OOC s, with its noon 10560 s in, so 18:40:09 gives 21:36:09 and 00:32:09. The next
        // starts 591360 s later, at 11/24 14:56:09.
        const QString lunar = QStringLiteral("Waxing Crescent, Day 3 in the lunar cycle\n"
                                             "\n"
                                             "Next Full Moon:\n"
                                             "Starts at: 11/17/23 18:40:09\n"
                                             "Noon is at: 11/17/23 21:36:09\n"
                                             "Ends at: 11/18/23 00:32:09\n"
                                             "\n"
                                             "Full Moon After Next:\n"
                                             "Starts at: 11/24/23 14:56:09\n"
                                             "Noon is at: 11/24/23 17:52:09\n"
                                             "Ends at: 11/24/23 20:48:09");
        // Weekday 1 at 07:59:22 is 4 IC days and 11:00:37.6 before 19:00 on weekday 5, so only the
        // coming opening is named.
        const QString coliseum = QStringLiteral("Coliseum opens at 11/16/23 00:22:49");
        QCOMPARE(texts.sunReport(), sun);
        QCOMPARE(texts.zodiacReport(), zodiac);
        QCOMPARE(texts.lunarReport(), lunar);
        QCOMPARE(texts.coliseumReport(), coliseum);
        QCOMPARE(texts.fullReport(),
                 QStringLiteral("Ilsar 07:59:22, day 44 of Spring, day 134 of the year 635\n\n") + sun +
                     QStringLiteral("\n\n") + zodiac + QStringLiteral("\n\n") + lunar +
                     QStringLiteral("\n\n") + coliseum);
    }

    // At 13:00 on lunar day 15 the full moon is under way and past its noon. Its lines read as
    // past or as still to end, and the second block is the next cycle's.
    void lunarReportOnAFullMoonAfterNoon() {
        auto clock = clockAt(oocAtIC(icTimeOf(80786, 13, 0, 0)));
        const TNDClockTexts texts(*clock, kT, kO);
        // Day count 80786 is lunar day 15; its midnight is OOC 1700246409.34, 2023-11-17 18:40:09 UTC.
        const QString lunar = QStringLiteral("Full Moon, Day 15 in the lunar cycle\n"
                                             "\n"
                                             "Today's Full Moon:\n"
                                             "Started at: 11/17/23 18:40:09\n"
                                             "Noon was at: 11/17/23 21:36:09\n"
                                             "Will end at: 11/18/23 00:32:09\n"
                                             "\n"
                                             "Next Full Moon:\n"
                                             "Starts at: 11/24/23 14:56:09\n"
                                             "Noon is at: 11/24/23 17:52:09\n"
                                             "Ends at: 11/24/23 20:48:09");
        QCOMPARE(texts.lunarReport(), lunar);
        // Inside the full report, the lunar report is followed by a blank line and then the
        // Coliseum report.
        QVERIFY(texts.fullReport().contains(lunar + QStringLiteral("\n\nColiseum ")));
    }
};

// Creates a QCoreApplication and runs every private slot of the class as a test.
QTEST_GUILESS_MAIN(TestTNDClockTexts)
#include "tst_TNDClockTexts.moc"
