// tindral-clock and the companion, started on a settings file that is damaged, built to do harm or not a
// file at all: each run ends by itself within seconds with an exit status (never a signal), says what is
// wrong, and leaves the user's files where and what they were.
#include "../hostileFiles.h"
#include "platform/bus/DistributedNotificationCenter.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <utility>

#include <sys/stat.h>

namespace {

// The clock under test is the one in the build tree, found through the TINDRAL_BIN_DIR path fixed
// at compile time, so no install is needed before this test runs.
const QString kClock = QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock");
// The companion is started from inside the built bundle's Resources folder, at the same place the
// main program would look for it.
const QString kCompanion = QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app/TindralMenu");
// The guard against a hang, far above what a run takes even under the sanitizers.
constexpr int kPatienceMs = 20000;

// Damaged rows hold bytes the programs reject, and a forced set puts them aside as one
// Tindral.plist.damaged-* copy. NotAFile rows put something other than a regular file at the path,
// and set refuses with status 1. The Fine row loads, and a set keeps no copy.
enum class Fate { Damaged, NotAFile, Fine };

// The result of one clock run; status stays -1 only if it is never filled, and ended is false when
// the patience guard had to kill the run.
struct Run {
    bool ended = false;    // within kPatienceMs
    bool bySignal = false; // crashed or was killed
    int status = -1;
    QString out;
    QString err;
};

// Waits at most kPatienceMs for the clock. A run that outlives it is killed and reaped, so that
// the exit status and whatever output it gave can still be read.
Run runClock(const QStringList &arguments) {
    QProcess process;
    process.start(kClock, arguments);
    Run run;
    run.ended = process.waitForFinished(kPatienceMs);
    if (!run.ended) {
        process.kill();
        // With no argument this waits Qt's default of 30 seconds for the killed process to be
        // reaped.
        process.waitForFinished();
    }
    // A killed run reports CrashExit too, so a hang shows as both ended false and bySignal true.
    run.bySignal = process.exitStatus() != QProcess::NormalExit;
    run.status = process.exitCode();
    // Standard output and standard error are read only after the process is gone, so each holds
    // everything the run wrote.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestHostileSettings : public QObject {
    Q_OBJECT

private:
    // initTestCase refuses to run if this is empty, because clearConfig deletes every entry of
    // this folder before and after each row.
    QString m_config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QString m_path = m_config + QStringLiteral("/Tindral.plist");
    // A folder outside the config folder, used by the link-to-a-folder row; clearConfig removes it
    // as well, so no row sees another's folder.
    QString m_elsewhere = qEnvironmentVariable("HOME") + QStringLiteral("/a folder");
    // One listener for the whole test case, so m_turnedOn counts across rows and each row compares
    // against the count it found before starting the companion.
    std::unique_ptr<DistributedNotificationCenter> m_listener;
    int m_turnedOn = 0;

    void clearConfig() {
        QDir config(m_config);
        const auto entries =
            config.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            // QFileInfo::isDir follows links, so a link to a folder counts as a folder here. The
            // isSymLink check sends it to QFile::remove, which deletes the link itself and never
            // empties its target through it.
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        QDir(m_elsewhere).removeRecursively();
    }

    // Puts the row's thing at the settings path; the bytes of a file, empty for what is not a file.
    QByteArray make(const QString &kind) {
        // The path in the local 8-bit encoding, needed by the POSIX calls mkfifo and lstat.
        const QByteArray name = QFile::encodeName(m_path);
        QByteArray bytes;
        // Only the five file kinds produce bytes; every other kind leaves bytes empty and is
        // matched by the branches after the write.
        if (kind == QLatin1String("NUL string"))
            bytes = HostileFiles::nulInXmlString();
        else if (kind == QLatin1String("deep XML"))
            bytes = HostileFiles::deepXml(50000);
        else if (kind == QLatin1String("deep binary"))
            bytes = HostileFiles::deepBinaryChain(120000);
        else if (kind == QLatin1String("shared references"))
            bytes = HostileFiles::sharedReferences(30);
        else if (kind == QLatin1String("long binary list"))
            bytes = HostileFiles::longBinaryList(100000);
        // The choice between writing a file and making a non-file rests on the bytes being
        // non-empty, so each generator above must return at least one byte.
        if (!bytes.isEmpty()) {
            QFile file(m_path);
            // A short write counts as a failure too; qFatal stops the whole run rather than test
            // against a half-made file.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write %s", name.constData());
        } else if (kind == QLatin1String("FIFO")) {
            // An open for reading of a FIFO blocks until a writer appears, so a program that tried
            // it would run into the kPatienceMs guard.
            if (::mkfifo(name.constData(), 0600) != 0)
                qFatal("cannot make a FIFO");
        } else if (kind == QLatin1String("link to a folder")) {
            // The settings path becomes a link to m_elsewhere, and a file with known contents goes
            // inside it, so the set step can prove the folder was left alone.
            if (!QDir().mkpath(m_elsewhere) || !QFile::link(m_elsewhere, m_path))
                qFatal("cannot make the folder and its link");
            QFile inside(m_elsewhere + QStringLiteral("/inside.txt"));
            if (!inside.open(QIODevice::WriteOnly) || inside.write("kept") != 4)
                qFatal("cannot write into the folder");
        } else if (kind == QLatin1String("link loop")) {
            // The first link is made dangling, since other.plist does not exist yet; the second
            // closes the loop. lstat on m_path still succeeds, because it does not follow links.
            const QString other = m_config + QStringLiteral("/other.plist");
            if (!QFile::link(other, m_path) || !QFile::link(m_path, other))
                qFatal("cannot make the loop");
        }
        // The Damaged case compares the kept copy against these bytes; for non-file kinds they are
        // empty and go unused.
        return bytes;
    }

    static void verifyEnded(const Run &run, const char *what) {
        // The signal message carries at most the last 2000 characters of the run's standard error,
        // where its last words are.
        QVERIFY2(run.ended, what);
        QVERIFY2(!run.bySignal, qPrintable(QStringLiteral("%1 ended by a signal: %2")
                                               .arg(QString::fromLatin1(what), run.err.right(2000))));
    }

private Q_SLOTS:
    void initTestCase() {
        // Required, because clearConfig would otherwise empty whatever folder an empty path names.
        QVERIFY(!m_config.isEmpty());
        // A separately named session-bus connection, apart from the default one.
        m_listener = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")));
        m_listener->addObserver(QStringLiteral("TNDTurnedOn"),
                                [this](const Notification &) { ++m_turnedOn; });
        // Waited for once, before any row, so the observer is in place before the first companion
        // can announce itself.
        QVERIFY(m_listener->waitForBus());
    }

    // Each row starts from an empty config folder.
    void init() { clearConfig(); }
    // Each row also leaves one behind, so no hostile thing outlasts its row.
    void cleanup() { clearConfig(); }

    void hostileSettingsPath_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // what stderr says; empty when the file is fine
        QTest::addColumn<int>("fate");
        // The kind is both the row's name and the text make() compares against, so a new row needs
        // a branch there with exactly the same words. Fate goes into the data as an int and is
        // cast back in the test.
        const auto row = [](const char *kind, const char *message, Fate fate) {
            QTest::newRow(kind) << QString::fromLatin1(kind) << QString::fromUtf8(message) << int(fate);
        };
        row("NUL string", "(it holds a NUL byte, which XML does not allow (at line 1))", Fate::Damaged);
        row("deep XML", "(it is nested deeper than 256 levels (at line 1))", Fate::Damaged);
        // Only contains is used on Damaged rows, so the expected text may be any part of what the
        // program writes.
        row("deep binary",
            "(it is nested deeper than 256 levels (at “k” → item 0 → item 0 → … → item 0 → item 0 "
            "→ item 0))",
            Fate::Damaged);
        // Matched with contains, like every Damaged row, so this text is enough as the start of
        // the program's sentence.
        row("shared references", "(it holds more than 1000000 values, shared references counted each time",
            Fate::Damaged);
        // An empty message makes the --title step require an empty standard error and skips the
        // companion's message check.
        row("long binary list", "", Fate::Fine);
        // For NotAFile rows the set step drops the first and last character, which are the
        // parentheses, and appends a clause. For example, "(it is a loop of symbolic links)"
        // becomes "it is a loop of symbolic links, so it was left as it is".
        row("FIFO", "(it is a named pipe (FIFO), not a regular file)", Fate::NotAFile);
        row("link to a folder", "(it is a symbolic link to a folder, not to a regular file)", Fate::NotAFile);
        row("link loop", "(it is a loop of symbolic links)", Fate::NotAFile);
    }

