// The watch that tells the settings' readers when a file changed, and the program through its event loop. The
// kernel's word may come a moment after a write, so each check waits for the count to move (QTRY) rather than
// for a fixed time.
#include "platform/settings/FileWatch.h"

#include <QtTest>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

bool writeText(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// What another program's atomic replace does: a new file renamed over the old one.
bool replaceText(const QString &path, const QByteArray &text) {
    const QString fresh = path + QStringLiteral(".new");
    return writeText(fresh, text) && ::rename(QFile::encodeName(fresh), QFile::encodeName(path)) == 0;
}

// The threads of this process, as the kernel lists them.
int threadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

class TestFileWatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void everyWayOfChangingTheFileCounts_data() {
        QTest::addColumn<bool>("existsBefore");
        QTest::addColumn<QString>("change");
        QTest::newRow("created") << false << "create";
        QTest::newRow("written in place") << true << "write";
        QTest::newRow("replaced by a rename") << true << "replace";
        QTest::newRow("removed") << true << "remove";
    }

    void everyWayOfChangingTheFileCounts() {
        QFETCH(bool, existsBefore);
        QFETCH(QString, change);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Tindral.plist"));
        if (existsBefore)
            QVERIFY(writeText(path, "before"));
        FileWatch watch(path);
        QVERIFY(watch.watching());
        const uint64_t before = watch.changeCount();

        if (change == QLatin1String("create") || change == QLatin1String("write"))
            QVERIFY(writeText(path, "after"));
        else if (change == QLatin1String("replace"))
            QVERIFY(replaceText(path, "after"));
        else
            QVERIFY(QFile::remove(path));
        QTRY_VERIFY(watch.changeCount() != before);
    }

    // A change is told once from the event loop; and a reader that asks before the loop turns sees it
    // already.
    void aChangeIsToldThroughTheEventLoop() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Tindral.plist"));
        FileWatch watch(path);
        QSignalSpy changed(&watch, &FileWatch::changed);
        QVERIFY(writeText(path, "first"));
        QVERIFY(changed.wait(10000));
        QCOMPARE(changed.size(), 1);

        const uint64_t before = watch.changeCount();
        QVERIFY(replaceText(path, "second"));
        // The kernel queues its word with the rename: no turn of the event loop is needed to read it.
        QCOMPARE(watch.changeCount(), before + 1);
        QVERIFY(changed.wait(10000));
        QCOMPARE(changed.size(), 2);
    }

    // The watch sits in the event loop: it starts no thread, however many files are watched.
    void noThreadOfItsOwn() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const int before = threadCount();
        FileWatch settings(folder.filePath(QStringLiteral("Tindral.plist")));
        FileWatch clock(folder.filePath(QStringLiteral("MenuBarClock.plist")));
        QVERIFY(settings.watching() && clock.watching());
        QCOMPARE(threadCount(), before);
    }

    void otherFilesOfTheFolderDoNotCount() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Tindral.plist"));
        FileWatch watch(path);
        const uint64_t before = watch.changeCount();
        QVERIFY(writeText(folder.filePath(QStringLiteral("Other.plist")), "another program's"));
        QVERIFY(writeText(folder.filePath(QStringLiteral("Tindral.plist.lock")), ""));
        // A change of the file itself, after the others, is the marker that the others have been read; a
        // rename gives the kernel one event for it.
        QVERIFY(replaceText(path, "ours"));
        QTRY_VERIFY(watch.changeCount() != before);
        QCOMPARE(watch.changeCount(), before + 1);
    }

    void aFolderThatAppearsLaterIsFollowed() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString folder = home.filePath(QStringLiteral("config/deeper"));
        const QString path = folder + QStringLiteral("/Tindral.plist");
        FileWatch watch(path);
        QVERIFY(watch.watching());
        uint64_t seen = watch.changeCount();

        QVERIFY(QDir().mkpath(folder));
        QTRY_VERIFY(watch.changeCount() != seen); // the folder may already hold the file: look
        seen = watch.changeCount();
        QVERIFY(writeText(path, "first settings"));
        QTRY_VERIFY(watch.changeCount() != seen);
    }

    void aFolderRemovedAndMadeAgainIsFollowedAgain() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString folder = home.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Tindral.plist");
        FileWatch watch(path);
        uint64_t seen = watch.changeCount();

        QVERIFY(QDir(folder).removeRecursively());
        QTRY_VERIFY(watch.changeCount() != seen);
        QVERIFY(watch.watching());
        seen = watch.changeCount();
        QVERIFY(QDir().mkpath(folder));
        QTRY_VERIFY(watch.changeCount() != seen);
        seen = watch.changeCount();
        QVERIFY(writeText(path, "settings again"));
        QTRY_VERIFY(watch.changeCount() != seen);
    }
};

QTEST_GUILESS_MAIN(TestFileWatch)
#include "tst_FileWatch.moc"
