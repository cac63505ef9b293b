// tindral-clock as a person and a script meet it: every command answers --help with its own usage, the
// completion offers every command and key, and every line it says on standard error begins with the program
// and the command, its own refusals and the warnings of the code under it alike.
#include "../fileSupport.h"
#include "../processSupport.h"

#include <QtTest>

#include <algorithm>

namespace {

// A session bus address whose socket path does not exist. Commands that need D-Bus, such as post,
// listen, and timer or alert after storing, therefore fail with their own message instead of
// reaching a real session.
const QString kNoBus = QStringLiteral("unix:path=/nonexistent/tindral-test-bus");

// Every run in this file goes through here, so no test can touch a running desktop session.
ProgramRun runWithoutBus(const QStringList &arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), kNoBus);
    return runProgram(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), arguments, environment);
}

// What the completion of the source tree offers after `words`.
QString complete(const QStringList &words) {
    // The completion script is taken from the source tree, not from an installed copy, so the
    // tests check the script being changed.
    const ProgramRun run = completeTindralClock(
        QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/../../resources/completion/tindral-clock"), words);
    // When bash fails, its error is returned in parentheses. Without that, a failed run would read
    // as empty output and match the rows that expect nothing.
    return run.status == 0 ? run.out : QStringLiteral("(bash: %1)").arg(run.err);
}

QString settingsPath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindral.plist");
}

// A settings file with an offset the programs cannot read, which each says on standard error.
const QByteArray kOffsetThatIsAWord =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict><key>icSecondsOffset</key><string>soon</string></dict></plist>\n";

} // namespace

