#pragma once

#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandOptions.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <utility>

class TNDKestmoorDate;

// The one way a command of tindral-clock runs: its arguments are read into its options (a UsageError is one
// line and status 2), --help is answered with its help, the clock is prepared from the clock options, and
// then the command's run function has its turn.
namespace CommandLine {

// What a command's run function is given besides its options.
struct Call {
    QTextStream &out;
    QTextStream &err;
    TNDKestmoorDate *clock = nullptr; // for a command that takes the clock options this time
    // For a run that starts without its translations (the clock's one-off outputs, which a status bar
    // starts again and again): loads them, once there is something to say to a person.
    std::function<void()> loadTranslations;

    // Loads the translations if they wait; true when they did, so that a text made before is made again.
    bool readyToSpeak() {
        if (!loadTranslations)
            return false;
        const std::function<void()> load = std::exchange(loadTranslations, nullptr);
        load();
        return true;
    }
};

struct Command;
using Runner = int (*)(const Command &command, const QStringList &arguments, Call &call);

// A row of the command table.
struct Command {
    const char *word;  // nullptr: the clock itself, when no command word comes first
    const char *usage; // one line or more, "tindral-clock next EVENT ..."
    QString (*help)();
    Runner run; // the arguments after the word; returns the exit status
};

// The command's prefix and `message` on `err`; returns 2.
int usageError(const Command &command, const QString &message, QTextStream &err);

// The runner of a command whose options are `Options`: a struct with `bool help`, maybe `bool version` (for
// --version, answered after --help and before the clock is prepared), and, for a command that takes the clock
// options, `const ClockOptions::Shared *clockOptions() const` (nothing when this run does not take them).
// `Parse` reads the arguments and `Run` does the work; either may throw UsageError.
template <typename Options, Options (*Parse)(const QStringList &), int (*Run)(const Options &, Call &)>
int runner(const Command &command, const QStringList &arguments, Call &call) {
    try {
        const Options options = Parse(arguments);
        if (options.help) {
            call.readyToSpeak();
            call.out << command.help() << Qt::flush;
            return 0;
        }
        if constexpr (requires { options.version; }) {
            if (options.version) {
                call.out << CommandMessages::versionLine() << Qt::flush;
                return 0;
            }
        }
        if constexpr (requires { options.clockOptions(); }) {
            if (const ClockOptions::Shared *shared = options.clockOptions())
                call.clock = ClockOptions::preparedClock(*shared);
        }
        return Run(options, call);
    } catch (const CommandOptions::UsageError &error) {
        // Once more with the translations: a run that waits for them refuses before it prints or stores
        // anything.
        if (call.readyToSpeak())
            return runner<Options, Parse, Run>(command, arguments, call);
        return usageError(command, error.message, call.err);
    }
}

} // namespace CommandLine
