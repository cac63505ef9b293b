/*
 * Tests LoginItems, which puts a program among the login items by writing a desktop entry into an
 * autostart folder, and which finds and removes the entries there whose Exec runs just that
 * program. init gives each test a fresh temporary folder with an autostart folder inside, and
 * cleanup puts XDG_CONFIG_HOME back and deletes the folder. entryFor builds small entries, and
 * snapshot captures everything in a folder, so tests can check that add and remove change only the
 * program's own entries and leave every other file, link and folder as it was. The results seen
 * here are Added, AlreadyListed, Removed, NotListed and Failed, and each failure comes with a
 * warning.
 */
#include "platform/desktop/LoginItems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Nothing exists at this path; adding and recognising entries work from the text of the path
// alone.
const QString kProgram = QStringLiteral("/opt/Tindral.app/Resources/TindralMenu.app/TindralMenu");
const QString kOwnName = QStringLiteral("tindral-menu.desktop");

// The entry as it is written, for kProgram and the icon below.
const QByteArray kEntry = "[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tindral Menu\n"
                          "Comment=The in-game clock of Kestmoor in the status area\n"
                          "Exec=/opt/Tindral.app/Resources/TindralMenu.app/TindralMenu\n"
                          "TryExec=/opt/Tindral.app/Resources/TindralMenu.app/TindralMenu\n"
                          "Icon=/opt/Tindral.app/Resources/tindral_icon.png\n"
                          "Terminal=false\n";

// The Exec text goes in as given, so callers add any quotes or arguments themselves.
QByteArray entryFor(const QString &exec) {
    return "[Desktop Entry]\nType=Application\nName=Somebody's\nExec=" + exec.toUtf8() + "\n";
}

// Everything in a folder, hidden files included: a file by its bytes, a symbolic link by its target, a folder
// by a mark.
QMap<QString, QByteArray> snapshot(const QString &folder) {
    // A QMap keeps names sorted, so two snapshots compare equal however the listing was ordered.
    QMap<QString, QByteArray> items;
    const QDir dir(folder);
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Links are checked first because isDir follows a link, so a link to a folder would
        // otherwise be marked as a folder.
        if (info.isSymLink()) {
            items.insert(info.fileName(), "-> " + info.symLinkTarget().toUtf8());
        } else if (info.isDir()) {
            items.insert(info.fileName(), "<folder>");
        } else {
            QFile file(info.filePath());
            // A file that cannot be read is marked rather than failing the snapshot.
            items.insert(info.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
        }
    }
    return items;
}

} // namespace

class TestLoginItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void autostartFolderFollowsXdgConfigHome_data();
    void autostartFolderFollowsXdgConfigHome();
    void addWritesOneWholeEntry();
    void addQuotesThePathInExec_data();
    void addQuotesThePathInExec();
    void addingTwiceAddsNothing();
    void anEntryOfAnyNameThatRunsTheProgramCounts();
    void aTakenNameIsLeftAloneAndAnotherChosen_data();
    void aTakenNameIsLeftAloneAndAnotherChosen();
    void removeLeavesEveryOtherFile();
    void removeTakesEveryOwnEntry();
    void removeWithNothingListedWritesNothing();
    void addMakesTheFolder();
    void addFailsWhenTheFolderCannotBeMade();
    void onlyAWholePathIsAdded_data();
    void onlyAWholePathIsAdded();

private:
    QString entryPath(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    void write(const QString &name, const QByteArray &text);

    // A pointer, so that init can make a new folder for every test and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    // Saved in init and put back in cleanup, so a test that changes the variable does not affect
    // later ones.
    QByteArray m_savedConfigHome;
};

void TestLoginItems::init() {
    // Any warning is a failure; patterns last for one test function, so set them anew for each.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The autostart folder sits inside the temporary folder, so tests can also use sibling paths
    // such as the link target or a folder that is never made.
    m_folder = m_dir->filePath(QStringLiteral("autostart"));
    QVERIFY(QDir().mkpath(m_folder));
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
}

void TestLoginItems::cleanup() {
    qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    m_dir.reset();
}

