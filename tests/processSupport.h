#pragma once

// Programs run from a test, as a script or a person would run them.

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

struct ProgramRun {
    int status = -1; // the exit status; -1 when it crashed or did not finish
    QString out;
    QString err;
};
using ClockRun = ProgramRun;

// What a program that has ended left: its status and its two outputs.
inline ProgramRun endOf(QProcess &process) {
    ProgramRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Runs `program` with `arguments` to its end, a minute at the most; one that runs longer is killed.
inline ProgramRun
runProgram(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return endOf(process);
}

// The same, with this program's event loop running meanwhile: for a program that asks this one questions,
// such as an AT-SPI reader of its windows.
inline ProgramRun runProgramAnswering(const QString &program, const QStringList &arguments) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.error() == QProcess::FailedToStart)
        return {};
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return endOf(process);
}

// Runs tindral-clock with `arguments`; with `withoutDisplay`, as in a session that has none.
inline ProgramRun runClock(const QStringList &arguments, bool withoutDisplay = false) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (withoutDisplay) {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    return runProgram(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), arguments, environment);
}

// What the bash completion in `completionFile` offers after "tindral-clock" and `words` (the last one being
// completed), as bash runs it with the system's bash-completion; the offers joined by blanks.
inline ProgramRun completeTindralClock(const QString &completionFile, const QStringList &words) {
    const QString script = QStringLiteral("source /usr/share/bash-completion/bash_completion\n"
                                          "source \"$1\"\n"
                                          "shift\n"
                                          "COMP_WORDS=(tindral-clock \"$@\"); COMP_CWORD=$#\n"
                                          "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}\n"
                                          "_tindral_clock 2>/dev/null\n"
                                          "echo \"${COMPREPLY[*]}\"\n");
    ProgramRun run =
        runProgram(QStringLiteral("bash"),
                   QStringList{QStringLiteral("-c"), script, QStringLiteral("bash"), completionFile} + words);
    run.out = run.out.trimmed();
    return run;
}

#ifdef TINDRAL_TEST_BUS_CONFIG
// Starts in `daemon` a bus of the test's own, on the test's bus configuration, for a test that ends a bus
// under a program; returns its address, or nothing when it did not start.
inline QString startBusDaemon(QProcess &daemon) {
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=" TINDRAL_TEST_BUS_CONFIG), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address")});
    if (!daemon.waitForStarted(30000))
        return {};
    while (!daemon.canReadLine()) {
        if (!daemon.waitForReadyRead(30000))
            return {};
    }
    return QString::fromUtf8(daemon.readLine()).trimmed();
}
#endif

// The test-now file in the test's home: the wall clock of the programs started on it (TINDRAL_TEST_NOW_FILE,
// see platform/time/Clock.h).
inline QString nowFile() {
    return QDir::home().filePath(QStringLiteral("now"));
}

// The programs' wall clock from now on: `moment`, running on; with `at`, `moment` when the monotonic clock
// the test shares with them reads `at`. Replaced in one step, never half written.
inline bool setNow(double moment, std::optional<double> at = std::nullopt) {
    QByteArray line = QByteArray::number(moment, 'f', 6);
    if (at)
        line += ' ' + QByteArray::number(*at, 'f', 9);
    QSaveFile file(nowFile());
    return file.open(QIODevice::WriteOnly) && file.write(line) > 0 && file.commit();
}

// Starts `program` with its wall clock read from `nowFile` (TINDRAL_TEST_NOW_FILE, see
// platform/time/Clock.h), its output on the test's; the process, started or not.
inline std::unique_ptr<QProcess> startWithTestNow(const QString &program, const QString &nowFile) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TINDRAL_TEST_NOW_FILE"), nowFile);
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program);
    return process;
}

// A program the test starts and leaves running; it is ended, kindly first, when the test ends.
struct Program {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    ~Program() {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(10000))
                process->kill();
            process->waitForFinished(10000);
        }
    }
};
