#pragma once

#include <QString>
#include <QStringList>

#include <span>

// tindral-clock's command line: its commands, each with its usage line, and the one way in. Every command
// answers --help (or -h) with its own usage and leaves with status 0; everything it says on standard error
// begins with its prefix (CommandMessages).
namespace CommandLine {

struct Command {
    const char *word;
    const char *usage;                        // one line or more, "tindral-clock next EVENT ..."
    int (*run)(const QStringList &arguments); // the arguments after the word; returns the exit status
};
std::span<const Command> commands();
bool isCommand(const QString &word);

// Runs what `arguments` (the program's, without its own name) ask for: the command their first word names,
// or the clock itself. Returns the exit status.
int run(const QStringList &arguments);

} // namespace CommandLine
