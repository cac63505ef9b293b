// The wall clock a test sets from outside a program, through TINDRAL_TEST_NOW_FILE.
#include "platform/time/Clock.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

class TestClock : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    double m_monotonic = 100.0;

    QString nowFile() const { return m_folder.filePath(QStringLiteral("now")); }
    void write(const QByteArray &contents) {
        QSaveFile file(nowFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        QVERIFY(file.commit());
    }
    // The file's clock from a fresh start, the monotonic clock in the test's hand.
    void useNowFile() {
        qputenv("TINDRAL_TEST_NOW_FILE", nowFile().toLocal8Bit());
        Clock::reset();
        Clock::setMonotonicFunction([this] { return m_monotonic; });
    }

private Q_SLOTS:
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(m_folder.isValid());
        QFile::remove(nowFile());
        m_monotonic = 100.0;
    }
    void cleanup() {
        qunsetenv("TINDRAL_TEST_NOW_FILE");
        Clock::reset();
    }

    // The number runs on from the first read of it; a new number moves the clock at once, either way.
    void theFileSetsTheWallClock() {
        write("1700000000.5\n");
        useNowFile();
        QCOMPARE(Clock::now(), 1700000000.5);
        m_monotonic += 2.25;
        QCOMPARE(Clock::now(), 1700000002.75);
        write("1700000600");
        QCOMPARE(Clock::now(), 1700000600.0);
        m_monotonic += 1.0;
        QCOMPARE(Clock::now(), 1700000601.0);
        write("1600000000");
        QCOMPARE(Clock::now(), 1600000000.0);
        // A test's own source goes first; without one, the file again.
        Clock::setNowFunction([] { return 5.0; });
        QCOMPARE(Clock::now(), 5.0);
        Clock::setNowFunction(nullptr);
        QCOMPARE(Clock::now(), 1600000000.0);
    }

    // With a second number the moment stands for that reading of the monotonic clock, whenever it is read
    // first: the clock of a program started earlier or later reads the same.
    void aSecondNumberFixesWhereTheClockRunsFrom() {
        write("1700000000.5 90.25");
        useNowFile();
        QCOMPARE(Clock::now(), 1700000010.25);
        m_monotonic += 2.25;
        QCOMPARE(Clock::now(), 1700000012.5);
        write("1700000600 102.5");
        QCOMPARE(Clock::now(), 1700000599.75);
        // Before the reading it names the clock reads earlier.
        write("1700000000 130");
        QCOMPARE(Clock::now(), 1699999972.25);
    }

    // A timer armed for a moment of the wall clock: the distance in whole milliseconds rounded up, and one
    // more so that the clock, which reads whole milliseconds, has reached the moment when the timer fires.
    void millisecondsUntilAMoment_data() {
        QTest::addColumn<double>("moment");
        QTest::addColumn<int>("wait");
        QTest::newRow("1.5 s ahead") << 1700000001.5 << 1501;
        QTest::newRow("a tenth of a millisecond ahead") << 1700000000.0001 << 2;
        QTest::newRow("an IC minute ahead, 14.6667 s") << 1700000014.666667 << 14668;
        QTest::newRow("passed: at once, as soon as a timer can") << 1699999990.0 << 1;
        QTest::newRow("two days ahead: a day, then look again") << 1700172800.0 << 86400000;
        QTest::newRow("not a number: a day") << std::nan("") << 86400000;
    }
    void millisecondsUntilAMoment() {
        QFETCH(double, moment);
        QTEST(Clock::millisecondsUntil(moment, 1700000000.0), "wait");
    }

    // Without a number the system's clock stands in.
    void withoutANumberTheSystemsClock_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("exists");
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("words") << QByteArray("soon") << true;
        QTest::newRow("not a number") << QByteArray("nan") << true;
        QTest::newRow("infinite") << QByteArray("inf") << true;
        QTest::newRow("words after the number") << QByteArray("1700000000 soon") << true;
        QTest::newRow("three numbers") << QByteArray("1700000000 12 13") << true;
        QTest::newRow("an infinite reading") << QByteArray("1700000000 inf") << true;
    }
    void withoutANumberTheSystemsClock() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        if (exists)
            write(contents);
        useNowFile();
        const double before = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        const double now = Clock::now();
        const double after = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        QVERIFY2(now >= before && now <= after, qPrintable(QString::number(now, 'f', 3)));
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_Clock.moc"
