// Tindral and TindralMenu run as a person runs them from a terminal: --help and --version answer without a
// display, where no desktop session can be reached each says so in one line and leaves with status 1, and
// every line either says on standard error begins with its name.
#include "../processSupport.h"

#include <QtTest>

namespace {

// Both paths join TINDRAL_BUNDLE_DIR and a literal at compile time. Every row below therefore runs
// the binaries of the bundle this test was built with. TindralMenu sits in an app bundle nested
// under Resources.
const QString kTindral = QStringLiteral(TINDRAL_BUNDLE_DIR "/Tindral");
const QString kTindralMenu = QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app/TindralMenu");

// A terminal without a desktop session, but for the variables given.
QProcessEnvironment terminal(const QStringList &variables) {
    // The child starts from the test runner's whole environment, so HOME, PATH and XDG_CONFIG_HOME
    // carry over. The four variables that let a Qt program find a display are then removed, so a
    // desktop session on the test machine cannot reach a row meant to have none.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    // Each entry is NAME=VALUE, split at the first '='. Everything after it is kept, so "A=/x=y"
    // sets A to "/x=y". An entry with no '=' is set to an empty value. Inserting after the
    // removals lets a row put any of the four back, as "DISPLAY=:7531" does.
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

} // namespace

class TestProgramsWithoutADesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Standard error is compared whole, while standard output is compared only by its start. An
    // empty outStart means the program must print nothing on standard output, which answers()
    // checks separately.
    void answers_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outStart");
        QTest::addColumn<QString>("err");

        // The version macro is pasted between one space and one newline. Each --version answer is
        // therefore the program's name, a space, the version and a newline, with nothing after.
        const QString version = QStringLiteral(" " TINDRAL_VERSION "\n");
        QTest::newRow("Tindral --version")
            << kTindral << QStringList{"--version"} << QStringList{} << 0 << "Tindral" + version << QString();
        QTest::newRow("TindralMenu --version") << kTindralMenu << QStringList{"--version"} << QStringList{}
                                               << 0 << "TindralMenu" + version << QString();
        QTest::newRow("Tindral --help")
            << kTindral << QStringList{"--help"} << QStringList{} << 0
            << "Usage: Tindral [--timers | --timer ROW | --alerts] [--help | --version]\n"
            << QString();
        // The display named here has no server. If -h touched the display before answering, this
        // row would end with status 1 and a line on standard error, instead of status 0.
        QTest::newRow("TindralMenu -h, even with a display out of reach")
            << kTindralMenu << QStringList{"-h"} << QStringList{"DISPLAY=:7531"} << 0
            << "Usage: TindralMenu [--help | --version]\n"
            << QString();

        // LANGUAGE chooses the translation. Only the usage line and the start of the line after it
        // are compared, so the rest of the help text can change freely. In "fr_FR:de" French comes
        // first and wins. The French usage line has a no-break space before its colon.
        QTest::newRow("Tindral --help on a German desktop")
            << kTindral << QStringList{"--help"} << QStringList{"LANGUAGE=de"} << 0
            << "Aufruf: Tindral [--timers | --timer ROW | --alerts] [--help | --version]\n"
               "Die Uhr von Kestmoor in einem Fenster:"
            << QString();
        QTest::newRow("TindralMenu --help on a French desktop")
            << kTindralMenu << QStringList{"--help"} << QStringList{"LANGUAGE=fr_FR:de"} << 0
            << "Usage\u00a0: TindralMenu [--help | --version]\nL’horloge de Kestmoor dans la zone de "
               "notification du bureau,"
            << QString();