// Checks the command line as a whole: help and version answers, the hint for a misplaced command,
// the bash completion against the program's own tables, and the prefix of every message on
// standard error.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Rows that write a settings file the program cannot read must not leave it for the next
        // row.
        QFile::remove(settingsPath());
    }

    // The usage column is matched as a prefix of the first output line only.
    void everyCommandAnswersHelp_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage"); // how the first line begins
        QTest::newRow("the clock") << QStringList{"--help"} << "Usage: tindral-clock [OPTION...]";
        QTest::newRow("the clock, -h") << QStringList{"-h"} << "Usage: tindral-clock [OPTION...]";
        QTest::newRow("next") << QStringList{"next", "--help"} << "Usage: tindral-clock next EVENT";
        // --help or -h still wins after positional words such as an event or a notification name.
        QTest::newRow("next, with an event")
            << QStringList{"next", "sunset", "-h"} << "Usage: tindral-clock next EVENT";
        QTest::newRow("convert") << QStringList{"convert", "--help"}
                                 << "Usage: tindral-clock convert --to-ic";
        QTest::newRow("post") << QStringList{"post", "--help"} << "Usage: tindral-clock post [--any] NAME";
        QTest::newRow("post, after a name")
            << QStringList{"post", "TNDGoAway", "--help"} << "Usage: tindral-clock post [--any] NAME";
        QTest::newRow("listen") << QStringList{"listen", "--help"} << "Usage: tindral-clock listen [NAME]...";
        QTest::newRow("listen, after a name")
            << QStringList{"listen", "TNDTurnedOn", "-h"} << "Usage: tindral-clock listen [NAME]...";
        // Every settings action prints the same usage, which starts with the get line.
        QTest::newRow("settings") << QStringList{"settings", "--help"}
                                  << "Usage: tindral-clock settings get [KEY]";
        QTest::newRow("settings get")
            << QStringList{"settings", "get", "--help"} << "Usage: tindral-clock settings get [KEY]";
        // --help after --force and with no key still answers help instead of refusing the missing
        // key.
        QTest::newRow("settings set") << QStringList{"settings", "set", "--force", "--help"}
                                      << "Usage: tindral-clock settings get [KEY]";
        QTest::newRow("settings remove")
            << QStringList{"settings", "remove", "--help"} << "Usage: tindral-clock settings get [KEY]";
        QTest::newRow("settings list")
            << QStringList{"settings", "list", "--help"} << "Usage: tindral-clock settings get [KEY]";
        QTest::newRow("timer") << QStringList{"timer", "--help"} << "Usage: tindral-clock timer list";
        QTest::newRow("timer add") << QStringList{"timer", "add", "--help"}
                                   << "Usage: tindral-clock timer list";
        QTest::newRow("alert") << QStringList{"alert", "--help"} << "Usage: tindral-clock alert list";
        QTest::newRow("alert add") << QStringList{"alert", "add", "--help"}
                                   << "Usage: tindral-clock alert list";
        QTest::newRow("alert list") << QStringList{"alert", "list", "-h"}
                                    << "Usage: tindral-clock alert list";
    }
    void everyCommandAnswersHelp() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const ProgramRun run = runWithoutBus(arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // section(u'\n', 0, 0) is the first line. On failure the message shows the first 300
        // characters of the output.
        QVERIFY2(run.out.section(u'\n', 0, 0).startsWith(usage), qPrintable(run.out.left(300)));
        QVERIFY(run.out.endsWith(u'\n'));
    }

    // --version, as Tindral and TindralMenu answer it: one line on standard output, before the clock reads
    // any setting.
    void theVersionIsAnswered_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("hostileSettings");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // TINDRAL_VERSION is a string macro joined into the literal at compile time, so the
        // expected line follows the build's version.
        const QString version = QStringLiteral("tindral-clock " TINDRAL_VERSION "\n");
        QTest::newRow("alone") << QStringList{"--version"} << false << 0 << version << QString();
        QTest::newRow("after an output option")
            << QStringList{"--title", "--version"} << false << 0 << version << QString();
        QTest::newRow("a settings file it cannot read is not read")
            << QStringList{"--version"} << true << 0 << version << QString();
        // An empty expected output marks this row: the test method then checks that the main usage
        // was printed instead of the version line.
        QTest::newRow("--help comes first")
            << QStringList{"--version", "--help"} << false << 0 << QString() << QString();
        // An attached value is refused with status 2, even though --version alone succeeds.
        QTest::newRow("with a value") << QStringList{"--version=2"} << false << 2 << QString()
                                      << "tindral-clock: --version takes no value\n";
        // After a command only that command's options count, so next refuses --version as unknown
        // and names itself in the prefix.
        QTest::newRow("a command's own options do not hold it")
            << QStringList{"next", "sunset", "--version"} << false << 2 << QString()
            << "tindral-clock next: unknown option '--version' (see --help)\n";
    }
    void theVersionIsAnswered() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, hostileSettings);
        QFETCH(QString, out);
        // The unreadable offset is written before the run, so a version answer that read the
        // settings would say so on standard error and fail the err check.
        if (hostileSettings)
            writeBytes(settingsPath(), kOffsetThatIsAWord);
        const ProgramRun run = runWithoutBus(arguments);
        // QTEST compares each value with the current row's column of the same name.
        QTEST(run.err, "err");
        QTEST(run.status, "status");
        // Only the "--help comes first" row has an empty expected output together with status 0.
        // The refused rows also expect an empty output, but fall through to the exact comparison.
        if (out.isEmpty() && run.status == 0)
            QVERIFY2(run.out.startsWith(QStringLiteral("Usage: tindral-clock [OPTION...]\n")),
                     qPrintable(run.out.left(200)));
        else
            QCOMPARE(run.out, out);
    }

    // "tindral-clock --json next coliseum": a command after the clock's options is refused with the line
    // that works.
    void aCommandAfterOptionsGetsAHint_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        // The hint moves the command and its own words to the front and the clock's options after
        // them, each with its value, in the order given.
        QTest::newRow("--json before next")
            << QStringList{"--json", "next", "coliseum"}
            << "tindral-clock: next is a command and comes first, its options after it: tindral-clock next "
               "coliseum --json";
        QTest::newRow("an option with its value before settings")
            << QStringList{"--at", "1000000000", "settings", "list"}
            << "tindral-clock: settings is a command and comes first, its options after it: tindral-clock "
               "settings list --at 1000000000";
        // The first "next" is the value of --time-format, the second is the command. The hint
        // keeps them apart: "next sunset --time-format next".
        QTest::newRow("a command's word as an option's value first")
            << QStringList{"--time-format", "next", "next", "sunset"}
            << "tindral-clock: next is a command and comes first, its options after it: tindral-clock next "
               "sunset --time-format next";
        // Values containing a blank are single-quoted in the hint, so the suggested line can be
        // pasted into a shell as it stands.
        QTest::newRow("a value with a blank is quoted")
            << QStringList{"--time-format", "%H %M", "convert", "--to-ooc", "640 15 12:00"}
            << "tindral-clock: convert is a command and comes first, its options after it: tindral-clock "
               "convert --to-ooc '640 15 12:00' --time-format '%H %M'";
    }
    // A hint is a refusal: status 2, nothing on standard output, and the hint as the only line on
    // standard error.
    void aCommandAfterOptionsGetsAHint() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        const ProgramRun run = runWithoutBus(arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, line + u'\n');
    }

    // A command's own name as the value of an option is the value, not the command.
    void aCommandWordAsAValueIsAValue() {
        // With --show= and a format of just "next", the title has no time fields, so the literal
        // word is printed. That proves it was read as the option's value and not as the command.
        const ProgramRun run =
            runWithoutBus({"--at", "1000000000", "--time-format", "next", "--title", "--show="});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("next\n"));
    }

    // The completion as bash runs it, from the source tree: every command, every option of a command that
    // takes --help, the notifications with the keys their receivers read, and the keys of the settings.
    void theCompletionFollowsEveryCommandAndKey_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("expected");
        // An empty word offers every command, in the order the script lists them.
        QTest::newRow("the commands") << QStringList{""} << "next convert post listen settings timer alert";
        // After the clock's options no command is offered, in line with the hint that commands
        // come first.
        QTest::newRow("no command after the clock's options") << QStringList{"--json", "n"} << "";
        QTest::newRow("the clock's outputs for bars") << QStringList{"--w"} << "--waybar";
        // --follow is offered after another output option, which is the way it is used.
        QTest::newRow("the clock followed") << QStringList{"--json", "--f"} << "--follow";
        QTest::newRow("the clock's version") << QStringList{"--v"} << "--version";
        // The expected list must stay in the same order as the program's table;
        // theCompletionHasTheProgramsTables compares the two.
        QTest::newRow("the notifications")
            << QStringList{"post", ""}
            << "TNDUpdateICSecondsOffset TNDUpdateTimerInterval TNDGoAway TNDTurnedOn TNDWentAway "
               "TNDAddTimer "
               "TNDChangeTimer TNDRemoveTimer TNDDoneTimer TNDPauseTimer TNDResumeTimer TNDRestartTimer "
               "TNDSnoozeTimer TNDAlertsChanged TNDShowTimers";
        QTest::newRow("post's options") << QStringList{"post", "--"} << "--any --help";
        QTest::newRow("a notification after --any")
            << QStringList{"post", "--any", "TNDSh"} << "TNDShowTimers";
        // Keys are offered with their trailing "=" or ":=" as the script prints them, and compared
        // as such.
        QTest::newRow("the period's key")
            << QStringList{"post", "TNDUpdateTimerInterval", ""} << "updateInterval=";
        QTest::newRow("the offset's key")
            << QStringList{"post", "TNDUpdateICSecondsOffset", "i"} << "icSecondsOffset=";
        QTest::newRow("a changed timer's keys")
            << QStringList{"post", "TNDChangeTimer", ""} << "rowIndex= timerInfo:=";
        QTest::newRow("a new timer's record") << QStringList{"post", "TNDAddTimer", ""} << ":=";
        QTest::newRow("a done timer's key") << QStringList{"post", "TNDDoneTimer", ""} << "rowIndex=";
        QTest::newRow("a paused timer's key") << QStringList{"post", "TNDPauseTimer", ""} << "rowIndex=";
        QTest::newRow("the pages") << QStringList{"post", "TNDShowTimers", "p"} << "page=timers page=alerts";
        // A notification with no keys offers nothing after it.
        QTest::newRow("nothing for a notification without keys")
            << QStringList{"post", "TNDGoAway", ""} << "";
        QTest::newRow("listen's names") << QStringList{"listen", "TNDA"} << "TNDAddTimer TNDAlertsChanged";
        QTest::newRow("listen --help") << QStringList{"listen", "--h"} << "--help";
        QTest::newRow("next --help") << QStringList{"next", "sunset", "--h"} << "--help";
        QTest::newRow("convert --help") << QStringList{"convert", "--h"} << "--help";
        QTest::newRow("settings --help") << QStringList{"settings", "--h"} << "--help";
        QTest::newRow("settings set's options")
            << QStringList{"settings", "set", "--"} << "--json --force --help";
        QTest::newRow("settings list's options") << QStringList{"settings", "list", "--"} << "--json --help";
        QTest::newRow("settings get --help") << QStringList{"settings", "get", "--h"} << "--help";
        QTest::newRow("timer --help") << QStringList{"timer", "--h"} << "--help";
        QTest::newRow("timer list's options") << QStringList{"timer", "list", "--"} << "--json --help";
        QTest::newRow("alert --help") << QStringList{"alert", "--h"} << "--help";
        QTest::newRow("alert remove's options") << QStringList{"alert", "remove", "--"} << "--row --help";
        // The order matters: the whole output is compared, and the next test requires the same
        // order as "settings list --json".
        QTest::newRow("the keys of the settings")
            << QStringList{"settings", "get", ""}
            << "showTindralMenu updateTimerInterval updateTimerIndex icSecondsOffset timerEndNotifications "
               "timerSound timerSoundFile timerKeepsRinging timerEndCritical alertSound alertSoundFile "
               "alertCritical titleInIcon timerWindowTitles language timerArray timerEnds timerStates alertArray "
               "toolbarItems "
               "NSTimeFormatString "
               "NSShortDateFormatString NSDateFormatString NSAMPMDesignation lastVersion lastDate "
               "updateServer";
    }
    void theCompletionFollowsEveryCommandAndKey() {
        QFETCH(QStringList, words);
        QFETCH(QString, expected);
        // The complete space-separated output is compared, not a subset.
        QCOMPARE(complete(words), expected);
    }

    // The notifications and the settings keys the completion offers are those the program knows.
    void theCompletionHasTheProgramsTables() {
        const ProgramRun help = runWithoutBus({"post", "--help"});
        QCOMPARE(help.status, 0);
        // The names are the text between "NAME is one of:\n" and "\nA name" in post's help.
        const QString names = help.out.section(QStringLiteral("NAME is one of:\n"), 1)
                                  .section(QStringLiteral("\nA name"), 0, 0);
        // simplified() folds line breaks and indentation into single spaces and the commas are
        // dropped. For example, "TNDGoAway,\n  TNDTurnedOn" becomes "TNDGoAway TNDTurnedOn", the
        // completion's format.
        QCOMPARE(complete({"post", ""}), names.simplified().remove(u','));

        const ProgramRun listed = runWithoutBus({"settings", "list", "--json"});
        QCOMPARE(listed.status, 0);
        QStringList keys;
        // Each "key" field of the JSON list is captured in order of appearance.
        static const QRegularExpression key(QStringLiteral("\"key\": \"([^\"]+)\""));
        for (auto it = key.globalMatch(listed.out); it.hasNext();)
            keys << it.next().captured(1);
        // Compared after "settings set", while the earlier row checked "settings get", so both
        // actions offer the full key list.
        QCOMPARE(complete({"settings", "set", ""}), keys.join(u' '));
    }

    void everyMessageBeginsWithItsPrefix_data() {
        QTest::addColumn<QStringList>("arguments");
        // When set, the test writes kOffsetThatIsAWord before the run, so the message comes from
        // the code that reads settings rather than from option parsing.
        QTest::addColumn<bool>("hostileSettings"); // an offset that is a word: the clock's code says so
        QTest::addColumn<QString>("prefix");
        const QString clock = QStringLiteral("tindral-clock: ");
        QTest::newRow("clock: an unknown option") << QStringList{"--frobnicate"} << false << clock;
        // 2e17 is far enough out that the IC year does not fit, so the clock refuses the moment.
        QTest::newRow("clock: a moment too far out") << QStringList{"--at", "2e17"} << false << clock;
        QTest::newRow("clock: a setting it cannot read") << QStringList{"--title"} << true << clock;
        const QString next = QStringLiteral("tindral-clock next: ");
        QTest::newRow("next: no event") << QStringList{"next"} << false << next;
        QTest::newRow("next: a count of 0") << QStringList{"next", "sunset", "--count", "0"} << false << next;
        QTest::newRow("next: a setting it cannot read") << QStringList{"next", "sunset"} << true << next;
        const QString convert = QStringLiteral("tindral-clock convert: ");
        QTest::newRow("convert: nothing to convert") << QStringList{"convert"} << false << convert;
        QTest::newRow("convert: not a moment")
            << QStringList{"convert", "--to-ic", "soon"} << false << convert;
        const QString post = QStringLiteral("tindral-clock post: ");
        QTest::newRow("post: no name") << QStringList{"post"} << false << post;
        // A name that is not one of the known notifications is refused before any bus is tried.
        QTest::newRow("post: a name of no program") << QStringList{"post", "Hello"} << false << post;
        QTest::newRow("post: no bus") << QStringList{"post", "TNDGoAway"} << false << post;
        const QString listen = QStringLiteral("tindral-clock listen: ");
        QTest::newRow("listen: an unknown option") << QStringList{"listen", "--all"} << false << listen;
        QTest::newRow("listen: no bus") << QStringList{"listen"} << false << listen;
        const QString settings = QStringLiteral("tindral-clock settings: ");
        QTest::newRow("settings: no action") << QStringList{"settings"} << false << settings;
        QTest::newRow("settings: a value the key does not take")
            << QStringList{"settings", "set", "updateTimerInterval", "fast"} << false << settings;
        QTest::newRow("settings: a stored value it cannot read")
            << QStringList{"settings", "get", "icSecondsOffset"} << true << settings;
        const QString timer = QStringLiteral("tindral-clock timer: ");
        QTest::newRow("timer: no command") << QStringList{"timer"} << false << timer;
        QTest::newRow("timer: a row that is no number")
            << QStringList{"timer", "change", "--row", "x"} << false << timer;
        // The timer is stored first, then telling the running program fails on the missing bus.
        // Both steps must carry the timer prefix.
        QTest::newRow("timer: stored, and no bus to tell") << QStringList{"timer", "add"} << false << timer;
        const QString alert = QStringLiteral("tindral-clock alert: ");
        QTest::newRow("alert: no command") << QStringList{"alert"} << false << alert;
        // Row 3 does not exist: init removed the settings file, so there are no alerts.
        QTest::newRow("alert: a row that does not exist")
            << QStringList{"alert", "remove", "--row", "3"} << false << alert;
        QTest::newRow("alert: stored, and no bus to tell")
            << QStringList{"alert", "add", "sunset"} << false << alert;
        QTest::newRow("alert: a setting it cannot read") << QStringList{"alert", "list"} << true << alert;
    }
    void everyMessageBeginsWithItsPrefix() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, hostileSettings);
        QFETCH(QString, prefix);
        if (hostileSettings)
            writeBytes(settingsPath(), kOffsetThatIsAWord);
        const ProgramRun run = runWithoutBus(arguments);
        // A negative status is read as the run not ending by itself.
        QVERIFY2(run.status >= 0, "it did not end by itself");
        QVERIFY2(!run.err.isEmpty(), "it said nothing");
        // SkipEmptyParts drops the empty piece after the final newline. Every remaining line, not
        // only the first, must start with the prefix, which includes warnings from the code the
        // command calls.
        const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(std::all_of(lines.cbegin(), lines.cend(),
                             [&](const QString &line) { return line.startsWith(prefix); }),
                 qPrintable(run.err));
        // The last message must be a complete line ending in a newline.
        QVERIFY(run.err.endsWith(u'\n'));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandLine.moc"
