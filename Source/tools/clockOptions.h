#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class TNDKestmoorDate;

// The options tindral-clock's clock commands share (the clock itself, next, convert): the moment, the IC
// seconds offset and the user's formats, read the same way by each.
namespace ClockOptions {

// Arguments a command cannot use; the message is one line naming the problem.
struct UsageError {
    QString message;
};

struct Shared {
    std::optional<double> at;
    std::optional<int32_t> offset;
    std::optional<QString> timeFormat;
    std::optional<QString> dateFormat;
    std::optional<QStringList> amPm;
    std::optional<QVariantMap> switches;
    bool help = false;
};

// One argument the shared options do not know. `name` is the option's name without an inline "=value", or
// the plain argument; `at` its place among the arguments; `value()` gives the option's value (after '=' or
// the next argument) and throws when there is none; `noValue()` throws when a value was given after '='.
struct Argument {
    QString name;
    qsizetype at;
    std::function<QString()> value;
    std::function<void()> noValue;
};
// Returns false for an argument the command does not know either.
using OtherArgument = std::function<bool(const Argument &argument)>;

// Gives `field` its value; an option given twice is refused. `name` is the option's.
template <typename T> void setOnce(std::optional<T> &field, const QString &name, T value) {
    if (field)
        throw UsageError{QStringLiteral("%1 is given twice").arg(name)};
    field = std::move(value);
}

// Reads `arguments`, handing every argument besides the shared options to `other`. Without `takesMoment`
// --at is refused as unknown. Throws UsageError.
Shared parse(const QStringList &arguments, bool takesMoment, const OtherArgument &other);

// A number of OOC seconds given to `option`: finite, fraction allowed. Throws UsageError.
double parseSeconds(const QString &option, const QString &text);

// Puts the formats of `options` in place of the user's for this run and returns the shared clock with the
// owners' daylight-saving correction and the offset of `options` (or the user's own). Not yet refreshed.
TNDKestmoorDate *preparedClock(const Shared &options);

// The names of the events (KestmoorEvents::names), joined by ", "; for the help, in lines of at most 110
// characters after `indent`.
QString eventNames();
QString wrappedEventNames(qsizetype indent);

// A double as the commands' JSON writes it: 17 significant digits, which read back to the same double.
QString jsonDouble(double value);

// The help lines of the shared options; `takesMoment` adds --at.
QString help(bool takesMoment);

} // namespace ClockOptions
