#include "tools/settingsCommand.h"

#include "core/TNDContract.h"
#include "core/TNDSettings.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/InternationalSettings.h"
#include "tools/commandMessages.h"
#include "tools/commandRunner.h"
#include "tools/commandValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(settingsCommand)
};

using TNDSettings::Outcome;

const QString kCommand = QStringLiteral("settings");

const char kHelp[] = QT_TRANSLATE_NOOP("settingsCommand", R"(Usage: tindral-clock settings get [KEY]
       tindral-clock settings set [--force] KEY VALUE
       tindral-clock settings set [--force] --json KEY JSON
       tindral-clock settings remove KEY
       tindral-clock settings list [--json]

The settings file that Tindral, its companion and this command share, Tindral.plist in ~/.config (or in
$XDG_CONFIG_HOME), read and written as the programs read and write it.

  get KEY               the value of KEY in force, as JSON: the stored one, or the default when there is
                        none or the stored one is not of the key's type, which is then said on standard error
  get                   the whole file as it is
  set KEY VALUE         VALUE typed by its look: a whole number, a decimal number, true or false, or a string
  set --json KEY JSON   a JSON value: a list, a dictionary, data ({"$base64": "..."}), or a string that looks
                        like a number
  set --force ...       a key outside the table of settings is stored too
  remove KEY            removes KEY, so that its default is in force again
  list                  every key of the table with its type, range, default and value in force
  list --json           the same as a list of JSON objects
  --help                this text

A key of the table takes only a value of its type and range: any other is refused with exit status 2 and a
line that says what the key takes, and nothing is stored. The file is replaced whole and at once, under a
lock, so that no other key is lost.

A change by set or remove that Tindral announces when it makes it is announced the same way, so that running
programs follow at once: icSecondsOffset with TNDUpdateICSecondsOffset, updateTimerInterval with
TNDUpdateTimerInterval (each with the value now in force), alertArray with TNDAlertsChanged. Without a
session bus the value is stored all the same, and nothing is said.
)");

int usageError(const QString &problem) {
    return CommandMessages::usageError(kCommand, problem);
}

int notDone(const QString &what) {
    CommandMessages::say(kCommand, what);
    return 1;
}

void say(const QString &what) {
    CommandMessages::say(kCommand, what);
}

// --help wherever an option may stand: first, or among an action's options, but never as set's KEY or VALUE.
bool asksForHelp(const QStringList &arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (CommandMessages::isHelp(arguments[i]))
            return true;
        if (i > 0 && arguments.first() == QLatin1String("set") && !arguments[i].startsWith(u'-'))
            return false;
    }
    return false;
}

