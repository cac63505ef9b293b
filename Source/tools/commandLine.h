#pragma once

#include <QStringList>

// tindral-clock's command line: the table of its commands and the one way in. Every command answers --help
// (or -h) with its own usage and leaves with status 0; everything it says on standard error begins with its
// prefix (CommandMessages).
namespace CommandLine {

// Runs what `arguments` (the program's, without its own name) ask for: the command their first word names,
// or the clock itself. Returns the exit status.
int run(const QStringList &arguments);

} // namespace CommandLine