void TestLoginItems::write(const QString &name, const QByteArray &text) {
    QFile file(entryPath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Checks that all the bytes were written.
    QCOMPARE(file.write(text), text.size());
}

void TestLoginItems::autostartFolderFollowsXdgConfigHome_data() {
    QTest::addColumn<QByteArray>("configHome"); // empty: unset
    QTest::addColumn<QString>("folder");        // "~" for the home folder
    // An absolute value is used with /autostart appended.
    QTest::newRow("an absolute path") << QByteArray("/srv/ann/config") << "/srv/ann/config/autostart";
    QTest::newRow("unset") << QByteArray() << "~/.config/autostart";
    // A relative value is ignored as the XDG base directory rules require, which gives the default
    // under the home folder.
    QTest::newRow("a relative path does not count") << QByteArray("config") << "~/.config/autostart";
}

void TestLoginItems::autostartFolderFollowsXdgConfigHome() {
    QFETCH(QByteArray, configHome);
    QFETCH(QString, folder);
    if (configHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
    folder.replace(QLatin1Char('~'), QDir::homePath());
    QCOMPARE(LoginItems::autostartFolder(), folder);
    // The constructor given only a program uses the same folder as autostartFolder.
    QCOMPARE(LoginItems(kProgram).folder(), folder);
}

void TestLoginItems::addWritesOneWholeEntry() {
    LoginItems items(kProgram, m_folder);
    items.setIconPath(QStringLiteral("/opt/Tindral.app/Resources/tindral_icon.png"));
    QCOMPARE(items.add(), LoginItems::Result::Added);
    // Nothing else is left behind, no temporary file either.
    const QMap<QString, QByteArray> expected{{kOwnName, kEntry}};
    QCOMPARE(snapshot(m_folder), expected);
    // This is rw-r--r--; the User flags repeat the Owner ones because the test process owns the
    // file.
    QCOMPARE(QFileInfo(entryPath(kOwnName)).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // listingEntries gives absolute paths of the entries that run the program.
    QCOMPARE(items.listingEntries(), QStringList{entryPath(kOwnName)});
}

void TestLoginItems::addQuotesThePathInExec_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QByteArray>("tryExec");
    // A space makes the Exec path quoted, while TryExec takes the path plain.
    QTest::newRow("spaces")
        << "/home/ann/My Apps/Tindral.app/Resources/TindralMenu.app/TindralMenu"
        << QByteArray("Exec=\"/home/ann/My Apps/Tindral.app/Resources/TindralMenu.app/TindralMenu\"")
        << QByteArray("TryExec=/home/ann/My Apps/Tindral.app/Resources/TindralMenu.app/TindralMenu");
    // Inside quotes a backslash and a dollar sign each get a backslash, then every backslash is
    // doubled again as the file's string escaping: a\b$c becomes a\\b\$c and then a\\\\b\\$c.
    QTest::newRow("a backslash and a dollar sign")
        << "/home/ann/a\\b$c/TindralMenu" << QByteArray(R"(Exec="/home/ann/a\\\\b\\$c/TindralMenu")")
        << QByteArray(R"(TryExec=/home/ann/a\\b$c/TindralMenu)");
    // A percent sign is doubled so that it is not read as a field code; with nothing else special,
    // no quotes are needed.
    QTest::newRow("a percent sign") << "/home/ann/100%/TindralMenu"
                                    << QByteArray("Exec=/home/ann/100%%/TindralMenu")
                                    << QByteArray("TryExec=/home/ann/100%/TindralMenu");
    // The quote gets a backslash inside quotes, and that backslash is then doubled: "x" becomes
    // \\"x\\".
    QTest::newRow("a double quote") << "/home/ann/\"x\"/TindralMenu"
                                    << QByteArray(R"(Exec="/home/ann/\\"x\\"/TindralMenu")")
                                    << QByteArray(R"(TryExec=/home/ann/"x"/TindralMenu)");
}

// The entry is written for the path as it is, and recognised again by it.
void TestLoginItems::addQuotesThePathInExec() {
    QFETCH(QString, program);
    QFETCH(QByteArray, exec);
    QFETCH(QByteArray, tryExec);
    LoginItems items(program, m_folder);
    QCOMPARE(items.add(), LoginItems::Result::Added);
    const QList<QByteArray> lines = snapshot(m_folder).value(kOwnName).split('\n');
    QVERIFY2(lines.contains(exec), lines.join('\n').constData());
    QVERIFY2(lines.contains(tryExec), lines.join('\n').constData());
    // The second add finds the entry it wrote, so the escaped Exec is read back to the same path.
    QCOMPARE(items.add(), LoginItems::Result::AlreadyListed);
    QCOMPARE(items.remove(), LoginItems::Result::Removed);
    // Removing takes the entry out and leaves the folder empty.
    QVERIFY(snapshot(m_folder).isEmpty());
}

void TestLoginItems::addingTwiceAddsNothing() {
    LoginItems items(kProgram, m_folder);
    QCOMPARE(items.add(), LoginItems::Result::Added);
    const auto before = snapshot(m_folder);
    // Kept to prove that the second add does not write the file again, even with the same bytes.
    const QDateTime modified = QFileInfo(entryPath(kOwnName)).lastModified();
    QCOMPARE(items.add(), LoginItems::Result::AlreadyListed);
    // A new object finds the entry too, so what counts as listed comes from the folder, not from
    // the object.
    QCOMPARE(LoginItems(kProgram, m_folder).add(), LoginItems::Result::AlreadyListed);
    QCOMPARE(snapshot(m_folder), before);
    QCOMPARE(QFileInfo(entryPath(kOwnName)).lastModified(), modified);
}

// A desktop entry the user made for the program under a name of their own keeps it from being added twice,
// and it is the program's login item: taking the program out removes it, and nothing else.
void TestLoginItems::anEntryOfAnyNameThatRunsTheProgramCounts() {
    write(QStringLiteral("my-clock.desktop"),
          entryFor(QStringLiteral("\"") + kProgram + QStringLiteral("\"")));
    const auto before = snapshot(m_folder);
    LoginItems items(kProgram, m_folder);
    QCOMPARE(items.listingEntries(), QStringList{entryPath(QStringLiteral("my-clock.desktop"))});
    QCOMPARE(items.add(), LoginItems::Result::AlreadyListed);
    QCOMPARE(snapshot(m_folder), before);
    // Written after the check, to show that remove leaves another program's entry alone.
    write(QStringLiteral("other.desktop"), entryFor(QStringLiteral("/usr/bin/other")));
    QCOMPARE(items.remove(), LoginItems::Result::Removed);
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{QStringLiteral("other.desktop")});
}

void TestLoginItems::aTakenNameIsLeftAloneAndAnotherChosen_data() {
    QTest::addColumn<QByteArray>(
        "occupant"); // the text of tindral-menu.desktop; "link" and "folder" as named
    QTest::newRow("an entry for a copy elsewhere")
        << entryFor(QStringLiteral("/home/ann/Old/Tindral.app/Resources/TindralMenu.app/TindralMenu"));
    // Extra arguments mean the entry is not the program alone, so it does not count.
    QTest::newRow("an entry for the program with arguments")
        << entryFor(kProgram + QStringLiteral(" --quiet"));
    // An unclosed quote cannot be read as a command and does not count.
    QTest::newRow("an entry with an open quote") << entryFor(QStringLiteral("\"") + kProgram);
    QTest::newRow("an entry without Exec") << QByteArray("[Desktop Entry]\nType=Application\nName=Nothing\n");
    QTest::newRow("a file that is no desktop entry") << QByteArray("\x89PNG\r\n\x1a\nnot an entry at all");
    // Two Exec lines, both for the program, still do not count.
    QTest::newRow("an entry for the program twice over")
        << (entryFor(kProgram) + "Exec=" + kProgram.toUtf8() + "\n");
    // "link" and "folder" are markers that the test turns into a link or a folder under the taken
    // name.
    QTest::newRow("a symbolic link to nothing") << QByteArray("link");
    QTest::newRow("a folder") << QByteArray("folder");
}

void TestLoginItems::aTakenNameIsLeftAloneAndAnotherChosen() {
    QFETCH(QByteArray, occupant);
    if (occupant == "link")
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("nowhere")), entryPath(kOwnName)));
    else if (occupant == "folder")
        QVERIFY(QDir().mkdir(entryPath(kOwnName)));
    else
        write(kOwnName, occupant);
    // Everything as it was before add; later the folder must look like this again.
    auto expected = snapshot(m_folder);

    LoginItems items(kProgram, m_folder);
    // The occupant does not count as an entry for the program.
    QVERIFY(items.listingEntries().isEmpty());
    QCOMPARE(items.add(), LoginItems::Result::Added);
    auto after = snapshot(m_folder);
    QVERIFY(after.contains(QStringLiteral("tindral-menu-2.desktop")));
    QCOMPARE(after.take(QStringLiteral("tindral-menu-2.desktop")).split('\n').value(4),
             "Exec=" + kProgram.toUtf8());
    // With the new entry taken out, the rest of the folder matches the snapshot from before add.
    QCOMPARE(after, expected);

    QCOMPARE(items.remove(), LoginItems::Result::Removed);
    // remove takes only the -2 entry; the occupant stays.
    QCOMPARE(snapshot(m_folder), expected);
}

