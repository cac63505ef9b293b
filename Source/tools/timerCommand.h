#pragma once

#include "tools/commandRunner.h"

#include "core/KestmoorEvents.h"
#include "core/TNDTimerRecord.h"
#include "core/TNDTimerStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// tindral-clock timer list|add|change|remove|pause|resume|restart: a front end to the timer store, as the
// main application's timer editor is. "list" prints the timers with their state and time left (--json for
// scripts); "add", "change" and "remove" change the stored list as the editor's Add, Change and Delete do,
// and "pause", "resume" and "restart" act on one timer as the editor's Pause/Resume and Restart do, whether
// or not any program runs; then each posts the editor's notification (TNDAddTimer, TNDChangeTimer,
// TNDRemoveTimer, TNDPauseTimer, TNDResumeTimer, TNDRestartTimer) so that a running companion and editor
// follow. A pause of a paused timer, or a resume of a counting one, changes nothing and posts nothing.
// `arguments` are those after the word "timer". Returns the exit status: 0 when done, 1 when the settings
// file cannot be read or written or the list does not allow it (a timer that has ended cannot be paused), 2
// for arguments it cannot use or a row that names no timer (one line on standard error names the problem;
// nothing is stored).
int runTimerCommand(const CommandLine::Command &command, const QStringList &arguments,
                    CommandLine::Call &call);

// The command's usage, for tindral-clock's own help.
inline constexpr char kTimerUsage[] =
    "tindral-clock timer list|add|change|remove|pause|resume|restart [--row N] [OPTION...]";

struct TimerCommandOptions {
    bool help = false;
    QString command;
    std::optional<int64_t> row;
    std::optional<QString> title;
    std::optional<uint32_t> duration;
    std::optional<bool> ic;
    std::optional<QByteArray> color; // archived (ColorData, the form ColorArchive reads)
    std::optional<double> transparency;
    std::optional<bool> repeat;
    std::optional<KestmoorEvents::Event> until; // the duration counts until its next moment
    bool json = false;
};

// The arguments, or nothing with the problem in `problem`.
std::optional<TimerCommandOptions> timerCommandOptions(const QStringList &arguments, QString *problem);

// The record that add (no `base`) or change (`base`: the record at the row, when it can be read) stores at
// `row` at the moment `now`: every field the options do not give is the base's, or the editor's when nothing
// is selected; --until gives the duration from `now` to the event's next moment, in the timer's own kind.
TNDTimerRecord timerCommandRecord(const TimerCommandOptions &options,
                                  const std::optional<TNDTimerRecord> &base, int64_t row, double now);

// The list at `now`, as "timer list" prints it: one line per timer, or a JSON array.
QString timerListText(const TNDTimerStore::List &list, double now);
QByteArray timerListJson(const TNDTimerStore::List &list, double now);

// The text of tindral-clock timer --help.
QString timerCommandHelp();
