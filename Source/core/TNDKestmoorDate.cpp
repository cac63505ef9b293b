/*
 * Turns a wall-clock moment into the in-character Kestmoor date and writes that date and its
 * coming events as text, through one shared clock that follows the IC seconds offset posted by the
 * main application's preferences. refreshWithTimeFrom1970 fills the date fields from OOC seconds
 * and the clock's corrections. refreshAllOthers then derives sunrise, sunset, coliseum, lunar day,
 * full moon and zodiac from those fields, so it has to come after it. The *WithFormat methods fill
 * a format's %1H, %H, %1I, %I, %M, %S and %p tokens in place for IC times, or hand the format to
 * CalendarFormat for OOC moments, while the cached display switches decide whether seconds, the
 * designator and the weekday appear. nextTimeTextChange finds the OOC moment at which a shown IC
 * time text would next change.
 */
#include "core/TNDKestmoorDate.h"

#include "core/ClockNotation.h"
#include "core/KestmoorCalendar.h"
#include "core/TNDContract.h"
#include "core/TNDSettings.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/time/CalendarFormat.h"
#include "platform/time/Clock.h"
#include "platform/time/ClockSwitches.h"
#include "platform/time/InternationalSettings.h"

#include <QTextBoundaryFinder>
#include <QtDebug>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Built once: the clock hands out the same strings at every refresh.
const QString kWeekdayNames[] = {QStringLiteral("Hoven"), QStringLiteral("Ilsar"), QStringLiteral("Jorvac"),
                                 QStringLiteral("Kemba"), QStringLiteral("Ostra"), QStringLiteral("Pellin"),
                                 QStringLiteral("Quarn")};
const QString kSeasonNames[] = {QStringLiteral("Winter"), QStringLiteral("Spring"), QStringLiteral("Summer"),
                                QStringLiteral("Autumn")};
// Thirteen entries, so zodiacName can take any index from 0 to 12; the symbols' names start at
// index 1.
const char *const kZodiacNames[] = {"0fake",
                                    "Varnold the Heronwing",
                                    "Tiberan the Rooster",
                                    "Sela D' Vorn the Warrior",
                                    "Bramwell the Pig",
                                    "Merovine the Centaur",
                                    "Ke'Varra the Mystic",
                                    "Harrow the Skelkin",
                                    "Tobin and Wessa the Shredders",
                                    "Cordelan the Ancient",
                                    "Mott the Rat",
                                    "Quillon The Cat",
                                    "Irwen the Healer"};

// A number written on the stack, so that filling a token allocates nothing.
class NumberText {
public:
    // Points into this object's own buffer, so it is valid only while the NumberText lives;
    // replaceFirst copies the characters into the text at once.
    QStringView view() const { return {m_chars, m_size}; }

    // In decimal, as QString::number writes it.
    static NumberText plain(int value) {
        NumberText text;
        text.add(value);
        return text;
    }
    // "0" and the number for 9 or less ("0%d"), the number alone from 10 on, as every clock text has it.
    static NumberText twoDigits(int value) {
        // ClockNotation writes the digits into the char buffer and returns their count, which
        // addChars widens to UTF-16. For example, 7 gives "07" and 42 gives "42".
        NumberText text;
        char digits[20];
        text.addChars(digits, ClockNotation::writeTwoDigits(value, digits));
        return text;
    }
    // 12 for hour 0, then 1 to 12, and 1 to 11 again from hour 13.
    static NumberText twelveHourPlain(int hour) {
        return plain(hour == 0 ? 12 : (hour <= 12 ? hour : hour - 12));
    }
    // "12" for hours 0 and 12, otherwise the 12-hour clock's hour in two digits.
    static NumberText twelveHourTwoDigits(int hour) {
        // Hour 12 needs its own case: the general branch would give 12 - 12 = 0, which is "00".
        // Hour 21 gives twoDigits(9), which is "09".
        if (hour == 0 || hour == 12)
            return plain(12);
        return twoDigits(hour < 12 ? hour : hour - 12);
    }

private:
    void add(int value) {
        char digits[16];
        // to_chars writes no terminator, so the count comes from the returned end pointer.
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        (void)error; // an int always fits in 16 characters
        addChars(digits, int(end - digits));
    }
    void addChars(const char *chars, int count) {
        for (int i = 0; i < count; ++i)
            m_chars[m_size++] = char16_t(chars[i]);
    }

