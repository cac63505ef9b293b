#pragma once

#include "tools/commandRunner.h"

#include <QString>
#include <QStringList>

// tindral-clock settings: the shared settings file from a terminal or a script, through the same user
// defaults and the same table of settings (TNDSettings) the programs use. `arguments` are those after the
// command word.
//
//   get [KEY]             the value in force as JSON (data as base64), and on standard error when it is the
//                         default and why; without KEY the whole file as it is
//   set KEY VALUE         VALUE typed by its look (see CommandValues)
//   set --json KEY JSON   a JSON value, for lists, dictionaries, data, or a string that looks like a number
//   set --force ...       a key outside the table is stored too; a key of the table is always checked
//   remove KEY
//   list [--json]         every key of the table with its type, range, default and value in force
//
// A change of a key that Tindral announces when it changes it (the offset, the period, the alerts) is
// announced the same way on the session bus, so that running programs follow; with no bus it is only stored.
//
// A value a key of the table does not take as it is, and a key outside the table without --force, are refused
// with a usage error naming what the key takes. Returns the exit status: 0 done, 1 not done (the key is not
// set, the file could not be written), 2 a usage error (told in one line on standard error; nothing stored).
int runSettingsCommand(const CommandLine::Command &command, const QStringList &arguments,
                       CommandLine::Call &call);

// The text of tindral-clock settings --help.
QString settingsCommandHelp();

inline constexpr char kSettingsUsage[] =
    "tindral-clock settings get [KEY] | set [--force] [--json] KEY VALUE | remove KEY | list [--json]";