        // The failing rows expect status 1, nothing on standard output, and exactly one line on
        // standard error. That line names the program and the reason. A pane option such as
        // --timers gets the same line as no option at all.
        QTest::newRow("Tindral with no display")
            << kTindral << QStringList{} << QStringList{} << 1 << QString()
            << "Tindral: needs a desktop session: DISPLAY is not set and WAYLAND_DISPLAY is not set.\n";
        QTest::newRow("Tindral on the Timers pane, with no display")
            << kTindral << QStringList{"--timers"} << QStringList{} << 1 << QString()
            << "Tindral: needs a desktop session: DISPLAY is not set and WAYLAND_DISPLAY is not set.\n";
        // The reason is built per variable: an unset one is called "not set", and a set one that
        // does not answer is quoted with its value, as ":7531" and the Wayland socket path are.
        QTest::newRow("TindralMenu with an X display out of reach")
            << kTindralMenu << QStringList{} << QStringList{"DISPLAY=:7531"} << 1 << QString()
            << "TindralMenu: needs a desktop session: the X display \":7531\" does not answer and "
               "WAYLAND_DISPLAY is not set.\n";
        QTest::newRow("a Wayland session whose compositor is gone")
            << kTindralMenu << QStringList{}
            << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=/nonexistent/wayland-9"} << 1
            << QString()
            << "TindralMenu: needs a desktop session: DISPLAY is not set and the Wayland display "
               "\"/nonexistent/wayland-9\" does not answer.\n";
        // terminal() removes QT_QPA_PLATFORM and then puts it back from the row. The message then
        // names the platform asked for first, and still reports DISPLAY as unset.
        QTest::newRow("the user's own platform, out of reach")
            << kTindral << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"} << 1 << QString()
            << "Tindral: needs a desktop session: QT_QPA_PLATFORM (or -platform) asks for \"xcb\", and "
               "DISPLAY "
               "is not set.\n";
    }

    // The row's data is fetched, the program is run with an environment built by terminal(), and
    // its status, standard error and standard output are compared in that order.
    void answers() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(int, status);
        QFETCH(QString, outStart);
        QFETCH(QString, err);
        const ProgramRun run = runProgram(program, arguments, terminal(environment));
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, err);
        // On failure the whole output is printed, so a wrong help text shows in full.
        QVERIFY2(run.out.startsWith(outStart), qPrintable(run.out));
        // startsWith with an empty prefix is always true. This line is what makes an empty
        // outStart demand empty output. When outStart is not empty, the line above already implies
        // output.
        QCOMPARE(run.out.isEmpty(), outStart.isEmpty());
    }

    // Started on Qt's offscreen platform with an offset in the settings file that is a word, and without a
    // session bus: each program says so on standard error, and every line it says there begins with its
    // name, the warnings of the code under it and of Qt included.
    void everyLineOnStandardErrorNamesTheProgram_data() {
        // Each row pairs a program with the exact prefix that must open each of its lines on
        // standard error, colon and space included.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("Tindral") << kTindral << "Tindral: ";
        QTest::newRow("TindralMenu") << kTindralMenu << "TindralMenu: ";
    }
    void everyLineOnStandardErrorNamesTheProgram() {
        QFETCH(QString, program);
        QFETCH(QString, prefix);
        // The path is taken from the test runner's XDG_CONFIG_HOME. terminal() passes that same
        // value on to the child, so the program reads the file written here.
        const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindral.plist");
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // icSecondsOffset holds the word "soon" where a number belongs. This gives the program a
        // warning to print, and the loop below waits until that warning's key name appears.
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>icSecondsOffset</key><string>soon</string></dict></plist>\n");
        file.close();

        QProcess process;
        process.setProcessEnvironment(terminal({QStringLiteral("QT_QPA_PLATFORM=offscreen")}));
        // With standard error as the read channel, waitForReadyRead below wakes only for data on
        // standard error.
        process.setReadChannel(QProcess::StandardError);
        process.start(program);
        QByteArray said;
        // The loop stops as soon as the warning has been read or the program has exited. It also
        // gives up when 30 s pass with nothing new, leaving the check below to fail with whatever
        // was said.
        while (!said.contains("icSecondsOffset") && process.state() != QProcess::NotRunning) {
            if (!process.waitForReadyRead(30000))
                break;
            said += process.readAllStandardError();
        }
        // On the offscreen platform the program keeps running, so it is asked to end. Anything it
        // wrote before exiting is read after the wait.
        process.terminate();
        QVERIFY(process.waitForFinished(30000));
        said += process.readAllStandardError();
        // The bad settings file is removed before the checks that follow, so a failed check does
        // not leave it behind for the next test.
        QVERIFY(file.remove());
        QVERIFY2(said.contains("icSecondsOffset"), said.constData());
        // Empty pieces are skipped, so the final newline adds no empty line. Each remaining line
        // must begin with the prefix, e.g. "TindralMenu: ".
        const QStringList lines = QString::fromLocal8Bit(said).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines)
            QVERIFY2(line.startsWith(prefix), qPrintable(line));
    }
};

// The test process builds no GUI application of its own: both programs run as child processes.
QTEST_GUILESS_MAIN(TestProgramsWithoutADesktop)
#include "tst_programsWithoutADesktop.moc"
