/*
 * Parses the clock's own options and renders the clock as the full report, the status title, a
 * JSON object or a status bar's JSON line. For a single output, run refreshes the caller's clock
 * at --at or now and prints once. With --follow it hands ClockFollow two callbacks: one reapplies
 * a command-line offset, refreshes the clock and renders one line; the other finds the next moment
 * that line may change from the clock as it was last refreshed. Output is always built from
 * English texts with the user's formats, and a moment whose IC year does not fit raises
 * UsageError.
 */
#include "tools/clockCommand.h"
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandRunner.h"
#include "tools/commandValues.h"

#include "tools/clockFollow.h"

#include "core/KestmoorCalendar.h"
#include "core/KestmoorEvents.h"
#include "core/TNDClockTexts.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "platform/time/Clock.h"
#include "platform/time/InternationalSettings.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    // Supplies Texts::tr, so messages are looked up under the "clockCommand" context, the same
    // context the help text is marked with.
    Q_DECLARE_TR_FUNCTIONS(clockCommand)
};

// Only marked here with QT_TRANSLATE_NOOP; help() translates it and then replaces the brace
// placeholders, so a translation must keep them as written. The commands' usages are appended
// after its last line.
const char kHelp[] = QT_TRANSLATE_NOOP("clockCommand", R"(Usage: tindral-clock [OPTION...]
       tindral-clock COMMAND [ARGUMENT...]

Kestmoor's in-character clock on the command line. Without an output option it prints the full report that
the companion's first menu line copies.

Output (one at most):
  --title               the status item's title: the IC clock text with the weekday when "weekday" is on
  --json                every field of the clock as one JSON object
  --waybar              one line of JSON for a status bar: "text" the title, "tooltip" the report's first
                        lines, "class" "day" or "night" by the IC sun
  (none)                the full report
  --follow              with --title, --json or --waybar: the output at start and again each time it
                        changes, a line each (--json on one line), until stopped; it takes a change of the
                        offset, the formats or the switches at once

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
  --version             the version of tindral-clock

Options take their value as the next argument or after '=' (--at=1000000000).

Commands, for scripts and support; each comes first, before its own options, and answers --help with its
own usage:
)");

using ClockCommand::Options;
using CommandOptions::Argument;
using CommandOptions::UsageError;

