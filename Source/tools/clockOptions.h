#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/KestmoorEvents.h"
#include "tools/commandOptions.h"

#include <cstdint>
#include <optional>
#include <utility>

class TNDKestmoorDate;

// The options tindral-clock's clock commands share (the clock itself, next, convert): the moment, the IC
// seconds offset and the user's formats, read the same way by each.
namespace ClockOptions {

using CommandOptions::Argument;

using CommandOptions::UsageError;

struct Shared {
    std::optional<double> at;
    std::optional<int32_t> offset;
    std::optional<QString> timeFormat;
    std::optional<QString> dateFormat;
    std::optional<QStringList> amPm;
    std::optional<QVariantMap> switches;
};

// A number of OOC seconds given to `option`: finite, fraction allowed. Throws UsageError.
double parseSeconds(const QString &option, const QString &text);

// The event a word names (KestmoorEvents::parse); the problem after "`option`: " when an option gave it.
KestmoorEvents::Event parseEvent(const QString &text, const QString &option = {});

// The readings of the shared options' values. Each throws UsageError.
int32_t parseOffset(const QString &text);
QVariantMap parseSwitches(const QString &text);

// The shared options as rows of a command's table, for options that hold them in `shared`; --at in a row of
// its own, for the commands that take a moment. A value given twice: the last counts.
template <typename Options>
inline constexpr CommandOptions::Option<Options> kRows[] = {
    {"--offset", [](Options &o, const Argument &a) { o.shared.offset = parseOffset(a.value()); }},
    {"--time-format", [](Options &o, const Argument &a) { o.shared.timeFormat = a.value(); }},
    {"--date-format", [](Options &o, const Argument &a) { o.shared.dateFormat = a.value(); }},
    {"--am-pm", [](Options &o, const Argument &a) { o.shared.amPm = a.value().split(u','); }},
    {"--show", [](Options &o, const Argument &a) { o.shared.switches = parseSwitches(a.value()); }},
};
template <typename Options>
inline constexpr CommandOptions::Option<Options> kMomentRow[] = {
    {"--at", [](Options &o, const Argument &a) { o.shared.at = parseSeconds(a.name, a.value()); }},
};

// The refusal of a moment so far from 1970 that the IC year does not fit in 32 bits.
UsageError momentTooFarOut(double at);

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
