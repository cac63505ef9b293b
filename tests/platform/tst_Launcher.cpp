/*
 * Tests Launcher, which checks whether something is at a path, finds the program inside an
 * application folder and starts programs detached, answering with shell-style statuses: 0 started,
 * 126 could not start, 127 nothing there. initTestCase builds one temporary tree of application
 * folders, programs and other files for every test. init swaps the start step for a function that
 * records each program and its arguments in m_started instead of running anything, and cleanup
 * undoes it with Launcher::reset. The two real-start tests call reset themselves so that a shell
 * script actually runs, and that script reports its arguments through a marker file.
 */
#include "platform/desktop/Launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Programs in a temporary folder: an application folder with its program, one without, one whose program
// cannot be run, one whose "program" is a folder, a plain program file and a file that is no program.
class TestLauncher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    // Goes back to the real start step, so the recording function, which holds this, is not kept
    // between tests.
    void cleanup() { Launcher::reset(); }

    void checkPathAsksWhetherSomethingIsThere_data();
    void checkPathAsksWhetherSomethingIsThere();
    void executableOfAnApplicationFolder_data();
    void executableOfAnApplicationFolder();
    void openApplicationStatuses_data();
    void openApplicationStatuses();
    void aFailedStartCouldNotStart();
    void aRealStartRunsTheProgramDetached();
    void aRealStartOfAFileThatIsNoProgramFails();

private:
    // Joins a relative name onto the temporary folder with one slash.
    QString path(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    void write(const QString &relative, const QByteArray &text, bool executable);

    // One folder for the whole test case, deleted with its contents when the object goes.
    QTemporaryDir m_dir;
    QList<QStringList> m_started; // program first, then its arguments
};

// Makes the parent folders first, so names nested several levels deep can be written in one call.
void TestLauncher::write(const QString &relative, const QByteArray &text, bool executable) {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile file(path(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // setPermissions replaces every bit, so the file is readable and writable by its owner only,
    // plus run rights when asked.
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    QVERIFY(file.setPermissions(permissions));
}

void TestLauncher::initTestCase() {
    QVERIFY(m_dir.isValid());
    // The program writes its arguments, one a line, into started.txt beside it.
    const QByteArray script =
        "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/started.tmp\"\n"
        "mv \"$(dirname \"$0\")/started.tmp\" \"$(dirname \"$0\")/started.txt\"\n";
    // An application folder NAME.app holding its program NAME, plus a resource file beside it.
    write(QStringLiteral("Tindral.app/Tindral"), script, true);
    write(QStringLiteral("Tindral.app/Resources/x.png"), "", false);
    // The same shape but with no Empty program inside.
    write(QStringLiteral("Empty.app/Resources/x.png"), "", false);
    // The script is there but lacks the run bit, so it cannot be started.
    write(QStringLiteral("Locked.app/Locked"), script, false);
    // A folder stands where the program file would be.
    QVERIFY(QDir().mkpath(path(QStringLiteral("Hollow.app/Hollow"))));
    // A folder without the .app suffix that still holds a program of its own name.
    write(QStringLiteral("Plain/Plain"), script, true);
    write(QStringLiteral("bin/tool"), script, true);
    write(QStringLiteral("notes.txt"), "just text\n", false);
    // The link points at "nowhere", which is never made, so it dangles.
    QVERIFY(QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("dangling"))));
}

void TestLauncher::init() {
    // Any warning is a failure; patterns last for one test function, so set them anew for each.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Cleared per test, so each comparison sees only this test's starts.
    m_started.clear();
    Launcher::setStartFunction([this](const QString &program, const QStringList &arguments) {
        m_started << (QStringList{program} + arguments);
        // Reporting success makes openApplication answer 0 without starting anything.
        return true;
    });
}

void TestLauncher::checkPathAsksWhetherSomethingIsThere_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("status");
    QTest::newRow("a folder") << "Tindral.app" << 0;
    QTest::newRow("a file") << "notes.txt" << 0;
    // Status 127 is for nothing at the path; anything there, folder or file, gives 0.
    QTest::newRow("nothing") << "Missing.app" << 127;
    // A dangling link counts as nothing, so the check follows the link to its target.
    QTest::newRow("a symbolic link to nothing") << "dangling" << 127;
}

void TestLauncher::checkPathAsksWhetherSomethingIsThere() {
    QFETCH(QString, relative);
    QFETCH(int, status);
    QCOMPARE(Launcher::checkPath(path(relative)), status);
}

