/*
 * Implements the next command, which finds the next real moments of an in-game event after a
 * chosen or current moment. parseOptions passes CommandOptions::read the help, moment and shared
 * clock rows plus this file's --json and --count table, and readEvent catches the first bare word
 * as the EVENT. run checks that both the start and the last moment found lie in IC years the clock
 * can count, and refuses a start before IC year 0. It then prints each moment in the user's OOC
 * format, or as a JSON list. runNextCommand ties parseOptions and run together through the runner
 * template.
 */
#include "tools/nextCommand.h"
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandRunner.h"
#include "tools/commandValues.h"

#include "core/KestmoorCalendar.h"
#include "core/KestmoorEvents.h"
#include "core/TNDClockTexts.h"
#include "core/TNDKestmoorDate.h"
#include "platform/settings/NumberValues.h"
#include "platform/time/Clock.h"

#include <QCoreApplication>
#include <QLocale>

#include <optional>
#include <vector>

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(nextCommand)
};

using CommandOptions::Argument;
using CommandOptions::UsageError;

// Enough for a year of IC days many times over; a larger count is a slip, not a wish.
constexpr int kMostMoments = 10000;

// The options as read: event stays empty until readEvent takes a bare word, and clockOptions()
// hands the shared clock rows the address of shared.
struct NextOptions {
    ClockOptions::Shared shared;
    bool help = false;
    std::optional<KestmoorEvents::Event> event;
    int count = 1;
    bool json = false;

    const ClockOptions::Shared *clockOptions() const { return &shared; }
};

// Accepts only whole numbers from 1 to kMostMoments, so "0" or "10001" throws a UsageError that
// names the range.
int parseCount(const QString &text) {
    const NumberValues::Reading count = NumberValues::within(NumberValues::text(text), 1, kMostMoments);
    if (!count.isRead())
        throw UsageError{Texts::tr("--count: '%1' is not a whole number from 1 to %2")
                             .arg(CommandValues::quoted(text))
                             .arg(kMostMoments)};
    return int(*count.value);
}

constexpr CommandOptions::Option<NextOptions> kOptions[] = {
    {"--json",
     [](NextOptions &o, const Argument &a) {
         a.noValue();
         o.json = true;
     }},
    {"--count", [](NextOptions &o, const Argument &a) { o.count = parseCount(a.value()); }},
};

// EVENT: the first word that is not an option.
bool readEvent(NextOptions &options, const Argument &argument) {
    // Returning false gives an option word, or a second bare word after the EVENT, back to
    // CommandOptions::read instead of taking it as the EVENT.
    if (argument.name.startsWith(u'-') || options.event)
        return false;
    options.event = ClockOptions::parseEvent(argument.name);
    return true;
}

NextOptions parseOptions(const QStringList &arguments) {
    NextOptions options;
    CommandOptions::read<NextOptions>(arguments,
                                      {CommandOptions::kHelpRows<NextOptions>,
                                       ClockOptions::kMomentRow<NextOptions>,
                                       ClockOptions::kRows<NextOptions>, kOptions},
                                      options, readEvent);
    // A lone --help needs no EVENT; any other call without one is refused, and the refusal lists
    // the event names.
    if (!options.event && !options.help)
        throw UsageError{Texts::tr("next needs an EVENT, one of %1").arg(ClockOptions::eventNames())};
    return options;
}

int run(const NextOptions &options, CommandLine::Call &call) {
    TNDKestmoorDate *clock = call.clock;
    // The same corrections feed the year checks and the event search, so all of them measure IC
    // time alike.
    const KestmoorCalendar::Corrections corrections{clock->daylightSavings(), clock->icSecondsOffset()};
    const double at = options.shared.at ? *options.shared.at : Clock::now();
    // The moment, and every moment found, within the IC years the clock can count.
    std::vector<double> moments;
    // When the start already lies outside the countable years, no search is made and moments stays
    // empty, so the size test below throws.
    if (KestmoorCalendar::yearFits(KestmoorCalendar::icTime(at, corrections)))
        moments = KestmoorEvents::nextMoments(*options.event, at, options.count, corrections);
    // The size test comes first, so moments.back() is read only when the vector holds all count
    // moments, and count is at least 1.
    if (int(moments.size()) != options.count ||
        !KestmoorCalendar::yearFits(KestmoorCalendar::icTime(moments.back(), corrections)))
        throw ClockOptions::momentTooFarOut(at);
    // The calendar counts from IC year 0, as convert and the Conversion pane do.
    clock->refreshWithTimeFrom1970(at);
    if (clock->kestmoorYear() < 0)
        throw UsageError{Texts::tr("--at: %1 lies before IC year 0")
                             .arg(QString::number(at, 'f', QLocale::FloatingPointShortest))};

    const TNDClockTexts texts = TNDClockTexts::withUserFormats(*clock);
    QStringList lines;
    for (double moment : moments) {
        if (!options.json) {
            lines << clock->oocTextWithFormat(texts.oocFormat(), moment);
            continue;
        }
        // In JSON the IC text is read from the clock refreshed kReadingDelay after the moment,
        // while "at" keeps the moment itself.
        clock->refreshWithTimeFrom1970(moment + KestmoorEvents::kReadingDelay);
        lines << QStringLiteral("  {\"at\": %1, \"ic\": %2}")
                     .arg(ClockOptions::jsonDouble(moment),
                          QString::fromUtf8(
                              CommandValues::json(clock->timeWithFormatNoAdd(texts.timeFormat()))));
    }
    // JSON wraps the lines in brackets and separates them with commas. Plain text puts one moment
    // on each line and ends with a single newline.
    if (options.json)
        call.out << "[\n" << lines.join(QStringLiteral(",\n")) << "\n]\n";
    else
        call.out << lines.join(u'\n') << '\n';
    call.out.flush();
    return 0;
}

} // namespace

// The help adds the shared clock options' text after this command's own rows.
QString nextCommandHelp() {
    return Texts::tr("Usage: %1\n\n"
                     "The next real moments of an in-game event strictly after the moment, one a line in "
                     "the short date and\ntime formats, as the alerts see them.\n\n"
                     "EVENT: %2\n"
                     "       (ic-time: an IC time of day, 00:00 to 23:59; lunar-day: 1 to 28)\n\n"
                     "  --count N             how many moments, 1 to %3 (default: 1)\n"
                     "  --json                a list of {\"at\": OOC seconds, \"ic\": the IC clock text}\n")
               .arg(QString::fromLatin1(kNextUsage), ClockOptions::wrappedEventNames(7))
               .arg(kMostMoments) +
           ClockOptions::help(true);
}

int runNextCommand(const CommandLine::Command &command, const QStringList &arguments,
                   CommandLine::Call &call) {
    return CommandLine::runner<NextOptions, parseOptions, run>(command, arguments, call);
}
