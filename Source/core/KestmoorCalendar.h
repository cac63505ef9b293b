#pragma once

#include "core/KestmoorMoments.h"

#include <cstdint>

// The arithmetic of Kestmoor's clock: real (OOC) time to in-character (IC) time and back, the calendar
// fields of an IC time, and the sun, Coliseum, lunar and zodiac events that follow from them. Plain values
// and functions: nothing here reads a setting, a clock, a file or the bus, so every result depends only on
// the arguments.
//
// IC time runs 45 IC seconds for every 11 OOC seconds. An IC day has 86400 IC seconds, an IC year 360 days.
// The period of IC year Y begins at IC time (Y - 411) * 31104000, but its first day (day 0 of the period)
// still counts as day 360 of the year before.
namespace KestmoorCalendar {

inline constexpr double kBase = 24371635.0;        // IC time at OOC time `daylightSavings` with no offset
inline constexpr double kYearSeconds = 31104000.0; // 360 IC days: the length of a year's period
inline constexpr double kDaySeconds = 86400.0;     // 24 IC hours
inline constexpr int kBaseYear = 411;              // the year whose period begins at IC time 0
// The daylight-saving correction every owner of a clock sets, in every season: one hour of OOC seconds taken
// off the OOC time first.
inline constexpr double kDaylightSavings = 3600.0;

// The two corrections of the conversion.
struct Corrections {
    double daylightSavings = 0; // OOC seconds taken off the OOC time first; every owner sets kDaylightSavings
    int32_t icSecondsOffset = 0; // IC seconds added to every IC time; the user's setting
};

// Each conversion below is written for the moment and span types; each has a twin on plain doubles (OOC
// seconds since 1970, IC seconds since IC time 0) for the settings file, the bus, the screens and the
// clock's accessors, which gives the very same bits.

// An OOC moment as an IC moment, and back. oocTime(icTime(A, c), c) gives A again to within the last bits of
// a double.
IcMoment icTime(OocMoment oocTime, Corrections corrections);
OocMoment oocTime(IcMoment icTime, Corrections corrections);
double icTime(double oocTime, Corrections corrections);
double oocTime(double icTime, Corrections corrections);
// The OOC moment `icDistance` after `icTime` (before it when negative). The distance is added once the IC
// base is taken off, which rounds otherwise than oocTime(icTime + icDistance); every event time is worked out
// so.
OocMoment oocTimeForDistance(IcMoment icTime, IcSpan icDistance, Corrections corrections);
double oocTimeForDistance(double icTime, double icDistance, Corrections corrections);

// The first OOC moment whose IC moment is `icTime` or later: oocTime(icTime) moved on by the last bits of a
// double where rounding would give an IC moment just short of it, so that a refresh at the answer shows
// `icTime`'s fields. A moment the conversion cannot reach (not finite) comes back as it is.
OocMoment oocTimeReaching(IcMoment icTime, Corrections corrections);
double oocTimeReaching(double icTime, Corrections corrections);

// A span of OOC seconds as IC seconds, and back: 45 IC seconds for every 11 OOC seconds. A finite span gives
// an infinite answer only when the answer itself passes the largest double.
IcSpan icDuration(OocSpan oocSpan);
OocSpan oocDuration(IcSpan icSpan);
double icDuration(double oocSeconds);
double oocDuration(double icSeconds);

// The calendar fields of one IC time.
struct Date {
    double icTime = 0;    // IC seconds since IC time 0; moment() is the same as an IcMoment
    int32_t year = 0;     // 32 bits; held at its ends beyond them
    int32_t yearDay = 0;  // [1, 360]
    int32_t monthDay = 0; // [1, 90], the day of the season
    int32_t season = 0;   // [0, 3]: Winter, Spring, Summer, Autumn
    int32_t weekday = 0;  // [0, 6]: Hoven ... Quarn, counted on dayCount
    int32_t hour = 0;     // [0, 23]
    int32_t minute = 0;   // [0, 59]
    int32_t second = 0;   // [0, 59]
    int64_t dayCount = 0; // whole IC days since IC time 0, the floor below 0

    int32_t secondsSinceMidnight() const { return hour * 3600 + minute * 60 + second; } // [0, 86399]
    IcMoment moment() const { return icMoment(icTime); }
};

inline constexpr int32_t kYearDays = 360;  // four seasons
inline constexpr int32_t kSeasonDays = 90; // Winter, Spring, Summer, Autumn

// Below IC time 0 every count runs on backwards (floor division), so every field stays in its range.
Date dateAt(IcMoment icTime);
Date dateAt(double icTime);

// A day of the calendar: day `yearDay` [1, 360] of IC year `year`.
struct YearDay {
    int64_t year = 0;
    int32_t yearDay = 1;

