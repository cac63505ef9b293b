#include "tools/convertCommand.h"
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandRunner.h"
#include "tools/commandValues.h"

#include "core/ClockNotation.h"
#include "core/KestmoorCalendar.h"
#include "core/TNDClockTexts.h"
#include "core/TNDKestmoorDate.h"
#include "platform/time/ClockSwitches.h"
#include "platform/time/InternationalSettings.h"
#include "platform/time/LocalTime.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(convertCommand)
};

using CommandOptions::Argument;
using CommandOptions::UsageError;

enum class Conversion { ToIC, ToOOC, DurationToIC, DurationToOOC };

struct ConvertOptions {
    ClockOptions::Shared shared;
    bool help = false;
    std::optional<Conversion> conversion;
    QString option; // the conversion's option, for messages
    QString value;
    bool json = false;

    const ClockOptions::Shared *clockOptions() const { return &shared; }
};

template <Conversion kind> void chooseConversion(ConvertOptions &options, const Argument &argument) {
    if (options.conversion)
        throw UsageError{Texts::tr("%1: only one of --to-ic, --to-ooc, --duration-to-ic and "
                                   "--duration-to-ooc can be given")
                             .arg(argument.name)};
    options.conversion = kind;
    options.option = argument.name;
    options.value = argument.value();
}

constexpr CommandOptions::Option<ConvertOptions> kOptions[] = {
    {"--json",
     [](ConvertOptions &o, const Argument &a) {
         a.noValue();
         o.json = true;
     }},
    {"--to-ic", chooseConversion<Conversion::ToIC>},
    {"--to-ooc", chooseConversion<Conversion::ToOOC>},
    {"--duration-to-ic", chooseConversion<Conversion::DurationToIC>},
    {"--duration-to-ooc", chooseConversion<Conversion::DurationToOOC>},
};

ConvertOptions parseOptions(const QStringList &arguments) {
    ConvertOptions options;
    CommandOptions::read<ConvertOptions>(
        arguments, {CommandOptions::kHelpRows<ConvertOptions>, ClockOptions::kRows<ConvertOptions>, kOptions},
        options);
    if (!options.conversion && !options.help)
        throw UsageError{
            Texts::tr("convert needs one of --to-ic, --to-ooc, --duration-to-ic and --duration-to-ooc")};
    return options;
}

// The time of day of a real or an IC moment given to a conversion: "HH:MM", "HH:MM:SS", "HH:MM:SS.fff" with
// up to nine digits of the second's fraction.
constexpr ClockNotation::Notation kMomentTime{
    ClockNotation::Seconds::WhenGiven,   ClockNotation::Hours::OfDay, 2, 2, 9,
    ClockNotation::Fraction::WhenNotZero};
// The IC time of day --to-ic writes, which kMomentTime reads back: four decimals of the IC second, always.
constexpr ClockNotation::Notation kICMomentTime{
    ClockNotation::Seconds::Always, ClockNotation::Hours::OfDay, 2, 2, 4, ClockNotation::Fraction::Always};

// The time of a moment: its whole seconds since midnight, and the fraction of the second apart, as written.
struct TimeOfDay {
    int64_t whole = 0;
    double fraction = 0;
};

// `ic` for an IC time of day, which the messages name so; `shapeProblem` is the message for a text of another
// shape.
TimeOfDay timeOfMoment(const QString &option, const QString &text, bool ic, const QString &shapeProblem) {
    const ClockNotation::Reading time = ClockNotation::parse(text.toStdString(), kMomentTime);
    const QString part = QString::fromStdString(time.part);
    switch (time.problem) {
    case ClockNotation::Problem::None:
        break;
    case ClockNotation::Problem::Shape:
        throw UsageError{shapeProblem};
    case ClockNotation::Problem::Hour:
        throw UsageError{
            (ic ? Texts::tr("%1: the IC hour %2 is past 23") : Texts::tr("%1: the hour %2 is past 23"))
                .arg(option, part)};
    case ClockNotation::Problem::Minute:
        throw UsageError{
            (ic ? Texts::tr("%1: the IC minute %2 is past 59") : Texts::tr("%1: the minute %2 is past 59"))
                .arg(option, part)};
    case ClockNotation::Problem::Second:
        throw UsageError{
            (ic ? Texts::tr("%1: the IC second %2 is past 59") : Texts::tr("%1: the second %2 is past 59"))
                .arg(option, part)};
    }
    // The digits of the fraction and their power of ten are exact doubles: one division rounds once.
    return {*time.wholeSeconds(), double(time.parts->fraction) / 1e9};
}

