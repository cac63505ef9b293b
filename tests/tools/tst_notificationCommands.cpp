/*
 * Tests the tindral-clock post and listen commands end to end, each run as its own program. Most
 * tests start a Listener, which runs listen in a QProcess and waits for its "listening for" line
 * on standard error. They then run post as a separate program and compare, line for line, what
 * listen prints on standard output. withoutTime replaces each line's "time" with T so that lines
 * compare exactly, while the times themselves are checked against kNow, which initTestCase writes
 * to the now file that withFixedNow hands to every program. Other tests end a private bus under a
 * listener, send a malformed signal straight over the session bus, or point the bus address at a
 * path that does not exist, and check exit statuses and one-line messages.
 */
#include "programRun.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

// The path comes from the build-time macro TINDRAL_BIN_DIR; Listener starts this binary directly,
// while runTindralClock is used for one-shot runs.
const QString kProgram = QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock");

// The wall clock of the programs the test starts (TINDRAL_TEST_NOW_FILE): 2001-09-09 01:46:40 UTC, running on
// from there.
constexpr double kNow = 1000000000.0;

// Starts from the system environment by default, so a caller can take the result and add variables
// such as LANGUAGE or DBUS_SESSION_BUS_ADDRESS on top; initTestCase has already written kNow into
// the file named here.
QProcessEnvironment withFixedNow(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
    environment.insert(QStringLiteral("TINDRAL_TEST_NOW_FILE"), nowFile());
    return environment;
}

// A line listen printed, with its "time" taken out into `time` and written T in the line.
QString withoutTime(const QString &line, double *time) {
    // Static, so the pattern is built once for all lines. It needs the ", " after the number, so
    // only a time followed by another field is matched: `"time": 1000000003.5, ` gives
    // 1000000003.5 and becomes `"time": T, `. When nothing matches, the line comes back unchanged
    // and *time keeps the caller's value.
    static const QRegularExpression field(QStringLiteral("\"time\": ([-+.0-9e]+), "));
    const QRegularExpressionMatch match = field.match(line);
    if (!match.hasMatch())
        return line;
    *time = match.captured(1).toDouble();
    // `line` is a const reference, so the replacement is made on a copy.
    QString shown = line;
    return shown.replace(match.capturedStart(1), match.capturedLength(1), QStringLiteral("T"));
}

// A `tindral-clock listen` in a program of its own, ready once it says it is listening.
class Listener {
public:
    // The process is started but not awaited here; every test calls waitUntilListening or
    // waitForErrorLine before posting, so nothing is posted before listen reports that it listens.
    explicit Listener(const QStringList &names = {},
                      const QProcessEnvironment &environment = withFixedNow()) {
        m_process.setProcessEnvironment(environment);
        m_process.start(kProgram, QStringList{QStringLiteral("listen")} + names);
    }
    // A failed QCOMPARE returns early from the test, so the destructor is what kills a listen
    // still running; it then waits up to 10 s for it to end.
    ~Listener() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // False when no such line came: each wait for more output gives up after 30 s, and the wait
    // also ends when the process ends.
    bool waitUntilListening() { return !waitForErrorLine("tindral-clock listen: listening for ").isEmpty(); }