void TestLoginItems::removeLeavesEveryOtherFile() {
    // Other files around the entry: another program's entry, an own-style name for another path,
    // text holding the path, and an entry with the right Exec but a .bak suffix.
    write(QStringLiteral("org.example.Mail.desktop"), entryFor(QStringLiteral("/usr/bin/mail-app %U")));
    write(QStringLiteral("tindral-menu-3.desktop"), entryFor(QStringLiteral("/elsewhere/TindralMenu")));
    write(QStringLiteral("notes.txt"), kProgram.toUtf8());
    write(QStringLiteral("TindralMenu.desktop.bak"), entryFor(kProgram));
    const auto others = snapshot(m_folder);

    LoginItems items(kProgram, m_folder);
    QCOMPARE(items.add(), LoginItems::Result::Added);
    // add writes exactly one new file and touches no other.
    QCOMPARE(snapshot(m_folder).size(), others.size() + 1);
    QVERIFY(snapshot(m_folder).contains(kOwnName));
    QCOMPARE(items.remove(), LoginItems::Result::Removed);
    // The .bak copy with the program's Exec is left in place, so only .desktop files are taken as
    // entries.
    QCOMPARE(snapshot(m_folder), others);
}

// Two entries of its own, say from two starts at the same moment: both go.
void TestLoginItems::removeTakesEveryOwnEntry() {
    // Both this entry and the -4 one run the program.
    write(kOwnName, entryFor(kProgram));
    write(QStringLiteral("tindral-menu-4.desktop"), entryFor(kProgram));
    // An own-style name does not count when the entry runs something else.
    write(QStringLiteral("tindral-menu-5.desktop"), entryFor(QStringLiteral("/elsewhere/TindralMenu")));
    LoginItems items(kProgram, m_folder);
    QCOMPARE(items.remove(), LoginItems::Result::Removed);
    QCOMPARE(snapshot(m_folder).keys(), QStringList{QStringLiteral("tindral-menu-5.desktop")});
}

