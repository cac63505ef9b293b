// tindral-clock timer: its arguments, the records it stores, its refusals that store nothing, its list, and
// what a program on the bus hears of it.
#include "core/TNDTimerRecord.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "tools/timerCommand.h"

#include "../processSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// Archived colours: model 1 (RGB), then opacity, red, green and blue as 16-bit numbers and two bytes of 0.
const QByteArray kWhite = QByteArray::fromHex("01ffffffffffffffff0000");
// Expected archive for the "#2080C0" that the "add with every option" row passes to --color; rows
// compare whole records, so these bytes must equal what timerCommandRecord stores.
const QByteArray kBlueish = QByteArray::fromHex("01ffff20208080c0c00000");
// The tests expect this archive for "#ff0000" given to --color, and the JSON list reports a record
// holding it as "#ff0000".
const QByteArray kRed = QByteArray::fromHex("01ffffffff000000000000");
// Value of a record's "done" field once its timer has ended; a record carrying it lists as "done",
// and restart or change stores the record with "done" empty again.
const QString kDone = QString(QChar(0x221A));
// The moment most runs start from and the `now` handed to timerCommandRecord, so every "--until"
// row and every expected end is fixed; ends are expected as kNow plus seconds, e.g. kNow + 60 for
// a one-minute timer.
constexpr double kNow = 1'700'000'000.0;

// Builds a timer dictionary in the shape stored under "timerArray" and posted as notification
// userInfo: time, transparency and totalSeconds are text, ic a bool, rowIndex a qint64; running
// and waiting timers in these tests carry an empty done.
QVariantMap record(const QString &title, const QString &time, const QByteArray &color,
                   const QString &transparency, const QString &totalSeconds, bool ic, qint64 rowIndex,
                   const QString &done = QString()) {
    // QVariantMap keeps its keys sorted, so the order written here plays no part when records are
    // compared.
    return {{"title", title},
            {"time", time},
            {"done", done},
            {"windowColor", color},
            {"transparency", transparency},
            {"totalSeconds", totalSeconds},
            {"ic", ic},
            {"rowIndex", rowIndex}};
}

// Reads the settings file as one dictionary; a missing or unreadable file gives an empty map, so
// value() lookups return an invalid QVariant and the comparisons fail instead of crashing.
QVariantMap settings() {
    return PropertyList::readDictionary(UserDefaults::standardPath()).value_or(QVariantMap());
}

// An empty array when the file cannot be opened, so a before/after comparison also holds when the
// file stays absent, as rowsThatNameNoTimerStoreNothing needs for an empty list.
QByteArray fileBytes() {
    QFile file(UserDefaults::standardPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// init removes only the settings file, yet the folder is made here so the helper also works on a
// fresh home; a failing QVERIFY in a helper returns from the helper only, and the calling test
// goes on, already marked failed.
void writeSettings(const QVariantMap &values) {
    QDir().mkpath(UserDefaults::preferencesFolder());
    QVERIFY(PropertyList::writeFile(UserDefaults::standardPath(), values));
}

// tindral-clock with its wall clock starting at `moment`.
ProgramRun runClockAt(double moment, const QStringList &arguments) {
    // The now file sits beside the settings file; init does not remove it, so each run overwrites
    // it with its own moment.
    const QString nowFile = QDir(UserDefaults::preferencesFolder()).filePath(QStringLiteral("now"));
    QDir().mkpath(UserDefaults::preferencesFolder());
    QFile file(nowFile);
    // Three decimals keep fractional moments: kNow + 10.5 is written as "1700000010.500". If the
    // file cannot be opened or written, a default ProgramRun comes back and the program is not
    // run.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(moment, 'f', 3)) < 0)
        return {};
    // Closing flushes the moment to disk before the child process reads it.
    file.close();
    // The child gets the whole system environment plus TINDRAL_TEST_NOW_FILE naming the file,
    // which is how its clock starts at `moment`; the tests then allow for it running on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TINDRAL_TEST_NOW_FILE"), nowFile);
    // TINDRAL_BIN_DIR is a string macro joined to the literal at compile time, so the program path
    // is fixed at build time.
    return runProgram(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), arguments, environment);
}

ProgramRun runClockAtNow(const QStringList &arguments) {
    return runClockAt(kNow, arguments);
}

// Whether the stored ends are these moments, or at most five seconds after them.
bool endsAreAbout(const QVariant &stored, const QList<double> &ends) {
    // A stored value that is not a list gives an empty list here, which fails the size check below
    // unless no ends are expected.
    const QVariantList found = stored.toList();
    // The count must match exactly: after a removal, e.g. theListIsStoredWithoutAnyProgram, only
    // one end may remain.
    if (found.size() != ends.size())
        return false;
    for (qsizetype i = 0; i < ends.size(); ++i) {
        const double end = found[i].toDouble();
        // An end must be a stored double: the empty-string placeholder of a paused or waiting
        // timer would read as 0 and fail. The five-second window covers the command's clock
        // running on, e.g. kNow + 74 accepts 1700000074 to 1700000079.
        if (found[i].typeId() != QMetaType::Double || end < ends[i] || end > ends[i] + 5.0) {
            // qInfo rather than a warning, since init makes any warning fail the test; the line
            // names which end differed, as the caller's QVERIFY reports only false.
            qInfo("end %lld is %f, not %f", qlonglong(i), end, ends[i]);
            return false;
        }
    }
    return true;
}

} // namespace

