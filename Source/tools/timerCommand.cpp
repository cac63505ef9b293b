/*
 * Implements the timer command: it reads the arguments into TimerCommandOptions, loads the timer
 * list from the settings store, and then either prints the list or changes one entry and announces
 * the change on the session bus. parseOptions takes the command word first, so that each option
 * handler in kOptions can ask checkApplies whether the option fits that command before its value
 * is read. run reads the clock and loads the list once, and passes both to add or changeRow. For a
 * row, changeRow also passes the record it loaded as the expected one to the store call. A change
 * the store made is printed on standard output and then posted as the message the change built.
 */
#include "tools/timerCommand.h"
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandRunner.h"

#include "core/ClockNotation.h"

#include "core/TNDContract.h"
#include "core/TNDSettings.h"
#include "core/TNDTimerMessages.h"
#include "core/TNDTimerRecord.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/ColorData.h"
#include "platform/settings/NumberValues.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    // Gives Texts a static tr() in the context "timerCommand", the same context as the
    // QT_TRANSLATE_NOOP marks in kHelp and doneLine, so those strings find their translations at
    // run time.
    Q_DECLARE_TR_FUNCTIONS(timerCommand)
};

// Only marked for translation here; timerCommandHelp translates it and only then replaces the
// braced placeholders, so a translation must keep them unchanged.
const char kHelp[] = QT_TRANSLATE_NOOP("timerCommand", R"(Usage: tindral-clock timer list [--json]
       tindral-clock timer add [--row N] [OPTION...]
       tindral-clock timer change --row N [OPTION...]
       tindral-clock timer remove|pause|resume|restart --row N

Works on the timer list that Tindral's timer editor shows and the companion runs, kept in the settings file,
whether or not either program runs; a running one follows at once ({addNote}, {changeNote},
{removeNote}, {pauseNote}, {resumeNote}, {restartNote}).

  list        prints each timer: its row, the time it shows, its state (waiting, running, paused, done, or
              unreadable for an entry of the settings file that cannot be read), IC or real time, and its
              title, with its round when it repeats; --json prints the same as a JSON array for scripts
  add         appends a timer and starts it
  change      changes the timer at row N and starts it again; every option not given keeps its value
  remove      takes the timer at row N away
  pause       stops the timer at row N where it stands; it keeps its time left, also across restarts
  resume      lets the paused timer at row N count on from its time left
  restart     starts the timer at row N again from its whole duration, whether it runs, is paused or ended

  --row N               the timer's row in the list, from 0; for "add", the row it will get (the number of
                        timers in the list), which is where it goes when --row is not given
  --title T             the timer's name, its window's tool tip, at most {maxTitle} characters (new timer:
                        "Untitled Timer")
  --duration H:MM:SS    the time to count down; hours may have any number of digits (new timer: 00:00:00)
  --until EVENT         the time from now until the event's next moment, instead of --duration; EVENT as
                        for tindral-clock next: {events}
  --ic, --ooc           count IC seconds, 45/11 of them per real second, or real seconds (new timer: real)
  --repeat, --no-repeat at its end the timer starts again at once, round after round, or it ends (new
                        timer: it ends)
  --color '#RRGGBB'     the window's colour (new timer: white, #ffffff)
  --transparency X      the window's opacity, 0 (invisible) to 1 (opaque) (new timer: 0.7)
  --json                for "list": JSON instead of lines
  --help                this text

Each command that changes the list says so with the timer's row ("Added timer 2."). Options take their
value as the next argument or after '=' (--row=0). A row that names no timer is refused with exit status 2,
and nothing is stored.
)");

// The word that CommandMessages::prefix puts in front of each line this command writes on standard
// error.
const QString kCommand = QStringLiteral("timer");

// The command words stay plain Latin-1 arrays and are compared through text() or QLatin1String, so
// both parseOptions and the tables here use one spelling.
constexpr char kListCommand[] = "list";
constexpr char kAddCommand[] = "add";
constexpr char kChangeCommand[] = "change";
constexpr char kRemoveCommand[] = "remove";
constexpr char kPauseCommand[] = "pause";
constexpr char kResumeCommand[] = "resume";
constexpr char kRestartCommand[] = "restart";

