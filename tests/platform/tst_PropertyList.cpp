/*
 * Tests for the settings property-list module: writing a value tree to an XML file and reading it
 * back, replacing a file through a temporary and a lock file kept beside it, updateDictionary's
 * read-edit-write in its two modes, setting damaged files aside under a time-stamped name, and
 * leaving alone any path that is not a regular file. Every row works inside one temporary folder.
 * init pins the clock and makes any warning fail the test unless it is first announced with
 * ignoreMessage. cleanup empties the folder after each row.
 */
#include "../fileSupport.h"
#include "../hostileFiles.h"
#include "platform/settings/PropertyList.h"
#include "platform/time/Clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <sys/stat.h>

namespace {

// The XML declaration and DOCTYPE the writer puts before the plist element; tests compare whole
// written files against it and build damaged inputs from it.
const QByteArray kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

} // namespace

class TestPropertyList : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so all rows share one folder; cleanup empties it rather
    // than making a new one.
    QTemporaryDir m_folder;
    // The settings file under test, set again by init for every row.
    QString m_path;

private Q_SLOTS:
    void init() {
        // The pattern matches any text, so every qWarning fails the row; the damaged-file tests
        // must call ignoreMessage before the warning comes.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(m_folder.isValid());
        m_path = m_folder.filePath(QStringLiteral("Tindral.plist"));
        // Removes any file left under this name before the row starts.
        QFile::remove(m_path);
        // 2023-11-14 22:13:20 UTC; the tests run with TZ=UTC.
        Clock::setNowFunction([] { return 1700000000.0; });
    }
    void cleanup() {
        // Undoes setNowFunction, so the next row starts from the clock as init sets it.
        Clock::reset();
        // Files, and the FIFOs, folders and links some cases leave.
        const QDir folder(m_folder.path());
        // Hidden and System are needed to see the lock file and the FIFO, which a plain file
        // filter would miss.
        const auto entries =
            folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            // isDir follows links, so a link to a folder would otherwise go to removeRecursively
            // and empty the folder it names; links are removed as links instead.
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }

    // One row per kind of value. The rows include edge cases a writer must escape or keep exact:
    // both qint64 limits, a control character, markup text, bytes holding zeros, and empty data.
    void everyKindOfValueSurvivesAWrite_data() {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("string with non-Latin letters")
            << QVariant(QStringLiteral("Kestmoor · Ke'Varra √ 月"));
        QTest::newRow("empty string") << QVariant(QString());
        QTest::newRow("string with a control character") << QVariant(QStringLiteral("a\x01z"));
        QTest::newRow("markup characters") << QVariant(QStringLiteral("<key>&amp;</key> ]]>"));
        QTest::newRow("negative integer") << QVariant(qint64(-120));
        QTest::newRow("largest integer") << QVariant(std::numeric_limits<qint64>::max());
        QTest::newRow("smallest integer") << QVariant(std::numeric_limits<qint64>::min());
        QTest::newRow("real") << QVariant(0.7);
        QTest::newRow("real with no fraction") << QVariant(2.0);
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("data with zero bytes") << QVariant(QByteArray("\x00\x01\xff\x00", 4));
        // An empty but non-null QByteArray, so the row checks that empty data comes back as data.
        QTest::newRow("empty data") << QVariant(QByteArray(""));
        QTest::newRow("date") << QVariant(
            QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), QTimeZone::utc()));
        QTest::newRow("nested list and dictionary") << QVariant(QVariantList{
            qint64(1), QStringLiteral("two"),
            QVariantMap{{QStringLiteral("three"), QVariantList{}}, {QStringLiteral("e"), QVariantMap{}}}});
    }
    // Each value is wrapped in a one-key dictionary, because only dictionaries are written as
    // whole files.
    void everyKindOfValueSurvivesAWrite() {
        QFETCH(QVariant, value);
        const QVariantMap tree{{QStringLiteral("value"), value}};
        QString problem;
        // On failure the writer's own reason is printed.
        QVERIFY2(PropertyList::writeFile(m_path, tree, &problem), qPrintable(problem));
        const PropertyList::DictionaryResult read = PropertyList::readDictionaryFile(m_path);
        QCOMPARE(read.status, PropertyList::Status::Ok);
        // Checked apart from the map comparison, because QVariant equality compares numbers across
        // types; the check catches 2.0 coming back as an integer or a qint64 coming back as a
        // double.
        QCOMPARE(read.dictionary.value(QStringLiteral("value")).typeId(), value.typeId());
        QCOMPARE(read.dictionary, tree);
    }

    // The second write must replace the first completely; only the settings file and its lock
    // remain, so the temporary used for the replacement is gone while the lock file stays.
    void writeReplacesTheFileAndLeavesNoTemporaryBehind() {
        QVERIFY(PropertyList::writeFile(m_path, QVariantMap{{QStringLiteral("a"), qint64(1)}}));
        QVERIFY(PropertyList::writeFile(m_path, QVariantMap{{QStringLiteral("b"), qint64(2)}}));
        QCOMPARE(*PropertyList::readDictionary(m_path), (QVariantMap{{QStringLiteral("b"), qint64(2)}}));
        const QStringList names = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QCOMPARE(names, (QStringList{QStringLiteral("Tindral.plist"), QStringLiteral("Tindral.plist.lock")}));
    }

    // Pins the exact bytes: tab-indented entries, a newline after each element, and a negative
    // integer written in decimal.
    void writtenFileIsXmlThatNamesEachValue() {
        QVERIFY(
            PropertyList::writeFile(m_path, QVariantMap{{QStringLiteral("icSecondsOffset"), qint64(-120)}}));
        QCOMPARE(readBytes(m_path), kXmlHead + "<plist version=\"1.0\">\n<dict>\n"
                                               "\t<key>icSecondsOffset</key>\n\t<integer>-120</integer>\n"
                                               "</dict>\n</plist>\n");
    }

    // The parent folders do not exist beforehand; the writer creates every level before it writes.
    void writeCreatesTheFolder() {
        const QString deep = m_folder.filePath(QStringLiteral("new/folder/Tindral.plist"));
        QVERIFY(PropertyList::writeFile(deep, QVariantMap{{QStringLiteral("a"), true}}));
        QCOMPARE(*PropertyList::readDictionary(deep), (QVariantMap{{QStringLiteral("a"), true}}));
        QDir(m_folder.filePath(QStringLiteral("new"))).removeRecursively();
    }

    // Sets owner read/write and group read on the old file; the new file must carry the same bits.
    void writeKeepsTheFilesPermissions() {
        writeBytes(m_path, PropertyList::toXml(QVariantMap{}));
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(PropertyList::writeFile(m_path, QVariantMap{{QStringLiteral("a"), true}}));
        // Masking with 0x0FFF drops the Owner bits (0xF000), which Qt derives from who runs the
        // process, and leaves the user, group and other bits set on the file.
        QCOMPARE(QFile::permissions(m_path) & 0x0FFF, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    }

    // The write must reach the file the link names and merge into it, while the link itself stays
    // a link.
    void writeThroughASymbolicLinkKeepsTheLink() {
        const QString real = m_folder.filePath(QStringLiteral("elsewhere.plist"));
        writeBytes(real, PropertyList::toXml(QVariantMap{{QStringLiteral("old"), true}}));
        QVERIFY(QFile::link(real, m_path));
        const auto result = PropertyList::updateDictionary(
            m_path, [](QVariantMap &d) { d.insert(QStringLiteral("new"), true); },
            PropertyList::WriteMode::CreateFile);
        QCOMPARE(result.outcome, PropertyList::WriteOutcome::Written);
        QVERIFY(QFileInfo(m_path).isSymLink());
        QCOMPARE(*PropertyList::readDictionary(real),
                 (QVariantMap{{QStringLiteral("old"), true}, {QStringLiteral("new"), true}}));
    }

    // The other keys must survive the edit, and the edited map returned must match what is now on
    // disk.
    void updateKeepsTheOtherKeys() {
        QVERIFY(PropertyList::writeFile(m_path,
                                        QVariantMap{{QStringLiteral("updateTimerInterval"), qint64(5)},
                                                    {QStringLiteral("lastVersion"), QStringLiteral("1.2")}}));
        const auto result = PropertyList::updateDictionary(
            m_path, [](QVariantMap &d) { d.insert(QStringLiteral("showTindralMenu"), true); },
            PropertyList::WriteMode::OnlyIfFileExists);
        QCOMPARE(result.outcome, PropertyList::WriteOutcome::Written);
        const QVariantMap expected{{QStringLiteral("updateTimerInterval"), qint64(5)},
                                   {QStringLiteral("lastVersion"), QStringLiteral("1.2")},
                                   {QStringLiteral("showTindralMenu"), true}};
        QCOMPARE(result.dictionary, expected);
        QCOMPARE(*PropertyList::readDictionary(m_path), expected);
        // The stamp returned belongs to the file as written, not the one read before the edit.
        QCOMPARE(result.stamp, FileStamp::of(m_path));
    }

    // CreateFile writes a missing file; OnlyIfFileExists skips it. The row names show which caller
    // uses which mode.
    void updateOfAMissingFile_data() {
        QTest::addColumn<PropertyList::WriteMode>("mode");
        QTest::addColumn<bool>("created");
        QTest::newRow("the main application's write creates it")
            << PropertyList::WriteMode::CreateFile << true;
        QTest::newRow("the companion's write is skipped")
            << PropertyList::WriteMode::OnlyIfFileExists << false;
    }
    void updateOfAMissingFile() {
        QFETCH(PropertyList::WriteMode, mode);
        QFETCH(bool, created);
        // Records whether the editing function ran at all.
        bool changed = false;
        const auto result = PropertyList::updateDictionary(
            m_path,
            [&](QVariantMap &d) {
                changed = true;
                d.insert(QStringLiteral("k"), qint64(1));
            },
            mode);
        QCOMPARE(result.outcome,
                 created ? PropertyList::WriteOutcome::Written : PropertyList::WriteOutcome::Skipped);
        // A skipped update never calls the editing function.
        QCOMPARE(changed, created);
        QCOMPARE(QFileInfo::exists(m_path), created);
        // A skipped write leaves nothing at all behind, not even a lock file.
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty(), !created);
    }

    // Each row pairs bytes that must count as damaged with the reason text that appears in the
    // warning.
    void damagedFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const QByteArray whole = kXmlHead + "<plist version=\"1.0\">\n<dict>\n\t<key>icSecondsOffset</key>\n"
                                            "\t<integer>120</integer>\n</dict>\n</plist>\n";
        // Dropping the last 20 bytes cuts the document inside its closing tags.
        QTest::newRow("truncated XML")
            << whole.left(whole.size() - 20) << QStringLiteral("the file is not a property list");
        QTest::newRow("plain text") << QByteArray("showTindralMenu = 1\n")
                                    << QStringLiteral("the file is not a property list");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("the file is empty");
        QTest::newRow("truncated binary")
            << QByteArray("bplist00\xd1\x01\x02", 11) << QStringLiteral("the file is not a property list");
        QTest::newRow("NUL in a string")
            << HostileFiles::nulInXmlString()
            << QStringLiteral("it holds a NUL byte, which XML does not allow (at line 1)");
        QTest::newRow("nested too deep") << HostileFiles::deepXml(300)
                                         << QStringLiteral("it is nested deeper than 256 levels (at line 1)");
        // One byte over the limit; the size alone makes the file damaged, whatever it holds.
        QTest::newRow("larger than 4 MiB")
            << QByteArray(4 * 1024 * 1024 + 1, '\n') << QStringLiteral("it is larger than 4 MiB");
        // A well-formed list or string at the top level is still refused for a settings file,
        // because updateDictionary needs a dictionary.
        QTest::newRow("top level is a list")
            << QByteArray(kXmlHead +
                          "<plist version=\"1.0\">\n<array>\n\t<integer>1</integer>\n</array>\n</plist>\n")
            << QStringLiteral("its top level is a list, not a dictionary");
        QTest::newRow("top level is a string")
            << QByteArray(kXmlHead + "<plist version=\"1.0\">\n<string>x</string>\n</plist>\n")
            << QStringLiteral("its top level is a string, not a dictionary");
    }
    // In two steps: with OnlyIfFileExists the damaged file stays untouched and nothing is set
    // aside; with CreateFile it is renamed aside, one warning names both paths, and a new file
    // holds only the edited key.
    void damagedFileIsKeptAside() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        writeBytes(m_path, bytes);
        // The suffix is the pinned clock time formatted as year, month and day, then hour, minute
        // and second, in UTC.
        const QString kept = m_path + QStringLiteral(".damaged-20231114-221320");

        const auto skipped = PropertyList::updateDictionary(
            m_path, [](QVariantMap &d) { d.insert(QStringLiteral("showTindralMenu"), true); },
            PropertyList::WriteMode::OnlyIfFileExists);
        QCOMPARE(skipped.outcome, PropertyList::WriteOutcome::Skipped);
        QCOMPARE(readBytes(m_path), bytes);
        QVERIFY(!QFileInfo::exists(kept));

        // Must be announced before the call, or failOnWarning from init fails the row.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("The settings file %1 could not be read (%2). It "
                                                       "was kept as %3, and a new file was started.")
                                            .arg(m_path, problem, kept)));
        const auto written = PropertyList::updateDictionary(
            m_path, [](QVariantMap &d) { d.insert(QStringLiteral("icSecondsOffset"), qint64(60)); },
            PropertyList::WriteMode::CreateFile);
        QCOMPARE(written.outcome, PropertyList::WriteOutcome::Written);
        QCOMPARE(readBytes(kept), bytes);
        // Nothing is salvaged from the damaged bytes; the new file holds only the key the edit
        // set.
        QCOMPARE(*PropertyList::readDictionary(m_path),
                 (QVariantMap{{QStringLiteral("icSecondsOffset"), qint64(60)}}));
    }

    // What is not a regular file stays what and where it is: no write replaces it, renames it or what a link
    // names.
    void writesLeaveWhatIsNotAFile_data() {
        // Each row names the kind of entry placed at the settings path and the exact reason a
        // CreateFile update must give.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char *kind, const char *problem) {
            QTest::newRow(kind) << QString::fromLatin1(kind) << QString::fromLatin1(problem);
        };
        row("FIFO", "it is a named pipe (FIFO), not a regular file, so it was left as it is");
        row("folder", "it is a folder, not a regular file, so it was left as it is");
        row("link to a folder",
            "it is a symbolic link to a folder, not to a regular file, so it was left as it is");
        row("loop of links", "it is a loop of symbolic links, so it was left as it is");
    }

    // The same checks run for every kind: no mode may replace, rename or follow the entry, and the
    // folder's contents stay the same.
    void writesLeaveWhatIsNotAFile() {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        // Gives the link-to-a-folder row a real folder with a file in it, so the test can show the
        // write never reached inside.
        const QString folder = m_folder.filePath(QStringLiteral("a folder"));
        QVERIFY(QDir().mkpath(folder));
        writeBytes(folder + QStringLiteral("/inside.txt"), "kept");
        // The POSIX calls below need the path in the file-system encoding.
        const QByteArray name = QFile::encodeName(m_path);
        // The last branch links the path to itself, which makes a loop of links.
        if (kind == QLatin1String("FIFO"))
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(m_path));
        else if (kind == QLatin1String("link to a folder"))
            QVERIFY(QFile::link(folder, m_path));
        else
            QVERIFY(QFile::link(m_path, m_path));
        // lstat describes the entry itself, not what a link names, so a link that was replaced or
        // renamed would show a new inode or mode.
        struct stat before {};
        QCOMPARE(::lstat(name.constData(), &before), 0);
        const auto setKey = [](QVariantMap &d) { d.insert(QStringLiteral("icSecondsOffset"), qint64(60)); };

        // OnlyIfFileExists treats these entries as absent and skips, while CreateFile fails with a
        // reason, and so does writeFile.
        const auto skipped =
            PropertyList::updateDictionary(m_path, setKey, PropertyList::WriteMode::OnlyIfFileExists);
        QCOMPARE(skipped.outcome, PropertyList::WriteOutcome::Skipped);
        const auto refused =
            PropertyList::updateDictionary(m_path, setKey, PropertyList::WriteMode::CreateFile);
        QCOMPARE(refused.outcome, PropertyList::WriteOutcome::Failed);
        QCOMPARE(refused.problem, problem);
        QString whyNot;
        QVERIFY(!PropertyList::writeFile(m_path, QVariantMap{}, &whyNot));

        struct stat after {};
        QCOMPARE(::lstat(name.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(readBytes(folder + QStringLiteral("/inside.txt")), QByteArray("kept"));
        // Nothing kept aside and no lock file beside what is there.
        QStringList left =
            QDir(m_folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.sort();
        // entryList is unsorted by default, hence the sort; only the two entries set up remain,
        // with no lock file, temporary or copy set aside.
        QCOMPARE(left, (QStringList{QStringLiteral("Tindral.plist"), QStringLiteral("a folder")}));
    }

    // The clock is pinned, so both damaged files fall in the same second; the second copy gets
    // "-2" added instead of overwriting the first.
    void secondDamagedFileInTheSameSecondGetsItsOwnName() {
        for (int round = 0; round < 2; ++round) {
            // Different bytes in each round show which copy went to which name.
            writeBytes(m_path, QByteArray("garbage ") + QByteArray::number(round));
            // Announced in each round, since each update warns once.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));
            PropertyList::updateDictionary(
                m_path, [](QVariantMap &) {}, PropertyList::WriteMode::CreateFile);
        }
        QCOMPARE(readBytes(m_path + QStringLiteral(".damaged-20231114-221320")), QByteArray("garbage 0"));
        QCOMPARE(readBytes(m_path + QStringLiteral(".damaged-20231114-221320-2")), QByteArray("garbage 1"));
    }

    // A leftover temporary whose name follows this file's pattern is deleted by the next write,
    // while one for another file name is left in place.
    void staleTemporaryOfAKilledWriterIsRemoved() {
        const QString stale = m_folder.filePath(QStringLiteral(".Tindral.plist.tmp-Ab3dEf"));
        writeBytes(stale, "half a plist");
        const QString unrelated = m_folder.filePath(QStringLiteral(".Other.plist.tmp-Ab3dEf"));
        writeBytes(unrelated, "someone else's");
        QVERIFY(PropertyList::writeFile(m_path, QVariantMap{}));
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(unrelated));
    }

    // With the lock path taken by a folder, writeFile and updateDictionary both fail with the same
    // reason, and the old bytes stay as they were.
    void failedWriteLeavesTheOldFile() {
        QVERIFY(PropertyList::writeFile(m_path, QVariantMap{{QStringLiteral("a"), qint64(1)}}));
        const QByteArray before = readBytes(m_path);
        // A folder where the lock file belongs: no write can take the lock.
        QFile::remove(PropertyList::lockPath(m_path));
        QVERIFY(QDir().mkdir(PropertyList::lockPath(m_path)));
        QString problem;
        const bool written =
            PropertyList::writeFile(m_path, QVariantMap{{QStringLiteral("a"), qint64(2)}}, &problem);
        const auto update = PropertyList::updateDictionary(
            m_path, [](QVariantMap &d) { d.clear(); }, PropertyList::WriteMode::CreateFile);
        // Removed before any check, so a failed check does not leave the folder standing in place
        // of the lock.
        QDir().rmdir(PropertyList::lockPath(m_path));
        QVERIFY(!written);
        QVERIFY2(problem.startsWith(QStringLiteral("cannot open the lock file: ")), qPrintable(problem));
        QCOMPARE(update.outcome, PropertyList::WriteOutcome::Failed);
        QCOMPARE(update.problem, problem);
        QCOMPARE(readBytes(m_path), before);
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_PropertyList.moc"
