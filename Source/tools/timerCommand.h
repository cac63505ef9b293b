#pragma once

#include "core/TNDTimerRecord.h"
#include "core/TNDTimerStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// tindral-clock timer list|add|change|remove: a front end to the timer store, as the main application's timer
// editor is. "list" prints the timers with their state and time left (--json for scripts); "add", "change"
// and "remove" change the stored list as the editor's Add, Change and Delete do, whether or not any program
// runs, and then post the editor's notification (TNDAddTimer, TNDChangeTimer, TNDRemoveTimer) so that a
// running companion and editor follow. `arguments` are those after the word "timer". Returns the exit
// status: 0 when done, 1 when the settings file cannot be read or written, 2 for arguments it cannot use or a
// row that names no timer (one line on standard error names the problem; nothing is stored).
int runTimerCommand(const QStringList &arguments);

struct TimerCommandOptions {
    QString command;
    std::optional<int64_t> row;
    std::optional<QString> title;
    std::optional<uint32_t> duration;
    std::optional<bool> ic;
    std::optional<QByteArray> color; // archived (ColorArchive)
    std::optional<double> transparency;
    bool json = false;
};

// The arguments (without --help), or nothing with the problem in `problem`.
std::optional<TimerCommandOptions> timerCommandOptions(const QStringList &arguments, QString *problem);

// The record that add (no `base`) or change (`base`: the record at the row, when it can be read) stores at
// `row`: every field the options do not give is the base's, or the editor's when nothing is selected.
TNDTimerRecord timerCommandRecord(const TimerCommandOptions &options,
                                  const std::optional<TNDTimerRecord> &base, int64_t row);

// The list at `now`, as "timer list" prints it: one line per timer, or a JSON array.
QString timerListText(const TNDTimerStore::List &list, double now);
QByteArray timerListJson(const TNDTimerStore::List &list, double now);

// The text of tindral-clock timer --help.
QString timerCommandHelp();