    // One number per object: each factory writes into a fresh, empty text.
    char16_t m_chars[24] = {};
    qsizetype m_size = 0;
};

// Removes the token at `index` together with the one whole character before it (a surrogate pair or a
// character with its combining marks counts as one). A token at the very start goes alone.
void removeWithCharacterBefore(QString &text, qsizetype index, qsizetype tokenLength) {
    // A token at index 0 has nothing before it, so only the token is removed.
    qsizetype from = index;
    if (index > 0) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        finder.setPosition(index);
        const qsizetype previous = finder.toPreviousBoundary();
        // toPreviousBoundary gives -1 when it finds no boundary; in that case only the single
        // UTF-16 unit before the token goes. With "%H:%M:%S", removing the "%S" also removes the
        // ':' before it, leaving "%H:%M".
        from = previous >= 0 ? previous : index - 1;
    }
    text.remove(from, index + tokenLength - from);
}

void replaceFirst(QString &text, QLatin1StringView token, const NumberText &replacement) {
    // Only the first occurrence is filled. If the token is absent, the text is left as it is.
    const qsizetype at = text.indexOf(token);
    if (at >= 0)
        text.replace(at, token.size(), replacement.view().data(), replacement.view().size());
}

} // namespace

TNDKestmoorDate *TNDKestmoorDate::sharedDate() {
    // Created on the first call, at the clock's current time, and kept for the rest of the
    // program. Nothing in this file deletes it.
    static TNDKestmoorDate *const shared = new TNDKestmoorDate(Clock::now());
    return shared;
}

TNDKestmoorDate::TNDKestmoorDate(double timeFrom1970, QObject *parent)
    : QObject(parent) {
    // The calendar fields of a new clock reflect neither correction: both are still 0 here.
    refreshWithTimeFrom1970(timeFrom1970);
    m_daylightSavings = 0.0;
    // Reads the switches before any text is built, because every formatter reads m_switches.
    refreshExtraPreferences();
    // A stored offset beyond 32 bits holds at the end it passed.
    m_icSecondsOffset = TNDSettings::icSecondsOffset();
    // The preferences of the main application post the new offset; every running clock follows it.
    m_offsetObserver = DistributedNotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(TND::kUpdateICSecondsOffsetNote),
        [this](const Notification &notification) { updateICSecondsOffset(notification.userInfo); }, this);
}

TNDKestmoorDate::~TNDKestmoorDate() {
    // Removes the observer added in the constructor, whose callback captures this object.
    DistributedNotificationCenter::defaultCenter().removeObserver(m_offsetObserver);
}

QString TNDKestmoorDate::weekdayName(int index) {
    // An index out of range gives an empty string rather than reading past the array.
    return index >= 0 && index < 7 ? kWeekdayNames[index] : QString();
}

QString TNDKestmoorDate::seasonName(int index) {
    return index >= 0 && index < 4 ? kSeasonNames[index] : QString();
}

QString TNDKestmoorDate::zodiacName(int index) {
    return index >= 0 && index <= 12 ? QString::fromLatin1(kZodiacNames[index]) : QString();
}

void TNDKestmoorDate::refreshWithTimeFrom1970(double timeFrom1970) {
    using namespace KestmoorCalendar;
    // OOC seconds go to an IC moment under the current corrections, then into calendar fields.
    // Every other refresh reads these fields, so this one runs first.
    const Date date = dateAt(icTime(oocMoment(timeFrom1970), corrections()));
    m_kestmoorTime = date.moment();
    m_kestmoorYear = date.year;
    m_kestmoorYearDay = date.yearDay;
    m_kestmoorMonthDay = date.monthDay;
    m_kestmoorSeasonInt = date.season;
    m_kestmoorWeekdayInt = date.weekday;
    m_kestmoorHour = date.hour;
    m_kestmoorMinute = date.minute;
    m_kestmoorSecond = date.second;
    m_icDayCount = date.dayCount;
    // The names are cached along with their indices, so text building needs no lookup.
    m_kestmoorWeekday = weekdayName(m_kestmoorWeekdayInt);
    m_kestmoorSeason = seasonName(m_kestmoorSeasonInt);
}

