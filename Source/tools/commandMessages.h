#pragma once

#include <QString>
#include <QStringList>

// What tindral-clock says on standard error: one line a message, beginning with the program and its command,
// "tindral-clock next: --count: 'x' is not a whole number from 1 to 10000", or "tindral-clock: " for the
// clock itself. The platform's warnings that reach Qt's logging begin the same way (MessagePrefix), once the
// command line has named its command.
namespace CommandMessages {

// "tindral-clock next", or "tindral-clock" for no command.
QString name(const QString &command);
// name() and ": ".
QString prefix(const QString &command);

// One line on standard error, after the prefix of `command`.
void say(const QString &command, const QString &message);
// say(), and the exit status of arguments that cannot be used: 2.
int usageError(const QString &command, const QString &message);

// --help or -h, which every command answers with its own usage.
bool isHelp(const QString &argument);

// The answer to --version, "tindral-clock 1.2.3\n", as the window programs give theirs.
QString versionLine();

// `words` joined by ", " for a help text, in lines of at most 110 characters, each after the first starting
// `indent` blanks in; the first line is taken to start there too.
QString wrappedList(const QStringList &words, qsizetype indent);

// The word of `candidates` closest to a misspelt `word`, when it is close (at most a third of its letters
// apart, case aside); otherwise nothing.
QString closest(const QString &word, const QStringList &candidates);

} // namespace CommandMessages