    void hostileSettingsPath() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(int, fate);
        const QByteArray bytes = make(kind);
        // lstat records the entry at the path itself, not its target: the link or the FIFO. This
        // proves make() produced something, and gives the inode and mode the NotAFile case
        // compares against.
        struct stat before {};
        QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &before), 0);

        // Whatever lies at the path, --title must still succeed with status 0 and print a title.
        const Run title = runClock({QStringLiteral("--title")});
        verifyEnded(title, "tindral-clock --title");
        QCOMPARE(title.status, 0);
        QVERIFY(!title.out.trimmed().isEmpty());
        if (message.isEmpty())
            QVERIFY2(title.err.isEmpty(), qPrintable(title.err));
        else
            QVERIFY2(title.err.contains(message), qPrintable(title.err.left(2000)));

        const Run get =
            runClock({QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("hostileList")});
        verifyEnded(get, "tindral-clock settings get");
        // The Fine row's file is expected to hold hostileList as a list whose printed form begins
        // 0, 1, 2, 3.
        if (Fate(fate) == Fate::Fine) {
            QCOMPARE(get.status, 0);
            QVERIFY(get.out.startsWith(QStringLiteral("[0, 1, 2, 3, ")));
        } else {
            // A settings get on a rejected file fails with status 1 and gives the same reason as
            // --title.
            QCOMPARE(get.status, 1);
            QVERIFY2(get.err.contains(message), qPrintable(get.err.left(2000)));
        }

        // The count is taken before the companion starts, so a TNDTurnedOn from an earlier row
        // cannot satisfy this row.
        const int turnedOn = m_turnedOn;
        QProcess companion;
        companion.start(kCompanion);
        QVERIFY(companion.waitForStarted());
        // The wait ends early if the companion quits. The next check then fails at once, instead
        // of the test waiting out the full kPatienceMs.
        QTRY_VERIFY_WITH_TIMEOUT(m_turnedOn > turnedOn || companion.state() == QProcess::NotRunning,
                                 kPatienceMs);
        QCOMPARE(companion.state(), QProcess::Running);
        // The companion must answer SIGTERM by exiting normally with 0; being ended by the signal
        // itself would show as CrashExit.
        companion.terminate();
        QVERIFY(companion.waitForFinished(kPatienceMs));
        QCOMPARE(companion.exitStatus(), QProcess::NormalExit);
        QCOMPARE(companion.exitCode(), 0);
        const QString companionErr = QString::fromUtf8(companion.readAllStandardError());
        if (!message.isEmpty())
            QVERIFY2(companionErr.contains(message), qPrintable(companionErr.left(2000)));
        // Whoever reads the log can tell which program said what.
        for (const auto &[said, prefix] : {std::pair{title.err, QStringLiteral("tindral-clock: ")},
                                           std::pair{get.err, QStringLiteral("tindral-clock settings: ")},
                                           std::pair{companionErr, QStringLiteral("TindralMenu: ")}}) {
            // Every non-empty line of each program's standard error must carry that program's
            // prefix; a Fine row's empty standard error passes trivially.
            for (const QString &line : said.split(u'\n', Qt::SkipEmptyParts))
                QVERIFY2(line.startsWith(prefix), qPrintable(line.left(2000)));
        }

        // The forced set is the step that puts a damaged file aside or refuses a non-file.
        const Run set = runClock({QStringLiteral("settings"), QStringLiteral("set"),
                                  QStringLiteral("--force"), QStringLiteral("someKey"), QStringLiteral("1")});
        verifyEnded(set, "tindral-clock settings set");
        const QStringList kept =
            QDir(m_config).entryList({QStringLiteral("Tindral.plist.damaged-*")}, QDir::Files | QDir::Hidden);
        switch (Fate(fate)) {
        case Fate::Damaged:
            QCOMPARE(set.status, 0);
            // init emptied the folder, so exactly one copy means this set made one and no more.
            QCOMPARE(kept.size(), 1);
            {
                QFile keptFile(m_config + u'/' + kept.first());
                QVERIFY(keptFile.open(QIODevice::ReadOnly));
                // The copy keeps the original bytes exactly, with nothing rewritten.
                QVERIFY(keptFile.readAll() == bytes);
            }
            break;
        case Fate::NotAFile: {
            QCOMPARE(set.status, 1);
            QVERIFY2(
                set.err.contains(message.mid(1).chopped(1) + QStringLiteral(", so it was left as it is")),
                qPrintable(set.err));
            QVERIFY(kept.isEmpty());
            struct stat after {};
            QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &after), 0);
            // The same inode and mode mean the entry at the path was not replaced. A FIFO swapped
            // for a regular file, or a link swapped for a copy, would change both.
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mode, before.st_mode);
            if (kind == QLatin1String("link to a folder")) {
                QFile inside(m_elsewhere + QStringLiteral("/inside.txt"));
                QVERIFY(inside.open(QIODevice::ReadOnly));
                QCOMPARE(inside.readAll(), QByteArray("kept"));
                // The link still names the same folder, beside the unchanged file inside it.
                QCOMPARE(QFileInfo(m_path).symLinkTarget(), m_elsewhere);
            }
            break;
        }
        case Fate::Fine: {
            QCOMPARE(set.status, 0);
            QVERIFY(kept.isEmpty());
            // A fresh read after the set shows the long list survived, so set rewrote the file
            // without losing the other key.
            const Run again =
                runClock({QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("hostileList")});
            verifyEnded(again, "tindral-clock settings get");
            QVERIFY(again.out.startsWith(QStringLiteral("[0, 1, 2, 3, ")));
            break;
        }
        }
    }
};

// QTEST_GUILESS_MAIN provides an event loop without widgets; QTRY_VERIFY and the bus observer need
// that loop.
QTEST_GUILESS_MAIN(TestHostileSettings)
#include "tst_HostileSettings.moc"