void printLine(const QString &line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

QString json(const QVariant &value) {
    return QString::fromUtf8(CommandValues::json(value));
}

// The formats and designators the settings file does not hold are the locale's: what the programs use.
QVariant derivedDefault(TNDSettings::Key key) {
    switch (key) {
    case TNDSettings::Key::TimeFormat:
        return InternationalSettings::timeFormat();
    case TNDSettings::Key::ShortDateFormat:
        return InternationalSettings::shortDateFormat();
    case TNDSettings::Key::DateFormat:
        return InternationalSettings::dateFormat();
    case TNDSettings::Key::AMPMDesignation:
        if (const auto designators = InternationalSettings::amPmDesignation())
            return *designators;
        return QVariant();
    default:
        return QVariant();
    }
}

// A setting of the table as the programs take it: the value in force, the default when there is no usable
// value and the default is known here.
struct InForce {
    TNDSettings::Reading reading;
    QVariant value; // nothing when the default is not known here (the update server built into Tindral)
};

InForce inForce(const TNDSettings::Row &row, UserDefaults &defaults) {
    const QVariant stored = defaults.objectForKey(QString::fromLatin1(row.name));
    const TNDSettings::Reading reading = TNDSettings::read(row.key, stored);
    // A switch stored as a boolean is shown as one: the programs take true as 1.
    QVariant value =
        reading.outcome == Outcome::Read && stored.typeId() == QMetaType::Bool ? stored : reading.value;
    if (reading.isDefault() && !value.isValid())
        value = derivedDefault(row.key);
    return {reading, value};
}

// "the default, 1" or "the default (the locale's)".
QString defaultPhrase(const TNDSettings::Row &row) {
    return Texts::tr("the default (%1)").arg(QString::fromUtf8(row.defaultText));
}

// The closest key of the table to a misspelt one, when it is close.
QString closestKey(const QString &key) {
    QStringList names;
    for (const TNDSettings::Row &row : TNDSettings::rows())
        names << QString::fromLatin1(row.name);
    return CommandMessages::closest(key, names);
}

// Tells the running programs that `key` changed, as Tindral does when it changes it: the offset and the
// period with the value now in force (their receivers take it from the message), the alerts with their
// notice. Keys without a notification are left to the file's watchers or read at start; showTindralMenu
// gets none, since TNDGoAway would quit the companion rather than tell it of a setting.
void announce(const QString &key, UserDefaults &defaults) {
    const TNDSettings::Row *row = TNDSettings::find(key);
    if (!row)
        return;
    QString note;
    QVariantMap userInfo;
    if (row->key == TNDSettings::Key::AlertArray)
        note = QString::fromLatin1(TND::kAlertsChangedNote);
    for (const TNDSettings::Carried &carried : TNDSettings::carriedSettings()) {
        if (carried.key != row->key)
            continue;
        note = QString::fromLatin1(carried.note);
        const TNDSettings::Reading reading = TNDSettings::read(row->key, defaults.objectForKey(key));
        userInfo.insert(QString::fromLatin1(carried.infoKey), qint64(reading.number()));
    }
    if (note.isEmpty())
        return;
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    // With no session bus there is nobody here to tell and nothing has gone wrong: the value is stored, and
    // each program reads it when it starts.
    if (!center.isConnected())
        return;
    // The command may end only once the bus has the notification, or it could be lost.
    if (!center.post(note, userInfo) || !center.waitForBus())
        say(Texts::tr("%1 is stored, but %2 did not reach the bus: running programs take the new value "
                      "when they start")
                .arg(key, note));
}

int getKnown(const TNDSettings::Row &row, UserDefaults &defaults) {
    const InForce setting = inForce(row, defaults);
    const QString name = QString::fromLatin1(row.name);
    if (!setting.value.isValid())
        return notDone(
            Texts::tr("%1 is not set; its default is %2").arg(name, QString::fromUtf8(row.defaultText)));
    printLine(json(setting.value));
    switch (setting.reading.outcome) {
    case Outcome::Read:
        break;
    case Outcome::Missing:
        say(defaults.objectForKey(name).isValid()
                ? Texts::tr("%1 is 0, which stands for its default: this is %2").arg(name, defaultPhrase(row))
                : Texts::tr("%1 is not set: this is %2").arg(name, defaultPhrase(row)));
        break;
    case Outcome::Held:
        say(Texts::tr("%1: the stored value %2: this is the end of the range")
                .arg(name, setting.reading.problem));
        break;
    case Outcome::Refused:
        say(Texts::tr("%1: the stored value %2: this is %3")
                .arg(name, setting.reading.problem, defaultPhrase(row)));
        break;
    }
    return 0;
}

int get(UserDefaults &defaults, const QStringList &arguments) {
    if (arguments.size() > 1)
        return usageError(Texts::tr("get takes one key at most"));
    if (arguments.isEmpty()) {
        const std::optional<QVariantMap> dictionary = defaults.dictionary();
        if (!dictionary)
            return notDone(
                Texts::tr("there are no settings in %1").arg(QDir::toNativeSeparators(defaults.path())));
        printLine(json(*dictionary));
        return 0;
    }
    if (const TNDSettings::Row *row = TNDSettings::find(arguments.first()))
        return getKnown(*row, defaults);
    const QVariant value = defaults.objectForKey(arguments.first());
    if (!value.isValid())
        return notDone(QStringLiteral("\"%1\" is not set").arg(arguments.first()));
    printLine(json(value));
    return 0;
}

int set(UserDefaults &defaults, const QStringList &given) {
    QStringList arguments = given;
    bool json = false;
    bool force = false;
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        if (arguments.first() == QLatin1String("--json"))
            json = true;
        else if (arguments.first() == QLatin1String("--force"))
            force = true;
        else
            return usageError(Texts::tr("unknown option %1").arg(arguments.first()));
        arguments.removeFirst();
    }
    if (arguments.size() != 2)
        return usageError(json ? Texts::tr("set --json takes a key and a JSON value")
                               : Texts::tr("set takes a key and a value"));
    const QString &key = arguments[0];
    if (key.isEmpty())
        return usageError(Texts::tr("the key is empty"));
    if (key.startsWith(u'-'))
        return usageError(Texts::tr("unknown option %1").arg(key));
    QVariant value = CommandValues::scalarValue(arguments[1]);
    if (json) {
        QString problem;
        const std::optional<QVariant> parsed = CommandValues::jsonValue(arguments[1], &problem);
        if (!parsed)
            return usageError(Texts::tr("the value is not JSON: %1").arg(problem));
        value = *parsed;
    }
    if (const TNDSettings::Row *row = TNDSettings::find(key)) {
        // A key of the table is always checked: what it stores is what every program reads as it is.
        QString problem;
        const std::optional<QVariant> stored = TNDSettings::valueToStore(row->key, value, &problem);
        if (!stored)
            return usageError(QStringLiteral("%1 %2").arg(key, problem));
        value = *stored;
    } else if (!force) {
        const QString closest = closestKey(key);
        return usageError(
            QStringLiteral("\"%1\" is not a setting of Tindral (%2); --force sets it all the same")
                .arg(CommandValues::quoted(key), closest.isEmpty()
                                                     ? Texts::tr("see settings list")
                                                     : Texts::tr("did you mean %1?").arg(closest)));
    }
    if (defaults.setObjectForKey(value, key) != UserDefaults::WriteOutcome::Written)
        return 1;
    announce(key, defaults);
    return 0;
}

