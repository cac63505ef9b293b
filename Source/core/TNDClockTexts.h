#pragma once

#include "core/TNDKestmoorDate.h"

#include <QString>

// Every sentence the displays build from a refreshed clock: the companion's menu lines, its clipboard reports
// and the date/time pane's lines. T is the user's time format (for IC times), O the short date format and the
// time format joined by one space (for OOC dates and times).
//
// The texts read the clock as it stands; callers refresh it first.
//
// They come in the user's language, or in English: the companion's clipboard reports and the command line's
// machine-read output are pasted or parsed elsewhere, and stay English whatever the desktop speaks.
class TNDClockTexts {
public:
    enum class Language { Translated, English };
    enum class SunState { BeforeSunrise, Day, AfterSunset };
    // The menu says the Sun "will fall"/"fell"; the pane says "will set"/"set" and words tomorrow
    // differently.
    enum class Wording { Menu, Pane };

    struct SunLines {
        QString sunrise;
        QString sunset;
        QString tomorrowSunrise;
        QString tomorrowSunset;
    };

    // The two full moons listed: the current or next one, then the one after it, each under its heading.
    struct FullMoonLines {
        QString heading;
        QString start;
        QString noon;
        QString end;
        QString nextHeading;
        QString nextStart;
        QString nextNoon;
        QString nextEnd;
    };

    TNDClockTexts(const TNDKestmoorDate &clock, QString timeFormat, QString oocFormat,
                  Language language = Language::Translated);
    // With the user's own formats, read afresh.
    static TNDClockTexts withUserFormats(const TNDKestmoorDate &clock,
                                         Language language = Language::Translated);
    static QString userOOCFormat();

    static QString lunarPhaseName(int lunarDay);

    const QString &timeFormat() const { return m_timeFormat; }
    const QString &oocFormat() const { return m_oocFormat; }
    Language language() const { return m_language; }

    SunState sunState() const;
    // The OOC moment at which a line other than the IC clock text next reads otherwise: the sun's lines at
    // today's sunrise and sunset minutes, the Coliseum's at its opening, the full moon's noon at 12:00 of its
    // day, and every line of the day at the next IC midnight. The clock's events are refreshed first.
    double nextEventLinesChange() const;
    SunLines sunLines(Wording wording = Wording::Menu) const;
    bool coliseumIsOpen() const;

    QString longTimeLine() const; // the menu's first line: the IC date
    QString dawnDuskLine() const; // "Dawn/Dusk (rise/set)"
    QString zodiacDayLine() const;
    QString zodiacNextLine() const;
    QString lunarMenuDayLine() const; // " Phase. Day n", with its leading space
    QString lunarCycleLine() const;   // "Phase, Day n in the lunar cycle"
    QString lunarDayLine() const;     // "Day n", the pane's lunar day
    FullMoonLines fullMoonLines() const;
    QString coliseumLine() const;
    QString dateLine() const; // weekday, IC clock text, day of the season and of the year

    QString sunReport() const;
    QString lunarReport() const;
    QString zodiacReport() const;
    QString coliseumReport() const;
    QString fullReport() const;

private:
    QString fullMoonBlock(bool endWithBlankLine) const;
    // A text of the table in this object's language.
    QString say(const char *source) const;

    const TNDKestmoorDate &m_clock;
    QString m_timeFormat;
    QString m_oocFormat;
    Language m_language;
};
