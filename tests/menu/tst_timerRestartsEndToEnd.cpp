// Timers across restarts, from the outside: the real companion on a real session bus and X server, its timer
// windows read through AT-SPI, the real timer editor in this test's own process, timers also given by the
// command line, and a desktop notification server of the test's own.
#include "../app/timerPaneSupport.h"
#include "FakeNotificationServer.h"
#include "app/timerController.h"
#include "app/timerField.h"
#include "companionSupport.h"
#include "core/TNDTimerRecord.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

const QString kDone = QString(QChar(0x221A)); // √
constexpr int kRounds = 200;

QVariantMap settings() {
    return PropertyList::readDictionary(UserDefaults::standardPath()).value_or(QVariantMap());
}

// The time a window shows, in real seconds, is within a second (and a step of its kind) of `expected`, the
// real seconds left between two readings `spread` seconds apart.
bool showsAbout(const QString &text, double rate, double expected, double spread) {
    const double shown = secondsOf(text) / rate;
    return shown >= expected - spread - 1.0 - 1.0 / rate && shown <= expected + 1.0 + 1.0 / rate;
}

// A record as the editor stores it.
QVariantMap record(const QString &title, uint32_t seconds, int64_t rowIndex) {
    const QByteArray color = ColorArchive::archivedData(QColor(0x20, 0x80, 0xC0));
    return TNDTimerRecord::fromParts(title, seconds, false, color, 1.0, rowIndex).toMap();
}

// The timer editor as a person uses it, in this process: the same pane Tindral shows.
using Editor = Pane;

} // namespace

class TestTimerRestartsEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<DistributedNotificationCenter> m_listener; // the bus as any other program hears it
    int m_turnedOn = 0;
    QList<qint64> m_doneRows;
    bool m_marked = false;

    bool startCompanion(Companion &companion) {
        const int before = m_turnedOn;
        if (!companion.start())
            return false;
        return QTest::qWaitFor([&] { return m_turnedOn > before; }, 30000);
    }
    // Everything posted before now has reached the listener.
    bool heardAllUntilNow() {
        m_marked = false;
        DistributedNotificationCenter::defaultCenter().post(QStringLiteral("TNDTestMarker"));
        return QTest::qWaitFor([&] { return m_marked; }, 30000);
    }

