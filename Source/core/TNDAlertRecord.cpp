/*
 * Reads and writes one alert as a settings dictionary, words it for the user and finds when it
 * next fires. fromMap checks the keys in a fixed order (event, lead, repeats, enabled, note) and
 * stops at the first problem, so a Reading names only one. toMap writes the same five keys back,
 * the event as its name and the lead as a 64-bit integer. The strings are only marked with
 * QT_TRANSLATE_NOOP in the "TNDAlertRecord" context, so the tables stay compile-time data, and say
 * translates them when shown.
 */
#include "core/TNDAlertRecord.h"

#include "core/ClockNotation.h"
#include "core/TNDContract.h"
#include "platform/settings/NumberValues.h"
#include "platform/settings/PropertyList.h"

#include <QCoreApplication>

namespace {

//: %1 the number of minutes an alert comes before its event
constexpr char kLeadText[] = QT_TRANSLATE_NOOP("TNDAlertRecord", "%1 min");
//: an alert that is told once, then turned off
constexpr char kOnceText[] = QT_TRANSLATE_NOOP("TNDAlertRecord", "Once");
//: an alert that is told at every occurrence of its event
constexpr char kEveryText[] = QT_TRANSLATE_NOOP("TNDAlertRecord", "Every time");
//: an alert that is turned on
constexpr char kOnText[] = QT_TRANSLATE_NOOP("TNDAlertRecord", "On");
//: an alert that is turned off
constexpr char kOffText[] = QT_TRANSLATE_NOOP("TNDAlertRecord", "Off");

// The events' titles, as KestmoorEvents::title writes them in English.
struct EventTitle {
    KestmoorEvents::Kind kind;
    const char *title;
};
// ICTime and LunarDay have no row here: their titles carry a value, and eventTitle words them
// before it searches this table.
constexpr EventTitle kEventTitles[] = {
    {KestmoorEvents::Kind::Sunrise, QT_TRANSLATE_NOOP("TNDAlertRecord", "Sunrise")},
    {KestmoorEvents::Kind::Sunset, QT_TRANSLATE_NOOP("TNDAlertRecord", "Sunset")},
    {KestmoorEvents::Kind::FullMoonStart, QT_TRANSLATE_NOOP("TNDAlertRecord", "Full moon start")},
    {KestmoorEvents::Kind::FullMoonNoon, QT_TRANSLATE_NOOP("TNDAlertRecord", "Full moon noon")},
    {KestmoorEvents::Kind::FullMoonEnd, QT_TRANSLATE_NOOP("TNDAlertRecord", "Full moon end")},
    //: the weekly opening of the Coliseum (the game's name for its arena)
    {KestmoorEvents::Kind::Coliseum, QT_TRANSLATE_NOOP("TNDAlertRecord", "Coliseum opening")},
    {KestmoorEvents::Kind::NewMoon, QT_TRANSLATE_NOOP("TNDAlertRecord", "New moon")},
};
//: %1 an IC time of day, "19:00"
constexpr char kICTimeTitle[] = QT_TRANSLATE_NOOP("TNDAlertRecord", "IC time %1");
//: %1 a day of the lunar cycle, 1 to 28
constexpr char kLunarDayTitle[] = QT_TRANSLATE_NOOP("TNDAlertRecord", "Lunar day %1");

// Looks a marked string up at call time in the context the marks above use; without a translation
// Qt returns the English source.
QString say(const char *source) {
    return QCoreApplication::translate("TNDAlertRecord", source);
}

QString key(const char *name) {
    return QString::fromLatin1(name);
}

// Names the key, the kind found as PropertyList::kindOf words it, and the kind expected.
QString wrongKind(const char *name, const QVariant &value, const char *expected) {
    return QStringLiteral("the alert's \"%1\" is %2, not %3")
        .arg(key(name), PropertyList::kindOf(value), QString::fromLatin1(expected));
}

// A boolean, or the 0 or 1 some writers keep one as.
std::optional<bool> boolean(const QVariant &value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const NumberValues::Reading integer = NumberValues::read(value);
    // valueOr(-1) turns an unread value into -1, which matches neither test, so only a number read
    // as exactly 0 or 1 counts; 2, -1 or a string gives nothing.
    if (integer.valueOr(-1) == 0 || integer.valueOr(-1) == 1)
        return *integer.value == 1;
    return std::nullopt;
}

} // namespace

TNDAlertRecord::TNDAlertRecord(KestmoorEvents::Event event, int32_t leadMinutes, bool repeats, bool enabled,
                               QString note)
    : m_event(event)
    , m_leadMinutes(leadMinutes)
    , m_repeats(repeats)
    , m_enabled(enabled)
    , m_note(std::move(note)) {}