using CommandOptions::Argument;
using CommandOptions::setOnce;
using CommandOptions::UsageError;

// The commands that act on one timer, with the message each posts.
struct TimerAction {
    // Matched against the command word by actionNamed.
    const char *command;
    TNDTimerMessages::Action action;
};
// Remove and change are not here: they call other store methods and build other messages, so
// changeRow handles them apart.
constexpr TimerAction kActions[] = {
    {kPauseCommand, TNDTimerMessages::Action::Pause},
    {kResumeCommand, TNDTimerMessages::Action::Resume},
    {kRestartCommand, TNDTimerMessages::Action::Restart},
};

// Returns nullptr for any word not in kActions; checkApplies, parseOptions and run use a non-null
// result to treat pause, resume and restart like remove.
const TimerAction *actionNamed(const QString &command) {
    for (const TimerAction &action : kActions) {
        if (command == QLatin1String(action.command))
            return &action;
    }
    return nullptr;
}

// The strings passed here are ASCII constants, so reading them as Latin-1 gives the same text as
// UTF-8 would.
QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

using Options = TimerCommandOptions;

// The words of the states "timer list" prints.
QString standingWord(TNDTimerStore::Standing standing) {
    // Unreadable has no return of its own and falls to the last line, which also answers for any
    // value outside the switch.
    switch (standing) {
    case TNDTimerStore::Standing::Waiting:
        return QStringLiteral("waiting");
    case TNDTimerStore::Standing::Running:
        return QStringLiteral("running");
    case TNDTimerStore::Standing::Paused:
        return QStringLiteral("paused");
    case TNDTimerStore::Standing::Done:
        return QStringLiteral("done");
    case TNDTimerStore::Standing::Unreadable:
        break;
    }
    return QStringLiteral("unreadable");
}

// Only the lower bound is checked here, because the list is not loaded while options are read; the
// row's upper bound is checked later by checkRow and by add.
int64_t parseRow(const QString &value) {
    const NumberValues::Reading row =
        NumberValues::within(NumberValues::text(value), 0, std::numeric_limits<int64_t>::max());
    if (!row.isRead())
        throw UsageError{
            Texts::tr("--row: '%1' is not a position in the timer list (0, 1, 2 ...)").arg(value)};
    return *row.value;
}

// titleProblem supplies the wording after "--title ", so the limit and its message stay with the
// record type.
QString parseTitle(const QString &value) {
    if (const std::optional<QString> problem = TNDTimerRecord::titleProblem(value))
        throw UsageError{QStringLiteral("--title %1").arg(*problem)};
    return value;
}

// "1:02:03" gives 3723 seconds. For "1:60:00" the minute problem is reported before the form is
// judged, so the message names minutes or seconds and does not say the form is wrong.
uint32_t parseDuration(const QString &value) {
    const ClockNotation::Reading reading =
        ClockNotation::parse(value.toStdString(), ClockNotation::kDuration);
    if (reading.problem == ClockNotation::Problem::Minute ||
        reading.problem == ClockNotation::Problem::Second)
        throw UsageError{Texts::tr("--duration: '%1' has minutes or seconds above 59").arg(value)};
    // More hours than a duration has digits for are of the right form, and too many.
    static const QRegularExpression longForm(QStringLiteral("^[0-9]{10,}:[0-9]{1,2}:[0-9]{1,2}$"));
    // For "12345678901:00:00" the parse gives no parts, but longForm matches, so seconds becomes
    // -1 below and the message says "longer than" rather than "not of the form".
    if (!reading.parts && !longForm.match(value).hasMatch())
        throw UsageError{Texts::tr("--duration: '%1' is not of the form H:MM:SS").arg(value)};
    // The timer editor counts a duration in 32 bits.
    const int64_t seconds = reading.parts ? *reading.wholeSeconds() : -1;
    // 1193046:28:15 is 1193046·3600 + 28·60 + 15 = 4294967295 seconds, the largest uint32_t, so
    // the message names exactly the bound that the test uses.
    if (seconds < 0 || seconds > int64_t(std::numeric_limits<uint32_t>::max()))
        throw UsageError{Texts::tr("--duration: '%1' is longer than 1193046:28:15").arg(value)};
    return uint32_t(seconds);
}