// 'YYYY-MM-DD HH:MM[:SS[.fff]]' with an optional zone (Z, +HH:MM, +HHMM, +HH), to OOC seconds since 1970.
double oocMomentOf(const QString &option, const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[ \\t]*(\\d{4})-(\\d{2})-(\\d{2})[ T]([0-9:.]+)"
                       "[ \\t]*(?:(Z)|([+-])(\\d{2})(?::?(\\d{2}))?)?[ \\t]*\\z"));
    const QString shapeProblem = Texts::tr("%1: '%2' is not a real date and time as YYYY-MM-DD HH:MM[:SS], "
                                           "with a zone such as +02:00 or Z if not local")
                                     .arg(option, CommandValues::quoted(text));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        throw UsageError{shapeProblem};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        throw UsageError{Texts::tr("%1: there is no date %2-%3-%4")
                             .arg(option, match.captured(1), match.captured(2), match.captured(3))};
    const TimeOfDay timeOfDay = timeOfMoment(option, match.captured(4), false, shapeProblem);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(timeOfDay.whole) * 1000);
    const double part = timeOfDay.fraction;

    if (match.hasCaptured(5) || match.hasCaptured(6)) {
        int zone = 0; // seconds ahead of UTC
        if (match.hasCaptured(6)) {
            const int zoneHours = match.captured(7).toInt();
            const int zoneMinutes = match.captured(8).toInt();
            if (zoneHours > 23 || zoneMinutes > 59)
                throw UsageError{
                    Texts::tr("%1: the zone %2%3:%4 is not an offset from UTC")
                        .arg(option, match.captured(6), match.captured(7),
                             match.captured(8).isEmpty() ? QStringLiteral("00") : match.captured(8))};
            zone = (zoneHours * 3600 + zoneMinutes * 60) * (match.captured(6) == QLatin1String("-") ? -1 : 1);
        }
        const qint64 days = date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
        return double(days * 86400 + time.msecsSinceStartOfDay() / 1000 - zone) + part;
    }

    const QList<QDateTime> moments = LocalTime::momentsOf(date, time);
    if (moments.isEmpty())
        throw UsageError{Texts::tr("%1: %2 does not exist in the local time zone (a clock change skips "
                                   "it)")
                             .arg(option, CommandValues::quoted(text.trimmed()))};
    // Either of two moments could be meant: the zone says which.
    if (moments.size() > 1) {
        QStringList zones;
        for (const QDateTime &moment : moments)
            zones << LocalTime::offsetText(moment.offsetFromUtc());
        throw UsageError{
            Texts::tr("%1: %2 happens twice in the local time zone (the clock goes back); "
                      "add its zone, %3")
                .arg(option, CommandValues::quoted(text.trimmed()), zones.join(Texts::tr(" or ")))};
    }
    return double(moments.first().toSecsSinceEpoch()) + part;
}

struct ICDate {
    int32_t year = 0;
    int32_t yearDay = 0;
    double seconds = 0;
};

