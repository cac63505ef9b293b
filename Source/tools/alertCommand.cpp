/*
 * Implements the "alert" command-line command. parseOptions turns the arguments into AlertOptions
 * by running them through option tables plus readEvent, then checkComplete rejects combinations a
 * command cannot use. run sends list to list(), which loads the store and prints each entry with
 * its next alert moment as a table or JSON. run sends add, change and remove to edit(), which
 * first builds and checks an Edit against a fresh load in editOf. It then hands the Edit to the
 * store, reports the result, and posts the alerts-changed notification.
 */
#include "tools/alertCommand.h"
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandRunner.h"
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

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    // Gives Texts::tr the context "alertCommand", the same context as the QT_TRANSLATE_NOOP
    // strings below, so those marked strings are looked up in it.
    Q_DECLARE_TR_FUNCTIONS(alertCommand)
};

using CommandOptions::Argument;
using CommandOptions::UsageError;
using Edit = TNDAlertStore::Edit;

const QString kCommand = QStringLiteral("alert");

// The {placeholders} are replaced in alertCommandHelp after translation, so a translation has to
// keep them as they are.
const char kHelp[] = QT_TRANSLATE_NOOP(
    "alertCommand", R"(Usage: tindral-clock alert list [--json] [--at SECONDS] [CLOCK OPTION...]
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
  --note TEXT           the alert's own words, shown under the event, at most {maxNote} characters
                        (default: none)
  --json                (list) a list of objects for scripts: "row", "event", "title", "lead", "repeats",
                        "enabled", "note", "willBeTold" (the companion tells it: on, readable and among
                        the first {maxAlerts}), "lastTold" (the event of the last occurrence the companion
                        told, OOC seconds), "next" (OOC seconds), "nextText" and "problem"; and "told", the
                        former name of "willBeTold", kept in this release only

The clock options of list, for its "next" moments:
)");

// Subcommand names compared against the first argument; they are not translated.
constexpr char kList[] = "list";
constexpr char kAdd[] = "add";
constexpr char kChange[] = "change";
constexpr char kRemove[] = "remove";

// Raised twice: before writing when the loaded list is already full, and after apply when the
// store refuses with Refusal::Full.
const char kFullProblem[] =
    QT_TRANSLATE_NOOP("alertCommand", "the list holds %1 alerts, the most the menu bar companion keeps; "
                                      "remove one to add another");
const char kNoRowProblem[] =
    QT_TRANSLATE_NOOP("alertCommand", "there is no alert at row %1 (the list holds %2)");
const char kUnreadableNeedsEvent[] =
    QT_TRANSLATE_NOOP("alertCommand", "the entry at row %1 cannot be read (%2): give an EVENT to replace it");
const char kNothingToChange[] =
    QT_TRANSLATE_NOOP("alertCommand", "nothing to change: give an EVENT or an option (see --help)");
const char kChangedMeanwhile[] =
    QT_TRANSLATE_NOOP("alertCommand", "the alert at row %1 was changed by another program meanwhile; nothing "
                                      "was stored, look at the list again");
const char kNotWritten[] =
    QT_TRANSLATE_NOOP("alertCommand", "the settings file could not be written; nothing was stored");
const char kNoAlerts[] = QT_TRANSLATE_NOOP("alertCommand", "No alerts.");

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

// Each optional stays empty unless its option was given; alertFrom then keeps the base alert's
// value for it, which is how change leaves unmentioned fields alone.
struct AlertOptions {
    QString command;
    ClockOptions::Shared shared;
    bool help = false;
    bool json = false;
    std::optional<qint64> row;
    std::optional<KestmoorEvents::Event> event;
    std::optional<int32_t> lead;
    std::optional<bool> repeats;
    std::optional<bool> enabled;
    std::optional<QString> note;

    bool listing() const { return command == text(kList); }
    bool adding() const { return command == text(kAdd); }
    bool changing() const { return command == text(kChange); }
    bool removing() const { return command == text(kRemove); }
    // `row` is not counted, so "change --row 2" with nothing else is refused in checkComplete.
    bool changesSomething() const { return event || lead || repeats || enabled || note; }
    // Only list tells moments, by the clock.
    const ClockOptions::Shared *clockOptions() const { return listing() ? &shared : nullptr; }
};

// Throws for an option the command does not take, e.g. "--lead with alert remove".
void applies(const AlertOptions &options, const QString &name, bool applying) {
    if (!applying)
        throw UsageError{Texts::tr("%1 does not apply to alert %2").arg(name, options.command)};
}

