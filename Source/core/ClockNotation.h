#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Clock texts of hours, minutes and seconds: "07:05", "19:00:00", "100:00:00", "1:02:03.25". One Notation
// says both how a text is written and how it is read, so that what format() writes, parse() reads back.
// Nothing but ASCII digits, ":" and "." is taken: no sign, no blanks (the caller trims). Plain values, no Qt.
namespace ClockNotation {

enum class Seconds { Always, Never, WhenGiven };
enum class Hours { OfDay, OfHalfDay, OfSpan };
enum class Fraction { WhenNotZero, Always };

struct Notation {
    Seconds seconds = Seconds::Always; // WhenGiven: read when there, always written
    Hours hours = Hours::OfDay;        // [0, 23], [1, 12], or any the digits allow
    int hourWidth = 2;                 // [1, 2]; written padded with "0"
    int mostHourDigits = 2;            // [1, 9]; read with 1 to this many
    int fractionDigits = 0;            // [0, 9]; 0: none; read with 1 to this many after a "."
    Fraction fraction = Fraction::WhenNotZero;
    int fewestPartDigits = 2; // [1, 2]: minutes and seconds read with this many to 2, always written with 2
};

// A time of day on the 24-hour clock: "19:00:00"; "7:05" reads as 07:05:00.
inline constexpr Notation kTimeOfDay{Seconds::WhenGiven, Hours::OfDay, 2, 2, 0, Fraction::WhenNotZero};
// A time of day to the minute: "19:00", as the events' names have it.
inline constexpr Notation kMinuteOfDay{Seconds::Never, Hours::OfDay, 2, 2, 0, Fraction::WhenNotZero};
// The hour and minute of the 12-hour clock, whose designator the caller reads: "7:05" or "07:05:30".
inline constexpr Notation kTimeOfHalfDay{Seconds::WhenGiven,   Hours::OfHalfDay, 2, 2, 0,
                                         Fraction::WhenNotZero};
// A timer's duration, "0%d" for each part of 9 or less: "00:03:00", "100:00:00"; as typed, "1:2:3" reads too.
inline constexpr Notation kDuration{Seconds::Always, Hours::OfSpan, 2, 9, 0, Fraction::WhenNotZero, 1};
// A length of time of up to six digits of hours, with hundredths when there are any: "1:02:03.25";
// "1:02" reads as 1:02:00.
inline constexpr Notation kLength{Seconds::WhenGiven, Hours::OfSpan, 1, 6, 2, Fraction::WhenNotZero};

// The parts of a clock text.
struct Parts {
    int64_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    int64_t fraction = 0; // in units of 10^-fractionDigits of a second
    bool operator==(const Parts &) const = default;
};

// What stops a text from being read: its shape, or the part out of its range (named in `part`, as written).
enum class Problem { None, Shape, Hour, Minute, Second };

// The half of the day a designator names: the morning's ("AM") is before 12:00, the afternoon's ("PM") from
// 12:00 on.
enum class Half { Morning, Afternoon };

struct Reading {
    std::optional<Parts> parts;
    Problem problem = Problem::None;
    std::string part;         // the digits of the hour, minute or second at fault
    std::optional<Half> half; // parseTimeOfDay(): the designator the text ends in, read or not
    // The whole seconds: hours * 3600 + minutes * 60 + seconds.
    std::optional<int64_t> wholeSeconds() const;
    // With the fraction, as a double; `fractionDigits` is the notation's.
    std::optional<double> secondsWithFraction(int fractionDigits) const;
};

Reading parse(std::string_view text, const Notation &notation);

// The designators of the 12-hour clock as a text has them, in UTF-8. An empty one is never read.
struct Designators {
    std::string morning;
    std::string afternoon;
};

// A time of day that may end in a designator, with or without Unicode blanks before it: "7:05 PM" and
// "7:05pm" read as 19:05:00, "12:30 AM" as 00:30:00. With a designator the hour is read on the 12-hour clock
// and given on the 24-hour clock. The morning's is looked for first, and one that is the whole text is not
// taken. Compared byte for byte: a caller that lets case differ gives text and designators case-folded.
Reading parseTimeOfDay(std::string_view text, const Notation &notation,
                       const std::optional<Designators> &designators);

std::string format(const Parts &parts, const Notation &notation);
// The parts of a whole number of seconds (0 or more): hours, minutes, seconds, no fraction.
Parts partsOf(int64_t wholeSeconds);
std::string format(int64_t wholeSeconds, const Notation &notation);

// A whole number written in ASCII digits only, 1 to `mostDigits` of them (at most 9): no sign, no blanks.
std::optional<int64_t> digits(std::string_view text, int mostDigits = 9);

// A number of 0 or more with at least two digits, "0%d" for 9 or less: written into `out` (room for 20
// characters), returning the count. For a clock's texts at every tick, with nothing allocated.
int writeTwoDigits(int64_t value, char *out);
std::string twoDigits(int64_t value);

} // namespace ClockNotation
