#pragma once

#include "tools/commandRunner.h"

#include <QString>
#include <QStringList>

// tindral-clock post and listen: the system-wide notifications from a terminal or a script. `arguments` are
// those after the command word. Each returns the program's exit status: 0 done, 1 failed (no bus, a value
// that cannot be sent, the bus gone), 2 a usage error or a refusal (told in one line on standard error). A
// QCoreApplication is made when the caller has none.

// post [--any] NAME [KEY=VALUE | KEY:=JSON | :=JSON-OBJECT]...
//   Posts NAME with the user info built from the arguments, in order. KEY=VALUE types VALUE by its look,
//   KEY:=JSON takes a JSON value, and :=JSON-OBJECT takes a whole dictionary as the user info (the form of
//   TNDAddTimer, whose user info is the timer record itself); data is written {"$base64": "..."}
//   (see CommandValues). A name outside the programs' notifications, and a user info their receivers would
//   not take as it is (TNDNotifications), are refused unless --any says they are meant. Returns once the bus
//   has passed the notification on.
int runPostCommand(const CommandLine::Command &command, const QStringList &arguments,
                   CommandLine::Call &call);

// listen [NAME]...
//   Prints every notification that arrives, or those of the names given, as one JSON line
//   {"name": ..., "time": OOC seconds, "userInfo": {...}}, data as base64 strings. It ends on SIGINT or
//   SIGTERM (status 0, nothing said), or when the bus goes away (status 1, one line). Once it hears every
//   notification posted, it says "listening ..." on standard error.
int runListenCommand(const CommandLine::Command &command, const QStringList &arguments,
                     CommandLine::Call &call);

// The texts of post --help and listen --help.
QString postCommandHelp();
QString listenCommandHelp();

inline constexpr char kPostUsage[] =
    "tindral-clock post [--any] NAME [KEY=VALUE | KEY:=JSON | :=JSON-OBJECT]...";
inline constexpr char kListenUsage[] = "tindral-clock listen [NAME]...";
