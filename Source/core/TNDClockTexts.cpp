/*
 * Builds the clock's display sentences from a TNDKestmoorDate held by reference, an IC time format
 * and an OOC date-and-time format, in the user's language or in English. Each line method picks a
 * source text from the table below according to the clock's present state (sun state, full-moon
 * day, Coliseum day), passes it through say() for the language, and fills its placeholders with
 * the clock's formatted values. The report methods join those lines with single newlines and blank
 * lines. The clock is read afresh at every call, so one object gives new texts after each refresh.
 * nextEventLinesChange() tells when the chosen wordings next flip.
 */
#include "core/TNDClockTexts.h"

#include "platform/time/InternationalSettings.h"

#include <QCoreApplication>

#include <cmath>
#include <vector>

namespace {

// The menu's sun sentences, by state; each takes the IC time and then the OOC date and time.
//: %1 the IC time, %2 the real (OOC) date and time
const char kWillRise[] = QT_TRANSLATE_NOOP("TNDClockTexts", "The Sun will rise at %1 (%2)");
const char kRose[] = QT_TRANSLATE_NOOP("TNDClockTexts", "The Sun rose at %1 (%2)");
const char kWillFall[] = QT_TRANSLATE_NOOP("TNDClockTexts", "The Sun will fall at %1 (%2)");
const char kFell[] = QT_TRANSLATE_NOOP("TNDClockTexts", "The Sun fell at %1 (%2)");
const char kWillSet[] = QT_TRANSLATE_NOOP("TNDClockTexts", "The Sun will set at %1 (%2)");
const char kSet[] = QT_TRANSLATE_NOOP("TNDClockTexts", "The Sun set at %1 (%2)");
const char kNextSunrise[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Next Sunrise will be at %1 (%2)");
const char kNextSunset[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Next Sunset will be at %1 (%2)");

//: %1 the game's weekday, %2 the day of the season, %3 the game's season, %4 the IC year
const char kLongTime[] = QT_TRANSLATE_NOOP("TNDClockTexts", "%1, day %2 of %3, %4");
//: %1 the game's weekday, %2 the IC time, %3 the day of the season, %4 the season, %5 the day of the year, %6
//: the IC year
const char kDateLine[] = QT_TRANSLATE_NOOP("TNDClockTexts", "%1 %2, day %3 of %4, day %5 of the year %6");
//: %1 the IC time of sunrise, %2 of sunset
const char kDawnDusk[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Dawn/Dusk (%1/%2)");
//: %1 the day, %2 the game's zodiac sign
const char kZodiacDay[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Day %1 of %2");
//: %1 the next zodiac sign, %2 the number of days until it
const char kZodiacNext[] = QT_TRANSLATE_NOOP("TNDClockTexts", "%1 rises in %2 days");
//: %1 the game's lunar phase name, %2 the day of the lunar cycle; keep the leading space
const char kLunarMenuDay[] = QT_TRANSLATE_NOOP("TNDClockTexts", " %1. Day %2");
//: %1 the game's lunar phase name, %2 the day of the lunar cycle (1 to 28)
const char kLunarCycle[] = QT_TRANSLATE_NOOP("TNDClockTexts", "%1, Day %2 in the lunar cycle");
const char kLunarDay[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Day %1");

// The headings of the sun's report.
const char kToday[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Today:");
const char kTomorrow[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Tomorrow:");

const char kTodaysFullMoon[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Today's Full Moon:");
const char kNextFullMoon[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Next Full Moon:");
const char kFullMoonAfterNext[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Full Moon After Next:");
//: %1 the real (OOC) date and time
const char kStartedAt[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Started at: %1");
const char kStartsAt[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Starts at: %1");
const char kNoonWasAt[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Noon was at: %1");
const char kNoonIsAt[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Noon is at: %1");
const char kWillEndAt[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Will end at: %1");
const char kEndsAt[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Ends at: %1");

//: %1 the real (OOC) date and time of the next opening; "Coliseum" is the game's name
const char kColiseumOpen[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Coliseum is open now! and next on %1");
//: %1 the real (OOC) date and time; "Coliseum" is the game's name
const char kColiseumOpens[] = QT_TRANSLATE_NOOP("TNDClockTexts", "Coliseum opens at %1");

// QString::arg would expand a "%1" inside an argument; these fill the placeholders in one pass.
QString fill(const QString &format, const QString &a) {
    return format.arg(a);
}
// With two QString arguments, arg() replaces %1 and %2 together, so text inside `a` is never read
// as a placeholder for `b`.
QString fill(const QString &format, const QString &a, const QString &b) {
    return format.arg(a, b);
}

} // namespace

TNDClockTexts::TNDClockTexts(const TNDKestmoorDate &clock, QString timeFormat, QString oocFormat,
                             Language language)
    : m_clock(clock)
    , m_timeFormat(std::move(timeFormat))
    , m_oocFormat(std::move(oocFormat))
    , m_language(language) {}

// English returns the table's source bytes untouched and skips the translator. The context passed
// to translate() must match the QT_TRANSLATE_NOOP context of the table, or no translation is
// found.
QString TNDClockTexts::say(const char *source) const {
    if (m_language == Language::English)
        return QString::fromUtf8(source);
    return QCoreApplication::translate("TNDClockTexts", source);
}

// For example, a short date format "dd/MM/yyyy" and a time format "HH:mm" give "dd/MM/yyyy HH:mm".
QString TNDClockTexts::userOOCFormat() {
    return QStringLiteral("%1 %2").arg(InternationalSettings::shortDateFormat(),
                                       InternationalSettings::timeFormat());
}

// Both formats are read from InternationalSettings at each call, so a change in the user's
// settings shows in the next object built.
TNDClockTexts TNDClockTexts::withUserFormats(const TNDKestmoorDate &clock, Language language) {
    return TNDClockTexts(clock, InternationalSettings::timeFormat(), userOOCFormat(), language);
}

// Names come back untranslated and are placed as they are into translated sentences. For example,
// day 8 gives "First Quarter" and day 10 "Waxing Gibbous". Any day no branch matches, such as 0, a
// negative day or 23 onward, falls through to "Waning Crescent".
QString TNDClockTexts::lunarPhaseName(int lunarDay) {
    if (lunarDay == 1)
        return QStringLiteral("New Moon");
    if (lunarDay >= 2 && lunarDay <= 7)
        return QStringLiteral("Waxing Crescent");
    if (lunarDay == 8)
        return QStringLiteral("First Quarter");
    if (lunarDay >= 9 && lunarDay <= 14)
        return QStringLiteral("Waxing Gibbous");
    if (lunarDay == KestmoorCalendar::kFullMoonLunarDay)
        return QStringLiteral("Full Moon");
    if (lunarDay >= 16 && lunarDay <= 21)
        return QStringLiteral("Waning Gibbous");
    if (lunarDay == 22)
        return QStringLiteral("Last Quarter");
    return QStringLiteral("Waning Crescent");
}

// For example, a sunrise at 06:30 gives rise = 390. At 06:29 now = 389, which is BeforeSunrise; at
// 06:30 now = 390 is not below rise, so the state is Day.
TNDClockTexts::SunState TNDClockTexts::sunState() const {
    // Whole minutes of the IC day; at the very minute of an event it counts as passed.
    const int now = m_clock.kestmoorHour() * 60 + m_clock.kestmoorMinute();
    const int rise = m_clock.sunriseHour() * 60 + m_clock.sunriseMinute();
    const int set = m_clock.sunsetHour() * 60 + m_clock.sunsetMinute();
    if (now < rise)
        return SunState::BeforeSunrise;
    if (now < set)
        return SunState::Day;
    return SunState::AfterSunset;
}

// Each of the three states sets all four text pointers, so say() always gets a table entry. After
// sunset the tomorrow lines take the future forms, since both events lie ahead. The pane's daytime
// wording says "will rise" for tomorrow where the menu says "Next Sunrise".
TNDClockTexts::SunLines TNDClockTexts::sunLines(Wording wording) const {
    const char *rise = nullptr;
    const char *set = nullptr;
    const char *tomorrowRise = nullptr;
    const char *tomorrowSet = nullptr;
    const bool pane = wording == Wording::Pane;
    switch (sunState()) {
    case SunState::BeforeSunrise:
        rise = kWillRise;
        set = pane ? kWillSet : kWillFall;
        tomorrowRise = kNextSunrise;
        tomorrowSet = kNextSunset;
        break;
    case SunState::Day:
        rise = kRose;
        set = pane ? kWillSet : kWillFall;
        tomorrowRise = pane ? kWillRise : kNextSunrise;
        tomorrowSet = kNextSunset;
        break;
    case SunState::AfterSunset:
        rise = kRose;
        set = pane ? kSet : kFell;
        tomorrowRise = kWillRise;
        tomorrowSet = kWillSet;
        break;
    }
    SunLines lines;
    lines.sunrise =
        fill(say(rise), m_clock.sunriseWithFormat(m_timeFormat), m_clock.sunriseOOCWithFormat(m_oocFormat));
    lines.sunset =
        fill(say(set), m_clock.sunsetWithFormat(m_timeFormat), m_clock.sunsetOOCWithFormat(m_oocFormat));
    lines.tomorrowSunrise = fill(say(tomorrowRise), m_clock.tomorrowSunriseWithFormat(m_timeFormat),
                                 m_clock.tomorrowSunriseOOCWithFormat(m_oocFormat));
    lines.tomorrowSunset = fill(say(tomorrowSet), m_clock.tomorrowSunsetWithFormat(m_timeFormat),
                                m_clock.tomorrowSunsetOOCWithFormat(m_oocFormat));
    return lines;
}

// Worked case: with sinceMidnight = 50000, a sunrise at 06:00 (21600) and a sunset at 18:00
// (64800), only 64800 and the day's end lie ahead. next becomes 64800, and midnight + 64800 is
// turned into an OOC moment.
double TNDClockTexts::nextEventLinesChange() const {
    // IC seconds since midnight, with the fraction the clock's fields drop: days begin at whole IC seconds.
    const double icTime = m_clock.kestmoorTime();
    const double midnight =
        std::floor(icTime / KestmoorCalendar::kDaySeconds) * KestmoorCalendar::kDaySeconds;
    const double sinceMidnight = icTime - midnight; // [0, 86400)
    std::vector<double> turns{KestmoorCalendar::kDaySeconds,
                              (m_clock.sunriseHour() * 60 + m_clock.sunriseMinute()) * 60.0,
                              (m_clock.sunsetHour() * 60 + m_clock.sunsetMinute()) * 60.0};
    // The full moon's noon only matters on its own day, because only then does fullMoonLines()
    // switch from "Noon is at" to "Noon was at".
    if (m_clock.lundarDay() == KestmoorCalendar::kFullMoonLunarDay)
        turns.push_back(KestmoorCalendar::kFullMoonNoon);
    // The Coliseum's opening hour is a turn only on its weekday, where coliseumIsOpen() flips at
    // that hour.
    if (m_clock.kestmoorWeekdayInt() == KestmoorCalendar::kColiseumDay)
        turns.push_back(KestmoorCalendar::kColiseumHour * 3600.0);
    // Starting at one day's length makes the next midnight the answer once every turn of the day
    // has passed. The strict > in the loop skips a turn equal to now, so a call at exactly sunrise
    // looks on to the next turn.
    double next = KestmoorCalendar::kDaySeconds;
    for (const double turn : turns) {
        if (turn > sinceMidnight && turn < next)
            next = turn;
    }
    // The IC target is converted with the clock's own daylight-saving flag and IC offset, so the
    // OOC moment agrees with the clock's other OOC texts.
    return KestmoorCalendar::oocTimeReaching(midnight + next,
                                             {m_clock.daylightSavings(), m_clock.icSecondsOffset()});
}

// Open from kColiseumHour on the Coliseum weekday until that IC day ends; any other weekday reads
// as closed.
bool TNDClockTexts::coliseumIsOpen() const {
    return m_clock.kestmoorWeekdayInt() == KestmoorCalendar::kColiseumDay &&
           m_clock.kestmoorHour() >= KestmoorCalendar::kColiseumHour;
}

QString TNDClockTexts::longTimeLine() const {
    // The four-argument arg() also fills every placeholder in one pass, as fill() does.
    return say(kLongTime).arg(m_clock.kestmoorWeekday(), QString::number(m_clock.kestmoorMonthDay()),
                              m_clock.kestmoorSeason(), QString::number(m_clock.kestmoorYear()));
}

QString TNDClockTexts::dateLine() const {
    return say(kDateLine).arg(m_clock.kestmoorWeekday(), m_clock.timeWithFormatNoAdd(m_timeFormat),
                              QString::number(m_clock.kestmoorMonthDay()), m_clock.kestmoorSeason(),
                              QString::number(m_clock.kestmoorYearDay()),
                              QString::number(m_clock.kestmoorYear()));
}

QString TNDClockTexts::dawnDuskLine() const {
    return fill(say(kDawnDusk), m_clock.sunriseWithFormat(m_timeFormat),
                m_clock.sunsetWithFormat(m_timeFormat));
}

QString TNDClockTexts::zodiacDayLine() const {
    return fill(say(kZodiacDay), QString::number(m_clock.zodiacDay()), m_clock.zodiacSymbolString());
}

QString TNDClockTexts::zodiacNextLine() const {
    return fill(say(kZodiacNext), m_clock.nextZodiacSymbolString(),
                QString::number(m_clock.daysUntilNextZodiac()));
}

QString TNDClockTexts::lunarMenuDayLine() const {
    // The leading space in the source text is kept, so the line can follow the menu's phase entry
    // directly.
    return fill(say(kLunarMenuDay), lunarPhaseName(m_clock.lundarDay()),
                QString::number(m_clock.lundarDay()));
}

QString TNDClockTexts::lunarCycleLine() const {
    return fill(say(kLunarCycle), lunarPhaseName(m_clock.lundarDay()), QString::number(m_clock.lundarDay()));
}

QString TNDClockTexts::lunarDayLine() const {
    return fill(say(kLunarDay), QString::number(m_clock.lundarDay()));
}

TNDClockTexts::FullMoonLines TNDClockTexts::fullMoonLines() const {
    FullMoonLines lines;
    // On the full-moon day the headings shift by one, "Today's Full Moon" then "Next Full Moon";
    // on other days they are "Next Full Moon" then "Full Moon After Next".
    const bool today = m_clock.lundarDay() == KestmoorCalendar::kFullMoonLunarDay;
    lines.heading = say(today ? kTodaysFullMoon : kNextFullMoon);
    lines.nextHeading = say(today ? kNextFullMoon : kFullMoonAfterNext);
    lines.start = fill(say(today ? kStartedAt : kStartsAt), m_clock.fullMoonStartWithFormat(m_oocFormat));
    // Noon counts as passed from IC 12:00 on the full-moon day, so 11:59 still reads "Noon is at".
    // The second moon's lines always use the future forms.
    const bool noonPassed = today && m_clock.kestmoorHour() > 11;
    lines.noon = fill(say(noonPassed ? kNoonWasAt : kNoonIsAt), m_clock.fullMoonNoonWithFormat(m_oocFormat));
    lines.end = fill(say(today ? kWillEndAt : kEndsAt), m_clock.fullMoonEndWithFormat(m_oocFormat));
    lines.nextStart = fill(say(kStartsAt), m_clock.nextFullMoonStartWithFormat(m_oocFormat));
    lines.nextNoon = fill(say(kNoonIsAt), m_clock.nextFullMoonNoonWithFormat(m_oocFormat));
    lines.nextEnd = fill(say(kEndsAt), m_clock.nextFullMoonEndWithFormat(m_oocFormat));
    return lines;
}

QString TNDClockTexts::coliseumLine() const {
    // While open, the line says so and gives the next opening from coliseumWithFormat(); otherwise
    // it gives the coming opening.
    return fill(say(coliseumIsOpen() ? kColiseumOpen : kColiseumOpens),
                m_clock.coliseumWithFormat(m_oocFormat));
}

QString TNDClockTexts::sunReport() const {
    // sunLines() is called with its default Menu wording, so the report says "will fall"/"fell".
    const SunLines sun = sunLines();
    return say(kToday) + u'\n' + sun.sunrise + u'\n' + sun.sunset + QStringLiteral("\n\n") + say(kTomorrow) +
           u'\n' + sun.tomorrowSunrise + u'\n' + sun.tomorrowSunset;
}

QString TNDClockTexts::fullMoonBlock(bool endWithBlankLine) const {
    const FullMoonLines moon = fullMoonLines();
    // Both forms list the heading, three lines, a blank line, the second heading and its three lines.
    QString block = moon.heading + u'\n' + moon.start + u'\n' + moon.noon + u'\n' + moon.end +
                    QStringLiteral("\n\n") + moon.nextHeading + u'\n' + moon.nextStart + u'\n' +
                    moon.nextNoon + u'\n' + moon.nextEnd;
    // fullReport() passes true so that a blank line separates the block from the Coliseum line.
    // lunarReport() passes false, so it ends on the last full-moon line.
    if (endWithBlankLine)
        block += QStringLiteral("\n\n");
    return block;
}

QString TNDClockTexts::lunarReport() const {
    return lunarCycleLine() + QStringLiteral("\n\n") + fullMoonBlock(false);
}

QString TNDClockTexts::zodiacReport() const {
    return zodiacDayLine() + u'\n' + zodiacNextLine();
}

QString TNDClockTexts::coliseumReport() const {
    return coliseumLine();
}

// Sections are separated by blank lines: date, sun, zodiac, lunar cycle, the full-moon block
// (which supplies its own trailing blank line) and the Coliseum line.
QString TNDClockTexts::fullReport() const {
    return dateLine() + QStringLiteral("\n\n") + sunReport() + QStringLiteral("\n\n") + zodiacReport() +
           QStringLiteral("\n\n") + lunarCycleLine() + QStringLiteral("\n\n") + fullMoonBlock(true) +
           coliseumLine();
}