void TestLoginItems::removeWithNothingListedWritesNothing() {
    // The own name, but for another program, so nothing is listed and remove answers NotListed.
    write(QStringLiteral("tindral-menu.desktop"), entryFor(QStringLiteral("/elsewhere/TindralMenu")));
    const auto before = snapshot(m_folder);
    QCOMPARE(LoginItems(kProgram, m_folder).remove(), LoginItems::Result::NotListed);
    QCOMPARE(snapshot(m_folder), before);

    const QString missing = m_dir->filePath(QStringLiteral("no/such/autostart"));
    // When the folder does not exist, remove answers NotListed and does not make it.
    QCOMPARE(LoginItems(kProgram, missing).remove(), LoginItems::Result::NotListed);
    // Not even the top folder of the path was made.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("no"))));
}

void TestLoginItems::addMakesTheFolder() {
    const QString folder = m_dir->filePath(QStringLiteral("fresh/config/autostart"));
    // add makes every missing folder level before writing.
    QCOMPARE(LoginItems(kProgram, folder).add(), LoginItems::Result::Added);
    QVERIFY(QFileInfo(folder + QLatin1Char('/') + kOwnName).isFile());
}

void TestLoginItems::addFailsWhenTheFolderCannotBeMade() {
    // A file named blocker stands where a folder of the path would have to be made.
    write(QStringLiteral("blocker"), "a file where a folder would have to be");
    const QString folder = entryPath(QStringLiteral("blocker/autostart"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "Cannot add .*TindralMenu to the login items: cannot make "
                                           "the folder .*blocker/autostart")));
    // add answers Failed, and the warning names the program and the folder it could not make.
    QCOMPARE(LoginItems(kProgram, folder).add(), LoginItems::Result::Failed);
}

void TestLoginItems::onlyAWholePathIsAdded_data() {
    QTest::addColumn<QString>("program");
    // An empty program path is refused like a relative one.
    QTest::newRow("no path") << "";
    QTest::newRow("a relative path") << "Tindral.app/Resources/TindralMenu.app/TindralMenu";
}

void TestLoginItems::onlyAWholePathIsAdded() {
    QFETCH(QString, program);
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("Cannot add \"%1\" to the login items: not an absolute path")
                               .arg(QRegularExpression::escape(program))));
    QCOMPARE(LoginItems(program, m_folder).add(), LoginItems::Result::Failed);
    // A refused add writes nothing at all.
    QVERIFY(snapshot(m_folder).isEmpty());
}

// No GUI is needed; the test works on files and environment variables only.
QTEST_GUILESS_MAIN(TestLoginItems)
#include "tst_LoginItems.moc"
