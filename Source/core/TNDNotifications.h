#pragma once

#include <QString>
#include <QVariantMap>

#include <span>

// The notifications the programs post to each other on the session bus, and what their receivers take from
// a user info. The checks are the receivers' own: the settings table for a notification that carries a
// setting (TNDSettings::readSent), the timer messages and the timer record's check for the timer
// notifications, and shownPage() below for TNDShowTimers. A sender that wants its notification taken as it
// is (tindral-clock post) asks problem() first.
namespace TNDNotifications {

// Every name, as TNDContract spells it.
std::span<const char *const> names();
bool isKnown(const QString &name);

// What the programs that hear `name` would not take as it is in `userInfo`, as one phrase naming the key
// ("\"updateInterval\" is -3, below 1"); empty when they take it all. Keys the contract does not list are
// never read, and pass. A position is checked for being one; whether the receiver's list reaches it is for
// the receiver to find.
QString problem(const QString &name, const QVariantMap &userInfo);

// TNDShowTimers: the page of the Timers/Alerts pane its "page" names. A user info without one names none, and
// the pane stays on the page it was on; one that names something else has a problem too.
enum class Page { Unnamed, Timers, Alerts };
struct ShownPage {
    Page page = Page::Unnamed;
    QString problem; // "its \"page\" names no page of the Timers/Alerts pane (calendar)"
};
ShownPage shownPage(const QVariantMap &userInfo);

} // namespace TNDNotifications
