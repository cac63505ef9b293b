// Pause, restart, repeat and snooze from the outside: the real companion on the test's own session bus and X
// server, its wall clock set through TINDRAL_TEST_NOW_FILE for it and for tindral-clock alike, its windows
// and their menu read through AT-SPI and clicked with xdotool, the real timer editor in this test's process,
// a desktop notification server of the test's own, and for one case a window manager of the test's own.
//
// The wall clock's moments: kNow is 1700000000, 2023-11-14 22:13:20 UTC.
#include "../app/timerPaneSupport.h"
#include "../processSupport.h"
#include "FakeNotificationServer.h"
#include "WindowManagerStandIn.h"
#include "companionSupport.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

constexpr double kNow = 1700000000.0;
const QString kDone = QString(QChar(0x221A)); // √
const QString kScreenshots = QStringLiteral(TINDRAL_BUILD_DIR "/tests/menu/screenshots");

// The environment of the programs the test starts: their wall clock from the file.
QProcessEnvironment clockedEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TINDRAL_TEST_NOW_FILE"), nowFile());
    return environment;
}

int clock(const QStringList &arguments) {
    return runClock(arguments, clockedEnvironment());
}

// tindral-clock timer list --json, at the wall clock of the file.
QJsonArray listed() {
    QProcess list;
    list.setProcessEnvironment(clockedEnvironment());
    list.start(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), {"timer", "list", "--json"});
    if (!list.waitForFinished(30000))
        return {};
    return QJsonDocument::fromJson(list.readAllStandardOutput()).array();
}

void writeSettings() {
    QDir().mkpath(UserDefaults::preferencesFolder());
    QVERIFY(PropertyList::writeFile(UserDefaults::standardPath(),
                                    QVariantMap{{"NSTimeFormatString", QStringLiteral("%H:%M:%S")}}));
}

QImage grab(const QRect &rect) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
        .toImage();
}

} // namespace

class TestTimerControlsEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<DistributedNotificationCenter> m_listener; // the bus as another program hears it
    int m_turnedOn = 0;
    QStringList m_heard; // the timer notifications, in order

    bool startCompanion(Companion &companion) {
        const int before = m_turnedOn;
        if (!companion.start(clockedEnvironment()))
            return false;
        return QTest::qWaitFor([&] { return m_turnedOn > before; }, 30000);
    }
    QStringList bodies(const FakeNotificationServer &server) const {
        QStringList all;
        for (const FakeNotificationServer::Notice &notice : server.notices())
            all << notice.body;
        return all;
    }

