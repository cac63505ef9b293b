// Alerts at in-game events from the outside: the real companion on the test's own session bus, without the
// main application, its wall clock set through TINDRAL_TEST_NOW_FILE, and a desktop notification server of
// the test's own.
//
// At OOC 1700000000.0 (2023-11-14 22:13:20 UTC) the IC clock reads 07:59:22.27; one IC second is 11/45 OOC s,
// so IC 08:00 comes 37.73 IC s = 9.22 OOC s later (22:13:29) and IC 08:01 14.67 OOC s after that (22:13:43).
//
// "Exactly once" needs a moment by which a second notice would have come: each test has a second alert a
// little later, and its notice is that moment (a change of the file moves the companion's wall clock, and it
// looks at every alert then).
#include "../alertEntries.h"
#include "../processSupport.h"
#include "FakeNotificationServer.h"
#include "app/alertController.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include <QAbstractItemModel>
#include <QProcess>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QString kCompanion = QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app/TindralMenu");
const QString kClockCommand = QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock");
constexpr double kNow = 1700000000.0;

// An alert at the event's own moment.
QVariantMap alert(const QString &event, bool repeats, const QString &note) {
    return storedAlert(event, 0, repeats, true, note);
}

QVariantList storedAlerts() {
    return PropertyList::readDictionary(UserDefaults::standardPath())
        .value_or(QVariantMap())
        .value(QStringLiteral("alertArray"))
        .toList();
}

// What the companion keeps as told, beside the list.
QVariantList storedTold() {
    return PropertyList::readDictionary(UserDefaults::standardPath())
        .value_or(QVariantMap())
        .value(QStringLiteral("alertsTold"))
        .toList();
}

