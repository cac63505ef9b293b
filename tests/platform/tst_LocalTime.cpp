// The moments a reading of the local clock names, in zones whose clocks change by an hour and by half an
// hour. The changes: Berlin springs from 02:00 to 03:00 on 2026-03-29 (01:00 UTC) and goes back from 03:00 to
// 02:00 on 2026-10-25 (01:00 UTC); Lord Howe goes back from 02:00 (+11:00) to 01:30 (+10:30) on 2023-04-02.
#include "platform/time/LocalTime.h"

#include <QtTest>

#include <ctime>

class TestLocalTime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Any warning fails the test; the pattern is set again for each test function.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    // Every case's own zone goes, passed or failed.
    void cleanup() {
        qputenv("TZ", "UTC");
        // tzset makes the C library read TZ again; without it, later conversions could still use
        // the old zone.
        tzset();
    }

    void momentsOf_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("reading");   // its date and time only
        QTest::addColumn<QStringList>("moments"); // each as UTC and its offset in seconds
        const QByteArray berlin("Europe/Berlin");
        // The UTC spec only carries the date and time of a reading; momentsOf is given date() and
        // time() alone.
        const auto at = [](int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
        };
        QTest::newRow("summer") << berlin << at(2026, 7, 1, 12, 0)
                                << QStringList{"2026-07-01 10:00:00.000 7200"};
        QTest::newRow("winter") << berlin << at(2026, 1, 15, 9, 5)
                                << QStringList{"2026-01-15 08:05:00.000 3600"};
        // One millisecond before the gap, the reading still names one moment, at +3600.
        QTest::newRow("the last moment before the skipped hour")
            << berlin << at(2026, 3, 29, 1, 59, 59, 999) << QStringList{"2026-03-29 00:59:59.999 3600"};
        // A reading inside the skipped hour names no moment, so the list is empty.
        QTest::newRow("skipped") << berlin << at(2026, 3, 29, 2, 30) << QStringList{};
        QTest::newRow("the skipped hour's first moment") << berlin << at(2026, 3, 29, 2, 0) << QStringList{};
        QTest::newRow("the skipped hour's last moment")
            << berlin << at(2026, 3, 29, 2, 59, 59, 999) << QStringList{};
        QTest::newRow("after the skipped hour")
            << berlin << at(2026, 3, 29, 3, 0) << QStringList{"2026-03-29 01:00:00.000 7200"};
        // Both moments come back, earlier first: 02:30 at +7200 is 00:30 UTC, and at +3600 it is
        // 01:30 UTC.
        QTest::newRow("repeated: summer time first")
            << berlin << at(2026, 10, 25, 2, 30)
            << QStringList{"2026-10-25 00:30:00.000 7200", "2026-10-25 01:30:00.000 3600"};
        QTest::newRow("the repeated hour's first moment")
            << berlin << at(2026, 10, 25, 2, 0)
            << QStringList{"2026-10-25 00:00:00.000 7200", "2026-10-25 01:00:00.000 3600"};
        QTest::newRow("the repeated hour's last moment")
            << berlin << at(2026, 10, 25, 2, 59, 59, 999)
            << QStringList{"2026-10-25 00:59:59.999 7200", "2026-10-25 01:59:59.999 3600"};
        QTest::newRow("after the repeated hour")
            << berlin << at(2026, 10, 25, 3, 0) << QStringList{"2026-10-25 02:00:00.000 3600"};
        // 01:40 at +11:00 is 14:40 UTC on the day before, and at +10:30 it is 15:10 UTC.
        QTest::newRow("a half hour repeated")
            << QByteArray("Australia/Lord_Howe") << at(2023, 4, 2, 1, 40)
            << QStringList{"2023-04-01 14:40:00.000 39600", "2023-04-01 15:10:00.000 37800"};
        // The reading that Berlin skips exists once in UTC, at offset 0.
        QTest::newRow("a zone without changes")
            << QByteArray("UTC") << at(2026, 3, 29, 2, 30) << QStringList{"2026-03-29 02:30:00.000 0"};
    }
    void momentsOf() {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, reading);
        qputenv("TZ", zone);
        tzset();
        QStringList moments;
        for (const QDateTime &moment : LocalTime::momentsOf(reading.date(), reading.time())) {
            // Every moment keeps the reading's local date and time exactly; the moments differ
            // only in offset.
            QCOMPARE(moment.timeSpec(), Qt::LocalTime);
            QCOMPARE(moment.date(), reading.date());
            QCOMPARE(moment.time(), reading.time());
            // UTC time together with the offset tells apart the two moments of a repeated hour.
            moments << moment.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")) +
                           QString::number(moment.offsetFromUtc());
        }
        // QStringList compares in order, so the earlier moment must come first.
        QTEST(moments, "moments");
    }

    void offsetText_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // Text always has a sign and two-digit hours and minutes: 0 gives +00:00.
        QTest::newRow("UTC") << 0 << "+00:00";
        QTest::newRow("ahead") << 7200 << "+02:00";
        QTest::newRow("behind") << -18000 << "-05:00";
        QTest::newRow("a half hour ahead") << 37800 << "+10:30";
        // -12600 seconds is 3 hours 30 minutes behind, which gives -03:30.
        QTest::newRow("a half hour behind") << -12600 << "-03:30";
    }
    void offsetText() {
        QFETCH(int, seconds);
        QTEST(LocalTime::offsetText(seconds), "text");
    }
};

QTEST_GUILESS_MAIN(TestLocalTime)
#include "tst_LocalTime.moc"
