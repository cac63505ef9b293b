/*
 * Turns the texts of tindral-clock's shared clock options into values. Each refusal is a
 * UsageError whose one-line message is translated in the clockOptions context and names the
 * option. The readers run from the option rows as each argument is met, so a bad value stops the
 * reading there. preparedClock then writes the given formats into the user defaults with
 * setVolatileValue and sets the offset and the switches on the shared clock, before the command
 * refreshes it. The rest serves the commands' output: event names, doubles for JSON and the shared
 * help lines.
 */
#include "tools/clockOptions.h"
#include "tools/commandMessages.h"
#include "tools/commandValues.h"

#include "core/KestmoorEvents.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDSettings.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/ClockSwitches.h"
#include "platform/time/InternationalSettings.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(clockOptions)
};

} // namespace

namespace ClockOptions {

namespace {

QStringList eventNameList() {
    QStringList names;
    for (const std::string &name : KestmoorEvents::names())
        names << QString::fromStdString(name);
    return names;
}

} // namespace

// The problem text from KestmoorEvents::parse is used as is, and an option is put before it. For
// example, option "--x" and problem P give the message "--x: P".
KestmoorEvents::Event parseEvent(const QString &text, const QString &option) {
    const KestmoorEvents::Parsed parsed = KestmoorEvents::parse(text.toStdString());
    if (!parsed.event) {
        const QString problem = QString::fromStdString(parsed.problem);
        throw UsageError{option.isEmpty() ? problem : option + QStringLiteral(": ") + problem};
    }
    return *parsed.event;
}

// The offset as the setting's own row reads it, so that --offset takes what the settings file takes.
int32_t parseOffset(const QString &text) {
    // valueToStore fills `problem` when it refuses the text. The value it accepts is narrowed to
    // 32 bits by the cast in the return.
    QString problem;
    const std::optional<QVariant> offset =
        TNDSettings::valueToStore(TNDSettings::Key::ICSecondsOffset, QVariant(text), &problem);
    if (!offset)
        throw UsageError{QStringLiteral("--offset %1").arg(problem)};
    return int32_t(offset->toLongLong());
}

QVariantMap parseSwitches(const QString &text) {
    const QString seconds = QString::fromLatin1(ClockSwitches::kDisplaySeconds);
    const QString ampm = QString::fromLatin1(ClockSwitches::kAppendAMPM);
    const QString weekday = QString::fromLatin1(ClockSwitches::kShowDay);
    // Every switch starts off, so --show names all the switches that are on and replaces the
    // desktop's as a whole. For example, "seconds, weekday" turns seconds and weekday on and ampm
    // off, and an empty list turns all three off.
    QVariantMap switches{{seconds, false}, {ampm, false}, {weekday, false}};
    const QStringList names = text.split(u',', Qt::SkipEmptyParts);
    for (const QString &raw : names) {
        // Trimming turns " " between two commas into an empty name, which is passed over just as
        // SkipEmptyParts passes over ",,". A name given twice is simply on.
        const QString name = raw.trimmed();
        if (name == QLatin1String("seconds"))
            switches[seconds] = true;
        else if (name == QLatin1String("ampm"))
            switches[ampm] = true;
        else if (name == QLatin1String("weekday"))
            switches[weekday] = true;
        else if (!name.isEmpty())
            throw UsageError{Texts::tr("--show: unknown switch '%1' (choose from seconds, ampm, weekday)")
                                 .arg(CommandValues::quoted(name))};
    }
    return switches;
}

double parseSeconds(const QString &option, const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A number past the largest double is refused as one, by the infinity Qt gives for it.
    if (!ok && std::isinf(value))
        throw UsageError{(value > 0 ? Texts::tr("%1: '%2' is too large a number of seconds")
                                    : Texts::tr("%1: '%2' is too far below 0 for a number of seconds"))
                             .arg(option, CommandValues::quoted(text))};
    // Any other text Qt cannot read, such as "1s" or an empty one, is refused here.
    if (!ok)
        throw UsageError{
            Texts::tr("%1: '%2' is not a number of seconds").arg(option, CommandValues::quoted(text))};
    // A text read with ok set that still gives no finite value is refused by this last check.
    if (!std::isfinite(value))
        throw UsageError{
            Texts::tr("%1: '%2' is not a finite number of seconds").arg(option, CommandValues::quoted(text))};
    return value;
}

UsageError momentTooFarOut(double at) {
    // QString::number writes the moment with six significant digits, so 1e300 reads "1e+300".
    return UsageError{Texts::tr("--at: %1 lies so far out that the IC year does not fit in 32 bits")
                          .arg(QString::number(at))};
}

TNDKestmoorDate *preparedClock(const Shared &options) {
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Only the formats given are replaced; each one left out stays as the user set it.
    if (options.timeFormat)
        defaults.setVolatileValue(QString::fromLatin1(InternationalSettings::kTimeFormatKey),
                                  *options.timeFormat);
    if (options.dateFormat)
        defaults.setVolatileValue(QString::fromLatin1(InternationalSettings::kShortDateFormatKey),
                                  *options.dateFormat);
    if (options.amPm)
        defaults.setVolatileValue(QString::fromLatin1(InternationalSettings::kAMPMDesignationKey),
                                  *options.amPm);

    TNDKestmoorDate *clock = TNDKestmoorDate::sharedDate();
    // The daylight-saving correction is set on every run. The offset and the switches are set only
    // when given; otherwise the clock keeps the ones it has.
    clock->setDaylightSavings(KestmoorCalendar::kDaylightSavings);
    if (options.offset)
        clock->setIcSecondsOffset(*options.offset);
    if (options.switches)
        clock->setExtraPreferences(*options.switches);
    return clock;
}

QString eventNames() {
    return eventNameList().join(QStringLiteral(", "));
}

QString wrappedEventNames(qsizetype indent) {
    return CommandMessages::wrappedList(eventNameList(), indent);
}

QString jsonDouble(double value) {
    // For example, 0.1 is written "0.10000000000000001", which reads back as the same double.
    return QString::asprintf("%.17g", value);
}

QString help(bool takesMoment) {
    QString text;
    if (takesMoment)
        text += Texts::tr(
            "  --at SECONDS          the OOC moment, seconds since 1970-01-01 00:00:00 UTC, fraction allowed "
            "(default: now)\n");
    // The placeholders take the settings keys, so the help names the key each default comes from.
    text +=
        Texts::tr("  --offset N            the IC seconds offset, a whole number (default: \"%1\" of the "
                  "settings file)\n"
                  "  --time-format F       the time format (default: %2, or the locale's)\n"
                  "  --date-format F       the short date format (default: %3, or the locale's)\n"
                  "  --am-pm AM,PM         the morning and afternoon designators; fewer than two means none\n"
                  "  --show LIST           the clock switches that are on, from: seconds, ampm, weekday\n"
                  "  --help                this text\n")
            .arg(QString::fromLatin1(TND::kICSecondsOffsetKey),
                 QString::fromLatin1(InternationalSettings::kTimeFormatKey),
                 QString::fromLatin1(InternationalSettings::kShortDateFormatKey));
    return text;
}

} // namespace ClockOptions
