// tindral-clock next EVENT, run as a script runs it. Moments are worked by hand in tst_KestmoorEvents.cpp's
// way: IC = (OOC - 3600) * 45 / 11 + 24371635; 1700000019 is day count 80774 (day 134 of 635, weekday 1,
// lunar day 3) at 08:00:40 IC, a whole IC second.
#include "../processSupport.h"

#include <QtTest>

namespace {

QJsonDocument jsonOf(const ProgramRun &run) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON (%s): %s%s", qPrintable(error.errorString()), qPrintable(run.out),
                 qPrintable(run.err));
    return document;
}

} // namespace

class TestNextCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // For every event: five moments after the one asked about, each at least half an IC day (10560 OOC s)
    // after the one before, as occurrences of one event are; the first is the one the clock's own --json
    // names at that moment, where one of its fields describes the event. For the events no field names, the
    // clock's --json at the first moment shows the event's lunar day and IC time, and it comes within the
    // event's period (an IC day, 21120 OOC s, or a lunar cycle, 591360 OOC s), so it is the first.
    void fiveMomentsAndTheClocksOwnFields_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QStringList>("fields"); // the first moment is the earliest of these after `at`
        QTest::addColumn<QString>("clockAt");    // the moment of the clock whose fields these are
        QTest::addColumn<QVariantMap>("shows");  // the clock's fields at the first moment
        QTest::addColumn<double>("within");      // OOC seconds from `at` to the first moment, at most

        const QVariantMap midnight{{"kestmoorHour", 0}, {"kestmoorMinute", 0}, {"kestmoorSecond", 0}};
        QVariantMap newMoon = midnight;
        newMoon.insert("lunarDay", 1);
        QVariantMap lunarDay15 = midnight;
        lunarDay15.insert("lunarDay", 15);
        const QVariantMap seven{{"kestmoorHour", 19}, {"kestmoorMinute", 0}, {"kestmoorSecond", 0}};
        const struct {
            const char *name;
            QStringList fields;
            QVariantMap shows;
            double within;
        } events[] = {
            {"sunrise", {"sunrise", "tomorrowSunrise"}, {}, 0},
            {"sunset", {"sunset", "tomorrowSunset"}, {}, 0},
            {"full-moon-start", {"fullMoonStart", "nextFullMoonStart"}, {}, 0},
            {"full-moon-noon", {"fullMoonNoon", "nextFullMoonNoon"}, {}, 0},
            {"full-moon-end", {"fullMoonEnd", "nextFullMoonEnd"}, {}, 0},
            {"coliseum", {"coliseum"}, {}, 0},
            {"new-moon", {}, newMoon, 591360.0},
            {"ic-time=19:00", {}, seven, 21120.0},
            {"lunar-day=15", {}, lunarDay15, 591360.0},
        };
        const struct {
            const char *at;
            const char *what;
        } moments[] = {
            {"1700000000", "day 134, 07:59:22: sunrise passed, sunset ahead, lunar day 3"},
            {"1700255219", "lunar day 15 at 10:00:40: the full moon began at midnight"},
            {"1700537699", "weekday 5 at 19:00:40: the Coliseum has opened"},
            {"1704787208.5", "day 360 at 23:59:57: the year's last seconds"},
        };
        for (const auto &event : events) {
            for (const auto &moment : moments) {
                const bool sun = event.fields.contains(QStringLiteral("tomorrowSunrise")) ||
                                 event.fields.contains(QStringLiteral("tomorrowSunset"));
                QTest::addRow("%s, %s", event.name, moment.what)
                    << QString::fromLatin1(event.name) << QString::fromLatin1(moment.at)
                    << (sun && moment.at == QLatin1String("1704787208.5") ? QStringList() : event.fields)
                    << QString::fromLatin1(moment.at) << event.shows << event.within;
            }
        }
        // On day 360 the clock's tomorrow values follow day 360's half of the year (sunrise 09:02, sunset
        // 14:58), which is not the sun of day 1 as day 1's own clock shows it (08:58, 15:02): that is the
        // event, and day 1's clock at 00:00:40 (1704787219) names it, a fraction of an IC second apart.
        QTest::newRow("sunrise on day 1, asked on day 360, as day 1's clock has it")
            << "sunrise"
            << "1704787208.5" << QStringList{"sunrise"} << "1704787219" << QVariantMap() << 0.0;
        QTest::newRow("sunset on day 1, asked on day 360, as day 1's clock has it")
            << "sunset"
            << "1704787208.5" << QStringList{"sunset"} << "1704787219" << QVariantMap() << 0.0;
    }

    void fiveMomentsAndTheClocksOwnFields() {
        QFETCH(QString, event);
        QFETCH(QString, at);
        QFETCH(QStringList, fields);
        QFETCH(QString, clockAt);
        QFETCH(QVariantMap, shows);
        QFETCH(double, within);
        const ProgramRun run = runClock({"next", event, "--count", "5", "--json", "--at", at});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        const QJsonArray list = jsonOf(run).array();
        QCOMPARE(list.size(), 5);
        double previous = at.toDouble();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const double moment = list[i].toObject().value(QLatin1String("at")).toDouble();
            QVERIFY2(i == 0 ? moment > previous : moment - previous >= 10560.0, qPrintable(run.out));
            QVERIFY(!list[i].toObject().value(QLatin1String("ic")).toString().isEmpty());
            previous = moment;
        }
        const double first = list.first().toObject().value(QLatin1String("at")).toDouble();
        if (!shows.isEmpty()) {
            QVERIFY2(first - at.toDouble() <= within, qPrintable(run.out));
            // Read within the first moment's IC second, as the alerts read it.
            const QJsonObject clock =
                jsonOf(runClock({"--json", "--at", QString::number(first + 0.001, 'f', 6)})).object();
            for (auto field = shows.cbegin(); field != shows.cend(); ++field)
                QCOMPARE(clock.value(field.key()).toInt(-1), field.value().toInt());
        }
        if (fields.isEmpty())
            return;
        const QJsonObject clock = jsonOf(runClock({"--json", "--at", clockAt})).object();
        double expected = std::numeric_limits<double>::infinity();
        for (const QString &field : fields) {
            const double value = clock.value(field).toDouble();
            if (value > at.toDouble())
                expected = std::min(expected, value);
        }
        if (clockAt == at)
            QCOMPARE(first, expected); // the same refresh: the same double
        else
            QVERIFY2(std::abs(first - expected) < 0.25, qPrintable(QString::number(first - expected)));
    }

    void linesInTheUsersFormat_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");
        const QStringList formats{"--date-format", "%Y-%m-%d", "--time-format", "%H:%M:%S"};
        // 19:00 of day count 80774 lies 10:59:20 IC (39560 IC s, 9669.33 OOC s) after 1700000019: OOC
        // 1700009689.22, 2023-11-15 00:54:49 UTC; the next one IC day (21120 OOC s) later.
        QTest::newRow("IC time, with seconds") << (QStringList{"next", "ic-time=19:00", "--at", "1700000019",
                                                               "--count", "2", "--show", "seconds"} +
                                                   formats)
                                               << "2023-11-15 00:54:49\n2023-11-15 06:46:49\n";
        QTest::newRow("IC time, the seconds switch off")
            << (QStringList{"next", "ic-time=19:00", "--at", "1700000019", "--show", ""} + formats)
            << "2023-11-15 00:54\n";
        // The clock's worked example: the next Coliseum opening from 1700000000 is 2023-11-16 00:22:49 UTC.
        QTest::newRow("the Coliseum, count 1 by default")
            << (QStringList{"next", "coliseum", "--at=1700000000", "--show=seconds"} + formats)
            << "2023-11-16 00:22:49\n";
        QTest::newRow("the time format with AM and PM")
            << QStringList{"next",          "coliseum",  "--at",    "1700000000", "--date-format", "%d.%m.",
                           "--time-format", "%1I:%M %p", "--am-pm", "AM,PM",      "--show",        "ampm"}
            << "16.11. 12:22 AM\n";
    }

    void linesInTheUsersFormat() {
        QFETCH(QStringList, arguments);
        const ProgramRun run = runClock(arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QTEST(run.out, "out");
    }

    void jsonGivesTheMomentAndTheICClock_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QList<double>>("moments");
        QTest::addColumn<QStringList>("icTexts");
        QTest::newRow("IC time") << QStringList{"ic-time=19:00", "--at", "1700000019", "--count", "2"}
                                 << QList<double>{1700009689.2222, 1700030809.2222}
                                 << QStringList{"19:00", "19:00"};
        QTest::newRow("IC time, with seconds and the weekday switch, which the text leaves out")
            << QStringList{"ic-time=19:00", "--at", "1700000019", "--show", "seconds,weekday"}
            << QList<double>{1700009689.2222} << QStringList{"19:00:00"};
        // Day 134 of 635 sunset 19:28, day 135's 19:30 (tomorrow's by day 134's table).
        QTest::newRow("sunset") << QStringList{"sunset", "--at", "1700000019", "--count", "2"}
                                << QList<double>{1700010099.8889, 1700031249.2222}
                                << QStringList{"19:28", "19:30"};
        // With the offset a day ahead, 80773's moment reads as 80774.
        QTest::newRow("the offset") << QStringList{"ic-time=19:00", "--at", "1699978899", "--offset", "86400"}
                                    << QList<double>{1699988569.2222} << QStringList{"19:00"};
        QTest::newRow("lunar day 1 after lunar day 28")
            << QStringList{"new-moon", "--at", "1700531539"} << QList<double>{1700542089.2222}
            << QStringList{"00:00"};
        // IC year 0 begins with day 1, IC (0 - 411) * 31104000 + 86400 = -12783657600: OOC
        // (-12783657600 - 24371635) * 11 / 45 + 3600 = -3130847990.7778. 0.7778 OOC s later is 3.18 IC s into
        // the day; as the clock counts events from its whole IC second, 00:01 is 57 IC s (13.9333 OOC s) on.
        QTest::newRow("from the first second of IC year 0")
            << QStringList{"ic-time=00:01", "--at", "-3130847990"} << QList<double>{-3130847976.0667}
            << QStringList{"00:01"};
        // 0.2222 OOC s (0.91 IC s) before year 0 is day 360 of year -1, 23:59:59.09; an offset of a day makes
        // it day 1 of year 0, and the next 00:01, that of day 2, is 61 IC s (14.9111 OOC s) on.
        QTest::newRow("the offset carries the moment into IC year 0")
            << QStringList{"ic-time=00:01", "--at", "-3130847991", "--offset", "86400"}
            << QList<double>{-3130847976.0889} << QStringList{"00:01"};
    }

    void jsonGivesTheMomentAndTheICClock() {
        QFETCH(QStringList, arguments);
        QFETCH(QList<double>, moments);
        QFETCH(QStringList, icTexts);
        const ProgramRun run = runClock(QStringList{"next", "--json"} + arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QJsonArray list = jsonOf(run).array();
        QCOMPARE(list.size(), moments.size());
        for (qsizetype i = 0; i < moments.size(); ++i) {
            const QJsonObject entry = list[i].toObject();
            QCOMPARE(entry.keys(), (QStringList{"at", "ic"}));
            QVERIFY2(std::abs(entry.value(QLatin1String("at")).toDouble() - moments[i]) < 0.001,
                     qPrintable(run.out));
            QCOMPARE(entry.value(QLatin1String("ic")).toString(), icTexts[i]);
        }
    }

    void doublesHaveSeventeenDigits() {
        const ProgramRun run = runClock({"next", "ic-time=19:00", "--at", "1700000019", "--json"});
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("\"at\": ([0-9.e+]+)")).match(run.out);
        QVERIFY2(match.hasMatch(), qPrintable(run.out));
        QCOMPARE(match.captured(1).remove(u'.').size(), 17);
    }

    void theUsersOwnOffset() {
        QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QFile file(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindral.plist"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>icSecondsOffset</key><integer>86400</integer></dict></plist>");
        file.close();
        const ProgramRun run = runClock({"next", "ic-time=19:00", "--at", "1699978899", "--json"});
        QVERIFY(file.remove());
        QCOMPARE(run.status, 0);
        const double moment = jsonOf(run).array().first().toObject().value(QLatin1String("at")).toDouble();
        QVERIFY2(std::abs(moment - 1699988569.2222) < 0.001, qPrintable(run.out));
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no event") << QStringList{} << "next needs an EVENT, one of sunrise, sunset";
        QTest::newRow("unknown event") << QStringList{"moonrise"} << "unknown event \"moonrise\"";
        QTest::newRow("IC time past 23")
            << QStringList{"ic-time=24:00"} << "the hour of ic-time=24:00 is past 23";
        QTest::newRow("IC time without a value") << QStringList{"ic-time"} << "ic-time needs a value";
        QTest::newRow("lunar day 29") << QStringList{"lunar-day=29"} << "from 1 to 28, not \"29\"";
        QTest::newRow("event of two lines") << QStringList{"sun\nrise"} << "unknown event \"sun…\"";
        QTest::newRow("two events") << QStringList{"sunrise", "sunset"} << "unexpected argument 'sunset'";
        QTest::newRow("count 0") << QStringList{"sunrise", "--count", "0"}
                                 << "--count: '0' is not a whole number from 1 to 10000";
        QTest::newRow("count too large") << QStringList{"sunrise", "--count", "10001"} << "--count: '10001'";
        QTest::newRow("count not a number") << QStringList{"sunrise", "--count=many"} << "--count: 'many'";
        QTest::newRow("count with a fraction")
            << QStringList{"sunrise", "--count", "2.5"} << "--count: '2.5'";
        QTest::newRow("count without a value")
            << QStringList{"sunrise", "--count"} << "--count needs a value";
        QTest::newRow("moment not a number")
            << QStringList{"sunrise", "--at", "noon"} << "--at: 'noon' is not a number of seconds";
        QTest::newRow("moment infinite") << QStringList{"sunrise", "--at", "inf"} << "not a finite number";
        QTest::newRow("moment far out")
            << QStringList{"sunrise", "--at", "1e300"} << "does not fit in 32 bits";
        QTest::newRow("moment far back")
            << QStringList{"sunrise", "--at", "-2e17"} << "does not fit in 32 bits";
        // IC year -247; convert and the Conversion pane count from year 0 too.
        QTest::newRow("moment before IC year 0")
            << QStringList{"sunrise", "--at", "-5e9"} << "--at: -5000000000 lies before IC year 0";
        // Day 360 of year -1, 23:59:59.09 IC.
        QTest::newRow("the last IC second before year 0")
            << QStringList{"ic-time=00:01", "--at", "-3130847991", "--json"}
            << "--at: -3130847991 lies before IC year 0";
        QTest::newRow("offset not whole")
            << QStringList{"sunrise", "--offset", "1.5"}
            << "--offset takes an integer from -2147483648 to 2147483647 (IC seconds), not \"1.5\"";
        QTest::newRow("unknown option") << QStringList{"sunrise", "--title"} << "unknown option '--title'";
        QTest::newRow("value on a flag") << QStringList{"sunrise", "--json=yes"} << "--json takes no value";
    }

    void badArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const ProgramRun run = runClock(QStringList{"next"} + arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(QStringLiteral("tindral-clock next: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(problem), qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
    }

    void help() {
        const ProgramRun run = runClock({"next", "--help"});
        QCOMPARE(run.status, 0);
        for (const char *word :
             {"sunrise", "sunset", "full-moon-start", "full-moon-noon", "full-moon-end", "coliseum",
              "new-moon", "ic-time=HH:MM", "lunar-day=N", "--count", "--at", "--offset", "--json"})
            QVERIFY2(run.out.contains(QLatin1String(word)), word);
        const ProgramRun clock = runClock({"--help"});
        QVERIFY(clock.out.contains(QLatin1String("tindral-clock next EVENT")));
        QVERIFY(clock.out.contains(QLatin1String("tindral-clock convert")));
    }
};

QTEST_GUILESS_MAIN(TestNextCommand)
#include "tst_nextCommand.moc"
