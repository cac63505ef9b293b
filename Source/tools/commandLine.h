#pragma once

#include <QStringList>

#include <memory>

class QCoreApplication;

// tindral-clock's command line: the table of its commands and the one way in. Every command answers --help
// (or -h) with its own usage and leaves with status 0; everything it says on standard error begins with its
// prefix (CommandMessages).
namespace CommandLine {

// When the translations of the texts for a person (help, messages) are loaded, in the language of the
// settings file or else the desktop's.
enum class LoadTranslations {
    Now,         // at the start, into the caller's application object
    WhenSpeaking // only once there is help or a refusal to print: then with an application object of their
                 // own
};

// Runs what `arguments` (the program's, without its own name) ask for: the command their first word names,
// or the clock itself. Returns the exit status.
int run(const QStringList &arguments, LoadTranslations translations);

// The program's arguments, without its own name.
QStringList arguments(int argc, char *argv[]);
// Whether `arguments` name a command or --follow, which run with an application object (the bus, watched
// files). The clock's one-off outputs do without one: a status bar starts them again and again, and the
// application's start would be a good part of their cost.
bool needsApplication(const QStringList &arguments);
// The caller's application object, or one of our own for as long as the command runs.
std::unique_ptr<QCoreApplication> applicationIfNone();

} // namespace CommandLine