// The colour is kept as ColorData's encoded bytes, not as the text given, so timerCommandRecord
// can store it without converting it again.
QByteArray parseColor(const QString &value) {
    const std::optional<QByteArray> data = ColorData::fromRgbName(value);
    if (!data)
        throw UsageError{Texts::tr("--color: '%1' is not a colour of the form #RRGGBB").arg(value)};
    return *data;
}

// Both bounds are inclusive: 0 and 1 are taken, and 1.5 is refused with the text as the user typed
// it.
double parseTransparency(const QString &value) {
    const std::optional<double> number = TNDTimerRecord::decimalValue(value);
    if (!number)
        throw UsageError{Texts::tr("--transparency: '%1' is not a number").arg(value)};
    if (*number < 0.0 || *number > 1.0)
        throw UsageError{Texts::tr("--transparency: %1 is outside 0 to 1").arg(value)};
    return *number;
}

// Event names and their error wording are shared with the other clock commands; the option name
// goes into the message.
KestmoorEvents::Event parseUntil(const QString &value) {
    return ClockOptions::parseEvent(value, QStringLiteral("--until"));
}

// What each command takes: list only --json, remove and the actions only --row.
void checkApplies(const Options &options, const QString &name) {
    // By the time any option is handled, parseOptions has already stored the command word, so this
    // works whatever the order of the options. The add and change commands take every option
    // except --json.
    const bool listing = options.command == text(kListCommand);
    const bool removing = options.command == text(kRemoveCommand) || actionNamed(options.command);
    if (listing && name != QStringLiteral("--json"))
        throw UsageError{Texts::tr("list: %1 does not apply, only --json").arg(name)};
    if (!listing && name == QStringLiteral("--json"))
        throw UsageError{Texts::tr("%1: --json applies to list only").arg(options.command)};
    // For example, "pause --title x" is refused with "pause: --title does not apply, only --row".
    if (removing && name != QStringLiteral("--row"))
        throw UsageError{Texts::tr("%1: %2 does not apply, only --row").arg(options.command, name)};
}

// An option with a value, read by `Parse` into the field `Field`.
template <auto Field, auto Parse> void valued(Options &options, const Argument &argument) {
    // Because applicability is checked before Parse runs, an option the command does not take is
    // refused for that reason even when its value is also bad.
    checkApplies(options, argument.name);
    setOnce(options.*Field, argument.name, Parse(argument.value()));
}

// One of a pair of switches, such as --ic and --ooc: `Field` takes `kValue`, once.
template <auto Field, bool kValue> void chosen(Options &options, const Argument &argument) {
    // Both switches of a pair write the same field, so the name given to setOnce covers the pair,
    // and "--ic --ooc" is reported as a conflict between them.
    checkApplies(options, argument.name);
    argument.noValue();
    setOnce(options.*Field,
            Field == &Options::ic ? QStringLiteral("--ic or --ooc")
                                  : QStringLiteral("--repeat or --no-repeat"),
            kValue);
}

// Matched by name by CommandOptions::read. The --json entry assigns the flag directly and does not
// go through setOnce.
constexpr CommandOptions::Option<Options> kOptions[] = {
    {"--row", valued<&Options::row, parseRow>},
    {"--title", valued<&Options::title, parseTitle>},
    {"--duration", valued<&Options::duration, parseDuration>},
    {"--until", valued<&Options::until, parseUntil>},
    {"--color", valued<&Options::color, parseColor>},
    {"--transparency", valued<&Options::transparency, parseTransparency>},
    {"--ic", chosen<&Options::ic, true>},
    {"--ooc", chosen<&Options::ic, false>},
    {"--repeat", chosen<&Options::repeat, true>},
    {"--no-repeat", chosen<&Options::repeat, false>},
    {"--json",
     [](Options &options, const Argument &argument) {
         checkApplies(options, argument.name);
         argument.noValue();
         options.json = true;
     }},
};

