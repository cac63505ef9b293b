#include "tools/alertCommand.h"
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandValues.h"

#include "core/KestmoorCalendar.h"
#include "core/KestmoorEvents.h"
#include "core/TNDAlertStore.h"
#include "core/TNDClockTexts.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/NumberValues.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

using ClockOptions::UsageError;
using Edit = TNDAlertStore::Edit;

const QString kCommand = QStringLiteral("alert");

const char kHelp[] = R"(Usage: tindral-clock alert list [--json] [--at SECONDS] [CLOCK OPTION...]
       tindral-clock alert add EVENT [--lead MINUTES] [--once|--every] [--on|--off] [--note TEXT]
       tindral-clock alert change --row N [EVENT] [--lead MINUTES] [--once|--every] [--on|--off] [--note TEXT]
       tindral-clock alert remove --row N

The alerts at in-game events that the companion tells as desktop notifications, kept in the settings file's
"{arrayKey}" and edited as Tindral's Alerts page edits them, whether or not Tindral or the companion runs.
Every change is announced ({changedNote}), so that running programs follow it at once.

  list                  each alert with its row (from 0), its event, lead, once or every time, on or off,
                        the real moment it is next told and its note; an entry that cannot be read, and why
  add EVENT             appends an alert (at most {maxAlerts} alerts)
  change --row N        changes the alert at row N; what is not given stays as it is (an entry that cannot
                        be read needs an EVENT, and takes the defaults below for the rest)
  remove --row N        removes the alert at row N

EVENT: {events}
       (ic-time: an IC time of day, 00:00 to 23:59; lunar-day: 1 to 28)

  --lead MINUTES        real minutes before the event, 0 to {maxLead} (default: {defaultLead})
  --once, --every       told once and then turned off, or every time the event comes (default: every time)
  --on, --off           off keeps the alert without telling it (default: on)
  --note TEXT           the alert's own words, shown under the event (default: none)
  --json                (list) a list of objects for scripts: "row", "event", "title", "lead", "repeats",
                        "enabled", "note", "told", "lastTold" (the event of the last occurrence the
                        companion told, OOC seconds), "next" (OOC seconds), "nextText" and "problem"

The clock options of list, for its "next" moments:
)";

constexpr char kList[] = "list";
constexpr char kAdd[] = "add";
constexpr char kChange[] = "change";
constexpr char kRemove[] = "remove";

constexpr char kFullProblem[] = "the list holds %1 alerts, the most the menu bar companion keeps; "
                                "remove one to add another";
constexpr char kNoRowProblem[] = "there is no alert at row %1 (the list holds %2)";
constexpr char kUnreadableNeedsEvent[] =
    "the entry at row %1 cannot be read (%2): give an EVENT to replace it";
constexpr char kNothingToChange[] = "nothing to change: give an EVENT or an option (see --help)";
constexpr char kChangedMeanwhile[] = "the alert at row %1 was changed by another program meanwhile; nothing "
                                     "was stored, look at the list again";
constexpr char kNotWritten[] = "the settings file could not be written; nothing was stored";
constexpr char kNoAlerts[] = "No alerts.";

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

struct AlertOptions {
    QString command;
    ClockOptions::Shared shared;
    bool json = false;
    std::optional<qint64> row;
    std::optional<KestmoorEvents::Event> event;
    std::optional<int32_t> lead;
    std::optional<bool> repeats;
    std::optional<bool> enabled;
    std::optional<QString> note;

    bool changesSomething() const { return event || lead || repeats || enabled || note; }
};

