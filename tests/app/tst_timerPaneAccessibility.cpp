/*
 * Drives the timer pane through the accessibility bus as an assistive tool would. Each test shows
 * a timerController and runs a Python AT-SPI helper script with a command and this application's
 * name. It then compares the helper's tab-separated output, error text and exit status with what
 * the pane should expose. The helper runs while this program's event loop keeps answering, so the
 * pane can reply to bus queries. Timers are added and buttons pressed through the helper, and a
 * timer's end is posted on the notification center. main checks that the accessibility bus answers
 * before QApplication is built.
 */
#include "../processSupport.h"
#include "app/timerController.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/UserDefaults.h"

#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QtTest>

#include <cstdlib>

namespace {

const QString kDone = QString(QChar(0x221A)); // √

using ScriptRun = ProgramRun;

// The AT-SPI helper, run while this program's event loop answers its questions.
ScriptRun runHelper(const QStringList &arguments) {
    // The script's path is the compile-time TINDRAL_TEST_SOURCE_DIR joined to the file name; the
    // command and its arguments follow it.
    return runProgramAnswering(QStringLiteral("/usr/bin/python3"),
                               QStringList{QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/timerPaneAtspi.py")} +
                                   arguments);
}

// The pane on the screen, as the main window shows it.
bool shown(timerController &pane) {
    // awakeFromNib runs before show, the same order the main window uses.
    pane.awakeFromNib();
    pane.show();
    return QTest::qWaitForWindowExposed(&pane);
}

} // namespace

// The pane read and driven through the accessibility bus, as a screen reader sees it.
class TestTimerPaneAccessibility : public QObject {
    Q_OBJECT

    QString m_app;

private Q_SLOTS:
    // The helper finds this program on the bus by its application name.
    void initTestCase() { m_app = QCoreApplication::applicationName(); }
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Removing the settings file makes every test start from stored defaults.
        QFile::remove(UserDefaults::standardPath());
    }

