/*
 * Checks TNDKestmoorDate, which turns an OOC moment counted from 1970 into an IC time running
 * 45/11 as fast, and the calendar fields, sun, Coliseum, moon and zodiac events and formatted
 * texts it derives from that time. A clock is built, given its daylight-saving correction and IC
 * seconds offset, and refreshed in time and then in all other fields; tests read it after both
 * calls except where they probe one of them. Display switches come from setExtraPreferences and
 * AM/PM designators from the NSAMPMDesignation user default. Further tests cover the offset
 * notification, conversion back to OOC time, the settings file and the moment a title text next
 * changes.
 */
#include "core/TNDKestmoorDate.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/InternationalSettings.h"

#include "../testSupport.h"

#include <QtTest>

#include <cmath>

namespace {

// Builds the three display switches that setExtraPreferences reads: seconds shown, designator
// appended, weekday in front.
QVariantMap switches(bool seconds, bool ampm, bool weekday) {
    return {{QStringLiteral("DisplaySeconds"), seconds},
            {QStringLiteral("AppendAMPM"), ampm},
            {QStringLiteral("ShowDay"), weekday}};
}

// Stores the designator list as a volatile user default, so no settings file is written.
void setDesignators(const QVariant &list) {
    UserDefaults::standardUserDefaults().setVolatileValue(QStringLiteral("NSAMPMDesignation"), list);
}

} // namespace

class TestKestmoorDate : public QObject {
    Q_OBJECT

private:
    // A clock as every owner holds it: daylight-saving correction 3600, offset 0, refreshed at `ooc`.
    static std::unique_ptr<TNDKestmoorDate> clockAt(double ooc, int32_t offset = 0) {
        // `offset` is in IC seconds; 86400 moves the clock one whole IC day ahead.
        auto clock = std::make_unique<TNDKestmoorDate>(0.0);
        clock->setDaylightSavings(3600.0);
        clock->setIcSecondsOffset(offset);
        clock->refreshWithTimeFrom1970(ooc);
        clock->refreshAllOthers();
        return clock;
    }

private Q_SLOTS:
    // Every test reads the designators as AM and PM unless it sets others itself.
    void initTestCase() { setDesignators(QStringList{QStringLiteral("AM"), QStringLiteral("PM")}); }
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Each row traces one moment. At the epoch, IC 24356907.727 over 86400 is day count 281 with
    // 78507.7 s left, 21:48:27. Day 281 is day 11 of Autumn, after 270 days, in year 411, and 281
    // mod 7 = 1, Ilsar.
    void forwardConversion_data() {
        QTest::addColumn<double>("ooc");
        QTest::addColumn<double>("icTime");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("yearDay");
        QTest::addColumn<int>("season");
        QTest::addColumn<QString>("seasonName");
        QTest::addColumn<int>("monthDay");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QString>("weekdayName");

        QTest::newRow("the epoch") << 0.0 << 24356907.727272727 << 411 << 281 << 3 << "Autumn" << 11
                                   << "21:48:27" << 1 << "Ilsar";
        QTest::newRow("a billion seconds") << 1000000000.0 << 4115265998.6363635 << 543 << 110 << 1
                                           << "Spring" << 20 << "09:26:38" << 2 << "Jorvac";
        // 1700000000 gives IC 6978902362.27, day count 80774. 80774 = 224 × 360 + 134 is day 134
        // of year 635, day 44 of Spring after Winter's 90, and 80774 mod 7 = 1.
        QTest::newRow("1.7 billion seconds") << 1700000000.0 << 6978902362.2727270 << 635 << 134 << 1
                                             << "Spring" << 44 << "07:59:22" << 1 << "Ilsar";
        // Day count 72000 = 200 × 360 reads as day 360 of year 610 rather than day 0 of 611, and
        // 72000 mod 7 = 5 is Pellin.
        QTest::newRow("day 0 of a period belongs to the year before")
            << 1514696649.0 << 6220843199.0909090 << 610 << 360 << 3 << "Autumn" << 90 << "11:59:59" << 5
            << "Pellin";
    }

    void forwardConversion() {
        QFETCH(double, ooc);
        QFETCH(double, icTime);
        auto clock = clockAt(ooc);
        // The IC time includes the 3600 s daylight-saving correction set in clockAt and is
        // compared to 1e-5 IC s.
        QVERIFY2(std::abs(clock->kestmoorTime() - icTime) < 1e-5,
                 qPrintable(QString::number(clock->kestmoorTime(), 'f', 6)));
        QTEST(int(clock->kestmoorYear()), "year");
        QTEST(int(clock->kestmoorYearDay()), "yearDay");
        QTEST(int(clock->kestmoorSeasonInt()), "season");
        QTEST(clock->kestmoorSeason(), "seasonName");
        QTEST(int(clock->kestmoorMonthDay()), "monthDay");
        // Hour, minute and second are joined, zero-padded, to match the row's H:M:S text.
        const QString time = QStringLiteral("%1:%2:%3")
                                 .arg(clock->kestmoorHour(), 2, 10, QLatin1Char('0'))
                                 .arg(clock->kestmoorMinute(), 2, 10, QLatin1Char('0'))
                                 .arg(clock->kestmoorSecond(), 2, 10, QLatin1Char('0'));
        QTEST(time, "time");
        QTEST(int(clock->kestmoorWeekdayInt()), "weekday");
        QTEST(clock->kestmoorWeekday(), "weekdayName");
    }

    // Seasons are 90 days each from day 1, Winter first, and monthDay is the day within the
    // season. So day 271 is day 1 of Autumn and day 359 is its day 89.
    void seasonBoundaries_data() {
        QTest::addColumn<int>("yearDay");
        QTest::addColumn<int>("monthDay");
        QTest::addColumn<QString>("season");
        QTest::newRow("day 1 opens Winter") << 1 << 1 << "Winter";
        QTest::newRow("day 90 closes Winter") << 90 << 90 << "Winter";
        QTest::newRow("day 91 opens Spring") << 91 << 1 << "Spring";
        QTest::newRow("day 180 closes Spring") << 180 << 90 << "Spring";
        QTest::newRow("day 270 closes Summer") << 270 << 90 << "Summer";
        QTest::newRow("day 271 opens Autumn") << 271 << 1 << "Autumn";
        QTest::newRow("day 359 is late Autumn") << 359 << 89 << "Autumn";
    }