// An argument for a shell's command line: as it is when the shell takes it so, in single quotes otherwise.
QString shellWord(const QString &word) {
    // Compiled once, on the first call; the set leaves out spaces, quotes and shell metacharacters
    // such as $, *, ; and |.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=,%+@-]+$"));
    // An empty word fails the match, because + needs one character, and is returned as ''.
    if (plain.match(word).hasMatch())
        return word;
    // Each single quote inside becomes '\'' (close, escaped quote, reopen): it's gives 'it'\''s'.
    return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// A command word after the clock's own options: the command comes first, and the hint says the line so.
UsageError commandAfterOptions(const QStringList &arguments, qsizetype at) {
    // Moves the command word and everything after it ahead of the options before it:
    // ["--json","alert","list"] with at 1 becomes ["alert","list","--json"], and the hint reads
    // "tindral-clock alert list --json".
    const QStringList reordered = arguments.mid(at) + arguments.first(at);
    QStringList words{QStringLiteral("tindral-clock")};
    for (const QString &argument : reordered)
        words << shellWord(argument);
    return UsageError{Texts::tr("%1 is a command and comes first, its options after it: %2")
                          .arg(arguments[at], words.join(u' '))};
}

// One instance per output option, so that the option table can hold each one as a plain function.
template <Options::Output kOutput> void chooseOutput(Options &options, const Argument &argument) {
    argument.noValue();
    // Repeating the same output option is accepted; only a different second one is refused.
    // outputChosen is needed because the default Report is set by no option and so cannot show
    // whether one was given.
    if (options.outputChosen && options.output != kOutput)
        throw UsageError{
            Texts::tr("%1: only one of --title, --json and --waybar can be given").arg(argument.name)};
    options.output = kOutput;
    options.outputChosen = true;
}

void chooseFollow(Options &options, const Argument &argument) {
    argument.noValue();
    options.follow = true;
}

// The options of the plain clock only; parse reads them together with the help rows, the moment
// row and the shared clock rows.
constexpr CommandOptions::Option<Options> kOptions[] = {
    {"--title", chooseOutput<Options::Output::Title>},
    {"--json", chooseOutput<Options::Output::Json>},
    {"--waybar", chooseOutput<Options::Output::Waybar>},
    {"--follow", chooseFollow},
    {"--version",
     [](Options &options, const Argument &argument) {
         argument.noValue();
         options.version = true;
     }},
};

// Doubles with 17 significant digits read back to the same double; every other value as the commands write
// their JSON.
QString jsonValue(const QVariant &value) {
    if (value.typeId() == QMetaType::Double)
        return ClockOptions::jsonDouble(value.toDouble());
    // An invalid QVariant, as for an absent extraPreferences and for tindralPreferences, which is
    // always empty here, is written as null.
    if (!value.isValid())
        return QStringLiteral("null");
    return QString::fromUtf8(CommandValues::json(value));
}

// Laid out over lines and indented, or on one line (each change of --follow a line).
QString clockJson(const TNDKestmoorDate &clock, const TNDClockTexts &texts, bool oneLine) {
    const QString t = texts.timeFormat();
    // A vector of pairs rather than a map, so the members come out in this order.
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
    // The name also goes through jsonValue, so it is quoted and escaped exactly like a string
    // value.
    const QString indent = oneLine ? QString() : QStringLiteral("  ");
    for (const auto &[name, value] : fields)
        members << indent + jsonValue(QString::fromLatin1(name)) + QStringLiteral(": ") + jsonValue(value);
    if (oneLine)
        return u'{' + members.join(QStringLiteral(", ")) + u'}';
    return QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + QStringLiteral("\n}");
}

// Day from the IC sunrise to the IC sunset, night from the sunset to the next sunrise.
bool isDay(const TNDKestmoorDate &clock, double at) {
    // Half-open: the exact moment of sunrise counts as day, the exact moment of sunset as night.
    return at >= clock.sunrise() && at < clock.sunset();
}

// A status bar's line (waybar's "return-type": "json"): the title, the report's first lines as the tooltip,
// and the class a style sheet can colour.
QString waybarLine(const TNDKestmoorDate &clock, const TNDClockTexts &texts, double at) {
    // The date line, a blank line, then the sun report.
    const QString tooltip = texts.dateLine() + QStringLiteral("\n\n") + texts.sunReport();
    return QStringLiteral("{\"text\": %1, \"tooltip\": %2, \"class\": %3}")
        .arg(jsonValue(clock.timeWithFormat(texts.timeFormat())), jsonValue(tooltip),
             jsonValue(isDay(clock, at) ? QStringLiteral("day") : QStringLiteral("night")));
}

// The clock refreshed at `at`, or a UsageError for a moment whose IC year does not fit.
TNDKestmoorDate *refreshed(TNDKestmoorDate *clock, double at) {
    // The base time is refreshed first so that the year can be checked before the other fields,
    // which depend on it, are computed. The same pointer is returned, so callers can refresh and
    // read in one expression.
    clock->refreshWithTimeFrom1970(at);
    if (!KestmoorCalendar::yearFits(clock->kestmoorTime()))
        throw ClockOptions::momentTooFarOut(at);
    clock->refreshAllOthers();
    return clock;
}

// The output for the clock as refreshed; `oneLine` for --follow. English whatever the language: status bars
// and scripts read it, and the report is what the companion copies for the game's chat.
QString output(const Options &options, const TNDKestmoorDate &clock, double at, bool oneLine) {
    // Built anew on each call from the refreshed clock, so every followed line uses the clock's
    // current state.
    const TNDClockTexts texts = TNDClockTexts::withUserFormats(clock, TNDClockTexts::Language::English);
    switch (options.output) {
    case Options::Output::Title:
        return clock.timeWithFormat(texts.timeFormat());
    case Options::Output::Json:
        return clockJson(clock, texts, oneLine);
    case Options::Output::Waybar:
        return waybarLine(clock, texts, at);
    // Report leaves the switch and falls through to the full report below it.
    case Options::Output::Report:
        break;
    }
    return texts.fullReport();
}

// The first moment from `from` on at which the output of the clock as last refreshed may change: the title's
// text turns, a status bar's line also at the IC sun's rise and set, the JSON at each IC second. (A sun that
// rose or set before `from` is shown at the title's next change.)
std::optional<double> nextChange(const Options &options, const TNDKestmoorDate &clock, double from) {
    // Taken from the clock as last refreshed, so the moments found use the same daylight savings
    // and offset as the line just shown.
    const KestmoorCalendar::Corrections corrections{clock.daylightSavings(), clock.icSecondsOffset()};
    // Advances to the next whole IC second and converts it back to an OOC moment: an IC time of
    // 100.4 at `from` gives the OOC moment at which IC 101 is reached.
    if (options.output == Options::Output::Json)
        return KestmoorCalendar::oocTimeReaching(
            std::floor(KestmoorCalendar::icTime(from, corrections)) + 1.0, corrections);
    const TNDClockTexts texts = TNDClockTexts::withUserFormats(clock, TNDClockTexts::Language::English);
    // The title's next change, measured against the title text shown now.
    std::optional<double> next =
        clock.nextTimeTextChange(texts.timeFormat(), true, from, clock.timeWithFormat(texts.timeFormat()));
    if (options.output == Options::Output::Waybar) {
        for (const KestmoorEvents::Kind kind :
             {KestmoorEvents::Kind::Sunrise, KestmoorEvents::Kind::Sunset}) {
            // A sun moment not after `from` is skipped. Otherwise the earlier of it and the
            // title's change wins, or the sun moment alone when the title has no change.
            const double sun = KestmoorEvents::nextMoment(KestmoorEvents::Event{kind}, from, corrections);
            if (sun > from)
                next = next ? std::min(*next, sun) : sun;
        }
    }
    // Empty when no change lies ahead; ClockFollow then stops its wake and waits only for
    // notifications.
    return next;
}

// The callbacks capture `options` by reference and `clock` by pointer; ClockFollow::run returns
// only once following ends, so both outlive every call.
int follow(const Options &options, TNDKestmoorDate *clock) {
    ClockFollow::Text text;
    text.at = [&options, clock](double now) {
        // An offset given on the command line holds whatever the settings say meanwhile.
        if (options.shared.offset)
            clock->setIcSecondsOffset(*options.shared.offset);
        // --follow takes no --at, so a UsageError from refreshed is replaced with a message naming
        // the wall clock's reading. ClockFollow prints that message and stops following.
        try {
            return output(options, *refreshed(clock, now), now, true);
        } catch (const UsageError &) {
            throw UsageError{
                Texts::tr("--follow: the wall clock reads %1, so far out that the IC year does not fit in "
                          "32 bits")
                    .arg(QString::number(now))};
        }
    };
    // Reads the clock as text.at last refreshed it, so each use relies on at having run first, as
    // ClockFollow's show does.
    text.nextChange = [&options, clock](double from) { return nextChange(options, *clock, from); };
    // Switches are followed live only when --show was not given; a --show list stays fixed for the
    // whole run.
    text.followSwitches = !options.shared.switches;
    return ClockFollow::run(text);
}

} // namespace