AlertOptions parseOptions(const QStringList &arguments) {
    AlertOptions options;
    if (arguments.isEmpty())
        throw UsageError{QStringLiteral("name a command: list, add, change or remove (see --help)")};
    options.command = arguments.first();
    if (CommandMessages::isHelp(options.command)) {
        options.shared.help = true;
        return options;
    }
    const bool listing = options.command == text(kList);
    const bool adding = options.command == text(kAdd);
    const bool changing = options.command == text(kChange);
    const bool removing = options.command == text(kRemove);
    if (!listing && !adding && !changing && !removing)
        throw UsageError{QStringLiteral("unknown command '%1': list, add, change or remove (see --help)")
                             .arg(CommandValues::quoted(options.command))};

    const auto applies = [&](const QString &name, bool applying) {
        if (!applying)
            throw UsageError{QStringLiteral("%1 does not apply to alert %2").arg(name, options.command)};
    };
    const ClockOptions::OtherArgument other = [&](const ClockOptions::Argument &argument) {
        const QString &name = argument.name;
        // One of a pair of switches of an alert, such as --on and --off.
        const auto choose = [&](std::optional<bool> &field, bool value, const char *pair) {
            applies(name, adding || changing);
            argument.noValue();
            if (field)
                throw UsageError{QStringLiteral("only one of %1 can be given").arg(QLatin1String(pair))};
            field = value;
        };
        if (name == QLatin1String("--json")) {
            applies(name, listing);
            argument.noValue();
            options.json = true;
        } else if (name == QLatin1String("--row")) {
            applies(name, changing || removing);
            const QString value = argument.value();
            const NumberValues::Reading row =
                NumberValues::within(NumberValues::text(value), 0, std::numeric_limits<qint64>::max());
            if (!row.isRead())
                throw UsageError{QStringLiteral("--row: '%1' is not a row of the alert list (0, 1, 2 ...)")
                                     .arg(CommandValues::quoted(value))};
            ClockOptions::setOnce(options.row, name, qint64(*row.value));
        } else if (name == QLatin1String("--lead")) {
            applies(name, adding || changing);
            const QString value = argument.value();
            const NumberValues::Reading lead =
                NumberValues::within(NumberValues::text(value), 0, TNDAlertRecord::kMaxLeadMinutes);
            if (!lead.isRead())
                throw UsageError{QStringLiteral("--lead: '%1' is not a whole number of minutes from 0 to %2")
                                     .arg(CommandValues::quoted(value))
                                     .arg(TNDAlertRecord::kMaxLeadMinutes)};
            ClockOptions::setOnce(options.lead, name, int32_t(*lead.value));
        } else if (name == QLatin1String("--once") || name == QLatin1String("--every")) {
            choose(options.repeats, name == QLatin1String("--every"), "--once and --every");
        } else if (name == QLatin1String("--on") || name == QLatin1String("--off")) {
            choose(options.enabled, name == QLatin1String("--on"), "--on and --off");
        } else if (name == QLatin1String("--note")) {
            applies(name, adding || changing);
            ClockOptions::setOnce(options.note, name, argument.value());
        } else if (!name.startsWith(u'-') && (adding || changing) && !options.event) {
            const KestmoorEvents::Parsed parsed = KestmoorEvents::parse(name.toStdString());
            if (!parsed.event)
                throw UsageError{QString::fromStdString(parsed.problem)};
            options.event = parsed.event;
        } else {
            return false;
        }
        return true;
    };
    options.shared = ClockOptions::parse(arguments.mid(1), listing, other);
    if (options.shared.help)
        return options;
    const ClockOptions::Shared &shared = options.shared;
    if (!listing &&
        (shared.offset || shared.timeFormat || shared.dateFormat || shared.amPm || shared.switches))
        throw UsageError{QStringLiteral("the clock options apply to alert list only")};
    if (adding && !options.event)
        throw UsageError{QStringLiteral("add needs an EVENT, one of %1").arg(ClockOptions::eventNames())};
    if ((changing || removing) && !options.row)
        throw UsageError{QStringLiteral("%1 needs --row N").arg(options.command)};
    if (changing && !options.changesSomething())
        throw UsageError{text(kNothingToChange)};
    return options;
}

// The alert `options` describe, over `base` (a new alert's defaults when there is none).
TNDAlertRecord alertFrom(const AlertOptions &options, const std::optional<TNDAlertRecord> &base) {
    const TNDAlertRecord start =
        base.value_or(TNDAlertRecord({}, TNDAlertRecord::kDefaultLeadMinutes, true, true, QString()));
    return TNDAlertRecord(options.event.value_or(start.event()), options.lead.value_or(start.leadMinutes()),
                          options.repeats.value_or(start.repeats()),
                          options.enabled.value_or(start.enabled()), options.note.value_or(start.note()));
}

