#pragma once

#include "tools/commandRunner.h"

#include <QString>
#include <QStringList>

// tindral-clock next EVENT: the next real moments of an in-game event strictly after a moment, one line each
// in the user's OOC format, or with --json a list of {"at": OOC seconds, "ic": the IC clock text without the
// weekday}. The moments are those the alerts use (KestmoorEvents). `arguments` are those after the word
// "next". Its exit status: 0, or 2 for arguments it cannot use (one line on standard error names the
// problem).
int runNextCommand(const CommandLine::Command &command, const QStringList &arguments,
                   CommandLine::Call &call);

// The text of tindral-clock next --help.
QString nextCommandHelp();

inline constexpr char kNextUsage[] =
    "tindral-clock next EVENT [--count N] [--at SECONDS] [--offset N] [--json]";
