// The clock's arithmetic on its own: no application object, no bus, no settings file. Expected values are
// the worked examples of the clock's documentation or worked by hand in the comments beside them.
#include "core/KestmoorCalendar.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace KestmoorCalendar;

// Registers the DateProblem enum with Qt's meta-type system so that dateProblems_data can declare
// a DateProblem column, and QFETCH and QTEST can store and read it like the built-in types.
Q_DECLARE_METATYPE(KestmoorCalendar::DateProblem)

namespace {

// Shared by the tests that start from the clock's worked OOC moments, so that every expected OOC
// moment in eventsOfAMoment, fullMoonStart, the read-back test and coliseumToday rests on the same
// corrections.
constexpr Corrections kOwners{3600.0, 0}; // what every owner sets: daylight-saving correction 3600, no offset

// Zero-pads hour, minute and second to two digits, so hour 7, minute 59 and second 22 give
// "07:59:22". One string compare against a "time" column then checks all three fields at once and
// shows the whole clock time on a mismatch.
QString clockText(const Date &date) {
    return QStringLiteral("%1:%2:%3")
        .arg(date.hour, 2, 10, QLatin1Char('0'))
        .arg(date.minute, 2, 10, QLatin1Char('0'))
        .arg(date.second, 2, 10, QLatin1Char('0'));
}

} // namespace