// Any non-negative row is accepted here; a row past the end of the list is refused later in
// editOf, against the list as loaded then.
void readRow(AlertOptions &options, const Argument &argument) {
    applies(options, argument.name, options.changing() || options.removing());
    const QString value = argument.value();
    const NumberValues::Reading row =
        NumberValues::within(NumberValues::text(value), 0, std::numeric_limits<qint64>::max());
    if (!row.isRead())
        throw UsageError{Texts::tr("--row: '%1' is not a row of the alert list (0, 1, 2 ...)")
                             .arg(CommandValues::quoted(value))};
    CommandOptions::setOnce(options.row, argument.name, qint64(*row.value));
}

void readLead(AlertOptions &options, const Argument &argument) {
    applies(options, argument.name, options.adding() || options.changing());
    const QString value = argument.value();
    // Bounds are inclusive: 0 and kMaxLeadMinutes are both accepted.
    const NumberValues::Reading lead =
        NumberValues::within(NumberValues::text(value), 0, TNDAlertRecord::kMaxLeadMinutes);
    if (!lead.isRead())
        throw UsageError{Texts::tr("--lead: '%1' is not a whole number of minutes from 0 to %2")
                             .arg(CommandValues::quoted(value))
                             .arg(TNDAlertRecord::kMaxLeadMinutes)};
    CommandOptions::setOnce(options.lead, argument.name, int32_t(*lead.value));
}

void readNote(AlertOptions &options, const Argument &argument) {
    applies(options, argument.name, options.adding() || options.changing());
    const QString note = argument.value();
    // The store's own check decides the note's validity, and its reason is reported after
    // "--note".
    if (const std::optional<QString> problem = TNDAlertRecord::noteProblem(note))
        throw UsageError{QStringLiteral("--note %1").arg(*problem)};
    CommandOptions::setOnce(options.note, argument.name, note);
}

// One of a pair of switches of an alert, such as --on and --off: `Field` takes `kValue`, once.
template <auto Field, bool kValue> void choose(AlertOptions &options, const Argument &argument) {
    applies(options, argument.name, options.adding() || options.changing());
    argument.noValue();
    // Any earlier value blocks a second switch of the pair, even the same one: "--on --on" is
    // refused like "--on --off".
    if (options.*Field)
        throw UsageError{Field == &AlertOptions::repeats
                             ? Texts::tr("only one of --once and --every can be given")
                             : Texts::tr("only one of --on and --off can be given")};
    options.*Field = kValue;
}

constexpr CommandOptions::Option<AlertOptions> kOptions[] = {
    {"--json",
     [](AlertOptions &o, const Argument &a) {
         applies(o, a.name, o.listing());
         a.noValue();
         o.json = true;
     }},
    {"--row", readRow},
    {"--lead", readLead},
    {"--every", choose<&AlertOptions::repeats, true>},
    {"--once", choose<&AlertOptions::repeats, false>},
    {"--on", choose<&AlertOptions::enabled, true>},
    {"--off", choose<&AlertOptions::enabled, false>},
    {"--note", readNote},
};

// EVENT, for add and change: the first word that is not an option.
bool readEvent(AlertOptions &options, const Argument &argument) {
    // Declines option-like words, every word for list and remove, and any word after the first
    // event; only a declined word is left to the reader's other handling.
    if (argument.name.startsWith(u'-') || !(options.adding() || options.changing()) || options.event)
        return false;
    options.event = ClockOptions::parseEvent(argument.name);
    return true;
}

// What a command needs besides its options, and the clock options that only list takes.
void checkComplete(const AlertOptions &options) {
    const ClockOptions::Shared &shared = options.shared;
    // Clock options only affect list's "next" moments, so they are an error on the editing
    // commands.
    if (!options.listing() &&
        (shared.offset || shared.timeFormat || shared.dateFormat || shared.amPm || shared.switches))
        throw UsageError{Texts::tr("the clock options apply to alert list only")};
    if (options.adding() && !options.event)
        throw UsageError{Texts::tr("add needs an EVENT, one of %1").arg(ClockOptions::eventNames())};
    if ((options.changing() || options.removing()) && !options.row)
        throw UsageError{Texts::tr("%1 needs --row N").arg(options.command)};
    if (options.changing() && !options.changesSomething())
        throw UsageError{Texts::tr(kNothingToChange)};
}

