/*
 * Tests ClockSwitches, which yields the menu-bar clock's switches (DisplaySeconds, ShowDay,
 * AppendAMPM) from a property-list file whenever that file exists and can be read, and otherwise
 * from the GNOME interface settings, read through a compiled GSettings schema and a GLib key file
 * that stands in for dconf. Each test builds a ClockSwitches over paths in a temporary folder,
 * writes the files, and checks switches(), the changed signal and desktopReads(). desktopReads()
 * counts reads of the desktop settings, so the tests use it to show that results are cached.
 * Changes are announced when the file is written or removed, when dconf's Notify signal concerns
 * the clock keys, and when dconf's user database changes.
 */
#include "../fileSupport.h"
#include "platform/settings/PropertyList.h"
#include "platform/time/ClockSwitches.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What a fresh GNOME account holds: nothing of its own, so the schema's defaults.
const char kGnomeDefaults[] = "";

// org.gnome.desktop.interface with GNOME's clock keys and defaults, and a key that is not the clock's.
const char kSchemaWithClockKeys[] =
    R"(<schemalist>
  <enum id="test.ClockFormat"><value nick="24h" value="0"/><value nick="12h" value="1"/></enum>
  <schema id="org.gnome.desktop.interface" path="/org/gnome/desktop/interface/">
    <key name="clock-format" enum="test.ClockFormat"><default>'24h'</default></key>
    <key name="clock-show-date" type="b"><default>true</default></key>
    <key name="clock-show-seconds" type="b"><default>false</default></key>
    <key name="clock-show-weekday" type="b"><default>false</default></key>
    <key name="cursor-size" type="i"><default>24</default></key>
  </schema>
</schemalist>
)";
// The desktop's schema with only a key that is not the clock's: the schema is installed, yet it
// offers none of the clock's switches.
const char kSchemaWithoutClockKeys[] =
    R"(<schemalist>
  <schema id="org.gnome.desktop.interface" path="/org/gnome/desktop/interface/">
    <key name="cursor-size" type="i"><default>24</default></key>
  </schema>
</schemalist>
)";
// The clock's names with values of other types, as an odd desktop might declare them.
const char kSchemaWithOtherTypes[] =
    R"(<schemalist>
  <schema id="org.gnome.desktop.interface" path="/org/gnome/desktop/interface/">
    <key name="clock-format" type="i"><default>12</default></key>
    <key name="clock-show-seconds" type="s"><default>'true'</default></key>
  </schema>
</schemalist>
)";
// A schema under another id that happens to have a clock-show-seconds key; the desktop's own
// schema is absent, so this key must not be taken for it.
const char kOtherSchema[] =
    R"(<schemalist>
  <schema id="org.example.other" path="/org/example/other/">
    <key name="clock-show-seconds" type="b"><default>true</default></key>
  </schema>
</schemalist>
)";

// A folder of compiled schemas under `folder`, named `name`, holding `schema`.
QString compiledSchemas(const QString &folder, const QString &name, const QByteArray &schema) {
    // Each caller passes its own name, so each schema lands in its own folder;
    // glib-compile-schemas compiles every schema file of one folder together.
    const QString path = folder + u'/' + name;
    // An empty path is the failure result of every step, and callers check for it with
    // QVERIFY(!isEmpty()).
    if (!QDir().mkpath(path))
        return {};
    QFile file(path + QStringLiteral("/test.gschema.xml"));
    // A short write counts as a failure, so a half-written schema is never compiled.
    if (!file.open(QIODevice::WriteOnly) || file.write(schema) != schema.size())
        return {};
    // Closed so that all the bytes are on disk before another process reads the file.
    file.close();
    QProcess compiler;
    compiler.start(QStringLiteral("glib-compile-schemas"), {path});
    // Waits up to 30 s; a timeout and a non-zero exit both return empty, so the test fails at its
    // own check rather than reading a folder that holds no compiled schemas.
    if (!compiler.waitForFinished(30000) || compiler.exitCode() != 0)
        return {};
    return path;
}