// Qt Test runs each private slot as one test function, and runs a slot named X once per row that
// X_data adds. Slots without a _data partner, such as spanBetweenMoments and coliseumToday, run
// once.
class TestKestmoorCalendar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and row. The pattern matches any message, so a qWarning
    // raised anywhere inside the code under test fails that row instead of passing unnoticed.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Each row gives an OOC moment and its corrections (daylight-saving seconds and an offset in
    // IC seconds), then the IC time and every date field expected of it. The rows are reused as
    // they stand by forwardConversionOfMoments.
    void forwardConversion_data() {
        QTest::addColumn<double>("ooc");
        QTest::addColumn<double>("daylightSavings");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("icTime");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("yearDay");
        QTest::addColumn<int>("season");
        QTest::addColumn<int>("monthDay");
        QTest::addColumn<QString>("time");
        // The day count is the number of whole IC days since IC time 0. It is signed and 64-bit
        // because the rows of dateOfICTime reach below zero.
        QTest::addColumn<qlonglong>("dayCount");
        QTest::addColumn<int>("weekday");

        // (0 - 3600) * 45 / 11 + 24371635 = 24356907.727. That lies in year 411's period (below
        // 31104000), on day floor(24356907.727 / 86400) = 281, with 78507.7 seconds left, which is
        // 21:48:27. Day 281 is day 11 of season 3 (281 - 270), and the weekday is 281 mod 7 = 1.
        QTest::newRow("the epoch") << 0.0 << 3600.0 << 0 << 24356907.727272727 << 411 << 281 << 3 << 11
                                   << "21:48:27" << 281LL << 1;
        // Day 110 is day 20 of season 1 (110 - 90), and 47630 mod 7 = 2 gives the weekday.
        QTest::newRow("a billion seconds") << 1000000000.0 << 3600.0 << 0 << 4115265998.6363635 << 543 << 110
                                           << 1 << 20 << "09:26:38" << 47630LL << 2;
        // 80774 = 7 * 11539 + 1 gives weekday 1. Day 134 is day 44 of season 1 (134 - 90).
        QTest::newRow("1.7 billion seconds") << 1700000000.0 << 3600.0 << 0 << 6978902362.2727270 << 635 << 134
                                             << 1 << 44 << "07:59:22" << 80774LL << 1;
        // 6220843199.09 = 200 * 31104000 + 43199.09, so it is day 0 of year 611's period at
        // 11:59:59. dateAt names that day 360 of year 610, and its day count is 200 * 360 = 72000,
        // with 72000 mod 7 = 5.
        QTest::newRow("day 0 of a period is day 360 of the year before")
            << 1514696649.0 << 3600.0 << 0 << 6220843199.0909090 << 610 << 360 << 3 << 90 << "11:59:59"
            << 72000LL << 5;
        // One IC day later on the calendar, the same clock time.
        QTest::newRow("an offset of one IC day") << 1700000000.0 << 3600.0 << 86400 << 6978988762.2727270
                                                 << 635 << 135 << 1 << 45 << "07:59:22" << 80775LL << 2;
        // 3600 * 45 / 11 = 14727.27 IC seconds later: 07:59:22 + 4:05:27.27 = 12:04:49.
        QTest::newRow("no daylight-saving correction") << 1700000000.0 << 0.0 << 0 << 6978917089.5454545
                                                       << 635 << 134 << 1 << 44 << "12:04:49" << 80774LL << 1;
    }

    // The IC time is compared within 1e-5 rather than exactly because scaling by 45/11 is not
    // exact in doubles. On a failure the actual value is printed to six places.
    void forwardConversion() {
        QFETCH(double, ooc);
        QFETCH(double, daylightSavings);
        QFETCH(int, offset);
        QFETCH(double, icTime);
        // The function is qualified because the QFETCH above declares a local double named icTime,
        // which hides the function of the same name.
        const Date date = dateAt(KestmoorCalendar::icTime(ooc, {daylightSavings, offset}));
        QVERIFY2(std::abs(date.icTime - icTime) < 1e-5, qPrintable(QString::number(date.icTime, 'f', 6)));
        // QTEST looks up the expected value with the type of its first argument, which must match
        // the column type. The int and qlonglong casts make that so whatever types the Date fields
        // have.
        QTEST(int(date.year), "year");
        QTEST(int(date.yearDay), "yearDay");
        QTEST(int(date.season), "season");
        QTEST(int(date.monthDay), "monthDay");
        QTEST(clockText(date), "time");
        QTEST(qlonglong(date.dayCount), "dayCount");
        QTEST(int(date.weekday), "weekday");
    }

    // IC times worked by hand: a year's period is 31104000 IC seconds and begins at (year - 411) * 31104000.
    void dateOfICTime_data() {
        // These rows start from the IC time itself, so each row tests dateAt alone, with no OOC
        // conversion or corrections involved.
        QTest::addColumn<double>("icTime");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("yearDay");
        QTest::addColumn<int>("season");
        QTest::addColumn<int>("monthDay");
        QTest::addColumn<QString>("time");
        QTest::addColumn<qlonglong>("dayCount");
        QTest::addColumn<int>("weekday");

        // IC time 0 is day 0 of year 411's period. dateAt reports it as day 360 of year 410, with
        // day count 0 and weekday 0.
        QTest::newRow("IC time 0: day 0 of year 411's period") << 0.0 << 410 << 360 << 3 << 90 << "00:00:00"
                                                                << 0LL << 0;
        // 31103999 = 359 * 86400 + 86399, so this is day 359 at 23:59:59. The weekday is 359 mod 7
        // = 2, and day 359 is day 89 of season 3.
        QTest::newRow("the last second of year 411's period")
            << 31103999.0 << 411 << 359 << 3 << 89 << "23:59:59" << 359LL << 2;
        // Exactly one period in. Day 0 of year 412's period is still reported as day 360 of year
        // 411, and 360 mod 7 = 3.
        QTest::newRow("year 412's period begins: still year 411, day 360")
            << 31104000.0 << 411 << 360 << 3 << 90 << "00:00:00" << 360LL << 3;
        QTest::newRow("noon of that day 0") << 31147200.0 << 411 << 360 << 3 << 90 << "12:00:00" << 360LL << 3;
        // 31104000 + 86400 is day 1 of year 412. It is season 0, day 1, with day count 361 and
        // weekday 4.
        QTest::newRow("year 412 begins with day 1 of Winter")
            << 31190400.0 << 412 << 1 << 0 << 1 << "00:00:00" << 361LL << 4;
        // This row and the four after it pin the 90-day season edges. 7779600 = 90 * 86400 + 3600
        // is 01:00 on day 90, the last day of season 0, and 90 mod 7 = 6.
        QTest::newRow("day 90 is the last of Winter") << 7779600.0 << 411 << 90 << 0 << 90 << "01:00:00" << 90LL
                                                      << 6;
        QTest::newRow("day 91 is the first of Spring") << 7866000.0 << 411 << 91 << 1 << 1 << "01:00:00" << 91LL
                                                       << 0;
        QTest::newRow("day 180 is the last of Spring") << 15555600.0 << 411 << 180 << 1 << 90 << "01:00:00"
                                                       << 180LL << 5;
        QTest::newRow("day 270 is the last of Summer") << 23331600.0 << 411 << 270 << 2 << 90 << "01:00:00"
                                                       << 270LL << 4;
        QTest::newRow("day 271 is the first of Autumn") << 23418000.0 << 411 << 271 << 3 << 1 << "01:00:00"
                                                        << 271LL << 5;
        // Below IC time 0 the counts run on backwards: one second before 0 is 23:59:59 of day 359 of year 410,
        // day count -1, the weekday before weekday 0.
        QTest::newRow("one second below IC time 0") << -1.0 << 410 << 359 << 3 << 89 << "23:59:59" << -1LL << 6;
        // The count is floored, not truncated toward zero. -86400.5 lies in day -2 with 86399.5
        // seconds into it, which is day 358 of year 410. The half second is dropped from the clock
        // text, and the weekday is -2 mod 7 = 5.
        QTest::newRow("half a second into day count -2")
            << -86400.5 << 410 << 358 << 3 << 88 << "23:59:59" << -2LL << 5;
        // -31104000 begins year 410's period, whose day 0 is day 360 of year 409.
        QTest::newRow("a whole period below IC time 0") << -31104000.0 << 409 << 360 << 3 << 90 << "00:00:00"
                                                        << -360LL << 4;
    }

    // Unlike forwardConversion, the IC time is compared exactly, because dateAt is expected to
    // carry the IC time it was given into the Date unchanged.
    void dateOfICTime() {
        QFETCH(double, icTime);
        const Date date = dateAt(icTime);
        QCOMPARE(date.icTime, icTime);
        QTEST(int(date.year), "year");
        QTEST(int(date.yearDay), "yearDay");
        QTEST(int(date.season), "season");
        QTEST(int(date.monthDay), "monthDay");
        QTEST(clockText(date), "time");
        QTEST(qlonglong(date.dayCount), "dayCount");
        QTEST(int(date.weekday), "weekday");
    }

    // The rows cover a fractional OOC moment, a negative offset, zero corrections, and a moment
    // whose IC time is below 0: (-7000000 - 3600) * 45 / 11 + 24371635 is about -4279456.
    void inverseConversionGivesTheMomentBack_data() {
        QTest::addColumn<double>("ooc");
        QTest::addColumn<double>("daylightSavings");
        QTest::addColumn<int>("offset");
        QTest::newRow("owners' corrections") << 1700000000.0 << 3600.0 << 0;
        QTest::newRow("with an offset") << 1700000000.25 << 3600.0 << -123456;
        QTest::newRow("no corrections, at the epoch") << 0.0 << 0.0 << 0;
        QTest::newRow("before IC time 0") << -7000000.0 << 3600.0 << 0;
    }

    void inverseConversionGivesTheMomentBack() {
        QFETCH(double, ooc);
        QFETCH(double, daylightSavings);
        QFETCH(int, offset);
        const Corrections corrections{daylightSavings, offset};
        // Converting OOC to IC and back with the same corrections must return the starting OOC
        // moment to within a microsecond.
        QVERIFY(std::abs(oocTime(icTime(ooc, corrections), corrections) - ooc) < 1e-6);
        // 45 IC seconds ahead is 11 OOC seconds ahead, whatever the corrections.
        QVERIFY(std::abs(oocTimeForDistance(icTime(ooc, corrections), 45.0, corrections) - (ooc + 11.0)) <
                1e-6);
    }

    // Each row is an IC time and whether the year it falls in fits a signed 32-bit integer.
    void yearFitsIn32Bits_data() {
        QTest::addColumn<double>("icTime");
        QTest::addColumn<bool>("fits");
        QTest::newRow("now") << 6978902362.0 << true;
        // (2147483647 - 411) * 31104000: the period of the largest year.
        QTest::newRow("the largest year") << 66795318572544000.0 << true;
        // One 31104000-second period past the largest year's period begins the period of year
        // 2147483648, one more than the largest 32-bit int.
        QTest::newRow("one period more") << 66795318603648000.0 << false;
        // (-2147483647 - 411) * 31104000: its day 0 is the smallest year, -2147483648.
        QTest::newRow("the smallest year before it") << -66795344140032000.0 << true;
        // One period below begins the period of year -2147483648, whose day 0 is day 360 of year
        // -2147483649, outside 32 bits.
        QTest::newRow("one period less") << -66795344171136000.0 << false;
    }

    // QTEST compares the returned bool with the "fits" column.
    void yearFitsIn32Bits() {
        QFETCH(double, icTime);
        QTEST(yearFits(icTime), "fits");
    }

    // The values are minutes since IC midnight. In every row sunrise plus sunset is 1440, and
    // sunrise falls 2 minutes a day from day 1 to day 180, then rises 2 minutes a day to day 360.
    void sunMinutes_data() {
        QTest::addColumn<int>("yearDay");
        QTest::addColumn<int>("sunrise");
        QTest::addColumn<int>("tomorrowSunrise");
        QTest::addColumn<int>("sunset");
        QTest::addColumn<int>("tomorrowSunset");
        // 538 minutes = 08:58. Sunrise moves 2 minutes earlier and sunset 2 minutes later, so
        // tomorrow's values are 536 and 904.
        QTest::newRow("day 1: 08:58 and 15:02") << 1 << 538 << 536 << 902 << 904;
        QTest::newRow("day 90: 06:00 and 18:00") << 90 << 360 << 358 << 1080 << 1082;
        QTest::newRow("day 134: 04:32 and 19:28") << 134 << 272 << 270 << 1168 << 1170;
        // The tomorrow values keep falling to 178 and 1262, although day 181's own values, in the
        // next row, are 182 and 1258. Tomorrow follows today's half of the year.
        QTest::newRow("day 180: 03:00 and 21:00, tomorrow still moving on") << 180 << 180 << 178 << 1260
                                                                            << 1262;
        QTest::newRow("day 181: 03:02 and 20:58") << 181 << 182 << 184 << 1258 << 1256;
        QTest::newRow("day 270: 06:00 and 18:00") << 270 << 360 << 362 << 1080 << 1078;
        // The tomorrow values are 542 and 898, continuing day 360's trend, not day 1's own 538 and
        // 902.
        QTest::newRow("day 360: 09:00 and 15:00, tomorrow not day 1's") << 360 << 540 << 542 << 900 << 898;
    }

    // Each row checks the today and tomorrow fields of both sunriseMinutes and sunsetMinutes for
    // the same day of the year.
    void sunMinutes() {
        QFETCH(int, yearDay);
        QTEST(int(sunriseMinutes(yearDay).today), "sunrise");
        QTEST(int(sunriseMinutes(yearDay).tomorrow), "tomorrowSunrise");
        QTEST(int(sunsetMinutes(yearDay).today), "sunset");
        QTEST(int(sunsetMinutes(yearDay).tomorrow), "tomorrowSunset");
    }

    // The distance is in IC seconds from the given time to the next Coliseum opening, which the
    // rows place at 19:00 on weekday 5.
    void coliseumDistance_data() {
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("secondsSinceMidnight");
        QTest::addColumn<double>("distance");
        // At 68399 seconds the opening at 68400 is one second ahead. At exactly 19:00 the opening
        // counts as begun, so the next is 7 * 86400 = 604800 ahead.
        QTest::newRow("Pellin 18:59:59: one second ahead") << 5 << 18 << 68399 << 1.0;
        QTest::newRow("Pellin 19:00:00: seven days ahead") << 5 << 19 << 68400 << 604800.0;
        QTest::newRow("Pellin 23:59:59") << 5 << 23 << 86399 << 586801.0;
        QTest::newRow("Quarn noon: six days from midnight") << 6 << 12 << 43200 << 543600.0;
        QTest::newRow("Hoven noon: five days") << 0 << 12 << 43200 << 457200.0;
        QTest::newRow("Ostra noon: tomorrow") << 4 << 12 << 43200 << 111600.0;
        // On weekday 1 at 28762 seconds: 57638 to midnight, plus 3 * 86400 to reach weekday 5,
        // plus 68400 gives 385238.
        QTest::newRow("Ilsar 07:59:22: four days") << 1 << 7 << 28762 << 385238.0;
    }

    // Every input is a whole number of seconds, so the expected distances are whole and are
    // compared exactly. The call is qualified because this test slot has the same name as the
    // function.
    void coliseumDistance() {
        QFETCH(int, weekday);
        QFETCH(int, hour);
        QFETCH(int, secondsSinceMidnight);
        QTEST(KestmoorCalendar::coliseumDistance(weekday, hour, secondsSinceMidnight), "distance");
    }

    // The rows follow three rules. The lunar day is (dayCount + 9) mod 28. The zodiac day is
    // (dayCount + 3) mod 29, with 0 read as 29. The sign is floor(dayCount / 29) mod 12, with 0
    // read as 12. daysUntilNext is 29 minus the zodiac day, and nextSign is the sign after the
    // current one.
    void lunarAndZodiacDays_data() {
        QTest::addColumn<qlonglong>("dayCount");
        QTest::addColumn<int>("lunarDay");
        QTest::addColumn<int>("zodiacDay");
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("daysUntilNext");
        QTest::addColumn<int>("nextSign");
        // 80783 mod 28 = 3, 80777 mod 29 = 12, and floor(80774 / 29) = 2785, with 2785 mod 12 = 1.
        // That leaves 29 - 12 = 17 days.
        QTest::newRow("day count 80774") << 80774LL << 3 << 12 << 1 << 17 << 2;
        QTest::newRow("lunar day 15") << 80786LL << 15 << 24 << 1 << 5 << 2;
        QTest::newRow("zodiac day 29, lunar day 20") << 80791LL << 20 << 29 << 1 << 0 << 2;
        QTest::newRow("zodiac day 2, still sign 1") << 80793LL << 22 << 2 << 1 << 27 << 2;
        // 80794 = 29 * 2786, so the sign turns to 2786 mod 12 = 2 here. The zodiac day is 3
        // because its cycle is three days ahead of the sign's, which is why the two rows before
        // still show sign 1.
        QTest::newRow("a multiple of 29: sign 2 begins on day 3") << 80794LL << 23 << 3 << 2 << 26 << 3;
        QTest::newRow("lunar day 28") << 80799LL << 28 << 8 << 2 << 21 << 3;
        QTest::newRow("lunar day 1 follows") << 80800LL << 1 << 9 << 2 << 20 << 3;
        QTest::newRow("day count 0: sign 12, then sign 1") << 0LL << 9 << 3 << 12 << 26 << 1;
        // Below 0 the cycles run on backwards: the day before day count 0.
        QTest::newRow("day count -1") << -1LL << 8 << 2 << 11 << 27 << 12;
        QTest::newRow("day count -10: lunar day 27") << -10LL << 27 << 22 << 11 << 7 << 12;
        // The ends of the 64-bit day count a far moment is held at: (2^63 - 1 + 9) mod 28 = 16,
        // (2^63 - 1 + 3) mod 29 = 14, floor((2^63 - 1) / 29) mod 12 = 4; for -2^63: 1, 20, sign 7.
        QTest::newRow("the largest day count") << 9223372036854775807LL << 16 << 14 << 4 << 15 << 5;
        // Adding 9 or 3 to the largest count would overflow 64 bits, so these two rows require the
        // remainders to come out as the exact mathematical values at both ends of the range.
        QTest::newRow("the smallest day count") << (-9223372036854775807LL - 1) << 1 << 20 << 7 << 9 << 8;
    }

    // Lunar day and zodiac are computed separately from the same day count, and every Zodiac field
    // is checked.
    void lunarAndZodiacDays() {
        QFETCH(qlonglong, dayCount);
        QTEST(int(lunarDay(dayCount)), "lunarDay");
        const Zodiac zodiac = zodiacAt(dayCount);
        QTEST(int(zodiac.day), "zodiacDay");
        QTEST(int(zodiac.symbol), "sign");
        QTEST(int(zodiac.daysUntilNext), "daysUntilNext");
        QTEST(int(zodiac.nextSymbol), "nextSign");
    }

    // Each row is an OOC moment and the OOC moments eventsAt gives for its sun times, its next
    // Coliseum opening and the current and next full moons.
    void eventsOfAMoment_data() {
        QTest::addColumn<double>("ooc");
        QTest::addColumn<QList<double>>("sun"); // sunrise, tomorrow's sunrise, sunset, tomorrow's sunset
        QTest::addColumn<double>("coliseum");
        QTest::addColumn<QList<double>>("fullMoons"); // start, noon, end; the next one's start, noon, end

        // 1700094169.289 is 1700000000 plus 385238 IC seconds, the weekday-1 07:59:22 distance of
        // coliseumDistance, times 11/45. The full moon starts 1008038 IC seconds on (57638 to
        // midnight plus 11 days), reaching lunar day 15. Noon is 10560 OOC seconds after the
        // start, the end 21120 after, and the next moon 591360 later.
        QTest::newRow("1.7 billion seconds")
            << 1700000000.0 << QList<double>{1699996958.622, 1700018049.289, 1700010099.956, 1700031249.289}
            << 1700094169.289
            << QList<double>{1700246409.289, 1700256969.289, 1700267529.289,
                             1700837769.289, 1700848329.289, 1700858889.289};
    }

    // Only the first row's corrections, kOwners, are used. The ooc value is converted to a Date
    // before eventsAt is called.
    void eventsOfAMoment() {
        QFETCH(double, ooc);
        QFETCH(QList<double>, sun);
        QFETCH(double, coliseum);
        QFETCH(QList<double>, fullMoons);
        const Events events = eventsAt(dateAt(icTime(ooc, kOwners)), kOwners);
        // The lambda returns an empty string on a match and the actual value as text otherwise.
        // Comparing that with an empty string makes a failing QCOMPARE print the actual moment.
        const auto near = [](double actual, double expected) {
            return std::abs(actual - expected) < 1e-3 ? QString() : QString::number(actual, 'f', 3);
        };
        QCOMPARE(near(events.sunriseTime, sun[0]), QString());
        QCOMPARE(near(events.tomorrowSunriseTime, sun[1]), QString());
        QCOMPARE(near(events.sunsetTime, sun[2]), QString());
        QCOMPARE(near(events.tomorrowSunsetTime, sun[3]), QString());
        QCOMPARE(near(events.coliseumTime, coliseum), QString());
        QCOMPARE(near(events.fullMoonStart, fullMoons[0]), QString());
        QCOMPARE(near(events.fullMoonNoon, fullMoons[1]), QString());
        QCOMPARE(near(events.fullMoonEnd, fullMoons[2]), QString());
        QCOMPARE(near(events.nextFullMoonStart, fullMoons[3]), QString());
        QCOMPARE(near(events.nextFullMoonNoon, fullMoons[4]), QString());
        QCOMPARE(near(events.nextFullMoonEnd, fullMoons[5]), QString());
    }

    // Each row is an OOC moment, the lunar day expected at it, and the fullMoonStart that eventsAt
    // should give.
    void fullMoonStart_data() {
        QTest::addColumn<double>("ooc");
        QTest::addColumn<int>("lunarDay");
        QTest::addColumn<double>("fullMoonStart");
        // On lunar day 15 the start reported is that day's midnight, 1700246409.256, which is
        // before the moment asked.
        QTest::newRow("lunar day 15: today's midnight, past") << 1700255209.5 << 15 << 1700246409.256;
        // Past lunar day 15, the start reported is the next cycle's: 1700246409.256 + 591360 =
        // 1700837769.256.
        QTest::newRow("lunar day 20: the next cycle's") << 1700360809.5 << 20 << 1700837769.256;
    }

    void fullMoonStart() {
        QFETCH(double, ooc);
        QFETCH(double, fullMoonStart);
        const Events events = eventsAt(dateAt(icTime(ooc, kOwners)), kOwners);
        QTEST(int(events.lunarDay), "lunarDay");
        QVERIFY2(std::abs(events.fullMoonStart - fullMoonStart) < 1e-3,
                 qPrintable(QString::number(events.fullMoonStart, 'f', 3)));
    }

    // icTimeOfDate is dateAt's inverse: (year - 411) * 31104000 + day * 86400 + seconds, where day 360 is
    // day 0 of the next year's period.
    void icTimeOfDate_data() {
        // Each row is a year, a day of that year and seconds since its midnight. It also gives the
        // IC time icTimeOfDate must return, and the clock time and day count dateAt must read from
        // that IC time.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("yearDay");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("icTime");
        QTest::addColumn<QString>("time");
        QTest::addColumn<qlonglong>("dayCount");
        // 224 * 31104000 + 134 * 86400 + 28762
        QTest::newRow("day 134 of 635") << 635 << 134 << 28762.0 << 6978902362.0 << "07:59:22" << 80774LL;
        // A fractional second passes through to the IC time, but the clock text still reads the
        // whole second.
        QTest::newRow("with a fraction of an IC second")
            << 635 << 134 << 28762.5 << 6978902362.5 << "07:59:22" << 80774LL;
        // 225 * 31104000 + 43240: day 0 of 636's period
        QTest::newRow("day 360 of 635") << 635 << 360 << 43240.0 << 6998443240.0 << "12:00:40" << 81000LL;
        // 225 * 31104000 + 86400 gives day 1 of year 636, one day after day 360 of 635: day count
        // 81001 against 81000.
        QTest::newRow("day 1 of 636, the next day")
            << 636 << 1 << 0.0 << 6998486400.0 << "00:00:00" << 81001LL;
        QTest::newRow("day 359 of 635") << 635 << 359 << 86399.0 << 6998399999.0 << "23:59:59" << 80999LL;
        // IC time 0 begins 411's period, so it is day 360 of 410.
        QTest::newRow("IC time 0: day 360 of 410") << 410 << 360 << 0.0 << 0.0 << "00:00:00" << 0LL;
        // 86400 is day 1 of year 411 and day count 1.
        QTest::newRow("day 1 of 411") << 411 << 1 << 0.0 << 86400.0 << "00:00:00" << 1LL;
        // -411 * 31104000 + 86400: year 0 lies before IC time 0, and its fields still read back.
        QTest::newRow("day 1 of year 0") << 0 << 1 << 0.0 << -12783657600.0 << "00:00:00" << -147959LL;
        // Day 360 of year 0 is day 0 of year 1's period: (1 - 411) * 31104000 + 86399 =
        // -12752553601, with day count -410 * 360 = -147600.
        QTest::newRow("day 360 of year 0")
            << 0 << 360 << 86399.0 << -12752553601.0 << "23:59:59" << -147600LL;
        // (2147483647 - 411) * 31104000: the last year whose day 360 still counts in 32 bits.
        QTest::newRow("day 360 of the last year")
            << 2147483646 << 360 << 0.0 << 66795318572544000.0 << "00:00:00" << 773093964960LL;
    }

    // The test checks three things in turn: the IC time is exact, the date is reported as valid,
    // and dateAt returns the same year and day with the expected clock and count. The calls are
    // qualified because this slot shares the function's name.
    void icTimeOfDate() {
        QFETCH(int, year);
        QFETCH(int, yearDay);
        QFETCH(double, seconds);
        QFETCH(double, icTime);
        QCOMPARE(KestmoorCalendar::icTimeOfDate(year, yearDay, seconds), icTime);
        QCOMPARE(dateProblem(year, yearDay, seconds), DateProblem::None);
        const Date date = dateAt(icTime);
        QCOMPARE(date.year, year);
        QCOMPARE(date.yearDay, yearDay);
        QTEST(clockText(date), "time");
        QTEST(qlonglong(date.dayCount), "dayCount");
    }

    // Days counted across the ends of seasons and years, and before year 0.
    void dayAfter_data() {
        QTest::addColumn<qlonglong>("year");
        QTest::addColumn<int>("yearDay");
        QTest::addColumn<qlonglong>("days");
        QTest::addColumn<qlonglong>("afterYear");
        QTest::addColumn<int>("afterYearDay");
        QTest::newRow("the same day") << 543LL << 110 << 0LL << 543LL << 110;
        QTest::newRow("day 90 of Winter to day 1 of Spring") << 543LL << 90 << 1LL << 543LL << 91;
        QTest::newRow("day 360 to day 1 of the next year") << 543LL << 360 << 1LL << 544LL << 1;
        QTest::newRow("day 1 back to day 360 of the year before") << 544LL << 1 << -1LL << 543LL << 360;
        QTest::newRow("a whole year back") << 543LL << 1 << -360LL << 542LL << 1;
        // 300 + 90 = 390 passes the 360-day year, so the result is day 30 of the next year.
        QTest::newRow("a season on from day 300") << 543LL << 300 << 90LL << 544LL << 30;
        QTest::newRow("before year 0") << 0LL << 1 << -1LL << -1LL << 360;
        // 721 days is two 360-day years (to year -2, day 1), then one day more back to day 360 of
        // year -3.
        QTest::newRow("two years and a day back from year 0") << 0LL << 1 << -721LL << -3LL << 360;
        // The result's year must hold 2147483648, which is why it is compared as a qlonglong.
        QTest::newRow("past the last year in 32 bits") << 2147483647LL << 360 << 1LL << 2147483648LL << 1;
    }
    void dayAfter() {
        QFETCH(qlonglong, year);
        QFETCH(int, yearDay);
        QFETCH(qlonglong, days);
        QFETCH(qlonglong, afterYear);
        QFETCH(int, afterYearDay);
        // The call is qualified because this test slot is also named dayAfter.
        const KestmoorCalendar::YearDay after = KestmoorCalendar::dayAfter(year, yearDay, days);
        QCOMPARE(qlonglong(after.year), afterYear);
        QCOMPARE(after.yearDay, afterYearDay);
    }

    // From an OOC moment to the IC date and back through icTimeOfDate, to the millisecond.
    void oocMomentsReadBackThroughTheDate_data() {
        // The OOC moments include milliseconds, two that land on day 360, zero, and one before
        // zero.
        QTest::addColumn<double>("ooc");
        QTest::newRow("1.7 billion seconds") << 1700000000.0;
        QTest::newRow("with milliseconds") << 1700000000.123;
        QTest::newRow("day 360 of 635, 12:00:40") << 1704776659.0;
        QTest::newRow("day 360 of 610, 11:59:59.09") << 1514696649.0;
        QTest::newRow("the epoch") << 0.0;
        QTest::newRow("before the epoch") << -1000000000.5;
        QTest::newRow("in 2100") << 4102444800.999;
    }

    // The seconds since IC midnight are found by subtracting the IC time of the date's own
    // midnight from its IC time. They must lie in [0, 86400) and truncate to secondsSinceMidnight.
    // Rebuilding the IC time from year, day and those seconds must then give back the OOC moment
    // to within a millisecond.
    void oocMomentsReadBackThroughTheDate() {
        QFETCH(double, ooc);
        const Date date = dateAt(icTime(ooc, kOwners));
        // Subtracting the midnight of the date's own year and day, not of the period, is what
        // makes day 360 work: its midnight lies in the next year's period.
        const double sinceMidnight =
            date.icTime - KestmoorCalendar::icTimeOfDate(date.year, date.yearDay, 0.0);
        QVERIFY2(sinceMidnight >= 0 && sinceMidnight < 86400, qPrintable(QString::number(sinceMidnight)));
        QCOMPARE(int(sinceMidnight), date.secondsSinceMidnight());
        const double back =
            oocTime(KestmoorCalendar::icTimeOfDate(date.year, date.yearDay, sinceMidnight), kOwners);
        QVERIFY2(std::abs(back - ooc) < 0.001, qPrintable(QString::number(back, 'f', 6)));
    }

    // Year and day are 64-bit here so the rows can reach the ends of that range. Seconds must lie
    // in [0, 86400).
    void dateProblems_data() {
        QTest::addColumn<qlonglong>("year");
        QTest::addColumn<qlonglong>("yearDay");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<DateProblem>("problem");
        QTest::newRow("year 0, day 1, midnight") << 0LL << 1LL << 0.0 << DateProblem::None;
        // 86399.999 is still within the day, and year 2147483646 is the last accepted.
        QTest::newRow("the last second of the last year")
            << 2147483646LL << 360LL << 86399.999 << DateProblem::None;
        QTest::newRow("the year before 0") << -1LL << 1LL << 0.0 << DateProblem::YearBeforeZero;
        QTest::newRow("the smallest year")
            << (-9223372036854775807LL - 1) << 1LL << 0.0 << DateProblem::YearBeforeZero;
        // Year 2147483647 is refused even on day 1, because its day 360 belongs to the period of
        // year 2147483648.
        QTest::newRow("a year whose day 360 leaves 32 bits")
            << 2147483647LL << 1LL << 0.0 << DateProblem::YearTooLate;
        QTest::newRow("the largest year") << 9223372036854775807LL << 1LL << 0.0 << DateProblem::YearTooLate;
        QTest::newRow("day 0") << 635LL << 0LL << 0.0 << DateProblem::DayOutOfRange;
        QTest::newRow("day 361") << 635LL << 361LL << 0.0 << DateProblem::DayOutOfRange;
        QTest::newRow("day -1") << 635LL << -1LL << 0.0 << DateProblem::DayOutOfRange;
        // 86400 is the first second of the next day, so it counts as out of range, not as midnight
        // of the next day.
        QTest::newRow("24:00") << 635LL << 1LL << 86400.0 << DateProblem::TimeOutOfRange;
        QTest::newRow("before midnight") << 635LL << 1LL << -0.5 << DateProblem::TimeOutOfRange;
        // A NaN fails every range comparison. Both NaN and infinity must still be reported as
        // TimeOutOfRange.
        QTest::newRow("not a number") << 635LL << 1LL << std::nan("") << DateProblem::TimeOutOfRange;
        QTest::newRow("infinity") << 635LL << 1LL << HUGE_VAL << DateProblem::TimeOutOfRange;
    }

    void dateProblems() {
        QFETCH(qlonglong, year);
        QFETCH(qlonglong, yearDay);
        QFETCH(double, seconds);
        QTEST(dateProblem(year, yearDay, seconds), "problem");
    }

    // IC and OOC durations scale by 45/11. An IC day of 86400 is 21120 OOC seconds, an IC year of
    // 31104000 is 7603200, and 28 IC days are 591360.
    void durations_data() {
        QTest::addColumn<double>("ooc");
        QTest::addColumn<double>("ic");
        QTest::newRow("nothing") << 0.0 << 0.0;
        QTest::newRow("11 OOC seconds are 45 IC seconds") << 11.0 << 45.0;
        QTest::newRow("an IC day") << 21120.0 << 86400.0;
        QTest::newRow("an IC year: 88 OOC days") << 7603200.0 << 31104000.0;
        QTest::newRow("a lunar cycle") << 591360.0 << 2419200.0;
        // 45/11 is not exact in binary. QCOMPARE on doubles allows a relative fuzz, so the decimal
        // written here passes.
        QTest::newRow("one OOC second") << 1.0 << 4.0909090909090909;
    }

    // Each row is checked in both directions, so oocDuration must undo icDuration.
    void durations() {
        QFETCH(double, ooc);
        QFETCH(double, ic);
        QCOMPARE(icDuration(ooc), ic);
        QCOMPARE(oocDuration(ic), ooc);
    }

    // Spans near the largest double (about 1.797693e308), worked as exact fractions and then taken to the
    // nearest double: the product alone would overflow, the answer fits. 45/11 of 1e308 does not.
    void durationsNearTheLargestDouble_data() {
        // toIC chooses icDuration (OOC span in) or oocDuration (IC span in) for the row.
        QTest::addColumn<bool>("toIC");
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("answer");
        // 1.7e308 * 11 / 45 = 4.1555…e307
        QTest::newRow("an IC span whose product with 11 overflows")
            << false << 1.7e308 << 4.1555555555555553e307;
        // 1.7976931348623157e308 * 11 / 45 = 4.3943609963301050e307
        QTest::newRow("the largest double as IC seconds")
            << false << std::numeric_limits<double>::max() << 4.394360996330105e307;
        // The sign carries through: the negative span gives the negative of the row above's
        // answer.
        QTest::newRow("below 0") << false << -1.7e308 << -4.1555555555555553e307;
        // 4e307 * 45 / 11 = 1.6363…e308
        QTest::newRow("an OOC span whose product with 45 overflows")
            << true << 4e307 << 1.6363636363636363e308;
        // 1e308 * 45 / 11 is about 4.09e308, beyond the largest double, so the answer expected is
        // infinity rather than a wrapped or clamped value.
        QTest::newRow("an OOC span whose answer passes the largest double")
            << true << 1e308 << std::numeric_limits<double>::infinity();
    }
    // Only one direction is tested per row. The other direction would start from an answer already
    // rounded to the nearest double.
    void durationsNearTheLargestDouble() {
        QFETCH(bool, toIC);
        QFETCH(double, span);
        QTEST(toIC ? icDuration(span) : oocDuration(span), "answer");
    }

    // The same worked examples through the moment types: an OOC moment in, an IC moment and its date out.
    void forwardConversionOfMoments_data() { forwardConversion_data(); }

    // The same checks run through the typed moments: oocMoment wraps the double, secondsOf reads
    // it back, and dateAt accepts the IcMoment directly.
    void forwardConversionOfMoments() {
        QFETCH(double, ooc);
        QFETCH(double, daylightSavings);
        QFETCH(int, offset);
        QFETCH(double, icTime);
        // The function name is qualified because the local double icTime fetched above hides it.
        const IcMoment moment = KestmoorCalendar::icTime(oocMoment(ooc), {daylightSavings, offset});
        QVERIFY2(std::abs(secondsOf(moment) - icTime) < 1e-5,
                 qPrintable(QString::number(secondsOf(moment), 'f', 6)));
        const Date date = dateAt(moment);
        QTEST(int(date.year), "year");
        QTEST(int(date.yearDay), "yearDay");
        QTEST(clockText(date), "time");
        QTEST(qlonglong(date.dayCount), "dayCount");
        // And back: the OOC moment asked for, and 45 IC seconds on, 11 OOC seconds on.
        const Corrections corrections{daylightSavings, offset};
        QVERIFY(std::abs(secondsOf(oocTime(moment, corrections)) - ooc) < 1e-6);
        // Moving 45 IC seconds from the moment must land 11 OOC seconds after the OOC moment,
        // whatever the corrections.
        QVERIFY(std::abs(secondsOf(oocTimeForDistance(moment, IcSpan{45.0}, corrections)) - (ooc + 11.0)) <
                1e-6);
    }

    // Calling another _data slot adds its columns and rows here. The time and dayCount columns go
    // unread by icMomentOfDate.
    void icMomentOfDate_data() { icTimeOfDate_data(); }

    // The IcSpan overload must give the same IC time as the double overload for each date.
    void icMomentOfDate() {
        QFETCH(int, year);
        QFETCH(int, yearDay);
        QFETCH(double, seconds);
        QFETCH(double, icTime);
        QCOMPARE(secondsOf(KestmoorCalendar::icTimeOfDate(year, yearDay, IcSpan{seconds})), icTime);
    }

    // The rows of durations are reused to check the OocSpan and IcSpan overloads.
    void spans_data() { durations_data(); }

    void spans() {
        QFETCH(double, ooc);
        QFETCH(double, ic);
        QCOMPARE(secondsOf(icDuration(OocSpan{ooc})), ic);
        QCOMPARE(secondsOf(oocDuration(IcSpan{ic})), ooc);
    }

    // One IC moment taken from another is an IC span; their OOC moments are that span in OOC seconds apart.
    void spanBetweenMoments() {
        // From 12:00:40 on day 360 of 635 to midnight on day 1 of 636: 86400 - 43240 = 43160 IC seconds,
        // 43160 * 11 / 45 = 10550.2222 OOC seconds.
        const IcMoment from = KestmoorCalendar::icTimeOfDate(635, 360, IcSpan{43240.0});
        // 636 * 360 = 81001 - 1 days from IC time 0, so this is midnight starting day count 81001.
        const IcMoment to = KestmoorCalendar::icTimeOfDate(636, 1, IcSpan{0.0});
        // Subtracting two IcMoments yields an IcSpan. Adding that span back to the earlier moment
        // must give exactly the later one.
        const IcSpan between = to - from;
        QCOMPARE(secondsOf(between), 43160.0);
        QVERIFY(from + between == to);
        QVERIFY(from < to);
        // The corrections are the same at both ends and cancel, so the OOC span is 43160 * 11 / 45
        // = 10550.2222.
        const OocSpan real = oocTime(to, kOwners) - oocTime(from, kOwners);
        QVERIFY2(std::abs(secondsOf(real) - 10550.2222) < 1e-4,
                 qPrintable(QString::number(secondsOf(real), 'f', 6)));
        // yearFits also accepts an IcMoment.
        QVERIFY(yearFits(to));
        // One period past the largest year: (2147483648 - 411) * 31104000.
        QVERIFY(!yearFits(icMoment(66795318603648000.0)));
    }

    // 1514696649 is day 360 of 610 at 11:59:59.09, weekday 5. The distance counted from 11:59:59
    // is 68400 - 43199 = 25201 IC seconds, which is 6160.244 OOC seconds, so the opening is at
    // 1514702809.244.
    void coliseumToday() {
        // Day 360, 11:59:59 on weekday 5: the Coliseum opens today at 19:00 IC.
        const Events events = eventsAt(dateAt(icTime(1514696649.0, kOwners)), kOwners);
        // The opening is still ahead on weekday 5 itself, so eventsAt gives today's 19:00 rather
        // than the next week's.
        QVERIFY2(std::abs(events.coliseumTime - 1514702809.244) < 1e-3,
                 qPrintable(QString::number(events.coliseumTime, 'f', 3)));
    }
};

// This runs the private slots with no QCoreApplication constructed, so the code under test must
// work without one.
QTEST_APPLESS_MAIN(TestKestmoorCalendar)
#include "tst_KestmoorCalendar.moc"