// The command word first, then its options.
Options parseOptions(const QStringList &arguments) {
    // An empty Options has help unset and no command, so the runner can tell a help request from a
    // parsed command.
    Options options;
    // --help wherever it stands, even as an option's value.
    if (std::any_of(arguments.cbegin(), arguments.cend(), CommandMessages::isHelp)) {
        options.help = true;
        return options;
    }
    const QString commandNames =
        Texts::tr("list, add, change, remove, pause, resume or restart (see --help)");
    if (arguments.isEmpty())
        throw UsageError{Texts::tr("name a command: %1").arg(commandNames)};
    // Only the first argument can be the command word; "--row 0 list" is refused as the unknown
    // command '--row'.
    options.command = arguments.first();
    const QStringList commands{text(kListCommand),   text(kAddCommand),   text(kChangeCommand),
                               text(kRemoveCommand), text(kPauseCommand), text(kResumeCommand),
                               text(kRestartCommand)};
    if (!commands.contains(options.command))
        throw UsageError{Texts::tr("unknown command '%1': %2").arg(options.command, commandNames)};
    // The fallback catches any argument that no kOptions entry matches. It always throws, so its
    // bool result is never used. A bare word is reported as unexpected, and anything starting with
    // "--" as an unknown option.
    CommandOptions::read<Options>(
        arguments.mid(1), {kOptions}, options, [](Options &o, const Argument &a) -> bool {
            if (!a.name.startsWith(QStringLiteral("--")))
                throw UsageError{
                    Texts::tr("%1: unexpected argument '%2' (see --help)").arg(o.command, a.name)};
            throw UsageError{Texts::tr("%1: unknown option '%2' (see --help)").arg(o.command, a.name)};
        });
    // These rules span several options, so they are checked only after all of them are read; add
    // may leave --row out and takes the next row.
    const bool removing = options.command == text(kRemoveCommand) || actionNamed(options.command);
    if (!options.row && (options.command == text(kChangeCommand) || removing))
        throw UsageError{Texts::tr("%1: --row is needed").arg(options.command)};
    // This is checked here rather than in the handlers, so it catches the two options in either
    // order.
    if (options.duration && options.until)
        throw UsageError{Texts::tr("%1: give --duration or --until, not both").arg(options.command)};
    return options;
}

// Why `row` names no timer of a list of `count`, in the list's own words; nothing when it names one.
std::optional<QString> noTimerAt(int64_t row, qsizetype count) {
    if (row >= 0 && row < count)
        return std::nullopt;
    if (count == 0)
        return Texts::tr("there is no timer at row %1: the list is empty").arg(row);
    return Texts::tr("there is no timer at row %1: the list holds %2, at rows 0 to %3")
        .arg(row)
        .arg(count)
        .arg(count - 1);
}

// A row of the list for a change or a removal, or the refusal.
void checkRow(const TNDTimerStore::List &list, const Options &options) {
    // The dereference relies on parseOptions having required --row for change, remove and the
    // actions.
    if (const std::optional<QString> problem = noTimerAt(*options.row, list.count()))
        throw UsageError{QStringLiteral("%1: %2").arg(options.command, *problem)};
}

// Warnings about entries go to standard error ahead of the list. They do not change the exit
// status that run returns for list.
void printList(const Options &options, const TNDTimerStore::List &list, double now, CommandLine::Call &call) {
    for (const QString &warning : list.warnings)
        call.err << CommandMessages::prefix(kCommand) << warning << Qt::endl;
    if (options.json)
        call.out << QString::fromUtf8(timerListJson(list, now));
    else
        call.out << timerListText(list, now);
    call.out.flush();
}