// The full map the desktop path yields, with all three keys present, unlike a plist, which yields
// only the keys it holds; for example, clock-format='12h' alone gives switchesOf(false, false,
// true).
QVariantMap switchesOf(bool seconds, bool weekday, bool ampm) {
    return {{QStringLiteral("DisplaySeconds"), seconds},
            {QStringLiteral("ShowDay"), weekday},
            {QStringLiteral("AppendAMPM"), ampm}};
}

// Sends the signal dconf's writer emits after a change, on the session bus, so a listening
// ClockSwitches reacts as it would to a real change; prefix is the changed path or folder, and
// changes lists the keys below it, or is empty for the whole folder.
void sendDconfNotify(const QString &prefix, const QStringList &changes) {
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/ca/desrt/dconf/Writer/user"),
                                   QStringLiteral("ca.desrt.dconf.Writer"), QStringLiteral("Notify"));
    signal << prefix << changes << QStringLiteral("tag");
    QVERIFY(QDBusConnection::sessionBus().send(signal));
}

} // namespace

// Every test shares these paths: m_schemas is built once, while m_plist and m_values are deleted
// before each test, so a test that writes neither starts with no clock file and no settings file.
class TestClockSwitches : public QObject {
    Q_OBJECT

private:
    // Holds every file the tests make; it is removed together with the test object.
    QTemporaryDir m_folder;
    // The clock file that the ClockSwitches under test reads first; only tests about that file
    // write it.
    QString m_plist;
    QString m_schemas; // the desktop's schema with the clock's keys, compiled
    QString m_values;  // the desktop's settings, as a GLib key file, in place of dconf

    // A fresh ClockSwitches over the test paths; an empty schemas argument means the clock schema
    // compiled in initTestCase, so only the tests for missing schemas pass another folder.
    std::unique_ptr<ClockSwitches> switches(const QString &schemas = QString()) {
        return std::make_unique<ClockSwitches>(m_plist, schemas.isEmpty() ? m_schemas : schemas, m_values);
    }
    // The desktop's settings: lines of its clock's group (clock-format='12h').
    void setDesktop(const QByteArray &lines) {
        // The group names the schema's path without its slashes at the ends, as the GLib key-file
        // backend does; lines are appended under it, so an empty argument leaves only the header
        // and therefore the defaults.
        writeBytes(m_values, QByteArray("[org/gnome/desktop/interface]\n") + lines);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        m_plist = m_folder.filePath(QStringLiteral("MenuBarClock.plist"));
        m_values = m_folder.filePath(QStringLiteral("values.ini"));
        // Compiled once for all tests; if glib-compile-schemas is missing or fails, the path is
        // empty and the check below abandons the whole test case.
        m_schemas = compiledSchemas(m_folder.path(), QStringLiteral("clock"), kSchemaWithClockKeys);
        QVERIFY(!m_schemas.isEmpty());
    }
    void init() {
        // Any warning fails the test, so every expected warning must be announced with
        // ignoreMessage before it is printed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Removed before each test so that nothing is left over from the test before.
        for (const QString &path : {m_plist, m_values})
            QFile::remove(path);
    }

    // The plist wins even while the desktop has seconds on, and a desktopReads of 0 shows the
    // desktop is not read at all; the result is the file's own one-key map, not filled out to
    // three keys.
    void menuBarClockFileComesFirst() {
        setDesktop("clock-show-seconds=true\n");
        QVERIFY(PropertyList::writeFile(m_plist, QVariantMap{{QStringLiteral("ShowDay"), true}}));
        auto source = switches();
        QCOMPARE(source->switches(), (QVariantMap{{QStringLiteral("ShowDay"), true}}));
        QCOMPARE(source->desktopReads(), 0);
    }

