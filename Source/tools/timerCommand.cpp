#include "tools/timerCommand.h"
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"

#include "core/ClockNotation.h"

#include "core/TNDContract.h"
#include "core/TNDSettings.h"
#include "core/TNDTimerMessages.h"
#include "core/TNDTimerRecord.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/NumberValues.h"
#include "platform/time/Clock.h"

#include <QColor>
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

const char kHelp[] = R"(Usage: tindral-clock timer list [--json]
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
  --title T             the timer's name, its window's tool tip (new timer: "Untitled Timer")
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

Options take their value as the next argument or after '=' (--row=0). A row that names no timer is refused
with exit status 2, and nothing is stored.
)";

const QString kCommand = QStringLiteral("timer");

constexpr char kListCommand[] = "list";
constexpr char kAddCommand[] = "add";
constexpr char kChangeCommand[] = "change";
constexpr char kRemoveCommand[] = "remove";
constexpr char kPauseCommand[] = "pause";
constexpr char kResumeCommand[] = "resume";
constexpr char kRestartCommand[] = "restart";

using ClockOptions::setOnce;
using ClockOptions::UsageError;

// The commands that act on one timer, with the message each posts.
struct TimerAction {
    const char *command;
    TNDTimerMessages::Action action;
};
constexpr TimerAction kActions[] = {
    {kPauseCommand, TNDTimerMessages::Action::Pause},
    {kResumeCommand, TNDTimerMessages::Action::Resume},
    {kRestartCommand, TNDTimerMessages::Action::Restart},
};

const TimerAction *actionNamed(const QString &command) {
    for (const TimerAction &action : kActions) {
        if (command == QLatin1String(action.command))
            return &action;
    }
    return nullptr;
}

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

using Options = TimerCommandOptions;

