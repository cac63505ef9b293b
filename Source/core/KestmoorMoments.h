#pragma once

// moc, which reads the tests that include this, cannot parse the standard library's concepts; it needs
// nothing from here.
#ifndef Q_MOC_RUN

#include <chrono>
#include <compare>
#include <type_traits>

// In-character (IC) and real (OOC) moments and spans as types of their own, so that one cannot stand where
// the other is meant: a moment is a std::chrono::time_point on the IC or the OOC clock, a span a
// std::chrono::duration counted in that clock's seconds. The two kinds of seconds have no common type, so
// chrono's arithmetic between them does not compile (an IC moment plus an OOC span, an IC span compared with
// an OOC one), and a span of one converts to the other only through the calendar's functions
// (icDuration, oocDuration), a moment only through icTime and oocTime.
namespace KestmoorCalendar {

// The clocks are tags, as Hinnant's local_t is: neither tells the time.
struct IcClock {};  // IC seconds since IC time 0
struct OocClock {}; // OOC seconds since 1970, UTC

// A count of one clock's seconds: made from a plain number, added to and compared with its own kind only.
// secondsOf gives the plain number back.
template <class Clock> struct Seconds {
    double value = 0;

    constexpr Seconds() = default;
    constexpr Seconds(double seconds) // implicit: std::chrono makes a span from a number through it
        : value(seconds) {}

    constexpr Seconds operator-() const { return -value; }
    constexpr Seconds &operator+=(Seconds other) {
        value += other.value;
        return *this;
    }
    constexpr Seconds &operator-=(Seconds other) {
        value -= other.value;
        return *this;
    }
    friend constexpr Seconds operator+(Seconds a, Seconds b) { return a.value + b.value; }
    friend constexpr Seconds operator-(Seconds a, Seconds b) { return a.value - b.value; }
    friend constexpr bool operator==(Seconds, Seconds) = default;
    friend constexpr auto operator<=>(Seconds, Seconds) = default;
};

} // namespace KestmoorCalendar

// Seconds behave as a floating-point count: a span is made from a double and keeps its fraction.
template <class Clock>
struct std::chrono::treat_as_floating_point<KestmoorCalendar::Seconds<Clock>> : std::true_type {};

// No common type with a plain number. Without these, a std::chrono::duration<double> or std::chrono::seconds,
// which belong to no clock, would join either clock's spans and moments. (So a span is not multiplied by a
// plain number either.) The standard allows a specialization of common_type without a member `type` for
// types that are to convert only explicitly.
template <class Clock, class Number>
requires std::is_arithmetic_v<Number>
struct std::common_type<KestmoorCalendar::Seconds<Clock>, Number> {
};
template <class Clock, class Number>
requires std::is_arithmetic_v<Number>
struct std::common_type<Number, KestmoorCalendar::Seconds<Clock>> {
};

namespace KestmoorCalendar {

using IcSpan = std::chrono::duration<Seconds<IcClock>>;
using OocSpan = std::chrono::duration<Seconds<OocClock>>;
using IcMoment = std::chrono::time_point<IcClock, IcSpan>;
using OocMoment = std::chrono::time_point<OocClock, OocSpan>;

constexpr IcMoment icMoment(double icSeconds) {
    return IcMoment{IcSpan{icSeconds}};
}
constexpr OocMoment oocMoment(double oocSeconds) {
    return OocMoment{OocSpan{oocSeconds}};
}

// The plain number of seconds, for the settings file, the bus and the screens.
template <class Clock> constexpr double secondsOf(std::chrono::duration<Seconds<Clock>> span) {
    return span.count().value;
}
template <class Clock>
constexpr double secondsOf(std::chrono::time_point<Clock, std::chrono::duration<Seconds<Clock>>> moment) {
    return moment.time_since_epoch().count().value;
}

} // namespace KestmoorCalendar

#endif // Q_MOC_RUN