void TNDKestmoorDate::refreshAllOthers() {
    refreshSunrise();
    refreshSunset();
    refreshColiseum();
    // Must come before refreshFullMoon, which reads m_lundarDay.
    refreshLundarDay();
    refreshFullMoon();
    refreshZodiacDay();
}

void TNDKestmoorDate::refreshExtraPreferences() {
    setExtraPreferences(ClockSwitches::read());
}

void TNDKestmoorDate::setExtraPreferences(std::optional<QVariantMap> switches) {
    m_extraPreferences = std::move(switches);
    // With no map, or no such key, a switch is off.
    const auto on = [this](const char *key) {
        return m_extraPreferences && m_extraPreferences->value(QString::fromLatin1(key)).toBool();
    };
    // switchIsOn and the text builders read these three switches from here rather than from the
    // map.
    m_switches = {on(ClockSwitches::kDisplaySeconds), on(ClockSwitches::kAppendAMPM),
                  on(ClockSwitches::kShowDay)};
}

void TNDKestmoorDate::updateICSecondsOffset(const QVariantMap &userInfo) {
    // Read by the setting's own row, as the settings file is: beyond 32 bits it holds at the end it passed.
    if (const auto offset = TNDSettings::takeSent(TNDSettings::Key::ICSecondsOffset, userInfo))
        m_icSecondsOffset = int32_t(*offset);
}

double TNDKestmoorDate::oocTimeForDistance(double x) const {
    // Takes x as an IC span from the current IC time and gives the OOC seconds at which that span
    // ends.
    return KestmoorCalendar::secondsOf(eventMoment(KestmoorCalendar::IcSpan{x}));
}

KestmoorCalendar::OocMoment TNDKestmoorDate::eventMoment(KestmoorCalendar::IcSpan distance) const {
    // Measured from m_kestmoorTime, so it reflects the last refreshWithTimeFrom1970.
    return KestmoorCalendar::oocTimeForDistance(m_kestmoorTime, distance, corrections());
}

void TNDKestmoorDate::refreshSunrise() {
    const int32_t s = secondsSinceMidnight();
    const KestmoorCalendar::SunMinutes minutes = KestmoorCalendar::sunriseMinutes(m_kestmoorYearDay);
    // The tables give minutes of the day, so 390 becomes 6:30, with the second always 0.
    m_sunriseHour = minutes.today / 60;
    m_sunriseMinute = minutes.today % 60;
    m_sunriseSecond = 0;
    m_tomorrowSunriseHour = minutes.tomorrow / 60;
    m_tomorrowSunriseMinute = minutes.tomorrow % 60;
    m_tomorrowSunriseSecond = 0;
    // Day offset 0 is today's sunrise and 1 is tomorrow's, both as spans from secondsSinceMidnight
    // converted to OOC moments.
    m_sunrise = eventMoment(KestmoorCalendar::IcSpan{KestmoorCalendar::sunDistance(minutes.today, 0, s)});
    m_tomorrowSunrise =
        eventMoment(KestmoorCalendar::IcSpan{KestmoorCalendar::sunDistance(minutes.tomorrow, 1, s)});
}

void TNDKestmoorDate::refreshSunset() {
    const int32_t s = secondsSinceMidnight();
    const KestmoorCalendar::SunMinutes minutes = KestmoorCalendar::sunsetMinutes(m_kestmoorYearDay);
    m_sunsetHour = minutes.today / 60;
    m_sunsetMinute = minutes.today % 60;
    m_sunsetSecond = 0;
    m_tomorrowSunsetHour = minutes.tomorrow / 60;
    m_tomorrowSunsetMinute = minutes.tomorrow % 60;
    m_tomorrowSunsetSecond = 0;
    m_sunset = eventMoment(KestmoorCalendar::IcSpan{KestmoorCalendar::sunDistance(minutes.today, 0, s)});
    m_tomorrowSunset =
        eventMoment(KestmoorCalendar::IcSpan{KestmoorCalendar::sunDistance(minutes.tomorrow, 1, s)});
}

void TNDKestmoorDate::refreshColiseum() {
    m_coliseum = eventMoment(KestmoorCalendar::IcSpan{
        KestmoorCalendar::coliseumDistance(m_kestmoorWeekdayInt, m_kestmoorHour, secondsSinceMidnight())});
}

