#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// tindral-clock next EVENT: the next real moments of an in-game event strictly after a moment, one line each
// in the user's OOC format, or with --json a list of {"at": OOC seconds, "ic": the IC clock text without the
// weekday}. The moments are those the alerts use (KestmoorEvents). `arguments` are those after the word
// "next". Returns the exit status: 0, or 2 for arguments it cannot use (one line on `err` names the problem).
int runNextCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The text of tindral-clock next --help.
QString nextCommandHelp();

inline constexpr char kNextUsage[] =
    "tindral-clock next EVENT [--count N] [--at SECONDS] [--offset N] [--json]";