    bool operator==(const YearDay &) const = default;
};
// The day `days` days after day `yearDay` of `year` (before it when negative), whether or not the clock can
// count that year. For years within 32 bits and |days| below 2^62.
YearDay dayAfter(int64_t year, int32_t yearDay, int64_t days);
// Whether the IC year of `icTime`, and the year before it, fit in 32 bits.
bool yearFits(IcMoment icTime);
bool yearFits(double icTime);
// The IC moment `sinceMidnight` into day `yearDay` [1, 360] of IC year `year`: the inverse of dateAt. Day 360
// of a year is the first day of the next year's period. The caller checks the ranges; see dateProblem.
IcMoment icTimeOfDate(int32_t year, int32_t yearDay, IcSpan sinceMidnight);
double icTimeOfDate(int32_t year, int32_t yearDay, double secondsSinceMidnight);
enum class DateProblem { None, YearBeforeZero, YearTooLate, DayOutOfRange, TimeOutOfRange };
// Why a year, day of the year and seconds since midnight name no IC moment: a year before 0 or past
// 2147483646 (the last whose day 360 still has a year in 32 bits), a day outside [1, 360], a time outside
// [0, 86400).
DateProblem dateProblem(int64_t year, int64_t yearDay, double secondsSinceMidnight);

// A sun event as a minute of the IC day, today and tomorrow. Tomorrow's moves by 2 minutes in the direction
// of today's half of the year, so day 360 does not look ahead to day 1.
struct SunMinutes {
    int32_t today = 0;    // [180, 540] for sunrise, [900, 1260] for sunset
    int32_t tomorrow = 0; // [178, 542] for sunrise, [898, 1262] for sunset
};
SunMinutes sunriseMinutes(int32_t yearDay);
SunMinutes sunsetMinutes(int32_t yearDay);
// IC seconds from the current time to the sun event of `minute` today (`days` 0) or tomorrow (`days` 1).
double sunDistance(int32_t minute, int32_t days, int32_t secondsSinceMidnight);

inline constexpr int32_t kColiseumDay = 5;   // weekday "Pellin"
inline constexpr int32_t kColiseumHour = 19; // it opens at 19:00 IC and stays open to midnight
// IC seconds from now to the next Coliseum opening that has not begun: 19:00 on weekday 5 ("Pellin").
// [1, 604800]
double coliseumDistance(int32_t weekday, int32_t hour, int32_t secondsSinceMidnight);

// [1, 28]; day 15 is the full moon.
int32_t lunarDay(int64_t dayCount);
inline constexpr int32_t kFullMoonLunarDay = 15;
// IC seconds from now to the midnight that begins the current full moon (lunar day 15 today, a negative
// distance) or else the next one.
double fullMoonDistance(int32_t lunarDay, int32_t secondsSinceMidnight);
inline constexpr double kFullMoonNoon = 43200.0;   // 12:00 IC, from the full moon's midnight
inline constexpr double kFullMoonLength = 86400.0; // one IC day
inline constexpr double kLunarCycle = 2419200.0;   // 28 IC days, from one full moon to the next

struct Zodiac {
    int32_t day = 0;           // [1, 29]
    int32_t symbol = 0;        // [1, 12]
    int32_t daysUntilNext = 0; // [0, 28]
    int32_t nextSymbol = 0;    // [1, 12]
};
Zodiac zodiacAt(int64_t dayCount);

// Every event of the date, with the OOC times by `corrections`.
struct Events {
    SunMinutes sunrise;
    SunMinutes sunset;
    double sunriseTime = 0; // OOC times
    double tomorrowSunriseTime = 0;
    double sunsetTime = 0;
    double tomorrowSunsetTime = 0;
    double coliseumTime = 0;
    int32_t lunarDay = 0;
    double fullMoonStart = 0;
    double fullMoonNoon = 0;
    double fullMoonEnd = 0;
    double nextFullMoonStart = 0;
    double nextFullMoonNoon = 0;
    double nextFullMoonEnd = 0;
    Zodiac zodiac;
};
Events eventsAt(const Date &date, Corrections corrections);

} // namespace KestmoorCalendar