    void seasonBoundaries() {
        QFETCH(int, yearDay);
        // Noon of each day keeps the moment well clear of the day's edges.
        auto clock = clockAt(oocAtIC(icTimeOfYearDay(620, yearDay, 12, 0, 0)));
        QCOMPARE(int(clock->kestmoorYearDay()), yearDay);
        QCOMPARE(int(clock->kestmoorYear()), 620);
        QTEST(int(clock->kestmoorMonthDay()), "monthDay");
        QTEST(clock->kestmoorSeason(), "season");
    }

    // An offset of 86400 IC s is exactly one IC day. The date moves from day 134 to 135 and from
    // Ilsar to Jorvac, while the time of day stays 07:59.
    void offsetMovesEveryFieldByWholeDays() {
        auto clock = clockAt(1700000000.0, 86400);
        QCOMPARE(int(clock->kestmoorYearDay()), 135);
        QCOMPARE(int(clock->kestmoorMonthDay()), 45);
        QCOMPARE(clock->kestmoorSeason(), QStringLiteral("Spring"));
        QCOMPARE(clock->kestmoorWeekday(), QStringLiteral("Jorvac"));
        QCOMPARE(clock->timeWithFormatNoAdd(QStringLiteral("%H:%M")), QStringLiteral("07:59"));

        // After day 360 comes day 1 of the next year.
        auto lastDay = clockAt(oocAtIC(icTimeOfYearDay(620, 360, 12, 0, 0)), 0);
        auto next = clockAt(oocAtIC(icTimeOfYearDay(620, 360, 12, 0, 0)), 86400);
        QCOMPARE(int(lastDay->kestmoorYear()), 620);
        QCOMPARE(int(next->kestmoorYear()), 621);
        QCOMPARE(int(next->kestmoorYearDay()), 1);
        // Weekdays run 0–6 and wrap, so the day after day 360 of one year is one weekday later, as
        // on any other day.
        QCOMPARE((lastDay->kestmoorWeekdayInt() + 1) % 7, next->kestmoorWeekdayInt());
    }

    // 3600 OOC s of correction at 45 IC s per 11 OOC s moves the IC time back by 3600 × 45/11 ≈
    // 14727.27 IC s. One object refreshed twice gives both values.
    void daylightSavingsCorrection() {
        TNDKestmoorDate clock(0.0);
        clock.setDaylightSavings(0.0);
        clock.refreshWithTimeFrom1970(1700000000.0);
        const double without = clock.kestmoorTime();
        clock.setDaylightSavings(3600.0);
        clock.refreshWithTimeFrom1970(1700000000.0);
        QVERIFY(std::abs((without - clock.kestmoorTime()) - 3600.0 * 45.0 / 11.0) < 1e-5);
    }

    void newClockReflectsNeitherCorrection() {
        // The offset is read from the volatile user default when the clock is built, and it is
        // kept after the default is removed.
        UserDefaults::standardUserDefaults().setVolatileValue(QStringLiteral("icSecondsOffset"), 500);
        TNDKestmoorDate clock(1700000000.0);
        UserDefaults::standardUserDefaults().removeVolatileValue(QStringLiteral("icSecondsOffset"));
        QCOMPARE(clock.icSecondsOffset(), 500);
        QCOMPARE(clock.daylightSavings(), 0.0);
        // A clock that has only been constructed has neither the offset nor the correction in its
        // time. 24371635 minus the 14727.27 IC s of a 3600 s correction gives the 24356907.73 that
        // clockAt's clocks read at the epoch.
        QVERIFY(std::abs(clock.kestmoorTime() - (1700000000.0 * 45.0 / 11.0 + 24371635.0)) < 1e-5);
        // Events and the lunar day read 0 on a clock that has not been refreshed.
        QCOMPARE(clock.sunrise(), 0.0);
        QCOMPARE(clock.coliseum(), 0.0);
        QCOMPARE(int(clock.lundarDay()), 0);
    }