// 'YEAR DAY HH:MM[:SS[.fff]]': IC year, day of the year and IC time of day.
ICDate icDateOf(const QString &option, const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[ \\t]*([+-]?\\d+)[ \\t]+([+-]?\\d+)[ \\t]+([0-9:.]+)[ \\t]*\\z"));
    const QString shapeProblem =
        Texts::tr("%1: '%2' is not an IC moment as YEAR DAY HH:MM[:SS] (day of the year 1 to 360)")
            .arg(option, CommandValues::quoted(text));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        throw UsageError{shapeProblem};
    bool yearRead = false;
    bool dayRead = false;
    qint64 year = match.captured(1).toLongLong(&yearRead);
    qint64 day = match.captured(2).toLongLong(&dayRead);
    // Beyond 64 bits: as far past the ends as a 64-bit number can say.
    if (!yearRead)
        year = match.captured(1).startsWith(u'-') ? std::numeric_limits<qint64>::min()
                                                  : std::numeric_limits<qint64>::max();
    if (!dayRead)
        day = std::numeric_limits<qint64>::max();
    const TimeOfDay timeOfDay = timeOfMoment(option, match.captured(3), true, shapeProblem);
    const double seconds = double(timeOfDay.whole) + timeOfDay.fraction;

    switch (KestmoorCalendar::dateProblem(year, day, seconds)) {
    case KestmoorCalendar::DateProblem::None:
        break;
    case KestmoorCalendar::DateProblem::YearBeforeZero:
        throw UsageError{Texts::tr("%1: the IC year %2 is before year 0")
                             .arg(option, CommandValues::quoted(match.captured(1)))};
    case KestmoorCalendar::DateProblem::YearTooLate:
        throw UsageError{Texts::tr("%1: the IC year %2 is past %3")
                             .arg(option, CommandValues::quoted(match.captured(1)))
                             .arg(std::numeric_limits<int32_t>::max() - 1)};
    case KestmoorCalendar::DateProblem::DayOutOfRange:
        throw UsageError{Texts::tr("%1: the day of the year %2 is outside 1 to 360")
                             .arg(option, CommandValues::quoted(match.captured(2)))};
    case KestmoorCalendar::DateProblem::TimeOutOfRange:
        throw UsageError{Texts::tr("%1: the IC hour %2 is past 23").arg(option).arg(timeOfDay.whole / 3600)};
    }
    return ICDate{int32_t(year), int32_t(day), seconds};
}

double spanOf(const QString &option, const QString &text) {
    const double seconds = ClockOptions::parseSeconds(option, text);
    if (seconds < 0)
        throw UsageError{
            Texts::tr("%1: '%2' is a span below 0 seconds").arg(option, CommandValues::quoted(text))};
    return seconds;
}

QString jsonObject(const std::vector<std::pair<const char *, QString>> &members) {
    QStringList lines;
    for (const auto &[name, value] : members)
        lines << QStringLiteral("  \"%1\": %2").arg(QString::fromLatin1(name), value);
    return QStringLiteral("{\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n}");
}

QString jsonText(const QString &text) {
    return QString::fromUtf8(CommandValues::json(text));
}

// The IC moment as --to-ooc reads it: year, day of the year, time with four decimals of the IC second (a
// forty-thousandth of an OOC second), cut rather than rounded so that it never reads 60 seconds.
QString icDateText(const TNDKestmoorDate &clock) {
    const double dayStart =
        KestmoorCalendar::icTimeOfDate(clock.kestmoorYear(), clock.kestmoorYearDay(), 0.0);
    const double whole =
        double(clock.kestmoorHour() * 3600 + clock.kestmoorMinute() * 60 + clock.kestmoorSecond());
    const int tenThousandths =
        std::clamp(int(std::floor((clock.kestmoorTime() - dayStart - whole) * 10000.0)), 0, 9999);
    const ClockNotation::Parts time{clock.kestmoorHour(), clock.kestmoorMinute(), clock.kestmoorSecond(),
                                    tenThousandths};
    return QStringLiteral("%1 %2 %3")
        .arg(clock.kestmoorYear())
        .arg(clock.kestmoorYearDay())
        .arg(QString::fromStdString(ClockNotation::format(time, kICMomentTime)));
}