// Takes the command from the first argument; a help word there returns at once, without reading
// the rest.
AlertOptions parseOptions(const QStringList &arguments) {
    AlertOptions options;
    if (arguments.isEmpty())
        throw UsageError{Texts::tr("name a command: list, add, change or remove (see --help)")};
    options.command = arguments.first();
    if (CommandMessages::isHelp(options.command)) {
        options.help = true;
        return options;
    }
    if (!options.listing() && !options.adding() && !options.changing() && !options.removing())
        throw UsageError{Texts::tr("unknown command '%1': list, add, change or remove (see --help)")
                             .arg(CommandValues::quoted(options.command))};
    using Table = std::span<const CommandOptions::Option<AlertOptions>>;
    // --at only for list: elsewhere it is an unknown option.
    const Table moment = options.listing() ? Table(ClockOptions::kMomentRow<AlertOptions>) : Table();
    // The tables are searched in the order given, and words no table claims go to readEvent.
    CommandOptions::read<AlertOptions>(
        arguments.mid(1),
        {CommandOptions::kHelpRows<AlertOptions>, moment, ClockOptions::kRows<AlertOptions>, kOptions},
        options, readEvent);
    // A help option anywhere skips the completeness checks, so "add --help" needs no EVENT.
    if (!options.help)
        checkComplete(options);
    return options;
}

// The alert `options` describe, over `base` (a new alert's defaults when there is none).
TNDAlertRecord alertFrom(const AlertOptions &options, const std::optional<TNDAlertRecord> &base) {
    // The defaults for a new alert: no event, the default lead, every time, on and no note. add
    // always has an event by checkComplete, and change of an unreadable entry has one by editOf,
    // so the empty event is always replaced.
    const TNDAlertRecord start =
        base.value_or(TNDAlertRecord({}, TNDAlertRecord::kDefaultLeadMinutes, true, true, QString()));
    return TNDAlertRecord(options.event.value_or(start.event()), options.lead.value_or(start.leadMinutes()),
                          options.repeats.value_or(start.repeats()),
                          options.enabled.value_or(start.enabled()), options.note.value_or(start.note()));
}

// One alert of the list for scripts; its members in a fixed order, a missing value as null.
QString entryJson(qsizetype row, const TNDAlertStore::Entry &entry, const std::optional<double> &lastTold,
                  const std::optional<double> &next, const QString &nextText) {
    // An invalid QVariant is written as JSON null; this is how an unreadable entry's record fields
    // appear.
    const auto value = [](const QVariant &v) {
        return v.isValid() ? QString::fromUtf8(CommandValues::json(v)) : QStringLiteral("null");
    };
    const std::optional<TNDAlertRecord> &record = entry.record;
    // Held in a vector so the members come out in this order on every entry.
    const std::vector<std::pair<const char *, QString>> members{
        {"row", QString::number(row)},
        {"event", value(record ? QVariant(record->eventName()) : QVariant())},
        {"title", value(entry.title())},
        {"lead", value(record ? QVariant(qint64(record->leadMinutes())) : QVariant())},
        {"repeats", value(record ? QVariant(record->repeats()) : QVariant())},
        {"enabled", value(record ? QVariant(record->enabled()) : QVariant())},
        {"note", value(record ? QVariant(record->note()) : QVariant())},
        {"willBeTold", value(entry.isTold())},
        {"lastTold", lastTold ? ClockOptions::jsonDouble(*lastTold) : QStringLiteral("null")},
        {"next", next ? ClockOptions::jsonDouble(*next) : QStringLiteral("null")},
        {"nextText", value(next ? QVariant(nextText) : QVariant())},
        {"problem", value(entry.problem.isEmpty() ? QVariant() : QVariant(entry.problem))},
        // The former name of "willBeTold", which read as "has been told"; kept for scripts for one release.
        {"told", value(entry.isTold())},
    };
    QStringList parts;
    for (const auto &[name, json] : members)
        parts << QStringLiteral("\"%1\": %2").arg(QString::fromLatin1(name), json);
    // Example line: `  {"row": 0, "event": ..., "told": true}`; list() adds the separating commas
    // and brackets.
    return QStringLiteral("  {") + parts.join(QStringLiteral(", ")) + u'}';
}

// When an alert is told next, after `at`: nothing for an alert that is not told, or where the clock's
// doubles no longer move.
struct NextAlert {
    std::optional<double> moment;
    QString text; // in the user's OOC format
};

