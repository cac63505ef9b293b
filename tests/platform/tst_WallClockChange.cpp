// The word that the wall clock jumped. The kernel's own (a timerfd cancelled when the realtime clock is set
// or the machine resumes) cannot be brought about by a test without setting the machine's clock; what a test
// can do is what the end-to-end tests do: move the clock of TINDRAL_TEST_NOW_FILE.
#include "platform/time/Clock.h"
#include "platform/time/WallClockChange.h"

#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

class TestWallClockChange : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    QString nowFile() const { return m_folder.filePath(QStringLiteral("now")); }
    bool setNow(const QByteArray &moment) {
        QSaveFile file(nowFile());
        return file.open(QIODevice::WriteOnly) && file.write(moment) == moment.size() && file.commit();
    }

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void cleanup() {
        qunsetenv("TINDRAL_TEST_NOW_FILE");
        Clock::reset();
    }

    // The kernel's word is awaited in the event loop; nothing polls.
    void theKernelsWordIsAwaited() {
        WallClockChange change;
        QVERIFY(change.watching());
        QSignalSpy changed(&change, &WallClockChange::changed);
        change.announce();
        QCOMPARE(changed.size(), 1);
    }

    // A test's wall clock moved, forward as after a suspend or back, is a jump each time.
    void aMoveOfTheTestsClockIsAJump() {
        QVERIFY(m_folder.isValid());
        QVERIFY(setNow("1700000000"));
        qputenv("TINDRAL_TEST_NOW_FILE", nowFile().toLocal8Bit());
        Clock::reset();
        WallClockChange change;
        QSignalSpy changed(&change, &WallClockChange::changed);
        QVERIFY(setNow("1700036000"));
        QVERIFY(changed.wait(10000));
        QVERIFY(std::abs(Clock::now() - 1700036000.0) < 60.0);
        const qsizetype afterForward = changed.size();
        QVERIFY(setNow("1699990000"));
        QTRY_VERIFY_WITH_TIMEOUT(changed.size() > afterForward, 10000);
        QVERIFY(std::abs(Clock::now() - 1699990000.0) < 60.0);
    }
};

QTEST_GUILESS_MAIN(TestWallClockChange)
#include "tst_WallClockChange.moc"
