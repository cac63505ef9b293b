/*
 * Drives the status-area companion's menuController end to end. A TestPanelHost plays the desktop
 * panel over the session bus, and Clock's now function stands in for the wall clock, so every
 * label, menu text and timer delay is fixed. initTestCase builds one controller and one host that
 * every test shares; each test moves m_now or a setting, then reads the label, the menu layout or
 * the title timer, clicks items by id, and checks the clipboard, bus messages, warnings and the
 * settings file. TindralAsked records what the main application would be asked, both over the bus
 * and as launch arguments. QtTest runs the slots in declaration order, and
 * startingCreatesNoSettingsFile only holds before later tests write the settings file.
 */
#include "FakeNotificationServer.h"
#include "TestPanelHost.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDTimerRecord.h"
#include "menu/TNDTimerList.h"
#include "menu/menuController.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/desktop/Bundle.h"
#include "platform/desktop/Launcher.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/statusarea/StatusItem.h"
#include "platform/time/Clock.h"

#include "../fileSupport.h"
#include "../testSupport.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QScopeGuard>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The IC year of every menu row: icTimeOfYearDay(kYear, day, h, m, s) gives an IC time, and
// oocAtIC turns it into the wall-clock seconds put in m_now.
constexpr int kYear = 640;

} // namespace

// What Tindral is asked for while it lives: a TNDShowTimers heard on a bus connection of its own, and the
// arguments Tindral would be started with. The launcher and the connection are given back when it goes.
class TindralAsked {
public:
    // Opens a named session-bus connection of its own, so the controller's TNDShowTimers arrives
    // as it would at another process; the launcher's start function is replaced, so no process is
    // spawned and each launch only records its arguments and reports success.
    explicit TindralAsked(const QString &connectionName)
        : m_name(connectionName)
        , m_listener(std::make_unique<DistributedNotificationCenter>(
              QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))) {
        // Each TNDShowTimers overwrites heard, so only the last one's userInfo remains; it arrives
        // over the bus, which is why tests compare it with QTRY.
        m_listener->addObserver(QStringLiteral("TNDShowTimers"),
                                [this](const Notification &note) { heard = note.userInfo; });
        // The program path is ignored; only the arguments of the last launch are kept.
        Launcher::setStartFunction([this](const QString &, const QStringList &arguments) {
            started = arguments;
            return true;
        });
    }
    // Both lambdas capture this, so a copy would leave them writing into the object it was copied
    // from; copying is therefore refused.
    TindralAsked(const TindralAsked &) = delete;
    TindralAsked &operator=(const TindralAsked &) = delete;
    // The launcher is put back first, so that nothing later calls a lambda of a destroyed object;
    // the center is destroyed before its named connection is dropped, since it still uses that
    // connection.
    ~TindralAsked() {
        Launcher::reset();
        m_listener.reset();
        QDBusConnection::disconnectFromBus(m_name);
    }

    // Tests call this before making the controller post, so that the listener's observer is
    // already on the bus.
    bool waitForBus() { return m_listener->waitForBus(); }

    // userInfo of the last TNDShowTimers heard; empty until one arrives.
    QVariantMap heard;
    // Arguments of the last launch the controller asked for; empty when it asked for none.
    QStringList started;

private:
    QString m_name;
    std::unique_ptr<DistributedNotificationCenter> m_listener;
};

// One controller and one host serve every test; whatever a test changes on them (formats, periods,
// clock preferences, the bundle path) is put back by that test, often through a scope guard, so
// that the next test starts from the same base.
class TestMenuController : public QObject {
    Q_OBJECT

private:
    // The wall clock in seconds since the Unix epoch, read by the controller through Clock's now
    // function; at 1000000000.0 the IC clock reads 09:26, and tests set it directly before they
    // open a menu or redraw.
    double m_now = 1000000000.0;
    // The host is created before the controller and destroyed after it, so that its watcher sees
    // the item both arrive and leave.
    std::unique_ptr<TestPanelHost> m_host;
    std::unique_ptr<menuController> m_controller;
    // Every alert the controller raised, in order; the answerer returns 1 for each and shows
    // nothing.
    QList<AlertPanel::Alert> m_alerts;

    // Returns nullopt when the controller answers AboutToShow with false; every caller fails on
    // that with QVERIFY.
    std::optional<TestPanelHost::MenuEntry> openMenu() {
        // A host asks before it shows the menu; the answer says whether to fetch it again.
        if (!m_host->aboutToShow({}, 0))
            return std::nullopt;
        return m_host->menuLayout();
    }

    // Titles of the entry's direct children in order, with "-" for separators, as the data columns
    // of menuTexts expect.
    static QStringList texts(const TestPanelHost::MenuEntry &entry) { return entry.childTexts(); }

private Q_SLOTS:
    // The clock is replaced first, so that the controller's first title is worked out from m_now;
    // the bundle path points at the built companion inside the main application's bundle, so that
    // Open can find it; the answerer keeps alerts from blocking.
    void initTestCase() {
        Clock::setNowFunction([this] { return m_now; });
        Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app"));
        AlertPanel::setAnswerer([this](const AlertPanel::Alert &alert) {
            m_alerts.append(alert);
            return 1;
        });
        // The user's formats come from the command-line domain here, so that no settings file exists.
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // %H:%M gives the two-field labels, such as 09:26, that later tests expect; %m/%d/%y gives
        // the dates of the menu texts.
        defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M"));
        defaults.setVolatileValue(QStringLiteral("NSShortDateFormatString"), QStringLiteral("%m/%d/%y"));
        // The folder must exist before writeBytes; the desktop clock's file turns off seconds,
        // AM/PM and the day, and aChangeOfTheDesktopClockRefreshesTheMenuAtOnce later switches
        // AM/PM on and back off.
        QVERIFY(QDir().mkpath(UserDefaults::preferencesFolder()));
        writeBytes(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"),
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>DisplaySeconds</key><false/><key>AppendAMPM</key><false/><key>ShowDay</key><false/>"
                   "</dict></plist>");

        m_host = std::make_unique<TestPanelHost>();
        QVERIFY(m_host->startWatcher());
        m_controller = std::make_unique<menuController>();
        // awakeFromNib is called as a loaded interface would call it; waitForItems(1) then waits
        // until the one status item has reached the host's watcher over the bus.
        m_controller->awakeFromNib();
        QVERIFY(m_host->waitForItems(1));
    }