    // The offset arrives under "icSecondsOffset" in a notification's userInfo, and a text holding
    // only an integer counts as that number.
    void offsetNotificationShowsAtNextRefresh_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<int>("offset");
        QTest::newRow("a number") << QVariantMap{{QStringLiteral("icSecondsOffset"), 120}} << 120;
        QTest::newRow("a negative number") << QVariantMap{{QStringLiteral("icSecondsOffset"), -45}} << -45;
        QTest::newRow("0") << QVariantMap{{QStringLiteral("icSecondsOffset"), 0}} << 0;
        QTest::newRow("a string is read by its number")
            << QVariantMap{{QStringLiteral("icSecondsOffset"), QStringLiteral("30")}} << 30;
    }

    void offsetNotificationShowsAtNextRefresh() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(int, offset);
        // Starting from offset 7 shows that the new offset replaces the old one rather than adding
        // to it.
        auto clock = clockAt(1700000000.0, 7);
        const double before = clock->kestmoorTime();
        clock->updateICSecondsOffset(userInfo);
        QCOMPARE(clock->icSecondsOffset(), offset);
        // The stored offset changes at once; the IC time changes only at the next refresh.
        QCOMPARE(clock->kestmoorTime(), before);
        clock->refreshWithTimeFrom1970(1700000000.0);
        // The offset is added in IC seconds directly, so the time moves by offset − 7; for 120
        // that is 113 IC s.
        QVERIFY(std::abs(clock->kestmoorTime() - (before - 7 + offset)) < 1e-5);
    }

    // A notification without an offset the setting's row takes changes nothing, not even to 0.
    void offsetNotificationOfTheWrongTypeIsRefused_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QString>("told");
        const QString key = QStringLiteral("icSecondsOffset");
        // The message names what was received and the int32 range an offset must fit in.
        const QString refused =
            QStringLiteral("TNDUpdateICSecondsOffset refused: \"icSecondsOffset\" is %1, not an integer from "
                           "-2147483648 to 2147483647 (IC seconds); nothing changes");
        QTest::newRow("a list") << QVariantMap{{key, QVariantList{1, 2}}} << refused.arg("a list");
        QTest::newRow("a text that is no number")
            << QVariantMap{{key, QStringLiteral("abc")}} << refused.arg("\"abc\"");
        QTest::newRow("an empty text") << QVariantMap{{key, QString()}} << refused.arg("\"\"");
        QTest::newRow("a number followed by text")
            << QVariantMap{{key, QStringLiteral("120abc")}} << refused.arg("\"120abc\"");
        QTest::newRow("a boolean") << QVariantMap{{key, true}} << refused.arg("a boolean");
        // A NaN is a real that cannot become an integer, so it is refused like a text.
        QTest::newRow("not a finite number")
            << QVariantMap{{key, qQNaN()}} << refused.arg("a real that is not a finite number");
        // An empty map has no entry at all and gets a message of its own.
        QTest::newRow("a missing entry")
            << QVariantMap{}
            << "TNDUpdateICSecondsOffset refused: it has no \"icSecondsOffset\"; nothing changes";
    }

    void offsetNotificationOfTheWrongTypeIsRefused() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(QString, told);
        auto clock = clockAt(1700000000.0, 7);
        // ignoreMessage expects this exact warning and keeps failOnWarning from failing the test
        // on it; a missing or different warning still fails the test.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(told));
        clock->updateICSecondsOffset(userInfo);
        // The offset of 7 set in clockAt is still in place after the refusal.
        QCOMPARE(clock->icSecondsOffset(), 7);
    }

    // A fractional moment and offsets of nearly a day either way must all convert back to the same
    // OOC moment.
    void inverseConversionGivesBackTheMoment_data() {
        QTest::addColumn<double>("ooc");
        QTest::addColumn<int>("offset");
        QTest::newRow("1.7 billion") << 1700000000.0 << 0;
        QTest::newRow("with a fraction and an offset") << 1234567890.123 << 86399;
        QTest::newRow("with a negative offset") << 1514696649.0 << -3600;
    }

    void inverseConversionGivesBackTheMoment() {
        QFETCH(double, ooc);
        QFETCH(int, offset);
        auto clock = clockAt(ooc, offset);
        // Distance 0 is the clock's own moment, so the offset and correction applied going forward
        // are taken off again going back.
        QVERIFY(std::abs(clock->oocTimeForDistance(0.0) - ooc) < 1e-5);
        // An event X IC seconds ahead happens X * 11/45 OOC seconds later, whatever the offset.
        QVERIFY(std::abs(clock->oocTimeForDistance(4500.0) - (ooc + 1100.0)) < 1e-5);
    }

    // Sunrise moves two IC minutes a day, 540 − 2 × yearDay minutes up to day 180 and back up
    // after it, and sunset mirrors it around 12:00. For day 90: 540 − 180 = 360 min, 06:00, and
    // sunset 1440 − 360 = 18:00.
    void sunTimes_data() {
        QTest::addColumn<int>("yearDay");
        QTest::addColumn<QString>("sunrise");
        QTest::addColumn<QString>("sunset");
        QTest::addColumn<QString>("tomorrowSunrise");
        QTest::addColumn<QString>("tomorrowSunset");
        QTest::newRow("day 1") << 1 << "08:58"
                               << "15:02"
                               << "08:56"
                               << "15:04";
        QTest::newRow("day 90") << 90 << "06:00"
                                << "18:00"
                                << "05:58"
                                << "18:02";
        // Tomorrow's times carry today's half of the year one day further. So day 180 shows 02:58
        // for tomorrow, not day 181's 03:02.
        QTest::newRow("day 180 turns the year") << 180 << "03:00"
                                                << "21:00"
                                                << "02:58"
                                                << "21:02";
        QTest::newRow("day 181") << 181 << "03:02"
                                 << "20:58"
                                 << "03:04"
                                 << "20:56";
        QTest::newRow("day 270") << 270 << "06:00"
                                 << "18:00"
                                 << "06:02"
                                 << "17:58";
        // Likewise day 360 carries on upward to 09:02 for tomorrow instead of taking day 1's
        // 08:58.
        QTest::newRow("day 360 keeps its own half for tomorrow") << 360 << "09:00"
                                                                 << "15:00"
                                                                 << "09:02"
                                                                 << "14:58";
    }

    void sunTimes() {
        QFETCH(int, yearDay);
        // Day 360 is passed as day 0 of year 630, which the clock reads as day 360 of year 629;
        // the check below depends on that.
        auto clock = clockAt(oocAtIC(icTimeOfYearDay(630, yearDay % 360, 12, 0, 0)));
        QCOMPARE(int(clock->kestmoorYearDay()), yearDay);
        auto hm = [](int h, int m) {
            return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
        };
        QTEST(hm(clock->sunriseHour(), clock->sunriseMinute()), "sunrise");
        QTEST(hm(clock->sunsetHour(), clock->sunsetMinute()), "sunset");
        QTEST(hm(clock->tomorrowSunriseHour(), clock->tomorrowSunriseMinute()), "tomorrowSunrise");
        QTEST(hm(clock->tomorrowSunsetHour(), clock->tomorrowSunsetMinute()), "tomorrowSunset");
        // Sun times are whole IC minutes, so all four second fields are 0.
        QCOMPARE(clock->sunriseSecond() + clock->sunsetSecond() + clock->tomorrowSunriseSecond() +
                     clock->tomorrowSunsetSecond(),
                 0);
    }

    // At OOC 1700000000, day count 80774, the expected moments are worked to 1 ms. Today's sunrise
    // has already passed, and the full moon starts twelve IC days on, at lunar day 15.
    void eventTimesAt1700000000() {
        auto clock = clockAt(1700000000.0);
        // Each entry holds a name, the value read and the value expected, so a failure names its
        // event.
        const struct {
            const char *name;
            double actual;
            double expected;
        } events[] = {
            {"sunrise", clock->sunrise(), 1699996958.622},
            {"tomorrowSunrise", clock->tomorrowSunrise(), 1700018049.289},
            {"sunset", clock->sunset(), 1700010099.956},
            {"tomorrowSunset", clock->tomorrowSunset(), 1700031249.289},
            {"coliseum", clock->coliseum(), 1700094169.289},
            {"fullMoonStart", clock->fullMoonStart(), 1700246409.289},
            {"fullMoonNoon", clock->fullMoonNoon(), 1700256969.289},
            {"fullMoonEnd", clock->fullMoonEnd(), 1700267529.289},
            {"nextFullMoonStart", clock->nextFullMoonStart(), 1700837769.289},
            {"nextFullMoonNoon", clock->nextFullMoonNoon(), 1700848329.289},
            {"nextFullMoonEnd", clock->nextFullMoonEnd(), 1700858889.289},
        };
        for (const auto &event : events)
            QVERIFY2(
                std::abs(event.actual - event.expected) < 0.001,
                qPrintable(
                    QStringLiteral("%1 = %2").arg(QLatin1String(event.name)).arg(event.actual, 0, 'f', 4)));
        // Day count 80774 is lunar day 3 and zodiac day 12 of sign 1, with sign 2 due in 29 − 12 =
        // 17 days.
        QCOMPARE(int(clock->lundarDay()), 3);
        QCOMPARE(int(clock->zodiacDay()), 12);
        QCOMPARE(int(clock->zodiacSymbol()), 1);
        QCOMPARE(clock->zodiacSymbolString(), QStringLiteral("Varnold the Heronwing"));
        QCOMPARE(int(clock->daysUntilNextZodiac()), 17);
        QCOMPARE(int(clock->nextZodiacSymbol()), 2);
        QCOMPARE(clock->nextZodiacSymbolString(), QStringLiteral("Tiberan the Rooster"));
    }

    // The Coliseum opens on weekday 5 at 19:00, and each row gives how many IC seconds ahead that
    // is. For weekday 0 at noon: five days to weekday 5, plus 7 hours to 19:00, = 5 × 86400 +
    // 25200.
    void coliseum_data() {
        QTest::addColumn<long long>("day"); // IC day count; its weekday is day % 7
        QTest::addColumn<QString>("time");
        QTest::addColumn<double>("icSecondsAhead");
        // Day count 80780 is weekday 0.
        QTest::newRow("weekday 5 at 18:59:59 opens in one second") << 80785LL << "18:59:59" << 1.0;
        // At the opening second itself, the opening counts as past, and the next one is a full
        // week, 604800 IC s, later.
        QTest::newRow("weekday 5 at 19:00:00 opens a week later") << 80785LL << "19:00:00" << 604800.0;
        QTest::newRow("weekday 5 at 23:00 opens at 19:00 next week")
            << 80785LL << "23:00:00" << 6 * 86400.0 + 72000.0;
        QTest::newRow("weekday 6 opens six days after midnight")
            << 80786LL << "00:00:00" << 6 * 86400.0 + 68400.0;
        QTest::newRow("weekday 0 at noon opens five days ahead")
            << 80780LL << "12:00:00" << 5 * 86400.0 + 25200.0;
        QTest::newRow("weekday 4 at noon opens tomorrow") << 80784LL << "12:00:00" << 86400.0 + 25200.0;
    }

    void coliseum() {
        QFETCH(long long, day);
        QFETCH(QString, time);
        QFETCH(double, icSecondsAhead);
        const QStringList hms = time.split(u':');
        const double ic = icTimeOf(day, hms[0].toInt(), hms[1].toInt(), hms[2].toInt());
        auto clock = clockAt(oocAtIC(ic));
        QCOMPARE(qint64(clock->icDayCount()), qint64(day));
        // The opening keeps the fraction of the current IC second, as every event does.
        const double expected = oocAtIC(ic + icSecondsAhead);
        QVERIFY2(std::abs(clock->coliseum() - expected) < 1e-4,
                 qPrintable(QString::number(clock->coliseum() - expected)));
    }

    // OOC 1514696649 is 11:59:59 on day count 72000, weekday 5. The opening 7 h 0 min 1 s later is
    // 25201 × 11/45 = 6160.244 OOC s on.
    void coliseumOnDay0OfAPeriod() {
        auto clock = clockAt(1514696649.0);
        QVERIFY(std::abs(clock->coliseum() - 1514702809.244) < 0.001);
    }

    // Every row sits at 10:00:01 of its day count. The lunar day rises by one per day count and
    // wraps from 28 to 1. The sign changes at multiples of 29, e.g. 80794 = 29 × 2786 with 2786
    // mod 12 = 2, and sign 12 is followed by 1. daysUntilNext equals 29 − zodiacDay in every row.
    void lunarAndZodiacCounts_data() {
        QTest::addColumn<long long>("day");
        QTest::addColumn<int>("lunarDay");
        QTest::addColumn<int>("zodiacDay");
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("daysUntilNext");
        QTest::addColumn<int>("nextSign");
        QTest::newRow("day count 80774") << 80774LL << 3 << 12 << 1 << 17 << 2;
        QTest::newRow("lunar day 15") << 80786LL << 15 << 24 << 1 << 5 << 2;
        QTest::newRow("zodiacDay 29 three days before a new sign") << 80791LL << 20 << 29 << 1 << 0 << 2;
        QTest::newRow("zodiacDay 2 still the old sign") << 80793LL << 22 << 2 << 1 << 27 << 2;
        QTest::newRow("a multiple of 29 begins the sign") << 80794LL << 23 << 3 << 2 << 26 << 3;
        QTest::newRow("lunar day 28") << 80799LL << 28 << 8 << 2 << 21 << 3;
        QTest::newRow("lunar day 1 follows 28") << 80800LL << 1 << 9 << 2 << 20 << 3;
        QTest::newRow("sign 11") << 29LL * 11 << 20 << 3 << 11 << 26 << 12;
        QTest::newRow("sign 12 is followed by sign 1") << 29LL * 12 << 21 << 3 << 12 << 26 << 1;
    }

    void lunarAndZodiacCounts() {
        QFETCH(long long, day);
        auto clock = clockAt(oocAtIC(icTimeOf(day, 10, 0, 1)));
        QCOMPARE(qint64(clock->icDayCount()), qint64(day));
        QTEST(int(clock->lundarDay()), "lunarDay");
        QTEST(int(clock->zodiacDay()), "zodiacDay");
        QTEST(int(clock->zodiacSymbol()), "sign");
        QTEST(int(clock->daysUntilNextZodiac()), "daysUntilNext");
        QTEST(int(clock->nextZodiacSymbol()), "nextSign");
    }

    // The full moon is lunar day 15, and startDays counts whole IC days from today's midnight.
    // Lunar day 3 waits 12 days; lunar day 16 waits 27 for the next cycle's full moon.
    void fullMoonTimes_data() {
        QTest::addColumn<long long>("day");
        QTest::addColumn<double>("startDays"); // IC days from today's midnight to the full moon's start
        // On lunar day 15 the current full moon counts, even though its start has passed.
        QTest::newRow("lunar day 15: today's midnight, already past") << 80786LL << 0.0;
        QTest::newRow("lunar day 14: tomorrow") << 80785LL << 1.0;
        QTest::newRow("lunar day 3: twelve days on") << 80774LL << 12.0;
        QTest::newRow("lunar day 16: the next cycle") << 80787LL << 27.0;
        QTest::newRow("lunar day 20: 23 days on") << 80791LL << 23.0;
    }

    void fullMoonTimes() {
        QFETCH(long long, day);
        QFETCH(double, startDays);
        const double midnight = icTimeOf(day, 0, 0, 0);
        // 36001 IC s is 10:00:01, after midnight and before the full moon's noon.
        auto clock = clockAt(oocAtIC(midnight + 36001.0));
        // OOC seconds per IC second. A full moon lasts 86400 IC s with its noon at 43200, and the
        // next one starts 28 IC days, 2419200 s, later.
        const double perIC = 11.0 / 45.0;
        const double start = oocAtIC(midnight + startDays * 86400.0);
        QVERIFY2(std::abs(clock->fullMoonStart() - start) < 1e-4,
                 qPrintable(QString::number(clock->fullMoonStart(), 'f', 4)));
        QVERIFY(std::abs(clock->fullMoonNoon() - (start + 43200.0 * perIC)) < 1e-4);
        QVERIFY(std::abs(clock->fullMoonEnd() - (start + 86400.0 * perIC)) < 1e-4);
        QVERIFY(std::abs(clock->nextFullMoonStart() - (start + 2419200.0 * perIC)) < 1e-4);
        QVERIFY(std::abs(clock->nextFullMoonNoon() - (start + 2462400.0 * perIC)) < 1e-4);
        QVERIFY(std::abs(clock->nextFullMoonEnd() - (start + 2505600.0 * perIC)) < 1e-4);
    }

    // IC time 0 is OOC −24356907.727 × 11/45 ≈ −5953910.78, so the first row is a fraction of an
    // IC second before it.
    void negativeICTimesKeepEveryFieldInRange_data() {
        QTest::addColumn<double>("ooc");
        QTest::newRow("just before IC time 0") << -5953910.9;
        // 21120 OOC s is one IC day, so this row is a day and a half before IC time 0.
        QTest::newRow("a day before IC time 0") << -5953910.78 - 21120.0 * 1.5;
        QTest::newRow("a thousand years back") << -3e10;
        QTest::newRow("far back") << -4e15;
    }

    void negativeICTimesKeepEveryFieldInRange() {
        QFETCH(double, ooc);
        auto clock = clockAt(ooc);
        // Every field must stay in its range however far back the moment lies.
        QVERIFY(clock->kestmoorTime() < 0);
        QVERIFY(clock->kestmoorYearDay() >= 1 && clock->kestmoorYearDay() <= 360);
        QVERIFY(clock->kestmoorMonthDay() >= 1 && clock->kestmoorMonthDay() <= 90);
        QVERIFY(clock->kestmoorSeasonInt() >= 0 && clock->kestmoorSeasonInt() <= 3);
        QVERIFY(clock->kestmoorWeekdayInt() >= 0 && clock->kestmoorWeekdayInt() <= 6);
        QVERIFY(clock->kestmoorHour() >= 0 && clock->kestmoorHour() <= 23);
        QVERIFY(clock->kestmoorMinute() >= 0 && clock->kestmoorMinute() <= 59);
        QVERIFY(clock->kestmoorSecond() >= 0 && clock->kestmoorSecond() <= 59);
        QVERIFY(clock->lundarDay() >= 1 && clock->lundarDay() <= 28);
        QVERIFY(clock->zodiacDay() >= 1 && clock->zodiacDay() <= 29);
        QVERIFY(clock->zodiacSymbol() >= 1 && clock->zodiacSymbol() <= 12);
        QVERIFY(!clock->kestmoorWeekday().isEmpty());
        QVERIFY(!clock->kestmoorSeason().isEmpty());
        QVERIFY(!clock->zodiacSymbolString().isEmpty());
    }

    void calendarRunsOnBackwardsThroughIcTimeZero() {
        // The last IC second before 0 is day count -1: the weekday, lunar and zodiac days before day count 0.
        auto before = clockAt(oocAtIC(-1.0));
        auto after = clockAt(oocAtIC(0.0));
        QCOMPARE(qint64(before->icDayCount()), qint64(-1));
        QCOMPARE(int(before->kestmoorWeekdayInt()), 6);
        QCOMPARE(int(after->kestmoorWeekdayInt()), 0);
        QCOMPARE(int(before->lundarDay()), 8);
        QCOMPARE(int(after->lundarDay()), 9);
        QCOMPARE(int(before->zodiacDay()), 2);
        QCOMPARE(int(after->zodiacDay()), 3);
        QCOMPARE(int(before->zodiacSymbol()), 11);
        QCOMPARE(int(after->zodiacSymbol()), 12);
        QCOMPARE(before->timeWithFormatNoAdd(QStringLiteral("%H:%M")), QStringLiteral("23:59"));
        // Year 410, day 359 for day count −1 puts day count 0 on day 360 of year 410, the same
        // rule as for day 0 of any year.
        QCOMPARE(int(before->kestmoorYear()), 410);
        QCOMPARE(int(before->kestmoorYearDay()), 359);
    }

    void timeWithFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("icTime");
        QTest::addColumn<QVariantMap>("switches");
        QTest::addColumn<QString>("expected");

        const QVariantMap none = switches(false, false, false);
        const QVariantMap seconds = switches(true, false, false);
        const QVariantMap ampm = switches(false, true, false);
        const QVariantMap all = switches(true, true, true);

        QTest::newRow("seconds on") << "%H:%M:%S"
                                    << "07:05:09" << seconds << "07:05:09";
        QTest::newRow("seconds off take their colon along") << "%H:%M:%S"
                                                            << "07:05:09" << none << "07:05";
        QTest::newRow("plain hour") << "%1H:%M"
                                    << "07:05:00" << none << "7:05";
        QTest::newRow("plain hour at midnight") << "%1H:%M"
                                                << "00:05:00" << none << "0:05";
        QTest::newRow("%1I at 0") << "%1I"
                                  << "00:00:00" << none << "12";
        QTest::newRow("%1I at 1") << "%1I"
                                  << "01:00:00" << none << "1";
        QTest::newRow("%1I at 11") << "%1I"
                                   << "11:00:00" << none << "11";
        QTest::newRow("%1I at 12") << "%1I"
                                   << "12:00:00" << none << "12";
        QTest::newRow("%1I at 13") << "%1I"
                                   << "13:00:00" << none << "1";
        QTest::newRow("%1I at 23") << "%1I"
                                   << "23:00:00" << none << "11";
        QTest::newRow("%I at 0") << "%I"
                                 << "00:00:00" << none << "12";
        QTest::newRow("%I at 9") << "%I"
                                 << "09:00:00" << none << "09";
        QTest::newRow("%I at 10") << "%I"
                                  << "10:00:00" << none << "10";
        QTest::newRow("%I at 12") << "%I"
                                  << "12:00:00" << none << "12";
        QTest::newRow("%I at 13") << "%I"
                                  << "13:00:00" << none << "01";
        QTest::newRow("%I at 22") << "%I"
                                  << "22:00:00" << none << "10";
        QTest::newRow("designator for 11 is the morning's") << "%p"
                                                            << "11:59:00" << ampm << "AM";
        QTest::newRow("designator for 12 is the afternoon's") << "%p"
                                                              << "12:00:00" << ampm << "PM";
        QTest::newRow("designator off takes its space along") << "%I:%M %p"
                                                              << "13:05:00" << none << "01:05";
        QTest::newRow("designator appended without a space") << "%H:%M"
                                                             << "13:05:00" << ampm << "13:05PM";
        QTest::newRow("only the first occurrence") << "%M %M"
                                                   << "13:05:00" << none << "05 %M";
        QTest::newRow("other sequences are copied") << "%H.%M %Z%%"
                                                    << "13:05:00" << none << "13.05 %Z%%";
        // An empty switch map becomes no preferences at all, with the same result as every switch
        // off.
        QTest::newRow("no switches: no seconds, designator or weekday")
            << "%1I:%M:%S %p"
            << "09:26:38" << QVariantMap{} << "9:26";
        QTest::newRow("everything on") << "%1I:%M:%S %p"
                                       << "09:26:38" << all << "Ilsar 9:26:38 AM";
        QTest::newRow("empty format") << ""
                                      << "09:26:38" << none << "";
        // With an empty format, the appended designator, or the weekday with its space, is the
        // whole text.
        QTest::newRow("empty format with the designator") << ""
                                                          << "09:26:38" << ampm << "AM";
        QTest::newRow("empty format with the weekday")
            << ""
            << "09:26:38" << switches(false, false, true) << "Ilsar ";
        // A token at the start has no character before it, so only the token goes and the space
        // after it stays.
        QTest::newRow("a removed token at the start goes alone") << "%p %H:%M"
                                                                 << "09:26:38" << none << " 09:26";
        QTest::newRow("seconds at the very start") << "%S"
                                                   << "09:26:38" << none << "";
        // The character before a removed token is taken whole, whether it is a surrogate pair, a
        // CJK character or a letter with its combining accent.
        QTest::newRow("a whole surrogate pair goes before the token")
            << QString::fromUtf8("%H:%M\U0001F319%S") << "09:26:38" << none << "09:26";
        QTest::newRow("a multi-byte character goes whole")
            << QString::fromUtf8("%H時%M分%S") << "09:26:38" << none << QString::fromUtf8("09時26");
        QTest::newRow("a character with its combining mark goes whole")
            << QString::fromUtf8("%H:%Me\u0301%S") << "09:26:38" << none << "09:26";
    }

    void timeWithFormat() {
        QFETCH(QString, format);
        QFETCH(QString, icTime);
        QFETCH(QVariantMap, switches);
        const QStringList hms = icTime.split(u':');
        // Day count 80774 is weekday 1, "Ilsar".
        auto clock = clockAt(oocAtIC(icTimeOf(80774, hms[0].toInt(), hms[1].toInt(), hms[2].toInt())));
        // An empty row map is passed as std::nullopt rather than as an empty map.
        clock->setExtraPreferences(switches.isEmpty() ? std::nullopt : std::optional<QVariantMap>(switches));
        QTEST(clock->timeWithFormat(format), "expected");
        // timeWithFormatNoAdd differs only in leaving out the weekday, so rows without ShowDay
        // must give the same text from both.
        if (!switches.value(QStringLiteral("ShowDay")).toBool())
            QTEST(clock->timeWithFormatNoAdd(format), "expected");
    }

    // With every switch on, timeWithFormat puts the weekday in front, while timeWithFormatNoAdd
    // leaves it out but keeps seconds and designator. With every switch off, both of those go too.
    void titleAtABillionSeconds() {
        auto clock = clockAt(1000000000.0);
        clock->setExtraPreferences(switches(true, true, true));
        QCOMPARE(clock->timeWithFormat(QStringLiteral("%1I:%M:%S %p")), QStringLiteral("Jorvac 9:26:38 AM"));
        QCOMPARE(clock->timeWithFormatNoAdd(QStringLiteral("%1I:%M:%S %p")), QStringLiteral("9:26:38 AM"));
        clock->setExtraPreferences(switches(false, false, false));
        QCOMPARE(clock->timeWithFormat(QStringLiteral("%1I:%M:%S %p")), QStringLiteral("9:26"));
    }

    // A designator list counts only when it holds at least two strings; the first is for hours
    // 0–11 and the second for 12–23. Anything else leaves %p as typed and appends nothing.
    void designatorList_data() {
        QTest::addColumn<QVariant>("list");
        QTest::addColumn<QString>("withToken");
        QTest::addColumn<QString>("withoutToken");
        QTest::newRow("two strings") << QVariant(QStringList{"am", "pm"}) << "13:05 pm"
                                     << "13:05pm";
        QTest::newRow("more than two strings") << QVariant(QStringList{"a", "p", "x"}) << "13:05 p"
                                               << "13:05p";
        QTest::newRow("one string counts as no list") << QVariant(QStringList{"am"}) << "13:05 %p"
                                                      << "13:05";
        QTest::newRow("an empty list counts as no list") << QVariant(QStringList{}) << "13:05 %p"
                                                         << "13:05";
        QTest::newRow("not a list") << QVariant(QStringLiteral("AM PM")) << "13:05 %p"
                                    << "13:05";
        QTest::newRow("a list holding a number")
            << QVariant(QVariantList{QStringLiteral("AM"), 5}) << "13:05 %p"
            << "13:05";
    }

    void designatorList() {
        QFETCH(QVariant, list);
        setDesignators(list);
        auto clock = clockAt(oocAtIC(icTimeOf(80774, 13, 5, 0)));
        clock->setExtraPreferences(switches(false, true, false));
        QTEST(clock->timeWithFormat(QStringLiteral("%H:%M %p")), "withToken");
        QTEST(clock->timeWithFormat(QStringLiteral("%H:%M")), "withoutToken");
        // Puts the AM/PM list back for the functions that run after this one.
        setDesignators(QStringList{QStringLiteral("AM"), QStringLiteral("PM")});
    }

    // Sun events take the first designator for sunrise and the second for sunset whatever the
    // hour, as the plain-text row shows, and never get the weekday in front.
    void icEventFamily_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantMap>("switches");
        QTest::addColumn<QString>("sunrise");
        QTest::addColumn<QString>("sunset");
        // Day 181: sunrise 03:02, sunset 20:58; tomorrow 03:04 and 20:56.
        QTest::newRow("designators by event, not by hour")
            << "%I:%M %p" << switches(false, true, false) << "03:02 AM"
            << "08:58 PM";
        QTest::newRow("designator appended") << "%H:%M" << switches(false, true, false) << "03:02AM"
                                             << "20:58PM";
        QTest::newRow("seconds of whole minutes") << "%H:%M:%S" << switches(true, false, false) << "03:02:00"
                                                  << "20:58:00";
        QTest::newRow("seconds removed") << "%H:%M:%S" << switches(false, false, false) << "03:02"
                                         << "20:58";
        QTest::newRow("designator removed") << "%1I:%M %p" << switches(false, false, false) << "3:02"
                                            << "8:58";
        QTest::newRow("no weekday ever") << "%H:%M" << switches(false, false, true) << "03:02"
                                         << "20:58";
        QTest::newRow("plain text") << "dawn" << switches(false, true, false) << "dawnAM"
                                    << "dawnPM";
    }

    void icEventFamily() {
        QFETCH(QString, format);
        QFETCH(QVariantMap, switches);
        auto clock = clockAt(oocAtIC(icTimeOfYearDay(630, 181, 12, 0, 0)));
        clock->setExtraPreferences(switches);
        QTEST(clock->sunriseWithFormat(format), "sunrise");
        QTEST(clock->sunsetWithFormat(format), "sunset");
        // std::nullopt clears the switches, leaving only the format's own text.
        clock->setExtraPreferences(std::nullopt);
        QCOMPARE(clock->tomorrowSunriseWithFormat(QStringLiteral("%H:%M")), QStringLiteral("03:04"));
        QCOMPARE(clock->tomorrowSunsetWithFormat(QStringLiteral("%H:%M")), QStringLiteral("20:56"));
    }

    // OOC moments are formatted in local time, and the expected values are the UTC readings.
    // Unlike IC texts, %p is always expanded here, and an appended designator follows the local
    // hour.
    void oocEventFamily_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantMap>("switches");
        QTest::addColumn<QString>(
            "coliseum");                     // the next opening after OOC 1700000000: 2023-11-16 00:22:49 UTC
        QTest::addColumn<QString>("sunset"); // 2023-11-15 01:01:39.956 UTC
        QTest::newRow("seconds removed with their colon")
            << "%m/%d/%y %H:%M:%S" << switches(false, false, false) << "11/16/23 00:22"
            << "11/15/23 01:01";
        QTest::newRow("seconds kept")
            << "%m/%d/%y %H:%M:%S" << switches(true, false, false) << "11/16/23 00:22:49"
            << "11/15/23 01:01:39";
        // With the designator switch off, %I:%M %p still reads 12:22 AM for 00:22.
        QTest::newRow("a %p is expanded whatever the switch says")
            << "%I:%M %p" << switches(false, false, false) << "12:22 AM"
            << "01:01 AM";
        QTest::newRow("designator by the local hour, appended")
            << "%H:%M" << switches(false, true, false) << "00:22AM"
            << "01:01AM";
        QTest::newRow("plain text stays") << "soon" << switches(false, false, false) << "soon"
                                          << "soon";
    }

    void oocEventFamily() {
        QFETCH(QString, format);
        QFETCH(QVariantMap, switches);
        auto clock = clockAt(1700000000.0);
        clock->setExtraPreferences(switches);
        QTEST(clock->coliseumWithFormat(format), "coliseum");
        QTEST(clock->sunsetOOCWithFormat(format), "sunset");
    }

    // The companion's title tick: refresh, then the text in the user's format. Another program rewrites the
    // settings file; once the watch has word of it, the very next tick shows the new format.
    // When the title next reads otherwise, worked out from the clock's definition: IC time runs 45/11 as fast
    // as real time, so an IC second is 11/45 OOC s and an IC hour 880 OOC s. OOC 1700000000.0 is IC
    // 07:59:22.27 (weekday Ilsar): IC 08:00:00 comes 37.73 IC s = 83/9 OOC s later, at 1700000009.2222. OOC
    // 1514707202.0 is IC 23:59:30.45 on day 360 of the year 610 (Pellin); the year 611 begins 7.2222 OOC s
    // later.
    void nextChangeOfTheTitle_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantMap>("switches");
        QTest::addColumn<bool>("withDay");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("next"); // -1: never

        const double eight = 1700000009.222222;          // IC 08:00:00, Ilsar
        const double eightAndFive = 1700000010.444444;   // IC 08:00:05
        const double beforeMidnight = 1700014081.888889; // IC 23:59:30, Ilsar
        QTest::newRow("minutes: at the next IC minute")
            << 1700000000.0 << "%H:%M" << switches(false, false, false) << true << "07:59" << eight;
        // IC 07:59:22.27 is 0.727 IC s from the next second, and 0.727 × 11/45 = 8/45 OOC s.
        QTest::newRow("seconds shown: at the next IC second, 8/45 s on")
            << 1700000000.0 << "%H:%M:%S" << switches(true, false, false) << true << "07:59:22"
            << 1700000000.177778;
        QTest::newRow("seconds in the format but switched off: the minute")
            << 1700000000.0 << "%H:%M:%S" << switches(false, false, false) << true << "07:59" << eight;
        // From 08:00:05 the hour reads 08 until 09:00, at 1700000009.2222 + 880.
        QTest::newRow("the hour alone: at 09:00")
            << eightAndFive << "%H" << switches(false, false, false) << true << "08" << 1700000889.222222;
        QTest::newRow("12-hour clock with its designator: at 09:00")
            << eightAndFive << "%1I %p" << switches(false, true, false) << true << "8 AM"
            << 1700000889.222222;
        // Noon is four IC hours, 3520 OOC s, after 08:00.
        QTest::newRow("the designator alone: at noon")
            << eightAndFive << "%p" << switches(false, true, false) << true << "AM" << 1700003529.222222;
        // From 23:59:30, midnight is 30 IC s = 7.333 OOC s away, at 1700014089.2222.
        QTest::newRow("the designator alone: at midnight")
            << beforeMidnight << "%p" << switches(false, true, false) << true << "PM" << 1700014089.222222;
        QTest::newRow("the weekday alone: at midnight")
            << eightAndFive << "" << switches(false, false, true) << true << "Ilsar " << 1700014089.222222;
        QTest::newRow("the weekday in front, at the turn of the IC day")
            << beforeMidnight << "%H:%M" << switches(false, false, true) << true << "Ilsar 23:59"
            << 1700014089.222222;
        QTest::newRow("the weekday in front, at the turn of the IC year")
            << 1514707202.0 << "%H:%M" << switches(false, false, true) << true << "Pellin 23:59"
            << 1514707209.222222;
        QTest::newRow("AM/PM and the weekday, at the turn of the IC year")
            << 1514707202.0 << "%I:%M %p" << switches(false, true, true) << true << "Pellin 11:59 PM"
            << 1514707209.222222;
        // With withDay false an empty format always shows nothing, so no moment changes it.
        QTest::newRow("the weekday is never added where the text leaves it out: never")
            << eightAndFive << "" << switches(false, false, true) << false << "" << -1.0;
        // %S with seconds off is removed and "Kestmoor" is plain text, so nothing left in the text
        // follows the clock.
        QTest::newRow("no field of the clock: never")
            << eightAndFive << "Kestmoor %S" << switches(false, false, false) << true << "Kestmoor" << -1.0;
        // "07:58" already differs from the 07:59 the clock reads, so the answer is the starting
        // moment itself.
        QTest::newRow("a text that already reads otherwise: now")
            << 1700000000.0 << "%H:%M" << switches(false, false, false) << true << "07:58" << 1700000000.0;
    }

    void nextChangeOfTheTitle() {
        QFETCH(double, from);
        QFETCH(QString, format);
        QFETCH(QVariantMap, switches);
        QFETCH(bool, withDay);
        QFETCH(QString, shown);
        QFETCH(double, next);
        auto clock = clockAt(from);
        clock->setExtraPreferences(switches);
        // The answer is the first moment from `from` on at which the text is no longer `shown`, or
        // nothing when it never changes.
        const std::optional<double> found = clock->nextTimeTextChange(format, withDay, from, shown);
        if (next < 0) {
            QVERIFY2(!found, qPrintable(QString::number(found.value_or(0), 'f', 6)));
            return;
        }
        QVERIFY(found);
        QVERIFY2(std::abs(*found - next) < 1e-5, qPrintable(QString::number(*found, 'f', 6)));
        // When the answer is `from`, there is no earlier moment at which to check the old text.
        if (*found == from)
            return;
        // A refresh at the moment found shows the new text; a millisecond before, the old one.
        const auto textAt = [&](double moment) {
            clock->refreshWithTimeFrom1970(moment);
            return withDay ? clock->timeWithFormat(format) : clock->timeWithFormatNoAdd(format);
        };
        QVERIFY(textAt(*found) != shown);
        QCOMPARE(textAt(*found - 0.001), shown);
    }

    void titleTickFollowsTheSettingsFile() {
        auto clock = clockAt(1000000000.0); // IC 09:26:38 on "Jorvac"
        clock->setExtraPreferences(switches(true, true, false));
        // One tick: refresh at the same moment, then format with whatever time format the user
        // defaults hold now.
        const auto tick = [&clock] {
            clock->refreshWithTimeFrom1970(1000000000.0);
            return clock->timeWithFormat(InternationalSettings::timeFormat());
        };
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        const QString path = UserDefaults::standardPath();
        // mkpath creates the preferences folder if needed so that writeFile can create the file
        // inside it.
        QVERIFY(QDir().mkpath(UserDefaults::preferencesFolder()));

        QVERIFY(PropertyList::writeFile(path, QVariantMap{{"NSTimeFormatString", "%H.%M.%S"}}));
        // QTRY_VERIFY polls, up to its default timeout, until the defaults have seen the file
        // change.
        QTRY_VERIFY(defaults.fileChangeSeen());
        // Seconds and designator switches are on, so %H.%M.%S gets AM straight after it. The
        // second tick shows the format holds until the file changes again.
        QCOMPARE(tick(), QStringLiteral("09.26.38AM"));
        QCOMPARE(tick(), QStringLiteral("09.26.38AM"));

        QVERIFY(PropertyList::writeFile(path, QVariantMap{{"NSTimeFormatString", "%1I:%M %p"}}));
        QTRY_VERIFY(defaults.fileChangeSeen());
        // The format now has no seconds, and the designator fills its %p, keeping the space before
        // it.
        QCOMPARE(tick(), QStringLiteral("9:26 AM"));

        // The settings file is removed so that later runs start without it.
        QVERIFY(QFile::remove(path));
    }

    void oocDesignatorFollowsTheLocalHour() {
        auto clock = clockAt(1700000000.0);
        clock->setExtraPreferences(switches(false, true, false));
        // The next full moon starts 2023-11-17 18:40:09 UTC: an afternoon hour in UTC, a morning one in
        // Tokyo.
        QCOMPARE(clock->fullMoonStartWithFormat(QStringLiteral("%H:%M")), QStringLiteral("18:40PM"));
        // TZ is set to Tokyo for the second read and put back to UTC afterwards, the zone the
        // other OOC expectations are written in.
        qputenv("TZ", "Asia/Tokyo");
        QCOMPARE(clock->fullMoonStartWithFormat(QStringLiteral("%H:%M")), QStringLiteral("03:40AM"));
        qputenv("TZ", "UTC");
    }
};

// Creates a QCoreApplication and runs every private slot of the class as a test.
QTEST_GUILESS_MAIN(TestKestmoorDate)
#include "tst_TNDKestmoorDate.moc"