private Q_SLOTS:
    void initTestCase() {
        m_listener = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")));
        m_listener->addObserver(QStringLiteral("TNDTurnedOn"),
                                [this](const Notification &) { ++m_turnedOn; });
        m_listener->addObserver(QStringLiteral("TNDDoneTimer"), [this](const Notification &note) {
            m_doneRows.append(note.userInfo.value(QStringLiteral("rowIndex")).toLongLong());
        });
        m_listener->addObserver(QStringLiteral("TNDTestMarker"),
                                [this](const Notification &) { m_marked = true; });
        QVERIFY(m_listener->waitForBus());
        QVERIFY(DistributedNotificationCenter::defaultCenter().waitForBus());
    }

    void init() {
        QFile::remove(UserDefaults::standardPath());
        m_doneRows.clear();
    }

    // Three timers; the companion is killed 2 s later and started again: the windows come back at their
    // places with the time left, give or take a second.
    void threeTimersOutliveAKill() {
        Companion companion;
        QVERIFY(startCompanion(companion));
        Editor editor;
        QVERIFY(editor.start());
        QElapsedTimer sinceAdded;
        sinceAdded.start();
        editor.addTimer(QStringLiteral("Tea"), 60);
        editor.addTimer(QStringLiteral("Soup"), 120);
        editor.addTimer(QStringLiteral("Stew"), 600, true);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 3, 30000);

        QTest::qWait(int(std::max<qint64>(0, 2000 - sinceAdded.elapsed())));
        companion.killHard();
        QVERIFY(startCompanion(companion));
        const double before = sinceAdded.elapsed() / 1000.0;
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), 3, 30000);
        const double after = sinceAdded.elapsed() / 1000.0;

        const QStringList titles{"Tea", "Soup", "Stew"};
        // Real seconds to count from the adds, and IC seconds per real second.
        const double durations[] = {60.0, 120.0, 600.0 * 11.0 / 45.0};
        const double rates[] = {1.0, 1.0, 45.0 / 11.0};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows[i].title, titles[i]);
            QCOMPARE(windows[i].rect, QRect(placeOf(i), QSize(70, 29)));
            // A countdown shows the whole seconds still to come; read between `before` and `after`.
            const double shown = secondsOf(windows[i].text) / rates[i];
            const double highest = durations[i] - before + 1.0 + 1.0 / rates[i];
            const double lowest = durations[i] - after - 1.0 - 1.0 / rates[i];
            QVERIFY2(shown >= lowest && shown <= highest,
                     qPrintable(QStringLiteral("%1 shows %2, %3 real seconds; expected %4 to %5")
                                    .arg(titles[i], windows[i].text)
                                    .arg(shown)
                                    .arg(lowest)
                                    .arg(highest)));
        }
        // The companion started from the editor's own list: the editor has nothing to reload.
        QVERIFY(heardAllUntilNow());
        QCOMPARE(editor.controller.statusText(), QString());
    }

    // A timer whose end passes while the companion is down ends at once when it starts again, is told once,
    // and the editor marks it; an editor started again lists the same timers with their marks.
    void anEndThatPassesWhileTheCompanionIsDown() {
        Companion companion;
        QVERIFY(startCompanion(companion));
        auto editor = std::make_unique<Editor>();
        QVERIFY(editor->start());
        QElapsedTimer sinceAdded;
        sinceAdded.start();
        editor->addTimer(QStringLiteral("Egg"), 3);
        editor->addTimer(QStringLiteral("Ham"), 600);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 2, 30000);
        companion.killHard();
        // Time passes beyond the egg's end while no companion runs.
        QTest::qWait(int(std::max<qint64>(0, 4000 - sinceAdded.elapsed())));
        QVERIFY(m_doneRows.isEmpty());

        QVERIFY(startCompanion(companion));
        QTRY_COMPARE_WITH_TIMEOUT(m_doneRows, QList<qint64>{0}, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(editor->column(2), (QStringList{kDone, ""}), 30000);
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), 2, 30000);
        QCOMPARE(windows[0].title, QStringLiteral("Egg"));
        QCOMPARE(windows[0].text, QStringLiteral("00:00:00"));
        QCOMPARE(windows[0].rect.topLeft(), placeOf(0));
        QVERIFY(secondsOf(windows[1].text) > 590);
        QVERIFY(heardAllUntilNow());
        QCOMPARE(m_doneRows, QList<qint64>{0});

        // The editor quits and starts again.
        editor.reset();
        Editor again;
        QVERIFY(again.start());
        QCOMPARE(again.column(0), (QStringList{"Egg", "Ham"}));
        QCOMPARE(again.column(2), (QStringList{kDone, ""}));
        // And so does the companion: the egg is done for good, and is not told again.
        companion.killHard();
        QVERIFY(startCompanion(companion));
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 1, 30000);
        QCOMPARE(companion.windows().first().title, QStringLiteral("Ham"));
        QCOMPARE(companion.windows().first().rect.topLeft(), placeOf(1));
        QVERIFY(heardAllUntilNow());
        QCOMPARE(m_doneRows, QList<qint64>{0});
    }

    // The story of the lost time: the companion quits, the first of two running timers is removed or changed
    // (with tindral-clock, or in the editor), the removed timer's end passes, and the companion starts again.
    // The other timer shows its own time left and is not done; a changed one counts from its change.
    void aChangeWhileTheCompanionIsDownKeepsEachTimersTime_data() {
        QTest::addColumn<bool>("inTheEditor");
        QTest::addColumn<bool>("removed");
        QTest::newRow("removed with tindral-clock") << false << true;
        QTest::newRow("removed in the editor") << true << true;
        QTest::newRow("changed with tindral-clock") << false << false;
        QTest::newRow("changed in the editor") << true << false;
    }
    void aChangeWhileTheCompanionIsDownKeepsEachTimersTime() {
        QFETCH(bool, inTheEditor);
        QFETCH(bool, removed);
        Companion companion;
        QVERIFY(startCompanion(companion));
        std::unique_ptr<Editor> editor;
        QElapsedTimer sinceAdded;
        sinceAdded.start();
        if (inTheEditor) {
            editor = std::make_unique<Editor>();
            QVERIFY(editor->start());
            editor->addTimer(QStringLiteral("Egg"), 3);
            editor->addTimer(QStringLiteral("Ham"), 600);
        } else {
            QCOMPARE(runClock({"timer", "add", "--title", "Egg", "--duration", "0:00:03"}), 0);
            QCOMPARE(runClock({"timer", "add", "--title", "Ham", "--duration", "0:10:00"}), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 2, 30000);
        companion.stop();
        // On a busy machine the egg may have ended before the companion stopped; what counts is that nothing
        // is told once it starts again.
        QVERIFY(heardAllUntilNow());
        m_doneRows.clear();

        QElapsedTimer sinceChanged;
        sinceChanged.start();
        if (inTheEditor) {
            editor->clickRow(0);
            if (removed) {
                editor->remove->click();
            } else {
                editor->title->setText(QStringLiteral("Bread"));
                editor->field->setTotalSeconds(600);
                editor->change->click();
            }
        } else if (removed) {
            QCOMPARE(runClock({"timer", "remove", "--row", "0"}), 0);
        } else {
            QCOMPARE(runClock({"timer", "change", "--row", "0", "--title", "Bread", "--duration", "0:10:00"}),
                     0);
        }
        // The wall clock passes the egg's end while no companion runs.
        QTest::qWait(int(std::max<qint64>(0, 4500 - sinceAdded.elapsed())));

        QVERIFY(startCompanion(companion));
        const double before = sinceAdded.elapsed() / 1000.0;
        const double changedBefore = sinceChanged.elapsed() / 1000.0;
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), removed ? 1 : 2, 30000);
        const double spread = sinceAdded.elapsed() / 1000.0 - before;
        const TimerWindow &ham = windows.last();
        QCOMPARE(ham.title, QStringLiteral("Ham"));
        QVERIFY2(showsAbout(ham.text, 1.0, 600.0 - before, spread),
                 qPrintable(QStringLiteral("Ham shows %1 after %2 s").arg(ham.text).arg(before)));
        if (!removed) {
            QCOMPARE(windows.first().title, QStringLiteral("Bread"));
            QVERIFY2(showsAbout(windows.first().text, 1.0, 600.0 - changedBefore, spread),
                     qPrintable(QStringLiteral("Bread shows %1 after %2 s")
                                    .arg(windows.first().text)
                                    .arg(changedBefore)));
        }
        // Nothing ended: no check mark anywhere.
        QVERIFY(heardAllUntilNow());
        QCOMPARE(m_doneRows, QList<qint64>{});
        for (const QVariant &entry : settings().value("timerArray").toList())
            QCOMPARE(entry.toMap().value("done").toString(), QString());
        if (editor)
            QCOMPARE(editor->column(2), QStringList(removed ? 1 : 2, QString()));
    }

    // tindral-clock timer list tells what the windows show: the same timers, in the same order, with the same
    // time left.
    void theListAgreesWithTheWindows() {
        Companion companion;
        QVERIFY(startCompanion(companion));
        QCOMPARE(runClock({"timer", "add", "--title", "Tea", "--duration", "0:05:00"}), 0);
        QCOMPARE(runClock({"timer", "add", "--title", "Stew", "--duration", "2:00:00", "--ic"}), 0);
        QCOMPARE(runClock({"timer", "add", "--title", "Roast", "--duration", "101:00:00"}), 0);
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), 3, 30000);

        QElapsedTimer between;
        between.start();
        windows = companion.windows();
        QProcess clock;
        clock.start(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), {"timer", "list", "--json"});
        QVERIFY(clock.waitForFinished(30000));
        QCOMPARE(clock.exitCode(), 0);
        const double spread = between.elapsed() / 1000.0;
        const QJsonArray listed = QJsonDocument::fromJson(clock.readAllStandardOutput()).array();
        QCOMPARE(listed.size(), windows.size());
        const double rates[] = {1.0, 45.0 / 11.0, 1.0};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject timer = listed[i].toObject();
            QCOMPARE(timer["title"].toString(), windows[i].title);
            QCOMPARE(timer["state"].toString(), QStringLiteral("running"));
            const double listedLeft = secondsOf(timer["left"].toString()) / rates[i];
            QVERIFY2(showsAbout(windows[i].text, rates[i], listedLeft + spread, spread),
                     qPrintable(QStringLiteral("%1: the window shows %2, the list %3")
                                    .arg(windows[i].title, windows[i].text, timer["left"].toString())));
        }
    }

    // A timer added from the command line while no program runs: the editor lists it, and the companion
    // shows it, counting from when it was added.
    void aTimerAddedWhileNothingRuns() {
        QElapsedTimer sinceAdded;
        sinceAdded.start();
        QCOMPARE(
            runClock({"timer", "add", "--title", "Kettle", "--duration", "0:10:00", "--color", "#2080c0"}),
            0);
        Editor editor;
        QVERIFY(editor.start());
        QCOMPARE(editor.column(0), QStringList{"Kettle"});
        QCOMPARE(editor.column(1), QStringList{"00:10:00"});

        Companion companion;
        QVERIFY(startCompanion(companion));
        const double before = sinceAdded.elapsed() / 1000.0;
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), 1, 30000);
        const double spread = sinceAdded.elapsed() / 1000.0 - before;
        QCOMPARE(windows[0].title, QStringLiteral("Kettle"));
        QCOMPARE(windows[0].rect.topLeft(), placeOf(0));
        QVERIFY2(showsAbout(windows[0].text, 1.0, 600.0 - before, spread), qPrintable(windows[0].text));

        // And one added while both run shows in both at once.
        QCOMPARE(runClock({"timer", "add", "--title", "Pot", "--duration", "0:01:00"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(editor.column(0), (QStringList{"Kettle", "Pot"}), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 2, 30000);
    }

    // The second of three stored records cannot be read: the third is still addressed by position 2.
    void anUnreadableSecondRecordOfThree() {
        QDir().mkpath(UserDefaults::preferencesFolder());
        QVERIFY(PropertyList::writeFile(
            UserDefaults::standardPath(),
            QVariantMap{{"timerArray", QVariantList{record("A", 600, 0), QStringLiteral("not a timer"),
                                                    record("C", 600, 2)}}}));
        Companion companion;
        QVERIFY(startCompanion(companion));
        QList<TimerWindow> windows;
        QTRY_COMPARE_WITH_TIMEOUT((windows = companion.windows()).size(), 2, 30000);
        QCOMPARE(windows[0].title, QStringLiteral("A"));
        QCOMPARE(windows[1].title, QStringLiteral("C"));
        QCOMPARE(windows[1].rect.topLeft(), placeOf(2));
        QVERIFY2(companion.err().contains(QStringLiteral("\"timerArray\" entry 1 cannot be read")),
                 qPrintable(companion.err()));

        QCOMPARE(runClock({"timer", "change", "--row", "2", "--title", "C2", "--duration", "00:00:30"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().value(1).title, QStringLiteral("C2"), 30000);
        QCOMPARE(companion.windows().value(0).title, QStringLiteral("A"));
        QCOMPARE(runClock({"timer", "remove", "--row", "2"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), 1, 30000);
        QCOMPARE(companion.windows().first().title, QStringLiteral("A"));
    }

    // The editor changes its timers 200 times while the companion records their ends and another program
    // sets a setting of its own 200 times, all in the same file at the same moment: no key is lost.
    void manyChangesAtOnceLoseNoKey() {
        QDir().mkpath(UserDefaults::preferencesFolder());
        QVERIFY(PropertyList::writeFile(UserDefaults::standardPath(), QVariantMap{{"icSecondsOffset", -30}}));
        Companion companion;
        QVERIFY(startCompanion(companion));
        Editor editor;
        QVERIFY(editor.start());
        QProcess writer;
        writer.start(QStringLiteral(SETTINGS_WRITER),
                     {QStringLiteral("count"), UserDefaults::standardPath(), QStringLiteral("otherCount"),
                      QStringLiteral("timerArray"), QString::number(kRounds)});
        QVERIFY(writer.waitForReadyRead(30000));
        QCOMPARE(writer.readLine().trimmed(), QByteArray("ready"));
        writer.write("go\n");
        for (int round = 0; round < kRounds; ++round) {
            // Adds until five, then changes and deletes in turn.
            editor.title->setText(QStringLiteral("T%1").arg(round));
            if (editor.table->model()->rowCount() < 5) {
                editor.field->setTotalSeconds(600 + round);
                editor.add->click();
            } else if (round % 2 == 0) {
                editor.controller.findChild<QPushButton *>("oChange")->click();
            } else {
                editor.controller.findChild<QPushButton *>("oDelete")->click();
            }
            // The companion's side runs meanwhile.
            QCoreApplication::processEvents();
        }
        QVERIFY(writer.state() == QProcess::NotRunning || writer.waitForFinished(60000));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
        // Once the companion has dealt with every change, its ends stand for the editor's list.
        QVERIFY(heardAllUntilNow());
        const int rows = editor.table->model()->rowCount();
        QTRY_COMPARE_WITH_TIMEOUT(companion.windows().size(), rows, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(settings().value("timerEnds").toList().size(), rows, 30000);
        const QVariantMap file = settings();
        QCOMPARE(file.value("otherCount"), QVariant(qint64(kRounds)));
        QCOMPARE(file.value("icSecondsOffset"), QVariant(qint64(-30)));
        QCOMPARE(file.value("timerArray"), QVariant(editor.controller.storedTimerArray()));
        for (const QVariant &end : file.value("timerEnds").toList())
            QCOMPARE(end.typeId(), int(QMetaType::Double));
    }

    // A timer's end gives exactly one desktop notification, titled with the timer's name; with no
    // notification server the same run passes quietly.
    void theEndIsToldOnTheDesktop() {
        // The accessibility bus first, so that the Tindral a click starts finds it at its start.
        QProcess a11y;
        a11y.start(QStringLiteral("dbus-send"), {"--session", "--print-reply", "--dest=org.a11y.Bus",
                                                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"});
        QVERIFY(a11y.waitForFinished(30000));
        QCOMPARE(a11y.exitCode(), 0);
        FakeNotificationServer server;
        QVERIFY(server.start());
        Companion companion;
        QVERIFY(startCompanion(companion));
        QCOMPARE(runClock({"timer", "add", "--row", "0", "--title", "Kettle", "--duration", "00:00:02"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_doneRows, QList<qint64>{0}, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(server.notices().size(), 1, 30000);
        QCOMPARE(runClock({"timer", "add", "--row", "1", "--title", "Pot", "--duration", "00:00:02"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_doneRows, (QList<qint64>{0, 1}), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(server.notices().size(), 2, 30000);
        QCOMPARE(server.notices()[0].summary, QStringLiteral("Kettle"));
        QCOMPARE(server.notices()[1].summary, QStringLiteral("Pot"));
        QCOMPARE(server.notices()[0].hints.value("urgency").value<uchar>(), uchar(2));
        QCOMPARE(server.notices()[0].hints.value("suppress-sound"), QVariant(true));

        // A click on the notice opens Tindral on its Timers/Alerts pane.
        server.invokeAction(server.notices()[0].id, QStringLiteral("default"));
        const auto timerPaneShown = [] {
            QProcess driver;
            driver.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/../app/timerPaneAtspi.py"),
                          QStringLiteral("controls"), QStringLiteral("Tindral")});
            return finishes(driver) && driver.exitStatus() == QProcess::NormalExit && driver.exitCode() == 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(timerPaneShown(), 30000);
        // The companion started it; the test ends it by its process id, known from its name on the bus.
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        const QDBusReply<uint> tindral = bus->servicePid(QStringLiteral("org.tindral.Tindral"));
        QVERIFY(tindral.isValid());
        ::kill(pid_t(tindral.value()), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!bus->isServiceRegistered(QStringLiteral("org.tindral.Tindral")).value(),
                                 30000);

        server.stop();
        QCOMPARE(runClock({"timer", "add", "--row", "2", "--title", "Pan", "--duration", "00:00:02"}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_doneRows, (QList<qint64>{0, 1, 2}), 30000);
        QVERIFY(heardAllUntilNow());
        QVERIFY(companion.running());
        QCOMPARE(server.notices().size(), 2);
        // Nothing said but the one line about the missing status area this test's desktop has.
        QCOMPARE(companion.unexpected(), QStringList());
    }
};

QTEST_MAIN(TestTimerRestartsEndToEnd)
#include "tst_timerRestartsEndToEnd.moc"