    // failOnWarning lasts for the current test function only; with ".*" every warning fails it, so
    // tests that expect a warning announce it with ignoreMessage. The lookahead lets lines that
    // begin "This plugin does not support " pass, and only in the one test that shows timer
    // windows.
    void init() {
        // Where timer windows show, the offscreen platform tells that it cannot raise them; nothing else may
        // warn.
        const bool windows =
            QByteArray(QTest::currentTestFunction()) == QByteArray("openOnATimersEndNoticeAsksForThatTimer");
        QTest::failOnWarning(QRegularExpression(windows ? QStringLiteral("^(?!This plugin does not support )")
                                                        : QStringLiteral(".*")));
    }

    // Start-up must leave the settings path absent and yet have written exactly one autostart
    // entry under XDG_CONFIG_HOME; quitting later checks that this entry is gone.
    void startingCreatesNoSettingsFile() {
        QVERIFY(!QFile::exists(UserDefaults::standardPath()));
        const QString autostart = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart");
        QCOMPARE(QDir(autostart).entryList(QDir::Files).size(), 1);
    }

    // The label at 1000000000.0 must equal what the command-line clock prints for --at with the
    // same format and --title, apart from that program's trailing newline.
    void labelIsTheTitleOfTheCommandLineClock() {
        m_now = 1000000000.0;
        m_controller->needsDisplay();
        QTRY_COMPARE(m_host->label(), QStringLiteral("09:26"));

        QProcess clock;
        clock.start(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"),
                    {"--at", "1000000000", "--time-format", "%H:%M", "--title"});
        QVERIFY(clock.waitForFinished(20000));
        QCOMPARE(m_host->label() + u'\n', QString::fromUtf8(clock.readAllStandardOutput()));

        // Two IC minutes later the label follows at the next tick.
        m_host->clearSignals();
        // An IC second lasts 11/45 OOC s, so two IC minutes are 120 * 11/45 = 29.33 OOC s; from
        // 09:26:38.64 that lands on 09:28:38.64, so the label reads 09:28.
        m_now += 120.0 * 11.0 / 45.0;
        m_controller->needsDisplay();
        // Signals were cleared just before, so this waits for the label sent by this tick and not
        // for an earlier one.
        QVERIFY(m_host->waitForSignals(QStringLiteral("XAyatanaNewLabel")));
        QCOMPARE(m_host->label(), QStringLiteral("09:28"));
    }

