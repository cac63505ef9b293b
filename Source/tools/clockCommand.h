#pragma once

#include "tools/clockOptions.h"

#include <QString>
#include <QStringList>

namespace CommandLine {
struct Call;
} // namespace CommandLine

// tindral-clock without a command word: the clock itself, as the full report, the status title, JSON or a
// status bar's JSON line; with --follow, again at each change. Its exit status: 0, or 2 for arguments it
// cannot use (one line on standard error names the problem).
namespace ClockCommand {

struct Options {
    enum class Output { Report, Title, Json, Waybar };
    Output output = Output::Report;
    bool outputChosen = false;
    bool follow = false;
    ClockOptions::Shared shared;
    bool help = false;
    bool version = false;

    const ClockOptions::Shared *clockOptions() const { return &shared; }
};

// The arguments; `isCommand` tells a command's word, which comes before any option. Throws UsageError.
Options parse(const QStringList &arguments, bool (*isCommand)(const QString &word));

// The text of --help, with the commands' usages at its end.
QString help(const QStringList &usages);

int run(const Options &options, CommandLine::Call &call);

} // namespace ClockCommand
