/*
 * Converts a timer record to and from its dictionary, and formats and parses the duration and
 * number strings it carries. fromMap checks the keys in a fixed order through take and stops at
 * the first bad one, so the problem names only that key. Transparency is checked last and only
 * ever gives a soft problem. The record keeps totalSeconds and transparency as the text it was
 * given, and opacity and wholeSeconds parse that text again on each call.
 */
#include "core/TNDTimerRecord.h"

#include "core/ClockNotation.h"

#include "core/TNDContract.h"
#include "platform/settings/NumberValues.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/QuotedText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString key(const char *name) {
    return QString::fromLatin1(name);
}

QString missing(const char *name) {
    return QStringLiteral("the timer record has no \"%1\"").arg(key(name));
}

QString wrongKind(const char *name, const QVariant &value, const char *expected) {
    return QStringLiteral("the timer record's \"%1\" is %2, not %3")
        .arg(key(name), PropertyList::kindOf(value), QString::fromLatin1(expected));
}

// The value under `name` when it is there and of the given kind; otherwise the problem.
std::optional<QVariant> take(const QVariantMap &map, const char *name, int type, const char *expected,
                             QString *problem) {
    const auto found = map.constFind(key(name));
    if (found == map.cend()) {
        *problem = missing(name);
        return std::nullopt;
    }
    // An integer of any width is an integer, and a stored 0 or 1 is how some writers keep a boolean.
    const NumberValues::Reading integer = NumberValues::read(*found);
    // The kind is decided before the type check, so a position stored as a 32-bit or a 64-bit
    // integer comes back as qint64 either way.
    if (type == QMetaType::LongLong && integer.isRead())
        return QVariant(qint64(*integer.value));
    // An integer too wide for 64 bits is refused by its text, not reported as a wrong kind.
    if (type == QMetaType::LongLong && integer.isOutOfRange()) {
        *problem = QStringLiteral("the timer record's \"%1\" is %2, not a position in a list")
                       .arg(key(name), found->toString());
        return std::nullopt;
    }
    // -1 as the fallback keeps a value that is not a number from matching 0 or 1, so the value is
    // only dereferenced when it holds one.
    if (type == QMetaType::Bool && (integer.valueOr(-1) == 0 || integer.valueOr(-1) == 1))
        return QVariant(*integer.value == 1);
    // Every other case needs the exact type: an integer where a string is expected, or a string
    // where a boolean is expected, is refused.
    if (found->typeId() != type) {
        *problem = wrongKind(name, *found, expected);
        return std::nullopt;
    }
    return *found;
}

} // namespace

QString TNDTimerRecord::formated(uint32_t hours, uint32_t minutes, uint32_t seconds) {
    return QString::fromStdString(ClockNotation::format(
        ClockNotation::Parts{hours, int32_t(minutes), int32_t(seconds), 0}, ClockNotation::kDuration));
}

QString TNDTimerRecord::formated(uint32_t totalSeconds) {
    return QString::fromStdString(ClockNotation::format(int64_t(totalSeconds), ClockNotation::kDuration));
}

// Written as the unsigned count it is: above 2147483647 seconds (68 years) a signed "%d" would turn negative.
QString TNDTimerRecord::totalSecondsString(uint32_t totalSeconds) {
    return QString::number(totalSeconds);
}

// IC seconds run at 45/11 of real ones: a moment 11 real seconds ahead gives 45 for an IC timer
// and 11 otherwise. The negated test also sends NaN to 0. The cap is the uint32_t maximum,
// 4294967295 seconds, which is 1193046 hours, 28 minutes and 15 seconds.
uint32_t TNDTimerRecord::secondsUntil(double moment, double now, bool ic) {
    const double seconds = (moment - now) * (ic ? 45.0 / 11.0 : 1.0);
    if (!(seconds > 0.0))
        return 0;
    return uint32_t(std::min(std::round(seconds), double(std::numeric_limits<uint32_t>::max())));
}

