/*
 * Turns a %-token calendar format into text for a moment in local time, and into the display
 * format of a Qt date and time field. expand walks the format once over a broken-down local time
 * from localtime_r, appending each token's piece; %c, %x and %X call it again with a fixed format
 * on the same moment. dateTimeFieldFormat cuts the format into literals and tokens, maps each
 * token through fieldTokens, and feeds both to a FieldFormat, which quotes runs of letters and
 * refuses a 12-hour hour without its designator.
 */
#include "platform/time/CalendarFormat.h"

#include <QHash>

#include <cmath>
#include <ctime>

namespace {

const char *const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

// Maps 0..23 to 1..12: both 0 and 12 give 12, and 13 gives 1.
int twelveHour(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

// Takes seconds east of UTC and gives ±HHMM: -19800 gives 330 minutes, so "-0530". The sign is
// read before labs drops it.
QString zoneOffset(long seconds) {
    const QChar sign = seconds < 0 ? u'-' : u'+';
    const long magnitude = std::labs(seconds) / 60; // minutes
    return sign + twoDigits(int(magnitude / 60)) + twoDigits(int(magnitude % 60));
}

// The tokens a date and time field can show and read back, with the field's own for each.
const QHash<QString, QString> &fieldTokens() {
    // Built once, on the first call. Keys are matched exactly, so the caller must cut each token
    // to its full length, three characters for the %1 forms.
    static const QHash<QString, QString> tokens = {
        {QStringLiteral("%Y"), QStringLiteral("yyyy")}, {QStringLiteral("%y"), QStringLiteral("yyyy")},
        {QStringLiteral("%m"), QStringLiteral("MM")},   {QStringLiteral("%1m"), QStringLiteral("M")},
        {QStringLiteral("%d"), QStringLiteral("dd")},   {QStringLiteral("%1d"), QStringLiteral("d")},
        {QStringLiteral("%e"), QStringLiteral("d")},    {QStringLiteral("%b"), QStringLiteral("MMM")},
        {QStringLiteral("%B"), QStringLiteral("MMMM")}, {QStringLiteral("%a"), QStringLiteral("ddd")},
        {QStringLiteral("%A"), QStringLiteral("dddd")}, {QStringLiteral("%H"), QStringLiteral("HH")},
        {QStringLiteral("%1H"), QStringLiteral("H")},   {QStringLiteral("%I"), QStringLiteral("hh")},
        {QStringLiteral("%1I"), QStringLiteral("h")},   {QStringLiteral("%M"), QStringLiteral("mm")},
        {QStringLiteral("%S"), QStringLiteral("ss")},   {QStringLiteral("%p"), QStringLiteral("AP")},
        {QStringLiteral("%F"), QStringLiteral("zzz")},
    };
    return tokens;
}

// A date and time field's format as it is written: a run of literal letters is quoted as a whole when it
// ends.
class FieldFormat {
public:
    // Letters wait in m_letters so that a run such as "at" is quoted once as 'at'. Any other
    // character first closes the run and is then added unquoted.
    void literal(QChar c) {
        if (c.isLetter()) {
            m_letters += c;
            return;
        }
        endLetters();
        m_text += c;
    }
    void token(const QString &fieldToken) {
        endLetters();
        m_text += fieldToken;
        // Only hh and h begin with a lowercase h; the 24-hour HH and H do not count.
        m_twelveHour = m_twelveHour || fieldToken.startsWith(u'h');
        m_designator = m_designator || fieldToken == QStringLiteral("AP");
    }
    // Closes a pending run of letters first, so trailing text is quoted too.
    std::optional<QString> finished() {
        endLetters();
        // The 12-hour clock's hours say nothing without the designator.
        if (m_twelveHour != m_designator)
            return std::nullopt;
        return m_text;
    }

private:
    void endLetters() {
        if (m_letters.isEmpty())
            return;
        m_text += QLatin1Char('\'') + m_letters + QLatin1Char('\'');
        m_letters.clear();
    }

    QString m_text;
    QString m_letters;
    bool m_twelveHour = false;
    bool m_designator = false;
};

} // namespace

namespace CalendarFormat {

std::optional<QString> dateTimeFieldFormat(const QString &format) {
    FieldFormat field;
    // at moves on by 1 for a literal, by 2 for %% or a two-character token, and by 3 for a %1
    // token.
    for (qsizetype at = 0; at < format.size();) {
        const QChar c = format.at(at);
        // Qt's date and time fields show an apostrophe of their format, quoted or not, but cannot read it
        // back.
        if (c == u'\'')
            return std::nullopt;
        if (c != u'%') {
            field.literal(c);
            ++at;
            continue;
        }
        if (format.mid(at, 2) == QStringLiteral("%%")) {
            field.literal(u'%');
            at += 2;
            continue;
        }
        // A '1' after '%' makes a three-character key such as %1H. An unknown key gives nothing,
        // and so does a lone '%' at the end, because "%" alone is not a key.
        const qsizetype length = format.mid(at + 1, 1) == QStringLiteral("1") ? 3 : 2;
        const auto token = fieldTokens().constFind(format.mid(at, length));
        if (token == fieldTokens().constEnd())
            return std::nullopt;
        field.token(*token);
        at += length;
    }
    return field.finished();
}

QString expand(const QString &format, double secondsSince1970) {
    // NaN or infinity gives the format back unchanged; so does a moment localtime_r cannot
    // convert.
    if (!std::isfinite(secondsSince1970))
        return format;
    const double whole = std::floor(secondsSince1970);
    // floor rather than truncation keeps the fraction positive: -0.25 becomes whole -1 with 750
    // ms. A tiny negative fraction can round to exactly 1.0 and give 1000, hence the cap at 999.
    int milliseconds = int((secondsSince1970 - whole) * 1000.0);
    if (milliseconds > 999)
        milliseconds = 999;
    const std::time_t moment = std::time_t(whole);
    std::tm tm{};
    // Reloads TZ so that a change of the variable counts from this call on.
    tzset();
    if (!localtime_r(&moment, &tm))
        return format;

    const int year = tm.tm_year + 1900;
    QString out;
    out.reserve(format.size() + 16);
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format[i];
        // A '%' that ends the format is copied as it stands.
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar t = format[i + 1];
        // %1 before H, I, d or m gives the number without padding and consumes three characters.
        // Before any other character the case falls through, and the switch's default copies the
        // '%'.
        if (t == u'1' && i + 2 < n) {
            const QChar u = format[i + 2];
            QString unpadded;
            if (u == u'H')
                unpadded = QString::number(tm.tm_hour);
            else if (u == u'I')
                unpadded = QString::number(twelveHour(tm.tm_hour));
            else if (u == u'd')
                unpadded = QString::number(tm.tm_mday);
            else if (u == u'm')
                unpadded = QString::number(tm.tm_mon + 1);
            // A number's string is never null; only an unmatched letter leaves unpadded null.
            if (!unpadded.isNull()) {
                out += unpadded;
                i += 2;
                continue;
            }
        }
        QString piece;
        switch (t.unicode()) {
        case '%':
            piece = QStringLiteral("%");
            break;
        case 'a':
            piece = QString::fromLatin1(kWeekdays[tm.tm_wday], 3);
            break;
        case 'A':
            piece = QString::fromLatin1(kWeekdays[tm.tm_wday]);
            break;
        case 'b':
            piece = QString::fromLatin1(kMonths[tm.tm_mon], 3);
            break;
        case 'B':
            piece = QString::fromLatin1(kMonths[tm.tm_mon]);
            break;
        case 'c':
            // Each nested call runs tzset and localtime_r again for the same moment.
            piece = expand(QStringLiteral("%a %b %e %H:%M:%S %Z %Y"), secondsSince1970);
            break;
        case 'd':
            piece = twoDigits(tm.tm_mday);
            break;
        case 'e':
            // Pads with a space, not a zero: day 5 gives " 5".
            piece = QString::number(tm.tm_mday).rightJustified(2, u' ');
            break;
        case 'F':
            piece = QString::number(milliseconds).rightJustified(3, u'0');
            break;
        case 'H':
            piece = twoDigits(tm.tm_hour);
            break;
        case 'I':
            piece = twoDigits(twelveHour(tm.tm_hour));
            break;
        case 'j':
            piece = QString::number(tm.tm_yday + 1).rightJustified(3, u'0');
            break;
        case 'm':
            piece = twoDigits(tm.tm_mon + 1);
            break;
        case 'M':
            piece = twoDigits(tm.tm_min);
            break;
        case 'p':
            piece = tm.tm_hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        case 'S':
            piece = twoDigits(tm.tm_sec);
            break;
        case 'w':
            piece = QString::number(tm.tm_wday);
            break;
        case 'x':
            piece = expand(QStringLiteral("%m/%d/%y"), secondsSince1970);
            break;
        case 'X':
            piece = expand(QStringLiteral("%H:%M:%S"), secondsSince1970);
            break;
        case 'y':
            // Keeps the result in 0..99 even for a negative year: -5 gives 95.
            piece = twoDigits(((year % 100) + 100) % 100);
            break;
        case 'Y':
            piece = QString::number(year);
            break;
        case 'Z':
            // tm_zone may be null, which gives an empty name.
            piece = QString::fromLocal8Bit(tm.tm_zone ? tm.tm_zone : "");
            break;
        case 'z':
            piece = zoneOffset(tm.tm_gmtoff);
            break;
        default:
            // Unknown: copy the percent sign and let the next character be copied on its own.
            out += c;
            continue;
        }
        out += piece;
        // Together with the loop's own step, this consumes both the '%' and its letter.
        ++i;
    }
    return out;
}

} // namespace CalendarFormat