private Q_SLOTS:
    void initTestCase() {
        // The editor in this process keeps the same wall clock as the programs.
        qputenv("TINDRAL_TEST_NOW_FILE", nowFile().toLocal8Bit());
        Clock::reset();
        m_listener = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")));
        m_listener->addObserver(QStringLiteral("TNDTurnedOn"),
                                [this](const Notification &) { ++m_turnedOn; });
        m_listener->addObserver(QString(), [this](const Notification &note) {
            if (note.name.endsWith(QStringLiteral("Timer")))
                m_heard << note.name;
        });
        QVERIFY(m_listener->waitForBus());
        QVERIFY(DistributedNotificationCenter::defaultCenter().waitForBus());
    }

    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QFile::remove(UserDefaults::standardPath());
        writeSettings();
        m_heard.clear();
        QVERIFY(setNow(kNow));
    }

    // Paused a moment after it started, the window still reads what it read at the pause five seconds later
    // and across a kill of the companion; resumed, it counts on.
    void aPauseHoldsThroughTimeAndACrash() {
        // One wall clock for every program, running on with the real time.
        QVERIFY(setNow(kNow, Clock::monotonicNow()));
        Companion companion;
        QVERIFY(startCompanion(companion));
        QCOMPARE(clock({"timer", "add", "--title", "Tea", "--duration", "0:00:50"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 1, 30000);
        QCOMPARE(clock({"timer", "pause", "--row", "0"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().value(0).description, QStringLiteral("Paused"), 30000);
        const QString paused = companion.windows().value(0).text;
        QVERIFY2(secondsOf(paused) > 40 && secondsOf(paused) <= 50, qPrintable(paused));
        QCOMPARE(listed().at(0).toObject().value("left").toString(), paused);
        // Nothing to wait for: a paused window does nothing, and five seconds show it.
        QTest::qWait(5000);
        QCOMPARE(companion.windows().value(0).text, paused);

        companion.killHard();
        QVERIFY(setNow(kNow + 100.0));
        QVERIFY(startCompanion(companion));
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), 1, 30000);
        QCOMPARE(windows[0].text, paused);
        QCOMPARE(windows[0].description, QStringLiteral("Paused"));

        QCOMPARE(clock({"timer", "resume", "--row", "0"}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!companion.windows().value(0).description.contains(QStringLiteral("Paused")),
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(secondsOf(companion.windows().value(0).text) <= secondsOf(paused) - 2,
                                 30000);
        QVERIFY(secondsOf(companion.windows().value(0).text) > 30);
        QCOMPARE(m_heard, (QStringList{"TNDAddTimer", "TNDPauseTimer", "TNDResumeTimer"}));
        QCOMPARE(companion.unexpected(), QStringList());
    }

    // The window's own menu, read through AT-SPI after a right click: Pause or Resume, Restart, Remove and
    // Open Tindral; each does what it says, through the store.
    void theWindowsMenu() {
        Companion companion;
        QVERIFY(startCompanion(companion));
        QCOMPARE(clock({"timer", "add", "--title", "Tea", "--duration", "0:10:00"}), 0);
        QCOMPARE(clock({"timer", "add", "--title", "Soup", "--duration", "0:20:00"}), 0);
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), 2, 30000);

        QCOMPARE(companion.menu(windows[0]), (QStringList{"Pause\tenabled", "Restart\tenabled",
                                                          "Remove\tenabled", "Open Tindral\tenabled"}));
        QVERIFY(companion.choose(windows[0], QStringLiteral("Pause")));
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().value(0).description, QStringLiteral("Paused"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(listed().at(0).toObject().value("state").toString(),
                                  QStringLiteral("paused"), 30000);

        QCOMPARE(companion.menu(windows[0]).value(0), QStringLiteral("Resume\tenabled"));
        QVERIFY(companion.choose(windows[0], QStringLiteral("Resume")));
        QTRY_VERIFY_WITH_TIMEOUT(!companion.windows().value(0).description.contains(QStringLiteral("Paused")),
                                 30000);

        // The first timer goes; the second keeps its place.
        QVERIFY(companion.choose(windows[0], QStringLiteral("Remove")));
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 1, 30000);
        QCOMPARE(companion.windows().value(0).title, QStringLiteral("Soup"));
        QCOMPARE(companion.windows().value(0).rect.topLeft(), placeOf(1));
        QCOMPARE(listed().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(
            m_heard,
            (QStringList{"TNDAddTimer", "TNDAddTimer", "TNDPauseTimer", "TNDResumeTimer", "TNDRemoveTimer"}),
            30000);
    }

    // A finished timer restarted in the editor: the window counts again and the editor's check mark is gone.
    void restartOfAFinishedTimer() {
        Companion companion;
        QVERIFY(startCompanion(companion));
        Pane editor;
        QVERIFY(editor.start());
        editor.addTimer(QStringLiteral("Egg"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(editor.column(2), QStringList{kDone}, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().value(0).text, QStringLiteral("00:00:00"), 30000);

        editor.clickRow(0);
        QVERIFY(editor.restart->isEnabled());
        editor.restart->click();
        QCOMPARE(editor.column(2), QStringList{QString()});
        QTRY_VERIFY_WITH_TIMEOUT(secondsOf(companion.windows().value(0).text) > 0, 30000);
        // And it ends again.
        QTRY_COMPARE_WITH_TIMEOUT(editor.column(2), QStringList{kDone}, 30000);
        QCOMPARE(companion.unexpected(), QStringList());
    }

    // A repeating 5 s timer: three notices, one a round, in about 15 s, and it runs on.
    void aRepeatingTimerIsToldEachRound() {
        FakeNotificationServer server;
        QVERIFY(server.start());
        Companion companion;
        QVERIFY(startCompanion(companion));
        QElapsedTimer since;
        since.start();
        QCOMPARE(clock({"timer", "add", "--title", "Bell", "--duration", "0:00:05", "--repeat"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(server.notices().size(), 1, 30000);
        const qint64 first = since.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(server.notices().size(), 3, 30000);
        const qint64 third = since.elapsed();
        QVERIFY2(
            first >= 4500 && third >= 14500 && third - first <= 12000,
            qPrintable(QStringLiteral("the first after %1 ms, the third after %2 ms").arg(first).arg(third)));
        for (int round = 1; round <= 3; ++round) {
            const FakeNotificationServer::Notice &notice = server.notices()[round - 1];
            QCOMPARE(notice.summary, QStringLiteral("Bell"));
            const QString expected = QStringLiteral("Round %1 of the 00:00:05 timer ended at ").arg(round);
            QVERIFY2(notice.body.startsWith(expected), qPrintable(notice.body));
            QVERIFY2(notice.body.endsWith(QStringLiteral("; round %1 has begun.").arg(round + 1)),
                     qPrintable(notice.body));
        }
        QVERIFY(companion.windows().value(0).description.startsWith(QStringLiteral("Repeats: round ")));
        QVERIFY(!m_heard.contains(QStringLiteral("TNDDoneTimer")));
        QCOMPARE(companion.unexpected(), QStringList());
    }

    // The companion stops for 12 s with a 5 s repeating timer: started again, it tells once that two rounds
    // were missed, the last at 22:13:30, and counts the 3 s left of the third round, which ends at 22:13:35.
    void roundsMissedWhileTheCompanionWasDown() {
        FakeNotificationServer server;
        QVERIFY(server.start());
        Companion companion;
        QVERIFY(startCompanion(companion));
        QCOMPARE(clock({"timer", "add", "--title", "Bell", "--duration", "0:00:05", "--repeat"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 1, 30000);
        companion.killHard();
        QCOMPARE(server.notices().size(), 0);

        QVERIFY(setNow(kNow + 12.0));
        QVERIFY(startCompanion(companion));
        QTRY_COMPARE_WITH_TIMEOUT(server.notices().size(), 1, 30000);
        QCOMPARE(server.notices()[0].body,
                 QStringLiteral("2 rounds of the 00:00:05 timer were missed, the last (round 2) at 22:13:30; "
                                "round 3 has begun."));
        // Read a moment after the start: 3 s left, or 2 once a tick has come.
        const TimerWindow window = companion.windows().value(0);
        QVERIFY2(window.text == QStringLiteral("00:00:03") || window.text == QStringLiteral("00:00:02"),
                 qPrintable(window.text));
        QCOMPARE(window.description, QStringLiteral("Repeats: round 3"));
        QCOMPARE(listed().at(0).toObject().value("round").toInt(), 3);
        QCOMPARE(listed().at(0).toObject().value("end").toDouble(), kNow + 15.0);
        // The next notice is the third round's end: the missed ones were told once.
        QTRY_COMPARE_WITH_TIMEOUT(server.notices().size(), 2, 30000);
        QCOMPARE(server.notices()[1].body,
                 QStringLiteral("Round 3 of the 00:00:05 timer ended at 22:13:35; round 4 has begun."));
        QCOMPARE(companion.unexpected(), QStringList());
    }

    // "Snooze 5 min" chosen on the desktop's notice of a timer's end: the window counts 00:05:00 again.
    void snoozeFromTheNotice() {
        FakeNotificationServer server;
        QVERIFY(server.start());
        Companion companion;
        QVERIFY(startCompanion(companion));
        QCOMPARE(clock({"timer", "add", "--title", "Tea", "--duration", "0:00:02"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(server.notices().size(), 1, 30000);
        const FakeNotificationServer::Notice notice = server.notices().first();
        QCOMPARE(notice.actions, (QStringList{"default", "Open", "snooze", "Snooze 5 min"}));
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().value(0).text, QStringLiteral("00:00:00"), 30000);

        server.invokeAction(notice.id, QStringLiteral("snooze"));
        QTRY_VERIFY_WITH_TIMEOUT(secondsOf(companion.windows().value(0).text) > 0, 30000);
        const int shown = secondsOf(companion.windows().value(0).text);
        QVERIFY2(shown > 290 && shown <= 300, qPrintable(companion.windows().value(0).text));
        QCOMPARE(listed().at(0).toObject().value("state").toString(), QStringLiteral("running"));
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains(QStringLiteral("TNDSnoozeTimer")), 30000);
        QCOMPARE(companion.unexpected(), QStringList());
    }

    // A paused and a repeating timer on white and on dark windows, photographed from the screen: artefacts
    // to look at.
    void screenshotsOfPausedAndRepeatingWindows_data() {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("light") << "#ffffff" << QString();
        QTest::newRow("dark") << "#1e2430" << QStringLiteral("-dark");
    }
    void screenshotsOfPausedAndRepeatingWindows() {
        QFETCH(QString, colour);
        QFETCH(QString, suffix);
        Companion companion;
        QVERIFY(startCompanion(companion));
        QCOMPARE(clock({"timer", "add", "--title", "Crafting", "--duration", "1:00:00", "--color", colour,
                        "--transparency", "1"}),
                 0);
        QCOMPARE(clock({"timer", "add", "--title", "Respawn", "--duration", "0:20:00", "--repeat", "--color",
                        colour, "--transparency", "1"}),
                 0);
        QCOMPARE(clock({"timer", "add", "--title", "Buff", "--duration", "0:05:00", "--color", colour,
                        "--transparency", "1"}),
                 0);
        QVERIFY(setNow(kNow + 600.0));
        QCOMPARE(clock({"timer", "pause", "--row", "0"}), 0);
        QList<TimerWindow> windows;
        QTRY_VERIFY_WITH_TIMEOUT((windows = companion.windows()).size() == 3 &&
                                     windows[0].description == QStringLiteral("Paused"),
                                 30000);
        QVERIFY(QDir().mkpath(kScreenshots));
        const QRect row = windows[2].rect.united(windows[0].rect).adjusted(-6, -6, 6, 6);
        const QString file = kScreenshots + QStringLiteral("/timerWindows%1.png").arg(suffix);
        QVERIFY2(grab(row).scaled(row.size() * 3).save(file), qPrintable(file));
    }

    // With "timerWindowTitles" set by the command line, three windows in three colours, one paused, each show
    // their title above the time, stand in their row without overlapping, and are photographed from the
    // screen: an artefact to look at.
    void screenshotOfTitledWindows() {
        Companion companion;
        QVERIFY(startCompanion(companion));
        QCOMPARE(clock({"settings", "set", "timerWindowTitles", "1"}), 0);
        QCOMPARE(clock({"timer", "add", "--title", "Crafting", "--duration", "1:00:00", "--color", "#808080",
                        "--transparency", "1"}),
                 0);
        QCOMPARE(clock({"timer", "add", "--title", "Respawn of the Coliseum boss", "--duration", "0:20:00",
                        "--color", "#ffffff", "--transparency", "1"}),
                 0);
        QCOMPARE(clock({"timer", "add", "--title", "Buff", "--duration", "0:05:00", "--color", "#1e2430",
                        "--transparency", "1"}),
                 0);
        QCOMPARE(clock({"timer", "pause", "--row", "0"}), 0);
        QList<TimerWindow> windows;
        QTRY_VERIFY_WITH_TIMEOUT((windows = companion.windows()).size() == 3 &&
                                     windows[0].description == QStringLiteral("Paused"),
                                 30000);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows[i].rect, QRect(placeOf(i), QSize(70, 42)));
            if (i > 0)
                QVERIFY(!windows[i].rect.intersects(windows[i - 1].rect));
        }
        QVERIFY(QDir().mkpath(kScreenshots));
        const QRect row = windows[2].rect.united(windows[0].rect).adjusted(-6, -6, 6, 6);
        const QString file = kScreenshots + QStringLiteral("/timerWindowsTitled.png");
        QVERIFY2(grab(row).scaled(row.size() * 3).save(file), qPrintable(file));
        QVERIFY2(companion.unexpected().isEmpty(), qPrintable(companion.unexpected().join(u'\n')));
    }

    // Where the window manager raises an active full-screen window above windows marked "above" (openbox
    // does, and marco), the window stands in its place over the game each time the game is raised, without
    // the window manager; its menu opens over the game, and a screen reader reads it.
    void aboveAFullScreenGameThatTheWindowManagerRaises() {
        WindowManagerStandIn manager("Openbox");
        QVERIFY(manager.isRunning());
        const xcb_window_t game = manager.mapGame();
        QTRY_COMPARE(manager.managed(), QList<xcb_window_t>{game});
        Companion companion;
        QVERIFY(startCompanion(companion));
        QCOMPARE(clock({"timer", "add", "--title", "Tea", "--duration", "0:10:00", "--color", "#2080c0",
                        "--transparency", "1"}),
                 0);
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), 1, 30000);
        QCOMPARE(windows[0].rect, QRect(placeOf(0), QSize(70, 29)));

        // The player goes back to the game: the window manager raises it over every window.
        const QColor colour(0x20, 0x80, 0xc0);
        for (int raised = 0; raised < 2; ++raised) {
            manager.raise(game);
            QTRY_COMPARE_WITH_TIMEOUT(grab(windows[0].rect).pixelColor(1, 1), colour, 10000);
            QCOMPARE(grab(windows[0].rect).pixelColor(68, 27), colour);
        }
        QCOMPARE(manager.managed(), QList<xcb_window_t>{game});

        QCOMPARE(companion.menu(windows[0]), (QStringList{"Pause\tenabled", "Restart\tenabled",
                                                          "Remove\tenabled", "Open Tindral\tenabled"}));
        QVERIFY(companion.choose(windows[0], QStringLiteral("Pause")));
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().value(0).description, QStringLiteral("Paused"), 30000);
        QCOMPARE(companion.unexpected(), QStringList());
    }
};

QTEST_MAIN(TestTimerControlsEndToEnd)
#include "tst_timerControlsEndToEnd.moc"
