// tindral-clock convert, run as a script runs it. Expected values are worked by hand from
// IC = (OOC - 3600) * 45 / 11 + 24371635 and the IC period of year Y beginning at (Y - 411) * 31104000, its
// day 0 counted as day 360 of the year before. The tests run in UTC unless a row names a zone.
#include "../processSupport.h"

#include <QtTest>

namespace {

// Reads the run's standard output as one JSON document. On a parse error it warns with the
// parser's message, the output and the error text, and init() turns that warning into a test
// failure. A failed parse leaves a null document whose object() is empty, so later lookups read as
// missing.
QJsonObject jsonOf(const ProgramRun &run) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON (%s): %s%s", qPrintable(error.errorString()), qPrintable(run.out),
                 qPrintable(run.err));
    return document.object();
}

QJsonObject converted(const QStringList &arguments) {
    // Every JSON conversion here goes through this helper, so "convert --json" always comes before
    // the row's own arguments.
    return jsonOf(runClock(QStringList{"convert", "--json"} + arguments));
}

// A moment as --to-ic reads it, in UTC to the millisecond, written by Qt rather than by the program.
QString utcText(double ooc) {
    // ooc is rounded to the nearest millisecond with llround before Qt formats it. For example,
    // 1700000000.123 becomes "2023-11-14 22:13:20.123Z", with the zone named as Z. Anything finer
    // than a millisecond is lost, which is why the read-back tolerances below are 0.001 s.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(ooc * 1000)), QTimeZone::utc())
               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
           QLatin1Char('Z');
}

} // namespace