QString shortest(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A span for a person to read: to the millisecond at most, no zeros after the last digit that counts (--json
// keeps every digit).
QString spanText(double seconds) {
    // From 2^52 on every double is whole: there is no fraction to round, and a product could overflow.
    const double rounded = std::abs(seconds) < 0x1p52 ? std::round(seconds * 1000.0) / 1000.0 : seconds;
    return shortest(rounded);
}

// Walks the %-tokens of a calendar format: `each` gets the letter of every token ("%1d" gives '1'; "%%" is
// copied) and returns what stands for it.
QString mapTokens(const QString &format, const std::function<QString(QChar)> &each) {
    QString out;
    for (qsizetype at = 0; at < format.size(); ++at) {
        if (format[at] != u'%' || at + 1 >= format.size()) {
            out += format[at];
            continue;
        }
        const QChar letter = format[++at];
        out += letter == u'%' ? QStringLiteral("%%") : each(letter);
    }
    return out;
}

// The date format with its year whole, so that a moment of another century reads as such: %y, and the
// %x that holds it, become four digits.
QString withWholeYear(const QString &format) {
    return mapTokens(format, [](QChar letter) {
        if (letter == u'y')
            return QStringLiteral("%Y");
        if (letter == u'x')
            return QStringLiteral("%m/%d/%Y");
        return QStringLiteral("%") + letter;
    });
}

// The time format with seconds: one without them (no %S, %X or %c) gets ":%S" after its minutes.
QString withSeconds(const QString &format) {
    bool hasSeconds = false;
    mapTokens(format, [&](QChar letter) {
        hasSeconds = hasSeconds || letter == u'S' || letter == u'X' || letter == u'c';
        return QString();
    });
    if (hasSeconds)
        return format;
    bool added = false;
    return mapTokens(format, [&](QChar letter) {
        const QString token = QStringLiteral("%") + letter;
        if (letter != u'M' || added)
            return token;
        added = true;
        return token + QStringLiteral(":%S");
    });
}

void toIC(const ConvertOptions &options, TNDKestmoorDate &clock, const TNDClockTexts &texts,
          QTextStream &out) {
    const double at = oocMomentOf(options.option, options.value);
    clock.refreshWithTimeFrom1970(at);
    if (!KestmoorCalendar::yearFits(clock.kestmoorTime()) || clock.kestmoorYear() < 0)
        throw UsageError{Texts::tr("%1: %2 lies before IC year 0")
                             .arg(options.option, CommandValues::quoted(options.value.trimmed()))};
    if (!options.json) {
        out << texts.dateLine() << '\n';
        return;
    }
    // Scripts read the JSON: its date line is English whatever the language.
    const TNDClockTexts english(clock, texts.timeFormat(), texts.oocFormat(),
                                TNDClockTexts::Language::English);
    out << jsonObject({
               {"at", ClockOptions::jsonDouble(at)},
               {"kestmoorTime", ClockOptions::jsonDouble(clock.kestmoorTime())},
               {"kestmoorYear", QString::number(clock.kestmoorYear())},
               {"kestmoorYearDay", QString::number(clock.kestmoorYearDay())},
               {"kestmoorSeasonInt", QString::number(clock.kestmoorSeasonInt())},
               {"kestmoorSeason", jsonText(clock.kestmoorSeason())},
               {"kestmoorMonthDay", QString::number(clock.kestmoorMonthDay())},
               {"kestmoorWeekdayInt", QString::number(clock.kestmoorWeekdayInt())},
               {"kestmoorWeekday", jsonText(clock.kestmoorWeekday())},
               {"kestmoorHour", QString::number(clock.kestmoorHour())},
               {"kestmoorMinute", QString::number(clock.kestmoorMinute())},
               {"kestmoorSecond", QString::number(clock.kestmoorSecond())},
               {"icDayCount", QString::number(clock.icDayCount())},
               {"titleNoAdd", jsonText(clock.timeWithFormatNoAdd(texts.timeFormat()))},
               {"dateLine", jsonText(english.dateLine())},
               {"icDate", jsonText(icDateText(clock))},
           })
        << '\n';
}

// The real moment of an IC one, in the user's short date and time formats, yet with the whole year and the
// seconds, whatever the formats and the seconds switch say: the answer names one moment.
void toOOC(const ConvertOptions &options, TNDKestmoorDate &clock, QTextStream &out) {
    const KestmoorCalendar::Corrections corrections{clock.daylightSavings(), clock.icSecondsOffset()};
    const ICDate date = icDateOf(options.option, options.value);
    const double ic = KestmoorCalendar::icTimeOfDate(date.year, date.yearDay, date.seconds);
    const double at = KestmoorCalendar::oocTime(ic, corrections);
    if (!options.json) {
        QVariantMap switches = clock.extraPreferences().value_or(QVariantMap());
        switches.insert(QString::fromLatin1(ClockSwitches::kDisplaySeconds), true);
        clock.setExtraPreferences(switches);
        const QString format =
            QStringLiteral("%1 %2").arg(withWholeYear(InternationalSettings::shortDateFormat()),
                                        withSeconds(InternationalSettings::timeFormat()));
        out << clock.oocTextWithFormat(format, at) << '\n';
    } else
        out << jsonObject(
                   {{"at", ClockOptions::jsonDouble(at)}, {"kestmoorTime", ClockOptions::jsonDouble(ic)}})
            << '\n';
}

void duration(const ConvertOptions &options, QTextStream &out) {
    const double given = spanOf(options.option, options.value);
    const bool toIC = *options.conversion == Conversion::DurationToIC;
    const double converted =
        toIC ? KestmoorCalendar::icDuration(given) : KestmoorCalendar::oocDuration(given);
    // 45/11 of a span near the largest double passes it: no number to print.
    if (!std::isfinite(converted))
        throw UsageError{Texts::tr("%1: '%2' is too long to convert")
                             .arg(options.option, CommandValues::quoted(options.value))};
    if (!options.json)
        out << spanText(converted) << '\n';
    else
        out << jsonObject({{"ooc", ClockOptions::jsonDouble(toIC ? given : converted)},
                           {"ic", ClockOptions::jsonDouble(toIC ? converted : given)}})
            << '\n';
}

int run(const ConvertOptions &options, CommandLine::Call &call) {
    const TNDClockTexts texts = TNDClockTexts::withUserFormats(*call.clock);
    switch (*options.conversion) {
    case Conversion::ToIC:
        toIC(options, *call.clock, texts, call.out);
        break;
    case Conversion::ToOOC:
        toOOC(options, *call.clock, call.out);
        break;
    case Conversion::DurationToIC:
    case Conversion::DurationToOOC:
        duration(options, call.out);
        break;
    }
    call.out.flush();
    return 0;
}

} // namespace

QString convertCommandHelp() {
    return Texts::tr(
               "Usage: %1\n\n"
               "Real (OOC) and in-game (IC) moments and spans of time, one into the other.\n\n"
               "  --to-ic 'YYYY-MM-DD HH:MM[:SS[.fff]]'\n"
               "                        a real moment in local time, or with a zone (Z, +02:00, -0500), to "
               "the "
               "IC weekday,\n                        date and time\n"
               "  --to-ooc 'YEAR DAY HH:MM[:SS[.fff]]'\n"
               "                        IC year (0 on), day of the year (1 to 360; day 360 ends the year) "
               "and "
               "IC time to the\n                        real moment, in the short date and time formats "
               "with the whole year and\n                        the seconds\n"
               "  --duration-to-ic SECONDS\n"
               "                        a span of real seconds as IC seconds (45 for every 11), to the "
               "millisecond\n"
               "  --duration-to-ooc SECONDS\n"
               "                        a span of IC seconds as real seconds, to the millisecond\n"
               "  --json                the answer as a JSON object; doubles with 17 significant digits, "
               "every digit kept\n")
               .arg(QString::fromLatin1(kConvertUsage)) +
           ClockOptions::help(false);
}

int runConvertCommand(const CommandLine::Command &command, const QStringList &arguments,
                      CommandLine::Call &call) {
    return CommandLine::runner<ConvertOptions, parseOptions, run>(command, arguments, call);
}
