// One alert as the settings file keeps it: every key read and checked, written back the same, and the
// moment it fires. Moments are worked by hand as in tst_KestmoorEvents.cpp: 1700000019 is day count 80774
// at 08:00:40 IC, a whole IC second, where 19:00 IC lies at 1700009689.2222 and the next day's at
// 1700030809.2222 (one IC day, 21120 OOC seconds, later).
#include "core/TNDAlertRecord.h"

#include <QRegularExpression>
#include <QTest>

#include <limits>

namespace {

// The corrections handed to every nextDue call below; the expected moments in nextDue_data are
// worked out for these, so changing them changes every expected moment.
constexpr KestmoorCalendar::Corrections kOwners{3600.0, 0};

// An alert with every key fromMap checks, each holding an accepted value; "lead" is a qint64
// because toMap is expected to write the lead back as that kind, which readsAGoodAlert checks on
// its own.
QVariantMap goodAlert() {
    return {{QStringLiteral("event"), QStringLiteral("ic-time=19:00")},
            {QStringLiteral("lead"), qint64(10)},
            {QStringLiteral("repeats"), false},
            {QStringLiteral("enabled"), true},
            {QStringLiteral("note"), QStringLiteral("Meet at the gate")}};
}

// The good alert with `key` set to `value`, or without it for an invalid value.
QVariantMap with(const QString &key, const QVariant &value) {
    QVariantMap alert = goodAlert();
    // A default-constructed QVariant, written `{}` in the data rows, is invalid, so those rows
    // test a key that is missing rather than one that is empty.
    if (value.isValid())
        alert.insert(key, value);
    else
        alert.remove(key);
    return alert;
}

// Builds a record straight from event text, with repeats and enabled both true and no note, so
// nextDue rows depend only on event and lead; qFatal stops the whole run, so a typo in a row's own
// event cannot pass as an ordinary failed comparison.
TNDAlertRecord alertAt(const char *event, int32_t lead) {
    const KestmoorEvents::Parsed parsed = KestmoorEvents::parse(event);
    if (!parsed.event)
        qFatal("the test's own event \"%s\" is refused", event);
    return TNDAlertRecord(*parsed.event, lead, true, true, QString());
}

} // namespace

class TestTNDAlertRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function: a pattern matching anything makes every warning fail the
    // running test, so reading and computing must stay silent and report through their results.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void readsAGoodAlert() {
        const TNDAlertRecord::Reading reading = TNDAlertRecord::fromMap(goodAlert());
        QVERIFY2(reading.record.has_value(), qPrintable(reading.problem));
        QVERIFY(reading.problem.isEmpty());
        const TNDAlertRecord &alert = *reading.record;
        QCOMPARE(alert.eventName(), QStringLiteral("ic-time=19:00"));
        // The title is a readable form of the stored name: "ic-time=19:00" becomes "IC time
        // 19:00".
        QCOMPARE(alert.eventTitle(), QStringLiteral("IC time 19:00"));
        QCOMPARE(alert.leadMinutes(), 10);
        QCOMPARE(alert.repeats(), false);
        QCOMPARE(alert.enabled(), true);
        QCOMPARE(alert.note(), QStringLiteral("Meet at the gate"));
        // Written back key for key, kinds included, and read again as the same alert.
        QCOMPARE(alert.toMap(), goodAlert());
        // Map equality alone may not tell integer kinds apart, so the kind of "lead" is checked
        // separately.
        QCOMPARE(alert.toMap().value(QStringLiteral("lead")).typeId(), int(QMetaType::LongLong));
        // Round trip: the map written back must read as a record equal to the first one.
        QCOMPARE(TNDAlertRecord::fromMap(alert.toMap()).record, reading.record);
    }

    // Each row is a map fromMap must accept, with the fields the record should then report.
    void acceptedVariants_data() {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("lead");
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("note");
        QTest::newRow("no note: empty") << with("note", {}) << "ic-time=19:00" << 10 << false << true << "";
        QTest::newRow("lead 0") << with("lead", 0) << "ic-time=19:00" << 0 << false << true
                                << "Meet at the gate";
        QTest::newRow("lead 1440, a whole day")
            << with("lead", 1440) << "ic-time=19:00" << 1440 << false << true << "Meet at the gate";
        // Integers 0 and 1 are taken as booleans, giving repeats true and enabled false, while
        // "repeats 2" in the bad rows is refused as an integer.
        QTest::newRow("flags kept as 0 and 1") <<
            [] {
                QVariantMap map = with("repeats", 1);
                map.insert(QStringLiteral("enabled"), 0);
                return map;
            }() << "ic-time=19:00" << 10 << true
                                               << false << "Meet at the gate";
        QTest::newRow("an event of its own name")
            << with("event", QStringLiteral("full-moon-noon")) << "full-moon-noon" << 10 << false << true
            << "Meet at the gate";
        // The stored name is normalised: "ic-time=7:05" reads back as "ic-time=07:05".
        QTest::newRow("an IC time written short")
            << with("event", QStringLiteral("ic-time=7:05")) << "ic-time=07:05" << 10 << false << true
            << "Meet at the gate";
        // 1000 characters is the longest note accepted; the bad rows refuse 1001.
        QTest::newRow("a note of 1000 characters") << with("note", QString(1000, u'n')) << "ic-time=19:00"
                                                   << 10 << false << true << QString(1000, u'n');
        QTest::newRow("a key it does not know is left alone")
            << with("colour", QStringLiteral("red")) << "ic-time=19:00" << 10 << false << true
            << "Meet at the gate";
    }

    void acceptedVariants() {
        QFETCH(QVariantMap, map);
        const TNDAlertRecord::Reading reading = TNDAlertRecord::fromMap(map);
        QVERIFY2(reading.record.has_value(), qPrintable(reading.problem));
        QTEST(reading.record->eventName(), "event");
        // Cast so the value has the same type as the int column QTEST compares it with.
        QTEST(int(reading.record->leadMinutes()), "lead");
        QTEST(reading.record->repeats(), "repeats");
        QTEST(reading.record->enabled(), "enabled");
        QTEST(reading.record->note(), "note");
    }

    // Each row holds a map with one bad or missing key and the start of the problem text expected
    // for it.
    void everyBadKeyIsNamed_data() {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no event") << with("event", {}) << "the alert has no \"event\"";
        QTest::newRow("event a number")
            << with("event", 5) << "the alert's \"event\" is an integer, not a string";
        QTest::newRow("event a list") << with("event", QVariantList{QStringLiteral("sunrise")})
                                      << "the alert's \"event\" is a list, not a string";
        QTest::newRow("event unknown") << with("event", QStringLiteral("moonrise"))
                                       << "the alert's \"event\": unknown event \"moonrise\"";
        QTest::newRow("event garbled") << with("event", QStringLiteral("ic-time=25:00"))
                                       << "the alert's \"event\": the hour of ic-time=25:00 is past 23";
        QTest::newRow("event lunar day 0")
            << with("event", QStringLiteral("lunar-day=0"))
            << "the alert's \"event\": lunar-day needs a day of the lunar cycle";
        // Only the first line of the event is quoted, ended with an ellipsis, which keeps the
        // problem on one line.
        QTest::newRow("event of two lines") << with("event", QStringLiteral("sunrise\nsunset"))
                                            << "the alert's \"event\": unknown event \"sunrise…\"";
        QTest::newRow("no lead") << with("lead", {}) << "the alert has no \"lead\"";
        QTest::newRow("lead -1") << with("lead", -1)
                                 << "the alert's \"lead\" is -1 minutes, outside 0 to 1440";
        QTest::newRow("lead 1441") << with("lead", 1441)
                                   << "the alert's \"lead\" is 1441 minutes, outside 0 to 1440";
        // The largest quint64 is reported as unsigned, 18446744073709551615, not as a negative
        // number; the row checks only up to "outside".
        QTest::newRow("lead past 64 bits") << with("lead", std::numeric_limits<quint64>::max())
                                           << "the alert's \"lead\" is 18446744073709551615 minutes, outside";
        QTest::newRow("lead a string") << with("lead", QStringLiteral("10"))
                                       << "the alert's \"lead\" is a string, not a whole number of minutes";
        // A real is refused even when its value is whole, as 10.0 is.
        QTest::newRow("lead a real")
            << with("lead", 10.0) << "the alert's \"lead\" is a real number, not a whole number of minutes";
        QTest::newRow("no repeats") << with("repeats", {}) << "the alert has no \"repeats\"";
        QTest::newRow("repeats a string")
            << with("repeats", QStringLiteral("yes")) << "the alert's \"repeats\" is a string, not a boolean";
        QTest::newRow("repeats 2") << with("repeats", 2)
                                   << "the alert's \"repeats\" is an integer, not a boolean";
        QTest::newRow("no enabled") << with("enabled", {}) << "the alert has no \"enabled\"";
        QTest::newRow("enabled a real")
            << with("enabled", 1.0) << "the alert's \"enabled\" is a real number, not a boolean";
        QTest::newRow("note a number")
            << with("note", 3) << "the alert's \"note\" is an integer, not a string";
        QTest::newRow("a note of 1001 characters")
            << with("note", QString(1001, u'n'))
            << "the alert's \"note\" is 1001 characters long, more than the 1000 an alert's note may have";
        // With every key missing, the event is the one reported, so the event is checked before
        // the others.
        QTest::newRow("nothing at all") << QVariantMap() << "the alert has no \"event\"";
    }

    void everyBadKeyIsNamed() {
        QFETCH(QVariantMap, map);
        QFETCH(QString, problem);
        const TNDAlertRecord::Reading reading = TNDAlertRecord::fromMap(map);
        QVERIFY(!reading.record.has_value());
        // Only a prefix is compared, so rows may leave out the end of the text; no problem may
        // hold a line break.
        QVERIFY2(reading.problem.startsWith(problem), qPrintable(reading.problem));
        QVERIFY2(!reading.problem.contains(u'\n'), qPrintable(reading.problem));
    }

    // The alert fires `lead` minutes before the first occurrence whose alert moment is still ahead. Leads of
    // a multiple of 11 minutes keep the refresh moment on a whole IC second (660 OOC s = 2700 IC s).
    void nextDue_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("lead");
        QTest::addColumn<double>("after");
        QTest::addColumn<double>("alertMoment");
        QTest::addColumn<double>("eventMoment");
        // With lead 0 the alert falls on the event itself, 9670.2222 s after the moment asked
        // about.
        QTest::newRow("no lead") << "ic-time=19:00" << 0 << 1700000019.0 << 1700009689.2222
                                 << 1700009689.2222;
        // 11 minutes is 660 s: 1700009689.2222 − 660 = 1700009029.2222.
        QTest::newRow("11 minutes before")
            << "ic-time=19:00" << 11 << 1700000019.0 << 1700009029.2222 << 1700009689.2222;
        // 165 minutes (9900 s) before today's 19:00 has passed (it is 9670.2 s away): tomorrow's.
        QTest::newRow("a lead past today's: the next day's")
            << "ic-time=19:00" << 165 << 1700000019.0 << 1700020909.2222 << 1700030809.2222;
        // 1430 minutes (85800 s): the first 19:00 more than 85800 s ahead is the fifth, 4 IC days on.
        QTest::newRow("a lead of almost a real day")
            << "ic-time=19:00" << 1430 << 1700000019.0 << 1700008369.2222 << 1700094169.2222;
        // From weekday 1, the Coliseum opens in four IC days.
        QTest::newRow("the Coliseum, a lead of 66 minutes (3960 s)")
            << "coliseum" << 66 << 1700000019.0 << 1700090209.2222 << 1700094169.2222;
        // Just after an alert moment it is not due again: the next occurrence's, one IC day on from the
        // moment asked about (which now carries 0.318 IC seconds).
        QTest::newRow("just after the alert moment")
            << "ic-time=19:00" << 0 << 1700009689.3 << 1700030809.3 << 1700030809.3;
    }

    void nextDue() {
        QFETCH(QString, event);
        QFETCH(int, lead);
        QFETCH(double, after);
        QFETCH(double, alertMoment);
        QFETCH(double, eventMoment);
        // nextDue works from the record's event and lead, the moment asked about and the owners'
        // corrections, and returns both the alert moment and the event moment.
        const TNDAlertRecord::Due due = alertAt(qPrintable(event), lead).nextDue(after, kOwners);
        // Moments are doubles carrying fractions of a second, so they are matched within a
        // thousandth of a second, and a failure prints four decimals.
        QVERIFY2(std::abs(due.alertMoment - alertMoment) < 0.001,
                 qPrintable(QString::number(due.alertMoment, 'f', 4)));
        QVERIFY2(std::abs(due.eventMoment - eventMoment) < 0.001,
                 qPrintable(QString::number(due.eventMoment, 'f', 4)));
        // The alert moment must lie strictly after the moment asked about, even with lead 0 just
        // past an alert.
        QVERIFY(due.alertMoment > after);
    }

    void turningOffKeepsTheRest() {
        // setEnabled(false) must change only "enabled"; every other key written back stays as
        // goodAlert has it.
        TNDAlertRecord alert = *TNDAlertRecord::fromMap(goodAlert()).record;
        alert.setEnabled(false);
        QCOMPARE(alert.toMap(), with("enabled", false));
    }
};

// Builds main with a QCoreApplication and no GUI; the moc include below is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestTNDAlertRecord)
#include "tst_TNDAlertRecord.moc"
