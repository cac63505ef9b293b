// tindral-clock --follow as a status bar or a game's overlay runs it: the lines it prints, when they come,
// how little it wakes in between, the settings it takes at once, and how it ends.
#include "../fileSupport.h"
#include "../processSupport.h"
#include "platform/settings/PropertyList.h"

#include <QtTest>

#include <csignal>

namespace {

const QString kProgram = QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock");

// The wake-ups of a process so far: the voluntary context switches of all its threads.
qint64 wakeUps(qint64 pid) {
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray &line : readBytes(tasks.filePath(task + QStringLiteral("/status"))).split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(24).trimmed().toLongLong();
    }
    return total;
}

// `tindral-clock --follow` with `arguments`, its wall clock from the test's now file.
struct Follow {
    Program program;

    explicit Follow(const QStringList &arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TINDRAL_TEST_NOW_FILE"), nowFile());
        program.process->setProcessEnvironment(environment);
        program.process->start(kProgram, QStringList{QStringLiteral("--follow")} + arguments);
    }

    // The next line, waited for up to `milliseconds`; nothing when none came.
    std::optional<QString> line(int milliseconds = 10000) {
        QProcess &process = *program.process;
        QElapsedTimer waited;
        waited.start();
        while (!process.canReadLine()) {
            if (waited.elapsed() > milliseconds || !process.waitForReadyRead(milliseconds))
                return std::nullopt;
        }
        return QString::fromUtf8(process.readLine()).chopped(1);
    }
};

// The IC seconds of a clock text "HH:MM:SS" since midnight.
int icSeconds(const QString &text) {
    const QStringList parts = text.split(u':');
    return parts.size() == 3 ? parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt() : -1;
}

} // namespace

class TestClockFollow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
        for (const char *file : {"/Tindral.plist", "/MenuBarClock.plist"})
            QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1String(file));
    }

    // With seconds shown the IC clock turns four times a real second; as the companion's title, the lines
    // come a second apart, each the IC second then reached (4 or 5 on from the line before).
    void aLineASecondWithSecondsShown() {
        QVERIFY(setNow(1000000000.0));
        Follow follow({"--title", "--show=seconds", "--time-format=%H:%M:%S"});
        // The wall clock runs from the program's first reading of it; a start slowed by a loaded machine may
        // print the IC second after.
        const std::optional<QString> first = follow.line();
        QVERIFY(first == QStringLiteral("09:26:38") || first == QStringLiteral("09:26:39"));
        int before = icSeconds(*first);
        for (int line = 0; line < 3; ++line) {
            const std::optional<QString> next = follow.line(3000);
            QVERIFY(next);
            const int step = icSeconds(*next) - before;
            QVERIFY2(step == 4 || step == 5, qPrintable(*next));
            before = icSeconds(*next);
        }
    }

    // Without seconds the title changes at each IC minute, every 14.7 real seconds; in between the program
    // sleeps, woken once for the change (counted over a whole IC minute, once the start's work is done).
    // 2001-09-09 01:46:45 UTC is IC 09:26:58, two IC seconds before 09:27.
    void aLineAnICMinuteWithOneWakeUp() {
        QVERIFY(setNow(1000000005.0));
        Follow follow({"--title", "--show=", "--time-format=%H:%M:%S"});
        QCOMPARE(follow.line(), std::optional<QString>("09:26"));
        QCOMPARE(follow.line(3000), std::optional<QString>("09:27"));
        const qint64 pid = follow.program.process->processId();
        const qint64 before = wakeUps(pid);
        QCOMPARE(follow.line(20000), std::optional<QString>("09:28"));
        const qint64 woken = wakeUps(pid) - before;
        QVERIFY2(woken <= 3, qPrintable(QString::number(woken)));
    }

    // What makes the title is taken at once: the offset (its notification), the formats (the settings file)
    // and the desktop clock's switches (MenuBarClock.plist).
    void changesOfTheSettingsAreShownAtOnce() {
        QVERIFY(setNow(1000000000.0));
        QVERIFY(runProgram(kProgram, {"settings", "set", "NSTimeFormatString", "%H:%M:%S"}).status == 0);
        Follow follow({"--title"});
        QCOMPARE(follow.line(), std::optional<QString>("09:26"));
        // Each before the IC minute turns, 5 real seconds after the start.
        QCOMPARE(runProgram(kProgram, {"settings", "set", "icSecondsOffset", "3600"}).status, 0);
        QCOMPARE(follow.line(3000), std::optional<QString>("10:26"));
        QCOMPARE(runProgram(kProgram, {"settings", "set", "NSTimeFormatString", "%H.%M"}).status, 0);
        QCOMPARE(follow.line(3000), std::optional<QString>("10.26"));
        QCOMPARE(runProgram(kProgram, {"settings", "set", "NSTimeFormatString", "%H:%M:%S"}).status, 0);
        QCOMPARE(follow.line(3000), std::optional<QString>("10:26"));
        QVERIFY(PropertyList::writeFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/MenuBarClock.plist",
                                        QVariantMap{{QStringLiteral("ShowDay"), true}}));
        QCOMPARE(follow.line(3000), std::optional<QString>("Jorvac 10:26"));
    }

    // An offset given on the command line holds against the settings'.
    void anOffsetOfTheCommandLineHolds() {
        QVERIFY(setNow(1000000000.0));
        Follow follow({"--title", "--show=", "--time-format=%H:%M", "--offset=7200"});
        QCOMPARE(follow.line(), std::optional<QString>("11:26"));
        QCOMPARE(runProgram(kProgram, {"settings", "set", "icSecondsOffset", "3600"}).status, 0);
        // The next line is the IC minute's, five real seconds on, with the command line's offset.
        QCOMPARE(follow.line(10000), std::optional<QString>("11:27"));
    }

    // A wall clock the IC calendar cannot count from ends the clock with its reason, as --at's refusal does.
    void aWallClockTooFarOutEndsWithItsReason() {
        QVERIFY(setNow(2e17));
        Follow follow({"--title"});
        QVERIFY(follow.program.process->waitForFinished(10000));
        const ProgramRun run = endOf(*follow.program.process);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err,
                 QStringLiteral("tindral-clock: --follow: the wall clock reads 2e+17, so far out that the "
                                "IC year does not fit in 32 bits\n"));
    }

    void endsQuietly_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void endsQuietly() {
        QFETCH(int, signal);
        QVERIFY(setNow(1000000000.0));
        Follow follow({"--waybar"});
        const std::optional<QString> first = follow.line();
        QVERIFY(first && first->startsWith(QStringLiteral("{\"text\": \"09:26\", ")));
        QCOMPARE(::kill(pid_t(follow.program.process->processId()), signal), 0);
        QVERIFY(follow.program.process->waitForFinished(10000));
        const ProgramRun run = endOf(*follow.program.process);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
    }

    // A bar that goes away closes the pipe: the next line cannot be written, and the clock ends with 0.
    void endsQuietlyWhenThePipeCloses() {
        QVERIFY(setNow(1000000000.0));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TINDRAL_TEST_NOW_FILE"), nowFile());
        const ProgramRun run =
            runProgram(QStringLiteral("bash"),
                       {"-c",
                        "\"$0\" --follow --title --show=seconds --time-format=%H:%M:%S | head -n 1; "
                        "echo \"status ${PIPESTATUS[0]}\"",
                        kProgram},
                       environment);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("09:26:38\nstatus 0\n"));
        QCOMPARE(run.err, QString());
    }
};

QTEST_GUILESS_MAIN(TestClockFollow)
#include "tst_clockFollow.moc"