void TestLauncher::executableOfAnApplicationFolder_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("program");
    QTest::newRow("NAME.app holds NAME") << "Tindral.app"
                                         << "Tindral.app/Tindral";
    // Without the suffix the folder still holds a program of its own name: Plain/Plain.
    QTest::newRow("a folder without the suffix holds its own name") << "Plain"
                                                                    << "Plain/Plain";
    QTest::newRow("a trailing slash changes nothing") << "Tindral.app/"
                                                      << "Tindral.app/Tindral";
    QTest::newRow("a program file stands for itself") << "bin/tool"
                                                      << "bin/tool";
}

void TestLauncher::executableOfAnApplicationFolder() {
    QFETCH(QString, relative);
    QFETCH(QString, program);
    // The result is compared after cleanPath, so doubled or trailing separators do not matter.
    QCOMPARE(QDir::cleanPath(Launcher::executableOf(path(relative))), path(program));
}

void TestLauncher::openApplicationStatuses_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("started"); // the program started, if any
    QTest::addColumn<QString>("warning");

    // A start succeeds with status 0 and is recorded with the full program path and no arguments.
    QTest::newRow("an application folder starts its program") << "Tindral.app" << 0 << "Tindral.app/Tindral"
                                                              << "";
    QTest::newRow("a program file starts itself") << "bin/tool" << 0 << "bin/tool"
                                                  << "";
    // Nothing there gives 127 without a warning.
    QTest::newRow("nothing there is not found") << "Missing.app" << 127 << ""
                                                << "";
    // 126 and a warning naming both the folder and the program path it expected inside it.
    QTest::newRow("a folder without its program could not start")
        << "Empty.app" << 126 << ""
        << "Cannot start .*Empty.app: .*Empty.app/Empty is not a program that can be run";
    QTest::newRow("a program that may not be run could not start")
        << "Locked.app" << 126 << ""
        << "Cannot start .*Locked.app: .*Locked is not a program that can be run";
    QTest::newRow("a folder in the program's place could not start")
        << "Hollow.app" << 126 << ""
        << "Cannot start .*Hollow.app: .*Hollow is not a program that can be run";
    // A file without the run bit is not taken as a program and gives 126.
    QTest::newRow("a file that is no program could not start")
        << "notes.txt" << 126 << ""
        << "Cannot start .*notes.txt: .*notes.txt is not a program that can be run";
}

void TestLauncher::openApplicationStatuses() {
    QFETCH(QString, relative);
    QFETCH(int, status);
    QFETCH(QString, started);
    QFETCH(QString, warning);
    // Rows with no warning text expect none, and any warning there fails through init's pattern.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QCOMPARE(Launcher::openApplication(path(relative)), status);
    const QList<QStringList> expected =
        started.isEmpty() ? QList<QStringList>() : QList<QStringList>{{path(started)}};
    QCOMPARE(m_started, expected);
}

void TestLauncher::aFailedStartCouldNotStart() {
    // A start function that reports failure gives 126 from both calls, and no ignoreMessage is
    // set, so this path must not warn.
    Launcher::setStartFunction([](const QString &, const QStringList &) { return false; });
    QCOMPARE(Launcher::openApplication(path(QStringLiteral("Tindral.app"))), 126);
    QCOMPARE(Launcher::startDetached(path(QStringLiteral("bin/tool")), {QStringLiteral("-x")}), 126);
}

void TestLauncher::aRealStartRunsTheProgramDetached() {
    // The real start step, so the script below actually runs.
    Launcher::reset();
    const QString marker = path(QStringLiteral("Plain/started.txt"));
    // Removing a marker left by an earlier run means the wait below sees only this run's file.
    QFile::remove(marker);
    // "two words" and "$HOME" come back as one line each and unchanged, so the arguments reach the
    // program one by one, without being split or expanded.
    QCOMPARE(Launcher::startDetached(path(QStringLiteral("Plain/Plain")),
                                     {QStringLiteral("two words"), QStringLiteral("$HOME")}),
             0);
    // The script writes a temporary file and renames it, so started.txt appears only once it is
    // complete; the wait allows up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("two words\n$HOME\n"));
}

void TestLauncher::aRealStartOfAFileThatIsNoProgramFails() {
    Launcher::reset();
    // The script without the run bit fails with a permission error in the warning, and status 126.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot start .*Locked: .*denied")));
    QCOMPARE(Launcher::startDetached(path(QStringLiteral("Locked.app/Locked"))), 126);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot start .*Missing: .*")));
    // startDetached gives 126 even when nothing is at the path, where openApplication gives 127.
    QCOMPARE(Launcher::startDetached(path(QStringLiteral("Missing.app/Missing"))), 126);
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_Launcher.moc"