namespace ClockCommand {

// The fallback receives each argument the rows do not take. A command word there gets the
// reordering hint; for anything else it returns false and leaves the argument to read's own
// handling.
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
    // The placeholders are replaced after translation, so the settings' key names are never
    // translated.
    QString help = Texts::tr(kHelp)
                       .replace(QStringLiteral("{offsetKey}"), QString::fromLatin1(TND::kICSecondsOffsetKey))
                       .replace(QStringLiteral("{timeFormatKey}"),
                                QString::fromLatin1(InternationalSettings::kTimeFormatKey))
                       .replace(QStringLiteral("{shortDateFormatKey}"),
                                QString::fromLatin1(InternationalSettings::kShortDateFormatKey));
    // Each usage goes on its own line, indented two spaces, under the help's closing "Commands"
    // paragraph.
    for (const QString &usage : usages)
        help += QStringLiteral("  ") + usage + u'\n';
    return help;
}

int run(const Options &options, CommandLine::Call &call) {
    // Both --follow checks run before anything is printed, so a refused combination writes no
    // output.
    if (options.follow) {
        if (options.output == Options::Output::Report)
            throw UsageError{
                Texts::tr("--follow needs --title, --json or --waybar: the report is many lines")};
        if (options.shared.at)
            throw UsageError{Texts::tr("--follow follows the clock from now and takes no --at")};
        return follow(options, call.clock);
    }
    // Without --at the moment is the current wall clock.
    const double at = options.shared.at ? *options.shared.at : Clock::now();
    // oneLine is false here, so a single --json output is the indented, multi-line form.
    call.out << output(options, *refreshed(call.clock, at), at, false) << '\n';
    call.out.flush();
    return 0;
}

} // namespace ClockCommand