    // The title's timer is armed for its next change, worked out from the clock's definition: at OOC
    // 1000000000.0 the IC clock reads 09:26:38.64; IC 09:27:00 comes 21.36 IC s = 5.2222 OOC s later, IC
    // 10:00:00 489.2222 s later. The period is the shortest time between two changes. The timer fires up to
    // two milliseconds after the change (the wall clock reads whole milliseconds).
    void theTitleTimerWaitsForTheNextChange_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("waitMs"); // -1: no wake-up at all
        // period is passed as updateInterval; 5222 ms is the 5.2222 OOC s until IC 09:27:00.
        QTest::newRow("no seconds: the next IC minute") << "%H:%M" << false << 1 << 5222;
        QTest::newRow("the hour alone: the next IC hour") << "%H" << false << 1 << 489222;
        // The next IC second is less than a second away (an IC second is 11/45 = 0.244 OOC s), so
        // the 1 s period sets the wait: 1000 ms.
        QTest::newRow("seconds shown, a period of 1 s: a second") << "%H:%M:%S" << true << 1 << 1000;
        QTest::newRow("seconds shown, a period of 3 s") << "%H:%M:%S" << true << 3 << 3000;
        // The minute would change in 5222 ms, but with a 15 s period no change comes sooner than
        // 15 s after the last one, so the wait is 15000 ms.
        QTest::newRow("no seconds, a period of 15 s: the minute waits for it")
            << "%H:%M" << false << 15 << 15000;
        // A title with no field of the clock never changes with time, so no wake-up is armed.
        QTest::newRow("no field of the clock: never") << "Kestmoor" << false << 1 << -1;
    }

    void theTitleTimerWaitsForTheNextChange() {
        QFETCH(QString, format);
        QFETCH(bool, seconds);
        QFETCH(int, period);
        QFETCH(int, waitMs);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        const QString formatKey = QStringLiteral("NSTimeFormatString");
        TNDKestmoorDate *clock = TNDKestmoorDate::sharedDate();
        // Runs on every way out, the early return and a failed check included, putting the format,
        // clock preferences and period back to the values of initTestCase and redrawing, so that
        // later tests begin with an armed %H:%M title.
        const auto restore = qScopeGuard([&] {
            defaults.setVolatileValue(formatKey, QStringLiteral("%H:%M"));
            clock->setExtraPreferences(QVariantMap{});
            m_controller->updateTimerInterval({{"updateInterval", 1}});
            m_controller->needsDisplay();
        });
        clock->setExtraPreferences(QVariantMap{{QStringLiteral("DisplaySeconds"), seconds}});
        m_controller->updateTimerInterval({{"updateInterval", period}});
        // A title of another kind first, so that the one under test changes at this moment.
        m_now = 1000000000.0;
        defaults.setVolatileValue(formatKey, QStringLiteral("-"));
        m_controller->needsDisplay();
        // This second redraw is the change under test; it happens at the same m_now, so the waits
        // in the data are counted from 1000000000.0.
        defaults.setVolatileValue(formatKey, format);
        m_controller->needsDisplay();
        const PreciseWake &timer = m_controller->titleTimer();
        if (waitMs < 0) {
            QVERIFY(!timer.isActive());
            return;
        }
        QVERIFY(timer.isActive());
        QVERIFY2(timer.interval() >= waitMs && timer.interval() <= waitMs + 2,
                 qPrintable(QString::number(timer.interval())));
    }

    // The panel's label on a running clock, three IC minutes in a row. OOC 1700000009.2222 is IC 08:00:00
    // (IC 07:59:22.27 at 1700000000.0, and 37.73 IC s = 83/9 OOC s later); each IC minute is 60 * 11/45 =
    // 14.6667 OOC s. The clock starts two seconds before 08:00, more than the period (1 s, the shortest time
    // between two changes) after the title changed to 07:59. Each change must come once, after its turn, and
    // soon after it as the panel hears it. A few milliseconds on a quiet machine (bench/wakeups measures it);
    // a loaded one can hold any process up for tens of them, so the test's bound is one that a title waiting
    // for a tick of a second breaks and a busy machine does not.
    void theLabelFollowsTheMinute() {
        // IC 08:00, 08:01 and 08:02 in OOC seconds, each 14.6667 s after the one before:
        // 1700000009.2222 + 14.6667 = 1700000023.8889.
        const double turns[] = {1700000009.222222, 1700000023.888889, 1700000038.555556};
        constexpr double kLatest = 0.5;
        QElapsedTimer running;
        running.start();
        const double start = turns[0] - 2.0;
        // From here the clock runs in real time, starting two seconds before the first turn, so
        // the last turn comes about 31.3 s after the start and the test takes that long.
        Clock::setNowFunction([&running, start] { return start + double(running.nsecsElapsed()) / 1e9; });
        // Puts back the m_now clock whichever way the test ends; every later test reads time
        // through m_now.
        const auto restore = qScopeGuard([this] { Clock::setNowFunction([this] { return m_now; }); });
        QList<double> heard;
        const QMetaObject::Connection listening = connect(
            m_host.get(), &TestPanelHost::signalReceived, this, [&heard](const QDBusMessage &message) {
                if (message.member() == QLatin1String("XAyatanaNewLabel"))
                    heard.append(Clock::now());
            });
        // The lambda holds heard, a local, by reference; left connected, later label signals would
        // write into a list that no longer exists.
        const auto stopListening = qScopeGuard([&listening] { disconnect(listening); });
        m_controller->needsDisplay();
        // The 07:59 label has to show before the first turn, or there would be no change left to
        // time.
        QTRY_COMPARE(m_host->label(), QStringLiteral("07:59"));
        QVERIFY(Clock::now() < turns[0]);
        // The 07:59 label's own signal is not one of the turns, so it is dropped.
        heard.clear();
        for (int turn = 0; turn < 3; ++turn) {
            // Each turn gets its own 30 s, more than the 14.67 s between two turns.
            QTRY_VERIFY_WITH_TIMEOUT(heard.size() > turn, 30000);
            const double late = heard[turn] - turns[turn];
            qInfo("turn %d heard %.1f ms after it", turn, late * 1000.0);
            QVERIFY2(late >= 0.0, qPrintable(QStringLiteral("turn %1 heard before it").arg(turn)));
            QVERIFY2(late <= kLatest,
                     qPrintable(QStringLiteral("turn %1 heard %2 ms after it").arg(turn).arg(late * 1000.0)));
            // turn is zero-padded to two digits: 08:00, 08:01, 08:02.
            QCOMPARE(m_host->label(), QStringLiteral("08:%1").arg(turn, 2, 10, QLatin1Char('0')));
        }
        // After the host syncs, exactly three label signals means that no change was sent twice
        // and none between the turns.
        QVERIFY(m_host->sync());
        QCOMPARE(heard.size(), 3);
    }

    void menuTexts_data() {
        QTest::addColumn<int>("yearDay");
        QTest::addColumn<int>("minute");            // of the IC day
        QTest::addColumn<QString>("reportHeading"); // the full report's first line
        QTest::addColumn<QString>("lunarHeading");  // the lunar report's first line
        QTest::addColumn<QStringList>("main");      // the main menu, "-" for a separator
        QTest::addColumn<QStringList>("dawnDusk");
        QTest::addColumn<QStringList>("lunar");
        QTest::addColumn<QStringList>("zodiac");

        // Worked out by hand from the calendar's rules, OOC texts in UTC. Day d of year 640 is day count
        // 82440 + d. Day 26 (count 82466): weekday 6, lunar day 15, zodiac day 22 of sign 11, sunrise 08:08,
        // sunset 15:52; its midnight is OOC 1735728009.34 (01/01/25 10:40). Day 25: weekday 5, lunar day 14,
        // sunrise 08:10, sunset 15:50. Day 27: weekday 0, lunar day 16. The Coliseum opens at 19:00 of
        // weekday 5: day 25 (01/01/25 09:26), then day 32 (01/03/25 02:30).
        // Day 26 at three times: its main and zodiac menus stay; of the lunar menu only today's noon line
        // differs.
        const QStringList day26Main{"Quarn, day 26 of Winter, 640",
                                    "-",
                                    "Dawn/Dusk (08:08/15:52)",
                                    "-",
                                    "Lunar Calendar",
                                    "-",
                                    "Zodiac Calendar",
                                    "-",
                                    "Coliseum opens at 01/03/25 02:30",
                                    "-",
                                    "Quit",
                                    "-",
                                    "Open Tindral"};
        // Day 26 is lunar day 15, so its menu names today's full moon; only the noon line changes,
        // "is" before noon and "was" after it.
        const auto day26Lunar = [](const char *noonLine) {
            return QStringList{" Full Moon. Day 15",
                               "-",
                               "Today's Full Moon:",
                               "Started at: 01/01/25 10:40",
                               QString::fromLatin1(noonLine),
                               "Will end at: 01/01/25 16:32",
                               "-",
                               "Next Full Moon:",
                               "Starts at: 01/08/25 06:56",
                               "Noon is at: 01/08/25 09:52",
                               "Ends at: 01/08/25 12:48",
                               "-",
                               "Copy Lunar Calendar Report"};
        };
        // The zodiac day goes up by one each day while the countdown goes down: day 25 reads 21
        // and 8 days, day 26 reads 22 and 7, day 27 reads 23 and 6.
        const QStringList day26Zodiac{"Day 22 of Quillon The Cat", "Irwen the Healer rises in 7 days", "-",
                                      "Copy Zodiac Calendar Report"};
        // At 07:00, before the 08:08 sunrise, the Sun "will rise"; at 13:00 it "rose" and "will
        // fall".
        QTest::newRow("before sunrise, lunar day 15 before noon")
            << 26 << 7 * 60 << "Quarn 07:00, day 26 of Winter, day 26 of the year 640"
            << "Full Moon, Day 15 in the lunar cycle" << day26Main
            << QStringList{"Today:",
                           "The Sun will rise at 08:08 (01/01/25 12:39)",
                           "The Sun will fall at 15:52 (01/01/25 14:32)",
                           "-",
                           "Tomorrow:",
                           "Next Sunrise will be at 08:06 (01/01/25 18:30)",
                           "Next Sunset will be at 15:54 (01/01/25 20:25)",
                           "-",
                           "Copy Dawn/Dusk Report"}
            << day26Lunar("Noon is at: 01/01/25 13:36") << day26Zodiac;
        QTest::newRow("day, lunar day 15 after noon")
            << 26 << 13 * 60 << "Quarn 13:00, day 26 of Winter, day 26 of the year 640"
            << "Full Moon, Day 15 in the lunar cycle" << day26Main
            << QStringList{"Today:",
                           "The Sun rose at 08:08 (01/01/25 12:39)",
                           "The Sun will fall at 15:52 (01/01/25 14:32)",
                           "-",
                           "Tomorrow:",
                           "Next Sunrise will be at 08:06 (01/01/25 18:30)",
                           "Next Sunset will be at 15:54 (01/01/25 20:25)",
                           "-",
                           "Copy Dawn/Dusk Report"}
            << day26Lunar("Noon was at: 01/01/25 13:36") << day26Zodiac;
        // After sunset the tomorrow lines change wording, from "Next Sunrise will be at" to "The
        // Sun will rise at".
        QTest::newRow("after sunset")
            << 26 << 16 * 60 << "Quarn 16:00, day 26 of Winter, day 26 of the year 640"
            << "Full Moon, Day 15 in the lunar cycle" << day26Main
            << QStringList{"Today:",
                           "The Sun rose at 08:08 (01/01/25 12:39)",
                           "The Sun fell at 15:52 (01/01/25 14:32)",
                           "-",
                           "Tomorrow:",
                           "The Sun will rise at 08:06 (01/01/25 18:30)",
                           "The Sun will set at 15:54 (01/01/25 20:25)",
                           "-",
                           "Copy Dawn/Dusk Report"}
            << day26Lunar("Noon was at: 01/01/25 13:36") << day26Zodiac;
        // Day 25 before and after the Coliseum opens: only the Coliseum's line differs.
        const auto day25Main = [](const QString &coliseumLine) {
            return QStringList{"Pellin, day 25 of Winter, 640",
                               "-",
                               "Dawn/Dusk (08:10/15:50)",
                               "-",
                               "Lunar Calendar",
                               "-",
                               "Zodiac Calendar",
                               "-",
                               coliseumLine,
                               "-",
                               "Quit",
                               "-",
                               "Open Tindral"};
        };
        const QStringList day25DawnDusk{"Today:",
                                        "The Sun rose at 08:10 (01/01/25 06:47)",
                                        "The Sun fell at 15:50 (01/01/25 08:40)",
                                        "-",
                                        "Tomorrow:",
                                        "The Sun will rise at 08:08 (01/01/25 12:39)",
                                        "The Sun will set at 15:52 (01/01/25 14:32)",
                                        "-",
                                        "Copy Dawn/Dusk Report"};
        // On lunar day 14 the next full moon is the one that begins at day 26's midnight, so
        // today's lines give way to "Next" and "After Next".
        const QStringList day25Lunar{" Waxing Gibbous. Day 14",
                                     "-",
                                     "Next Full Moon:",
                                     "Starts at: 01/01/25 10:40",
                                     "Noon is at: 01/01/25 13:36",
                                     "Ends at: 01/01/25 16:32",
                                     "-",
                                     "Full Moon After Next:",
                                     "Starts at: 01/08/25 06:56",
                                     "Noon is at: 01/08/25 09:52",
                                     "Ends at: 01/08/25 12:48",
                                     "-",
                                     "Copy Lunar Calendar Report"};
        const QStringList day25Zodiac{"Day 21 of Quillon The Cat", "Irwen the Healer rises in 8 days", "-",
                                      "Copy Zodiac Calendar Report"};
        // At 18:59 of weekday 5 the opening still lies ahead that same day, at 19:00; at 19:30 the
        // Coliseum is open and the next opening is seven days later, on day 32.
        QTest::newRow("lunar day 14, Coliseum closed at 18:59")
            << 25 << 18 * 60 + 59 << "Pellin 18:59, day 25 of Winter, day 25 of the year 640"
            << "Waxing Gibbous, Day 14 in the lunar cycle" << day25Main("Coliseum opens at 01/01/25 09:26")
            << day25DawnDusk << day25Lunar << day25Zodiac;
        QTest::newRow("lunar day 14, Coliseum open at 19:30")
            << 25 << 19 * 60 + 30 << "Pellin 19:30, day 25 of Winter, day 25 of the year 640"
            << "Waxing Gibbous, Day 14 in the lunar cycle"
            << day25Main("Coliseum is open now! and next on 01/03/25 02:30") << day25DawnDusk << day25Lunar
            << day25Zodiac;
        // On lunar day 16 the full moon is past, so both full-moon blocks move on one cycle from
        // day 25's.
        QTest::newRow("lunar day 16")
            << 27 << 12 * 60 << "Hoven 12:00, day 27 of Winter, day 27 of the year 640"
            << "Waning Gibbous, Day 16 in the lunar cycle"
            << QStringList{"Hoven, day 27 of Winter, 640",
                           "-",
                           "Dawn/Dusk (08:06/15:54)",
                           "-",
                           "Lunar Calendar",
                           "-",
                           "Zodiac Calendar",
                           "-",
                           "Coliseum opens at 01/03/25 02:30",
                           "-",
                           "Quit",
                           "-",
                           "Open Tindral"}
            << QStringList{"Today:",
                           "The Sun rose at 08:06 (01/01/25 18:30)",
                           "The Sun will fall at 15:54 (01/01/25 20:25)",
                           "-",
                           "Tomorrow:",
                           "Next Sunrise will be at 08:04 (01/02/25 00:22)",
                           "Next Sunset will be at 15:56 (01/02/25 02:17)",
                           "-",
                           "Copy Dawn/Dusk Report"}
            << QStringList{" Waning Gibbous. Day 16",
                           "-",
                           "Next Full Moon:",
                           "Starts at: 01/08/25 06:56",
                           "Noon is at: 01/08/25 09:52",
                           "Ends at: 01/08/25 12:48",
                           "-",
                           "Full Moon After Next:",
                           "Starts at: 01/15/25 03:12",
                           "Noon is at: 01/15/25 06:08",
                           "Ends at: 01/15/25 09:04",
                           "-",
                           "Copy Lunar Calendar Report"}
            << QStringList{"Day 23 of Quillon The Cat", "Irwen the Healer rises in 6 days", "-",
                           "Copy Zodiac Calendar Report"};
    }

    void menuTexts() {
        QFETCH(int, yearDay);
        QFETCH(int, minute);
        QFETCH(QString, reportHeading);
        QFETCH(QString, lunarHeading);
        QFETCH(QStringList, main);
        QFETCH(QStringList, dawnDusk);
        QFETCH(QStringList, lunar);
        QFETCH(QStringList, zodiac);
        // The minute of the day is split into hours and minutes: 18 * 60 + 59 = 1139 gives 18:59.
        m_now = oocAtIC(icTimeOfYearDay(kYear, yearDay, minute / 60, minute % 60, 0));

        const auto menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(texts(*menu), main);
        // The submenus sit at indexes 2, 4 and 6, because separators take the odd indexes, as the
        // main list shows.
        QCOMPARE(texts(menu->children[2]), dawnDusk);
        QCOMPARE(texts(menu->children[4]), lunar);
        QCOMPARE(texts(menu->children[6]), zodiac);

        // Headings cannot be chosen; the pictures of the moon and the signs are there.
        QVERIFY(!menu->children[2].children[0].enabled);
        QVERIFY(!menu->children[4].children[2].enabled);
        QVERIFY(!menu->children[4].children[7].enabled);
        QVERIFY(menu->children[4].children[0].hasIcon);
        QVERIFY(menu->children[6].children[0].hasIcon);
        QVERIFY(menu->children[6].children[1].hasIcon);

        // The first line copies the full report, byte for byte: the menu's sentences with headings and blank
        // lines.
        const QString report = reportHeading + QStringLiteral("\n\nToday:\n") + dawnDusk[1] + u'\n' +
                               dawnDusk[2] + QStringLiteral("\n\nTomorrow:\n") + dawnDusk[5] + u'\n' +
                               dawnDusk[6] + QStringLiteral("\n\n") + zodiac[0] + u'\n' + zodiac[1] +
                               QStringLiteral("\n\n") + lunarHeading + QStringLiteral("\n\n") + lunar[2] +
                               u'\n' + lunar[3] + u'\n' + lunar[4] + u'\n' + lunar[5] +
                               QStringLiteral("\n\n") + lunar[7] + u'\n' + lunar[8] + u'\n' + lunar[9] +
                               u'\n' + lunar[10] + QStringLiteral("\n\n") + main[8];
        // The clipboard is cleared first, so that QTRY waits for this click's copy and not for
        // text left by an earlier test.
        QGuiApplication::clipboard()->clear();
        // children[0] is the date line.
        QVERIFY(m_host->click({}, menu->children[0].id));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), report);
    }

    void reportsFromTheSubmenus_data() {
        QTest::addColumn<int>("submenu");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("lines");
        // Seven lines: "Today:", two sentences, a blank line, "Tomorrow:", two sentences.
        QTest::newRow("Dawn/Dusk") << 2 << "Today:" << 7;
        // Eleven lines: the heading, a blank line, four lines of today's full moon, a blank line,
        // four of the next one.
        QTest::newRow("Lunar Calendar") << 4 << "Full Moon, Day 15 in the lunar cycle" << 11;
        QTest::newRow("Zodiac Calendar") << 6 << "Day 22 of Quillon The Cat" << 2;
    }

    void reportsFromTheSubmenus() {
        QFETCH(int, submenu);
        m_now = oocAtIC(icTimeOfYearDay(kYear, 26, 13, 0, 0));
        const auto menu = openMenu();
        QVERIFY(menu);
        const TestPanelHost::MenuEntry &entry = menu->children[submenu];
        // Both the submenu's own line and its last item copy the report.
        for (int id : {entry.id, entry.children.last().id}) {
            QGuiApplication::clipboard()->clear();
            QVERIFY(m_host->click({}, id));
            // The clipboard was cleared before the click, so any text in it is this click's copy.
            QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
            const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
            QTEST(lines.first(), "firstLine");
            QTEST(int(lines.size()), "lines");
        }
        // A detail line copies its own title.
        const TestPanelHost::MenuEntry &detail = entry.children[submenu == 2 ? 1 : 0];
        QVERIFY(m_host->click({}, detail.id));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), detail.text);
    }

    void updateTimerInterval_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<int>("seconds");
        QTest::newRow("15") << QVariantMap{{"updateInterval", 15}} << 15;
        QTest::newRow("3") << QVariantMap{{"updateInterval", 3}} << 3;
        // 0 is raised to 1, the shortest period.
        QTest::newRow("0") << QVariantMap{{"updateInterval", 0}} << 1;
        // 5.9 becomes 5: the fraction is dropped, not rounded.
        QTest::newRow("real") << QVariantMap{{"updateInterval", 5.9}} << 5;
    }

    void updateTimerInterval() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(int, seconds);
        // 7 first, so that each row's result differs from the starting value and shows that the
        // message arrived.
        m_controller->updateTimerInterval({{"updateInterval", 7}});
        // Through the bus, as the main application sends it.
        DistributedNotificationCenter::defaultCenter().post(QStringLiteral("TNDUpdateTimerInterval"),
                                                            userInfo);
        QTRY_COMPARE(m_controller->timerInterval(), seconds);
    }

    // What is no period is told, and the period stays; a number out of the range is held at its end.
    void periodsThatAreToldAbout_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("told");
        const QString period = QStringLiteral("an integer from 1 to 86400 (seconds)");
        const QString refused =
            QStringLiteral("TNDUpdateTimerInterval refused: \"updateInterval\" %1; nothing changes");
        // 5, set just before, stays, since nothing changes on a refusal.
        QTest::newRow("missing")
            << QVariantMap{} << 5
            << "TNDUpdateTimerInterval refused: it has no \"updateInterval\"; nothing changes";
        QTest::newRow("a text") << QVariantMap{{"updateInterval", QStringLiteral("soon")}} << 5
                                << refused.arg("is \"soon\", not " + period);
        QTest::newRow("a boolean") << QVariantMap{{"updateInterval", true}} << 5
                                   << refused.arg("is a boolean, not " + period);
        QTest::newRow("NaN") << QVariantMap{{"updateInterval", std::numeric_limits<double>::quiet_NaN()}} << 5
                             << refused.arg("is a real that is not a finite number, not " + period);
        QTest::newRow("infinity") << QVariantMap{{"updateInterval", std::numeric_limits<double>::infinity()}}
                                  << 5 << refused.arg("is a real that is not a finite number, not " + period);
        QTest::newRow("minus infinity")
            << QVariantMap{{"updateInterval", -std::numeric_limits<double>::infinity()}} << 5
            << refused.arg("is a real that is not a finite number, not " + period);
        // A negative number is not refused but held at the low end, 1, with a warning.
        QTest::newRow("negative") << QVariantMap{{"updateInterval", -5}} << 1
                                  << "TNDUpdateTimerInterval: \"updateInterval\" is -5, below 1; 1 is used";
        // 1e30 is held at 86400, the seconds of a day.
        QTest::newRow("beyond a day")
            << QVariantMap{{"updateInterval", 1e30}} << 86400
            << "TNDUpdateTimerInterval: \"updateInterval\" is 1e+30, above 86400; 86400 is "
               "used";
    }

    void periodsThatAreToldAbout() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(int, seconds);
        QFETCH(QString, told);
        // 5 first, so that the refused rows show the period untouched.
        m_controller->updateTimerInterval({{"updateInterval", 5}});
        // The warning must match exactly; any other warning fails the test through init's
        // failOnWarning.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(told));
        m_controller->updateTimerInterval(userInfo);
        QCOMPARE(m_controller->timerInterval(), seconds);
    }

    void storedPeriods_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("told");
        // With nothing stored the default, 1, is used without a warning; 0 also gives 1 silently,
        // while -3 warns.
        QTest::newRow("missing") << QVariant() << 1 << "";
        QTest::newRow("0") << QVariant(0) << 1 << "";
        QTest::newRow("negative") << QVariant(-3) << 1 << "is -3, below 1; 1 is used.";
        QTest::newRow("a boolean")
            << QVariant(true) << 1
            << "is a boolean, not an integer from 1 to 86400 (seconds); the default, 1, is used.";
        QTest::newRow("15") << QVariant(15) << 15 << "";
    }

    void storedPeriods() {
        QFETCH(QVariant, stored);
        QFETCH(QString, told);
        const QString key = QStringLiteral("updateTimerInterval");
        // The invalid QVariant of the "missing" row writes nothing.
        if (stored.isValid())
            UserDefaults::standardUserDefaults().setVolatileValue(key, stored);
        // The key is removed whichever way the test ends, so that no later controller reads it.
        const auto forget =
            qScopeGuard([&] { UserDefaults::standardUserDefaults().removeVolatileValue(key); });
        // The path of the settings file, which the warning names, is matched by .*; the rest is
        // the row's text taken literally.
        if (!told.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^The setting \"updateTimerInterval\" "
                                                                   "in .* ") +
                                                    QRegularExpression::escape(told) + u'$'));
        // A second controller, built here, takes its period from the stored value when it is made;
        // the shared one is not touched.
        const menuController companion;
        QTEST(companion.timerInterval(), "period");
    }

    void aChangeOfTheDesktopClockRefreshesTheMenuAtOnce() {
        m_now = oocAtIC(icTimeOfYearDay(kYear, 26, 12, 0, 0));
        const auto before = openMenu();
        QVERIFY(before);
        QCOMPARE(before->children[2].text, QStringLiteral("Dawn/Dusk (08:08/15:52)"));
        m_host->clearSignals();
        // The menu stays closed: no AboutToShow, only the change of the desktop clock's switches.
        writeBytes(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"),
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>DisplaySeconds</key><false/><key>AppendAMPM</key><true/><key>ShowDay</key><false/>"
                   "</dict></plist>");
        // Waits up to 20 s for the update the controller sends when the file changes, without the
        // menu being opened.
        QVERIFY(m_host->waitForSignals(QStringLiteral("ItemsPropertiesUpdated"), 1, 20000));
        const auto after = m_host->menuLayout();
        QVERIFY(after);
        // With AppendAMPM only a suffix is added; the hours stay as the time format gives them,
        // 15:52PM.
        QCOMPARE(after->children[2].text, QStringLiteral("Dawn/Dusk (08:08AM/15:52PM)"));
        // The first contents are written back because later tests expect them; QTRY waits until
        // the controller has read the file again.
        writeBytes(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"),
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>DisplaySeconds</key><false/><key>AppendAMPM</key><false/><key>ShowDay</key><false/>"
                   "</dict></plist>");
        QTRY_COMPARE_WITH_TIMEOUT(m_host->menuLayout()->children[2].text,
                                  QStringLiteral("Dawn/Dusk (08:08/15:52)"), 20000);
    }

    void openTindralWithoutTindral() {
        // A companion whose folder lies nowhere near a main application: the finding alert.
        Bundle::setMainBundlePath(
            QDir::temp().filePath(QStringLiteral("nowhere/Tindral.app/Resources/TindralMenu.app")));
        m_alerts.clear();
        const auto menu = openMenu();
        QVERIFY(menu);
        // The last child is "Open Tindral".
        QVERIFY(m_host->click({}, menu->children.last().id));
        QTRY_COMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Problem launching Tindral"));
        QVERIFY(
            m_alerts[0].message.startsWith(QStringLiteral("There was a problem finding Tindral\nError: ")));
        QCOMPARE(m_alerts[0].defaultButton, QStringLiteral("Ah well"));
        // The built bundle path is put back for the tests that follow.
        Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app"));
    }

    // A click on a desktop notice: a running Tindral is asked for the page (TNDShowTimers), and one started
    // for it is given the page's argument. The notice of a timer's end names its row both ways, so that the
    // timer is selected.
    void aClickOnANoticeAsksForItsPage_data() {
        QTest::addColumn<int>("kind"); // 0 the timers' page, 1 the alerts', 2 the timer at row 2
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("timers") << 0 << QVariantMap{{"page", "timers"}} << QStringList{"--timers"};
        QTest::newRow("an alert") << 1 << QVariantMap{{"page", "alerts"}} << QStringList{"--alerts"};
        // The row goes as a qint64, and the test checks the type as well, so it must arrive as the
        // same integer type and not as another.
        QTest::newRow("a timer's end: its row")
            << 2 << QVariantMap{{"page", "timers"}, {"rowIndex", qint64(2)}} << QStringList{"--timer", "2"};
    }

    void aClickOnANoticeAsksForItsPage() {
        QFETCH(int, kind);
        QFETCH(QVariantMap, userInfo);
        QFETCH(QStringList, arguments);
        TindralAsked asked(QStringLiteral("pageListener"));
        QVERIFY(asked.waitForBus());
        // Row 2 goes through the per-timer call; the other rows name the page.
        if (kind == 2)
            m_controller->openTindralTimer(2);
        else
            m_controller->openTindralTimers(kind == 1 ? menuController::TimersPage::Alerts
                                                      : menuController::TimersPage::Timers);
        QTRY_COMPARE(asked.heard, userInfo);
        QCOMPARE(asked.heard.value(QStringLiteral("rowIndex")).typeId(), userInfo.value("rowIndex").typeId());
        QCOMPARE(asked.started, arguments);
    }

    // "Open" on the desktop notice of a timer's end (the notice's default action, a click on it on most
    // desktops): Tindral is asked for that timer, whether it runs (TNDShowTimers with the row) or is started
    // for it (--timer with the row).
    void openOnATimersEndNoticeAsksForThatTimer() {
        FakeNotificationServer server;
        QVERIFY(server.start());
        {
            // The block's end destroys asked, restoring the launcher, and removes the settings
            // file before the final sync.
            TindralAsked asked(QStringLiteral("timerListener"));
            QVERIFY(asked.waitForBus());
            const auto restore = qScopeGuard([] { QFile::remove(UserDefaults::standardPath()); });
            // Of two timers, the second has ended; no sound, and opaque windows, so that nothing but the
            // notice goes out.
            const auto timer = [](const QString &title, int64_t row) {
                return TNDTimerRecord::fromParts(title, 60, false,
                                                 ColorArchive::archivedData(QColor(Qt::white)), 1.0, row)
                    .toMap();
            };
            // Tea ends 50 s from now and Soup ended 1 s ago, so only Soup's notice goes out.
            QVERIFY(PropertyList::writeFile(
                UserDefaults::standardPath(),
                QVariantMap{{"timerArray", QVariantList{timer("Tea", 0), timer("Soup", 1)}},
                            {"timerEnds", QVariantList{m_now + 50.0, m_now - 1.0}},
                            {"timerSound", qint64(2)}}));
            m_controller->timerArray()->sync();
            QTRY_COMPARE(server.notices().size(), 1);
            const FakeNotificationServer::Notice notice = server.notices().first();
            QCOMPARE(notice.summary, QStringLiteral("Soup"));
            // Actions come as key and label pairs: "default" with the label "Open".
            QCOMPARE(notice.actions.mid(0, 2), (QStringList{"default", "Open"}));

            server.invokeAction(notice.id, QStringLiteral("default"));
            // rowIndex 1 is Soup's row.
            QTRY_COMPARE(asked.heard, (QVariantMap{{"page", "timers"}, {"rowIndex", qint64(1)}}));
            QCOMPARE(asked.started, (QStringList{"--timer", "1"}));
        }
        // The settings file is gone by now, so the sync empties the list and later tests find no
        // timers.
        m_controller->timerArray()->sync();
        QCOMPARE(m_controller->timerArray()->count(), qsizetype(0));
    }

    // "titleInIcon" in the settings file, read at the next tick: each refusal is said once, and the file
    // keeps the value for the user to mend. Each row's choice differs from the row before, so that it is seen
    // read.
    void titleInIconSetting_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<StatusItem::TitleInIcon>("choice");
        QTest::addColumn<QString>("warning");
        const QString refused =
            QStringLiteral("The setting \"titleInIcon\" in %1 %2; the default, 0, is used.")
                .arg(UserDefaults::standardPath(), QStringLiteral("%1"));
        QTest::newRow("missing: automatic")
            << QByteArray() << StatusItem::TitleInIcon::Automatic << QString();
        QTest::newRow("1: always") << QByteArray("<integer>1</integer>") << StatusItem::TitleInIcon::Always
                                   << QString();
        QTest::newRow("0: automatic")
            << QByteArray("<integer>0</integer>") << StatusItem::TitleInIcon::Automatic << QString();
        QTest::newRow("2: never") << QByteArray("<integer>2</integer>") << StatusItem::TitleInIcon::Never
                                  << QString();
        QTest::newRow("3 is refused: automatic")
            << QByteArray("<integer>3</integer>") << StatusItem::TitleInIcon::Automatic
            << refused.arg("is 3, above 2");
        // A number written as text is accepted, and so is " 1 " with spaces around it.
        QTest::newRow("a number written as text")
            << QByteArray("<string>2</string>") << StatusItem::TitleInIcon::Never << QString();
        QTest::newRow("-1 is refused") << QByteArray("<integer>-1</integer>")
                                       << StatusItem::TitleInIcon::Automatic << refused.arg("is -1, below 0");
        QTest::newRow("1 again") << QByteArray("<string> 1 </string>") << StatusItem::TitleInIcon::Always
                                 << QString();
        QTest::newRow("a word is refused")
            << QByteArray("<string>always</string>") << StatusItem::TitleInIcon::Automatic
            << refused.arg("is \"always\", not an integer from 0 to 2");
    }

    void titleInIconSetting() {
        QFETCH(QByteArray, entry);
        QFETCH(StatusItem::TitleInIcon, choice);
        QFETCH(QString, warning);
        // An empty entry writes a dictionary without the key.
        const QByteArray key = entry.isEmpty() ? QByteArray() : "<key>titleInIcon</key>" + entry;
        writeBytes(UserDefaults::standardPath(),
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + key + "</dict></plist>");
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // The comma expression redraws before each read, because the file is only read at a tick,
        // and QTRY repeats the pair until the choice matches.
        QTRY_COMPARE((m_controller->needsDisplay(), m_controller->statusItem()->titleInIconChoice()), choice);
        // Said once: the ticks that follow read the same value and say nothing.
        m_controller->needsDisplay();
        const auto settings = PropertyList::readDictionary(UserDefaults::standardPath());
        QVERIFY(settings);
        // The key is still in the file whenever the row wrote it; reading the setting does not
        // rewrite it.
        QCOMPARE(settings->contains("titleInIcon"), !entry.isEmpty());
    }

    void quitting() {
        // With a settings file, quitting writes "showTindralMenu" false; every other key stays.
        writeBytes(UserDefaults::standardPath(), "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                                 "<key>showTindralMenu</key><true/>"
                                                 "<key>icSecondsOffset</key><integer>12</integer>"
                                                 "</dict></plist>");
        // A separate named connection, so that TNDWentAway arrives as it would at another process.
        QDBusConnection other =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener"));
        DistributedNotificationCenter listener(other);
        int wentAway = 0;
        listener.addObserver(QStringLiteral("TNDWentAway"), [&](const Notification &) { ++wentAway; });
        QVERIFY(listener.waitForBus());

        const auto menu = openMenu();
        QVERIFY(menu);
        // children[10] is "Quit" in the main list.
        QVERIFY(m_host->click({}, menu->children[10].id));
        QTRY_COMPARE(wentAway, 1);
        const auto settings = PropertyList::readDictionary(UserDefaults::standardPath());
        QVERIFY(settings);
        QCOMPARE(settings->value("showTindralMenu"), QVariant(false));
        // The other key is kept and reads back as a 64-bit integer.
        QCOMPARE(settings->value("icSecondsOffset"), QVariant(qint64(12)));
        const QString autostart = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart");
        // The autostart entry that startingCreatesNoSettingsFile counted is removed on quitting.
        QCOMPARE(QDir(autostart).entryList(QDir::Files).size(), 0);

        // At quit the item leaves the status area.
        m_controller->applicationWillTerminate();
        // waitForNoItems waits for the host's watcher to see the item unregistered.
        QVERIFY(m_host->waitForNoItems());
    }

    void cleanupTestCase() {
        // The controller goes before the host, so that its item leaves while the watcher still
        // listens; then the clock and the answerer are put back.
        m_controller.reset();
        m_host.reset();
        Clock::reset();
        AlertPanel::setAnswerer({});
    }
};

// QTEST_MAIN makes a GUI application object, which the clipboard in menuTexts and the timer
// windows need.
QTEST_MAIN(TestMenuController)
#include "tst_menuController.moc"