// What a command that changed the list says, as alert's do; %1 is the row.
QString doneLine(const QString &command) {
    // Each line is marked for translation and translated here with tr. The list command has no
    // entry, and any word not in the table gives an empty string.
    static const std::pair<const char *, const char *> kLines[] = {
        {kAddCommand, QT_TRANSLATE_NOOP("timerCommand", "Added timer %1.")},
        {kChangeCommand, QT_TRANSLATE_NOOP("timerCommand", "Changed timer %1.")},
        {kRemoveCommand, QT_TRANSLATE_NOOP("timerCommand", "Removed timer %1.")},
        {kPauseCommand, QT_TRANSLATE_NOOP("timerCommand", "Paused timer %1.")},
        {kResumeCommand, QT_TRANSLATE_NOOP("timerCommand", "Resumed timer %1.")},
        {kRestartCommand, QT_TRANSLATE_NOOP("timerCommand", "Restarted timer %1.")},
    };
    for (const auto &[word, line] : kLines) {
        if (command == QLatin1String(word))
            return Texts::tr(line);
    }
    return QString();
}

// What a change of the list gave, and what it tells the running programs.
struct Change {
    TNDTimerStore::Outcome outcome;
    std::optional<TNDTimerMessages::Message> message;
};

// --row may only confirm the next row: with 2 timers, "--row 2" is taken and "--row 1" is refused.
// fullProblem then refuses an add to a list that is already full.
Change add(const Options &options, TNDTimerStore &store, const TNDTimerStore::List &list, double now) {
    if (options.row && *options.row != list.count())
        throw UsageError{Texts::tr("add: --row %1 is not the next row: the list holds %2, so a new timer "
                                   "goes to row %2")
                             .arg(*options.row)
                             .arg(list.count())};
    if (const std::optional<QString> full = TNDTimerStore::fullProblem(list.count()))
        throw UsageError{QStringLiteral("add: ") + *full};
    // The record is built with no base, so every option not given takes its new-timer default.
    // Repeat goes to the store separately and is off unless --repeat is given.
    Change change{store.add(timerCommandRecord(options, std::nullopt, list.count(), now), now,
                            options.repeat.value_or(false)),
                  std::nullopt};
    // The message is built from the record at the row the store reports in its own outcome list,
    // not from the list loaded at the start.
    if (change.outcome.changed)
        change.message =
            TNDTimerMessages::added(*change.outcome.list.entries[size_t(change.outcome.row)].record);
    return change;
}

// Restart takes the default branch, since kActions holds only these three actions. The record read
// at load goes to the store as the expected one, and the message carries only the action and the
// row.
Change act(const TimerAction &action, int64_t row, TNDTimerStore &store,
           const std::optional<TNDTimerRecord> &expected, double now) {
    Change change;
    switch (action.action) {
    case TNDTimerMessages::Action::Pause:
        change.outcome = store.pause(row, now, expected);
        break;
    case TNDTimerMessages::Action::Resume:
        change.outcome = store.resume(row, now, expected);
        break;
    default:
        change.outcome = store.restart(row, now, expected);
        break;
    }
    if (change.outcome.changed)
        change.message = TNDTimerMessages::acted(action.action, row);
    return change;
}

// change, remove, pause, resume and restart: the timer at the row.
Change changeRow(const Options &options, TNDTimerStore &store, const TNDTimerStore::List &list, double now) {
    checkRow(list, options);
    const int64_t row = *options.row;
    const TNDTimerEntry &entry = list.entries[size_t(row)];
    if (const TimerAction *action = actionNamed(options.command))
        return act(*action, row, store, entry.record, now);
    Change change;
    if (options.command == text(kChangeCommand)) {
        // The loaded record is the base, so only the options given replace fields. options.repeat
        // goes to the store as an optional, so leaving out --repeat and --no-repeat keeps the
        // current setting.
        const TNDTimerRecord record = timerCommandRecord(options, entry.record, row, now);
        change.outcome = store.change(row, record, now, entry.record, options.repeat);
        if (change.outcome.changed)
            change.message = TNDTimerMessages::changed(row, record);
    } else {
        change.outcome = store.remove(row, entry.record);
        if (change.outcome.changed)
            change.message = TNDTimerMessages::removed(row);
    }
    return change;
}

