// The events a player can be told about, by name and by their next real moments. Every moment below is
// worked by hand from the calendar's rules: IC = (OOC - 3600) * 45 / 11 + 24371635 (+ the offset), an IC
// day of 86400 IC seconds counted from IC time 0, weekday = day count mod 7, lunar day = (day count + 9) mod
// 28 (0 read as 28), the sun table of the day of the year. The moments asked from are chosen so that the
// IC time is a whole second (OOC - 3600 a multiple of 11, IC seconds since midnight 40 more than a multiple
// of 45), so the events carry no fraction: an event at IC time E lies at OOC 3600 + (E - 24371635) * 11/45.
// The occurrences the first refresh does not know are found by refreshing the clock half an OOC second
// after the last one: 2.0455 IC seconds on, so those carry 0.0455 IC seconds, 0.0111 OOC seconds (the
// values ending in .9000, .5667, .2333 below).
//
// Day counts used: 80774 is day 134 of 635 (weekday 1, lunar day 3), 80786 lunar day 15, 80799 day 159
// (weekday 5, lunar day 28), 80820 day 180, 81000 day 360 of 635, 81001 day 1 of 636.
#include "core/KestmoorEvents.h"

#include <QtTest>

using namespace KestmoorEvents;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

constexpr KestmoorCalendar::Corrections kOwners{3600.0, 0};

Event eventNamed(const char *name) {
    const Parsed parsed = parse(name);
    if (!parsed.event)
        qFatal("the test's own event name \"%s\" is refused: %s", name, parsed.problem.c_str());
    return *parsed.event;
}

QString listed(const std::vector<double> &moments) {
    QStringList texts;
    for (double moment : moments)
        texts << QString::number(moment, 'f', 4);
    return texts.join(QStringLiteral(", "));
}

} // namespace

