#pragma once

#include "tools/commandRunner.h"

#include <QString>
#include <QStringList>

// tindral-clock convert: real and in-game moments and spans of time, one into the other, for scripts.
//
//   --to-ic 'YYYY-MM-DD HH:MM[:SS[.fff]][ZONE]'  a real local moment (or one with a zone: Z, +02:00, -0500)
//                                               to the IC weekday, date and time
//   --to-ooc 'YEAR DAY HH:MM[:SS[.fff]]'        IC year (0 on), day of the year (1 to 360) and IC time to
//                                               the real moment
//   --duration-to-ic SECONDS, --duration-to-ooc SECONDS
//                                               a span of real seconds as IC seconds, and back (45/11)
//   --json                                      the answer as a JSON object, doubles with 17 digits
//
// `arguments` are those after the word "convert". Its exit status: 0, or 2 for input it cannot use (one line
// on standard error names the problem).
int runConvertCommand(const CommandLine::Command &command, const QStringList &arguments,
                      CommandLine::Call &call);

// The text of tindral-clock convert --help.
QString convertCommandHelp();

inline constexpr char kConvertUsage[] =
    "tindral-clock convert --to-ic 'YYYY-MM-DD HH:MM[:SS]' | --to-ooc 'YEAR DAY HH:MM[:SS]' |\n"
    "      --duration-to-ic SECONDS | --duration-to-ooc SECONDS [--json]";