int run(const Options &options, CommandLine::Call &call) {
    // Reading the clock once makes the loaded list, the built record and the store call all use
    // the same instant.
    TNDTimerStore store;
    const double now = Clock::now();
    // A write that failed has said why in a line of its own; the command adds no second one.
    const uint64_t failedWrites = UserDefaults::standardUserDefaults().failedWrites();
    const TNDTimerStore::List list = store.load();
    const QString prefix = CommandMessages::prefix(kCommand) + options.command + QStringLiteral(": ");
    // A list that cannot be loaded ends every command, list included, with status 1.
    if (!list.problem.isEmpty()) {
        call.err << prefix << list.problem << Qt::endl;
        return 1;
    }
    if (options.command == text(kListCommand)) {
        printList(options, list, now, call);
        return 0;
    }
    const Change change = options.command == text(kAddCommand) ? add(options, store, list, now)
                                                               : changeRow(options, store, list, now);
    // A pause of a paused timer, or the like: nothing to store, nothing to tell.
    if (!change.outcome.changed && change.outcome.problem.isEmpty() && actionNamed(options.command))
        return 0;
    // For add, no row is looked up again; for the other commands the row is checked against the
    // list the store saw, and if it still exists, the store's own problem is printed.
    if (!change.outcome.changed) {
        // Another program took the row away meanwhile: said in the words of the list, as a refusal is.
        const std::optional<QString> gone = options.command != text(kAddCommand)
                                                ? noTimerAt(*options.row, change.outcome.list.count())
                                                : std::nullopt;
        if (UserDefaults::standardUserDefaults().failedWrites() == failedWrites)
            call.err << prefix << gone.value_or(change.outcome.problem) << Qt::endl;
        return 1;
    }
    // A new timer's row is where the store put it, under the file's lock.
    const int64_t row = options.command == text(kAddCommand) ? change.outcome.row : *options.row;
    call.out << doneLine(options.command).arg(row) << '\n';
    call.out.flush();
    // The list is stored: a program that does not run now finds it there when it starts. One that runs hears
    // of it; waiting for the bus makes sure the notification has left before the program ends.
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    // Every path that sets changed also sets message, so the dereference holds here. A send that
    // fails only adds a warning: the list is already stored, so the status stays 0.
    if (!center.post(change.message->name, change.message->userInfo) || !center.waitForBus())
        call.err << prefix
                 << Texts::tr(
                        "stored; %1 was not sent, so a running program sees it only when it reads the list "
                        "again")
                        .arg(change.message->name)
                 << Qt::endl;
    return 0;
}

} // namespace

// The text is translated first and filled in afterwards, so the note names, the title limit and
// the event list stay the same in every language.
QString timerCommandHelp() {
    return Texts::tr(kHelp)
        .replace(QStringLiteral("{addNote}"), text(TND::kAddTimerNote))
        .replace(QStringLiteral("{changeNote}"), text(TND::kChangeTimerNote))
        .replace(QStringLiteral("{removeNote}"), text(TND::kRemoveTimerNote))
        .replace(QStringLiteral("{pauseNote}"), text(TND::kPauseTimerNote))
        .replace(QStringLiteral("{resumeNote}"), text(TND::kResumeTimerNote))
        .replace(QStringLiteral("{restartNote}"), text(TND::kRestartTimerNote))
        .replace(QStringLiteral("{maxTitle}"), QString::number(TNDTimerRecord::kMaxTitleLength))
        .replace(QStringLiteral("{events}"), ClockOptions::wrappedEventNames(24));
}

// Lets callers parse without handling exceptions. problem is written only when parsing fails and
// must then point to a string; a --help request comes back as options with help set.
std::optional<TimerCommandOptions> timerCommandOptions(const QStringList &arguments, QString *problem) {
    try {
        return parseOptions(arguments);
    } catch (const UsageError &error) {
        *problem = error.message;
        return std::nullopt;
    }
}