TNDAlertRecord::Reading TNDAlertRecord::fromMap(const QVariantMap &map) {
    Reading reading;
    // Moves the problem into the reading and returns it with its record still empty, so each
    // failed check ends the read.
    const auto fail = [&](QString problem) {
        reading.problem = std::move(problem);
        return reading;
    };

    const QVariant event = map.value(key(TND::kAlertEventKey));
    if (!event.isValid())
        return fail(QStringLiteral("the alert has no \"%1\"").arg(key(TND::kAlertEventKey)));
    if (event.typeId() != QMetaType::QString)
        return fail(wrongKind(TND::kAlertEventKey, event, "a string"));
    const KestmoorEvents::Parsed parsed = KestmoorEvents::parse(event.toString().toStdString());
    if (!parsed.event)
        return fail(QStringLiteral("the alert's \"%1\": %2")
                        .arg(key(TND::kAlertEventKey), QString::fromStdString(parsed.problem)));

    const QVariant lead = map.value(key(TND::kAlertLeadKey));
    if (!lead.isValid())
        return fail(QStringLiteral("the alert has no \"%1\"").arg(key(TND::kAlertLeadKey)));
    // A value that is no number at all is of the wrong kind; a number that cannot be read as a
    // whole number in range, or lies outside 0 to 1440, is a range problem quoted as stored: 1441
    // gives "... is 1441 minutes, outside 0 to 1440".
    const NumberValues::Reading minutes = NumberValues::read(lead);
    if (!minutes.isRead() && !minutes.isOutOfRange())
        return fail(wrongKind(TND::kAlertLeadKey, lead, "a whole number of minutes"));
    if (!minutes.isRead() || *minutes.value < 0 || *minutes.value > kMaxLeadMinutes)
        return fail(QStringLiteral("the alert's \"%1\" is %2 minutes, outside 0 to %3")
                        .arg(key(TND::kAlertLeadKey), lead.toString())
                        .arg(kMaxLeadMinutes));

    // flags[0] is repeats and flags[1] enabled, the order the constructor takes them in below.
    std::optional<bool> flags[2];
    const char *flagKeys[2] = {TND::kAlertRepeatsKey, TND::kAlertEnabledKey};
    for (int i = 0; i < 2; ++i) {
        const QVariant value = map.value(key(flagKeys[i]));
        if (!value.isValid())
            return fail(QStringLiteral("the alert has no \"%1\"").arg(key(flagKeys[i])));
        flags[i] = boolean(value);
        if (!flags[i])
            return fail(wrongKind(flagKeys[i], value, "a boolean"));
    }

    // A missing note defaults to an empty string and passes; a note of any other kind fails.
    const QVariant note = map.value(key(TND::kAlertNoteKey), QString());
    if (note.typeId() != QMetaType::QString)
        return fail(wrongKind(TND::kAlertNoteKey, note, "a string"));
    // noteProblem's text begins with "is", so this reads "the alert's "note" is 1001 characters
    // long, ...".
    if (const std::optional<QString> tooLong = noteProblem(note.toString()))
        return fail(QStringLiteral("the alert's \"%1\" %2").arg(key(TND::kAlertNoteKey), *tooLong));

    // The cast cannot lose anything: the lead was checked to lie within 0 to kMaxLeadMinutes.
    reading.record =
        TNDAlertRecord(*parsed.event, int32_t(*minutes.value), *flags[0], *flags[1], note.toString());
    return reading;
}

std::optional<QString> TNDAlertRecord::noteProblem(const QString &note) {
    if (note.size() <= kMaxNoteLength)
        return std::nullopt;
    return QStringLiteral("is %1 characters long, more than the %2 an alert's note may have")
        .arg(note.size())
        .arg(kMaxNoteLength);
}

QVariantMap TNDAlertRecord::toMap() const {
    return {
        {key(TND::kAlertEventKey), eventName()}, {key(TND::kAlertLeadKey), qint64(m_leadMinutes)},
        {key(TND::kAlertRepeatsKey), m_repeats}, {key(TND::kAlertEnabledKey), m_enabled},
        {key(TND::kAlertNoteKey), m_note},
    };
}

TNDAlertRecord::Due TNDAlertRecord::nextDue(double after, KestmoorCalendar::Corrections corrections) const {
    const double lead = double(m_leadMinutes) * 60.0;
    // Searching for the event strictly after after + lead keeps the alert moment strictly after
    // `after`. With a 15-minute lead (900 s) and after = 1000, the event is sought after 1900; one
    // at 5000 gives alertMoment 4100 and eventMoment 5000. When no occurrence is found, nextMoment
    // returns after + lead, so alertMoment equals `after`.
    const double event = KestmoorEvents::nextMoment(m_event, after + lead, corrections);
    return {event - lead, event};
}

QString TNDAlertRecord::eventName() const {
    return QString::fromStdString(KestmoorEvents::name(m_event));
}

QString TNDAlertRecord::eventTitle() const {
    return eventTitle(m_event);
}

QString TNDAlertRecord::eventTitle(const KestmoorEvents::Event &event) {
    if (event.kind == KestmoorEvents::Kind::ICTime)
        return say(kICTimeTitle)
            .arg(QString::fromStdString(
                ClockNotation::format(int64_t(event.minuteOfDay) * 60, ClockNotation::kMinuteOfDay)));
    if (event.kind == KestmoorEvents::Kind::LunarDay)
        return say(kLunarDayTitle).arg(event.lunarDay);
    for (const EventTitle &each : kEventTitles) {
        if (each.kind == event.kind)
            return say(each.title);
    }
    // Any kind missing from the table is titled in English by KestmoorEvents.
    return QString::fromStdString(KestmoorEvents::title(event));
}

QString TNDAlertRecord::leadText() const {
    return say(kLeadText).arg(m_leadMinutes);
}

QString TNDAlertRecord::repeatsText() const {
    return say(m_repeats ? kEveryText : kOnceText);
}

QString TNDAlertRecord::enabledText() const {
    return say(m_enabled ? kOnText : kOffText);
}
