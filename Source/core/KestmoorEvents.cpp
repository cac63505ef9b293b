#include "core/KestmoorEvents.h"

#include "core/ClockNotation.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace KestmoorEvents {

namespace {

using KestmoorCalendar::Corrections;
using KestmoorCalendar::OocMoment;
using KestmoorCalendar::OocSpan;

struct Named {
    Kind kind;
    std::string_view name;
    std::string_view title;
};

constexpr std::array kNamed{
    Named{Kind::Sunrise, "sunrise", "Sunrise"},
    Named{Kind::Sunset, "sunset", "Sunset"},
    Named{Kind::FullMoonStart, "full-moon-start", "Full moon start"},
    Named{Kind::FullMoonNoon, "full-moon-noon", "Full moon noon"},
    Named{Kind::FullMoonEnd, "full-moon-end", "Full moon end"},
    Named{Kind::Coliseum, "coliseum", "Coliseum opening"},
    Named{Kind::NewMoon, "new-moon", "New moon"},
};
constexpr std::string_view kICTimeName = "ic-time";
constexpr std::string_view kLunarDayName = "lunar-day";
constexpr std::string_view kICTimeTitle = "IC time ";
constexpr std::string_view kLunarDayTitle = "Lunar day ";

Parsed problem(std::string text) {
    return Parsed{std::nullopt, std::move(text)};
}

// A name as a problem quotes it, in double quotes: its first line, at most 40 bytes (never half a UTF-8
// character), "…" where more was left out. The problem stays one line whatever the name holds.
std::string quoted(std::string_view text) {
    constexpr size_t kLongest = 40;
    size_t end = 0;
    while (end < text.size() && end < kLongest && static_cast<unsigned char>(text[end]) >= 0x20 &&
           text[end] != 0x7f)
        ++end;
    if (end < text.size()) {
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end; // back to the start of the character cut
    }
    return "\"" + std::string(text.substr(0, end)) + (end < text.size() ? "…" : "") + "\"";
}

Parsed parseICTime(std::string_view value) {
    const ClockNotation::Reading time = ClockNotation::parse(value, ClockNotation::kMinuteOfDay);
    switch (time.problem) {
    case ClockNotation::Problem::None:
        break;
    case ClockNotation::Problem::Hour:
        return problem("the hour of ic-time=" + std::string(value) + " is past 23");
    case ClockNotation::Problem::Minute:
        return problem("the minute of ic-time=" + std::string(value) + " is past 59");
    case ClockNotation::Problem::Shape:
    case ClockNotation::Problem::Second:
        return problem("ic-time needs an IC time of day as HH:MM, not " + quoted(value));
    }
    return Parsed{Event{Kind::ICTime, int32_t(*time.wholeSeconds() / 60), 1}, {}};
}

// The IC time of day of an ICTime event, as its name and its title write it: "19:00".
std::string minuteText(const Event &event) {
    return ClockNotation::format(int64_t(event.minuteOfDay) * 60, ClockNotation::kMinuteOfDay);
}

Parsed parseLunarDay(std::string_view value) {
    const auto day = ClockNotation::digits(value);
    if (!day || *day < 1 || *day > 28)
        return problem("lunar-day needs a day of the lunar cycle from 1 to 28, not " + quoted(value));
    return Parsed{Event{Kind::LunarDay, 0, int32_t(*day)}, {}};
}

// An occurrence that the refresh at a moment puts less than this many OOC seconds after it lies in the IC
// second under way (a distance of 0 IC seconds, the moment itself but for the last bits of a double): it has
// begun, and an alert that fired for it must not find it again. Any later one lies a whole IC second, 11/45
// OOC seconds, or more ahead.
constexpr OocSpan kUnderWay{0.1};

// The occurrences the clock refreshed at `moment` knows of, in increasing order: today's sun and tomorrow's
// (by tomorrow's own table), this and the next full moon, the next Coliseum opening, or the given time or
// lunar day today (even when passed) and the one after.
std::vector<OocMoment> occurrencesSeenAt(const Event &event, OocMoment moment, Corrections corrections) {
    using namespace KestmoorCalendar;
    const Date date = dateAt(icTime(moment, corrections));
    const Events events = eventsAt(date, corrections);
    const auto at = [&](double distance) {
        return oocTimeForDistance(date.moment(), IcSpan{distance}, corrections);
    };
    const int32_t s = date.secondsSinceMidnight();
    const auto lunarDayStart = [&](int32_t wanted) {
        // Whole IC days from today to the next day that is lunar day `wanted`, today included.
        const int32_t days = ((wanted - events.lunarDay) % 28 + 28) % 28;
        return std::vector<OocMoment>{at(sunDistance(0, days, s)), at(sunDistance(0, days, s) + kLunarCycle)};
    };
    // Tomorrow's sun as tomorrow's own table gives it. The clock's tomorrow values follow today's half of the
    // year, so on day 180 and day 360 they lie 4 IC minutes from the sunrise or sunset the next day's clock
    // shows; an alert taken from them would fire a second time at the next day's own.
    const int32_t tomorrowYearDay = date.yearDay % 360 + 1;
    const auto tomorrowsOwn = [&](int32_t minute) { return at(sunDistance(minute, 1, s)); };
    switch (event.kind) {
    case Kind::Sunrise:
        return {oocMoment(events.sunriseTime), tomorrowsOwn(sunriseMinutes(tomorrowYearDay).today)};
    case Kind::Sunset:
        return {oocMoment(events.sunsetTime), tomorrowsOwn(sunsetMinutes(tomorrowYearDay).today)};
    case Kind::FullMoonStart:
        return {oocMoment(events.fullMoonStart), oocMoment(events.nextFullMoonStart)};
    case Kind::FullMoonNoon:
        return {oocMoment(events.fullMoonNoon), oocMoment(events.nextFullMoonNoon)};
    case Kind::FullMoonEnd:
        return {oocMoment(events.fullMoonEnd), oocMoment(events.nextFullMoonEnd)};
    case Kind::Coliseum:
        return {oocMoment(events.coliseumTime)};
    case Kind::NewMoon:
        return lunarDayStart(1);
    case Kind::LunarDay:
        return lunarDayStart(event.lunarDay);
    case Kind::ICTime:
        return {at(sunDistance(event.minuteOfDay, 0, s)), at(sunDistance(event.minuteOfDay, 1, s))};
    }
    return {};
}

} // namespace

