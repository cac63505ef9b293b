// The settings file's size through tindral-clock, as a user meets it: the programs read a file of at most 4
// MiB (4194304 bytes), so no command writes a larger one. A command that would is refused with exit status 1
// and one line, and the file stays byte for byte as it was, every earlier entry readable. What a user types
// has its own limits: a title of 200 characters, a note of 1000. A file made too large by hand is kept aside
// by the next change, which says where it went and how to get it back.
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "programRun.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr qint64 kLimit = 4 * 1024 * 1024;

QString settingsPath() {
    return UserDefaults::standardPath();
}

QByteArray fileBytes() {
    QFile file(settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// tindral-clock with its wall clock fixed at 2023-11-14 22:13:20 UTC.
ProgramRun clock(const QStringList &arguments) {
    const QString nowFile = QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("now"));
    QFile file(nowFile);
    if (!file.open(QIODevice::WriteOnly) || file.write("1700000000") < 0)
        return {};
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TINDRAL_TEST_NOW_FILE"), nowFile);
    return runTindralClock(arguments, environment);
}

// The one line a write refused for its size says, with the size it would have had.
const QRegularExpression kTooLarge(
    QStringLiteral("^tindral-clock (alert|timer|settings): The settings file .*/config/Tindral\\.plist was "
                   "not changed: it would be larger than 4 MiB \\(([0-9]+) bytes\\), more than the programs "
                   "read\\.\\n$"));

} // namespace

class TestSettingsFileSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QDir(UserDefaults::preferencesFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(UserDefaults::preferencesFolder()));
    }

    // The tester's steps, shortened: a timer, a setting, the file filled to 3000 bytes short of the limit;
    // then alerts whose notes are as long as a note may be. An alert with a 1000-character note takes 1217
    // bytes of the file (its dictionary, each line indented by tabs: 9 + 22 + 11 + 20 + 28 + 19 + 25 + 19 +
    // 1021 + 22 + 11 + 10), and the first 42 more for the list around it (23 + 9 + 10): two fit in 3000
    // bytes, the third would pass the limit.
    void aWriteThatWouldPassTheLimitIsRefused() {
        QCOMPARE(clock({"timer", "add", "--title", "Tea", "--duration", "00:03:00"}).status, 0);
        QCOMPARE(clock({"settings", "set", "updateTimerInterval", "5"}).status, 0);
        // Long values, as `settings set --force` stores them (one argument holds at most 128 KiB).
        const QString chunk(100000, u'x');
        for (int i = 0; i < 41; ++i) {
            const ProgramRun set =
                clock({"settings", "set", "--force",
                       QStringLiteral("padding%1").arg(i, 2, 10, QLatin1Char('0')), chunk});
            QVERIFY2(set.status == 0, qPrintable(set.err));
        }
        // One more, so that 3000 bytes are left: its key line ("\t<key>padding41</key>\n") is 22 bytes and
        // its string line 19 more than the string.
        const qint64 before = QFileInfo(settingsPath()).size();
        const qint64 last = kLimit - 3000 - before - 22 - 19;
        QVERIFY2(last > 0 && last < 100000, qPrintable(QString::number(last)));
        QCOMPARE(clock({"settings", "set", "--force", "padding41", QString(last, u'y')}).status, 0);
        QCOMPARE(QFileInfo(settingsPath()).size(), kLimit - 3000);

        const QString note(1000, u'n');
        for (int i = 0; i < 2; ++i) {
            const ProgramRun added = clock({"alert", "add", "sunrise", "--note", note});
            QCOMPARE(added.status, 0);
            QCOMPARE(added.err, QString());
        }
        QCOMPARE(QFileInfo(settingsPath()).size(), kLimit - 3000 + 1259 + 1217);

        const QByteArray kept = fileBytes();
        const ProgramRun refused = clock({"alert", "add", "sunrise", "--note", note});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.out, QString());
        const QRegularExpressionMatch line = kTooLarge.match(refused.err);
        QVERIFY2(line.hasMatch(), qPrintable(refused.err));
        QCOMPARE(line.captured(2).toLongLong(), kLimit - 3000 + 1259 + 1217 + 1217);
        QVERIFY(fileBytes() == kept);

        // So is a timer, and a long value set by force; what is there stays readable, every entry of it.
        const ProgramRun timer = clock({"timer", "add", "--title", QString(200, u't')});
        QCOMPARE(timer.status, 1);
        QVERIFY2(kTooLarge.match(timer.err).hasMatch(), qPrintable(timer.err));
        const ProgramRun forced = clock({"settings", "set", "--force", "huge", QString(100000, u'z')});
        QCOMPARE(forced.status, 1);
        QVERIFY2(kTooLarge.match(forced.err).hasMatch(), qPrintable(forced.err));
        QVERIFY(fileBytes() == kept);

        const ProgramRun timers = clock({"timer", "list"});
        QCOMPARE(timers.status, 0);
        QCOMPARE(timers.err, QString());
        QVERIFY2(QRegularExpression(QStringLiteral("^0  00:0[23]:[0-9]{2}  running  real  Tea\n$"))
                     .match(timers.out)
                     .hasMatch(),
                 qPrintable(timers.out));
        const ProgramRun alerts = clock({"alert", "list", "--json"});
        QCOMPARE(alerts.status, 0);
        const QJsonArray listed = QJsonDocument::fromJson(alerts.out.toUtf8()).array();
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(1)[QStringLiteral("note")].toString(), note);
        QCOMPARE(clock({"settings", "get", "updateTimerInterval"}).out, QStringLiteral("5\n"));
        QCOMPARE(clock({"settings", "get", "padding00"}).out, QStringLiteral("\"%1\"\n").arg(chunk));

        // Taking something away makes room again.
        QCOMPARE(clock({"settings", "remove", "padding00"}).status, 0);
        QCOMPARE(clock({"alert", "add", "sunrise", "--note", note}).status, 0);
    }

    // What a user types has a limit in every program; the command line refuses more with exit status 2 and
    // stores nothing.
    void typedTextHasItsLimit_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("a title of 200 characters")
            << QStringList{"timer", "add", "--title", QString(200, u'T')} << 0 << QString();
        QTest::newRow("a title of 201 characters")
            << QStringList{"timer", "add", "--title", QString(201, u'T')} << 2
            << "tindral-clock timer: --title is 201 characters long, more than the 200 a timer's title may "
               "have\n";
        QTest::newRow("a note of 1000 characters")
            << QStringList{"alert", "add", "sunset", "--note", QString(1000, u'N')} << 0 << QString();
        QTest::newRow("a note of 1001 characters")
            << QStringList{"alert", "add", "sunset", "--note", QString(1001, u'N')} << 2
            << "tindral-clock alert: --note is 1001 characters long, more than the 1000 an alert's note may "
               "have\n";
    }
    void typedTextHasItsLimit() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, err);
        QCOMPARE(clock({"settings", "set", "updateTimerInterval", "3"}).status, 0);
        const QByteArray before = fileBytes();
        const ProgramRun run = clock(arguments);
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, err);
        QCOMPARE(fileBytes() == before, status != 0);
    }

    // A file over 4 MiB, made by hand, reads as no settings and is never written over: the next change keeps
    // it aside, unchanged, says where it went and how to get it back, and starts a new file.
    void aFileMadeTooLargeByHandIsKeptAside() {
        const QByteArray large =
            PropertyList::toXml(QVariantMap{{QStringLiteral("updateTimerInterval"), qint64(5)},
                                            {QStringLiteral("notes"), QString(kLimit, u'a')}});
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(large), large.size());
        file.close();

        const ProgramRun set = clock({"settings", "set", "updateTimerInterval", "3"});
        QCOMPARE(set.status, 0);
        const QString path = settingsPath();
        const QString keptPath = path + QStringLiteral(".damaged-20231114-221320");
        QCOMPARE(set.err, QStringLiteral(
                              "tindral-clock settings: The settings file %1 could not be read (it is larger "
                              "than 4 MiB). It was kept as %2, unchanged, and a new file was started without "
                              "what it held. To get that back, quit Tindral and TindralMenu, mend the kept "
                              "file (make it smaller where it is too large) and move it back to %1.\n")
                              .arg(path, keptPath));
        QFile kept(keptPath);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll() == large);
        QCOMPARE(clock({"settings", "get", "updateTimerInterval"}).out, QStringLiteral("3\n"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFileSize)
#include "tst_settingsFileSize.moc"