class TestKestmoorEvents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void nextMoments_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<double>("after");
        QTest::addColumn<int>("offset");
        QTest::addColumn<std::vector<double>>("expected");

        // Day 134 (80774): sunrise 04:32, tomorrow 04:30, the day after 04:28; sunset 19:28, 19:30, 19:32.
        QTest::newRow("sunrise: today's still ahead (03:00:40)")
            << "sunrise" << 1699995619.0 << 0
            << std::vector<double>{1699996958.5556, 1700018049.2222, 1700039139.9000};
        QTest::newRow("sunrise: today's passed (05:00:40)")
            << "sunrise" << 1699997379.0 << 0 << std::vector<double>{1700018049.2222, 1700039139.9000};
        QTest::newRow("sunrise: 35 IC seconds before (04:31:25)")
            << "sunrise" << 1699996950.0 << 0 << std::vector<double>{1699996958.5556};
        QTest::newRow("sunrise: 10 IC seconds after (04:32:10)")
            << "sunrise" << 1699996961.0 << 0 << std::vector<double>{1700018049.2222};
        QTest::newRow("sunset: today's passed (20:00:40)")
            << "sunset" << 1700010579.0 << 0 << std::vector<double>{1700031249.2222, 1700052398.5667};
        // The clock's own worked example: OOC 1700000000 carries a fraction of an IC second, and so do its
        // events.
        QTest::newRow("sunrise: the clock's example at 1700000000")
            << "sunrise" << 1700000000.0 << 0 << std::vector<double>{1700018049.289};

        // Day 180 (80820) at 02:00:40: sunrise 03:00 today; tomorrow, day 181, its own 03:02 (the clock's
        // tomorrow value, 02:58, follows day 180's half of the year); then 03:04 on day 182. Sunset 21:00,
        // then day 181's 20:58 (not 21:02) and day 182's 20:56.
        QTest::newRow("sunrise: across the turn of the sun after day 180")
            << "sunrise" << 1700966259.0 << 0
            << std::vector<double>{1700967129.2222, 1700988278.5556, 1701009427.9000};
        QTest::newRow("sunset: across the turn of the sun after day 180")
            << "sunset" << 1700966259.0 << 0
            << std::vector<double>{1700982969.2222, 1701004059.8889, 1701025150.5667};
        // Asked on day 181 at 02:59:10, between the clock's tomorrow value of day 180 and day 181's own: the
        // same sunrise as asked the day before.
        QTest::newRow("sunrise: asked on day 181 itself")
            << "sunrise" << 1700988237.0 << 0 << std::vector<double>{1700988278.5556};
        // Day 360 (81000) at 12:00:40: sunset 15:00, then day 1 of 636's own 15:02 (not the clock's 14:58
        // by day 360's half), day 2's 15:04; sunrise 09:00 has passed: day 1's 08:58, day 2's 08:56.
        QTest::newRow("sunset: day 360 into day 1")
            << "sunset" << 1704776659.0 << 0
            << std::vector<double>{1704779289.2222, 1704800438.5556, 1704821587.9000};
        QTest::newRow("sunrise: day 360 into day 1")
            << "sunrise" << 1704776659.0 << 0 << std::vector<double>{1704795099.8889, 1704816190.5667};

        // Lunar day 15 (80786) at 10:00:40: today's full moon began at midnight (passed), its noon and end
        // are ahead; the next begins 28 IC days later (80814).
        QTest::newRow("full moon start on lunar day 15")
            << "full-moon-start" << 1700255219.0 << 0
            << std::vector<double>{1700837769.2222, 1701429129.2333};
        QTest::newRow("full moon noon on lunar day 15")
            << "full-moon-noon" << 1700255219.0 << 0 << std::vector<double>{1700256969.2222, 1700848329.2222};
        QTest::newRow("full moon end on lunar day 15")
            << "full-moon-end" << 1700255219.0 << 0 << std::vector<double>{1700267529.2222, 1700858889.2222};
        QTest::newRow("full moon noon on lunar day 15, after noon (13:00:40)")
            << "full-moon-noon" << 1700257859.0 << 0 << std::vector<double>{1700848329.2222};
        QTest::newRow("full moon start on lunar day 3 (80774, 08:00:40)")
            << "full-moon-start" << 1700000019.0 << 0
            << std::vector<double>{1700246409.2222, 1700837769.2222};

        // Weekday 5 (80799): at 18:59:55 the opening is 5 IC seconds ahead; from 19:00 on the next is a week
        // later (80806), 147840 OOC seconds after.
        QTest::newRow("Coliseum on weekday 5 before 19:00")
            << "coliseum" << 1700537688.0 << 0 << std::vector<double>{1700537689.2222, 1700685529.2333};
        QTest::newRow("Coliseum on weekday 5 after 19:00")
            << "coliseum" << 1700537699.0 << 0 << std::vector<double>{1700685529.2222, 1700833369.2333};
        QTest::newRow("Coliseum from weekday 1: four days ahead")
            << "coliseum" << 1700000019.0 << 0 << std::vector<double>{1700094169.2222};

        // Day count 80774 at 08:00:40.
        QTest::newRow("IC time later today")
            << "ic-time=19:00" << 1700000019.0 << 0 << std::vector<double>{1700009689.2222, 1700030809.2222};
        QTest::newRow("IC time past today")
            << "ic-time=05:00" << 1700000019.0 << 0 << std::vector<double>{1700018489.2222, 1700039609.2333};
        QTest::newRow("IC time 40 IC seconds past")
            << "ic-time=08:00" << 1700000019.0 << 0 << std::vector<double>{1700021129.2222};
        // Asked at the moment of an occurrence, or within its IC second (a twentieth of an OOC second after,
        // 0.2045 IC seconds), as an alert that has just fired asks: it has begun, so the next day's.
        QTest::newRow("IC time asked at its moment")
            << "ic-time=19:00" << 1700009689.2222222 << 0 << std::vector<double>{1700030809.2222};
        QTest::newRow("IC time asked within its IC second")
            << "ic-time=19:00" << 1700009689.2722 << 0 << std::vector<double>{1700030809.2722};
        QTest::newRow("IC midnight") << "ic-time=00:00" << 1700000019.0 << 0
                                     << std::vector<double>{1700014089.2222};
        // The offset moves the IC clock a day ahead: 80773's OOC moment reads 80774, and 19:00 of 80774 with
        // the offset lies where 19:00 of 80773 lies without it.
        QTest::newRow("IC time with an offset of one IC day")
            << "ic-time=19:00" << 1699978899.0 << 86400 << std::vector<double>{1699988569.2222};

        // Lunar day 28 (80799) at 12:00:40: lunar day 1 begins at the next midnight (80800).
        QTest::newRow("new moon after lunar day 28")
            << "new-moon" << 1700531539.0 << 0 << std::vector<double>{1700542089.2222, 1701133449.2222};
        QTest::newRow("lunar day 1 after lunar day 28")
            << "lunar-day=1" << 1700531539.0 << 0 << std::vector<double>{1700542089.2222};
        QTest::newRow("lunar day 28 on lunar day 28: the next cycle's")
            << "lunar-day=28" << 1700531539.0 << 0 << std::vector<double>{1701112329.2222};
        QTest::newRow("lunar day 27 on lunar day 28: 27 IC days ahead")
            << "lunar-day=27" << 1700531539.0 << 0 << std::vector<double>{1701091209.2222};
    }

    void nextMoments() {
        QFETCH(QString, event);
        QFETCH(double, after);
        QFETCH(int, offset);
        QFETCH(std::vector<double>, expected);
        const std::vector<double> moments = KestmoorEvents::nextMoments(
            eventNamed(qPrintable(event)), after, int(expected.size()), {3600.0, offset});
        QVERIFY2(moments.size() == expected.size(), qPrintable(listed(moments)));
        for (size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(
                std::abs(moments[i] - expected[i]) < 0.001,
                qPrintable(QStringLiteral("got %1, expected %2").arg(listed(moments), listed(expected))));
        const double first = nextMoment(eventNamed(qPrintable(event)), after, {3600.0, offset});
        QVERIFY2(std::abs(first - expected.front()) < 0.001, qPrintable(QString::number(first, 'f', 4)));
    }

    // The same occurrences asked for with an OOC moment.
    void nextMomentsOfMoments_data() { nextMoments_data(); }

    void nextMomentsOfMoments() {
        QFETCH(QString, event);
        QFETCH(double, after);
        QFETCH(int, offset);
        QFETCH(std::vector<double>, expected);
        const std::vector<KestmoorCalendar::OocMoment> moments =
            KestmoorEvents::nextMoments(eventNamed(qPrintable(event)), KestmoorCalendar::oocMoment(after),
                                        int(expected.size()), {3600.0, offset});
        std::vector<double> seconds;
        for (const KestmoorCalendar::OocMoment moment : moments)
            seconds.push_back(KestmoorCalendar::secondsOf(moment));
        QVERIFY2(seconds.size() == expected.size(), qPrintable(listed(seconds)));
        for (size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(
                std::abs(seconds[i] - expected[i]) < 0.001,
                qPrintable(QStringLiteral("got %1, expected %2").arg(listed(seconds), listed(expected))));
        const KestmoorCalendar::OocMoment first =
            nextMoment(eventNamed(qPrintable(event)), KestmoorCalendar::oocMoment(after), {3600.0, offset});
        QVERIFY2(std::abs(KestmoorCalendar::secondsOf(first) - expected.front()) < 0.001,
                 qPrintable(QString::number(KestmoorCalendar::secondsOf(first), 'f', 4)));
    }

    // A long run of each event: every gap is one occurrence to the next, never the same one found twice.
    // IC days last 21120 OOC seconds; the sun moves 2 IC minutes (29.3 OOC seconds) from one day to the
    // next, the turn after day 180 and day 360 included; a week of IC days is 147840, a lunar cycle
    // 591360.
    void gapsBetweenOccurrences_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("longest");
        QTest::newRow("sunrise") << "sunrise" << 800 << 21120.0 - 30 << 21120.0 + 30;
        QTest::newRow("sunset") << "sunset" << 800 << 21120.0 - 30 << 21120.0 + 30;
        QTest::newRow("IC time") << "ic-time=23:59" << 800 << 21120.0 - 0.5 << 21120.0 + 0.5;
        QTest::newRow("Coliseum") << "coliseum" << 120 << 147840.0 - 0.5 << 147840.0 + 0.5;
        QTest::newRow("full moon start") << "full-moon-start" << 30 << 591360.0 - 0.5 << 591360.0 + 0.5;
        QTest::newRow("full moon noon") << "full-moon-noon" << 30 << 591360.0 - 0.5 << 591360.0 + 0.5;
        QTest::newRow("full moon end") << "full-moon-end" << 30 << 591360.0 - 0.5 << 591360.0 + 0.5;
        QTest::newRow("new moon") << "new-moon" << 30 << 591360.0 - 0.5 << 591360.0 + 0.5;
        QTest::newRow("lunar day 9") << "lunar-day=9" << 30 << 591360.0 - 0.5 << 591360.0 + 0.5;
    }

    void gapsBetweenOccurrences() {
        QFETCH(QString, event);
        QFETCH(int, count);
        QFETCH(double, shortest);
        QFETCH(double, longest);
        // From 1700000000.3 (a moment with a fraction) on, more than a whole IC year for the sun.
        const std::vector<double> moments =
            KestmoorEvents::nextMoments(eventNamed(qPrintable(event)), 1700000000.3, count, kOwners);
        QCOMPARE(int(moments.size()), count);
        QVERIFY(moments.front() > 1700000000.3);
        for (size_t i = 1; i < moments.size(); ++i) {
            // Asked just after one occurrence, as an alert that has fired asks, the next is the next listed.
            const double asked = nextMoment(eventNamed(qPrintable(event)), moments[i - 1] + 0.001, kOwners);
            QVERIFY2(std::abs(asked - moments[i]) < kSameOccurrence,
                     qPrintable(QStringLiteral("after %1: %2, listed %3")
                                    .arg(moments[i - 1], 0, 'f', 3)
                                    .arg(asked, 0, 'f', 3)
                                    .arg(moments[i], 0, 'f', 3)));
            const double gap = moments[i] - moments[i - 1];
            QVERIFY2(gap >= shortest && gap <= longest, qPrintable(QStringLiteral("%1 to %2: %3 OOC seconds")
                                                                       .arg(moments[i - 1], 0, 'f', 3)
                                                                       .arg(moments[i], 0, 'f', 3)
                                                                       .arg(gap, 0, 'f', 3)));
        }
    }

    void nothingForACountBelowOne() {
        QVERIFY(KestmoorEvents::nextMoments(eventNamed("sunrise"), 1700000000.0, 0, kOwners).empty());
        QVERIFY(KestmoorEvents::nextMoments(eventNamed("sunrise"), 1700000000.0, -3, kOwners).empty());
    }

    void namesReadBack_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("sunrise") << "sunrise"
                                 << "sunrise"
                                 << "Sunrise";
        QTest::newRow("sunset") << "sunset"
                                << "sunset"
                                << "Sunset";
        QTest::newRow("full moon start") << "full-moon-start"
                                         << "full-moon-start"
                                         << "Full moon start";
        QTest::newRow("full moon noon") << "full-moon-noon"
                                        << "full-moon-noon"
                                        << "Full moon noon";
        QTest::newRow("full moon end") << "full-moon-end"
                                       << "full-moon-end"
                                       << "Full moon end";
        QTest::newRow("coliseum") << "coliseum"
                                  << "coliseum"
                                  << "Coliseum opening";
        QTest::newRow("new moon") << "new-moon"
                                  << "new-moon"
                                  << "New moon";
        QTest::newRow("IC time") << "ic-time=19:00"
                                 << "ic-time=19:00"
                                 << "IC time 19:00";
        QTest::newRow("IC time with a one-digit hour") << "ic-time=7:05"
                                                       << "ic-time=07:05"
                                                       << "IC time 07:05";
        QTest::newRow("IC time at the day's end") << "ic-time=23:59"
                                                  << "ic-time=23:59"
                                                  << "IC time 23:59";
        QTest::newRow("IC midnight") << "ic-time=00:00"
                                     << "ic-time=00:00"
                                     << "IC time 00:00";
        QTest::newRow("lunar day 1") << "lunar-day=1"
                                     << "lunar-day=1"
                                     << "Lunar day 1";
        QTest::newRow("lunar day 28") << "lunar-day=28"
                                      << "lunar-day=28"
                                      << "Lunar day 28";
        QTest::newRow("lunar day with a leading zero") << "lunar-day=07"
                                                       << "lunar-day=7"
                                                       << "Lunar day 7";
    }

    void namesReadBack() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, title);
        const Parsed parsed = parse(text.toStdString());
        QVERIFY2(parsed.event.has_value(), parsed.problem.c_str());
        QVERIFY(parsed.problem.empty());
        QCOMPARE(QString::fromStdString(KestmoorEvents::name(*parsed.event)), name);
        QCOMPARE(QString::fromStdString(KestmoorEvents::title(*parsed.event)), title);
        // The name written reads back as the same event.
        QCOMPARE(parse(KestmoorEvents::name(*parsed.event)).event, parsed.event);
    }

    void everyNameListedReads() {
        const std::vector<std::string> all = names();
        const std::vector<std::string> expected{"sunrise",        "sunset",        "full-moon-start",
                                                "full-moon-noon", "full-moon-end", "coliseum",
                                                "new-moon",       "ic-time=HH:MM", "lunar-day=N"};
        QCOMPARE(all, expected);
    }

    void badNames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << ""
                               << "unknown event \"\"; known are sunrise, sunset,";
        QTest::newRow("unknown") << "moonrise"
                                 << "unknown event \"moonrise\"";
        QTest::newRow("capitals") << "Sunrise"
                                  << "unknown event \"Sunrise\"";
        QTest::newRow("a blank before") << " sunrise"
                                        << "unknown event \" sunrise\"";
        QTest::newRow("a value on a plain event") << "sunrise=1"
                                                  << "unknown event \"sunrise=1\"";
        QTest::newRow("IC time without a value") << "ic-time"
                                                 << "ic-time needs a value: ic-time=HH:MM";
        QTest::newRow("lunar day without a value") << "lunar-day"
                                                   << "lunar-day needs a value: lunar-day=N";
        QTest::newRow("IC time empty") << "ic-time="
                                       << "ic-time needs an IC time of day as HH:MM, not \"\"";
        QTest::newRow("IC time hour 24") << "ic-time=24:00"
                                         << "the hour of ic-time=24:00 is past 23";
        QTest::newRow("IC time minute 60") << "ic-time=12:60"
                                           << "the minute of ic-time=12:60 is past 59";
        QTest::newRow("IC time one-digit minute") << "ic-time=12:5"
                                                  << "as HH:MM, not \"12:5\"";
        QTest::newRow("IC time with seconds") << "ic-time=12:05:00"
                                              << "as HH:MM, not \"12:05:00\"";
        QTest::newRow("IC time negative") << "ic-time=-1:00"
                                          << "as HH:MM, not \"-1:00\"";
        QTest::newRow("IC time with a sign") << "ic-time=+1:00"
                                             << "as HH:MM, not \"+1:00\"";
        QTest::newRow("IC time without a colon") << "ic-time=1900"
                                                 << "as HH:MM, not \"1900\"";
        QTest::newRow("IC time with letters") << "ic-time=noon"
                                              << "as HH:MM, not \"noon\"";
        QTest::newRow("lunar day 0") << "lunar-day=0"
                                     << "from 1 to 28, not \"0\"";
        QTest::newRow("lunar day 29") << "lunar-day=29"
                                      << "from 1 to 28, not \"29\"";
        QTest::newRow("lunar day negative") << "lunar-day=-1"
                                            << "from 1 to 28, not \"-1\"";
        QTest::newRow("lunar day of twenty digits") << "lunar-day=99999999999999999999"
                                                    << "from 1 to 28, not \"99999999999999999999\"";
        QTest::newRow("lunar day with a fraction") << "lunar-day=1.5"
                                                   << "from 1 to 28, not \"1.5\"";
        // Whatever follows a line break stays out of the one-line problem.
        QTest::newRow("IC time of two lines") << "ic-time=12:00\nrm -rf"
                                              << "not \"12:00…\"";
        QTest::newRow("unknown event of two lines") << "sun\nrise"
                                                    << "unknown event \"sun…\"";
    }

    void badNames() {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const Parsed parsed = parse(text.toStdString());
        QVERIFY(!parsed.event.has_value());
        const QString said = QString::fromStdString(parsed.problem);
        QVERIFY2(said.contains(problem), qPrintable(said));
        QVERIFY2(!said.contains(u'\n') && !said.contains(u'\r'), qPrintable(said));
    }

    void longNamesAreCutInTheProblem() {
        const Parsed parsed = parse(std::string(100000, 'x'));
        QVERIFY(!parsed.event.has_value());
        QVERIFY2(parsed.problem.size() < 400, parsed.problem.c_str());
    }
};

QTEST_GUILESS_MAIN(TestKestmoorEvents)
#include "tst_KestmoorEvents.moc"