// QtTest class: each private slot is a test function, and a slot ending in _data supplies the rows
// its namesake fetches.
class TestTimerCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and before each data row of a data-driven test.
    void init() {
        // Any warning message logged in this process during a test fails it, so a quiet parse or
        // list is checked along with its results.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Each test starts with no settings file; badArgumentsAreNamed relies on this to show that
        // a refusal creates none.
        QFile::remove(UserDefaults::standardPath());
    }

    // What add stores (no base) and what change stores over the record at its row: every field not given
    // is the record's, or the editor's for a new timer.
    void recordsKeepWhatIsNotGiven_data() {
        // Arguments after "timer", as timerCommandOptions receives them.
        QTest::addColumn<QStringList>("arguments");
        // A non-empty base is the record at the changed row; an empty one makes the row an add
        // with nothing to keep.
        QTest::addColumn<QVariantMap>("base"); // empty: add
        QTest::addColumn<QVariantMap>("stored");
        const QVariantMap none;
        // A done, red, IC timer at row 3 with transparency "0.5": every change row expects its
        // untouched fields kept and done cleared.
        const QVariantMap redLong = record("Stew", "111:06:40", kRed, "0.5", "400000", true, 3, kDone);
        // Duration "00:00:03" becomes totalSeconds "3"; rowIndex is 0 because the test passes
        // options->row.value_or(0) and add gives no row.
        QTest::newRow("add with every option")
            << QStringList{"add",  "--title", "Tea",     "--duration",     "00:00:03",
                           "--ic", "--color", "#2080C0", "--transparency", "0.5"}
            << none << record("Tea", "00:00:03", kBlueish, "0.5", "3", true, 0);
        // With no options the record carries the editor's defaults: "Untitled Timer", 00:00:00,
        // white, "0.7", zero seconds, real time.
        QTest::newRow("add: the editor's reset controls, in real seconds")
            << QStringList{"add"} << none
            << record("Untitled Timer", "00:00:00", kWhite, "0.7", "0", false, 0);
        // Single-digit minutes and seconds are stored padded; 100×3600 + 2×60 + 3 = 360123
        // seconds.
        QTest::newRow("add: hours beyond 99, single digits")
            << QStringList{"add", "--duration=100:2:3"} << none
            << record("Untitled Timer", "100:02:03", kWhite, "0.7", "360123", false, 0);
        // 1193046×3600 + 28×60 + 15 = 4294967295, the largest 32-bit unsigned value; one second
        // more is refused in badArgumentsAreNamed.
        QTest::newRow("add: the longest duration")
            << QStringList{"add", "--duration", "1193046:28:15"} << none
            << record("Untitled Timer", "1193046:28:15", kWhite, "0.7", "4294967295", false, 0);
        // Only the title changes; colour, transparency, IC and duration come from the base, and
        // done is cleared.
        QTest::newRow("change the title only: a red IC timer stays red and IC, and starts again")
            << QStringList{"change", "--row", "3", "--title", "Soup"} << redLong
            << record("Soup", "111:06:40", kRed, "0.5", "400000", true, 3);
        // "0:10:00" is stored as "00:10:00", 600 seconds, and --ooc turns ic off while colour and
        // transparency stay.
        QTest::newRow("change the duration and make it real time")
            << QStringList{"change", "--row", "3", "--duration", "0:10:00", "--ooc"} << redLong
            << record("Stew", "00:10:00", kRed, "0.5", "600", false, 3);
        // Transparency is stored as the text given, "1", not reformatted.
        QTest::newRow("change the colour and opacity")
            << QStringList{"change", "--row", "3", "--color", "#ffffff", "--transparency", "1"} << redLong
            << record("Stew", "111:06:40", kWhite, "1", "400000", true, 3);
        // Until an event: the time from kNow (1700000000, IC 07:59:22.27 on day 134 of 635) to the next
        // moment tindral-clock next gives for it, to the nearest whole second of the timer's kind. The
        // Coliseum opens at 1700094169.2222 (2023-11-16 00:22:49 UTC): 94169.22 s, or 385237.73 IC s; the
        // next sunrise is 1700018049.289: 18049.29 s; IC 19:00 comes at 1700009689.2222: 9689.22 s, or
        // 39637.73 IC s (11:00:37.73 IC after 07:59:22.27).
        QTest::newRow("add until the Coliseum, real time")
            << QStringList{"add", "--until", "coliseum"} << none
            << record("Untitled Timer", "26:09:29", kWhite, "0.7", "94169", false, 0);
        // --ic counts the same interval in IC seconds: 385237.73 rounds to 385238, and 107×3600 +
        // 38 = 385238 gives 107:00:38.
        QTest::newRow("add until the Coliseum, IC time")
            << QStringList{"add", "--until", "coliseum", "--ic"} << none
            << record("Untitled Timer", "107:00:38", kWhite, "0.7", "385238", true, 0);
        // 18049.29 s rounds to 18049 = 5×3600 + 49, shown as 05:00:49; without --ic the timer
        // counts real seconds.
        QTest::newRow("add until sunrise")
            << QStringList{"add", "--until=sunrise"} << none
            << record("Untitled Timer", "05:00:49", kWhite, "0.7", "18049", false, 0);
        // The base is IC, so the interval is counted in IC seconds: 39637.73 rounds to 39638 =
        // 11×3600 + 38.
        QTest::newRow("change until IC 19:00: an IC timer stays IC")
            << QStringList{"change", "--row", "3", "--until", "ic-time=19:00"} << redLong
            << record("Stew", "11:00:38", kRed, "0.5", "39638", true, 3);
        // --ooc switches to real seconds: 9689.22 rounds to 9689 = 2×3600 + 41×60 + 29, shown as
        // 02:41:29.
        QTest::newRow("change until IC 19:00 in real time")
            << QStringList{"change", "--row", "3", "--until", "ic-time=19:00", "--ooc"} << redLong
            << record("Stew", "02:41:29", kRed, "0.5", "9689", false, 3);
    }
    // Runs the parser and record builder in-process, with no program or file, so the rows check
    // values without any clock running on.
    void recordsKeepWhatIsNotGiven() {
        QFETCH(QStringList, arguments);
        QFETCH(QVariantMap, base);
        QFETCH(QVariantMap, stored);
        QString problem;
        // An empty optional means a refusal, with its text in `problem`, which the QVERIFY2 then
        // prints.
        const std::optional<TimerCommandOptions> options = timerCommandOptions(arguments, &problem);
        QVERIFY2(options, qPrintable(problem));
        std::optional<TNDTimerRecord> baseRecord;
        // Only a non-empty base makes a record to change; for add rows baseRecord stays empty.
        if (!base.isEmpty())
            baseRecord = TNDTimerRecord::fromMap(base).record;
        // The whole dictionary is compared, so an extra or dropped field fails the row as surely
        // as a wrong value.
        QCOMPARE(timerCommandRecord(*options, baseRecord, options->row.value_or(0), kNow).toMap(), stored);
    }

    // Each row is a command line refused before anything is read or stored, with the exact text
    // the refusal gives.
    void badArgumentsAreNamed_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no command")
            << QStringList{}
            << "name a command: list, add, change, remove, pause, resume or restart (see --help)";
        QTest::newRow("unknown command") << QStringList{"start", "--row", "0"}
                                         << "unknown command 'start': list, add, change, remove, "
                                            "pause, resume or restart (see --help)";
        QTest::newRow("a pause without a row") << QStringList{"pause"} << "pause: --row is needed";
        QTest::newRow("a title for a restart") << QStringList{"restart", "--row", "0", "--title", "Tea"}
                                               << "restart: --title does not apply, only --row";
        QTest::newRow("a repeat for a resume") << QStringList{"resume", "--row", "0", "--repeat"}
                                               << "resume: --repeat does not apply, only --row";
        // Opposite flags of one pair count as the same option given twice.
        QTest::newRow("repeat and not")
            << QStringList{"add", "--repeat", "--no-repeat"} << "--repeat or --no-repeat is given twice";
        QTest::newRow("a duration and an event")
            << QStringList{"add", "--duration", "0:01:00", "--until", "sunset"}
            << "add: give --duration or --until, not both";
        QTest::newRow("an unknown event")
            << QStringList{"add", "--until", "moonrise"}
            << "--until: unknown event \"moonrise\"; known are sunrise, sunset, full-moon-start, "
               "full-moon-noon, full-moon-end, coliseum, new-moon, ic-time=HH:MM, lunar-day=N";
        // ic-time hours run 0 to 23; 24:00 is refused rather than read as the next day.
        QTest::newRow("an IC time past 23") << QStringList{"change", "--row", "0", "--until=ic-time=24:00"}
                                            << "--until: the hour of ic-time=24:00 is past 23";
        QTest::newRow("a change without a row")
            << QStringList{"change", "--title", "Tea"} << "change: --row is needed";
        QTest::newRow("a removal without a row") << QStringList{"remove"} << "remove: --row is needed";
        QTest::newRow("a row below 0") << QStringList{"remove", "--row", "-1"}
                                       << "--row: '-1' is not a position in the timer list (0, 1, 2 ...)";
        QTest::newRow("a row that is no number")
            << QStringList{"change", "--row", "first"}
            << "--row: 'first' is not a position in the timer list (0, 1, 2 ...)";
        QTest::newRow("a row without its value") << QStringList{"add", "--row"} << "--row needs a value";
        QTest::newRow("a row twice") << QStringList{"add", "--row", "0", "--row=1"} << "--row is given twice";
        QTest::newRow("IC and real time")
            << QStringList{"add", "--ic", "--ooc"} << "--ic or --ooc is given twice";
        QTest::newRow("a duration of minutes only")
            << QStringList{"add", "--duration", "10:00"} << "--duration: '10:00' is not of the form H:MM:SS";
        QTest::newRow("60 minutes") << QStringList{"add", "--duration", "00:60:00"}
                                    << "--duration: '00:60:00' has minutes or seconds above 59";
        // One second past 4294967295 seconds, the longest duration accepted.
        QTest::newRow("a duration beyond 32 bits")
            << QStringList{"add", "--duration", "1193046:28:16"}
            << "--duration: '1193046:28:16' is longer than 1193046:28:15";
        // Far beyond any integer type, yet it gets the same message as one second over, not a
        // parse failure.
        QTest::newRow("a duration far beyond 32 bits")
            << QStringList{"add", "--duration", "99999999999999999999:00:00"}
            << "--duration: '99999999999999999999:00:00' is longer than 1193046:28:15";
        QTest::newRow("a colour name")
            << QStringList{"add", "--color", "red"} << "--color: 'red' is not a colour of the form #RRGGBB";
        QTest::newRow("a colour with a bad digit")
            << QStringList{"add", "--color", "#12345g"}
            << "--color: '#12345g' is not a colour of the form #RRGGBB";
        QTest::newRow("a transparency that is no number")
            << QStringList{"add", "--transparency", "half"} << "--transparency: 'half' is not a number";
        QTest::newRow("a transparency above 1")
            << QStringList{"add", "--transparency", "1.5"} << "--transparency: 1.5 is outside 0 to 1";
        QTest::newRow("a value for --ic") << QStringList{"add", "--ic=yes"} << "--ic takes no value";
        QTest::newRow("a title for a removal") << QStringList{"remove", "--row", "0", "--title", "Tea"}
                                               << "remove: --title does not apply, only --row";
        QTest::newRow("a row for the list")
            << QStringList{"list", "--row", "0"} << "list: --row does not apply, only --json";
        QTest::newRow("JSON for an add")
            << QStringList{"add", "--json"} << "add: --json applies to list only";
        QTest::newRow("an unknown option")
            << QStringList{"add", "--colour", "#ffffff"} << "add: unknown option '--colour' (see --help)";
        QTest::newRow("a stray argument")
            << QStringList{"add", "Tea"} << "add: unexpected argument 'Tea' (see --help)";
    }
    // Checks the parser's text and then the program's behaviour for the same arguments: exit 2,
    // the text prefixed by "tindral-clock timer: ", nothing on standard output.
    void badArgumentsAreNamed() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        QString told;
        QVERIFY(!timerCommandOptions(arguments, &told));
        QCOMPARE(told, problem);

        // The program receives the data row's arguments behind "timer", so its message must match
        // the parser's word for word.
        const ClockRun run = runClock(QStringList{"timer"} + arguments, true);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, QStringLiteral("tindral-clock timer: ") + problem + QLatin1Char('\n'));
        QCOMPARE(run.out, QString());
        // init removed the file, so its absence shows the refusal came before any write.
        QVERIFY(!QFile::exists(UserDefaults::standardPath()));
    }

    // A row that names no timer, on a list of two or on none: exit 2, one line that speaks of rows, and the
    // file keeps its bytes (or stays away).
    void rowsThatNameNoTimerStoreNothing_data() {
        // Rows that parse but conflict with the stored list; each is checked against a list of two
        // or against no file at all.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<QString>("line");
        QTest::newRow("remove row 7 of two")
            << QStringList{"remove", "--row", "7"} << false
            << "remove: there is no timer at row 7: the list holds 2, at rows 0 to 1";
        QTest::newRow("change row 2 of two")
            << QStringList{"change", "--row", "2", "--title", "Soup"} << false
            << "change: there is no timer at row 2: the list holds 2, at rows 0 to 1";
        QTest::newRow("pause row 2 of two")
            << QStringList{"pause", "--row", "2"} << false
            << "pause: there is no timer at row 2: the list holds 2, at rows 0 to 1";
        QTest::newRow("resume row 0 of none") << QStringList{"resume", "--row", "0"} << true
                                              << "resume: there is no timer at row 0: the list is empty";
        QTest::newRow("add at row 5 of two")
            << QStringList{"add", "--row", "5"} << false
            << "add: --row 5 is not the next row: the list holds 2, so a new timer goes to row 2";
        QTest::newRow("add at row 1 of two: it would not go there")
            << QStringList{"add", "--row", "1"} << false
            << "add: --row 1 is not the next row: the list holds 2, so a new timer goes to row 2";
    }
    // With a list, icSecondsOffset is stored alongside it as another entry that must keep its
    // bytes; without one, no file is written.
    void rowsThatNameNoTimerStoreNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, emptyList);
        QFETCH(QString, line);
        if (!emptyList)
            writeSettings(
                {{"timerArray", QVariantList{record("Tea", "00:01:00", kWhite, "0.7", "60", false, 0),
                                             record("Egg", "00:05:00", kRed, "0.7", "300", false, 1)}},
                 {"icSecondsOffset", 30}});
        const QByteArray before = fileBytes();
        const ClockRun run = runClock(QStringList{"timer"} + arguments, true);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, QStringLiteral("tindral-clock timer: ") + line + QLatin1Char('\n'));
        QCOMPARE(run.out, QString());
        // Identical bytes prove nothing was rewritten, not even in another order.
        QCOMPARE(fileBytes(), before);
        // The refusal must neither delete an existing file nor create a missing one.
        QCOMPARE(QFile::exists(UserDefaults::standardPath()), !emptyList);
    }

    // Each command that changes the list says so in one line with the timer's row, as alert does; one that
    // finds the timer as asked already changes nothing and says nothing. Tea runs at row 0, Egg is paused at
    // row 1.
    void eachChangeSaysWhatItDid_data() {
        // Each row runs against a fresh list: Tea running with an end one minute after kNow, Egg
        // paused with 100 s left.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");
        QTest::newRow("add") << QStringList{"add", "--title", "Jam", "--duration", "0:10:00"}
                             << "Added timer 2.\n";
        QTest::newRow("add at the next row") << QStringList{"add", "--row", "2"} << "Added timer 2.\n";
        QTest::newRow("change") << QStringList{"change", "--row", "1", "--title", "Duck egg"}
                                << "Changed timer 1.\n";
        QTest::newRow("remove") << QStringList{"remove", "--row", "0"} << "Removed timer 0.\n";
        QTest::newRow("pause") << QStringList{"pause", "--row", "0"} << "Paused timer 0.\n";
        QTest::newRow("resume") << QStringList{"resume", "--row", "1"} << "Resumed timer 1.\n";
        QTest::newRow("restart") << QStringList{"restart", "--row=0"} << "Restarted timer 0.\n";
        QTest::newRow("a pause of a paused timer") << QStringList{"pause", "--row", "1"} << "";
        QTest::newRow("a resume of a running timer") << QStringList{"resume", "--row", "0"} << "";
    }
    // Empty strings in timerEnds and timerStates mark slots with no end or no state, in step with
    // timerArray's rows.
    void eachChangeSaysWhatItDid() {
        QFETCH(QStringList, arguments);
        const QVariantMap egg = record("Egg", "00:05:00", kRed, "0.7", "300", false, 1);
        writeSettings(
            {{"timerArray", QVariantList{record("Tea", "00:01:00", kWhite, "0.7", "60", false, 0), egg}},
             {"timerEnds", QVariantList{kNow + 60.0, QString()}},
             {"timerStates",
              QVariantList{
                  QString(),
                  QVariantMap{{"timer", egg}, {"paused", 100.0}, {"repeat", false}, {"round", 1}}}}});
        // Run at kNow, so Tea's end is still ahead and a resume of row 0 finds it running.
        const ClockRun run = runClockAtNow(QStringList{"timer"} + arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // QTEST compares against the "out" column of the current row.
        QTEST(run.out, "out");
    }

    // A hundred timers: the command line holds the list to the same number as the editor and the companion.
    void aFullListTakesNoMore() {
        // Rows 0 to 99, the most the list may hold.
        QVariantList timers;
        for (int i = 0; i < 100; ++i)
            timers << record(QStringLiteral("T%1").arg(i), "00:01:00", kWhite, "0.7", "60", false, i);
        writeSettings({{"timerArray", timers}});
        const QByteArray before = fileBytes();
        // The hundredth timer is refused with exit 2 before any write, so the file keeps its
        // bytes.
        const ClockRun run = runClock({"timer", "add", "--title", "One more"}, true);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, QStringLiteral("tindral-clock timer: add: the list holds 100 timers, the most the "
                                         "companion runs at once\n"));
        QCOMPARE(fileBytes(), before);
    }

    // With no program running and no bus: the list is stored and kept, and change keeps what it is not given.
    void theListIsStoredWithoutAnyProgram() {
        // Every command of this test stores through the file alone; a later command reads what the
        // earlier ones wrote.
        QCOMPARE(runClockAtNow({"timer", "add", "--title", "Tea", "--duration", "0:05:00", "--color",
                                "#ff0000", "--ic"})
                     .status,
                 0);
        QCOMPARE(runClockAtNow({"timer", "add", "--title", "Egg", "--duration", "0:00:30"}).status, 0);
        // Only the title is given, so red, IC and the five-minute duration stay from the first
        // add.
        QCOMPARE(runClockAtNow({"timer", "change", "--row", "0", "--title", "Green tea"}).status, 0);
        const QVariantMap file = settings();
        QCOMPARE(file.value("timerArray"),
                 QVariant(QVariantList{record("Green tea", "00:05:00", kRed, "0.7", "300", true, 0),
                                       record("Egg", "00:00:30", kWhite, "0.7", "30", false, 1)}));
        // 300 IC seconds end at the 74th real second (300 - 73 x 45/11 is 1.36, the next step goes below 1).
        // The command's clock starts at kNow and runs on while it works.
        QVERIFY(endsAreAbout(file.value("timerEnds"), {kNow + 74, kNow + 30}));

        // Removing row 0 drops its end too, leaving Egg's end, kNow + 30, as the only one.
        QCOMPARE(runClockAtNow({"timer", "remove", "--row", "0"}).status, 0);
        QVERIFY(endsAreAbout(settings().value("timerEnds"), {kNow + 30}));
    }

    // The list as lines and as JSON, at a fixed moment: running, waiting, done and unreadable timers.
    void theListTellsEachTimer() {
        // A kettle paused with 49.5 s left shows 00:00:50; a bell of 5 s that repeats, whose end was 12 s
        // ago in its first round, has ended three rounds since (at -12, -7 and -2 s) and is 2 s into its
        // fourth, 3 s left.
        const QVariantMap kettle = record("Kettle", "00:01:00", kWhite, "0.7", "60", false, 4);
        // A non-repeating kettle, a repeating bell; their states below give the paused time and
        // the round each starts from.
        const QVariantMap bell = record("Bell", "00:00:05", kWhite, "0.7", "5", false, 5);
        // Tea ends 120.5 s after kNow, listed as 121 s (00:02:01); Stew has no end and is listed
        // as waiting with its full duration; Egg is done; the string at row 3 is unreadable.
        writeSettings(
            {{"timerArray", QVariantList{record("Tea", "00:05:00", kWhite, "0.7", "300", false, 0),
                                         record("Stew", "111:06:40", kRed, "0.5", "400000", true, 1),
                                         record("Egg", "00:00:30", kWhite, "0.7", "0", false, 2, kDone),
                                         QStringLiteral("junk"), kettle, bell}},
             {"timerEnds",
              QVariantList{kNow + 120.5, QString(), QString(), QString(), QString(), kNow - 12.0}},
             {"timerStates",
              QVariantList{QString(), QString(), QString(), QString(),
                           QVariantMap{{"timer", kettle}, {"paused", 49.5}, {"repeat", false}, {"round", 1}},
                           QVariantMap{{"timer", bell}, {"repeat", true}, {"round", 1}}}}});
        // The unreadable entry still lists, at its own row, and only a warning goes to standard
        // error; the exit status stays 0.
        const ClockRun lines = runClockAtNow({"timer", "list"});
        QCOMPARE(lines.status, 0);
        QCOMPARE(lines.out, QStringLiteral("0  00:02:01  running  real  Tea\n"
                                           "1  111:06:40  waiting  IC  Stew\n"
                                           "2  00:00:00  done  real  Egg\n"
                                           "3  --:--:--  unreadable\n"
                                           "4  00:00:50  paused  real  Kettle\n"
                                           "5  00:00:03  running  real  Bell (repeats, round 4)\n"));
        QCOMPARE(lines.err,
                 QStringLiteral("tindral-clock timer: The settings file's \"timerArray\" entry 3 cannot be "
                                "read: it is a string, not a timer record; it keeps its place, as a "
                                "timer that does not run\n"));

        // The JSON form of the same list, read back as an array with one object per row,
        // unreadable ones included.
        const ClockRun json = runClockAtNow({"timer", "list", "--json"});
        QCOMPARE(json.status, 0);
        const QJsonArray timers = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(timers.size(), 6);
        // The whole first object is compared, so the JSON must carry exactly these keys; "end" is
        // the stored double, not rounded.
        QCOMPARE(timers[0].toObject(), (QJsonObject{{"row", 0},
                                                    {"title", "Tea"},
                                                    {"time", "00:05:00"},
                                                    {"ic", false},
                                                    {"state", "running"},
                                                    {"left", "00:02:01"},
                                                    {"leftSeconds", 121},
                                                    {"end", kNow + 120.5},
                                                    {"repeat", false},
                                                    {"round", 1},
                                                    {"color", "#ffffff"},
                                                    {"opacity", 0.7}}));
        QCOMPARE(timers[1].toObject().value("state"), QJsonValue("waiting"));
        QCOMPARE(timers[1].toObject().value("left"), QJsonValue("111:06:40"));
        // QJsonValue() is null, not undefined, so a waiting timer's object must hold "end" as null
        // rather than leave it out.
        QCOMPARE(timers[1].toObject().value("end"), QJsonValue());
        QCOMPARE(timers[1].toObject().value("color"), QJsonValue("#ff0000"));
        QCOMPARE(timers[2].toObject().value("state"), QJsonValue("done"));
        // An unreadable row has only row, state and the problem text, without the fields of a
        // record.
        QCOMPARE(timers[3].toObject(), (QJsonObject{{"row", 3},
                                                    {"state", "unreadable"},
                                                    {"problem", "it is a string, not a timer record"}}));
        QCOMPARE(timers[4].toObject().value("state"), QJsonValue("paused"));
        QCOMPARE(timers[4].toObject().value("left"), QJsonValue("00:00:50"));
        // A paused timer has no end either; its time left comes from the stored paused seconds.
        QCOMPARE(timers[4].toObject().value("end"), QJsonValue());
        QCOMPARE(timers[5].toObject().value("state"), QJsonValue("running"));
        QCOMPARE(timers[5].toObject().value("repeat"), QJsonValue(true));
        QCOMPARE(timers[5].toObject().value("round"), QJsonValue(4));
        QCOMPARE(timers[5].toObject().value("leftSeconds"), QJsonValue(3));
    }

    // Help goes to standard output with exit 0, and its first line names the list command.
    void helpNamesTheCommands() {
        const ClockRun run = runClock({"timer", "--help"}, true);
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("Usage: tindral-clock timer list [--json]\n")));
        QCOMPARE(run.err, QString());
    }

    // What a companion on the bus hears from the command, with no display anywhere.
    void theCommandPostsOnTheSessionBus() {
        // One observer with an empty name hears every notification this test expects; waitForBus
        // comes before the first run so no posting is missed.
        DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
        QList<Notification> heard;
        const int token =
            center.addObserver(QString(), [&](const Notification &note) { heard.append(note); });
        QVERIFY(center.waitForBus());

        // Add posts the new record itself as userInfo, built with the editor's defaults.
        const ClockRun run = runClock({"timer", "add", "--title", "Tea", "--duration", "00:00:03"}, true);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // QTRY_COMPARE processes events and retries until the count is reached or its timeout
        // passes, since notifications arrive asynchronously.
        QTRY_COMPARE(heard.size(), 1);
        QCOMPARE(heard[0].name, QStringLiteral("TNDAddTimer"));
        QCOMPARE(heard[0].userInfo, record("Tea", "00:00:03", kWhite, "0.7", "3", false, 0));

        // Change posts the new record under "timerInfo" together with the row it replaces.
        QCOMPARE(runClock({"timer", "change", "--row", "0", "--duration", "0:01:00"}, true).status, 0);
        QTRY_COMPARE(heard.size(), 2);
        QCOMPARE(heard[1].name, QStringLiteral("TNDChangeTimer"));
        QCOMPARE(heard[1].userInfo,
                 (QVariantMap{{"timerInfo", record("Tea", "00:01:00", kWhite, "0.7", "60", false, 0)},
                              {"rowIndex", qint64(0)}}));

        // The actions on one timer: each posts its own notification with the row; a pause of a paused timer
        // posts nothing.
        const QVariantMap row0{{"rowIndex", qint64(0)}};
        QCOMPARE(runClock({"timer", "pause", "--row", "0"}, true).status, 0);
        // The second pause finds the timer paused, posts nothing, and still exits 0; four runs
        // therefore give three more notifications.
        QCOMPARE(runClock({"timer", "pause", "--row", "0"}, true).status, 0);
        QCOMPARE(runClock({"timer", "resume", "--row", "0"}, true).status, 0);
        QCOMPARE(runClock({"timer", "restart", "--row=0"}, true).status, 0);
        QTRY_COMPARE(heard.size(), 5);
        QCOMPARE(heard[2].name, QStringLiteral("TNDPauseTimer"));
        QCOMPARE(heard[2].userInfo, row0);
        QCOMPARE(heard[3].name, QStringLiteral("TNDResumeTimer"));
        QCOMPARE(heard[3].userInfo, row0);
        QCOMPARE(heard[4].name, QStringLiteral("TNDRestartTimer"));
        QCOMPARE(heard[4].userInfo, row0);

        // Remove also posts only the row.
        QCOMPARE(runClock({"timer", "remove", "--row", "0"}, true).status, 0);
        QTRY_COMPARE(heard.size(), 6);
        QCOMPARE(heard[5].name, QStringLiteral("TNDRemoveTimer"));
        QCOMPARE(heard[5].userInfo, row0);
        // The observer's lambda captures the local list, so it is removed before that list goes
        // out of scope.
        center.removeObserver(token);
    }

    // Pause, resume and restart as the store keeps them: a repeating timer paused 10 s after it was added
    // keeps its 50 s left and no end; resumed 100 s later, it counts to an end 50 s on; a pause of a paused
    // timer stores nothing; a timer that has ended cannot be paused, and restart starts it from its whole
    // duration. Each command's clock starts at the moment given and runs on a little while it works.
    void theActionsKeepTheirStateInTheStore() {
        // Tea repeats, so its state records the record, repeat and round 1; Egg does not repeat,
        // and its state slot is an empty string.
        QCOMPARE(
            runClockAtNow({"timer", "add", "--title", "Tea", "--duration", "0:01:00", "--repeat"}).status, 0);
        QCOMPARE(runClockAtNow({"timer", "add", "--title", "Egg", "--duration", "0:00:30"}).status, 0);
        const QVariantMap tea = record("Tea", "00:01:00", kWhite, "0.7", "60", false, 0);
        QVariantMap file = settings();
        QCOMPARE(file.value("timerStates"),
                 QVariant(QVariantList{QVariantMap{{"timer", tea}, {"repeat", true}, {"round", qint64(1)}},
                                       QString()}));
        QVERIFY(endsAreAbout(file.value("timerEnds"), {kNow + 60, kNow + 30}));

        // Paused with 49.5 s left, shown as 00:00:50. Each run's clock starts at its moment when the run
        // reads it, a little after the run began, so the time left is 49.5 s give or take those moments.
        QCOMPARE(runClockAt(kNow + 10.5, {"timer", "pause", "--row", "0"}).status, 0);
        file = settings();
        const QVariantMap paused = file.value("timerStates").toList().value(0).toMap();
        QCOMPARE(paused.value("repeat"), QVariant(true));
        QVERIFY2(paused.value("paused").toDouble() > 45.0 && paused.value("paused").toDouble() < 50.0,
                 qPrintable(paused.value("paused").toString()));
        // A paused timer keeps no end; its slot holds an empty string.
        QCOMPARE(file.value("timerEnds").toList().value(0), QVariant(QString()));
        const QByteArray pausedBytes = fileBytes();
        // A second pause ten seconds later must leave the stored time left, and every other byte,
        // untouched.
        const ClockRun again = runClockAt(kNow + 20, {"timer", "pause", "--row", "0"});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.err, QString());
        QCOMPARE(fileBytes(), pausedBytes);
        // Twenty seconds after the pause the list still shows 00:00:50, since a paused timer does
        // not count down.
        QVERIFY(runClockAt(kNow + 30, {"timer", "list"})
                    .out.startsWith(QStringLiteral("0  00:00:50  paused  real  Tea (repeats, round 1)\n")));

        // Resumed at kNow + 100 with about 49.5 s left, the end lands near kNow + 149.5, inside
        // the window from kNow + 146; Egg's end is still the one written at add.
        QCOMPARE(runClockAt(kNow + 100, {"timer", "resume", "--row", "0"}).status, 0);
        file = settings();
        QVERIFY(endsAreAbout(file.value("timerEnds"), {kNow + 146, kNow + 30}));
        // Resuming removes the paused key instead of storing it as zero.
        QVERIFY(!file.value("timerStates").toList().value(0).toMap().contains("paused"));

        // Egg ended, as the companion marks it.
        QVariantList records = file.value("timerArray").toList();
        // Marks Egg done and clears its end by hand, writing the file back as the companion would
        // leave it.
        records[1] = record("Egg", "00:00:30", kWhite, "0.7", "30", false, 1, kDone);
        QVariantList ends = file.value("timerEnds").toList();
        ends[1] = QString();
        file.insert("timerArray", records);
        file.insert("timerEnds", ends);
        writeSettings(file);
        const QByteArray before = fileBytes();
        // Refused with exit 1, not the 2 of bad arguments: the arguments parse, the stored state
        // forbids the pause.
        const ClockRun refused = runClockAtNow({"timer", "pause", "--row", "1"});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.err,
                 QStringLiteral(
                     "tindral-clock timer: pause: the timer at row 1 has ended; Restart starts it again\n"));
        QCOMPARE(fileBytes(), before);
        // Resume of an ended timer is refused the same way.
        QCOMPARE(runClockAtNow({"timer", "resume", "--row", "1"}).status, 1);

        // Restart at kNow + 100 clears done and sets an end the whole 30 s on, near kNow + 130,
        // while Tea's end stays near kNow + 146.
        QCOMPARE(runClockAt(kNow + 100, {"timer", "restart", "--row", "1"}).status, 0);
        file = settings();
        QCOMPARE(file.value("timerArray").toList().value(1),
                 QVariant(record("Egg", "00:00:30", kWhite, "0.7", "30", false, 1)));
        QVERIFY(endsAreAbout(file.value("timerEnds"), {kNow + 146, kNow + 130}));
    }
};

QTEST_GUILESS_MAIN(TestTimerCommand)
#include "tst_timerCommand.moc"
