#pragma once

#include "core/KestmoorEvents.h"

#include <QString>

#include <optional>

class QComboBox;

// The in-game events a player picks from, the same way on every page that offers them (the Alerts page's
// event, the Timers page's "until"): a combo box whose items carry their event's kind, the two events with a
// value listed by what they are ("IC time", "Lunar day") with the value in a field of its own, and the IC
// time field read by the event names' own rule.
namespace eventPicker {

// Appends the events to `picker`, in the order they are listed, each item's data its Kind as an int.
void fill(QComboBox *picker);
// The kind of the item chosen; nothing for an item that carries none.
std::optional<KestmoorEvents::Kind> chosenKind(const QComboBox *picker);
// The index of the item of `kind`, or -1.
int indexOf(const QComboBox *picker, KestmoorEvents::Kind kind);

// The IC time field's text for an IC minute of the day: HH:MM, as the event's own name has it.
QString icTimeText(int minuteOfDay);
// The IC time event the field's text names, or the rule's refusal.
KestmoorEvents::Parsed icTimeEvent(const QString &fieldText);
// What is wrong with an IC time the rule refused, in the window's own words.
QString icTimeProblem(const QString &fieldText);

} // namespace eventPicker