// Uses the clock's daylight-savings and IC-offset corrections. A moment not after `at`, or one
// whose calendar year is out of range, yields nothing, which shows as an empty Next column and
// JSON null.
NextAlert nextAlert(const TNDAlertStore::Entry &entry, double at, TNDKestmoorDate &clock,
                    const QString &oocFormat) {
    if (!entry.isTold())
        return {};
    const KestmoorCalendar::Corrections corrections{clock.daylightSavings(), clock.icSecondsOffset()};
    const double moment = entry.record->nextDue(at, corrections).alertMoment;
    if (moment <= at || !KestmoorCalendar::yearFits(KestmoorCalendar::icTime(moment, corrections)))
        return {};
    return {moment, clock.oocTextWithFormat(oocFormat, moment)};
}

// One line an alert, whatever the note holds; an entry that cannot be read says why after its title.
QStringList tableRow(qsizetype row, const TNDAlertStore::Entry &entry, const NextAlert &next) {
    // Only three cells, so printTable leaves it out when sizing columns and it never widens them.
    if (!entry.record)
        return QStringList{QString::number(row), entry.title(), entry.problem};
    const TNDAlertRecord &record = *entry.record;
    // A readable entry with a problem shows the problem in place of its note; simplified() folds
    // line breaks and runs of spaces into single blanks.
    const QString note = (entry.problem.isEmpty() ? record.note() : entry.problem).simplified();
    return QStringList{QString::number(row),
                       record.eventTitle(),
                       record.leadText(),
                       record.repeatsText(),
                       record.enabledText(),
                       next.text,
                       note};
}

// Columns as wide as their widest text among the whole rows, two blanks apart.
void printTable(QList<QStringList> rows, QTextStream &out) {
    // The header goes in first so the column widths also cover the header texts.
    rows.prepend(QStringList{Texts::tr("Row", "column of the alert list: the alert's row"),
                             Texts::tr("Event"),
                             Texts::tr("Lead", "column of the alert list: minutes before the event"),
                             Texts::tr("Repeats", "column of the alert list: once or every time"),
                             Texts::tr("On", "column of the alert list: the alert is on or off"),
                             Texts::tr("Next alert"), Texts::tr("Note")});
    QList<qsizetype> widths(7, 0);
    for (const QStringList &cells : std::as_const(rows)) {
        // Short rows, the unreadable entries, take no part in the widths, though their cells are
        // still padded to the widths of the full rows.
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
        // The last cell is unpadded, and trimming drops the trailing blanks left when the note or
        // the last cells are empty.
        out << line.trimmed() << '\n';
    }
}

int list(const AlertOptions &options, CommandLine::Call &call) {
    TNDKestmoorDate &clock = *call.clock;
    const KestmoorCalendar::Corrections corrections{clock.daylightSavings(), clock.icSecondsOffset()};
    // --at fixes the moment for every entry, so repeated runs with the same value print the same
    // "next" moments.
    const double at = options.shared.at ? *options.shared.at : Clock::now();
    // A moment outside the calendar's year range is refused before the store is loaded.
    if (!KestmoorCalendar::yearFits(KestmoorCalendar::icTime(at, corrections)))
        throw ClockOptions::momentTooFarOut(at);
    const TNDAlertStore::List alerts = TNDAlertStore().load();
    const QString oocFormat = TNDClockTexts::userOOCFormat();

    QStringList json;
    QList<QStringList> rows;
    for (qsizetype row = 0; row < alerts.entries.size(); ++row) {
        const TNDAlertStore::Entry &entry = alerts.entries[row];
        const NextAlert next = nextAlert(entry, at, clock, oocFormat);
        if (options.json)
            json << entryJson(row, entry, entry.record ? alerts.told.of(entry.stored) : std::nullopt,
                              next.moment, next.text);
        else
            rows << tableRow(row, entry, next);
    }
    if (options.json)
        call.out << (json.isEmpty() ? QStringLiteral("[]\n")
                                    : QStringLiteral("[\n") + json.join(QStringLiteral(",\n")) +
                                          QStringLiteral("\n]\n"));
    else if (rows.isEmpty())
        call.out << Texts::tr(kNoAlerts) << '\n';
    else
        printTable(rows, call.out);
    call.out.flush();
    return 0;
}

