// The settings file as the one truth of the timer list, from the outside: the real companion on a real
// session bus and X server, its windows read through AT-SPI, and tindral-clock changing the list beside it,
// with its wall clock set by the test.
#include "../processSupport.h"
#include "companionSupport.h"
#include "core/TNDTimerStore.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include <QJsonArray>
#include <QtTest>

#include <algorithm>

namespace {

const QString kClock = QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock");

QStringList storedTitles() {
    QStringList titles;
    for (const TNDTimerEntry &entry : TNDTimerStore().load().entries)
        titles << (entry.record ? entry.record->title() : QString());
    return titles;
}

QStringList windowTitles(const QList<TimerWindow> &windows) {
    QStringList titles;
    for (const TimerWindow &window : windows)
        titles << window.title;
    return titles;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// tindral-clock's exit status for `arguments`.
int clockStatus(const QStringList &arguments,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    return runProgram(kClock, arguments, environment).status;
}

// The environment of the programs the test starts on its own wall clock.
QProcessEnvironment onTestClock() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TINDRAL_TEST_NOW_FILE"), nowFile());
    return environment;
}

// What `tindral-clock timer list --json` says the timer at `row` shows.
QString listed(int row) {
    QProcess clock;
    clock.setProcessEnvironment(onTestClock());
    clock.start(kClock, {QStringLiteral("timer"), QStringLiteral("list"), QStringLiteral("--json")});
    if (!clock.waitForFinished(30000))
        return {};
    const QJsonArray list = QJsonDocument::fromJson(clock.readAllStandardOutput()).array();
    return list.at(row).toObject().value(QStringLiteral("left")).toString();
}

} // namespace

class TestTimerStoreEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<DistributedNotificationCenter> m_poster; // any program on the bus