std::optional<double> TNDTimerRecord::decimalValue(const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TNDTimerRecord TNDTimerRecord::fromParts(const QString &title, uint32_t totalSeconds, bool ic,
                                         const QByteArray &windowColor, double transparency,
                                         int64_t rowIndex) {
    TNDTimerRecord record;
    record.m_title = title;
    // time and totalSeconds both come from totalSeconds, so a new record's time left equals its
    // whole duration.
    record.m_time = formated(totalSeconds);
    record.m_done = QString();
    record.m_windowColor = windowColor;
    // QString::number writes at most six significant digits, so 0.7 becomes "0.7".
    record.m_transparency = QString::number(transparency);
    record.m_totalSeconds = totalSecondsString(totalSeconds);
    record.m_ic = ic;
    record.m_rowIndex = rowIndex;
    return record;
}

QVariantMap TNDTimerRecord::toMap() const {
    // rowIndex goes in as qint64 and ic as a boolean, the kinds take accepts, so fromMap reads
    // toMap's output back unchanged.
    return {{key(TND::kTitleKey), m_title},
            {key(TND::kTimeKey), m_time},
            {key(TND::kDoneKey), m_done},
            {key(TND::kWindowColorKey), m_windowColor},
            {key(TND::kTransparencyKey), m_transparency},
            {key(TND::kTotalSecondsKey), m_totalSeconds},
            {key(TND::kIcKey), m_ic},
            {key(TND::kRowIndexKey), qint64(m_rowIndex)}};
}

TNDTimerRecord::Reading TNDTimerRecord::fromMap(const QVariantMap &map) {
    // reading.record stays empty on every early return below; take writes the problem through this
    // reference.
    Reading reading;
    TNDTimerRecord record;
    QString &problem = reading.problem;

    const auto title = take(map, TND::kTitleKey, QMetaType::QString, "a string", &problem);
    if (!title)
        return reading;
    record.m_title = title->toString();

    const auto time = take(map, TND::kTimeKey, QMetaType::QString, "a string", &problem);
    if (!time)
        return reading;
    record.m_time = time->toString();

    const auto done = take(map, TND::kDoneKey, QMetaType::QString, "a string", &problem);
    if (!done)
        return reading;
    record.m_done = done->toString();

    const auto color = take(map, TND::kWindowColorKey, QMetaType::QByteArray, "data", &problem);
    if (!color)
        return reading;
    record.m_windowColor = color->toByteArray();

    const auto total =
        take(map, TND::kTotalSecondsKey, QMetaType::QString, "a string holding a number", &problem);
    if (!total)
        return reading;
    const std::optional<double> seconds = decimalValue(total->toString());
    // A negative count is refused; any other number is kept as its original text, so "12.50" stays
    // "12.50" after a round trip.
    if (!seconds || *seconds < 0) {
        problem = QStringLiteral("the timer record's \"%1\" is \"%2\", not a number of seconds")
                      .arg(key(TND::kTotalSecondsKey), quotedText(total->toString()));
        return reading;
    }
    record.m_totalSeconds = total->toString();

    const auto ic = take(map, TND::kIcKey, QMetaType::Bool, "a boolean", &problem);
    if (!ic)
        return reading;
    record.m_ic = ic->toBool();

    const auto row = take(map, TND::kRowIndexKey, QMetaType::LongLong, "an integer", &problem);
    if (!row)
        return reading;
    // Only the lower bound is checked here, because the upper one needs the list's size, which
    // rowIndexProblem takes.
    if (row->toLongLong() < 0) {
        problem = QStringLiteral("the timer record's \"%1\" is %2, not a position in a list")
                      .arg(key(TND::kRowIndexKey))
                      .arg(row->toLongLong());
        return reading;
    }
    record.m_rowIndex = row->toLongLong();

    // Last, as it is the one key that may be unusable without refusing the record.
    const auto transparency = map.constFind(key(TND::kTransparencyKey));
    // m_transparency stays empty when the key is missing or not a string, and opacity() then gives
    // 1.0, which matches the message's "opaque".
    if (transparency == map.cend()) {
        reading.softProblem = missing(TND::kTransparencyKey) + QStringLiteral("; its window is opaque");
    } else if (transparency->typeId() != QMetaType::QString) {
        reading.softProblem = wrongKind(TND::kTransparencyKey, *transparency, "a string holding a number") +
                              QStringLiteral("; its window is opaque");
    } else {
        record.m_transparency = transparency->toString();
        const std::optional<double> opacity = decimalValue(record.m_transparency);
        if (!opacity)
            reading.softProblem =
                QStringLiteral("the timer record's \"%1\" is \"%2\", not a number; its window is opaque")
                    .arg(key(TND::kTransparencyKey), quotedText(record.m_transparency));
        else if (*opacity < 0.0 || *opacity > 1.0)
            reading.softProblem =
                QStringLiteral("the timer record's \"%1\" is %2, outside 0 to 1; its window is %3")
                    .arg(key(TND::kTransparencyKey), quotedText(record.m_transparency),
                         *opacity < 0.0 ? QStringLiteral("invisible") : QStringLiteral("opaque"));
    }
    reading.record = std::move(record);
    return reading;
}

double TNDTimerRecord::opacity() const {
    const std::optional<double> value = decimalValue(m_transparency);
    if (!value)
        return 1.0;
    return std::clamp(*value, 0.0, 1.0);
}

uint32_t TNDTimerRecord::wholeSeconds() const {
    const std::optional<double> value = decimalValue(m_totalSeconds);
    // Less than a second and unreadable text both give 0; otherwise the whole part is kept, so
    // "90.9" gives 90, held at the uint32_t maximum.
    if (!value || *value <= 0)
        return 0;
    return uint32_t(std::min(std::floor(*value), double(std::numeric_limits<uint32_t>::max())));
}

bool TNDTimerRecord::isSameTimer(const TNDTimerRecord &other) const {
    // done and totalSeconds are left out because a running countdown rewrites them.
    return m_title == other.m_title && m_time == other.m_time && m_windowColor == other.m_windowColor &&
           m_transparency == other.m_transparency && m_ic == other.m_ic && m_rowIndex == other.m_rowIndex;
}

std::optional<QString> TNDTimerRecord::rowIndexProblem(int64_t rowIndex, qsizetype count) {
    if (rowIndex >= 0 && rowIndex < count)
        return std::nullopt;
    // The empty list has its own text; the general one would read "from 0 to -1". With a count of
    // 3 and a rowIndex of 5, the general text ends "holds 3, from 0 to 2".
    if (count == 0)
        return QStringLiteral("\"%1\" %2 names no timer: the list is empty")
            .arg(key(TND::kRowIndexKey))
            .arg(rowIndex);
    return QStringLiteral("\"%1\" %2 names no timer: the list holds %3, from 0 to %4")
        .arg(key(TND::kRowIndexKey))
        .arg(rowIndex)
        .arg(count)
        .arg(count - 1);
}
