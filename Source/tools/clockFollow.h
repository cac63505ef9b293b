#pragma once

#include <QString>

#include <functional>
#include <optional>

// tindral-clock --follow: the clock's text at start and again each time it changes, a line each, flushed,
// for a status bar or an overlay that reads a program's lines. Between two changes the program sleeps: one
// wake-up per change, armed for the moment the text next changes; as in the companion's title, a line
// follows the one before no sooner than the update interval (updateTimerInterval, a second by default), so
// IC seconds give a line a second. A change of the IC seconds offset (its
// notification), of the settings file (the formats), of the desktop clock's switches or of the wall clock
// is shown at once. SIGTERM and SIGINT end it with status 0, and so does a closed pipe, at the next line.
namespace ClockFollow {

struct Text {
    // The line for the clock refreshed at `now`. A UsageError (a moment the clock cannot show) ends the
    // program with its message and status 2.
    std::function<QString(double now)> at;
    // The first moment from `from` on at which the line shown at the last refresh may read otherwise;
    // nothing for never (only a change of the settings then wakes the program).
    std::function<std::optional<double>(double from)> nextChange;
    // Whether to take the desktop clock's switches anew when they change (not when --show gave them).
    bool followSwitches = true;
};

// Runs until stopped; returns the exit status. Makes the application object when there is none.
int run(const Text &text);

} // namespace ClockFollow