// The words of the states "timer list" prints.
QString standingWord(TNDTimerStore::Standing standing) {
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

int64_t parseRow(const QString &value) {
    const NumberValues::Reading row =
        NumberValues::within(NumberValues::text(value), 0, std::numeric_limits<int64_t>::max());
    if (!row.isRead())
        throw UsageError{
            QStringLiteral("--row: '%1' is not a position in the timer list (0, 1, 2 ...)").arg(value)};
    return *row.value;
}

uint32_t parseDuration(const QString &value) {
    const ClockNotation::Reading reading =
        ClockNotation::parse(value.toStdString(), ClockNotation::kDuration);
    if (reading.problem == ClockNotation::Problem::Minute ||
        reading.problem == ClockNotation::Problem::Second)
        throw UsageError{QStringLiteral("--duration: '%1' has minutes or seconds above 59").arg(value)};
    // More hours than a duration has digits for are of the right form, and too many.
    static const QRegularExpression longForm(QStringLiteral("^[0-9]{10,}:[0-9]{1,2}:[0-9]{1,2}$"));
    if (!reading.parts && !longForm.match(value).hasMatch())
        throw UsageError{QStringLiteral("--duration: '%1' is not of the form H:MM:SS").arg(value)};
    // The timer editor counts a duration in 32 bits.
    const int64_t seconds = reading.parts ? *reading.wholeSeconds() : -1;
    if (seconds < 0 || seconds > int64_t(std::numeric_limits<uint32_t>::max()))
        throw UsageError{QStringLiteral("--duration: '%1' is longer than 1193046:28:15").arg(value)};
    return uint32_t(seconds);
}

QByteArray parseColor(const QString &value) {
    static const QRegularExpression form(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!form.match(value).hasMatch())
        throw UsageError{QStringLiteral("--color: '%1' is not a colour of the form #RRGGBB").arg(value)};
    return ColorArchive::archivedData(QColor::fromString(value));
}

double parseTransparency(const QString &value) {
    const std::optional<double> number = TNDTimerRecord::decimalValue(value);
    if (!number)
        throw UsageError{QStringLiteral("--transparency: '%1' is not a number").arg(value)};
    if (*number < 0.0 || *number > 1.0)
        throw UsageError{QStringLiteral("--transparency: %1 is outside 0 to 1").arg(value)};
    return *number;
}

KestmoorEvents::Event parseEvent(const QString &value) {
    const KestmoorEvents::Parsed parsed = KestmoorEvents::parse(value.toStdString());
    if (!parsed.event)
        throw UsageError{QStringLiteral("--until: %1").arg(QString::fromStdString(parsed.problem))};
    return *parsed.event;
}

Options parseOptions(const QStringList &arguments) {
    Options options;
    const QString commandNames =
        QStringLiteral("list, add, change, remove, pause, resume or restart (see --help)");
    if (arguments.isEmpty())
        throw UsageError{QStringLiteral("name a command: %1").arg(commandNames)};
    options.command = arguments.first();
    const QStringList commands{text(kListCommand),   text(kAddCommand),   text(kChangeCommand),
                               text(kRemoveCommand), text(kPauseCommand), text(kResumeCommand),
                               text(kRestartCommand)};
    if (!commands.contains(options.command))
        throw UsageError{QStringLiteral("unknown command '%1': %2").arg(options.command, commandNames)};
    const bool listing = options.command == text(kListCommand);
    // remove and the actions take a row and nothing else.
    const bool removing = options.command == text(kRemoveCommand) || actionNamed(options.command);

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.startsWith(QStringLiteral("--")))
            throw UsageError{
                QStringLiteral("%1: unexpected argument '%2' (see --help)").arg(options.command, argument)};
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        std::optional<QString> inlineValue;
        if (equals >= 0)
            inlineValue = argument.mid(equals + 1);

        static const QStringList switches{QStringLiteral("--ic"), QStringLiteral("--ooc"),
                                          QStringLiteral("--repeat"), QStringLiteral("--no-repeat"),
                                          QStringLiteral("--json")};
        static const QStringList valued{QStringLiteral("--row"),      QStringLiteral("--title"),
                                        QStringLiteral("--duration"), QStringLiteral("--until"),
                                        QStringLiteral("--color"),    QStringLiteral("--transparency")};
        if (!switches.contains(name) && !valued.contains(name))
            throw UsageError{
                QStringLiteral("%1: unknown option '%2' (see --help)").arg(options.command, name)};
        if (listing && name != QStringLiteral("--json"))
            throw UsageError{QStringLiteral("list: %1 does not apply, only --json").arg(name)};
        if (!listing && name == QStringLiteral("--json"))
            throw UsageError{QStringLiteral("%1: --json applies to list only").arg(options.command)};
        if (removing && name != QStringLiteral("--row"))
            throw UsageError{QStringLiteral("%1: %2 does not apply, only --row").arg(options.command, name)};
        if (switches.contains(name)) {
            if (inlineValue)
                throw UsageError{QStringLiteral("%1 takes no value").arg(name)};
            if (name == QStringLiteral("--json"))
                options.json = true;
            else if (name.endsWith(QStringLiteral("repeat")))
                setOnce(options.repeat, QStringLiteral("--repeat or --no-repeat"),
                        name == QStringLiteral("--repeat"));
            else
                setOnce(options.ic, QStringLiteral("--ic or --ooc"), name == QStringLiteral("--ic"));
            continue;
        }
        QString value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= arguments.size())
                throw UsageError{QStringLiteral("%1 needs a value").arg(name)};
            value = arguments[++i];
        }

        if (name == QStringLiteral("--row"))
            setOnce(options.row, name, parseRow(value));
        else if (name == QStringLiteral("--title"))
            setOnce(options.title, name, value);
        else if (name == QStringLiteral("--duration"))
            setOnce(options.duration, name, parseDuration(value));
        else if (name == QStringLiteral("--until"))
            setOnce(options.until, name, parseEvent(value));
        else if (name == QStringLiteral("--color"))
            setOnce(options.color, name, parseColor(value));
        else
            setOnce(options.transparency, name, parseTransparency(value));
    }
    if (!options.row && (options.command == text(kChangeCommand) || removing))
        throw UsageError{QStringLiteral("%1: --row is needed").arg(options.command)};
    if (options.duration && options.until)
        throw UsageError{QStringLiteral("%1: give --duration or --until, not both").arg(options.command)};
    return options;
}

// A row of the list for a change or a removal, or the refusal.
void checkRow(const TNDTimerStore::List &list, const Options &options) {
    if (const std::optional<QString> problem = list.rowProblem(*options.row))
        throw UsageError{QStringLiteral("%1: %2").arg(options.command, *problem)};
}

} // namespace

QString timerCommandHelp() {
    return text(kHelp)
        .replace(QStringLiteral("{addNote}"), text(TND::kAddTimerNote))
        .replace(QStringLiteral("{changeNote}"), text(TND::kChangeTimerNote))
        .replace(QStringLiteral("{removeNote}"), text(TND::kRemoveTimerNote))
        .replace(QStringLiteral("{pauseNote}"), text(TND::kPauseTimerNote))
        .replace(QStringLiteral("{resumeNote}"), text(TND::kResumeTimerNote))
        .replace(QStringLiteral("{restartNote}"), text(TND::kRestartTimerNote))
        .replace(QStringLiteral("{events}"), ClockOptions::wrappedEventNames(24));
}

std::optional<TimerCommandOptions> timerCommandOptions(const QStringList &arguments, QString *problem) {
    try {
        return parseOptions(arguments);
    } catch (const UsageError &error) {
        *problem = error.message;
        return std::nullopt;
    }
}

