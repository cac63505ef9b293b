#include "tools/clockCommand.h"
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandRunner.h"
#include "tools/commandValues.h"

#include "core/KestmoorCalendar.h"
#include "core/TNDClockTexts.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "platform/time/Clock.h"
#include "platform/time/InternationalSettings.h"

#include <QRegularExpression>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace {

const char kHelp[] = R"(Usage: tindral-clock [OPTION...]
       tindral-clock COMMAND [ARGUMENT...]

Kestmoor's in-character clock on the command line. Without an output option it prints the full report that
the companion's first menu line copies.

Output (one at most):
  --title               the status item's title: the IC clock text with the weekday when "weekday" is on
  --json                every field of the clock as one JSON object
  (neither)             the full report

Moment and settings (each defaults to the user's own settings):
  --at SECONDS          the OOC moment, seconds since 1970-01-01 00:00:00 UTC, fraction allowed (default: now)
  --offset N            the IC seconds offset, a whole number (default: "{offsetKey}" of the settings file)
  --time-format F       the time format, calendar-format tokens such as %H %M %S %p %1I (default:
                        {timeFormatKey}, or the locale's)
  --date-format F       the short date format (default: {shortDateFormatKey}, or the locale's)
  --am-pm AM,PM         the morning and afternoon designators; fewer than two means none
  --show LIST           the clock switches that are on, from: seconds, ampm, weekday (comma-separated; an
                        empty LIST turns all off; default: the desktop clock's switches)
  --help                this text

Options take their value as the next argument or after '=' (--at=1000000000).

Commands, for scripts and support; each comes first, before its own options, and answers --help with its
own usage:
)";

using ClockCommand::Options;
using CommandOptions::Argument;
using CommandOptions::UsageError;

// An argument for a shell's command line: as it is when the shell takes it so, in single quotes otherwise.
QString shellWord(const QString &word) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=,%+@-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// A command word after the clock's own options: the command comes first, and the hint says the line so.
UsageError commandAfterOptions(const QStringList &arguments, qsizetype at) {
    const QStringList reordered = arguments.mid(at) + arguments.first(at);
    QStringList words{QStringLiteral("tindral-clock")};
    for (const QString &argument : reordered)
        words << shellWord(argument);
    return UsageError{QStringLiteral("%1 is a command and comes first, its options after it: %2")
                          .arg(arguments[at], words.join(u' '))};
}

template <Options::Output kOutput> void chooseOutput(Options &options, const Argument &argument) {
    argument.noValue();
    if (options.outputChosen && options.output != kOutput)
        throw UsageError{
            QStringLiteral("%1: only one of --title and --json can be given").arg(argument.name)};
    options.output = kOutput;
    options.outputChosen = true;
}

constexpr CommandOptions::Option<Options> kOptions[] = {
    {"--title", chooseOutput<Options::Output::Title>},
    {"--json", chooseOutput<Options::Output::Json>},
};

// Doubles with 17 significant digits read back to the same double; every other value as the commands write
// their JSON.
QString jsonValue(const QVariant &value) {
    if (value.typeId() == QMetaType::Double)
        return ClockOptions::jsonDouble(value.toDouble());
    if (!value.isValid())
        return QStringLiteral("null");
    return QString::fromUtf8(CommandValues::json(value));
}

QString clockJson(const TNDKestmoorDate &clock, const TNDClockTexts &texts) {
    const QString t = texts.timeFormat();
    const std::vector<std::pair<const char *, QVariant>> fields = {
        {"kestmoorTime", clock.kestmoorTime()},
        {"kestmoorYear", clock.kestmoorYear()},
        {"kestmoorYearDay", clock.kestmoorYearDay()},
        {"kestmoorSeasonInt", clock.kestmoorSeasonInt()},
        {"kestmoorSeason", clock.kestmoorSeason()},
        {"kestmoorMonthDay", clock.kestmoorMonthDay()},
        {"kestmoorWeekdayInt", clock.kestmoorWeekdayInt()},
        {"kestmoorWeekday", clock.kestmoorWeekday()},
        {"kestmoorHour", clock.kestmoorHour()},
        {"kestmoorMinute", clock.kestmoorMinute()},
        {"kestmoorSecond", clock.kestmoorSecond()},
        {"icDayCount", qint64(clock.icDayCount())},
        {TND::kICSecondsOffsetKey, clock.icSecondsOffset()}, // the field is named as the setting
        {"daylightSavings", clock.daylightSavings()},
        {"extraPreferences", clock.extraPreferences() ? QVariant(*clock.extraPreferences()) : QVariant()},
        {"tindralPreferences", QVariant()},
        {"sunriseHour", clock.sunriseHour()},
        {"sunriseMinute", clock.sunriseMinute()},
        {"sunriseSecond", clock.sunriseSecond()},
        {"tomorrowSunriseHour", clock.tomorrowSunriseHour()},
        {"tomorrowSunriseMinute", clock.tomorrowSunriseMinute()},
        {"tomorrowSunriseSecond", clock.tomorrowSunriseSecond()},
        {"sunsetHour", clock.sunsetHour()},
        {"sunsetMinute", clock.sunsetMinute()},
        {"sunsetSecond", clock.sunsetSecond()},
        {"tomorrowSunsetHour", clock.tomorrowSunsetHour()},
        {"tomorrowSunsetMinute", clock.tomorrowSunsetMinute()},
        {"tomorrowSunsetSecond", clock.tomorrowSunsetSecond()},
        {"sunrise", clock.sunrise()},
        {"tomorrowSunrise", clock.tomorrowSunrise()},
        {"sunset", clock.sunset()},
        {"tomorrowSunset", clock.tomorrowSunset()},
        {"coliseum", clock.coliseum()},
        {"lunarDay", clock.lundarDay()},
        {"lunarPhase", TNDClockTexts::lunarPhaseName(clock.lundarDay())},
        {"fullMoonStart", clock.fullMoonStart()},
        {"fullMoonNoon", clock.fullMoonNoon()},
        {"fullMoonEnd", clock.fullMoonEnd()},
        {"nextFullMoonStart", clock.nextFullMoonStart()},
        {"nextFullMoonNoon", clock.nextFullMoonNoon()},
        {"nextFullMoonEnd", clock.nextFullMoonEnd()},
        {"zodiacDay", clock.zodiacDay()},
        {"zodiacSymbol", clock.zodiacSymbol()},
        {"zodiacSymbolString", clock.zodiacSymbolString()},
        {"daysUntilNextZodiac", clock.daysUntilNextZodiac()},
        {"nextZodiacSymbol", clock.nextZodiacSymbol()},
        {"nextZodiacSymbolString", clock.nextZodiacSymbolString()},
        {"title", clock.timeWithFormat(t)},
        {"titleNoAdd", clock.timeWithFormatNoAdd(t)},
    };
    QStringList members;
    for (const auto &[name, value] : fields)
        members << QStringLiteral("  ") + jsonValue(QString::fromLatin1(name)) + QStringLiteral(": ") +
                       jsonValue(value);
    return QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + QStringLiteral("\n}");
}

} // namespace

namespace ClockCommand {

Options parse(const QStringList &arguments, bool (*isCommand)(const QString &word)) {
    Options options;
    CommandOptions::read<Options>(arguments,
                                  {CommandOptions::kHelpRows<Options>, ClockOptions::kMomentRow<Options>,
                                   ClockOptions::kRows<Options>, kOptions},
                                  options, [&](Options &, const Argument &argument) -> bool {
                                      if (isCommand(argument.name))
                                          throw commandAfterOptions(arguments, argument.at);
                                      return false;
                                  });
    return options;
}

QString help(const QStringList &usages) {
    QString help = QString::fromUtf8(kHelp)
                       .replace(QStringLiteral("{offsetKey}"), QString::fromLatin1(TND::kICSecondsOffsetKey))
                       .replace(QStringLiteral("{timeFormatKey}"),
                                QString::fromLatin1(InternationalSettings::kTimeFormatKey))
                       .replace(QStringLiteral("{shortDateFormatKey}"),
                                QString::fromLatin1(InternationalSettings::kShortDateFormatKey));
    for (const QString &usage : usages)
        help += QStringLiteral("  ") + usage + u'\n';
    return help;
}

int run(const Options &options, CommandLine::Call &call) {
    TNDKestmoorDate *clock = call.clock;
    const double at = options.shared.at ? *options.shared.at : Clock::now();
    clock->refreshWithTimeFrom1970(at);
    if (!KestmoorCalendar::yearFits(clock->kestmoorTime()))
        throw ClockOptions::momentTooFarOut(at);
    clock->refreshAllOthers();

    const TNDClockTexts texts = TNDClockTexts::withUserFormats(*clock);
    switch (options.output) {
    case Options::Output::Title:
        call.out << clock->timeWithFormat(texts.timeFormat()) << '\n';
        break;
    case Options::Output::Json:
        call.out << clockJson(*clock, texts) << '\n';
        break;
    case Options::Output::Report:
        call.out << texts.fullReport() << '\n';
        break;
    }
    call.out.flush();
    return 0;
}

} // namespace ClockCommand