// Runs the convert subcommand of the tindral-clock binary and checks its standard output, error
// text and exit status. Each *_data method feeds rows to the test method of the same name.
class TestConvertCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // init runs before each test function, so any qWarning fails the current test, including the
    // parse warning jsonOf emits.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Each row gives a text for --to-ic, the Unix time it should name and the plain line printed
    // for it.
    void toIC_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("at");
        QTest::addColumn<QString>("dateLine");
        // Worked for 1700000000: IC = 1699996400 * 45 / 11 + 24371635 = 6978902362.27. 224 whole
        // periods of 31104000 put it in year 635. The 11606362 s left are day 134 plus 28762 s,
        // which is 07:59:22, printed to the minute.
        const QString example = QStringLiteral("Ilsar 07:59, day 44 of Spring, day 134 of the year 635");
        // With no zone in the text the time is read as local time, which here is UTC.
        QTest::newRow("local time") << "2023-11-14 22:13:20" << 1700000000.0 << example;
        // The milliseconds move the moment by 0.123 s, about half an IC second, and leave the
        // printed minute alone.
        QTest::newRow("milliseconds") << "2023-11-14 22:13:20.123" << 1700000000.123 << example;
        // 20 OOC seconds (81.8 IC seconds) before the example.
        QTest::newRow("no seconds") << "2023-11-14 22:13" << 1699999980.0
                                    << "Ilsar 07:58, day 44 of Spring, day 134 of the year 635";
        // This row and the next two write one instant in UTC and in zones two hours ahead and five
        // behind, so all three give the example line.
        QTest::newRow("Z") << "2023-11-14 22:13:20Z" << 1700000000.0 << example;
        QTest::newRow("two hours ahead of UTC") << "2023-11-15 00:13:20+02:00" << 1700000000.0 << example;
        // Shows that a T between date and time, and an offset without a colon, are accepted.
        QTest::newRow("five behind, with a T and no colon")
            << "2023-11-14T17:13:20-0500" << 1700000000.0 << example;
        // The expected lines count each season's days in blocks of 90 from day 1 of Winter, so day
        // 110 is day 20 of Spring.
        QTest::newRow("a billion seconds") << "2001-09-09 01:46:40" << 1000000000.0
                                           << "Jorvac 09:26, day 20 of Spring, day 110 of the year 543";
        // Worked: (0 - 3600) * 45 / 11 + 24371635 = 24356907.7, inside year 411's period. That is
        // day 281 (24278400 s) plus 78507.7 s, or 21:48:27, and day 281 is day 11 of Autumn.
        QTest::newRow("the epoch") << "1970-01-01 00:00" << 0.0
                                   << "Ilsar 21:48, day 11 of Autumn, day 281 of the year 411";
        // Day count 81000 at 23:59:55 and 81001 at 00:00:40: the last day of 635 and the first of 636.
        QTest::newRow("day 360") << "2024-01-09 08:00:08" << 1704787208.0
                                 << "Kemba 23:59, day 90 of Autumn, day 360 of the year 635";
        // Eleven real seconds after the row before, 45 IC seconds later. 86395 s into the period
        // becomes 86440, past one IC day of 86400, so the date is day 1 of 636 at 00:00:40.
        QTest::newRow("day 1 of the next year")
            << "2024-01-09 08:00:19" << 1704787219.0 << "Ostra 00:00, day 1 of Winter, day 1 of the year 636";
        // Worked: 1514696649 gives IC 6220843199.09. That is 200 periods after year 411 plus 43199
        // s: day 0 of year 611's period at 11:59:59, printed as day 360 of 610.
        QTest::newRow("day 0 of a period is day 360")
            << "2017-12-31 05:04:09" << 1514696649.0
            << "Pellin 11:59, day 90 of Autumn, day 360 of the year 610";
    }

    // The date line in plain text, and with --json every field the clock's own --json has for the same
    // moment.
    void toIC() {
        QFETCH(QString, text);
        QFETCH(double, at);
        // Without --json, --to-ic prints only the date line with one newline and writes nothing to
        // the error stream.
        const ProgramRun plain = runClock({"convert", "--to-ic", text});
        QCOMPARE(plain.err, QString());
        QCOMPARE(plain.status, 0);
        QFETCH(QString, dateLine);
        QCOMPARE(plain.out, dateLine + u'\n');

        const QJsonObject conversion = converted({"--to-ic", text});
        const double moment = conversion.value(QLatin1String("at")).toDouble();
        // A microsecond of tolerance, because a value such as 1700000000.123 need not come out as
        // the very same double by the program's route.
        QVERIFY2(std::abs(moment - at) < 1e-6, qPrintable(QString::number(moment, 'f', 6)));
        QCOMPARE(conversion.value(QLatin1String("dateLine")).toString(), dateLine);

        // %.17g writes enough significant digits for any double to read back unchanged, so --at
        // gets exactly the moment convert reported.
        const QJsonObject clock = jsonOf(runClock({"--json", "--at", QString::asprintf("%.17g", moment)}));
        int compared = 0;
        // Keys that only convert emits are skipped. Every key both outputs share must hold the
        // same JSON value, and each match is counted.
        for (auto it = conversion.begin(); it != conversion.end(); ++it) {
            if (!clock.contains(it.key()))
                continue;
            QVERIFY2(clock.value(it.key()) == it.value(), qPrintable(it.key()));
            ++compared;
        }
        // The calendar: time, year, day, season, day of the season, weekday, clock fields, day count, text.
        for (const char *field :
             {"kestmoorTime", "kestmoorYear", "kestmoorYearDay", "kestmoorSeasonInt", "kestmoorSeason",
              "kestmoorMonthDay", "kestmoorWeekdayInt", "kestmoorWeekday", "kestmoorHour", "kestmoorMinute",
              "kestmoorSecond", "icDayCount", "titleNoAdd"})
            QVERIFY2(conversion.contains(QLatin1String(field)), field);
        // Pins the number of shared keys at 13, the length of the list just checked.
        QCOMPARE(compared, 13);
    }

    // From a real moment to IC and back, to the millisecond: --to-ic's "icDate" is what --to-ooc reads.
    void realMomentsReadBack_data() {
        // Unix times that must survive --to-ic and then --to-ooc to within a millisecond.
        QTest::addColumn<double>("at");
        QTest::newRow("1.7 billion seconds") << 1700000000.0;
        QTest::newRow("with milliseconds") << 1700000000.123;
        // One real second after toIC's day-360 row, 4.09 IC seconds after 23:59:55, still on day
        // 360.
        QTest::newRow("day 360 of 635, 23:59:59.09") << 1704787209.0;
        QTest::newRow("day 1 of 636, 00:00:40") << 1704787219.0;
        // Half a real second after toIC's day-0 row, still on that day 0 of the period.
        QTest::newRow("day 0 of 611's period") << 1514696649.5;
        QTest::newRow("the epoch") << 0.0;
        // A negative time with a millisecond fraction, so utcText rounds below zero. 1899 still
        // lies after IC year 0 begins in 1870 (see the year 0 row of icMomentsReadBack_data).
        QTest::newRow("in 1899") << -2208988800.001;
        // 4102444800 is 2100-01-01 00:00:00 UTC, so utcText must write .999 of that first second.
        QTest::newRow("in 2100") << 4102444800.999;
    }

    void realMomentsReadBack() {
        QFETCH(double, at);
        const QJsonObject ic = converted({"--to-ic", utcText(at)});
        const QString icDate = ic.value(QLatin1String("icDate")).toString();
        // icDate must begin with the JSON's own year and day of the year, each followed by a
        // space. This ties the readable fields to the string --to-ooc is given next.
        QVERIFY2(icDate.startsWith(QString::number(ic.value(QLatin1String("kestmoorYear")).toInt()) + u' ' +
                                   QString::number(ic.value(QLatin1String("kestmoorYearDay")).toInt()) +
                                   u' '),
                 qPrintable(icDate));
        const QJsonObject ooc = converted({"--to-ooc", icDate});
        const double back = ooc.value(QLatin1String("at")).toDouble();
        // The tolerance is one millisecond, the precision utcText writes.
        QVERIFY2(std::abs(back - at) < 0.001,
                 qPrintable(icDate + QStringLiteral(" gives ") + QString::number(back, 'f', 6)));
    }

    // From an IC moment to a real one and back: the same year, day and IC time.
    void icMomentsReadBack_data() {
        QTest::addColumn<QString>("icDate");
        QTest::addColumn<double>("at");         // worked by hand
        QTest::addColumn<QList<int>>("fields"); // year, day of the year, hour, minute, second
        // 224 * 31104000 + 134 * 86400 + 28762 = 6978902362; (6978902362 - 24371635) * 11 / 45 + 3600
        // Half an IC second into each second, so that the millisecond the test writes stays inside it.
        QTest::newRow("day 134 of 635")
            << "635 134 07:59:22.5" << 1700000000.0556 << QList<int>{635, 134, 7, 59, 22};
        // Worked: day 360 of 635 starts year 636's period, 225 * 31104000 = 6998400000. Adding
        // 43240.5 s for 12:00:40.5, then subtracting 24371635, multiplying by 11 / 45 and adding
        // 3600 gives 1704776659.1222.
        QTest::newRow("day 360 of 635")
            << "635 360 12:00:40.5" << 1704776659.1222 << QList<int>{635, 360, 12, 0, 40};
        // 6998400000 + 86400.5, carried through the same steps, gives 1704787209.3444. That is a
        // third of a real second after 1704787209, which toIC read as 23:59:59 of day 360.
        QTest::newRow("day 1 of 636") << "636 1 00:00:00.5" << 1704787209.3444 << QList<int>{636, 1, 0, 0, 0};
        // IC second 43199.5 of year 611's period, written as day 360 of 610, beside toIC's day-0
        // row.
        QTest::newRow("day 360 of 610, the day 0 of a period")
            << "610 360 11:59:59.5" << 1514696649.1 << QList<int>{610, 360, 11, 59, 59};
        // Worked: (0 - 411) * 31104000 + 86400 + 0.5 = -12783657599.5. Subtracting 24371635,
        // multiplying by 11 / 45 and adding 3600 gives -3130847990.6556, a moment in 1870.
        QTest::newRow("year 0") << "0 1 00:00:00.5" << -3130847990.6556 << QList<int>{0, 1, 0, 0, 0};
    }

    void icMomentsReadBack() {
        QFETCH(QString, icDate);
        QFETCH(double, at);
        QFETCH(QList<int>, fields);
        const double moment = converted({"--to-ooc", icDate}).value(QLatin1String("at")).toDouble();
        QVERIFY2(std::abs(moment - at) < 0.001, qPrintable(QString::number(moment, 'f', 6)));
        // utcText rounds to a millisecond, at most about 2 ms of IC time, which the half-second
        // margin in each row keeps inside the same IC second.
        const QJsonObject ic = converted({"--to-ic", utcText(moment)});
        const QList<int> back{ic.value(QLatin1String("kestmoorYear")).toInt(),
                              ic.value(QLatin1String("kestmoorYearDay")).toInt(),
                              ic.value(QLatin1String("kestmoorHour")).toInt(),
                              ic.value(QLatin1String("kestmoorMinute")).toInt(),
                              ic.value(QLatin1String("kestmoorSecond")).toInt()};
        // The fields are compared rather than icDate, whose fraction shifts with that rounding.
        QCOMPARE(back, fields);
    }

    // Each row is a whole convert command line with the user's formats and the exact text expected
    // on standard output.
    void toOOCInTheUsersFormat_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");
        // Formats that already show seconds and a four-digit year, which the later rows vary.
        const QStringList formats{"--date-format", "%Y-%m-%d", "--time-format",
                                  "%H:%M:%S",      "--show",   "seconds"};
        // 1699999999.93: 2023-11-14 22:13:19 UTC.
        QTest::newRow("day 134 of 635")
            << (QStringList{"--to-ooc", "635 134 07:59:22"} + formats) << "2023-11-14 22:13:19\n";
        // With the IC clock a day ahead, day 135 falls where day 134 falls without the offset.
        QTest::newRow("an offset of one IC day")
            << (QStringList{"--to-ooc", "635 135 07:59:22", "--offset", "86400"} + formats)
            << "2023-11-14 22:13:19\n";
        // An empty --show still prints the seconds. They show 19, not 20, for 1699999999.93, so
        // the fraction is cut off rather than rounded.
        QTest::newRow("the seconds switch off: the seconds all the same")
            << QStringList{"--to-ooc",      "635 134 07:59:22", "--date-format", "%Y-%m-%d",
                           "--time-format", "%H:%M:%S",         "--show",        ""}
            << "2023-11-14 22:13:19\n";
        // %y in the user's date format comes out as the whole year, 2023.
        QTest::newRow("a two-digit year written whole")
            << QStringList{"--to-ooc",      "635 134 07:59:22", "--date-format", "%m/%d/%y",
                           "--time-format", "%H:%M:%S",         "--show",        "seconds"}
            << "11/14/2023 22:13:19\n";
        // IC 12 45 10:00 is IC -12406572000, OOC -3038671510.78: 35170 days before 1970 and 16489.22 s,
        // 1873-09-16 04:34:49, which a two-digit year and no seconds would show as 09/16/73 04:34.
        QTest::newRow("a moment of another century, in a format of two-digit years without seconds")
            << QStringList{"--to-ooc",      "12 45 10:00", "--date-format", "%m/%d/%y",
                           "--time-format", "%H:%M",       "--show",        ""}
            << "09/16/1873 04:34:49\n";
        // The 12-hour hour and %p come out as 10 and PM, with the seconds put in after the
        // minutes.
        QTest::newRow("a 12-hour format without seconds gets them after its minutes")
            << QStringList{"--to-ooc",      "635 134 07:59:22", "--date-format", "%d.%m.%y",
                           "--time-format", "%1I:%M %p",        "--show",        ""}
            << "14.11.2023 10:13:19 PM\n";
        // %x expands to month, day and a four-digit year, and seconds are added although
        // --time-format has none.
        QTest::newRow("the locale's date, %x, with its year whole")
            << QStringList{"--to-ooc",      "635 134 07:59:22",
                           "--date-format", "%x",
                           "--time-format", "%H:%M",
                           "--show",        ""}
            << "11/14/2023 22:13:19\n";
        // %% is a literal per cent sign, so the y after it stays text and is not turned into a
        // year.
        QTest::newRow("a per cent sign before y is no year")
            << QStringList{"--to-ooc",      "635 134 07:59:22", "--date-format", "%Y %%y",
                           "--time-format", "%H.%M.%S",         "--show",        ""}
            << "2023 %y 22.13.19\n";
    }

    void toOOCInTheUsersFormat() {
        QFETCH(QStringList, arguments);
        // No --json here, so standard output is the formatted moment alone.
        const ProgramRun run = runClock(QStringList{"convert"} + arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QTEST(run.out, "out");
    }

    void offsetMovesTheICDate() {
        // --offset 86400 puts the IC clock a whole IC day ahead.
        const QJsonObject ic = converted({"--to-ic", "2023-11-14 22:13:20", "--offset", "86400"});
        QCOMPARE(ic.value(QLatin1String("kestmoorYearDay")).toInt(), 135);
        // The time stays 07:59:22.2727, the worked example's fraction to four decimals; only the
        // day moves from 134 to 135.
        QCOMPARE(ic.value(QLatin1String("icDate")).toString(), QStringLiteral("635 135 07:59:22.2727"));
    }

    // Columns: the option, its value (null when given with =), the printed text, and the ooc and
    // ic seconds the JSON must hold.
    void durations_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<double>("ooc");
        QTest::addColumn<double>("ic");
        // 11 * 45 / 11 = 45 exactly, and the printed text has no ".000".
        QTest::newRow("11 real seconds") << "--duration-to-ic"
                                         << "11"
                                         << "45" << 11.0 << 45.0;
        // 86400 * 11 / 45 = 21120.
        QTest::newRow("an IC day in real seconds") << "--duration-to-ooc"
                                                   << "86400"
                                                   << "21120" << 21120.0 << 86400.0;
        // Printed to the millisecond; the JSON keeps every digit.
        QTest::newRow("one real second") << "--duration-to-ic"
                                         << "1"
                                         << "4.091" << 1.0 << 4.0909090909090908;
        // 3600 * 45 / 11 = 162000 / 11 = 14727.2727...
        QTest::newRow("an hour of real time") << "--duration-to-ic"
                                              << "3600"
                                              << "14727.273" << 3600.0 << 14727.272727272728;
        // 11 / 45 = 0.2444..., printed to three decimals as 0.244.
        QTest::newRow("an IC second, rounded down") << "--duration-to-ooc"
                                                    << "1"
                                                    << "0.244" << 0.24444444444444444 << 1.0;
        // 10.9999 * 45 / 11 = 44.99959...: 45.000 to the millisecond.
        QTest::newRow("a hair short of 45 IC seconds") << "--duration-to-ic"
                                                       << "10.9999"
                                                       << "45" << 10.9999 << 44.999590909090909;
        // 0.0001 * 45 / 11 = 0.000409...: below half a millisecond.
        QTest::newRow("less than half a millisecond") << "--duration-to-ic"
                                                      << "0.0001"
                                                      << "0" << 0.0001 << 0.00040909090909090909;
        // 31104000 * 11 / 45 = 7603200, an IC year's length in real seconds.
        QTest::newRow("an IC year") << "--duration-to-ooc"
                                    << "31104000"
                                    << "7603200" << 7603200.0 << 31104000.0;
        // A span of zero is accepted and printed as 0.
        QTest::newRow("nothing") << "--duration-to-ic"
                                 << "0"
                                 << "0" << 0.0 << 0.0;
        // The value rides on the option with =, so durations() adds no separate argument; 4.5 * 11
        // / 45 = 1.1.
        QTest::newRow("a fraction") << "--duration-to-ooc=4.5" << QString() << "1.1" << 1.1 << 4.5;
        // 1.7e308 * 11 passes the largest double (about 1.8e308), but 1.7e308 * 11 / 45 = 4.1555…e307 does
        // not; its nearest double is written 4.1555555555555553e+307.
        QTest::newRow("an IC span near the largest double")
            << "--duration-to-ooc"
            << "1.7e308"
            << "4.1555555555555553e+307" << 4.1555555555555553e307 << 1.7e308;
    }

    void durations() {
        QFETCH(QString, option);
        QFETCH(QString, seconds);
        QFETCH(double, ooc);
        QFETCH(double, ic);
        QStringList arguments{"convert", option};
        // A null seconds column means the value is already inside the option.
        if (!seconds.isNull())
            arguments << seconds;
        QFETCH(QString, plain);
        const ProgramRun run = runClock(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, plain + u'\n');
        // << appends --json to arguments in place, so the JSON run repeats the plain one with
        // --json at the end.
        const QJsonObject json = jsonOf(runClock(arguments << "--json"));
        // QJsonObject::keys() returns the keys sorted, so this demands exactly "ic" and "ooc".
        QCOMPARE(json.keys(), (QStringList{"ic", "ooc"}));
        QCOMPARE(json.value(QLatin1String("ooc")).toDouble(), ooc);
        QCOMPARE(json.value(QLatin1String("ic")).toDouble(), ic);
    }

    // Each row is a bad command line and a piece of the single error line expected for it.
    void badInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("nothing to convert")
            << QStringList{} << "convert needs one of --to-ic, --to-ooc, --duration-to-ic";
        // Only one conversion is taken per run, and the error names the second one given.
        QTest::newRow("two conversions")
            << QStringList{"--to-ic", "2023-11-14 22:13", "--duration-to-ic", "1"}
            << "--duration-to-ic: only one of";
        QTest::newRow("missing value") << QStringList{"--to-ooc"} << "--to-ooc needs a value";
        // Day 0 of a period is written as day 360 of the year before, so 0 is refused as a day of
        // the year.
        QTest::newRow("day 0") << QStringList{"--to-ooc", "635 0 12:00"}
                               << "--to-ooc: the day of the year 0 is outside 1 to 360";
        QTest::newRow("day 361") << QStringList{"--to-ooc", "635 361 12:00"}
                                 << "--to-ooc: the day of the year 361 is outside 1 to 360";
        QTest::newRow("IC minute 60")
            << QStringList{"--to-ooc", "635 1 12:60"} << "the IC minute 60 is past 59";
        QTest::newRow("IC second 60")
            << QStringList{"--to-ooc", "635 1 12:00:60"} << "the IC second 60 is past 59";
        QTest::newRow("IC hour 24") << QStringList{"--to-ooc", "635 1 24:00"} << "the IC hour 24 is past 23";
        // IC years start at 0.
        QTest::newRow("year -1") << QStringList{"--to-ooc", "-1 1 00:00"}
                                 << "the IC year -1 is before year 0";
        // A year too long even for 64 bits is still reported with all its digits, against the same
        // limit as the next row.
        QTest::newRow("a year beyond 64 bits") << QStringList{"--to-ooc", "99999999999999999999 1 00:00"}
                                               << "the IC year 99999999999999999999 is past 2147483646";
        // 2147483647 is one past the highest year accepted.
        QTest::newRow("a year past 32 bits")
            << QStringList{"--to-ooc", "2147483647 1 00:00"} << "is past 2147483646";
        QTest::newRow("IC garbage") << QStringList{"--to-ooc", "yesterday"}
                                    << "--to-ooc: 'yesterday' is not an IC moment as YEAR DAY HH:MM[:SS]";
        // A line break in the value is cut off and marked with …, keeping the message to the one
        // line badInput checks for.
        QTest::newRow("IC moment of two lines") << QStringList{"--to-ooc", "635 1\n12:00"} << "'635 1…'";
        QTest::newRow("IC moment with a line break after")
            << QStringList{"--to-ooc", "635 1 12:00\n"} << "'635 1 12:00…'";
        QTest::newRow("real moment with a line break after")
            << QStringList{"--to-ic", "2023-11-14 22:13\n"} << "'2023-11-14 22:13…'";
        QTest::newRow("real garbage")
            << QStringList{"--to-ic", "soon"}
            << "--to-ic: 'soon' is not a real date and time as YYYY-MM-DD HH:MM[:SS]";
        QTest::newRow("real minute 60")
            << QStringList{"--to-ic", "2023-11-14 22:60"} << "the minute 60 is past 59";
        QTest::newRow("real hour 24")
            << QStringList{"--to-ic", "2023-11-14 24:00"} << "the hour 24 is past 23";
        // A leap second is refused like any other second 60.
        QTest::newRow("leap second") << QStringList{"--to-ic", "2016-12-31 23:59:60"}
                                     << "the second 60 is past 59";
        // February 30 and month 13 are refused as dates rather than rolled into later days.
        QTest::newRow("February 30") << QStringList{"--to-ic", "2023-02-30 10:00"}
                                     << "there is no date 2023-02-30";
        QTest::newRow("month 13") << QStringList{"--to-ic", "2023-13-01 10:00"}
                                  << "there is no date 2023-13-01";
        QTest::newRow("zone 25 hours") << QStringList{"--to-ic", "2023-11-14 22:13+25:00"}
                                       << "the zone +25:00 is not an offset from UTC";
        // 1800 lies before IC year 0, which begins in 1870.
        QTest::newRow("before IC year 0")
            << QStringList{"--to-ic", "1800-01-01 00:00"} << "lies before IC year 0";
        QTest::newRow("negative span")
            << QStringList{"--duration-to-ic", "-1"} << "'-1' is a span below 0 seconds";
        QTest::newRow("span not a number") << QStringList{"--duration-to-ooc", "long"}
                                           << "--duration-to-ooc: 'long' is not a number of seconds";
        QTest::newRow("span infinite") << QStringList{"--duration-to-ooc", "inf"} << "not a finite number";
        // Past the largest double, about 1.8e308: a number all the same.
        QTest::newRow("span too large")
            << QStringList{"--duration-to-ic", "1e400"} << "--duration-to-ic: '1e400' is too large";
        // Negative numbers past the double range get their own message, not the below-0 one.
        QTest::newRow("span too far below 0")
            << QStringList{"--duration-to-ooc", "-1e400"} << "--duration-to-ooc: '-1e400' is too far below 0";
        // 1e308 * 45 / 11 = 4.09e308 passes the largest double, about 1.8e308: no number comes out.
        QTest::newRow("a real span too long for IC seconds")
            << QStringList{"--duration-to-ic", "1e308"} << "--duration-to-ic: '1e308' is too long to convert";
        // --json changes nothing on failure: the error is still one text line on the error stream.
        QTest::newRow("a real span too long, as JSON") << QStringList{"--duration-to-ic", "1e308", "--json"}
                                                       << "--duration-to-ic: '1e308' is too long to convert";
        // --at is an option of the clock itself, not of convert.
        QTest::newRow("a moment option") << QStringList{"--at", "5"} << "unknown option '--at'";
        QTest::newRow("offset not whole")
            << QStringList{"--duration-to-ic", "1", "--offset", "x"}
            << "--offset takes an integer from -2147483648 to 2147483647 (IC seconds), not \"x\"";
        // Flags such as --json take no value with =, unlike the conversion options.
        QTest::newRow("value on a flag")
            << QStringList{"--duration-to-ic", "1", "--json=1"} << "--json takes no value";
    }

    // Every failure exits with 2, prints nothing to standard output and writes exactly one error
    // line, prefixed with the program and subcommand.
    void badInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const ProgramRun run = runClock(QStringList{"convert"} + arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(QStringLiteral("tindral-clock convert: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(problem), qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
    }

    // Local times follow the zone. Where the local clock springs forward, the skipped times name no moment;
    // where it goes back, the repeated ones name two, and a zone given with them says which.
    void localTimeFollowsTheZone_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("at");       // when the time names one moment
        QTest::addColumn<QString>("problem"); // otherwise
        const QString berlin = QStringLiteral("Europe/Berlin");
        // Berlin's clocks jump from 02:00 to 03:00 on this date. The at column is not read when a
        // problem is given.
        QTest::newRow("skipped in spring")
            << berlin << "2023-03-26 02:30" << 0.0 << "does not exist in the local time zone";
        // 23:13:20 in Berlin in November is 22:13:20 UTC.
        QTest::newRow("winter") << berlin << "2023-11-14 23:13:20" << 1700000000.0 << QString();
        // Summer time is +02:00, so 12:00 is 10:00 UTC, 1698205600 being off by the date:
        // 2023-07-01 10:00 UTC is 1688205600.
        QTest::newRow("summer") << berlin << "2023-07-01 12:00" << 1688205600.0 << QString();
        // On 2023-10-29 Berlin's clocks go from 03:00 summer time (+02:00, 01:00 UTC) back to 02:00 (+01:00).
        QTest::newRow("the last second before the repeated hour")
            << berlin << "2023-10-29 01:59:59" << 1698537599.0 << QString();
        // The error repeats the text and names both offsets the hour can have, summer time first.
        QTest::newRow("in the repeated hour") << berlin << "2023-10-29 02:30" << 0.0
                                              << "2023-10-29 02:30 happens twice in the local time zone "
                                                 "(the clock goes back); add its zone, +02:00 or +01:00";
        // Both ends of the repeated hour, down to its last half second, count as repeated.
        QTest::newRow("the repeated hour's first second")
            << berlin << "2023-10-29 02:00:00" << 0.0 << "happens twice";
        QTest::newRow("the repeated hour's last second")
            << berlin << "2023-10-29 02:59:59.5" << 0.0 << "happens twice";
        // 03:00 at +01:00 is 02:00 UTC, 1698544800. That is two real hours after 00:00 UTC, since
        // the local hour from 02:00 passes twice.
        QTest::newRow("after the repeated hour") << berlin << "2023-10-29 03:00" << 1698544800.0 << QString();
        // 02:30 at +02:00 is 00:30 UTC; at +01:00, in the next row, it is 01:30 UTC, an hour
        // later.
        QTest::newRow("the repeated hour's first time, with its zone")
            << berlin << "2023-10-29 02:30+02:00" << 1698539400.0 << QString();
        QTest::newRow("the repeated hour's second time, with its zone")
            << berlin << "2023-10-29 02:30+01:00" << 1698543000.0 << QString();
        // Behind UTC, and a clock that goes back half an hour.
        QTest::newRow("New York's repeated hour")
            << "America/New_York"
            << "2023-11-05 01:30" << 0.0 << "add its zone, -04:00 or -05:00";
        // Lord Howe goes back half an hour, from +11:00 to +10:30.
        QTest::newRow("Lord Howe's repeated half hour")
            << "Australia/Lord_Howe"
            << "2023-04-02 01:40" << 0.0 << "add its zone, +11:00 or +10:30";
        // 01:40 at +10:30 is 15:10 UTC on 1 April, 1680361800.
        QTest::newRow("Lord Howe's half hour, with its second zone")
            << "Australia/Lord_Howe"
            << "2023-04-02 01:40+10:30" << 1680361800.0 << QString();
    }

    void localTimeFollowsTheZone() {
        QFETCH(QString, zone);
        QFETCH(QString, text);
        QFETCH(double, at);
        QFETCH(QString, problem);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), zone);
        const QString program = QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock");
        // TZ is set only in the child's environment and the binary is started by path with it, so
        // the test process keeps its own zone.
        const ProgramRun run = runProgram(program, {"convert", "--json", "--to-ic", text}, environment);
        // A row with a problem expects the --to-ic error and ignores at.
        if (!problem.isEmpty()) {
            QCOMPARE(run.status, 2);
            QCOMPARE(run.out, QString());
            QVERIFY2(run.err.startsWith(QStringLiteral("tindral-clock convert: --to-ic: ")),
                     qPrintable(run.err));
            QVERIFY2(run.err.contains(problem), qPrintable(run.err));
            QCOMPARE(run.err.count(u'\n'), 1);
            return;
        }
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // Compared exactly, since every expected moment here is a whole second.
        QCOMPARE(jsonOf(run).value(QLatin1String("at")).toDouble(), at);
    }

    // --help exits with 0 and its text mentions each convert option.
    void help() {
        const ProgramRun run = runClock({"convert", "--help"});
        QCOMPARE(run.status, 0);
        for (const char *word :
             {"--to-ic", "--to-ooc", "--duration-to-ic", "--duration-to-ooc", "--json", "--offset"})
            QVERIFY2(run.out.contains(QLatin1String(word)), word);
    }
};

// QTEST_GUILESS_MAIN supplies a main with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestConvertCommand)
#include "tst_convertCommand.moc"