int remove(UserDefaults &defaults, const QStringList &arguments) {
    if (arguments.size() != 1)
        return usageError(Texts::tr("remove takes one key"));
    const UserDefaults::WriteOutcome outcome = defaults.removeObjectForKey(arguments.first());
    if (outcome == UserDefaults::WriteOutcome::Failed)
        return 1;
    // Skipped: there is no file, so the default was in force already and nothing changed.
    if (outcome == UserDefaults::WriteOutcome::Written)
        announce(arguments.first(), defaults);
    return 0;
}

// The value column of the list: the value in force, and why when it is not the stored one.
QString valueColumn(const InForce &setting) {
    const QString value =
        setting.value.isValid() ? CommandValues::quoted(json(setting.value)) : QStringLiteral("-");
    switch (setting.reading.outcome) {
    case Outcome::Read:
        return value;
    case Outcome::Missing:
        return value + Texts::tr(" (default)");
    case Outcome::Held:
        return value + Texts::tr(" (the stored value %1)").arg(setting.reading.problem);
    case Outcome::Refused:
        return value + Texts::tr(" (default: the stored value %1)").arg(setting.reading.problem);
    }
    return value;
}

int list(UserDefaults &defaults, const QStringList &arguments) {
    const bool asJson = arguments == QStringList{QStringLiteral("--json")};
    if (!arguments.isEmpty() && !asJson)
        return usageError(arguments.first().startsWith(u'-')
                              ? Texts::tr("unknown option %1").arg(arguments.first())
                              : Texts::tr("list takes no key"));
    QVariantList entries;
    //: The columns of "settings list", in capitals.
    QList<QStringList> lines{
        {Texts::tr("KEY"), Texts::tr("TYPE"), Texts::tr("RANGE"), Texts::tr("DEFAULT"), Texts::tr("VALUE")}};
    for (const TNDSettings::Row &row : TNDSettings::rows()) {
        const InForce setting = inForce(row, defaults);
        const QString range = TNDSettings::rangeText(row);
        QVariantMap entry{{QStringLiteral("key"), QString::fromLatin1(row.name)},
                          {QStringLiteral("type"), TNDSettings::typeText(row)},
                          {QStringLiteral("range"), range},
                          {QStringLiteral("default"), QString::fromUtf8(row.defaultText)},
                          {QStringLiteral("isDefault"), setting.reading.isDefault()}};
        if (setting.value.isValid())
            entry.insert(QStringLiteral("value"), setting.value);
        if (!setting.reading.problem.isEmpty())
            entry.insert(QStringLiteral("problem"),
                         QStringLiteral("the stored value ") + setting.reading.problem);
        entries.append(entry);
        lines.append({QString::fromLatin1(row.name), TNDSettings::typeText(row),
                      range.isEmpty() ? QStringLiteral("-") : range, QString::fromUtf8(row.defaultText),
                      valueColumn(setting)});
    }
    if (asJson) {
        printLine(json(entries));
        return 0;
    }
    QList<qsizetype> widths(lines.first().size(), 0);
    for (const QStringList &line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line[i].size());
    }
    for (const QStringList &line : lines) {
        QString text;
        for (qsizetype i = 0; i + 1 < line.size(); ++i)
            text += line[i].leftJustified(widths[i] + 2);
        printLine(text + line.last());
    }
    return 0;
}

struct SettingsOptions {
    bool help = false;
    int (*action)(UserDefaults &defaults, const QStringList &arguments) = nullptr;
    QStringList arguments; // after the action's word
};

constexpr std::pair<const char *, int (*)(UserDefaults &, const QStringList &)> kActions[] = {
    {"get", get},
    {"set", set},
    {"remove", remove},
    {"list", list},
};

SettingsOptions parseOptions(const QStringList &arguments) {
    SettingsOptions options;
    if (asksForHelp(arguments)) {
        options.help = true;
        return options;
    }
    if (arguments.isEmpty())
        throw CommandOptions::UsageError{Texts::tr("get, set, remove or list expected")};
    for (const auto &[word, action] : kActions) {
        if (arguments.first() == QLatin1String(word))
            options.action = action;
    }
    if (!options.action)
        throw CommandOptions::UsageError{
            Texts::tr("unknown action %1: get, set, remove or list expected").arg(arguments.first())};
    options.arguments = arguments.mid(1);
    return options;
}

int run(const SettingsOptions &options, CommandLine::Call &) {
    return options.action(UserDefaults::standardUserDefaults(), options.arguments);
}

} // namespace

QString settingsCommandHelp() {
    return Texts::tr(kHelp);
}

int runSettingsCommand(const CommandLine::Command &command, const QStringList &arguments,
                       CommandLine::Call &call) {
    return CommandLine::runner<SettingsOptions, parseOptions, run>(command, arguments, call);
}