void writeSettings(const QVariantList &alerts) {
    QDir().mkpath(UserDefaults::preferencesFolder());
    const QVariantMap settings{{QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S")},
                               {QStringLiteral("NSShortDateFormatString"), QStringLiteral("%Y-%m-%d")},
                               {QStringLiteral("alertArray"), alerts}};
    QVERIFY(PropertyList::writeFile(UserDefaults::standardPath(), settings));
}

// tindral-clock alert ARGUMENTS, run to its end; its exit status.
int alertCommand(const QStringList &arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(kClockCommand, QStringList{QStringLiteral("alert")} + arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// The Alerts page's texts in one column, as its table shows them.
QStringList pageColumn(const alertController &page, int column) {
    const QAbstractItemModel *model = page.findChild<QTableView *>(QStringLiteral("oAlertTable"))->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

} // namespace

class TestAlertsEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<DistributedNotificationCenter> m_listener; // the bus as another program hears it
    int m_turnedOn = 0;
    int m_alertsChanged = 0;
    std::unique_ptr<QProcess> m_companion;
    std::unique_ptr<FakeNotificationServer> m_server;

    // The real companion, its wall clock at `moment`, started and announced.
    bool startCompanion(double moment) {
        if (!setNow(moment))
            return false;
        m_companion = startWithTestNow(kCompanion, nowFile());
        return m_companion->waitForStarted(30000) &&
               QTest::qWaitFor([this] { return m_turnedOn > 0; }, 30000);
    }

    // Ends the companion the way the desktop does at logout, and waits for it.
    bool stopCompanion() {
        m_companion->terminate();
        const bool ended = m_companion->waitForFinished(30000);
        m_companion.reset();
        m_turnedOn = 0;
        return ended;
    }

    QStringList summaries() const {
        QStringList all;
        for (const FakeNotificationServer::Notice &notice : m_server->notices())
            all.append(notice.summary);
        return all;
    }
    QStringList bodies() const {
        QStringList all;
        for (const FakeNotificationServer::Notice &notice : m_server->notices())
            all.append(notice.body);
        return all;
    }

private Q_SLOTS:
    void initTestCase() {
        m_listener = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")));
        m_listener->addObserver(QStringLiteral("TNDTurnedOn"),
                                [this](const Notification &) { ++m_turnedOn; });
        m_listener->addObserver(QStringLiteral("TNDAlertsChanged"),
                                [this](const Notification &) { ++m_alertsChanged; });
        QVERIFY(m_listener->waitForBus());
    }

    void init() {
        // All but the one the offscreen platform gives whenever a window's size limits change.
        QTest::failOnWarning(QRegularExpression(
            QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
        QFile::remove(UserDefaults::standardPath());
        m_turnedOn = 0;
        m_alertsChanged = 0;
        m_server = std::make_unique<FakeNotificationServer>();
        QVERIFY(m_server->start());
    }

    void cleanup() {
        if (m_companion && m_companion->state() != QProcess::NotRunning) {
            m_companion->terminate();
            if (!m_companion->waitForFinished(10000))
                m_companion->kill();
            m_companion->waitForFinished(10000);
        }
        m_companion.reset();
        m_server.reset();
    }

    // IC 08:00 once and IC 08:01 every day: each notifies once, on time, and the once alert is off in the
    // file afterwards, its other keys kept. It stays quiet after that: the wall clock moved on to the next IC
    // day, 2.7 s past its 08:00 (2023-11-15 04:05:29), the next notice is that day's 08:01, 12 s later.
    void anAlertNotifiesOnceAndAOnceAlertTurnsItselfOff() {
        QVariantMap bell = alert(QStringLiteral("ic-time=08:00"), false, QStringLiteral("Ring the bell"));
        bell.insert(QStringLiteral("colour"), QStringLiteral("red"));
        const QVariantMap gate =
            alert(QStringLiteral("ic-time=08:01"), true, QStringLiteral("Open the gate"));
        writeSettings({bell, gate});
        // A minute early while it starts; then IC 08:00 is 4.3 s away.
        QVERIFY(startCompanion(kNow - 60.0));
        QVERIFY(setNow(kNow + 5.0));

        QTRY_COMPARE_WITH_TIMEOUT(m_server->notices().size(), 2, 60000);
        QCOMPARE(summaries(),
                 (QStringList{QStringLiteral("IC time 08:00"), QStringLiteral("IC time 08:01")}));
        QCOMPARE(bodies(), (QStringList{QStringLiteral("At 08:00 IC (2023-11-14 22:13).\nRing the bell"),
                                        QStringLiteral("At 08:01 IC (2023-11-14 22:13).\nOpen the gate")}));

        QVariantMap bellOff = bell;
        bellOff.insert(QStringLiteral("enabled"), false);
        QTRY_COMPARE_WITH_TIMEOUT(storedAlerts(), (QVariantList{bellOff, gate}), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_alertsChanged, 1, 30000);

        // One IC day is 21120 OOC s.
        QVERIFY(setNow(kNow + 21120.0 + 12.0));
        const QString nextGate = QStringLiteral("At 08:01 IC (2023-11-15 04:05).\nOpen the gate");
        QTRY_VERIFY_WITH_TIMEOUT(bodies().contains(nextGate), 60000);
        QCOMPARE(summaries(), (QStringList{QStringLiteral("IC time 08:00"), QStringLiteral("IC time 08:01"),
                                           QStringLiteral("IC time 08:01")}));
        QCOMPARE(bodies().last(), nextGate);
        QCOMPARE(storedAlerts(), (QVariantList{bellOff, gate}));
        QCOMPARE(m_alertsChanged, 1);
    }

    // An alert added from the command line while no program runs is fired by the companion once it starts
    // and shown by the Alerts page; one added while both run is shown at once and fired, and the page follows
    // the companion turning it off. The page in this process reads the wall clock at kNow.
    void alertsAddedFromTheCommandLineAreShownAndFired() {
        writeSettings({});
        QCOMPARE(alertCommand({"add", "ic-time=08:00", "--lead", "0", "--note", "Ring the bell"}), 0);

        QVERIFY(startCompanion(kNow - 60.0));
        Clock::setNowFunction([] { return kNow; });
        const auto restore = qScopeGuard([] { Clock::reset(); });
        alertController page;
        page.awakeFromNib();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(pageColumn(page, 0), QStringList{"IC time 08:00"});
        QCOMPARE(pageColumn(page, 4), QStringList{"2023-11-14 22:13"});

        QVERIFY(setNow(kNow + 5.0));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->notices().size(), 1, 60000);
        QCOMPARE(bodies(), QStringList{"At 08:00 IC (2023-11-14 22:13).\nRing the bell"});

        // IC 08:05 comes at kNow + 82.62 (08:00 and four IC minutes of 14.67 s). Once the page shows it, the
        // companion has heard of it too; the clock then moves on to 4.6 s before it.
        QCOMPARE(alertCommand({"add", "ic-time=08:05", "--lead", "0", "--once"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(pageColumn(page, 0), (QStringList{"IC time 08:00", "IC time 08:05"}),
                                  30000);
        QCOMPARE(pageColumn(page, 3), (QStringList{"On", "On"}));
        QVERIFY(setNow(kNow + 78.0));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->notices().size(), 2, 60000);
        QCOMPARE(bodies().last(), QStringLiteral("At 08:05 IC (2023-11-14 22:14)."));
        QTRY_COMPARE_WITH_TIMEOUT(pageColumn(page, 3), (QStringList{"On", "Off"}), 30000);
        QCOMPARE(storedAlerts(),
                 (QVariantList{alert(QStringLiteral("ic-time=08:00"), true, QStringLiteral("Ring the bell")),
                               storedAlert(QStringLiteral("ic-time=08:05"), 0, false, false)}));
    }

    // IC 08:00, every time, told by the companion, which then ends; IC 08:01 is added from the command line
    // meanwhile, and the wall clock is set back an hour before the companion starts again. The clock then
    // moves on past IC 08:00 again, 10.8 s past it: that occurrence is not told a second time, and IC 08:01,
    // 3.9 s later, is the next notice.
    void anAlertIsNotToldAgainAfterARestartWithTheClockSetBack() {
        const QVariantMap gate =
            alert(QStringLiteral("ic-time=08:00"), true, QStringLiteral("Open the gate"));
        writeSettings({gate});
        QVERIFY(startCompanion(kNow - 60.0));
        QVERIFY(setNow(kNow + 5.0));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->notices().size(), 1, 60000);
        QCOMPARE(bodies(), QStringList{QStringLiteral("At 08:00 IC (2023-11-14 22:13).\nOpen the gate")});
        // What it told is in the file before its notice goes out.
        QVERIFY(stopCompanion());

        QCOMPARE(alertCommand({"add", "ic-time=08:01", "--lead", "0", "--note", "Close the gate"}), 0);
        QVERIFY(startCompanion(kNow - 3600.0));
        QVERIFY(setNow(kNow + 20.0));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->notices().size(), 2, 60000);
        QCOMPARE(summaries(),
                 (QStringList{QStringLiteral("IC time 08:00"), QStringLiteral("IC time 08:01")}));
        QCOMPARE(bodies().last(), QStringLiteral("At 08:01 IC (2023-11-14 22:13).\nClose the gate"));

        // Each alert's last telling, the first one's kept through the command line's edit of the list.
        const QVariantList told = storedTold();
        QCOMPARE(told.size(), 2);
        QCOMPARE(told[0].toMap().value(QStringLiteral("alert")), QVariant(gate));
        QCOMPARE(told[1].toMap().value(QStringLiteral("alert")),
                 QVariant(alert(QStringLiteral("ic-time=08:01"), true, QStringLiteral("Close the gate"))));
        // IC 08:01 comes 14.67 OOC s after 08:00.
        const QList<double> moments{1700000009.2228, 1700000023.8895};
        for (qsizetype i = 0; i < 2; ++i) {
            const double moment = told[i].toMap().value(QStringLiteral("told")).toDouble();
            QVERIFY2(qAbs(moment - moments[i]) < 0.25, qPrintable(QString::number(moment, 'f', 4)));
        }
    }

    // IC 08:00 told, the companion ended; it starts again 10.8 s after the next IC day's 08:00, with IC 08:01
    // added meanwhile: that 08:00 is told as the companion starts, late, once, and 08:01 after it.
    void anOccurrenceThatCameWhileTheCompanionWasNotRunningIsToldOnceLate() {
        writeSettings({alert(QStringLiteral("ic-time=08:00"), true, QStringLiteral("Open the gate"))});
        QVERIFY(startCompanion(kNow - 60.0));
        QVERIFY(setNow(kNow + 5.0));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->notices().size(), 1, 60000);
        QVERIFY(stopCompanion());

        QCOMPARE(alertCommand({"add", "ic-time=08:01", "--lead", "0"}), 0);
        // One IC day is 21120 OOC s: 2023-11-15 04:05:40.
        QVERIFY(startCompanion(kNow + 21120.0 + 20.0));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->notices().size(), 3, 60000);
        QCOMPARE(summaries(), (QStringList{QStringLiteral("IC time 08:00"), QStringLiteral("IC time 08:00"),
                                           QStringLiteral("IC time 08:01")}));
        QCOMPARE(bodies()[1],
                 QStringLiteral("At 08:00 IC (2023-11-15 04:05). This alert is late.\nOpen the gate"));
    }

    // The wall clock jumps ten minutes on, as after a suspend, past IC 08:00: it notifies once, late; IC
    // 08:41, 10.6 s after the jump, comes on time.
    void aJumpPastTheMomentNotifiesOnceMarkedLate() {
        writeSettings({alert(QStringLiteral("ic-time=08:00"), true, QStringLiteral("Open the gate")),
                       alert(QStringLiteral("ic-time=08:41"), true, QString())});
        QVERIFY(startCompanion(kNow - 60.0));
        // IC 08:40:16.8.
        QVERIFY(setNow(kNow + 600.0));

        QTRY_COMPARE_WITH_TIMEOUT(m_server->notices().size(), 2, 60000);
        QCOMPARE(summaries(),
                 (QStringList{QStringLiteral("IC time 08:00"), QStringLiteral("IC time 08:41")}));
        QCOMPARE(bodies(), (QStringList{QStringLiteral("At 08:00 IC (2023-11-14 22:13). This alert is late.\n"
                                                       "Open the gate"),
                                        QStringLiteral("At 08:41 IC (2023-11-14 22:23).")}));
        QCOMPARE(m_alertsChanged, 0);
    }
};

QTEST_MAIN(TestAlertsEndToEnd)
#include "tst_alertsEndToEnd.moc"