    // The next line on standard error that begins with `start`, or nothing when none comes. Other lines are
    // kept for errors().
    QByteArray waitForErrorLine(const char *start) {
        // Selects standard error as the channel that canReadLine and readLine use. Lines before
        // the wanted one go to m_errors, so a test comparing errors() with an empty string still
        // sees them.
        m_process.setReadChannel(QProcess::StandardError);
        for (;;) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine();
                if (line.startsWith(start))
                    return line;
                m_errors += line;
            }
            // waitForReadyRead returns false on timeout or when the process has ended; without
            // this return the loop would never end.
            if (!m_process.waitForReadyRead(30000))
                return {};
        }
    }

    // The next lines heard, with their "time" written T; every time heard lies in `times`.
    QStringList takeLines(int count, QList<double> *times = nullptr) {
        // Switches back to standard output, which waitForErrorLine may have left on standard
        // error.
        m_process.setReadChannel(QProcess::StandardOutput);
        QStringList lines;
        while (lines.size() < count) {
            while (lines.size() < count && m_process.canReadLine()) {
                double time = -1;
                // chopped(1) drops the newline that canReadLine guaranteed. Lines without a time
                // field record -1 in `times`.
                lines << withoutTime(QString::fromUtf8(m_process.readLine()).chopped(1), &time);
                if (times)
                    *times << time;
            }
            // With fewer than `count` lines after 30 s of silence, the short list is returned, so
            // the caller's QCOMPARE fails showing what did arrive.
            if (lines.size() < count && !m_process.waitForReadyRead(30000))
                break;
        }
        return lines;
    }

    // Sends the given signal (SIGTERM or SIGINT in these tests) to the process id. The tests
    // expect 0, so listen must leave normally on both signals rather than die from them.
    int stop(int signal) {
        ::kill(pid_t(m_process.processId()), signal);
        return waitForEnd();
    }

    int waitForEnd() {
        // Death by a signal counts as CrashExit, so -1 separates it from every exit code listen
        // returns itself, as does a run still going after 30 s.
        if (!m_process.waitForFinished(30000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

    // Reads what is left without waiting; once the process has ended, this is everything it
    // printed and no test has taken.
    QString remainingOutput() { return QString::fromUtf8(m_process.readAllStandardOutput()); }
    // Puts the lines skipped by waitForErrorLine before whatever is still unread on standard
    // error.
    QString errors() { return QString::fromUtf8(m_errors + m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QByteArray m_errors;
};

// The timer record as post takes it, with windowColor as a {"$base64": ...} object that post turns
// into data; kTimerRecordOut is the same record as listen prints it, keys in sorted order and the
// data shown as its base64 text.
const char kTimerRecordJson[] = R"({"title": "Tea", "time": "00:05:00", "done": "", )"
                                R"("windowColor": {"$base64": "Af//////////AAA="}, "transparency": "0.7", )"
                                R"("totalSeconds": "300", "ic": true, "rowIndex": 0})";
const char kTimerRecordOut[] =
    R"({"done": "", "ic": true, "rowIndex": 0, "time": "00:05:00", "title": "Tea", )"
    R"("totalSeconds": "300", "transparency": "0.7", "windowColor": "Af//////////AAA="})";

// Lines expected from tests that have no data rows; T stands where withoutTime put it.
const char kTurnedOnLine[] = R"({"name": "TNDTurnedOn", "time": T, "userInfo": {}})";
const char kWentAwayLine[] = R"({"name": "TNDWentAway", "time": T, "userInfo": {}})";
const char kRemoveTimerLine[] = R"({"name": "TNDRemoveTimer", "time": T, "userInfo": {"rowIndex": 0}})";

// Expected lines and rows of JSON, kept out of the test class for easier reading. (moc misreads a backslash
// before a quote inside a raw string, so the row with escapes is written without one.)
void kindRows() {
    // Two columns: the arguments after "post", and the one line listen is expected to print, with
    // T for the time.
    QTest::addColumn<QStringList>("post");
    QTest::addColumn<QString>("line");
    // Bare KEY=VALUE arguments are typed by their text: "15" and "-5" become integers, "2." and
    // "1e3" doubles printed 2.0 and 1000.0, true and false booleans, an empty value an empty
    // string, and the 20-digit number a double printed 1e+20. The output lists keys in sorted
    // order.
    QTest::newRow("values typed by their look")
        << QStringList{"--any",   "TNDUpdateTimerInterval",
                       "i=15",    "n=-5",
                       "r=0.7",   "d=2.",
                       "e=1e3",   "t=true",
                       "f=false", "s=hello world",
                       "empty=",  "huge=99999999999999999999"}
        << R"({"name": "TNDUpdateTimerInterval", "time": T, "userInfo": {"d": 2.0, "e": 1000.0, "empty": "", "f": false, )"
           R"("huge": 1e+20, "i": 15, "n": -5, "r": 0.7, "s": "hello world", "t": true}})";
    // An empty key before := makes the JSON object the whole user info rather than the value of
    // one key.
    QTest::newRow("a new timer: the record is the whole user info")
        << QStringList{"TNDAddTimer", QStringLiteral(":=") + kTimerRecordJson}
        << QStringLiteral(R"({"name": "TNDAddTimer", "time": T, "userInfo": %1})").arg(kTimerRecordOut);
    QTest::newRow("a changed timer: the record nested under timerInfo")
        << QStringList{"TNDChangeTimer", QStringLiteral("timerInfo:=") + kTimerRecordJson, "rowIndex=0"}
        << QStringLiteral(
               R"({"name": "TNDChangeTimer", "time": T, "userInfo": {"rowIndex": 0, "timerInfo": %1}})")
               .arg(kTimerRecordOut);
    // --any may come after the name and values. JSON keeps integer 1 apart from double 1.0,
    // -0.5e-3 prints as -5e-04, and an empty $base64 object prints as "".
    QTest::newRow("JSON keeps every kind")
        << QStringList{"x", R"(v:=[1, 1.0, -0.5e-3, "1", true, [], {}, {"$base64": ""}])", "--any"}
        << R"({"name": "x", "time": T, "userInfo": {"v": [1, 1.0, -5e-04, "1", true, [], {}, ""]}})";
    QTest::newRow("escapes and letters beyond ASCII")
        << QStringList{"--any", "x", "t:=\"say \\\"grün\\\" √\\n\\t\\u0001 \\ud83c\\udf19\""}
        << QStringLiteral("{\"name\": \"x\", \"time\": T, \"userInfo\": {\"t\": \"say \\\"grün\\\" "
                          "√\\n\\t\\u0001 🌙\"}}");
    // The whole object sets b to 2 and the later b=3 replaces it.
    QTest::newRow("later arguments win") << QStringList{"--any", "x", R"(:={"a": 1, "b": 2})", "b=3"}
                                         << R"({"name": "x", "time": T, "userInfo": {"a": 1, "b": 3}})";
    QTest::newRow("no details") << QStringList{"TNDGoAway"}
                                << R"({"name": "TNDGoAway", "time": T, "userInfo": {}})";
    QTest::newRow("a period the programs take") << QStringList{"TNDUpdateTimerInterval", "updateInterval=15"}
                                                << R"({"name": "TNDUpdateTimerInterval", "time": T, )"
                                                   R"("userInfo": {"updateInterval": 15}})";
    // A JSON string holding digits stays a string; post does not turn it into a number.
    QTest::newRow("a text holding a whole number, which the programs take")
        << QStringList{"TNDUpdateICSecondsOffset", R"(icSecondsOffset:="-60")"}
        << R"({"name": "TNDUpdateICSecondsOffset", "time": T, "userInfo": {"icSecondsOffset": "-60"}})";
    QTest::newRow("keys no program reads go along")
        << QStringList{"TNDShowTimers", "page=alerts", "from=a script"}
        << R"({"name": "TNDShowTimers", "time": T, "userInfo": {"from": "a script", "page": "alerts"}})";
}

// What post refuses, as the programs that hear it would not take it as it is, and how the same goes out with
// --any. (The refusal line, then the line listen prints of what --any sent.)
void refusalRows() {
    // Three columns: the arguments after "post", the refusal line on standard error (the test adds
    // its newline), and the line listen prints when the same arguments go out with --any.
    QTest::addColumn<QStringList>("post");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("line");
    const QString anyway = QStringLiteral("; --any sends it all the same");
    // The name differs from a known one only in letter case, so the refusal suggests that name;
    // the next row, close to none, points to --help instead.
    QTest::newRow("an unknown name")
        << QStringList{"tndupdatetimerinterval", "updateInterval=5"}
        << R"(tindral-clock post: "tndupdatetimerinterval" is not a notification of Tindral (did you mean )"
           R"(TNDUpdateTimerInterval?); --any sends it all the same)"
        << R"({"name": "tndupdatetimerinterval", "time": T, "userInfo": {"updateInterval": 5}})";
    QTest::newRow("a name far from every one")
        << QStringList{"Hello"}
        << R"(tindral-clock post: "Hello" is not a notification of Tindral (see --help); --any sends it all )"
           R"(the same)"
        << R"({"name": "Hello", "time": T, "userInfo": {}})";
    QTest::newRow("the companion's name inside itself")
        << QStringList{"doneTimer"}
        << R"(tindral-clock post: "doneTimer" is not a notification of Tindral (did you mean TNDDoneTimer?); )"
           R"(--any sends it all the same)"
        << R"({"name": "doneTimer", "time": T, "userInfo": {}})";
    QTest::newRow("a wrong type")
        << QStringList{"TNDUpdateTimerInterval", "updateInterval=fast"}
        << QStringLiteral(
               R"(tindral-clock post: TNDUpdateTimerInterval not sent: "updateInterval" is "fast", )"
               R"(not an integer from 1 to 86400 (seconds))") +
               anyway
        << R"({"name": "TNDUpdateTimerInterval", "time": T, "userInfo": {"updateInterval": "fast"}})";
    QTest::newRow("out of range")
        << QStringList{"TNDUpdateTimerInterval", "updateInterval=-3"}
        << QStringLiteral(R"(tindral-clock post: TNDUpdateTimerInterval not sent: "updateInterval" is -3, )"
                          R"(below 1)") +
               anyway
        << R"({"name": "TNDUpdateTimerInterval", "time": T, "userInfo": {"updateInterval": -3}})";
    // 3000000000 is above 2147483647, the largest 32-bit signed integer, which this refusal names.
    QTest::newRow("an offset beyond 32 bits")
        << QStringList{"TNDUpdateICSecondsOffset", "icSecondsOffset=3000000000"}
        << QStringLiteral(R"(tindral-clock post: TNDUpdateICSecondsOffset not sent: "icSecondsOffset" is )"
                          R"(3000000000, above 2147483647)") +
               anyway
        << R"({"name": "TNDUpdateICSecondsOffset", "time": T, "userInfo": {"icSecondsOffset": 3000000000}})";
    QTest::newRow("the value under the settings file's key")
        << QStringList{"TNDUpdateTimerInterval", "updateTimerInterval=5"}
        << QStringLiteral(R"(tindral-clock post: TNDUpdateTimerInterval not sent: it has no )"
                          R"("updateInterval")") +
               anyway
        << R"({"name": "TNDUpdateTimerInterval", "time": T, "userInfo": {"updateTimerInterval": 5}})";
    QTest::newRow("a row that is a word")
        << QStringList{"TNDRemoveTimer", "rowIndex=first"}
        << QStringLiteral(
               R"(tindral-clock post: TNDRemoveTimer not sent: its "rowIndex" is a string, not an )"
               R"(integer)") +
               anyway
        << R"({"name": "TNDRemoveTimer", "time": T, "userInfo": {"rowIndex": "first"}})";
    QTest::newRow("a row below 0")
        << QStringList{"TNDDoneTimer", "rowIndex=-1"}
        << QStringLiteral(
               R"(tindral-clock post: TNDDoneTimer not sent: its "rowIndex" is -1, not a position )"
               R"(in a list)") +
               anyway
        << R"({"name": "TNDDoneTimer", "time": T, "userInfo": {"rowIndex": -1}})";
    QTest::newRow("a change without its record")
        << QStringList{"TNDChangeTimer", "rowIndex=0"}
        << QStringLiteral(R"(tindral-clock post: TNDChangeTimer not sent: it has no "timerInfo")") + anyway
        << R"({"name": "TNDChangeTimer", "time": T, "userInfo": {"rowIndex": 0}})";
    // The refused record lacks both title and windowColor, but the refusal names only title.
    QTest::newRow("a timer record without its title")
        << QStringList{"TNDAddTimer", R"(:={"time": "00:05:00", "done": "", "transparency": "0.7", )"
                                      R"("totalSeconds": "300", "ic": true, "rowIndex": 0})"}
        << QStringLiteral(R"(tindral-clock post: TNDAddTimer not sent: the timer record has no "title")") +
               anyway
        << R"({"name": "TNDAddTimer", "time": T, "userInfo": {"done": "", "ic": true, "rowIndex": 0, )"
           R"("time": "00:05:00", "totalSeconds": "300", "transparency": "0.7"}})";
    QTest::newRow("a page the pane does not have")
        << QStringList{"TNDShowTimers", "page=calendar"}
        << QStringLiteral(R"(tindral-clock post: TNDShowTimers not sent: its "page" names no page of the )"
                          R"(Timers/Alerts pane (calendar))") +
               anyway
        << R"({"name": "TNDShowTimers", "time": T, "userInfo": {"page": "calendar"}})";
}

// Two columns: the whole argument list, subcommand included, and the exact message on standard
// error without its newline.
void usageErrorRows() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << QStringList{"post"}
                             << "tindral-clock post: the notification's name is missing";
    QTest::newRow("an option") << QStringList{"post", "--name", "x"}
                               << "tindral-clock post: unknown option --name (see --help)";
    QTest::newRow("a value where the name goes")
        << QStringList{"post", "rowIndex=1"}
        << "tindral-clock post: the first argument is the notification's name, not rowIndex=1";
    QTest::newRow("a bare word") << QStringList{"post", "x", "word"}
                                 << "tindral-clock post: word is neither KEY=VALUE nor KEY:=JSON";
    QTest::newRow("no key") << QStringList{"post", "x", "=1"}
                            << "tindral-clock post: =1 has no key before the '='";
    // Positions count characters of the JSON text from 1: in {"a": } the brace is 1, the quotes 2
    // and 4, the colon 5, the space 6, and the closing brace, where a value was due, 7.
    QTest::newRow("broken JSON")
        << QStringList{"post", "x", R"(k:={"a": })"}
        << R"(tindral-clock post: the value of "k" is not JSON: a value expected at )"
           R"(character 7)";
    QTest::newRow("JSON cut short")
        << QStringList{"post", "x", R"(k:=[1, 2)"}
        << R"(tindral-clock post: the value of "k" is not JSON: ',' or ']' expected )"
           R"(at the end)";
    // In "1 2" the value 1 is character 1 and the stray 2 is character 3.
    QTest::newRow("text after the JSON")
        << QStringList{"post", "x", "k:=1 2"}
        << R"(tindral-clock post: the value of "k" is not JSON: more text after )"
           R"(the value at character 3)";
    QTest::newRow("null")
        << QStringList{"post", "x", "k:=null"}
        << R"(tindral-clock post: the value of "k" is not JSON: null, which cannot be sent or )"
           R"(stored, at character 1)";
    // The second "a" begins at character 10 of {"a": 1, "a": 2}, counting its opening quote.
    QTest::newRow("a key twice")
        << QStringList{"post", "x", R"(k:={"a": 1, "a": 2})"}
        << R"(tindral-clock post: the value of "k" is not JSON: the key "a" given twice )"
           R"(at character 10)";
    QTest::newRow("data that is not base64")
        << QStringList{"post", "x", R"(k:={"$base64": "**"})"}
        << R"(tindral-clock post: the value of "k" is not JSON: data (a )"
           R"({"$base64": ...} ending here) that is not a base64 string at )"
           R"(the end)";
    QTest::newRow("whole user info not an object")
        << QStringList{"post", "x", ":=[1]"}
        << "tindral-clock post: the user info after := is not a JSON "
           "object";
    QTest::newRow("whole user info not JSON")
        << QStringList{"post", "x", ":={"}
        << "tindral-clock post: the user info is not JSON: a key in double "
           "quotes expected at the end";
    QTest::newRow("listen option") << QStringList{"listen", "--all"}
                                   << "tindral-clock listen: unknown option --all (see --help)";
    QTest::newRow("listen empty name")
        << QStringList{"listen", ""} << "tindral-clock listen: a notification's name is empty";
}

} // namespace

class TestNotificationCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests, so every program started later reads the same starting moment;
    // Truncate removes any longer content left in the file.
    void initTestCase() {
        QFile now(nowFile());
        QVERIFY(now.open(QIODevice::WriteOnly | QIODevice::Truncate));
        now.write("1000000000\n");
    }

    // Any warning fails the test, including one printed by QProcess or QDBus during a run.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Every line says when it was heard, on the listener's own clock: here the fixed moment, run on by the
    // seconds the test took.
    void postedNotificationReachesListenWithItsKinds_data() { kindRows(); }
    void postedNotificationReachesListenWithItsKinds() {
        QFETCH(QStringList, post);
        QFETCH(QString, line);
        Listener listener;
        QVERIFY(listener.waitUntilListening());
        const ProgramRun posted = runTindralClock(QStringList{QStringLiteral("post")} + post);
        QCOMPARE(posted.err, QString());
        QCOMPARE(posted.status, 0);
        QList<double> times;
        QCOMPARE(listener.takeLines(1, &times), QStringList{line});
        // The listener's clock runs on from kNow, so the heard time may not lie before it; the 600
        // s bound allows for the seconds the test took.
        QVERIFY2(times.first() >= kNow && times.first() < kNow + 600,
                 qPrintable(QString::number(times.first())));
        QCOMPARE(listener.stop(SIGTERM), 0);
        QCOMPARE(listener.errors(), QString());
    }

    // Refused: exit status 2, one line, and nothing on the bus; the listener's first line is what --any then
    // sent as it was.
    void postSendsOnlyWhatTheProgramsTake_data() { refusalRows(); }
    void postSendsOnlyWhatTheProgramsTake() {
        QFETCH(QStringList, post);
        QFETCH(QString, refusal);
        QFETCH(QString, line);
        Listener listener;
        QVERIFY(listener.waitUntilListening());
        const ProgramRun refused = runTindralClock(QStringList{QStringLiteral("post")} + post);
        // A refusal exits with status 2 and exactly one line, and prints nothing on standard
        // output.
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.err, refusal + u'\n');
        QCOMPARE(refused.out, QString());
        // The same arguments again with --any in front. takeLines takes the listener's first line,
        // so anything the refused run had sent would show here in place of `line`.
        const ProgramRun sent =
            runTindralClock(QStringList{QStringLiteral("post"), QStringLiteral("--any")} + post);
        QCOMPARE(sent.err, QString());
        QCOMPARE(sent.status, 0);
        QCOMPARE(listener.takeLines(1), QStringList{line});
        QCOMPARE(listener.stop(SIGTERM), 0);
        QCOMPARE(listener.errors(), QString());
    }

    // What listen prints is for scripts, and so is the line that says it listens (a script waits for it):
    // in German both are as they are without a language.
    void listenIsTheSameInGerman_data() { kindRows(); }
    void listenIsTheSameInGerman() {
        QFETCH(QStringList, post);
        QFETCH(QString, line);
        // LANGUAGE=de would translate messages that are translated at all; the rows and the
        // listening line must stay the same.
        QProcessEnvironment german = withFixedNow();
        german.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        Listener listener({}, german);
        // The shorter prefix takes the listening line itself, so the whole line is compared,
        // including "every notification" for a listen given no names.
        QCOMPARE(listener.waitForErrorLine("tindral-clock listen: "),
                 QByteArray("tindral-clock listen: listening for every notification\n"));
        QCOMPARE(runTindralClock(QStringList{QStringLiteral("post")} + post).status, 0);
        QCOMPARE(listener.takeLines(1), QStringList{line});
        QCOMPARE(listener.stop(SIGTERM), 0);
        QCOMPARE(listener.errors(), QString());
    }

    void listenHearsOnlyTheNamesGiven() {
        Listener listener({QStringLiteral("TNDTurnedOn"), QStringLiteral("TNDWentAway")});
        QVERIFY(listener.waitUntilListening());
        for (const QStringList &post :
             {QStringList{"TNDGoAway"}, QStringList{"TNDTurnedOn"}, QStringList{"TNDDoneTimer", "rowIndex=0"},
              QStringList{"TNDWentAway"}})
            QCOMPARE(runTindralClock(QStringList{QStringLiteral("post")} + post).status, 0);
        // Only the two named notifications come out, in the order they were posted.
        QCOMPARE(listener.takeLines(2), (QStringList{kTurnedOnLine, kWentAwayLine}));
        QCOMPARE(listener.stop(SIGINT), 0);
        // After SIGINT the process has ended, so an empty rest shows TNDGoAway and TNDDoneTimer
        // were never printed.
        QCOMPARE(listener.remainingOutput(), QString());
        QCOMPARE(listener.errors(), QString());
    }

    // The bus of the test's own dbus-daemon, ended under a listener: it says so and leaves with status 1,
    // within a second of the bus's end.
    void listenEndsWhenTheBusGoesAway() {
        QProcess daemon;
        // startBusDaemon gives the new bus's address, or an empty string when the daemon did not
        // start.
        const QString address = startBusDaemon(daemon);
        QVERIFY2(!address.isEmpty(), qPrintable(daemon.errorString()));
        QProcessEnvironment environment = withFixedNow();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        Listener listener({}, environment);
        QVERIFY(listener.waitUntilListening());

        QElapsedTimer sinceTheEnd;
        daemon.kill();
        // The timer starts right after kill, so the one-second bound below covers the daemon's end
        // as well as listen's report.
        sinceTheEnd.start();
        QVERIFY(daemon.waitForFinished(30000));
        const QByteArray said = listener.waitForErrorLine("tindral-clock listen: ");
        const qint64 saidAfter = sinceTheEnd.elapsed();
        QCOMPARE(said,
                 QByteArray("tindral-clock listen: the D-Bus session bus went away; nothing more can be "
                            "heard\n"));
        QVERIFY2(saidAfter < 1000, qPrintable(QStringLiteral("%1 ms").arg(saidAfter)));
        QCOMPARE(listener.waitForEnd(), 1);
        QCOMPARE(listener.errors(), QString());
        QCOMPARE(listener.remainingOutput(), QString());
    }

    void malformedNotificationIsRefusedAndListenGoesOn() {
        Listener listener;
        QVERIFY(listener.waitUntilListening());
        // Sent with the test's own bus connection rather than post, so the arguments can be two
        // strings, (ss), where listen expects a name and a dictionary.
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/tindral/Notifications"),
                                                         QStringLiteral("org.tindral.Notifications"),
                                                         QStringLiteral("Notification"));
        signal << QStringLiteral("TNDAddTimer") << QStringLiteral("not a dictionary");
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.send(signal));
        // A valid post after the malformed signal; when its line arrives first, listen has gone on
        // past the refusal.
        QCOMPARE(runTindralClock(
                     {QStringLiteral("post"), QStringLiteral("TNDRemoveTimer"), QStringLiteral("rowIndex=0")})
                     .status,
                 0);
        QCOMPARE(listener.takeLines(1), QStringList{kRemoveTimerLine});
        QCOMPARE(listener.stop(SIGTERM), 0);
        // The refusal names the sender by its unique bus name, which baseService gives for the
        // test's connection.
        QCOMPARE(listener.errors(),
                 QStringLiteral("tindral-clock listen: A notification from %1 was refused: its arguments are "
                                "(ss), not a name and a dictionary (sa{sv}).\n")
                     .arg(bus.baseService()));
    }

    void usageErrorsAreNamedInOneLine_data() { usageErrorRows(); }
    void usageErrorsAreNamedInOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const ProgramRun result = runTindralClock(arguments);
        // Usage errors exit with status 2, as refusals do, with one exact line on standard error
        // and nothing on standard output.
        QCOMPARE(result.status, 2);
        QCOMPARE(result.err, message + u'\n');
        QCOMPARE(result.out, QString());
    }

    void withoutABusNothingIsSent() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A bus address whose path does not exist, so neither command can reach a session bus.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent/bus"));
        const ProgramRun posted =
            runTindralClock({QStringLiteral("post"), QStringLiteral("TNDGoAway")}, environment);
        // Without a bus, post exits with status 1, not the 2 of usage errors. The part in
        // parentheses varies, so the message is matched by pattern.
        QCOMPARE(posted.status, 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^tindral-clock post: No D-Bus session bus \\(.+\\): "
                                                   "notifications are not sent to other programs\\.\n$"))
                     .match(posted.err)
                     .hasMatch(),
                 qPrintable(posted.err));
        const ProgramRun listened = runTindralClock({QStringLiteral("listen")}, environment);
        QCOMPARE(listened.status, 1);
        QCOMPARE(listened.err,
                 QStringLiteral("tindral-clock listen: there is no D-Bus session bus to listen to\n"));
    }
};

// The test class is declared in this .cpp file, so the moc output included below is what supplies
// its Q_OBJECT code.
QTEST_GUILESS_MAIN(TestNotificationCommands)
#include "tst_notificationCommands.moc"