// Each field comes from its option when given, otherwise from base, otherwise from the new-timer
// default. For example, a base counting IC with no --ic or --ooc stays IC, while with no base it
// counts real time.
TNDTimerRecord timerCommandRecord(const TimerCommandOptions &options,
                                  const std::optional<TNDTimerRecord> &base, int64_t row, double now) {
    const QByteArray color = options.color.value_or(
        base ? base->windowColor() : *ColorData::fromRgbName(QStringLiteral("#ffffff")));
    const bool ic = options.ic.value_or(base && base->ic());
    uint32_t duration = options.duration.value_or(base ? base->wholeSeconds() : 0);
    // ic is decided above before this runs because secondsUntil counts in IC or real seconds.
    // parseOptions has already refused --duration given together with --until, so this replacement
    // never discards a given duration.
    if (options.until) {
        const KestmoorCalendar::Corrections corrections{KestmoorCalendar::kDaylightSavings,
                                                        TNDSettings::icSecondsOffset()};
        duration = TNDTimerRecord::secondsUntil(KestmoorEvents::nextMoment(*options.until, now, corrections),
                                                now, ic);
    }
    return TNDTimerRecord::fromParts(
        options.title.value_or(base ? base->title() : text(TNDTimerRecord::kUntitledTitle)), duration, ic,
        color, options.transparency.value_or(base ? base->opacity() : TNDTimerRecord::kDefaultOpacity), row);
}

// Each timer gets one line with fields separated by two spaces: row, shown time, state, IC or
// real, title and, if it repeats, its round. An unreadable entry gets only its row, "--:--:--" and
// its state.
QString timerListText(const TNDTimerStore::List &list, double now) {
    QString lines;
    for (qsizetype row = 0; row < list.count(); ++row) {
        const TNDTimerEntry &entry = list.entries[size_t(row)];
        const QString state = standingWord(TNDTimerStore::standing(entry, now));
        if (!entry.record) {
            lines += QStringLiteral("%1  %2  %3\n").arg(row).arg(QStringLiteral("--:--:--"), state);
            continue;
        }
        const QString repeats =
            entry.state.repeat
                ? QStringLiteral(" (repeats, round %1)").arg(TNDTimerStore::roundAt(entry, now))
                : QString();
        lines += QStringLiteral("%1  %2  %3  %4  %5%6\n")
                     .arg(row)
                     .arg(TNDTimerStore::shownText(entry, now), state,
                          entry.record->ic() ? QStringLiteral("IC") : QStringLiteral("real"),
                          entry.record->title(), repeats);
    }
    return lines;
}

// An unreadable entry carries only row, state and problem. end is JSON null when the timer has no
// end time, and a colour that cannot be named falls back to "#ffffff".
QByteArray timerListJson(const TNDTimerStore::List &list, double now) {
    QJsonArray timers;
    for (qsizetype row = 0; row < list.count(); ++row) {
        const TNDTimerEntry &entry = list.entries[size_t(row)];
        QJsonObject timer{{"row", qint64(row)}, {"state", standingWord(TNDTimerStore::standing(entry, now))}};
        if (!entry.record) {
            timer.insert("problem", entry.problem);
            timers.append(timer);
            continue;
        }
        const TNDTimerRecord &record = *entry.record;
        const QString color = ColorData::rgbName(record.windowColor()).value_or(QStringLiteral("#ffffff"));
        timer.insert("title", record.title());
        timer.insert("time", record.time());
        timer.insert("ic", record.ic());
        timer.insert("left", TNDTimerStore::shownText(entry, now));
        // leftSeconds is truncated toward zero, so 12.9 seconds left is printed as 12.
        timer.insert("leftSeconds", qint64(std::trunc(TNDTimerStore::shownSeconds(entry, now))));
        timer.insert("end", entry.state.end ? QJsonValue(*entry.state.end) : QJsonValue());
        timer.insert("repeat", entry.state.repeat);
        timer.insert("round", qint64(TNDTimerStore::roundAt(entry, now)));
        timer.insert("color", color);
        timer.insert("opacity", record.opacity());
        timers.append(timer);
    }
    // Laid out as QJsonDocument writes it, as scripts have read it: indented, keys in order, a whole end
    // without a fraction. Only written here; what the command line reads as JSON goes through CommandValues.
    return QJsonDocument(timers).toJson(QJsonDocument::Indented);
}

// parseOptions and run are handed to CommandLine::runner as template arguments.
int runTimerCommand(const CommandLine::Command &command, const QStringList &arguments,
                    CommandLine::Call &call) {
    return CommandLine::runner<TimerCommandOptions, parseOptions, run>(command, arguments, call);
}