void TNDKestmoorDate::refreshLundarDay() {
    m_lundarDay = KestmoorCalendar::lunarDay(m_icDayCount);
}

void TNDKestmoorDate::refreshFullMoon() {
    using namespace KestmoorCalendar;
    // g is the span to the coming full moon's start. Noon and end are offsets from it, and the
    // next full moon adds one lunar cycle to each.
    const IcSpan g{fullMoonDistance(m_lundarDay, secondsSinceMidnight())};
    const IcSpan noon{kFullMoonNoon}, length{kFullMoonLength}, cycle{kLunarCycle};
    m_fullMoonStart = eventMoment(g);
    m_fullMoonNoon = eventMoment(g + noon);
    m_fullMoonEnd = eventMoment(g + length);
    m_nextFullMoonStart = eventMoment(g + cycle);
    m_nextFullMoonNoon = eventMoment(g + cycle + noon);
    m_nextFullMoonEnd = eventMoment(g + length + cycle);
}

void TNDKestmoorDate::refreshZodiacDay() {
    const KestmoorCalendar::Zodiac zodiac = KestmoorCalendar::zodiacAt(m_icDayCount);
    m_zodiacDay = zodiac.day;
    m_zodiacSymbol = zodiac.symbol;
    m_daysUntilNextZodiac = zodiac.daysUntilNext;
    m_nextZodiacSymbol = zodiac.nextSymbol;
}

QString TNDKestmoorDate::zodiacSymbolString() const {
    return zodiacName(m_zodiacSymbol);
}

QString TNDKestmoorDate::nextZodiacSymbolString() const {
    return zodiacName(m_nextZodiacSymbol);
}

bool TNDKestmoorDate::switchIsOn(const char *key) const {
    // Compared by content, so any pointer that spells one of the three keys reads the cached
    // switch.
    if (std::strcmp(key, ClockSwitches::kDisplaySeconds) == 0)
        return m_switches.displaySeconds;
    if (std::strcmp(key, ClockSwitches::kAppendAMPM) == 0)
        return m_switches.appendAMPM;
    if (std::strcmp(key, ClockSwitches::kShowDay) == 0)
        return m_switches.showDay;
    // Any other key is looked up in the stored map and is off when there is no map.
    return m_extraPreferences && m_extraPreferences->value(QString::fromLatin1(key)).toBool();
}

std::optional<QString> TNDKestmoorDate::AMPMModifier() const {
    const std::optional<QStringList> designators = InternationalSettings::amPmDesignation();
    if (!designators)
        return std::nullopt;
    // Chosen by the current IC hour: hours 12 to 23 take the second designator. Without
    // designators from the settings there is nothing.
    return designators->at(m_kestmoorHour > 11 ? 1 : 0);
}

QString TNDKestmoorDate::icTextWithFormat(const QString &format, int hour, int minute, int second,
                                          Designator designator, qsizetype room) const {
    // One allocation for the whole text: every token below is filled in place.
    QString text;
    // room is what the caller will add in front: timeWithFormat passes the weekday's length plus
    // one for its space.
    text.reserve(format.size() + room + 32);
    text.append(format);
    // Each token is filled in the text as it stands at that moment, and digits can never form a
    // new '%' token.
    replaceFirst(text, QLatin1StringView("%1H"), NumberText::plain(hour));
    replaceFirst(text, QLatin1StringView("%H"), NumberText::twoDigits(hour));
    replaceFirst(text, QLatin1StringView("%1I"), NumberText::twelveHourPlain(hour));
    replaceFirst(text, QLatin1StringView("%I"), NumberText::twelveHourTwoDigits(hour));
    replaceFirst(text, QLatin1StringView("%M"), NumberText::twoDigits(minute));

    const QLatin1StringView secondsToken("%S");
    // Searched only after the earlier replacements, because they shift the positions.
    const qsizetype secondsAt = text.indexOf(secondsToken);
    if (secondsAt >= 0) {
        if (m_switches.displaySeconds)
            replaceFirst(text, secondsToken, NumberText::twoDigits(second));
        else
            removeWithCharacterBefore(text, secondsAt, secondsToken.size());
    }

    const bool appendAMPM = m_switches.appendAMPM;
    std::optional<QString> mark;
    // If the settings give no designators, mark stays empty even with the switch on.
    if (appendAMPM) {
        if (const auto designators = InternationalSettings::amPmDesignation()) {
            // By the hour of the text: the afternoon's from 12 on.
            const bool morning =
                designator == Designator::ByHour ? hour <= 11 : designator == Designator::Morning;
            // Sunrise texts always take the first designator and sunset texts always the second,
            // whatever their hour. A ByHour text at hour 12 takes the second.
            mark = designators->at(morning ? 0 : 1);
        }
    }
    const QLatin1StringView markToken("%p");
    const qsizetype markAt = text.indexOf(markToken);
    if (markAt >= 0) {
        // With the switch off, the token goes together with the character before it. With the
        // switch on but no designator, the "%p" stays in the text.
        if (!appendAMPM)
            removeWithCharacterBefore(text, markAt, markToken.size());
        else if (mark)
            text.replace(markAt, markToken.size(), *mark);
    } else if (mark) {
        // With no "%p" in the format, the designator is appended directly, with no separator.
        text.append(*mark);
    }
    return text;
}