Parsed parse(std::string_view text) {
    for (const Named &named : kNamed) {
        if (text == named.name)
            return Parsed{Event{named.kind, 0, 1}, {}};
    }
    const auto equals = text.find('=');
    const std::string_view key = text.substr(0, equals);
    if (equals != std::string_view::npos && key == kICTimeName)
        return parseICTime(text.substr(equals + 1));
    if (equals != std::string_view::npos && key == kLunarDayName)
        return parseLunarDay(text.substr(equals + 1));
    if (key == kICTimeName || key == kLunarDayName)
        return problem(std::string(key) + " needs a value: " + std::string(key) +
                       (key == kICTimeName ? "=HH:MM" : "=N"));
    std::string known;
    for (const std::string &each : names())
        known += (known.empty() ? "" : ", ") + each;
    return problem("unknown event " + quoted(text) + "; known are " + known);
}

std::string name(const Event &event) {
    if (event.kind == Kind::ICTime)
        return std::string(kICTimeName) + "=" + minuteText(event);
    if (event.kind == Kind::LunarDay)
        return std::string(kLunarDayName) + "=" + std::to_string(event.lunarDay);
    for (const Named &named : kNamed) {
        if (named.kind == event.kind)
            return std::string(named.name);
    }
    return {};
}

std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const Named &named : kNamed)
        all.emplace_back(named.name);
    all.push_back(std::string(kICTimeName) + "=HH:MM");
    all.push_back(std::string(kLunarDayName) + "=N");
    return all;
}

std::string title(const Event &event) {
    if (event.kind == Kind::ICTime)
        return std::string(kICTimeTitle) + minuteText(event);
    if (event.kind == Kind::LunarDay)
        return std::string(kLunarDayTitle) + std::to_string(event.lunarDay);
    for (const Named &named : kNamed) {
        if (named.kind == event.kind)
            return std::string(named.title);
    }
    return {};
}

std::vector<OocMoment> nextMoments(const Event &event, OocMoment after, int count, Corrections corrections) {
    std::vector<OocMoment> moments;
    if (count < 1)
        return moments;
    moments.reserve(size_t(count));
    // The clock is refreshed at `after`, then just after each occurrence found. An occurrence counts when it
    // lies after `threshold`: past the IC second under way at first, then half an IC day past the last one
    // found, so that the last one seen again from the next refresh, a fraction of an IC second apart, never
    // counts twice. Each refresh finds at least one new occurrence, since the last one it knows lies a day
    // or more ahead of it; a refresh that finds none (a moment so large that the doubles no longer move)
    // ends the list.
    OocMoment threshold = after + kUnderWay;
    OocMoment refreshAt = after;
    while (int(moments.size()) < count) {
        bool found = false;
        for (const OocMoment moment : occurrencesSeenAt(event, refreshAt, corrections)) {
            if (moment > threshold && int(moments.size()) < count) {
                moments.push_back(moment);
                threshold = moment + OocSpan{kDistinctOccurrences};
                refreshAt = moment + OocSpan{kSameOccurrence};
                found = true;
            }
        }
        if (!found)
            break;
    }
    return moments;
}

OocMoment nextMoment(const Event &event, OocMoment after, Corrections corrections) {
    const std::vector<OocMoment> moments = nextMoments(event, after, 1, corrections);
    return moments.empty() ? after : moments.front();
}

std::vector<double> nextMoments(const Event &event, double after, int count, Corrections corrections) {
    const std::vector<OocMoment> moments =
        nextMoments(event, KestmoorCalendar::oocMoment(after), count, corrections);
    std::vector<double> seconds;
    seconds.reserve(moments.size());
    for (const OocMoment moment : moments)
        seconds.push_back(KestmoorCalendar::secondsOf(moment));
    return seconds;
}

double nextMoment(const Event &event, double after, Corrections corrections) {
    return KestmoorCalendar::secondsOf(nextMoment(event, KestmoorCalendar::oocMoment(after), corrections));
}

} // namespace KestmoorEvents
