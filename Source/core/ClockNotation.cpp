/*
 * Reads and writes clock times shaped as hours, colon, minutes, with optional seconds and a
 * decimal fraction. A Notation sets how many digits each part may have, whether seconds are
 * allowed or required, how many fraction digits there are, and the hour range. parse returns a
 * Reading that holds either the Parts or a Problem together with the text that broke the rule.
 * parseTimeOfDay first takes off a morning or afternoon designator and turns the 12-hour time into
 * a 24-hour one. format writes Parts back out, and partsOf splits a count of seconds into Parts.
 */
#include "core/ClockNotation.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace ClockNotation {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The run of digits at `at`, at most `most` of them; `at` moves past it.
std::string_view digitsAt(std::string_view text, size_t &at, int most) {
    const size_t start = at;
    while (at < text.size() && isDigit(text[at]) && at - start < size_t(most))
        ++at;
    return text.substr(start, at - start);
}

// Empty digits give 0, which is how an absent second or fraction is read.
int64_t valueOf(std::string_view digits) {
    int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0'); // at most 9 digits: no overflow
    return value;
}

// A shape problem carries no offending text, unlike an out-of-range part.
Reading shape() {
    return {std::nullopt, Problem::Shape, {}, std::nullopt};
}

Reading outOfRange(Problem problem, std::string_view part) {
    return {std::nullopt, problem, std::string(part), std::nullopt};
}

// The length in bytes of the blank `text` (valid UTF-8) ends in, or 0: the code points Unicode counts as
// white space (categories Zs, Zl and Zp, tab to carriage return, next line), as Qt's trimming has them.
size_t blankAtEnd(std::string_view text) {
    static constexpr std::string_view kBlanks[] = {
        " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00a0", "\u1680",
        "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
        "\u2009", "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};
    for (const std::string_view blank : kBlanks) {
        // A whole character: in UTF-8 no character's bytes end with another's.
        if (text.ends_with(blank))
            return blank.size();
    }
    return 0;
}

// Indexed by a count of digits, so fractionDigits must stay between 0 and 9.
constexpr int64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};

} // namespace

// The whole text must be digits, and the count is capped at 9. "0123" with mostDigits 2 reads
// "01", stops at index 2 of 4, and fails. Leading zeros are accepted.
std::optional<int64_t> digits(std::string_view text, int mostDigits) {
    size_t at = 0;
    const std::string_view run = digitsAt(text, at, std::min(mostDigits, 9));
    if (run.empty() || at != text.size())
        return std::nullopt;
    return valueOf(run);
}

std::optional<int64_t> Reading::wholeSeconds() const {
    if (!parts)
        return std::nullopt;
    // 1:02:03 gives 3600 + 120 + 3 = 3723.
    return parts->hours * 3600 + parts->minutes * 60 + parts->seconds;
}

// Fraction 50 with fractionDigits 2 adds 0.5. The digit count must be the one the text was parsed
// with.
std::optional<double> Reading::secondsWithFraction(int fractionDigits) const {
    if (!parts)
        return std::nullopt;
    // The whole seconds and the fraction's digits are exact doubles; one division rounds once.
    return double(*wholeSeconds()) + double(parts->fraction) / double(kPowersOfTen[fractionDigits]);
}

// The hour digits must be followed by ':'. Minutes and seconds take one or two digits and at least
// fewestPartDigits. Seconds are tried only if the notation allows them, and a fraction only after
// seconds. Any text left over fails the shape.
Reading parse(std::string_view text, const Notation &notation) {
    size_t at = 0;
    const std::string_view hour = digitsAt(text, at, notation.mostHourDigits);
    if (hour.empty() || at >= text.size() || text[at] != ':')
        return shape();
    ++at;
    const auto partFits = [&notation](std::string_view digits) {
        return int(digits.size()) >= notation.fewestPartDigits && digits.size() <= 2;
    };
    const std::string_view minute = digitsAt(text, at, 2);
    if (!partFits(minute))
        return shape();
    std::string_view second;
    std::string_view fraction;
    if (at < text.size() && text[at] == ':' && notation.seconds != Seconds::Never) {
        ++at;
        second = digitsAt(text, at, 2);
        if (!partFits(second))
            return shape();
        if (at < text.size() && text[at] == '.' && notation.fractionDigits > 0) {
            ++at;
            fraction = digitsAt(text, at, notation.fractionDigits);
            if (fraction.empty())
                return shape();
        }
    }
    if (at != text.size() || (notation.seconds == Seconds::Always && second.empty()))
        return shape();

    Parts parts{valueOf(hour), int32_t(valueOf(minute)), int32_t(valueOf(second)), valueOf(fraction)};
    // Fewer digits than the notation has are the leading ones: ".5" of hundredths is 50.
    parts.fraction *= kPowersOfTen[notation.fractionDigits - int(fraction.size())];
    // Hours of a day run 0 to 23 and of a half day 1 to 12; any other Hours kind has no upper
    // bound. Ranges are checked after the shape, so "25:00" as an hour of the day is Problem::Hour
    // with text "25".
    if ((notation.hours == Hours::OfDay && parts.hours > 23) ||
        (notation.hours == Hours::OfHalfDay && (parts.hours < 1 || parts.hours > 12)))
        return outOfRange(Problem::Hour, hour);
    if (parts.minutes > 59)
        return outOfRange(Problem::Minute, minute);
    if (parts.seconds > 59)
        return outOfRange(Problem::Second, second);
    return {parts, Problem::None, {}, std::nullopt};
}