// The edit that the options ask of the list as it is; refusals are found here, so that nothing is written for
// them. The store finds the entry again under the file's lock.
Edit editOf(const AlertOptions &options, const TNDAlertStore::List &alerts) {
    // Checks everything against the list as just loaded, so a refused request throws before
    // anything is written.
    Edit edit;
    if (options.adding()) {
        if (alerts.entries.size() >= TND::kMaxAlerts)
            throw UsageError{Texts::tr(kFullProblem).arg(TND::kMaxAlerts)};
        edit.kind = Edit::Kind::Add;
        edit.alert = alertFrom(options, std::nullopt);
        return edit;
    }
    const qint64 row = *options.row;
    // readRow has already ensured row is at least 0. Example: a list of 3 with --row 3 gives
    // "there is no alert at row 3 (the list holds 3)".
    if (row >= alerts.entries.size())
        throw UsageError{Texts::tr(kNoRowProblem).arg(row).arg(alerts.entries.size())};
    const TNDAlertStore::Entry &entry = alerts.entries[qsizetype(row)];
    edit.index = qsizetype(row);
    // The stored value of the entry as read now; a later refusal other than Full is reported as
    // the entry having changed meanwhile.
    edit.seen = entry.stored;
    if (options.removing()) {
        edit.kind = Edit::Kind::Remove;
        return edit;
    }
    // With an EVENT, alertFrom gets no base record, so the rest of the replacement takes a new
    // alert's defaults.
    if (!entry.record && !options.event)
        throw UsageError{Texts::tr(kUnreadableNeedsEvent).arg(row).arg(entry.problem)};
    edit.kind = Edit::Kind::Change;
    edit.alert = alertFrom(options, entry.record);
    return edit;
}

int edit(const AlertOptions &options, CommandLine::Call &call) {
    const QString prefix = CommandMessages::prefix(kCommand);
    const TNDAlertStore store;
    const Edit edit = editOf(options, store.load());
    const TNDAlertStore::Result result = store.apply({edit}, UserDefaults::WriteMode::CreateFile);
    // Any outcome but Written ends with status 1; only outcomes other than Failed still need a
    // message here.
    if (result.outcome != UserDefaults::WriteOutcome::Written) {
        // A failed write has said why, in one line of its own.
        if (result.outcome != UserDefaults::WriteOutcome::Failed)
            call.err << prefix << Texts::tr(kNotWritten) << Qt::endl;
        return 1;
    }
    if (result.refused) {
        // The list filled up between the load in editOf and the write, so the same usage error as
        // the early check is raised.
        if (result.refused->why == TNDAlertStore::Refusal::Full)
            throw UsageError{Texts::tr(kFullProblem).arg(TND::kMaxAlerts)};
        call.err << prefix << Texts::tr(kChangedMeanwhile).arg(edit.index) << Qt::endl;
        return 1;
    }
    // The row reported is the one the store gives, when it gives one; otherwise it is the row that
    // was asked for.
    const qsizetype at = result.at.value_or(edit.index);
    if (options.adding())
        call.out << Texts::tr("Added alert %1.").arg(at) << '\n';
    else if (options.changing())
        call.out << Texts::tr("Changed alert %1.").arg(at) << '\n';
    else
        call.out << Texts::tr("Removed alert %1.").arg(at) << '\n';
    call.out.flush();

    // The programs that run follow at once; the centre says so itself when there is no bus, and programs
    // started later read the file.
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    // Waits for the bus only after a post that succeeded.
    if (center.post(text(TND::kAlertsChangedNote)))
        center.waitForBus();
    return 0;
}

int run(const AlertOptions &options, CommandLine::Call &call) {
    return options.listing() ? list(options, call) : edit(options, call);
}

} // namespace

// Placeholders are substituted after translation, and the clock-option help is appended after the
// list of events.
QString alertCommandHelp() {
    return Texts::tr(kHelp)
               .replace(QStringLiteral("{arrayKey}"), text(TND::kAlertArrayKey))
               .replace(QStringLiteral("{changedNote}"), text(TND::kAlertsChangedNote))
               .replace(QStringLiteral("{maxAlerts}"), QString::number(TND::kMaxAlerts))
               .replace(QStringLiteral("{maxLead}"), QString::number(TNDAlertRecord::kMaxLeadMinutes))
               .replace(QStringLiteral("{maxNote}"), QString::number(TNDAlertRecord::kMaxNoteLength))
               .replace(QStringLiteral("{defaultLead}"), QString::number(TNDAlertRecord::kDefaultLeadMinutes))
               .replace(QStringLiteral("{events}"), ClockOptions::wrappedEventNames(7)) +
           ClockOptions::help(true);
}

int runAlertCommand(const CommandLine::Command &command, const QStringList &arguments,
                    CommandLine::Call &call) {
    // The runner parses the arguments with parseOptions and hands the result to run, which chooses
    // list or edit.
    return CommandLine::runner<AlertOptions, parseOptions, run>(command, arguments, call);
}