// One alert of the list for scripts; its members in a fixed order, a missing value as null.
QString entryJson(qsizetype row, const TNDAlertStore::Entry &entry, const std::optional<double> &lastTold,
                  const std::optional<double> &next, const QString &nextText) {
    const auto value = [](const QVariant &v) {
        return v.isValid() ? QString::fromUtf8(CommandValues::json(v)) : QStringLiteral("null");
    };
    const std::optional<TNDAlertRecord> &record = entry.record;
    const std::vector<std::pair<const char *, QString>> members{
        {"row", QString::number(row)},
        {"event", value(record ? QVariant(record->eventName()) : QVariant())},
        {"title", value(entry.title())},
        {"lead", value(record ? QVariant(qint64(record->leadMinutes())) : QVariant())},
        {"repeats", value(record ? QVariant(record->repeats()) : QVariant())},
        {"enabled", value(record ? QVariant(record->enabled()) : QVariant())},
        {"note", value(record ? QVariant(record->note()) : QVariant())},
        {"told", value(entry.isTold())},
        {"lastTold", lastTold ? ClockOptions::jsonDouble(*lastTold) : QStringLiteral("null")},
        {"next", next ? ClockOptions::jsonDouble(*next) : QStringLiteral("null")},
        {"nextText", value(next ? QVariant(nextText) : QVariant())},
        {"problem", value(entry.problem.isEmpty() ? QVariant() : QVariant(entry.problem))},
    };
    QStringList parts;
    for (const auto &[name, json] : members)
        parts << QStringLiteral("\"%1\": %2").arg(QString::fromLatin1(name), json);
    return QStringLiteral("  {") + parts.join(QStringLiteral(", ")) + u'}';
}

int list(const AlertOptions &options, QTextStream &out, QTextStream &err) {
    TNDKestmoorDate *clock = ClockOptions::preparedClock(options.shared);
    const KestmoorCalendar::Corrections corrections{clock->daylightSavings(), clock->icSecondsOffset()};
    const double at = options.shared.at ? *options.shared.at : Clock::now();
    if (!KestmoorCalendar::yearFits(KestmoorCalendar::icTime(at, corrections))) {
        err << CommandMessages::prefix(kCommand) << "--at: " << QString::number(at)
            << " lies so far out that the IC year does not fit in 32 bits" << Qt::endl;
        return 2;
    }
    const TNDAlertStore::List alerts = TNDAlertStore().load();
    const QString oocFormat = TNDClockTexts::userOOCFormat();

    QStringList json;
    QList<QStringList> rows;
    for (qsizetype row = 0; row < alerts.entries.size(); ++row) {
        const TNDAlertStore::Entry &entry = alerts.entries[row];
        std::optional<double> next;
        QString nextText;
        if (entry.isTold()) {
            const double moment = entry.record->nextDue(at, corrections).alertMoment;
            // None where the clock's doubles no longer move.
            if (moment > at && KestmoorCalendar::yearFits(KestmoorCalendar::icTime(moment, corrections))) {
                next = moment;
                nextText = clock->oocTextWithFormat(oocFormat, moment);
            }
        }
        if (options.json) {
            json << entryJson(row, entry, entry.record ? alerts.told.of(entry.stored) : std::nullopt, next,
                              nextText);
            continue;
        }
        if (!entry.record) {
            rows << QStringList{QString::number(row), entry.title(), entry.problem};
            continue;
        }
        const TNDAlertRecord &record = *entry.record;
        // One line an alert, whatever the note holds.
        const QString note = (entry.problem.isEmpty() ? record.note() : entry.problem).simplified();
        rows << QStringList{QString::number(row),
                            record.eventTitle(),
                            record.leadText(),
                            record.repeatsText(),
                            record.enabledText(),
                            nextText,
                            note};
    }
    if (options.json) {
        out << (json.isEmpty()
                    ? QStringLiteral("[]\n")
                    : QStringLiteral("[\n") + json.join(QStringLiteral(",\n")) + QStringLiteral("\n]\n"));
        out.flush();
        return 0;
    }
    if (rows.isEmpty()) {
        out << kNoAlerts << '\n';
        out.flush();
        return 0;
    }
    // Columns as wide as their widest text, two blanks apart; an entry that cannot be read says why after
    // its title.
    rows.prepend(QStringList{QStringLiteral("Row"), QStringLiteral("Event"), QStringLiteral("Lead"),
                             QStringLiteral("Repeats"), QStringLiteral("On"), QStringLiteral("Next alert"),
                             QStringLiteral("Note")});
    QList<qsizetype> widths(7, 0);
    for (const QStringList &cells : std::as_const(rows)) {
        if (cells.size() < 7)
            continue;
        for (qsizetype column = 0; column < cells.size(); ++column)
            widths[column] = std::max(widths[column], cells[column].size());
    }
    for (const QStringList &cells : std::as_const(rows)) {
        QString line;
        for (qsizetype column = 0; column < cells.size(); ++column) {
            const bool last = column + 1 == cells.size();
            line += last ? cells[column] : cells[column].leftJustified(widths[column]) + QStringLiteral("  ");
        }
        out << line.trimmed() << '\n';
    }
    out.flush();
    return 0;
}

