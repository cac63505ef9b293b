#include "tools/commandLine.h"

#include "platform/desktop/MessagePrefix.h"
#include "tools/alertCommand.h"
#include "tools/clockCommand.h"
#include "tools/commandMessages.h"
#include "tools/convertCommand.h"
#include "tools/nextCommand.h"
#include "tools/notificationCommands.h"
#include "tools/settingsCommand.h"
#include "tools/timerCommand.h"

#include <QTextStream>

#include <array>
#include <cstdio>

namespace CommandLine {

namespace {

// A command that writes to streams it is given: standard output and standard error.
template <int (*Run)(const QStringList &, QTextStream &, QTextStream &)>
int withStreams(const QStringList &arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Run(arguments, out, err);
}

constexpr std::array kCommands{
    Command{"next", kNextUsage, withStreams<runNextCommand>},
    Command{"convert", kConvertUsage, withStreams<runConvertCommand>},
    Command{"post", kPostUsage, runPostCommand},
    Command{"listen", kListenUsage, runListenCommand},
    Command{"settings", kSettingsUsage, runSettingsCommand},
    Command{"timer", kTimerUsage, runTimerCommand},
    Command{"alert", kAlertUsage, withStreams<runAlertCommand>},
};

const Command *find(const QString &word) {
    for (const Command &command : kCommands) {
        if (word == QLatin1String(command.word))
            return &command;
    }
    return nullptr;
}

} // namespace

std::span<const Command> commands() {
    return kCommands;
}

bool isCommand(const QString &word) {
    return find(word) != nullptr;
}

int run(const QStringList &arguments) {
    const Command *command = find(arguments.value(0));
    // The platform's warnings during the command begin as the command's own messages do.
    MessagePrefix::install(CommandMessages::name(command ? QString::fromLatin1(command->word) : QString()));
    if (command)
        return command->run(arguments.mid(1));
    return withStreams<runClockCommand>(arguments);
}

} // namespace CommandLine