QString TNDKestmoorDate::timeWithFormat(const QString &format) const {
    if (!m_switches.showDay)
        return timeWithFormatNoAdd(format);
    QString text = icTextWithFormat(format, m_kestmoorHour, m_kestmoorMinute, m_kestmoorSecond,
                                    Designator::ByHour, m_kestmoorWeekday.size() + 1);
    // The space goes in first, so that inserting the weekday at 0 leaves "Weekday time".
    text.insert(0, u' ');
    text.insert(0, m_kestmoorWeekday);
    return text;
}

QString TNDKestmoorDate::timeWithFormatNoAdd(const QString &format) const {
    return icTextWithFormat(format, m_kestmoorHour, m_kestmoorMinute, m_kestmoorSecond, Designator::ByHour);
}

QString TNDKestmoorDate::timeTextAt(const QString &format, bool withDay,
                                    const KestmoorCalendar::Date &date) const {
    QString text = icTextWithFormat(format, date.hour, date.minute, date.second, Designator::ByHour);
    // The weekday appears only when the caller asks for it and the ShowDay switch is on, and it is
    // taken from the given date, not from the cached fields.
    if (withDay && m_switches.showDay)
        text.prepend(weekdayName(date.weekday) + u' ');
    return text;
}

std::optional<double> TNDKestmoorDate::nextTimeTextChange(const QString &format, bool withDay, double from,
                                                          const QString &shown) const {
    using namespace KestmoorCalendar;
    const Corrections c = corrections();
    const IcMoment start = icTime(oocMoment(from), c);
    const double startSeconds = secondsOf(start);
    // A moment that does not convert to finite IC seconds has no next change.
    if (!std::isfinite(startSeconds))
        return std::nullopt;
    const auto differs = [&](IcMoment icTime) {
        return timeTextAt(format, withDay, dateAt(icTime)) != shown;
    };
    if (differs(start))
        return from;
    // The text holds the hour, the minute, the second and the weekday, each where the format and the switches
    // put it, and each written so that another value gives another text, except the designator, which only
    // tells the two halves of the day apart. So when the next second leaves the text as it is, no second
    // ever changes it, and the next minute is the one to look at; then the next hours, one by one over a day,
    // for the designator (from 0:00 and from 12:00) and the weekday (from 0:00). A text none of them changes
    // never changes.
    const IcMoment second = icMoment(std::floor(startSeconds) + 1.0);
    // For example, startSeconds 3725.4 gives second 3726, minute 3780 and hour 7200, followed by
    // every hour after that up to 7200 + 23 × 3600.
    const IcMoment minute = icMoment(std::floor(startSeconds / 60.0) * 60.0 + 60.0);
    const double hour = std::floor(startSeconds / 3600.0) * 3600.0 + 3600.0;
    std::vector<IcMoment> turns{second};
    // At 3779.5 both the second and the minute are 3780, so the minute is not added twice. The
    // same check in the loop drops an hour that matches the last turn.
    if (minute > second)
        turns.push_back(minute);
    for (int hours = 0; hours < 24; ++hours) {
        const IcMoment turn = icMoment(hour + hours * 3600.0);
        if (turn > turns.back())
            turns.push_back(turn);
    }
    for (const IcMoment turn : turns) {
        // The first candidate that changes the text wins, and it is turned back into OOC seconds
        // under the same corrections used to read the start.
        if (differs(turn))
            return secondsOf(oocTimeReaching(turn, c));
    }
    return std::nullopt;
}