int edit(const AlertOptions &options, QTextStream &out, QTextStream &err) {
    const QString prefix = CommandMessages::prefix(kCommand);
    const auto refuse = [&](const QString &problem) {
        err << prefix << problem << Qt::endl;
        return 2;
    };
    // Refusals are found on the list as it is, so that nothing is written for them; the store finds the
    // entry again under the file's lock.
    const TNDAlertStore store;
    const TNDAlertStore::List alerts = store.load();
    Edit edit;
    if (options.command == text(kAdd)) {
        if (alerts.entries.size() >= TND::kMaxAlerts)
            return refuse(text(kFullProblem).arg(TND::kMaxAlerts));
        edit.kind = Edit::Kind::Add;
        edit.alert = alertFrom(options, std::nullopt);
    } else {
        const qint64 row = *options.row;
        if (row >= alerts.entries.size())
            return refuse(text(kNoRowProblem).arg(row).arg(alerts.entries.size()));
        const TNDAlertStore::Entry &entry = alerts.entries[qsizetype(row)];
        edit.index = qsizetype(row);
        edit.seen = entry.stored;
        if (options.command == text(kRemove)) {
            edit.kind = Edit::Kind::Remove;
        } else {
            if (!entry.record && !options.event)
                return refuse(text(kUnreadableNeedsEvent).arg(row).arg(entry.problem));
            edit.kind = Edit::Kind::Change;
            edit.alert = alertFrom(options, entry.record);
        }
    }

    const TNDAlertStore::Result result = store.apply({edit}, UserDefaults::WriteMode::CreateFile);
    if (result.outcome != UserDefaults::WriteOutcome::Written) {
        err << prefix << kNotWritten << Qt::endl;
        return 1;
    }
    if (result.refused) {
        if (result.refused->why == TNDAlertStore::Refusal::Full)
            return refuse(text(kFullProblem).arg(TND::kMaxAlerts));
        err << prefix << text(kChangedMeanwhile).arg(edit.index) << Qt::endl;
        return 1;
    }
    const qsizetype at = result.at.value_or(edit.index);
    if (options.command == text(kAdd))
        out << "Added alert " << at << ".\n";
    else if (options.command == text(kChange))
        out << "Changed alert " << at << ".\n";
    else
        out << "Removed alert " << at << ".\n";
    out.flush();

    // The programs that run follow at once; the centre says so itself when there is no bus, and programs
    // started later read the file.
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    if (center.post(text(TND::kAlertsChangedNote)))
        center.waitForBus();
    return 0;
}

} // namespace

QString alertCommandHelp() {
    return text(kHelp)
               .replace(QStringLiteral("{arrayKey}"), text(TND::kAlertArrayKey))
               .replace(QStringLiteral("{changedNote}"), text(TND::kAlertsChangedNote))
               .replace(QStringLiteral("{maxAlerts}"), QString::number(TND::kMaxAlerts))
               .replace(QStringLiteral("{maxLead}"), QString::number(TNDAlertRecord::kMaxLeadMinutes))
               .replace(QStringLiteral("{defaultLead}"), QString::number(TNDAlertRecord::kDefaultLeadMinutes))
               .replace(QStringLiteral("{events}"), ClockOptions::wrappedEventNames(7)) +
           ClockOptions::help(true);
}

int runAlertCommand(const QStringList &arguments, QTextStream &out, QTextStream &err) {
    AlertOptions options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError &error) {
        err << CommandMessages::prefix(kCommand) << error.message << Qt::endl;
        return 2;
    }
    if (options.shared.help) {
        out << alertCommandHelp() << Qt::flush;
        return 0;
    }
    if (options.command == text(kList))
        return list(options, out, err);
    return edit(options, out, err);
}
