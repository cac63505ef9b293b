#pragma once

#include <QString>

#include <functional>
#include <optional>

// Makes every message the program writes through Qt's logging (qWarning and the like, Qt's own included)
// begin with the program's name and ": ", so that a line on standard error says which program said it:
// "TindralMenu: StatusItem: this desktop has no status area". The rest of the line is Qt's own, shaped by
// QT_MESSAGE_PATTERN where that is set. A later call gives a new beginning (tindral-clock names its command
// once it knows it).
//
// A flood says one line, not thousands: a warning (or critical message) is said at most once in
// kQuietSeconds. Warnings count as the same when their texts differ in numbers only, as a flood's do ("entry
// 7", a sender ":1.42"), and each is held back for its own minute, so that other warnings still get through.
// When the minute is over, one line tells how many were held back, with the text of the last of them:
// "TindralMenu: 999 more times in the last minute: A notification from :1.42 was refused: ...". That line
// comes with the next message said after the minute, or from the event loop a minute on, or as the program
// ends. At most kMostHeld different warnings are held back in a minute; beyond them the others are counted
// together. Debug and info messages are never held back. The minute is measured on Clock::monotonicNow().
namespace MessagePrefix {

constexpr double kQuietSeconds = 60.0;
constexpr int kMostHeld = 100;

void install(const QString &name);

// A check made before a warning, critical or fatal message is said: when it gives a line, the program is past
// saving (its X display went away, say) and Qt, which says such a message then, would go on to end it by
// exit() or abort() amid objects that still use the lost connection. The check's line is said instead of the
// message, after the counts held back, and the program ends at once with status 1. Set by the program's start
// (DesktopStart); nothing is checked until then.
using EndCheck = std::function<std::optional<QString>()>;
void setEndCheck(EndCheck check);

// Says the count lines of the warnings held back, whether or not their minute is over. The program's end
// does it by itself.
void tellHeldBack();

} // namespace MessagePrefix
