// The single-shot wake-up on a timerfd in the event loop.
#include "platform/time/PreciseWake.h"

#include <QSignalSpy>
#include <QtTest>

class TestPreciseWake : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // It comes once, and is then no longer armed; a second start arms it again.
    void itComesOnce() {
        PreciseWake wake;
        QSignalSpy spy(&wake, &PreciseWake::timeout);
        QVERIFY(!wake.isActive());
        wake.start(20);
        QVERIFY(wake.isActive());
        QCOMPARE(wake.interval(), 20);
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.size(), 1);
        QVERIFY(!wake.isActive());
        QCoreApplication::processEvents();
        QCOMPARE(spy.size(), 1);
        wake.start(5);
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.size(), 2);
    }

    // A start replaces the wait armed before, a stop takes it away; a wait below 1 ms is 1 ms.
    void aStartReplacesAndAStopTakesAway() {
        PreciseWake wake;
        QSignalSpy spy(&wake, &PreciseWake::timeout);
        wake.start(3600 * 1000);
        wake.start(0);
        QCOMPARE(wake.interval(), 1);
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.size(), 1);

        PreciseWake stopped;
        QSignalSpy stoppedSpy(&stopped, &PreciseWake::timeout);
        stopped.start(1);
        stopped.stop();
        QVERIFY(!stopped.isActive());
        // A later wake-up of another, armed after: by the time it has come, the stopped one would have too.
        wake.start(50);
        QVERIFY(spy.wait(10000));
        QCOMPARE(stoppedSpy.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPreciseWake)
#include "tst_PreciseWake.moc"
