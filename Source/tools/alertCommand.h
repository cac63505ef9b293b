#pragma once

#include "tools/commandRunner.h"

#include <QString>
#include <QStringList>

// tindral-clock alert list|add|change|remove: the alerts at in-game events, read and edited in the settings
// file through TNDAlertStore as the main application's Alerts page edits them, whether or not Tindral or the
// companion runs. An edit is announced with TNDAlertsChanged, so that running programs follow it at once;
// programs started later read the file.
//
// `arguments` are those after the word "alert". Returns the exit status: 0 done; 1 the settings file could
// not be written, or the entry changed under the command; 2 a request it refuses (an unknown event, a lead
// out of range, a row that does not exist, a full list, arguments it cannot use), told in one line on
// standard error, with nothing stored.
int runAlertCommand(const CommandLine::Command &command, const QStringList &arguments,
                    CommandLine::Call &call);

// The text of tindral-clock alert --help.
QString alertCommandHelp();

inline constexpr char kAlertUsage[] = "tindral-clock alert list|add|change|remove [ARGUMENT...]";
