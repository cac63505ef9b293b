/*
 * Tests CalendarFormat's two readings of strftime-like format strings: expand, which writes out a
 * moment in seconds since the epoch in the zone that TZ names, and dateTimeFieldFormat, which
 * turns the same string into a Qt date and time display format or gives none. Each expand row sets
 * TZ itself, and cleanup returns it to UTC after every row. Any warning fails the test function
 * that emitted it.
 */
#include "platform/time/CalendarFormat.h"

#include <QtTest>

class TestCalendarFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Warning patterns last for one test function, so they are set anew before each.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    // Every case's own zone goes, passed or failed.
    void cleanup() { qputenv("TZ", "UTC"); }

    void expand_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<double>("moment");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");

        // 1700000000.25 is Tuesday 2023-11-14 22:13:20.250 UTC.
        const double m = 1700000000.25;
        QTest::newRow("date and time") << QByteArray("UTC") << m << "%Y-%m-%d %H:%M:%S"
                                       << "2023-11-14 22:13:20";
        QTest::newRow("names") << QByteArray("UTC") << m << "%a %A %b %B"
                               << "Tue Tuesday Nov November";
        // Hour 22 gives 10 with PM; %1I drops only a leading zero, so it also gives 10.
        QTest::newRow("twelve-hour") << QByteArray("UTC") << m << "%I %1I %p"
                                     << "10 10 PM";
        QTest::newRow("unpadded") << QByteArray("UTC") << 1699000000.0 << "%1H %1d %1m %d %m"
                                  << "8 3 11 03 11";
        // %e pads the day with a blank where %d pads with a zero.
        QTest::newRow("padded day of the month") << QByteArray("UTC") << 1699000000.0 << "[%e]"
                                                 << "[ 3]";
        // The .25 second gives 250 milliseconds; weekdays count from Sunday as 0, so Tuesday is 2.
        QTest::newRow("milliseconds, day of the year, weekday") << QByteArray("UTC") << m << "%F %j %w"
                                                                << "250 318 2";
        QTest::newRow("two-digit year") << QByteArray("UTC") << m << "%y"
                                        << "23";
        QTest::newRow("composites") << QByteArray("UTC") << m << "%x|%X"
                                    << "11/14/23|22:13:20";
        // 22:13 UTC less five hours is 17:13.
        QTest::newRow("local time zone") << QByteArray("America/New_York") << m << "%H:%M %Z %z"
                                         << "17:13 EST -0500";
        // 22:13 plus 5:30 passes midnight, giving 03:43 on the next day of the month.
        QTest::newRow("half-hour zone") << QByteArray("Asia/Kolkata") << m << "%d %H:%M %z"
                                        << "15 03:43 +0530";
        QTest::newRow("percent sign") << QByteArray("UTC") << m << "100%%"
                                      << "100%";
        // An unknown letter, an unknown letter after the 1 modifier, and a lone trailing percent
        // sign are all copied as written.
        QTest::newRow("unknown sequences are copied") << QByteArray("UTC") << m << "%q %1q %"
                                                      << "%q %1q %";
        // Hour 0 shows as 12 on the twelve-hour clock, padded or not.
        QTest::newRow("midnight is 12 AM") << QByteArray("UTC") << 1699920000.0 << "%I:%M %p %1I"
                                           << "12:00 AM 12";
        // -1.5 seconds is floored to -2 with 0.5 left over, so the clock reads :58 and the
        // milliseconds 500, not :59 and -500.
        QTest::newRow("before 1970") << QByteArray("UTC") << -1.5 << "%Y-%m-%d %H:%M:%S %F"
                                     << "1969-12-31 23:59:58 500";
        QTest::newRow("non-ASCII text is kept")
            << QByteArray("UTC") << m << QString::fromUtf8("%H時%M分") << QString::fromUtf8("22時13分");
    }

    void expand() {
        QFETCH(QByteArray, zone);
        QFETCH(double, moment);
        QFETCH(QString, format);
        qputenv("TZ", zone);
        // QTEST compares against the "expected" column without a QFETCH of it.
        QTEST(CalendarFormat::expand(format, moment), "expected");
    }

    // The display formats of a date and time field, written out from Qt's table of date and time format
    // letters; "-" where the field cannot show or read back the format.
    void dateTimeFieldFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date and time") << "%Y-%m-%d %H:%M:%S"
                                       << "yyyy-MM-dd HH:mm:ss";
        // %y maps to Qt's four-digit year.
        QTest::newRow("a two-digit year shown with four") << "%m/%d/%y"
                                                          << "MM/dd/yyyy";
        QTest::newRow("12-hour clock with its designator") << "%I:%M %p"
                                                           << "hh:mm AP";
        QTest::newRow("unpadded numbers") << "%1d.%1m. %1H:%M"
                                          << "d.M. H:mm";
        QTest::newRow("unpadded 12-hour clock") << "%1I:%M%p"
                                                << "h:mmAP";
        // %e maps to the unpadded d.
        QTest::newRow("names, and the day padded with a blank shown unpadded") << "%a %A %e %b %B"
                                                                               << "ddd dddd d MMM MMMM";
        QTest::newRow("milliseconds") << "%S.%F"
                                      << "ss.zzz";
        // Letters are format characters in Qt, so literal text goes in single quotes; spaces and
        // punctuation stay bare.
        QTest::newRow("a run of letters quoted as one") << "Day %d of %B"
                                                        << "'Day' dd 'of' MMMM";
        QTest::newRow("a letter between tokens") << "%Hh%M"
                                                 << "HH'h'mm";
        QTest::newRow("letters of other scripts quoted too")
            << QString::fromUtf8("%H時%M分") << QString::fromUtf8("HH'時'mm'分'");
        QTest::newRow("the percent sign") << "%H:%M 100%%"
                                          << "HH:mm 100%";
        // A "-" row expects no format at all.
        QTest::newRow("a day of the year") << "%Y/%j"
                                           << "-";
        QTest::newRow("a time zone's name") << "%H:%M %Z"
                                            << "-";
        QTest::newRow("a composite") << "%c"
                                     << "-";
        QTest::newRow("12-hour clock without its designator") << "%I:%M"
                                                              << "-";
        QTest::newRow("a designator without the 12-hour clock") << "%H:%M %p"
                                                                << "-";
        QTest::newRow("an unknown token") << "%H:%M %q"
                                          << "-";
        QTest::newRow("an apostrophe, which a field shows but cannot read back") << "%H o'clock"
                                                                                 << "-";
        QTest::newRow("a percent sign at the end") << "%H:%M %"
                                                   << "-";
    }
    void dateTimeFieldFormat() {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // value_or lets an empty result compare equal to "-".
        QCOMPARE(CalendarFormat::dateTimeFieldFormat(format).value_or(QStringLiteral("-")), expected);
    }
};

QTEST_GUILESS_MAIN(TestCalendarFormat)
#include "tst_CalendarFormat.moc"