    // A plist cut off in the middle of a key is not a property list: switches() gives nullopt
    // rather than falling back to the desktop, and the desktop is still not read.
    void damagedMenuBarClockFileGivesNothing() {
        setDesktop(kGnomeDefaults);
        writeBytes(m_plist, "<plist><dict><key>ShowDay");
        auto source = switches();
        // Ignores one copy of the warning; a second copy would meet failOnWarning and fail the
        // test, which is how the second read below checks that the warning is given only once.
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("The desktop clock's settings file %1 is damaged (the file is "
                                      "not a property list): all its switches read as off.")
                           .arg(m_plist)));
        QCOMPARE(source->switches(), std::nullopt);
        QCOMPARE(source->switches(), std::nullopt); // told once
        QCOMPARE(source->desktopReads(), 0);
    }

    // Each row holds key-file lines for the interface group and the full map the desktop path must
    // yield for them.
    void desktopSettingsWithoutTheFile_data() {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("GNOME's defaults: all off")
            << QByteArray(kGnomeDefaults) << switchesOf(false, false, false);
        QTest::newRow("seconds shown")
            << QByteArray("clock-show-seconds=true\n") << switchesOf(true, false, false);
        QTest::newRow("weekday shown")
            << QByteArray("clock-show-weekday=true\n") << switchesOf(false, true, false);
        QTest::newRow("12-hour clock appends AM or PM")
            << QByteArray("clock-format='12h'\n") << switchesOf(false, false, true);
        QTest::newRow("all on") << QByteArray("clock-format='12h'\n"
                                              "clock-show-seconds=true\n"
                                              "clock-show-weekday=true\n")
                                << switchesOf(true, true, true);
        // A key in the calendar group does not count, even under a clock key's name; the explicit
        // false for the weekday equals the default.
        QTest::newRow("another schema's keys are not ours") << QByteArray("clock-show-weekday=false\n"
                                                                          "[org/gnome/desktop/calendar]\n"
                                                                          "clock-show-seconds=true\n")
                                                            << switchesOf(false, false, false);
        // Seconds stored as a string and the format stored as a number do not match the schema's
        // types, so each reads as its default, while the correctly typed weekday key still counts.
        QTest::newRow("a value of another type counts as the default")
            << QByteArray("clock-show-seconds='yes'\nclock-format=12\nclock-show-weekday=true\n")
            << switchesOf(false, true, false);
        // '13h' is not a nick of the schema's enum, so the default 24h holds and AppendAMPM stays
        // off.
        QTest::newRow("a format the schema does not know counts as the default")
            << QByteArray("clock-format='13h'\n") << switchesOf(false, false, false);
    }
    // init removed the plist, so the answer comes from the desktop's settings alone.
    void desktopSettingsWithoutTheFile() {
        QFETCH(QByteArray, values);
        QFETCH(QVariantMap, expected);
        setDesktop(values);
        QCOMPARE(switches()->switches(), std::optional<QVariantMap>(expected));
    }

    // Each row names a schema folder: 'nowhere' is never created, and the others are compiled from
    // the text; in every row the clock keys of org.gnome.desktop.interface are either missing or
    // of the wrong types.
    void noDesktopSettingsGiveNothing_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("no schemas at all") << QStringLiteral("nowhere") << QByteArray();
        QTest::newRow("the desktop's schema is not installed")
            << QStringLiteral("other") << QByteArray(kOtherSchema);
        QTest::newRow("no clock keys in the schema")
            << QStringLiteral("without") << QByteArray(kSchemaWithoutClockKeys);
        QTest::newRow("the clock's names with values of other types")
            << QStringLiteral("types") << QByteArray(kSchemaWithOtherTypes);
    }
    void noDesktopSettingsGiveNothing() {
        QFETCH(QString, schema);
        QFETCH(QByteArray, text);
        // With no text, the folder is only a path inside the temporary folder and does not exist.
        const QString folder =
            text.isEmpty() ? m_folder.filePath(schema) : compiledSchemas(m_folder.path(), schema, text);
        QVERIFY(!folder.isEmpty());
        // Values that would turn switches on, so a nullopt shows they were ignored, not read as
        // off.
        setDesktop("clock-show-seconds=true\nclock-format='12h'\n");
        // nullopt rather than a map of offs: the caller can tell "no clock settings" from "all
        // off".
        QCOMPARE(switches(folder)->switches(), std::nullopt);
    }

    // A hundred reads give the same full map from a single read of the desktop settings, which
    // shows the result is kept until a change is announced.
    void desktopSettingsAreReadOnceForManyReads() {
        setDesktop(kGnomeDefaults);
        auto source = switches();
        for (int read = 0; read < 100; ++read)
            QCOMPARE(source->switches(), std::optional<QVariantMap>(switchesOf(false, false, false)));
        QCOMPARE(source->desktopReads(), 1);
    }

    // Each write of the plist, and its removal, emits changed once, three times in all; after the
    // removal the answer falls back to the desktop's values, still from the one desktop read made
    // at the start.
    void fileChangesAreAnnounced() {
        setDesktop(kGnomeDefaults);
        auto source = switches();
        QCOMPARE(source->switches(), std::optional<QVariantMap>(switchesOf(false, false, false)));
        QSignalSpy changed(source.get(), &ClockSwitches::changed);

        // changed.wait() runs the event loop until the signal arrives, so the file watch is served
        // and each wait matches the signal its own step caused.
        QVERIFY(PropertyList::writeFile(m_plist, QVariantMap{{QStringLiteral("DisplaySeconds"), true}}));
        QVERIFY(changed.wait());
        QCOMPARE(source->switches(), (QVariantMap{{QStringLiteral("DisplaySeconds"), true}}));

        QVERIFY(PropertyList::writeFile(m_plist, QVariantMap{{QStringLiteral("DisplaySeconds"), false}}));
        QVERIFY(changed.wait());
        QCOMPARE(source->switches(), (QVariantMap{{QStringLiteral("DisplaySeconds"), false}}));

        QVERIFY(QFile::remove(m_plist));
        QVERIFY(changed.wait());
        QCOMPARE(source->switches(), std::optional<QVariantMap>(switchesOf(false, false, false)));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(source->desktopReads(), 1);
    }

    // In a brand-new account the preferences folder may appear only after the program started.
    void aPreferencesFolderThatAppearsLaterIsWatched() {
        setDesktop(kGnomeDefaults);
        const QString folder = m_folder.filePath(QStringLiteral("new/config"));
        QDir(m_folder.filePath(QStringLiteral("new"))).removeRecursively();
        ClockSwitches source(folder + QStringLiteral("/MenuBarClock.plist"), m_schemas, m_values);
        // The folder does not exist yet, so the desktop's defaults answer.
        QCOMPARE(source.switches(), std::optional<QVariantMap>(switchesOf(false, false, false)));
        QSignalSpy changed(&source, &ClockSwitches::changed);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(PropertyList::writeFile(folder + QStringLiteral("/MenuBarClock.plist"),
                                        QVariantMap{{QStringLiteral("ShowDay"), true}}));
        // Announced, not only read: the menu hears of it while it is closed.
        QTRY_VERIFY_WITH_TIMEOUT(changed.size() >= 1, 20000);
        QCOMPARE(source.switches(), (QVariantMap{{QStringLiteral("ShowDay"), true}}));
        // Removed so that a later run again starts without the folder.
        QDir(m_folder.filePath(QStringLiteral("new"))).removeRecursively();
    }

    // The plist's folder holds other files too, and a write to one of them must not be announced.
    void otherFilesOfTheFolderAnnounceNothing() {
        setDesktop(kGnomeDefaults);
        auto source = switches();
        source->switches();
        // What each announcement found: "ShowDay" on or off.
        QList<bool> announced;
        // Each announcement reads at once, so the list records, in order, what the clock file said
        // at each changed.
        connect(source.get(), &ClockSwitches::changed, this, [&] {
            announced << source->switches().value_or(QVariantMap()).value(QStringLiteral("ShowDay")).toBool();
        });
        // The settings file beside it, then the clock file: one change, and no new run of the desktop's
        // program.
        QVERIFY(PropertyList::writeFile(m_folder.filePath(QStringLiteral("Tindral.plist")), QVariantMap{}));
        QVERIFY(PropertyList::writeFile(m_plist, QVariantMap{{QStringLiteral("ShowDay"), true}}));
        QTRY_VERIFY(announced.contains(true));
        // A later change of the clock file marks the end: an announcement of the settings file would have
        // come before it.
        QVERIFY(PropertyList::writeFile(m_plist, QVariantMap{{QStringLiteral("ShowDay"), false}}));
        QTRY_VERIFY(announced.last() == false);
        // Exactly two announcements: none for the other plist, and one for each write of the clock
        // file.
        QCOMPARE(announced, (QList<bool>{true, false}));
        // The desktop was read once, at the first switches(), and never again.
        QCOMPARE(source->desktopReads(), 1);
    }

    // A Notify that names clock-format under the interface path makes ClockSwitches read the
    // desktop again and announce the change; a notice for another folder does neither.
    void dconfNotificationOfTheClockKeysIsAnnounced() {
        setDesktop(kGnomeDefaults);
        auto source = switches();
        source->switches();
        QSignalSpy changed(source.get(), &ClockSwitches::changed);
        // The settings change before any notice, so only the notice can reveal the change.
        setDesktop("clock-format='12h'\n");
        // A change elsewhere first: it must not read the settings again.
        sendDconfNotify(QStringLiteral("/org/gnome/desktop/background/"), {QStringLiteral("picture-uri")});
        sendDconfNotify(QStringLiteral("/org/gnome/desktop/interface/"), {QStringLiteral("clock-format")});
        QVERIFY(changed.wait());
        QCOMPARE(source->switches(), std::optional<QVariantMap>(switchesOf(false, false, true)));
        // Two reads: the first switches() and the reread after the interface notice; the
        // background notice added none.
        QCOMPARE(source->desktopReads(), 2);
        // A reset of the whole folder counts too.
        setDesktop(kGnomeDefaults);
        // An empty key list under a prefix above the interface folder counts as a change to every
        // key below it.
        sendDconfNotify(QStringLiteral("/org/gnome/desktop/"), {});
        QVERIFY(changed.wait());
        QCOMPARE(source->switches(), std::optional<QVariantMap>(switchesOf(false, false, false)));
        // One signal for each notice that concerned the clock, none for the background notice.
        QCOMPARE(changed.size(), 2);
    }

    // dconf's user database, in the dconf folder of XDG_CONFIG_HOME, is watched: the folder is
    // removed first, and both its creation with the user file and a later replacement of that file
    // announce a change.
    void dconfDatabaseChangeIsAnnounced() {
        setDesktop(kGnomeDefaults);
        // XDG_CONFIG_HOME is the same preferences folder that menuBarClockPath uses, as the
        // shared-instance test checks.
        const QString dconf = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/dconf");
        QDir(dconf).removeRecursively();
        // The clock's file beside dconf's folder, in the preferences folder, as the programs have it.
        auto source = std::make_unique<ClockSwitches>(ClockSwitches::menuBarClockPath(), m_schemas, m_values);
        source->switches();
        QSignalSpy changed(source.get(), &ClockSwitches::changed);
        setDesktop("clock-show-weekday=true\n");
        // dconf's folder appears with its database, as at the first change of a new user's settings.
        QVERIFY(QDir().mkpath(dconf));
        writeBytes(dconf + QStringLiteral("/user"), "database");
        QVERIFY(changed.wait());
        QCOMPARE(source->switches(), std::optional<QVariantMap>(switchesOf(false, true, false)));
        setDesktop("clock-show-weekday=false\n");
        // Written beside the old file and renamed over it, so that afterwards the path names a new
        // file, and the change must still be seen.
        writeBytes(dconf + QStringLiteral("/user.new"), "database");
        QVERIFY(QFile::remove(dconf + QStringLiteral("/user")));
        QVERIFY(QFile::rename(dconf + QStringLiteral("/user.new"), dconf + QStringLiteral("/user")));
        QVERIFY(changed.wait());
        QCOMPARE(source->switches(), std::optional<QVariantMap>(switchesOf(false, false, false)));
        QDir(dconf).removeRecursively();
    }

    // menuBarClockPath is MenuBarClock.plist in XDG_CONFIG_HOME, and read(), called without an
    // object, answers from the file at that path.
    void sharedInstanceReadsThePreferencesFolder() {
        QCOMPARE(ClockSwitches::menuBarClockPath(),
                 qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/MenuBarClock.plist"));
        QVERIFY(PropertyList::writeFile(ClockSwitches::menuBarClockPath(),
                                        QVariantMap{{QStringLiteral("AppendAMPM"), true}}));
        QCOMPARE(ClockSwitches::read(), (QVariantMap{{QStringLiteral("AppendAMPM"), true}}));
        // Removed so that the shared file does not reach other tests.
        QFile::remove(ClockSwitches::menuBarClockPath());
    }

    // The installed schema and dconf, as the desktop's own clock has them; changed by `gsettings`.
    void theDesktopsOwnSettingsThroughGsettings() {
        const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
        if (gsettings.isEmpty())
            QSKIP("gsettings is not installed");
        // Runs gsettings with the arguments and gives its trimmed standard output, or an empty
        // string when it exits with an error.
        const auto gsettingsRun = [&](const QStringList &arguments) {
            QProcess process;
            process.start(gsettings, arguments);
            process.waitForFinished(30000);
            return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput()).trimmed()
                                           : QString();
        };
        // gsettings prints an enum as its quoted nick, so the 12-hour format reads as '12h' with
        // the quotes, which is how it is compared below.
        const QString format = gsettingsRun({"get", "org.gnome.desktop.interface", "clock-format"});
        if (format.isEmpty())
            QSKIP("the GNOME desktop schemas are not installed");
        // Reset first, so the test knows the value it flips, and the reset at the end returns to
        // the same default.
        gsettingsRun({"reset", "org.gnome.desktop.interface", "clock-show-seconds"});
        const bool seconds =
            gsettingsRun({"get", "org.gnome.desktop.interface", "clock-show-seconds"}) == "true";
        const bool weekday =
            gsettingsRun({"get", "org.gnome.desktop.interface", "clock-show-weekday"}) == "true";

        // Only the plist path is given, and no plist exists, so the object reads the installed
        // schemas and the real dconf.
        auto source = std::make_unique<ClockSwitches>(m_plist);
        QCOMPARE(source->switches(),
                 std::optional<QVariantMap>(switchesOf(seconds, weekday, format == "'12h'")));
        QSignalSpy changed(source.get(), &ClockSwitches::changed);
        gsettingsRun(
            {"set", "org.gnome.desktop.interface", "clock-show-seconds", seconds ? "false" : "true"});
        // If reading the value back still gives the old one, the set never reached a store the
        // object can see, so the test is skipped.
        if (gsettingsRun({"get", "org.gnome.desktop.interface", "clock-show-seconds"}) ==
            (seconds ? "true" : "false"))
            QSKIP("gsettings keeps its settings in memory here (no dconf)");
        QVERIFY(changed.wait());
        QCOMPARE(source->switches(),
                 std::optional<QVariantMap>(switchesOf(!seconds, weekday, format == "'12h'")));
        // Back to the default the test set at its start.
        gsettingsRun({"reset", "org.gnome.desktop.interface", "clock-show-seconds"});
    }
};

QTEST_GUILESS_MAIN(TestClockSwitches)
#include "tst_ClockSwitches.moc"
