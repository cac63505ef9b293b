#include "core/KestmoorCalendar.h"

#include <cmath>
#include <limits>

namespace KestmoorCalendar {

namespace {

// Drops the fraction toward zero into 32 bits; values beyond the range stick at its ends.
int32_t truncate32(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

int64_t floor64(double value) {
    if (std::isnan(value))
        return 0;
    const double floored = std::floor(value);
    if (floored >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (floored <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(floored);
}

// Remainder in [0, divisor), so that counts run on backwards below IC time 0.
int64_t floorMod(int64_t value, int64_t divisor) {
    const int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

int64_t floorDiv(int64_t value, int64_t divisor) {
    int64_t q = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
        --q;
    return q;
}

constexpr int32_t kColiseumSecond = kColiseumHour * 3600; // 19:00 IC as seconds since midnight
constexpr int32_t kHalfYear = 180; // the sun turns after day 180: days [1, 180] and [181, 360]

} // namespace

IcMoment icTime(OocMoment oocTime, Corrections c) {
    // Evaluated left to right: 45 IC seconds for every 11 OOC seconds.
    return icMoment((secondsOf(oocTime) - c.daylightSavings) * 45.0 / 11.0 + kBase +
                    double(c.icSecondsOffset));
}

OocMoment oocTime(IcMoment icTime, Corrections c) {
    return oocTimeForDistance(icTime, IcSpan{0.0}, c);
}

OocMoment oocTimeForDistance(IcMoment icTime, IcSpan icDistance, Corrections c) {
    return oocMoment(((secondsOf(icTime) - kBase - double(c.icSecondsOffset)) + secondsOf(icDistance)) *
                         11.0 / 45.0 +
                     c.daylightSavings);
}

OocMoment oocTimeReaching(IcMoment ic, Corrections c) {
    double ooc = secondsOf(oocTime(ic, c));
    // Each step is one unit in the last place; a few always suffice, as the two conversions round once each.
    for (int step = 0; step < 64 && std::isfinite(ooc) && icTime(oocMoment(ooc), c) < ic; ++step)
        ooc = std::nextafter(ooc, std::numeric_limits<double>::infinity());
    return oocMoment(ooc);
}

// Multiplied first, as the clock always has; near the largest double the product alone overflows, and only
// then is the span divided first, so that an answer that fits comes out.
IcSpan icDuration(OocSpan oocSpan) {
    const double seconds = secondsOf(oocSpan);
    const double product = seconds * 45.0;
    return IcSpan{std::isfinite(product) ? product / 11.0 : seconds / 11.0 * 45.0};
}

OocSpan oocDuration(IcSpan icSpan) {
    const double seconds = secondsOf(icSpan);
    const double product = seconds * 11.0;
    return OocSpan{std::isfinite(product) ? product / 45.0 : seconds / 45.0 * 11.0};
}

double icTime(double oocTime, Corrections c) {
    return secondsOf(icTime(oocMoment(oocTime), c));
}

double oocTime(double icTime, Corrections c) {
    return secondsOf(oocTime(icMoment(icTime), c));
}

double oocTimeForDistance(double icTime, double icDistance, Corrections c) {
    return secondsOf(oocTimeForDistance(icMoment(icTime), IcSpan{icDistance}, c));
}

double oocTimeReaching(double icTime, Corrections c) {
    return secondsOf(oocTimeReaching(icMoment(icTime), c));
}

double icDuration(double oocSeconds) {
    return secondsOf(icDuration(OocSpan{oocSeconds}));
}

double oocDuration(double icSeconds) {
    return secondsOf(oocDuration(IcSpan{icSeconds}));
}

Date dateAt(IcMoment moment) {
    const double t = secondsOf(moment);
    Date date;
    date.icTime = t;

    // The floor equals the truncation for every IC time from 0 on; below 0 it keeps every field in range.
    const double year = std::floor(t / kYearSeconds + kBaseYear); // the year whose period holds t
    date.year = truncate32(year);
    date.dayCount = floor64(t / kDaySeconds);

    const double sincePeriodStart = t - (year - kBaseYear) * kYearSeconds; // [0, 31104000)
    const int32_t d = truncate32(sincePeriodStart / kDaySeconds);          // [0, 359]
    date.yearDay = d;
    // Four seasons of 90 days.
    date.monthDay = ((d - 1) % 90) + 1; // [1, 90]; 0 on day 0, mended below
    date.season = (d - 1) / 90;         // [0, 3]; 0 on day 0, mended below

    const double sinceMidnight = sincePeriodStart - double(d) * kDaySeconds; // [0, 86400)
    date.hour = truncate32(sinceMidnight / 3600.0);                          // [0, 23]
    const double sinceHour = sinceMidnight - double(date.hour) * 3600.0;     // [0, 3600)
    date.minute = truncate32(sinceHour / 60.0);                              // [0, 59]
    date.second = truncate32(sinceHour - double(date.minute) * 60.0);        // [0, 59]

    date.weekday = int32_t(floorMod(date.dayCount, 7));

    // Day 0 of each 360-day period is the last day, 360, of the year before; the clock time and the weekday
    // stay as they are.
    if (d == 0) {
        date.yearDay = 360;
        date.monthDay = 90;
        date.year = truncate32(year - 1);
        date.season = 3;
    }
    return date;
}

Date dateAt(double icTime) {
    return dateAt(icMoment(icTime));
}

bool yearFits(IcMoment moment) {
    const double year = std::floor(secondsOf(moment) / kYearSeconds + kBaseYear);
    return year - 1 >= double(std::numeric_limits<int32_t>::min()) &&
           year <= double(std::numeric_limits<int32_t>::max());
}

bool yearFits(double icTime) {
    return yearFits(icMoment(icTime));
}

YearDay dayAfter(int64_t year, int32_t yearDay, int64_t days) {
    const int64_t index = year * kYearDays + (yearDay - 1) + days; // days since day 1 of year 0
    return {floorDiv(index, kYearDays), int32_t(floorMod(index, kYearDays)) + 1};
}

IcMoment icTimeOfDate(int32_t year, int32_t yearDay, IcSpan sinceMidnight) {
    // Day 0 of each 360-day period belongs to the year before, so day 360 of a year opens the next period.
    const double periodYear = yearDay == 360 ? double(year) + 1.0 : double(year);
    const double dayOfPeriod = yearDay == 360 ? 0.0 : double(yearDay);
    return icMoment((periodYear - kBaseYear) * kYearSeconds + dayOfPeriod * kDaySeconds +
                    secondsOf(sinceMidnight));
}

double icTimeOfDate(int32_t year, int32_t yearDay, double secondsSinceMidnight) {
    return secondsOf(icTimeOfDate(year, yearDay, IcSpan{secondsSinceMidnight}));
}

DateProblem dateProblem(int64_t year, int64_t yearDay, double secondsSinceMidnight) {
    if (year < 0)
        return DateProblem::YearBeforeZero;
    if (year > std::numeric_limits<int32_t>::max() - 1) // day 360 opens the next year's period
        return DateProblem::YearTooLate;
    if (yearDay < 1 || yearDay > 360)
        return DateProblem::DayOutOfRange;
    if (!(secondsSinceMidnight >= 0.0 && secondsSinceMidnight < kDaySeconds))
        return DateProblem::TimeOutOfRange;
    return DateProblem::None;
}

SunMinutes sunriseMinutes(int32_t d) {
    // 08:58 on day 1, 2 minutes earlier each day to 03:00 on day 180; then 2 minutes later each day from
    // 03:02 on day 181 to 09:00 on day 360.
    if (d <= kHalfYear)
        return {540 - 2 * d, 538 - 2 * d};
    return {2 * d - 180, 2 * d - 178};
}

SunMinutes sunsetMinutes(int32_t d) {
    // 15:02 on day 1, 2 minutes later each day to 21:00 on day 180; then 2 minutes earlier each day from
    // 20:58 on day 181 to 15:00 on day 360.
    if (d <= kHalfYear)
        return {900 + 2 * d, 902 + 2 * d};
    return {1620 - 2 * d, 1618 - 2 * d};
}

double sunDistance(int32_t minute, int32_t days, int32_t secondsSinceMidnight) {
    // [-75599, 75600] today, [10681, 162120] tomorrow
    return double(minute * 60 - secondsSinceMidnight + days * 86400);
}

double coliseumDistance(int32_t weekday, int32_t hour, int32_t secondsSinceMidnight) {
    int32_t days = 0; // [0, 7]: from today to the day of the next opening
    if (weekday == kColiseumDay && hour < kColiseumHour)
        days = 0;
    else if (weekday < kColiseumDay)
        days = kColiseumDay - weekday;
    else if (weekday == 6)
        days = 6;
    else
        days = 7; // the day of an opening, from 19:00 on
    return double(days * 86400 + kColiseumSecond - secondsSinceMidnight);
}

int32_t lunarDay(int64_t dayCount) {
    // A 28-day cycle in which IC day 0 was lunar day 9: [0, 27], with 0 read as day 28.
    const int64_t day = floorMod(floorMod(dayCount, 28) + 9, 28); // never past int64's end
    return day == 0 ? 28 : int32_t(day);
}

double fullMoonDistance(int32_t lunar, int32_t s) {
    // [-86399, 2332800]: from today's midnight to 27 IC days ahead
    if (lunar == kFullMoonLunarDay) // full moon today: its midnight has passed
        return double(-s);
    if (lunar <= 14) // lunar day 15 of this cycle
        return double(14 - lunar) * 86400.0 + (86400 - s);
    // lunar day 15 of the next cycle: the next lunar day 1, then 14 IC days (1209600 IC seconds) more
    return double(28 - lunar) * 86400.0 + 1209600.0 + (86400 - s);
}

Zodiac zodiacAt(int64_t dayCount) {
    Zodiac zodiac;
    // A 29-day count in which IC day 0 was zodiac day 3, so a new sign begins on zodiac day 3: [0, 28], with
    // 0 read as day 29.
    const int64_t day = floorMod(floorMod(dayCount, 29) + 3, 29); // never past int64's end
    zodiac.day = day == 0 ? 29 : int32_t(day);
    // Twelve signs of 29 days each (a 348-day round), counted on the day count itself without the 3 the day
    // adds: [0, 11], with 0 read as sign 12.
    const int64_t sign = floorMod(floorDiv(dayCount, 29), 12);
    zodiac.symbol = sign == 0 ? 12 : int32_t(sign);
    zodiac.daysUntilNext = 29 - zodiac.day;
    zodiac.nextSymbol = zodiac.symbol + 1 > 12 ? 1 : zodiac.symbol + 1;
    return zodiac;
}

Events eventsAt(const Date &date, Corrections c) {
    Events events;
    const int32_t s = date.secondsSinceMidnight();
    const auto at = [&](double distance) { return oocTimeForDistance(date.icTime, distance, c); };
    events.sunrise = sunriseMinutes(date.yearDay);
    events.sunset = sunsetMinutes(date.yearDay);
    events.sunriseTime = at(sunDistance(events.sunrise.today, 0, s));
    events.tomorrowSunriseTime = at(sunDistance(events.sunrise.tomorrow, 1, s));
    events.sunsetTime = at(sunDistance(events.sunset.today, 0, s));
    events.tomorrowSunsetTime = at(sunDistance(events.sunset.tomorrow, 1, s));
    events.coliseumTime = at(coliseumDistance(date.weekday, date.hour, s));
    events.lunarDay = lunarDay(date.dayCount);
    const double g = fullMoonDistance(events.lunarDay, s);
    events.fullMoonStart = at(g);
    events.fullMoonNoon = at(g + kFullMoonNoon);
    events.fullMoonEnd = at(g + kFullMoonLength);
    events.nextFullMoonStart = at(g + kLunarCycle);
    events.nextFullMoonNoon = at(g + kLunarCycle + kFullMoonNoon);
    events.nextFullMoonEnd = at(g + kFullMoonLength + kLunarCycle);
    events.zodiac = zodiacAt(date.dayCount);
    return events;
}

} // namespace KestmoorCalendar
