#pragma once

#include "core/KestmoorCalendar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The events a player can be told about in advance, and their next real (OOC) moments. Every moment comes
// from the clock's own event computations (KestmoorCalendar::eventsAt and the day counts it rests on): the
// clock is refreshed at a moment, its events give the first occurrences (tomorrow's sun by tomorrow's own
// table), and the clock is refreshed again just after the last occurrence found for the ones after. Plain
// values and functions, like KestmoorCalendar.
namespace KestmoorEvents {

enum class Kind {
    Sunrise,
    Sunset,
    FullMoonStart, // the midnight that begins lunar day 15
    FullMoonNoon,
    FullMoonEnd,   // the midnight that ends lunar day 15
    Coliseum,      // its weekly opening, 19:00 IC on Pellin
    NewMoon,       // the midnight that begins lunar day 1
    ICTime,        // a given IC time of day, every IC day
    LunarDay,      // the midnight that begins a given lunar day
};

struct Event {
    Kind kind = Kind::Sunrise;
    int32_t minuteOfDay = 0; // ICTime: [0, 1439]
    int32_t lunarDay = 1;    // LunarDay: [1, 28]

    bool operator==(const Event &) const = default;
};

// An event by the name the command line and the alert records give it: "sunrise", "sunset",
// "full-moon-start", "full-moon-noon", "full-moon-end", "coliseum", "new-moon", "ic-time=HH:MM" (00:00 to
// 23:59) or "lunar-day=N" (1 to 28).
struct Parsed {
    std::optional<Event> event;
    std::string problem; // one line naming what is wrong, when there is no event
};
Parsed parse(std::string_view name);
// The name parse reads; "ic-time=07:05" with two digits each.
std::string name(const Event &event);
// The names of the events without a value, then the two with one ("ic-time=HH:MM", "lunar-day=N").
std::vector<std::string> names();
// What the user reads: "Sunrise", "Full moon start", "Coliseum opening", "IC time 19:00", "Lunar day 15".
std::string title(const Event &event);

// The first occurrence strictly after the OOC moment `after`; `after` itself when none can be found.
KestmoorCalendar::OocMoment nextMoment(const Event &event, KestmoorCalendar::OocMoment after,
                                       KestmoorCalendar::Corrections corrections);
// The next `count` occurrences strictly after `after`, strictly increasing. Nothing for a count below 1.
std::vector<KestmoorCalendar::OocMoment> nextMoments(const Event &event, KestmoorCalendar::OocMoment after,
                                                     int count, KestmoorCalendar::Corrections corrections);
// The same on plain OOC seconds since 1970.
double nextMoment(const Event &event, double after, KestmoorCalendar::Corrections corrections);
std::vector<double> nextMoments(const Event &event, double after, int count,
                                KestmoorCalendar::Corrections corrections);

// The clock is refreshed this many OOC seconds after an occurrence to find the ones after it: more than the
// fraction of an IC second (11/45 OOC s) by which the same occurrence seen from two refreshes differs.
inline constexpr double kSameOccurrence = 0.5;
// Occurrences of one event are at least half an IC day apart (10560 OOC seconds); two found closer are one.
inline constexpr double kDistinctOccurrences = 10560.0;
// An occurrence's IC clock text is read this many OOC seconds after its moment, within its IC second, so that
// the last bits of a double never show an event at 19:00 as 18:59:59.
inline constexpr double kReadingDelay = 0.001;

} // namespace KestmoorEvents
