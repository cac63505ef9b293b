/*
 * Turns values from QVariants, texts and reals into int64 readings, each either a number or a
 * refusal that carries its reason and, when out of range, the end it passed. read() dispatches on
 * the variant's type and the Kinds mask, either to the integer cases or to real(), text() and
 * leadingText(). The text readers end in digitsValue() and the real readers in wholePart(), where
 * int64 overflow is decided. within() narrows a finished reading afterwards. valueOrLimit(),
 * flooredInt64() and problem() turn a reading into what a caller uses.
 */
#include "platform/settings/NumberValues.h"

#include <cmath>
#include <limits>

namespace {

constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();
// 2^63: the first real above int64; -2^63 is int64's lowest and still inside.
constexpr double kTwoToThe63 = 9223372036854775808.0;

NumberValues::Reading number(int64_t value) {
    return {value, NumberValues::Refusal::None, 0};
}

// Missing and NotANumber keep the default limit of 0, since no range end applies to them.
NumberValues::Reading refused(NumberValues::Refusal refusal, int64_t limit = 0) {
    return {std::nullopt, refusal, limit};
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// `digits` (ASCII digits only, at least one) with its sign. Counted downward, so that int64's lowest fits.
NumberValues::Reading digitsValue(QStringView digits, bool negative) {
    // The value so far is held negated, because int64 reaches one further below zero than above
    // it.
    int64_t below = 0;
    for (const QChar c : digits) {
        const int digit = c.unicode() - u'0';
        // Division truncates toward zero, so this is the smallest `below` that can take one more
        // digit. For the last digit of "9223372036854775808", `below` is -922337203685477580 and
        // the bound (kLowest + 8) / 10 is the same, so the digit is taken. The digit 9 would give
        // a bound of -922337203685477579, and the text would be refused.
        if (below < (kLowest + digit) / 10)
            return negative ? refused(NumberValues::Refusal::BelowRange, kLowest)
                            : refused(NumberValues::Refusal::AboveRange, kHighest);
        below = below * 10 - digit;
    }
    if (negative)
        return number(below);
    // "9223372036854775808" without a minus reaches here: negating it would overflow.
    if (below == kLowest)
        return refused(NumberValues::Refusal::AboveRange, kHighest);
    return number(-below);
}

NumberValues::Reading wholePart(double whole) {
    // The int64 cast below is undefined for a double at or above 2^63, so such doubles are refused
    // first.
    if (whole >= kTwoToThe63)
        return refused(NumberValues::Refusal::AboveRange, kHighest);
    // Strictly below, so -2^63 itself still converts.
    if (whole < -kTwoToThe63)
        return refused(NumberValues::Refusal::BelowRange, kLowest);
    return number(int64_t(whole));
}

} // namespace

namespace NumberValues {

int64_t Reading::valueOrLimit(int64_t fallback) const {
    if (value)
        return *value;
    // Missing and NotANumber have no end to give, so they fall back.
    return isOutOfRange() ? limit : fallback;
}

Reading read(const QVariant &value, Kinds kinds) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return refused(Refusal::Missing);
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
        return number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // For example, a ULongLong of 2^64 - 1 is refused with the limit int64's highest.
        if (value.toULongLong() > uint64_t(kHighest))
            return refused(Refusal::AboveRange, kHighest);
        return number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Without Reals, a double leaves the switch and is refused as NotANumber.
        if (kinds & Reals)
            return real(value.toDouble());
        break;
    case QMetaType::Bool:
        if (kinds & Booleans)
            return number(value.toBool() ? 1 : 0);
        break;
    case QMetaType::QString:
        // When both bits are set, Texts wins, so "12abc" is refused rather than read as 12.
        if (kinds & Texts)
            return text(value.toString());
        if (kinds & LeadingText)
            return leadingText(value.toString());
        break;
    default:
        break;
    }
    return refused(Refusal::NotANumber);
}

Reading text(const QString &text) {
    const QStringView trimmed = QStringView(text).trimmed();
    // Only one sign character is skipped: "+-5" leaves "-5", whose minus fails the digit check
    // below.
    const bool hasSign = !trimmed.isEmpty() && (trimmed[0] == u'-' || trimmed[0] == u'+');
    const QStringView digits = trimmed.mid(hasSign ? 1 : 0);
    if (digits.isEmpty())
        return refused(Refusal::NotANumber);
    for (const QChar c : digits) {
        if (!isAsciiDigit(c))
            return refused(Refusal::NotANumber);
    }
    // Indexing trimmed[0] is in range here because `digits` is not empty.
    return digitsValue(digits, trimmed[0] == u'-');
}

Reading leadingText(const QString &text) {
    const QStringView trimmed = QStringView(text).trimmed();
    const bool hasSign = !trimmed.isEmpty() && (trimmed[0] == u'-' || trimmed[0] == u'+');
    const QStringView rest = trimmed.mid(hasSign ? 1 : 0);
    qsizetype end = 0;
    // "12abc" stops at 2 and reads as 12; "abc" and a lone " -" stop at 0 and are refused.
    while (end < rest.size() && isAsciiDigit(rest[end]))
        ++end;
    if (end == 0)
        return refused(Refusal::NotANumber);
    return digitsValue(rest.left(end), trimmed[0] == u'-');
}

Reading real(double value) {
    if (!std::isfinite(value))
        return refused(Refusal::NotANumber);
    // Toward zero: -2.7 gives -2, while floored() gives -3.
    return wholePart(std::trunc(value));
}

Reading floored(double value) {
    if (!std::isfinite(value))
        return refused(Refusal::NotANumber);
    return wholePart(std::floor(value));
}

Reading within(const Reading &reading, int64_t low, int64_t high) {
    // Missing and NotANumber pass through unchanged.
    if (!reading.value) {
        // A number beyond int64 is beyond any narrower range too, on the same side.
        if (reading.refusal == Refusal::BelowRange)
            return refused(Refusal::BelowRange, low);
        if (reading.refusal == Refusal::AboveRange)
            return refused(Refusal::AboveRange, high);
        return reading;
    }
    // With low 0 and high 3, the value 5 is refused as AboveRange with the limit 3.
    if (*reading.value < low)
        return refused(Refusal::BelowRange, low);
    if (*reading.value > high)
        return refused(Refusal::AboveRange, high);
    return reading;
}

int64_t flooredInt64(double value) {
    // 1e30 gives int64's highest, -2.5 gives -3, and NaN is NotANumber and gives 0.
    return floored(value).valueOrLimit(0);
}

QString problem(const Reading &reading) {
    switch (reading.refusal) {
    case Refusal::None:
        return QString();
    case Refusal::Missing:
        return QStringLiteral("is missing");
    case Refusal::NotANumber:
        return QStringLiteral("is not a number");
    case Refusal::BelowRange:
        return QStringLiteral("is below %1").arg(reading.limit);
    case Refusal::AboveRange:
        return QStringLiteral("is above %1").arg(reading.limit);
    }
    // Reached only for a Refusal value outside the listed ones.
    return QString();
}

} // namespace NumberValues
