#include "tools/nextCommand.h"
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandValues.h"

#include "core/KestmoorCalendar.h"
#include "core/KestmoorEvents.h"
#include "core/TNDClockTexts.h"
#include "core/TNDKestmoorDate.h"
#include "platform/settings/NumberValues.h"
#include "platform/time/Clock.h"

#include <QLocale>

#include <optional>
#include <vector>

namespace {

using ClockOptions::UsageError;

const QString kCommand = QStringLiteral("next");

// Enough for a year of IC days many times over; a larger count is a slip, not a wish.
constexpr int kMostMoments = 10000;

struct NextOptions {
    ClockOptions::Shared shared;
    std::optional<KestmoorEvents::Event> event;
    int count = 1;
    bool json = false;
};

int parseCount(const QString &text) {
    const NumberValues::Reading count = NumberValues::within(NumberValues::text(text), 1, kMostMoments);
    if (!count.isRead())
        throw UsageError{QStringLiteral("--count: '%1' is not a whole number from 1 to %2")
                             .arg(CommandValues::quoted(text))
                             .arg(kMostMoments)};
    return int(*count.value);
}

NextOptions parseOptions(const QStringList &arguments) {
    NextOptions options;
    bool eventGiven = false;
    options.shared = ClockOptions::parse(arguments, true, [&](const ClockOptions::Argument &argument) {
        if (argument.name == QLatin1String("--json")) {
            argument.noValue();
            options.json = true;
        } else if (argument.name == QLatin1String("--count")) {
            options.count = parseCount(argument.value());
        } else if (!argument.name.startsWith(u'-') && !eventGiven) {
            eventGiven = true;
            const KestmoorEvents::Parsed parsed = KestmoorEvents::parse(argument.name.toStdString());
            if (!parsed.event)
                throw UsageError{QString::fromStdString(parsed.problem)};
            options.event = parsed.event;
        } else {
            return false;
        }
        return true;
    });
    if (!options.event && !options.shared.help)
        throw UsageError{QStringLiteral("next needs an EVENT, one of %1").arg(ClockOptions::eventNames())};
    return options;
}

} // namespace

QString nextCommandHelp() {
    return QStringLiteral(
               "Usage: %1\n\n"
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

int runNextCommand(const QStringList &arguments, QTextStream &out, QTextStream &err) {
    NextOptions options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError &error) {
        err << CommandMessages::prefix(kCommand) << error.message << Qt::endl;
        return 2;
    }
    if (options.shared.help) {
        out << nextCommandHelp() << Qt::flush;
        return 0;
    }

    TNDKestmoorDate *clock = ClockOptions::preparedClock(options.shared);
    const KestmoorCalendar::Corrections corrections{clock->daylightSavings(), clock->icSecondsOffset()};
    const double at = options.shared.at ? *options.shared.at : Clock::now();
    // The moment, and every moment found, within the IC years the clock can count.
    std::vector<double> moments;
    if (KestmoorCalendar::yearFits(KestmoorCalendar::icTime(at, corrections)))
        moments = KestmoorEvents::nextMoments(*options.event, at, options.count, corrections);
    if (int(moments.size()) != options.count ||
        !KestmoorCalendar::yearFits(KestmoorCalendar::icTime(moments.back(), corrections))) {
        err << CommandMessages::prefix(kCommand) << "--at: " << QString::number(at)
            << " lies so far out that the IC year does not fit in 32 bits" << Qt::endl;
        return 2;
    }
    // The calendar counts from IC year 0, as convert and the Conversion pane do.
    clock->refreshWithTimeFrom1970(at);
    if (clock->kestmoorYear() < 0) {
        err << CommandMessages::prefix(kCommand)
            << "--at: " << QString::number(at, 'f', QLocale::FloatingPointShortest)
            << " lies before IC year 0" << Qt::endl;
        return 2;
    }

    const TNDClockTexts texts = TNDClockTexts::withUserFormats(*clock);
    QStringList lines;
    for (double moment : moments) {
        if (!options.json) {
            lines << clock->oocTextWithFormat(texts.oocFormat(), moment);
            continue;
        }
        clock->refreshWithTimeFrom1970(moment + KestmoorEvents::kReadingDelay);
        lines << QStringLiteral("  {\"at\": %1, \"ic\": %2}")
                     .arg(ClockOptions::jsonDouble(moment),
                          QString::fromUtf8(
                              CommandValues::json(clock->timeWithFormatNoAdd(texts.timeFormat()))));
    }
    if (options.json)
        out << "[\n" << lines.join(QStringLiteral(",\n")) << "\n]\n";
    else
        out << lines.join(u'\n') << '\n';
    out.flush();
    return 0;
}
