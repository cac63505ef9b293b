// The real companion's label as a panel hears it while the IC minute turns, its wall clock set by the test
// through TINDRAL_TEST_NOW_FILE to a moment that stands for a reading of the monotonic clock the test shares,
// so that the test knows to the microsecond when each minute turns for the companion.
//
// At OOC 1700000000 (2023-11-14 22:13:20 UTC) the IC time is (1700000000 - 3600) * 45 / 11 + 24371635
// = 6978902362 + 3/11 IC s: 07:59:22 + 3/11, so 37 + 8/11 = 415/11 IC s remain of the minute. An IC second
// lasts 11/45 OOC s, so IC 08:00 comes 415/45 = 83/9 = 9.2222 s later, and each IC minute lasts
// 60 * 11 / 45 = 44/3 = 14.6667 s: 08:01 at 215/9 = 23.8889 s, 08:02 at 347/9 = 38.5556 s.
//
// The label must show each new minute after its turn, never before, once. How late it comes measures the
// companion's wake-up and the bus together: a few milliseconds on a quiet machine (bench/wakeups gives the
// figure); a test on a busy machine only holds it to a bound that a wake-up once a second would break.
#include "../processSupport.h"
#include "TestPanelHost.h"
#include "platform/time/Clock.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

const QString kCompanion = QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app/TindralMenu");

constexpr double kNow = 1700000000.0; // IC 07:59:22.27
constexpr double kLatestMs = 500.0;   // on a machine so busy that the bench's figures mean nothing

} // namespace

class TestTitleTurnsEndToEnd : public QObject {
    Q_OBJECT

    struct Heard {
        double at = 0; // the monotonic clock when the panel heard it
        QString label;
    };

    TestPanelHost m_host;
    std::unique_ptr<QProcess> m_companion;
    QList<Heard> m_heard;

private Q_SLOTS:
    void initTestCase() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(m_host.startWatcher());
        connect(&m_host, &TestPanelHost::signalReceived, this, [this](const QDBusMessage &message) {
            if (message.member() == QLatin1String("XAyatanaNewLabel") && !message.arguments().isEmpty())
                m_heard.append({Clock::monotonicNow(), message.arguments().constFirst().toString()});
        });
    }

    // Three turns of the IC minute in a row, each heard once, after the turn and within the bound.
    void theLabelTurnsWithTheMinute() {
        // Ten real minutes early while the companion starts: IC 07:18, far from 07:59.
        QVERIFY(setNow(kNow - 600.0, Clock::monotonicNow()));
        m_companion = startWithTestNow(kCompanion, nowFile());
        QVERIFY(m_companion->waitForStarted(30000));
        QVERIFY(m_host.waitForItems(1, 30000));
        QTRY_VERIFY_WITH_TIMEOUT(m_host.label().startsWith(QStringLiteral("07:")), 30000);

        // The jump: the change of the file is a change of the wall clock, and the label follows at once.
        const double jumpedAt = Clock::monotonicNow();
        QVERIFY(setNow(kNow, jumpedAt));
        const QStringList expected{QStringLiteral("07:59"), QStringLiteral("08:00"), QStringLiteral("08:01"),
                                   QStringLiteral("08:02")};
        const double turns[] = {83.0 / 9.0, 215.0 / 9.0, 347.0 / 9.0}; // OOC s after kNow
        const auto heardFromJump = [this] {
            QList<Heard> heard = m_heard;
            while (!heard.isEmpty() && heard.constFirst().label != QLatin1String("07:59"))
                heard.removeFirst();
            return heard;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!heardFromJump().isEmpty(), 20000);
        QVERIFY2(heardFromJump().constFirst().at < jumpedAt + turns[0], "the jump was heard after 08:00");

        QList<double> lateMs;
        for (int turn = 1; turn <= 3; ++turn) {
            QTRY_VERIFY_WITH_TIMEOUT(heardFromJump().size() > turn, 30000);
            QCOMPARE(m_host.label(), expected[turn]);
            const Heard heard = heardFromJump()[turn];
            const double late = (heard.at - (jumpedAt + turns[turn - 1])) * 1000.0;
            qInfo("%s heard %.1f ms after the turn", qPrintable(heard.label), late);
            lateMs.append(late);
        }
        // Once each, in order: nothing between the turns, nothing after the last by the time the companion
        // answers a read.
        QVERIFY(m_host.sync());
        QStringList labels;
        for (const Heard &heard : heardFromJump())
            labels.append(heard.label);
        QCOMPARE(labels, expected);
        for (int turn = 0; turn < 3; ++turn) {
            QVERIFY2(lateMs[turn] >= 0.0, qPrintable(QStringLiteral("%1 came %2 ms before its turn")
                                                         .arg(expected[turn + 1])
                                                         .arg(-lateMs[turn], 0, 'f', 1)));
            QVERIFY2(lateMs[turn] <= kLatestMs, qPrintable(QStringLiteral("%1 came %2 ms after its turn")
                                                               .arg(expected[turn + 1])
                                                               .arg(lateMs[turn], 0, 'f', 1)));
        }
    }

    void cleanupTestCase() {
        if (m_companion && m_companion->state() != QProcess::NotRunning) {
            m_companion->terminate();
            m_companion->waitForFinished(10000);
        }
    }
};

QTEST_GUILESS_MAIN(TestTitleTurnsEndToEnd)
#include "tst_titleTurnsEndToEnd.moc"
