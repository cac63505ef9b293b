/*
 * Runs tindral-clock as a separate program at fixed moments given with --at and checks each output
 * form: the one-line title, the JSON fields, the full report and the waybar line, as status,
 * stdout and stderr. Bad arguments must end with status 2, nothing on stdout and a single stderr
 * line starting "tindral-clock: ". startsNoOtherProgram installs a seccomp filter in the child
 * between fork and exec, so any attempt by the program to make a process kills it.
 * linksNoGraphicalLibrary reads the binary's dynamic section with readelf. theUsersOwnSettings
 * writes a settings file under XDG_CONFIG_HOME that the program reads, and deletes it afterwards.
 */
#include "../processSupport.h"

#include <QtTest>

#include <cerrno>
#include <cstddef>
#include <iterator>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// From here on, and in every program this process becomes, a new process (fork, vfork, a clone that is not
// a thread) ends the whole process at once (SIGSYS); clone3, whose flags a filter cannot read, is answered
// "not implemented", so that threads are made by clone. Called in the child between fork and exec.
void forbidNewProcesses() {
    // A BPF jump goes to the index after it plus its offset: from index 5, kKill - 6 = 4 lands on
    // 10, and from index 1, kAllow - 2 = 9 lands on 11.
    constexpr unsigned kKill = 10, kAllow = 11; // the positions of the two answers below
    // The steps are: check the architecture, where a call under any other architecture goes
    // straight to the allow answer; answer clone3 with ENOSYS; kill on fork or vfork; let every
    // call other than clone pass; pass a clone only when its flags have CLONE_THREAD.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, kAllow - 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fork, kKill - 6, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_vfork, kKill - 7, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, kAllow - 8),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])), // the flags' low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, kAllow - 10, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // The program length is the number of filter steps, 12, taken from the array so that it stays
    // right when a step is added.
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    // A process without privileges may install a seccomp filter only once no_new_privs is set, and
    // that setting also passes to the program exec starts; status 120 makes a failed setup show up
    // as a status of its own rather than as the program's behaviour.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0)
        ::_exit(120);
}

// Output that does not parse as a JSON object gives an empty object, whose values read as 0 or
// empty and fail the comparisons.
QJsonObject clockJson(const QStringList &arguments) {
    const ClockRun run = runClock(QStringList{QStringLiteral("--json")} + arguments);
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

} // namespace

class TestClockCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Any Qt message logged by the test process fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void title() {
        const ClockRun run = runClock({"--at", "1000000000", "--time-format", "%1I:%M:%S %p", "--am-pm",
                                       "AM,PM", "--show", "seconds,ampm,weekday", "--title"});
        QCOMPARE(run.status, 0);
        // The title puts the weekday before the time; %1I prints the hour as 9, not 09.
        QCOMPARE(run.out, QStringLiteral("Jorvac 9:26:38 AM\n"));
        QCOMPARE(run.err, QString());
    }

    void titleFollowsTheSwitches_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("title");
        const QStringList base{"--at=1000000000", "--time-format=%1I:%M:%S %p", "--am-pm=AM,PM", "--title"};
        // An empty --show turns every switch off, dropping both the seconds and the AM/PM
        // designator.
        QTest::newRow("all off") << (base + QStringList{"--show="}) << "9:26\n";
        QTest::newRow("seconds") << (base + QStringList{"--show=seconds"}) << "9:26:38\n";
        // A single designator given to --am-pm is treated as none, so %p is left as literal text.
        QTest::newRow("one designator means none")
            << (base + QStringList{"--show=ampm", "--am-pm=AM"}) << "9:26 %p\n";
        // An offset of 86400 IC seconds moves exactly one IC day: the weekday moves from Jorvac to
        // Kemba while the time stays 9:26.
        QTest::newRow("an offset of a day")
            << (base + QStringList{"--show=weekday", "--offset", "86400"}) << "Kemba 9:26\n";
        // Without --show the switches come from the machine's settings, which in the test
        // environment show the same as all off.
        QTest::newRow("the machine's own switches: none here") << base << "9:26\n";
    }

    void titleFollowsTheSwitches() {
        QFETCH(QStringList, arguments);
        const ClockRun run = runClock(arguments);
        QCOMPARE(run.status, 0);
        QTEST(run.out, "title");
    }

    void json() {
        const QJsonObject o = clockJson({"--at", "1700000000"});
        QCOMPARE(o.value("kestmoorYearDay").toInt(), 134);
        QCOMPARE(o.value("kestmoorYear").toInt(), 635);
        QCOMPARE(o.value("kestmoorWeekday").toString(), QStringLiteral("Ilsar"));
        QCOMPARE(o.value("lunarDay").toInt(), 3);
        QCOMPARE(o.value("lunarPhase").toString(), QStringLiteral("Waxing Crescent"));
        QCOMPARE(o.value("zodiacDay").toInt(), 12);
        QCOMPARE(o.value("zodiacSymbolString").toString(), QStringLiteral("Varnold the Heronwing"));
        QCOMPARE(o.value("nextZodiacSymbolString").toString(), QStringLiteral("Tiberan the Rooster"));
        QCOMPARE(o.value("sunriseHour").toInt(), 4);
        QCOMPARE(o.value("sunriseMinute").toInt(), 32);
        QCOMPARE(o.value("tomorrowSunsetMinute").toInt(), 30);
        // Daylight saving is given in seconds, here one hour.
        QCOMPARE(o.value("daylightSavings").toDouble(), 3600.0);
        const struct {
            const char *name;
            double value;
        } events[] = {{"sunrise", 1699996958.622},
                      {"tomorrowSunrise", 1700018049.289},
                      {"sunset", 1700010099.956},
                      {"tomorrowSunset", 1700031249.289},
                      {"coliseum", 1700094169.289},
                      {"fullMoonStart", 1700246409.289},
                      {"fullMoonNoon", 1700256969.289},
                      {"fullMoonEnd", 1700267529.289},
                      {"nextFullMoonStart", 1700837769.289},
                      {"nextFullMoonNoon", 1700848329.289},
                      {"nextFullMoonEnd", 1700858889.289}};
        // Each event moment must lie within 1 ms of the expected value.
        for (const auto &event : events)
            QVERIFY2(std::abs(o.value(QLatin1String(event.name)).toDouble() - event.value) < 0.001,
                     event.name);
        QCOMPARE(o.value("title").toString(), QStringLiteral("07:59"));
    }

    void jsonDoublesReadBackExactly() {
        const ClockRun run = runClock({"--json", "--at", "1234567890.123"});
        const QRegularExpression number(QStringLiteral("\"kestmoorTime\": ([-0-9.e+]+)"));
        const QRegularExpressionMatch match = number.match(run.out);
        QVERIFY(match.hasMatch());
        // (1234567890.123 - 3600) * 45 / 11 + 24371635, in double, as the clock computes it.
        const double expected = (1234567890.123 - 3600.0) * 45.0 / 11.0 + 24371635.0;
        QCOMPARE(match.captured(1).toDouble(), expected);
        // At least 16 significant digits must be printed, which for a number of this size means at
        // least 6 decimals, so the value can be read back exactly.
        QVERIFY(match.captured(1).remove(u'.').remove(u'-').size() >= 16);
    }

    void reportIsTheFullReport() {
        const ClockRun run = runClock({"--at", "1700000000", "--time-format", "%H:%M:%S", "--date-format",
                                       "%Y-%m-%d", "--show", "seconds"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith(
            QStringLiteral("Ilsar 07:59:22, day 44 of Spring, day 134 of the year 635\n\nToday:\n"
                           "The Sun rose at 04:32:00 (2023-11-14 21:22:38)\n")));
        // The report ends with the Coliseum's next opening, in the date format given.
        QVERIFY(run.out.endsWith(QStringLiteral("\n\nColiseum opens at 2023-11-16 00:22:49\n")));
    }

    // waybar's "return-type": "json": a line each, the title as the text, the report's first lines as the
    // tooltip, and the IC sun's class. Sunset is IC 18:40 that day, at 2001-09-09 04:01:56 UTC.
    void waybarLine_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("sunset");
        QTest::addColumn<QString>("sunClass");
        const QString before = QStringLiteral("The Sun will fall at 18:40 (09/09/01 04:01)");
        const QString after = QStringLiteral("The Sun fell at 18:40 (09/09/01 04:01)");
        QTest::newRow("IC morning") << "1000000000"
                                    << "09:26"
                                    << "Jorvac 09:26, day 20 of Spring" << before << "day";
        // 10000 s later: 40909 IC seconds, 11:21:49 on from 09:26:38.
        QTest::newRow("IC evening") << "1000010000"
                                    << "20:48"
                                    << "Jorvac 20:48, day 20 of Spring" << after << "night";
        // The last IC minute before sunset, and sunset's own.
        QTest::newRow("IC 18:39, before sunset") << "1000008110"
                                                 << "18:39"
                                                 << "Jorvac 18:39" << before << "day";
        QTest::newRow("IC 18:40, sunset") << "1000008117"
                                          << "18:40"
                                          << "Jorvac 18:40" << after << "night";
    }
    void waybarLine() {
        QFETCH(QString, at);
        QFETCH(QString, text);
        QFETCH(QString, firstLine);
        QFETCH(QString, sunset);
        QFETCH(QString, sunClass);
        const ClockRun run = runClock(
            {"--waybar", "--at", at, "--time-format", "%H:%M:%S", "--date-format", "%m/%d/%y", "--show="});
        QCOMPARE(run.status, 0);
        // A bar reads one JSON object per line, so the output must be a single line ending in a
        // newline.
        QCOMPARE(run.out.count(u'\n'), 1);
        QVERIFY(run.out.endsWith(u'\n'));
        const QJsonObject line = QJsonDocument::fromJson(run.out.toUtf8()).object();
        // keys() come back sorted, so this checks that there are exactly these three keys.
        QCOMPARE(line.keys(), (QStringList{"class", "text", "tooltip"}));
        QCOMPARE(line.value("text").toString(), text);
        QCOMPARE(line.value("class").toString(), sunClass);
        const QStringList tooltip = line.value("tooltip").toString().split(u'\n');
        QVERIFY2(tooltip.value(0).startsWith(firstLine), qPrintable(tooltip.value(0)));
        QCOMPARE(tooltip.mid(1, 4),
                 (QStringList{"", "Today:", "The Sun rose at 05:20 (09/09/01 00:46)", sunset}));
        QCOMPARE(tooltip.size(), 9); // the date line, the sun today and tomorrow; not the moon
    }

    // A bar runs the clock again and again: it reads the desktop clock's switches in the process and starts
    // no other program. The run is made under a filter that ends a process which makes another (its threads
    // are let through); the switches come from the installed schema, as on a desktop.
    void startsNoOtherProgram_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("the title") << QStringList{"--title"};
        QTest::newRow("the JSON") << QStringList{"--json"};
        QTest::newRow("a status bar's line") << QStringList{"--waybar"};
        QTest::newRow("the report") << QStringList{};
    }
    void startsNoOtherProgram() {
        QFETCH(QStringList, arguments);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LeakSanitizer stops the program's threads from a task of its own, which the filter would end.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);
        // The modifier runs in the child after fork and before exec, so the filter binds
        // tindral-clock but not the test process.
        process.setChildProcessModifier([] { forbidNewProcesses(); });
        process.start(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"),
                      arguments + QStringList{"--at=1000000000"});
        QVERIFY(process.waitForFinished(60000));
        const ProgramRun run = endOf(process);
        // When the filter kills the program it ends in a crash, so it cannot pass as status 0;
        // status 120 means the filter could not be installed.
        QVERIFY2(run.status == 0, qPrintable(QStringLiteral("ended by signal or status %1: %2")
                                                 .arg(process.exitStatus() == QProcess::CrashExit
                                                          ? QString::number(process.exitCode())
                                                          : QString::number(run.status),
                                                      run.err)));
        QCOMPARE(run.err, QString());
        // At 1000000000 every output form contains the time 09:26.
        QVERIFY(run.out.contains(QStringLiteral("09:26")));
    }

    // Neither Qt Gui nor Widgets is loaded for the clock in a terminal or a bar.
    void linksNoGraphicalLibrary() {
        // readelf -d lists each needed library in brackets, as in [libQt6Core.so.6]; checking for
        // Core first shows that the output was read at all.
        const ProgramRun dynamic =
            runProgram(QStringLiteral("readelf"), {"-d", QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock")});
        QCOMPARE(dynamic.status, 0);
        QVERIFY(dynamic.out.contains(QStringLiteral("[libQt6Core.so.6]")));
        QVERIFY2(!dynamic.out.contains(QStringLiteral("libQt6Gui")), qPrintable(dynamic.out));
        QVERIFY2(!dynamic.out.contains(QStringLiteral("libQt6Widgets")), qPrintable(dynamic.out));
    }

    void theUsersOwnSettings() {
        QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
        const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindral.plist");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sets an offset of one IC day and a time format with a dot; together they should yield
        // "Kemba 9.26" instead of "Jorvac 9:26".
        file.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>icSecondsOffset</key><integer>86400</integer>"
                   "<key>NSTimeFormatString</key><string>%1H.%M</string>"
                   "</dict></plist>");
        file.close();
        const ClockRun run = runClock({"--at", "1000000000", "--title", "--show", "weekday"});
        QCOMPARE(run.out, QStringLiteral("Kemba 9.26\n"));
        // The file is removed so that later tests read no settings of their own from it.
        QVERIFY(file.remove());
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "unknown option '--frobnicate'";
        QTest::newRow("stray argument") << QStringList{"soon"} << "unexpected argument 'soon'";
        QTest::newRow("moment not a number") << QStringList{"--at", "noon"} << "--at: 'noon' is not a number";
        QTest::newRow("NaN") << QStringList{"--at", "nan"} << "not a finite number";
        QTest::newRow("infinity") << QStringList{"--at=inf"} << "not a finite number";
        QTest::newRow("year beyond 32 bits") << QStringList{"--at", "2e17"} << "does not fit in 32 bits";
        QTest::newRow("year far back") << QStringList{"--at", "-2e17"} << "does not fit in 32 bits";
        // --offset takes a signed 32-bit whole number; a fraction, 2^32, twenty digits and 2^63
        // are all refused with the same message.
        QTest::newRow("offset not a whole number")
            << QStringList{"--offset", "1.5"}
            << "--offset takes an integer from -2147483648 to 2147483647 (IC seconds), not \"1.5\"";
        QTest::newRow("offset too large")
            << QStringList{"--offset", "4294967296"}
            << "--offset takes an integer from -2147483648 to 2147483647 (IC seconds), not \"4294967296\"";
        QTest::newRow("offset of twenty digits") << QStringList{"--offset", "99999999999999999999"}
                                                 << "--offset takes an integer from -2147483648 to "
                                                    "2147483647 (IC seconds), not \"99999999999999999999\"";
        QTest::newRow("offset beyond 64 bits") << QStringList{"--offset", "9223372036854775808"}
                                               << "--offset takes an integer from -2147483648 to 2147483647 "
                                                  "(IC seconds), not \"9223372036854775808\"";
        // The quoted value is cut at its newline and marked with "…", so the message stays on one
        // line.
        QTest::newRow("offset of two lines")
            << QStringList{"--offset", "12\nrm -rf"}
            << "--offset takes an integer from -2147483648 to 2147483647 (IC seconds), not \"12…\"";
        // A value of 100001 characters is quoted only up to a fixed length, followed by "…".
        QTest::newRow("moment of 100,000 characters")
            << QStringList{"--at", QString(100000, u'7') + u'x'}
            << "--at: '777777777777777777777777777777777777777777777777777777777777…' is not a number";
        QTest::newRow("unknown switch") << QStringList{"--show", "seconds,moon"} << "unknown switch 'moon'";
        QTest::newRow("missing value") << QStringList{"--time-format"} << "--time-format needs a value";
        // The message names the output option that collides, the second one given.
        QTest::newRow("two outputs") << QStringList{"--title", "--json"}
                                     << "--json: only one of --title, --json and --waybar can be given";
        QTest::newRow("a status bar's line and the title")
            << QStringList{"--waybar", "--title"} << "--title: only one of --title, --json and --waybar";
        // --follow requires a one-line output form and follows the live clock, so it takes no
        // --at.
        QTest::newRow("following the report")
            << QStringList{"--follow"}
            << "--follow needs --title, --json or --waybar: the report is many lines";
        QTest::newRow("following a fixed moment") << QStringList{"--follow", "--title", "--at", "1000000000"}
                                                  << "--follow follows the clock from now and takes no --at";
        QTest::newRow("value on --follow")
            << QStringList{"--title", "--follow=1"} << "--follow takes no value";
        QTest::newRow("value on a flag") << QStringList{"--json=yes"} << "--json takes no value";
    }

    void badArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const ClockRun run = runClock(arguments);
        // A refused run exits with status 2, writes nothing to stdout and exactly one line, with
        // the program's prefix, to stderr.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(QStringLiteral("tindral-clock: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(problem), qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
    }

    void help() {
        const ClockRun run = runClock({"--help"});
        QCOMPARE(run.status, 0);
        // The help must also name the other subcommands of tindral-clock, not only the clock's own
        // options.
        for (const char *option :
             {"--title", "--json", "--waybar", "--follow", "--at", "--offset", "--time-format",
              "--date-format", "tindral-clock post", "tindral-clock listen", "tindral-clock settings",
              "tindral-clock timer", "--am-pm", "--show", "--help"})
            QVERIFY2(run.out.contains(QLatin1String(option)), option);
    }
};

// Each test class builds into its own program with a core application only.
QTEST_GUILESS_MAIN(TestClockCommand)
#include "tst_clockCommand.moc"
