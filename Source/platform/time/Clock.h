#pragma once

#include <QString>

#include <functional>

// The one place that asks for "now". Every owner takes the moment through these functions, so a test can fix
// it by installing its own source.
//
// A test that runs a whole program sets its wall clock from outside: when the environment variable
// TINDRAL_TEST_NOW_FILE names a file, now() is the number of OOC seconds that file holds, run on by
// monotonicNow() from the call that first read that number. A second number on the same line fixes where
// it runs from: "MOMENT MONOTONIC" reads MOMENT when monotonicNow() reads MONOTONIC (on Linux both processes
// read the same CLOCK_BOOTTIME), so the test knows the program's wall clock exactly. Writing other numbers
// moves the running program's wall clock at once (a suspend, a change of the clock). A file that is missing
// or holds anything else gives the system's clock. Tests only: nothing else sets the variable.
namespace Clock {

// Seconds since 1970-01-01 00:00:00 UTC, fraction included.
double now();
// Seconds on a clock that changes of the wall clock never move and that goes on while the machine is
// suspended (where the system offers one); only differences mean anything.
double monotonicNow();

void setNowFunction(std::function<double()> source);
void setMonotonicFunction(std::function<double()> source);
// The milliseconds a QTimer started at `now` (a reading of now()) waits so that now() has reached `moment`
// when it fires: the wall clock reads whole milliseconds, so the distance rounded up and one more. At least
// 1; at most a day, after which the owner looks again and arms its timer anew (QTimer counts in an int).
int millisecondsUntil(double moment, double now);

// Back to the system's clocks (the wall clock of TINDRAL_TEST_NOW_FILE where it is set).
void reset();
// The file TINDRAL_TEST_NOW_FILE names, or nothing: a change of it is a jump of the wall clock.
QString testNowFile();

} // namespace Clock