    void everyControlHasARoleAndAName() {
        timerController pane;
        QVERIFY(shown(pane));
        const ScriptRun run = runHelper({QStringLiteral("controls"), m_app});
        // Anything the helper writes to its error stream is shown as the failure message.
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QCOMPARE(run.status, 0);
        // Each line holds a role, a name and a description, separated by tabs, in the order the
        // helper lists the controls.
        const QStringList expected{
            "table\tTimers\tOne row per timer. Delete or Backspace removes the selected timer.",
            "label\tTitle\t",
            "text\tTitle\tReturn adds a timer, or changes the selected one",
            "label\tDuration\t",
            "filler\tDuration\t00:00:00, nothing selected",
            "spin button\tStep the duration\tUp and Down change the selected part of the duration by one",
            // Beside an IC duration, its real length; hidden beside none.
            "label\tReal length\tHow long the in-game duration lasts in real time",
            "label\tUntil\t",
            // A choice reads as its current item.
            "combo box\tNo event\tNo event keeps the duration; an event makes it the time until the event's "
            "next moment, taken at Add or Change",
            "text\tUntil IC time\tThe IC time of day, HH:MM",
            "spin button\tUntil lunar day\tThe lunar day, 1 to 28",
            "label\tColour\t",
            "push button\tWindow colour\t#ffffff, opacity 0.7",
            "label\tOpacity\t",
            "slider\tWindow opacity\tFrom invisible (0.0) to opaque (1.0)",
            "filler\tTime kind\t",
            "radio button\tIn-game time (IC)\tIn-game (IC) time: the countdown runs 45/11 times as fast as "
            "real "
            "time",
            "radio button\tReal time (OOC)\tReal (OOC) time: the countdown runs as your computer's clock "
            "does",
            "check box\tRepeat\tAt its end the timer is announced and starts again at once",
            "check box\tShow titles on timer windows\tEvery timer window shows its title above its time; a "
            "setting of its own, not of one timer",
            "label\tStatus\t",
            "push button\tPause\tStops the selected timer where it stands, or lets a paused one count on",
            "push button\tRestart\tStarts the selected timer again from its whole duration",
            "push button\tAdd\t",
            "push button\tChange\t",
            "push button\tDelete\t",
        };
        // SkipEmptyParts drops the empty piece after the final newline, which would otherwise add
        // an extra entry.
        QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts), expected);
    }

    void aTimerAddedThroughTheBusShowsItsCheckMark() {
        timerController pane;
        QVERIFY(shown(pane));
        // The bus must be up before the helper sends anything through it.
        QVERIFY(DistributedNotificationCenter::defaultCenter().waitForBus());

        const ScriptRun added =
            runHelper({QStringLiteral("add"), m_app, QStringLiteral("Tea"), QStringLiteral("3")});
        QVERIFY2(added.err.isEmpty(), qPrintable(added.err));
        QCOMPARE(added.status, 0);
        // A pressed button clicks a moment later, as it shows itself pressed first.
        QTRY_COMPARE(pane.timerArray().size(), 1);
        // The timer's entries are held as strings, the count of seconds included.
        QCOMPARE(pane.timerArray()[0].value("title"), QVariant("Tea"));
        QCOMPARE(pane.timerArray()[0].value("time"), QVariant("00:00:03"));
        QCOMPARE(pane.timerArray()[0].value("totalSeconds"), QVariant("3"));

        const ScriptRun time =
            runHelper({QStringLiteral("cell"), m_app, QStringLiteral("0"), QStringLiteral("Time")});
        QVERIFY2(time.err.isEmpty(), qPrintable(time.err));
        // The helper prints one value per line, so the cell's text ends with a newline.
        QCOMPARE(time.out, QStringLiteral("00:00:03\n"));

        // The done notice names the row as a 64-bit integer and goes out through the bus, so the
        // cell changes later, not at once.
        DistributedNotificationCenter::defaultCenter().post("TNDDoneTimer", {{"rowIndex", qint64(0)}});
        QTRY_COMPARE(pane.timerArray()[0].value("done"), QVariant(kDone));
        const ScriptRun cell =
            runHelper({QStringLiteral("cell"), m_app, QStringLiteral("0"), QStringLiteral("Done")});
        QVERIFY2(cell.err.isEmpty(), qPrintable(cell.err));
        QCOMPARE(cell.out, kDone + u'\n');
        // A picture of the pane with the check mark, saved beside the test program.
        QVERIFY(pane.grab().save(QCoreApplication::applicationDirPath() + "/timerAlertPane-done.png"));
    }

    // Pause and Restart pressed as a screen reader presses them: the button that paused the selected timer
    // is named Resume, and its State cell says so.
    void pauseAndRestartThroughTheBus() {
        timerController pane;
        QVERIFY(shown(pane));
        QVERIFY(DistributedNotificationCenter::defaultCenter().waitForBus());
        const ScriptRun added =
            runHelper({QStringLiteral("add"), m_app, QStringLiteral("Tea"), QStringLiteral("600")});
        QCOMPARE(added.status, 0);
        QTRY_COMPARE(pane.timerArray().size(), 1);

        const ScriptRun paused = runHelper({QStringLiteral("press"), m_app, QStringLiteral("Pause")});
        QVERIFY2(paused.err.isEmpty(), qPrintable(paused.err));
        QCOMPARE(paused.status, 0);
        // QTRY_VERIFY runs the helper again on every poll until the button's name reads Resume.
        QTRY_VERIFY(runHelper({QStringLiteral("controls"), m_app})
                        .out.contains(QStringLiteral("push button\tResume\t")));
        const ScriptRun state =
            runHelper({QStringLiteral("cell"), m_app, QStringLiteral("0"), QStringLiteral("State")});
        // Only the prefix is checked, since the remaining time depends on how long the steps took.
        QVERIFY2(state.out.startsWith(QStringLiteral("Paused at 00:")), qPrintable(state.out));

        const ScriptRun restarted = runHelper({QStringLiteral("press"), m_app, QStringLiteral("Restart")});
        QCOMPARE(restarted.status, 0);
        // After Restart, the same button is named Pause again.
        QTRY_VERIFY(runHelper({QStringLiteral("controls"), m_app})
                        .out.contains(QStringLiteral("push button\tPause\t")));
        QCOMPARE(runHelper({QStringLiteral("cell"), m_app, QStringLiteral("0"), QStringLiteral("State")}).out,
                 QStringLiteral("Running\n"));
    }
};

// Qt joins the accessibility bus at start only if it is there: start it before the application.
int main(int argc, char **argv) {
    // dbus-send asks the session's accessibility bus for its address; a non-zero result from
    // system ends the program with status 1 before any test runs.
    if (std::system("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                    "org.a11y.Bus.GetAddress > /dev/null") != 0)
        return 1;
    QApplication app(argc, argv);
    TestTimerPaneAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timerPaneAccessibility.moc"
