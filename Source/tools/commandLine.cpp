#include "tools/commandLine.h"

#include "core/TNDContract.h"
#include "platform/desktop/MessagePrefix.h"
#include "platform/desktop/Translations.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "tools/alertCommand.h"
#include "tools/clockCommand.h"
#include "tools/commandMessages.h"
#include "tools/commandRunner.h"
#include "tools/convertCommand.h"
#include "tools/nextCommand.h"
#include "tools/notificationCommands.h"
#include "tools/settingsCommand.h"
#include "tools/timerCommand.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QVariantMap>

#include <array>

namespace CommandLine {

namespace {

// A new command is a row here and its runner (CommandLine::runner over its options, their reading and its
// run function).
constexpr std::array kCommands{
    Command{"next", kNextUsage, nextCommandHelp, runNextCommand},
    Command{"convert", kConvertUsage, convertCommandHelp, runConvertCommand},
    Command{"post", kPostUsage, postCommandHelp, runPostCommand},
    Command{"listen", kListenUsage, listenCommandHelp, runListenCommand},
    Command{"settings", kSettingsUsage, settingsCommandHelp, runSettingsCommand},
    Command{"timer", kTimerUsage, timerCommandHelp, runTimerCommand},
    Command{"alert", kAlertUsage, alertCommandHelp, runAlertCommand},
};

const Command *find(const QString &word) {
    for (const Command &command : kCommands) {
        if (word == QLatin1String(command.word))
            return &command;
    }
    return nullptr;
}

bool isCommand(const QString &word) {
    return find(word) != nullptr;
}

// The clock knows the commands through these two: their words, which come first, and their usages for its
// help.
ClockCommand::Options parseClock(const QStringList &arguments) {
    return ClockCommand::parse(arguments, isCommand);
}

QString clockHelp() {
    QStringList usages;
    for (const Command &command : kCommands)
        usages << QString::fromUtf8(command.usage);
    return ClockCommand::help(usages);
}

constexpr Command kClock{nullptr, "tindral-clock [OPTION...]", clockHelp,
                         runner<ClockCommand::Options, parseClock, ClockCommand::run>};

// The language of the settings file, else the desktop's, as the window programs choose it. The file is read
// quietly: a damaged one is said by the command that meets it, in its own words, and an unknown language
// is the desktop's.
void loadTranslations() {
    const std::optional<QVariantMap> settings = PropertyList::readDictionary(UserDefaults::standardPath());
    const QVariant chosen = settings ? settings->value(QString::fromLatin1(TND::kLanguageKey)) : QVariant();
    Translations::install(chosen.typeId() == QMetaType::QString ? chosen.toString() : QString());
}

} // namespace

int usageError(const Command &command, const QString &message, QTextStream &err) {
    err << CommandMessages::prefix(command.word ? QString::fromLatin1(command.word) : QString()) << message
        << Qt::endl;
    return 2;
}

QStringList arguments(int argc, char *argv[]) {
    QStringList list;
    for (int i = 1; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

bool needsApplication(const QStringList &arguments) {
    return find(arguments.value(0)) != nullptr || arguments.contains(QStringLiteral("--follow"));
}

std::unique_ptr<QCoreApplication> applicationIfNone() {
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "tindral-clock";
    static char *argv[] = {name, nullptr};
    auto application = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(name));
    return application;
}

int run(const QStringList &arguments, LoadTranslations translations) {
    const Command *found = find(arguments.value(0));
    const Command &command = found ? *found : kClock;
    // The platform's warnings during the command begin as the command's own messages do.
    MessagePrefix::install(CommandMessages::name(found ? QString::fromLatin1(command.word) : QString()));
    QTextStream out(stdout);
    QTextStream err(stderr);
    Call call{out, err, nullptr, {}};
    std::unique_ptr<QCoreApplication> application;
    if (translations == LoadTranslations::Now) {
        loadTranslations();
    } else {
        call.loadTranslations = [&application] {
            application = applicationIfNone();
            loadTranslations();
        };
    }
    return command.run(command, found ? arguments.mid(1) : arguments, call);
}

} // namespace CommandLine