TNDTimerRecord timerCommandRecord(const TimerCommandOptions &options,
                                  const std::optional<TNDTimerRecord> &base, int64_t row, double now) {
    const QByteArray color =
        options.color.value_or(base ? base->windowColor() : ColorArchive::archivedData(QColor(Qt::white)));
    const bool ic = options.ic.value_or(base && base->ic());
    uint32_t duration = options.duration.value_or(base ? base->wholeSeconds() : 0);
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
        const QColor color = ColorArchive::unarchivedColor(record.windowColor()).value_or(QColor(Qt::white));
        timer.insert("title", record.title());
        timer.insert("time", record.time());
        timer.insert("ic", record.ic());
        timer.insert("left", TNDTimerStore::shownText(entry, now));
        timer.insert("leftSeconds", qint64(std::trunc(TNDTimerStore::shownSeconds(entry, now))));
        timer.insert("end", entry.state.end ? QJsonValue(*entry.state.end) : QJsonValue());
        timer.insert("repeat", entry.state.repeat);
        timer.insert("round", qint64(TNDTimerStore::roundAt(entry, now)));
        timer.insert("color", color.name());
        timer.insert("opacity", record.opacity());
        timers.append(timer);
    }
    return QJsonDocument(timers).toJson(QJsonDocument::Indented);
}

int runTimerCommand(const QStringList &arguments) {
    QTextStream err(stderr);
    if (std::any_of(arguments.cbegin(), arguments.cend(), CommandMessages::isHelp)) {
        QTextStream(stdout) << timerCommandHelp() << Qt::flush;
        return 0;
    }
    TNDTimerStore store;
    const double now = Clock::now();
    std::optional<TNDTimerMessages::Message> message;
    try {
        const Options options = parseOptions(arguments);
        const TNDTimerStore::List list = store.load();
        if (!list.problem.isEmpty()) {
            err << CommandMessages::prefix(kCommand) << options.command << ": " << list.problem << Qt::endl;
            return 1;
        }
        if (options.command == text(kListCommand)) {
            for (const QString &warning : list.warnings)
                err << CommandMessages::prefix(kCommand) << warning << Qt::endl;
            QTextStream out(stdout);
            if (options.json)
                out << QString::fromUtf8(timerListJson(list, now));
            else
                out << timerListText(list, now);
            out.flush();
            return 0;
        }
        TNDTimerStore::Outcome outcome;
        if (options.command == text(kAddCommand)) {
            if (options.row && *options.row != list.count())
                throw UsageError{QStringLiteral("add: --row %1 is not the next row: the list holds %2, so a "
                                                "new timer goes to row %2")
                                     .arg(*options.row)
                                     .arg(list.count())};
            if (list.count() >= TND::kMaxTimers)
                throw UsageError{QStringLiteral("add: the list holds %1 timers, the most the companion runs "
                                                "at once")
                                     .arg(TND::kMaxTimers)};
            outcome = store.add(timerCommandRecord(options, std::nullopt, list.count(), now), now,
                                options.repeat.value_or(false));
            if (outcome.changed)
                message = TNDTimerMessages::added(*outcome.list.entries[size_t(outcome.row)].record);
        } else {
            checkRow(list, options);
            const TNDTimerEntry &entry = list.entries[size_t(*options.row)];
            if (options.command == text(kChangeCommand)) {
                const TNDTimerRecord record = timerCommandRecord(options, entry.record, *options.row, now);
                outcome = store.change(*options.row, record, now, entry.record, options.repeat);
                if (outcome.changed)
                    message = TNDTimerMessages::changed(*options.row, record);
            } else if (const TimerAction *action = actionNamed(options.command)) {
                switch (action->action) {
                case TNDTimerMessages::Action::Pause:
                    outcome = store.pause(*options.row, now, entry.record);
                    break;
                case TNDTimerMessages::Action::Resume:
                    outcome = store.resume(*options.row, now, entry.record);
                    break;
                default:
                    outcome = store.restart(*options.row, now, entry.record);
                    break;
                }
                // Already as asked: nothing to store, nothing to tell.
                if (!outcome.changed && outcome.problem.isEmpty())
                    return 0;
                if (outcome.changed)
                    message = TNDTimerMessages::acted(action->action, *options.row);
            } else {
                outcome = store.remove(*options.row, entry.record);
                if (outcome.changed)
                    message = TNDTimerMessages::removed(*options.row);
            }
        }
        if (!outcome.changed) {
            err << CommandMessages::prefix(kCommand) << options.command << ": " << outcome.problem
                << Qt::endl;
            return 1;
        }
    } catch (const UsageError &error) {
        err << CommandMessages::prefix(kCommand) << error.message << Qt::endl;
        return 2;
    }
    // The list is stored: a program that does not run now finds it there when it starts. One that runs hears
    // of it; waiting for the bus makes sure the notification has left before the program ends.
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    if (!center.post(message->name, message->userInfo) || !center.waitForBus())
        err << CommandMessages::prefix(kCommand) << arguments.first() << ": stored; " << message->name
            << " was not sent, so a running program sees it only when it reads the list again" << Qt::endl;
    return 0;
}