Reading parseTimeOfDay(std::string_view text, const Notation &notation,
                       const std::optional<Designators> &designators) {
    std::optional<Half> half;
    if (designators) {
        // The morning mark is tried first. A mark is removed only if it is non-empty and shorter
        // than the text, so a mark alone is left to fail the parse.
        for (const auto &[mark, named] : {std::pair{&designators->morning, Half::Morning},
                                          std::pair{&designators->afternoon, Half::Afternoon}}) {
            if (!mark->empty() && text.size() > mark->size() && text.ends_with(*mark)) {
                text.remove_suffix(mark->size());
                half = named;
                break;
            }
        }
    }
    // With no designator, the hours follow the caller's notation unchanged.
    if (!half)
        return parse(text, notation);
    // Blanks between the time and its mark are removed. "12:30 PM" becomes "12:30" and parses as
    // hour 12 of the half day.
    while (const size_t blank = blankAtEnd(text))
        text.remove_suffix(blank);
    Notation halfDay = notation;
    halfDay.hours = Hours::OfHalfDay;
    Reading reading = parse(text, halfDay);
    reading.half = half;
    // 12 AM is the day's first hour, 12 PM its thirteenth.
    if (reading.parts)
        reading.parts->hours = reading.parts->hours % 12 + (*half == Half::Afternoon ? 12 : 0);
    return reading;
}

// Values 0 to 9 get a leading zero; others are written as they are. 5 gives "05", 123 gives "123"
// and -3 gives "-3". `out` must hold 20 characters.
int writeTwoDigits(int64_t value, char *out) {
    int count = 0;
    if (value >= 0 && value <= 9)
        out[count++] = '0';
    const auto [end, error] = std::to_chars(out + count, out + 20, value);
    (void)error; // 20 characters hold every int64
    return int(end - out);
}

std::string twoDigits(int64_t value) {
    char digits[20];
    return std::string(digits, size_t(writeTwoDigits(value, digits)));
}

std::string format(const Parts &parts, const Notation &notation) {
    // An hour width below 2 writes 7 as "7", not "07".
    std::string text = notation.hourWidth >= 2 ? twoDigits(parts.hours) : std::to_string(parts.hours);
    text += ':';
    text += twoDigits(parts.minutes);
    if (notation.seconds == Seconds::Never)
        return text;
    text += ':';
    text += twoDigits(parts.seconds);
    // The fraction is written only when it is non-zero or the notation always shows it. It is
    // left-padded to the notation's digit count, so 5 with three digits gives ".005".
    if (notation.fractionDigits > 0 && (parts.fraction != 0 || notation.fraction == Fraction::Always)) {
        const std::string digits = std::to_string(parts.fraction);
        text += '.';
        text += std::string(
            size_t(notation.fractionDigits) - std::min(digits.size(), size_t(notation.fractionDigits)), '0');
        text += digits;
    }
    return text;
}

// 3723 seconds splits into 1 hour, 2 minutes and 3 seconds. Hours are not wrapped at 24.
Parts partsOf(int64_t wholeSeconds) {
    return Parts{wholeSeconds / 3600, int32_t(wholeSeconds / 60 % 60), int32_t(wholeSeconds % 60), 0};
}

std::string format(int64_t wholeSeconds, const Notation &notation) {
    return format(partsOf(wholeSeconds), notation);
}

} // namespace ClockNotation