QString TNDKestmoorDate::sunriseWithFormat(const QString &format) const {
    return icTextWithFormat(format, m_sunriseHour, m_sunriseMinute, m_sunriseSecond, Designator::Morning);
}

QString TNDKestmoorDate::tomorrowSunriseWithFormat(const QString &format) const {
    return icTextWithFormat(format, m_tomorrowSunriseHour, m_tomorrowSunriseMinute, m_tomorrowSunriseSecond,
                            Designator::Morning);
}

QString TNDKestmoorDate::sunsetWithFormat(const QString &format) const {
    return icTextWithFormat(format, m_sunsetHour, m_sunsetMinute, m_sunsetSecond, Designator::Afternoon);
}

QString TNDKestmoorDate::tomorrowSunsetWithFormat(const QString &format) const {
    return icTextWithFormat(format, m_tomorrowSunsetHour, m_tomorrowSunsetMinute, m_tomorrowSunsetSecond,
                            Designator::Afternoon);
}

QString TNDKestmoorDate::oocTextWithFormat(const QString &format, double oocTime) const {
    QString text = format;
    const QString secondsToken = QStringLiteral("%S");
    const qsizetype secondsAt = text.indexOf(secondsToken);
    // Without DisplaySeconds, "%S" goes together with the character before it before the calendar
    // expands the rest.
    if (secondsAt >= 0 && !m_switches.displaySeconds)
        removeWithCharacterBefore(text, secondsAt, secondsToken.size());

    // A "%p" of the format is left to the calendar expansion, whatever AppendAMPM says.
    if (!text.contains(QStringLiteral("%p")) && m_switches.appendAMPM) {
        if (const auto designators = InternationalSettings::amPmDesignation()) {
            // The OOC hour as the calendar formats it: "14" picks the second designator.
            const int localHour = CalendarFormat::expand(QStringLiteral("%H"), oocTime).toInt();
            text.append(designators->at(localHour > 11 ? 1 : 0));
        }
    }
    return CalendarFormat::expand(text, oocTime);
}

QString TNDKestmoorDate::sunriseOOCWithFormat(const QString &f) const {
    // Each of these methods formats one event moment from the last refresh through
    // oocTextWithFormat.
    return oocTextWithFormat(f, sunrise());
}
QString TNDKestmoorDate::tomorrowSunriseOOCWithFormat(const QString &f) const {
    return oocTextWithFormat(f, tomorrowSunrise());
}
QString TNDKestmoorDate::sunsetOOCWithFormat(const QString &f) const {
    return oocTextWithFormat(f, sunset());
}
QString TNDKestmoorDate::tomorrowSunsetOOCWithFormat(const QString &f) const {
    return oocTextWithFormat(f, tomorrowSunset());
}
QString TNDKestmoorDate::coliseumWithFormat(const QString &f) const {
    return oocTextWithFormat(f, coliseum());
}
QString TNDKestmoorDate::fullMoonStartWithFormat(const QString &f) const {
    return oocTextWithFormat(f, fullMoonStart());
}
QString TNDKestmoorDate::fullMoonNoonWithFormat(const QString &f) const {
    return oocTextWithFormat(f, fullMoonNoon());
}
QString TNDKestmoorDate::fullMoonEndWithFormat(const QString &f) const {
    return oocTextWithFormat(f, fullMoonEnd());
}
QString TNDKestmoorDate::nextFullMoonStartWithFormat(const QString &f) const {
    return oocTextWithFormat(f, nextFullMoonStart());
}
QString TNDKestmoorDate::nextFullMoonNoonWithFormat(const QString &f) const {
    return oocTextWithFormat(f, nextFullMoonNoon());
}
QString TNDKestmoorDate::nextFullMoonEndWithFormat(const QString &f) const {
    return oocTextWithFormat(f, nextFullMoonEnd());
}