private Q_SLOTS:
    void initTestCase() {
        m_poster = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("poster")));
        QVERIFY(m_poster->waitForBus());
    }

    void init() {
        QFile::remove(UserDefaults::standardPath());
        QFile::remove(nowFile());
    }

    // Adds the file never held change nothing: the windows are the stored timers, also at the rows after
    // them, and a hundred of them leave room for the next real one.
    void addsTheFileDoesNotHoldLeaveNoPlace() {
        Companion companion;
        QVERIFY(companion.start());
        QCOMPARE(clockStatus({"timer", "add", "--title", "A", "--duration", "1:00:00"}), 0);
        QCOMPARE(clockStatus({"timer", "add", "--title", "B", "--duration", "1:00:00"}), 0);
        m_poster->post(QStringLiteral("TNDAddTimer"), {{QStringLiteral("title"), 5}});
        QCOMPARE(clockStatus({"timer", "add", "--title", "C", "--duration", "0:00:08"}), 0);
        QCOMPARE(clockStatus({"timer", "remove", "--row", "2"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(windowTitles(companion.windows()), (QStringList{"A", "B"}), 30000);
        QCOMPARE(storedTitles(), (QStringList{"A", "B"}));

        for (int i = 0; i < 100; ++i)
            m_poster->post(QStringLiteral("TNDAddTimer"), {{QString(), QVariantMap()}});
        QCOMPARE(clockStatus({"timer", "add", "--title", "D", "--duration", "1:00:00"}), 0);
        QCOMPARE(clockStatus({"timer", "pause", "--row", "2"}), 0);
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT(windowTitles(windows = companion.windows()), (QStringList{"A", "B", "D"}),
                                  30000);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().value(2).description, QStringLiteral("Paused"), 30000);
        QVERIFY(companion.windows().value(1).description != QStringLiteral("Paused"));
        QVERIFY2(companion.unexpected().isEmpty(), qPrintable(companion.err()));
    }

    // A companion that starts while three programs add, remove and change timers agrees with the file once
    // they are done: one window for each stored timer, none for a timer that is gone.
    void aCompanionStartedInAStormAgreesWithTheFile_data() {
        QTest::addColumn<int>("run");
        for (int run = 1; run <= 3; ++run)
            QTest::newRow(qPrintable(QStringLiteral("run %1").arg(run))) << run;
    }
    void aCompanionStartedInAStormAgreesWithTheFile() {
        QFETCH(int, run);
        const QString adds = QStringLiteral("for i in $(seq 1 30); do \"$0\" timer add --title \"add $1-$i\" "
                                            "--duration 1:00:00 || exit 1; done");
        const QString removes =
            QStringLiteral("for i in $(seq 1 12); do \"$0\" timer remove --row 0 2>/dev/null; done; exit 0");
        const QString changes = QStringLiteral("for i in $(seq 1 12); do \"$0\" timer change --row 1 --title "
                                               "\"change $1-$i\" 2>/dev/null; done; "
                                               "exit 0");
        std::vector<std::unique_ptr<QProcess>> writers;
        for (const QString &script : {adds, removes, changes}) {
            writers.push_back(std::make_unique<QProcess>());
            writers.back()->setProcessChannelMode(QProcess::ForwardedChannels);
            writers.back()->start(QStringLiteral("/bin/sh"),
                                  {QStringLiteral("-c"), script, kClock, QString::number(run)});
            QVERIFY(writers.back()->waitForStarted(30000));
        }
        // The companion starts in the middle of it.
        QTRY_VERIFY_WITH_TIMEOUT(TNDTimerStore().load().count() >= 6, 60000);
        Companion companion;
        QVERIFY(companion.start());
        for (const std::unique_ptr<QProcess> &writer : writers) {
            QVERIFY(QTest::qWaitFor([&] { return writer->state() == QProcess::NotRunning; }, 120000));
            QCOMPARE(writer->exitCode(), 0);
        }
        const QStringList stored = sorted(storedTitles());
        QVERIFY(!stored.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(sorted(windowTitles(companion.windows())), stored, 30000);
        QVERIFY2(companion.unexpected().isEmpty(), qPrintable(companion.err()));
    }

    // A timer is a span of real time: stepped forward three hours and back one, the list, the window and a
    // companion started again all show what is left to the second.
    void aStepOfTheWallClockChangesNoTimer() {
        // The programs' wall clock reads `wall` when the monotonic clock they share with the test reads
        // `anchor`, and runs on from there.
        double wall = 1'700'000'000.0;
        double anchor = Clock::monotonicNow();
        QVERIFY(setNow(wall, anchor));
        Companion companion;
        QVERIFY(companion.start(onTestClock()));
        QCOMPARE(clockStatus({"timer", "add", "--title", "Tea", "--duration", "0:10:00"}, onTestClock()), 0);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 1, 30000);

        for (const double step : {3 * 3600.0, -3600.0}) {
            const double moved = *TNDTimerStore().load().entries[0].state.end + step;
            const double now = Clock::monotonicNow();
            wall += now - anchor + step;
            anchor = now;
            QVERIFY(setNow(wall, anchor));
            // Moved by the step the companion saw, to the microsecond.
            QTRY_VERIFY_WITH_TIMEOUT(
                std::abs(TNDTimerStore().load().entries[0].state.end.value_or(0) - moved) < 1e-3, 30000);
            const QString window = companion.windows().value(0).text;
            const QString list = listed(0);
            QVERIFY2(std::abs(secondsOf(window) - secondsOf(list)) <= 1,
                     qPrintable(QStringLiteral("window %1, list %2").arg(window, list)));
            QVERIFY2(secondsOf(list) > 540, qPrintable(list));
        }
        companion.killHard();
        QVERIFY(companion.start(onTestClock()));
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), 1, 30000);
        const QString list = listed(0);
        QVERIFY2(std::abs(secondsOf(windows[0].text) - secondsOf(list)) <= 1,
                 qPrintable(QStringLiteral("window %1, list %2").arg(windows[0].text, list)));
        QVERIFY2(secondsOf(list) > 540, qPrintable(list));
    }
};

QTEST_MAIN(TestTimerStoreEndToEnd)
#include "tst_timerStoreEndToEnd.moc"
