// tindral-clock settings run as a program, on the test's own settings file and bus: what it stores, prints
// and refuses, and what it announces to the programs that listen.
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/PropertyList.h"
#include "programRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Prepends the settings action, so each test passes only what follows it on the command line; the
// exit status, standard output and standard error come back together in the ProgramRun.
ProgramRun settings(const QStringList &arguments) {
    return runTindralClock(QStringList{QStringLiteral("settings")} + arguments);
}

// The file sits directly in XDG_CONFIG_HOME, so the test and the program it starts must agree on
// that variable for the checks to look at the file the program wrote.
QString settingsPath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindral.plist");
}

// The rows of JSON are kept out of the test class: moc cannot read every raw string inside one.
void typedValueRows() {
    // The set column holds the arguments after "set". The test takes the key as the second-to-last
    // entry, so each row puts its options first and ends with the key and then the value.
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("printed");
    // Integers are expected as qint64, and the test compares type ids as well as values, so an int
    // or a string holding 15 would not pass.
    QTest::newRow("integer") << QStringList{"updateTimerInterval", "15"} << QVariant(qint64(15)) << "15\n";
    QTest::newRow("negative integer")
        << QStringList{"icSecondsOffset", "-86400"} << QVariant(qint64(-86400)) << "-86400\n";
    QTest::newRow("boolean") << QStringList{"showTindralMenu", "true"} << QVariant(true) << "true\n";
    // "k" is not in the table, so --force is needed; without --json the plain text 0.5 is still
    // taken as a real and stored as a double.
    QTest::newRow("real, outside the table")
        << QStringList{"--force", "k", "0.5"} << QVariant(0.5) << "0.5\n";
    // Strings are printed in JSON quotes, while integers, booleans and reals are printed bare.
    QTest::newRow("string") << QStringList{"NSTimeFormatString", "%H:%M:%S"}
                            << QVariant(QStringLiteral("%H:%M:%S")) << "\"%H:%M:%S\"\n";
    QTest::newRow("a language") << QStringList{"language", "fr"} << QVariant(QStringLiteral("fr"))
                                << "\"fr\"\n";
    // An empty value is accepted for language, stored as an empty string and printed back as "".
    QTest::newRow("the desktop's language") << QStringList{"language", ""} << QVariant(QString()) << "\"\"\n";
    // With --json the quotes keep "1.10" a string; read as a plain value, the same text could turn
    // into a number.
    QTest::newRow("JSON string that looks like a number") << QStringList{"--json", "lastVersion", R"("1.10")"}
                                                          << QVariant(QStringLiteral("1.10")) << "\"1.10\"\n";
    // A JSON list is stored as a list of strings and printed with ", " between its items.
    QTest::newRow("JSON list") << QStringList{"--json", "NSAMPMDesignation", R"(["AM", "PM"])"}
                               << QVariant(QVariantList{QStringLiteral("AM"), QStringLiteral("PM")})
                               << "[\"AM\", \"PM\"]\n";
    // A JSON object whose only member is "$base64" is stored as data (a QByteArray) and printed
    // back as the same base64 text inside a JSON string.
    QTest::newRow("JSON data, outside the table")
        << QStringList{"--json", "--force", "k", R"({"$base64": "AAH/"})"}
        << QVariant(QByteArray("\x00\x01\xff", 3)) << "\"AAH/\"\n";
}

// Each row must end with status 2 and the given one-line message, and the test then checks that no
// settings file was started.
void usageErrorRows() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no action") << QStringList{} << "get, set, remove or list expected";
    QTest::newRow("unknown action") << QStringList{"put", "k", "1"}
                                    << "unknown action put: get, set, remove or list expected";
    // get takes one key or none; with none it prints the whole file, as eachSetKeepsTheOtherKeys
    // shows.
    QTest::newRow("get two keys") << QStringList{"get", "a", "b"} << "get takes one key at most";
    QTest::newRow("set without a value") << QStringList{"set", "k"} << "set takes a key and a value";
    QTest::newRow("set with two values")
        << QStringList{"set", "k", "1", "2"} << "set takes a key and a value";
    // The key is present as an argument but empty, and that is refused as a usage error rather
    // than as an unknown key.
    QTest::newRow("set an empty key") << QStringList{"set", "", "1"} << "the key is empty";
    // Options are checked by name: only --json and --force are accepted by set in these rows, so
    // --quiet is refused before the key is looked at.
    QTest::newRow("set an option") << QStringList{"set", "--quiet", "k", "1"} << "unknown option --quiet";
    // After --force the "1" is taken as the key, which leaves no value, so the message is the same
    // as for a bare key.
    QTest::newRow("set --force without a value")
        << QStringList{"set", "--force", "1"} << "set takes a key and a value";
    // The JSON parser's own reason follows the colon; "[1," ends before a value is given.
    QTest::newRow("set broken JSON") << QStringList{"set", "--json", "k", "[1,"}
                                     << "the value is not JSON: a value expected at the end";
    QTest::newRow("set --json without a value")
        << QStringList{"set", "--json", "k"} << "set --json takes a key and a JSON value";
    QTest::newRow("remove without a key") << QStringList{"remove"} << "remove takes one key";
    QTest::newRow("list with a key") << QStringList{"list", "updateTimerInterval"} << "list takes no key";
    // list accepts --json, which theManualPageCarriesTheTable uses, but no other option.
    QTest::newRow("list with an option") << QStringList{"list", "--all"} << "unknown option --all";
}

// Values a key of the table does not take as they are, and keys outside it: each refused with what the key
// takes, whatever the file holds.
void refusalRows() {
    // The test adds the "tindral-clock settings: " prefix and a newline to each message and
    // expects status 2.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Each period row appends the refused value as it was read: a word is quoted, a number is
    // bare, and a JSON value of the wrong kind is named by its kind, as in "a boolean" or "a
    // list".
    const QString period =
        QStringLiteral("updateTimerInterval takes an integer from 1 to 86400 (seconds), not ");
    QTest::newRow("a word for a period")
        << QStringList{"set", "updateTimerInterval", "fast"} << period + "\"fast\"";
    // Both ends of the range are checked: -5 falls below 1, and 86401 is one past 86400, the
    // number of seconds in a day.
    QTest::newRow("a period below 1") << QStringList{"set", "updateTimerInterval", "-5"} << period + "-5";
    QTest::newRow("a period beyond a day")
        << QStringList{"set", "updateTimerInterval", "86401"} << period + "86401";
    QTest::newRow("a fraction of a period")
        << QStringList{"set", "updateTimerInterval", "2.5"} << period + "2.5";
    // Plain "true" is read as a boolean, so the message names its kind instead of quoting the
    // text.
    QTest::newRow("a boolean where a number is expected")
        << QStringList{"set", "updateTimerInterval", "true"} << period + "a boolean";
    QTest::newRow("a JSON list for a period")
        << QStringList{"set", "--json", "updateTimerInterval", "[5]"} << period + "a list";
    QTest::newRow("a word for the offset")
        << QStringList{"set", "icSecondsOffset", "abc"}
        << "icSecondsOffset takes an integer from -2147483648 to 2147483647 (IC seconds), not \"abc\"";
    // 2147483648 is one past the largest signed 32-bit integer, the top of the offset's range.
    QTest::newRow("an offset past 32 bits")
        << QStringList{"set", "icSecondsOffset", "2147483648"}
        << "icSecondsOffset takes an integer from -2147483648 to 2147483647 (IC seconds), not 2147483648";
    // A switch takes only 0, 1, false or true; 2 is an integer but falls outside the switch.
    QTest::newRow("2 for a switch") << QStringList{"set", "showTindralMenu", "2"}
                                    << "showTindralMenu takes 0, 1, false or true, not 2";
    // "5" is read as a number, so a key that takes a string refuses it, and the message shows it
    // bare.
    QTest::newRow("a number for a format")
        << QStringList{"set", "NSTimeFormatString", "5"} << "NSTimeFormatString takes a string, not 5";
    QTest::newRow("a string for the timers")
        << QStringList{"set", "timerArray", "none"} << "timerArray takes a list, not \"none\"";
    QTest::newRow("a language Tindral does not speak")
        << QStringList{"set", "language", "es"}
        << "language takes en, de, fr, or an empty string for the desktop's language, not \"es\"";
    QTest::newRow("a locale's name for a language")
        << QStringList{"set", "language", "de_DE"}
        << "language takes en, de, fr, or an empty string for the desktop's language, not \"de_DE\"";
    // --force lets through only keys outside the table; a key in the table still has its value
    // checked against its range.
    QTest::newRow("--force does not pass a bad value")
        << QStringList{"set", "--force", "updateTimerIndex", "9"}
        << "updateTimerIndex takes an integer from 0 to 3, not 9";
    // A key close to a table key is refused with the nearest name suggested, and the message says
    // --force would store it anyway.
    QTest::newRow("a misspelt key") << QStringList{"set", "updateTimerIntreval", "5"}
                                    << "\"updateTimerIntreval\" is not a setting of Tindral (did you mean "
                                       "updateTimerInterval?); --force sets it "
                                       "all the same";
    // Keys are matched with case, and --json does not change the key check; the suggestion gives
    // the key in its proper case.
    QTest::newRow("a key of another case") << QStringList{"set", "--json", "icsecondsoffset", "5"}
                                           << "\"icsecondsoffset\" is not a setting of Tindral (did you mean "
                                              "icSecondsOffset?); --force sets it all the "
                                              "same";
    // When no table key is close enough, the message points to settings list instead of suggesting
    // a name.
    QTest::newRow("a key like none")
        << QStringList{"set", "colour", "red"}
        << "\"colour\" is not a setting of Tindral (see settings list); --force sets it all the same";
}

} // namespace

// Each test runs the command as a separate process against the settings file and checks its
// status, output and file contents. The observer set up in initTestCase fills m_heard; heard()
// empties it.
class TestSettingsCommand : public QObject {
    Q_OBJECT

    // A program that listens, as the companion does, on a connection of its own.
    std::unique_ptr<DistributedNotificationCenter> m_listener;
    // Filled by the observer in the order notifications arrive, and cleared by init() and heard()
    // so each check sees only its own run.
    QList<Notification> m_heard;

    // What was heard since the last call. The command waits for the bus before it ends, so whatever it
    // posted comes before the marker posted after it.
    QList<QPair<QString, QVariantMap>> heard() {
        // The listener posts the marker itself and waits until it comes back as the last
        // notification heard, so everything the command posted has arrived before the list is
        // read.
        m_listener->post(QStringLiteral("TNDTestMarker"));
        // The wait is bounded at 30000 ms. On timeout a single entry naming the failure is
        // returned, so the comparison in the test fails with a readable value instead of blocking.
        if (!QTest::qWaitFor(
                [this] {
                    return !m_heard.isEmpty() && m_heard.last().name == QLatin1String("TNDTestMarker");
                },
                30000))
            return {{QStringLiteral("the marker was not heard"), {}}};
        // The marker is dropped so that only what the command posted is compared.
        m_heard.removeLast();
        // Only the name and userInfo of each notification are kept for comparison.
        QList<QPair<QString, QVariantMap>> named;
        for (const Notification &each : std::as_const(m_heard))
            named.append({each.name, each.userInfo});
        m_heard.clear();
        return named;
    }

private Q_SLOTS:
    void initTestCase() {
        // A named connection of its own keeps the listener apart from any other bus traffic in
        // this process, as a separate program's connection would be.
        m_listener = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")));
        // Registered with an empty name; the tests rely on this observer receiving both the marker
        // and the command's notifications.
        m_listener->addObserver({}, [this](const Notification &note) { m_heard.append(note); });
        // The listener is confirmed on the bus before any test runs, so the first command's posts
        // are not missed.
        QVERIFY(m_listener->waitForBus());
    }

    void init() {
        // Any Qt warning at all, matched by ".*", fails the running test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Each test starts with no settings file; removing a file that does not exist is harmless.
        QFile::remove(settingsPath());
        // Drops anything left over from the previous test so it cannot appear in heard().
        m_heard.clear();
    }

    // A change that Tindral's preferences or Alerts page would announce is announced the same way, with the
    // value now in force, so that the programs that run follow it; other keys are left to the file.
    void aChangeIsAnnouncedAsTheProgramsAnnounceIt_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name"); // empty: nothing is announced
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<int>("status");
        // The offset notification carries the setting's own name in userInfo, while the period
        // notification uses "updateInterval", which differs from the key updateTimerInterval.
        const QString offset = QStringLiteral("TNDUpdateICSecondsOffset");
        const QString period = QStringLiteral("TNDUpdateTimerInterval");
        QTest::newRow("the offset set to 0") << QStringList{"set", "icSecondsOffset", "0"} << offset
                                             << QVariantMap{{"icSecondsOffset", qint64(0)}} << 0;
        QTest::newRow("a negative offset") << QStringList{"set", "icSecondsOffset", "-45"} << offset
                                           << QVariantMap{{"icSecondsOffset", qint64(-45)}} << 0;
        // Removing a key announces the value then in force, its default, not an absence.
        QTest::newRow("the offset removed: its default") << QStringList{"remove", "icSecondsOffset"} << offset
                                                         << QVariantMap{{"icSecondsOffset", qint64(0)}} << 0;
        QTest::newRow("a period of 5") << QStringList{"set", "updateTimerInterval", "5"} << period
                                       << QVariantMap{{"updateInterval", qint64(5)}} << 0;
        // A stored 0 stands for the default, so the announcement carries 1 rather than 0.
        QTest::newRow("a period of 0 stands for the default, 1")
            << QStringList{"set", "updateTimerInterval", "0"} << period
            << QVariantMap{{"updateInterval", qint64(1)}} << 0;
        QTest::newRow("the period removed: its default")
            << QStringList{"remove", "updateTimerInterval"} << period
            << QVariantMap{{"updateInterval", qint64(1)}} << 0;
        // The alerts notification is sent with an empty userInfo.
        QTest::newRow("the alerts") << QStringList{"set", "--json", "alertArray", "[]"}
                                    << QStringLiteral("TNDAlertsChanged") << QVariantMap() << 0;
        // titleInIcon is only read from the file, so setting it announces nothing.
        QTest::newRow("a setting read from the file: nothing")
            << QStringList{"set", "titleInIcon", "1"} << QString() << QVariantMap() << 0;
        QTest::newRow("the companion's switch: nothing, it is not told to go")
            << QStringList{"set", "showTindralMenu", "0"} << QString() << QVariantMap() << 0;
        // A refused value exits with 2 and announces nothing; standard error is then left
        // unchecked.
        QTest::newRow("a refused value: nothing")
            << QStringList{"set", "icSecondsOffset", "abc"} << QString() << QVariantMap() << 2;
        // Even with --force, a key outside the table is only stored and never announced.
        QTest::newRow("a key outside the table: nothing")
            << QStringList{"set", "--force", "icSecondsOffsets", "7"} << QString() << QVariantMap() << 0;
    }
    void aChangeIsAnnouncedAsTheProgramsAnnounceIt() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        QFETCH(QVariantMap, userInfo);
        QFETCH(int, status);
        // The file is seeded with values (3600 and 15) that differ from both the defaults and the
        // values set, so each announcement must carry the new value; the remove rows also get
        // something to remove.
        QVERIFY(PropertyList::writeFile(settingsPath(),
                                        QVariantMap{{QStringLiteral("icSecondsOffset"), qint64(3600)},
                                                    {QStringLiteral("updateTimerInterval"), qint64(15)},
                                                    {QStringLiteral("showTindralMenu"), true}}));
        const ProgramRun run = settings(arguments);
        // set and remove print nothing on standard output, whether or not they succeed.
        QCOMPARE(run.out, QString());
        QCOMPARE(run.status, status);
        if (status == 0)
            QCOMPARE(run.err, QString());
        // The whole list is compared, so an extra notification fails the row as surely as a
        // missing one.
        const QList<QPair<QString, QVariantMap>> expected =
            name.isEmpty() ? QList<QPair<QString, QVariantMap>>{}
                           : QList<QPair<QString, QVariantMap>>{{name, userInfo}};
        QCOMPARE(heard(), expected);
    }

    // With no session bus there is nobody to tell: the value is stored and nothing is said.
    void withoutABusTheValueIsStoredQuietly() {
        // The bus address points at a path named no-bus under the home directory, which the test
        // never creates, so the command cannot reach a session bus.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + QDir::home().filePath(QStringLiteral("no-bus")));
        const ProgramRun run = runTindralClock({"settings", "set", "icSecondsOffset", "-45"}, environment);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QString());
        // readDictionary returns an optional; an unreadable or missing file becomes an empty map,
        // which fails the comparison. Because init removed the file, the new key should be the
        // only one in it.
        QCOMPARE(PropertyList::readDictionary(settingsPath()).value_or(QVariantMap()),
                 QVariantMap({{QStringLiteral("icSecondsOffset"), qint64(-45)}}));
    }

    void setValueIsStoredWithItsKindAndPrinted_data() { typedValueRows(); }
    void setValueIsStoredWithItsKindAndPrinted() {
        QFETCH(QStringList, set);
        QFETCH(QVariant, stored);
        QFETCH(QString, printed);
        // Each row begins from no file, since init removes it, so the file ends up holding only
        // the key set here.
        const ProgramRun written = settings(QStringList{QStringLiteral("set")} + set);
        QCOMPARE(written.err, QString());
        QCOMPARE(written.status, 0);
        // Second to last, because the last entry is the value and any options come before the key.
        const QString key = set.at(set.size() - 2);
        const QVariant value =
            PropertyList::readDictionary(settingsPath()).value_or(QVariantMap()).value(key);
        // The type id is checked on its own because QVariant equality can count numbers of
        // different types as equal.
        QCOMPARE(value.typeId(), stored.typeId());
        QCOMPARE(value, stored);
        // get is run as a second, separate process, so the printed form comes from what was stored
        // in the file.
        const ProgramRun read = settings({QStringLiteral("get"), key});
        QCOMPARE(read.status, 0);
        QCOMPARE(read.out, printed);
    }

    void eachSetKeepsTheOtherKeys() {
        // The command must read the existing file and merge the new key into it; writing only the
        // new key would lose these two.
        QVERIFY(PropertyList::writeFile(settingsPath(),
                                        QVariantMap{{QStringLiteral("showTindralMenu"), true},
                                                    {QStringLiteral("timerArray"), QVariantList{}}}));
        QCOMPARE(settings({QStringLiteral("set"), QStringLiteral("icSecondsOffset"), QStringLiteral("120")})
                     .status,
                 0);
        // get with no key prints the whole dictionary as one line of JSON, with keys in sorted
        // order: icSecondsOffset, showTindralMenu, timerArray.
        const ProgramRun all = settings({QStringLiteral("get")});
        QCOMPARE(all.status, 0);
        QCOMPARE(all.out, QStringLiteral(
                              "{\"icSecondsOffset\": 120, \"showTindralMenu\": true, \"timerArray\": []}\n"));
    }

    void removeTakesOneKeyAway() {
        // a and b are outside the table, so --force is needed. The status is not checked here
        // because the final get shows what was stored.
        settings(
            {QStringLiteral("set"), QStringLiteral("--force"), QStringLiteral("a"), QStringLiteral("1")});
        settings(
            {QStringLiteral("set"), QStringLiteral("--force"), QStringLiteral("b"), QStringLiteral("2")});
        QCOMPARE(settings({QStringLiteral("remove"), QStringLiteral("a")}).status, 0);
        QCOMPARE(settings({QStringLiteral("get")}).out, QStringLiteral("{\"b\": 2}\n"));
    }

    void missingThingsAreSaid() {
        // With no file, get of everything exits with 1 and names the file path on standard error.
        const ProgramRun noFile = settings({QStringLiteral("get")});
        QCOMPARE(noFile.status, 1);
        QCOMPARE(noFile.err,
                 QStringLiteral("tindral-clock settings: there are no settings in %1\n").arg(settingsPath()));
        // Removing from a missing file succeeds with status 0 and does not start a file.
        QCOMPARE(settings({QStringLiteral("remove"), QStringLiteral("a")}).status, 0);
        QVERIFY(!QFileInfo::exists(settingsPath()));
        settings(
            {QStringLiteral("set"), QStringLiteral("--force"), QStringLiteral("a"), QStringLiteral("1")});
        // A key outside the table that is not in the file has no default to print, so get exits
        // with 1 and prints nothing on standard output.
        const ProgramRun noKey = settings({QStringLiteral("get"), QStringLiteral("nope")});
        QCOMPARE(noKey.status, 1);
        QCOMPARE(noKey.out, QString());
        QCOMPARE(noKey.err, QStringLiteral("tindral-clock settings: \"nope\" is not set\n"));
    }

    void damagedFileIsKeptWhenASettingIsChanged() {
        // The XML is cut off mid-element, so the file cannot be parsed as a property list.
        const QByteArray damaged("<?xml version=\"1.0\"?><plist><dict><key>icSecondsOffset</key><integ");
        {
            QFile file(settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        // Reading a damaged file still succeeds: its settings count as missing, the default 0 is
        // printed, and standard error carries the damage notice followed by the default notice.
        const ProgramRun read = settings({QStringLiteral("get"), QStringLiteral("icSecondsOffset")});
        QCOMPARE(read.status, 0);
        QCOMPARE(read.out, QStringLiteral("0\n"));
        QCOMPARE(read.err,
                 QStringLiteral("tindral-clock settings: The settings file %1 is damaged (the file is not a "
                                "property list): its "
                                "settings read as missing. The next change of a setting keeps it aside "
                                "and starts a new file.\ntindral-clock settings: icSecondsOffset is "
                                "not set: this is the default (0)\n")
                     .arg(settingsPath()));

        // The first change moves the damaged file aside under a name starting with
        // Tindral.plist.damaged- and writes a fresh file.
        const ProgramRun written =
            settings({QStringLiteral("set"), QStringLiteral("icSecondsOffset"), QStringLiteral("60")});
        QCOMPARE(written.status, 0);
        const QStringList kept = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                                     .entryList({QStringLiteral("Tindral.plist.damaged-*")}, QDir::Files);
        // Exactly one copy is kept; init removes only Tindral.plist, so this relies on the
        // directory holding no kept copy from an earlier run.
        QCOMPARE(kept.size(), 1);
        const QString keptPath = qEnvironmentVariable("XDG_CONFIG_HOME") + u'/' + kept.first();
        QCOMPARE(
            written.err,
            QStringLiteral(
                "tindral-clock settings: The settings file %1 could not be read (the file is not a property "
                "list). It was kept as %2, unchanged, and a new file was started without what it held. To "
                "get "
                "that back, quit Tindral and TindralMenu, mend the kept file (make it smaller where it is "
                "too "
                "large) and move it back to %1.\n")
                .arg(settingsPath(), keptPath));
        QFile keptFile(keptPath);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        // The kept copy must hold byte for byte what was written, so that it can be mended by
        // hand.
        QCOMPARE(keptFile.readAll(), damaged);
        // The new file holds only the key just set; nothing is carried over from the damaged one.
        QCOMPARE(settings({QStringLiteral("get")}).out, QStringLiteral("{\"icSecondsOffset\": 60}\n"));
    }

    void refusedValuesAndKeysStoreNothing_data() { refusalRows(); }
    void refusedValuesAndKeysStoreNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Exact bytes are written and compared afterwards, so even a rewrite of the same content,
        // such as a different XML layout, would be caught.
        const QByteArray before = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                  "<key>updateTimerInterval</key><integer>15</integer></dict></plist>\n";
        {
            QFile file(settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        const ProgramRun refused = settings(arguments);
        // Refusals exit with 2, the same status as usage errors.
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.out, QString());
        QCOMPARE(refused.err, QStringLiteral("tindral-clock settings: ") + message + u'\n');
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // On a fresh home no file is started either.
        file.close();
        // The same arguments are run again with no file, to check that a refusal does not start
        // one.
        QFile::remove(settingsPath());
        QCOMPARE(settings(arguments).status, 2);
        QVERIFY(!QFileInfo::exists(settingsPath()));
    }

    void aKeyOutsideTheTableNeedsForce() {
        // With --force the misspelt key is stored, and get reads it back with status 0 and no
        // notice on standard error.
        QCOMPARE(settings({QStringLiteral("set"), QStringLiteral("--force"),
                           QStringLiteral("updateTimerIntreval"), QStringLiteral("5")})
                     .status,
                 0);
        const ProgramRun read = settings({QStringLiteral("get"), QStringLiteral("updateTimerIntreval")});
        QCOMPARE(read.status, 0);
        QCOMPARE(read.out, QStringLiteral("5\n"));
        QCOMPARE(read.err, QString());
        // The misspelt key sets nothing the programs read.
        QCOMPARE(settings({QStringLiteral("get"), QStringLiteral("updateTimerInterval")}).out,
                 QStringLiteral("1\n"));
    }

    // get prints the value the programs use, and says on standard error when it is the default and why.
    void getPrintsTheValueInForce_data() {
        // Each row stores at most one key. The err column is compared exactly, so an empty value
        // means nothing may be printed on standard error.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored"); // invalid: not stored
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("a period of 5") << "updateTimerInterval" << QVariant(qint64(5)) << "5\n"
                                       << "";
        QTest::newRow("no period: the default")
            << "updateTimerInterval" << QVariant() << "1\n"
            << "tindral-clock settings: updateTimerInterval is not set: this is the default (1)\n";
        // A stored 0 is shown as the default 1, with a notice saying why.
        QTest::newRow("a period of 0: the default")
            << "updateTimerInterval" << QVariant(qint64(0)) << "1\n"
            << "tindral-clock settings: updateTimerInterval is 0, which stands for its default: this is the "
               "default (1)\n";
        // A value of the wrong kind falls back to the default, and the notice names the kind that
        // was found.
        QTest::newRow("a boolean stored: the default")
            << "updateTimerInterval" << QVariant(true) << "1\n"
            << "tindral-clock settings: updateTimerInterval: the stored value is a boolean, not an integer "
               "from 1 to "
               "86400 (seconds): this is the default (1)\n";
        // An out-of-range offset is not replaced by the default; it is held at the end of the
        // range, here 2147483647.
        QTest::newRow("an offset past 32 bits: held")
            << "icSecondsOffset" << QVariant(qint64(5000000000)) << "2147483647\n"
            << "tindral-clock settings: icSecondsOffset: the stored value is 5000000000, above 2147483647: "
               "this is "
               "the end of the range\n";
        QTest::newRow("no timer end notices: yes")
            << "timerEndNotifications" << QVariant() << "1\n"
            << "tindral-clock settings: timerEndNotifications is not set: this is the default (1)\n";
        // The notice calls the default "the locale's"; the printed format is what that gives under
        // the test's environment.
        QTest::newRow("no time format: the locale's")
            << "NSTimeFormatString" << QVariant() << "\"%H:%M:%S\"\n"
            << "tindral-clock settings: NSTimeFormatString is not set: this is the default (the locale's)\n";
        QTest::newRow("no timers")
            << "timerArray" << QVariant() << "[]\n"
            << "tindral-clock settings: timerArray is not set: this is the default (empty)\n";
    }
    void getPrintsTheValueInForce() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        // An invalid QVariant in the row means the key is left out and the file is not written at
        // all.
        if (stored.isValid())
            QVERIFY(PropertyList::writeFile(settingsPath(), QVariantMap{{key, stored}}));
        const ProgramRun read = settings({QStringLiteral("get"), key});
        QCOMPARE(read.status, 0);
        // QTEST compares with the column of the same name in the current row.
        QTEST(read.out, "out");
        QTEST(read.err, "err");
    }

    void getOfASettingWithoutAKnownDefault() {
        // lastVersion has no default, so, unlike keys that have one, get exits with 1 and prints
        // nothing on standard output.
        const ProgramRun read = settings({QStringLiteral("get"), QStringLiteral("lastVersion")});
        QCOMPARE(read.status, 1);
        QCOMPARE(read.out, QString());
        QCOMPARE(read.err,
                 QStringLiteral("tindral-clock settings: lastVersion is not set; its default is none\n"));
    }

    void listShowsEveryKey() {
        // showTindralMenu is stored as the string "yes", which is not a switch value, so list must
        // show its default together with the reason.
        QVERIFY(PropertyList::writeFile(
            settingsPath(), QVariantMap{{QStringLiteral("updateTimerInterval"), qint64(5)},
                                        {QStringLiteral("showTindralMenu"), QStringLiteral("yes")}}));
        const ProgramRun listed = settings({QStringLiteral("list")});
        QCOMPARE(listed.status, 0);
        QCOMPARE(listed.err, QString());
        // Splitting on newlines and dropping empty parts removes the final empty piece after the
        // last newline.
        const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 28); // the heading and the 27 keys
        // Columns are separated by two or more spaces, because the type, range and default can
        // themselves hold single spaces, as in "0 or 1" or "the desktop's".
        const QRegularExpression columns(QStringLiteral("^(\\S+) +(\\S+(?: \\S+)*) {2,}(\\S+(?: \\S+)*) {2,}"
                                                        "(\\S+(?: \\S+)*) {2,}(.*)$"));
        // simplified() collapses the padding into single spaces, so these comparisons ignore
        // column widths.
        QCOMPARE(lines[0].simplified(), QStringLiteral("KEY TYPE RANGE DEFAULT VALUE"));
        // The VALUE column shows the value in force, 0, followed by why the stored value was not
        // used.
        QCOMPARE(
            lines[1].simplified(),
            QStringLiteral("showTindralMenu switch 0 or 1 0 0 (default: the stored value is \"yes\", not 0, "
                           "1, false or true)"));
        // A stored value within range prints as it is, without the "(default)" mark.
        QCOMPARE(lines[2].simplified(), QStringLiteral("updateTimerInterval integer 1 to 86400 1 5"));
        QCOMPARE(lines[6].simplified(), QStringLiteral("timerSound integer 0 to 2 0 0 (default)"));
        QCOMPARE(lines[9].simplified(), QStringLiteral("timerEndCritical switch 0 or 1 1 1 (default)"));
        QCOMPARE(lines[14].simplified(), QStringLiteral("timerWindowTitles switch 0 or 1 0 0 (default)"));
        QCOMPARE(lines[15].simplified(), QStringLiteral("language string - the desktop's - (default)"));
        QCOMPARE(lines[16].simplified(), QStringLiteral("timerArray list - empty [] (default)"));
        QCOMPARE(lines[27].simplified(),
                 QStringLiteral("updateServer string - the one built in - (default)"));
        QVERIFY(columns.match(lines[4]).hasMatch());
    }

    // The manual page carries the same table: each key with its type, range and default.
    void theManualPageCarriesTheTable() {
        const ProgramRun listed = settings({QStringLiteral("list"), QStringLiteral("--json")});
        QCOMPARE(listed.status, 0);
        // TINDRAL_TEST_SOURCE_DIR is given at build time; the page is found relative to it.
        QFile page(QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/../../resources/man/tindral-clock.1"));
        QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString manual = QString::fromUtf8(page.readAll());
        // The JSON is one line of objects in the table's order; read the fields each entry starts with.
        const QRegularExpression entry(QStringLiteral(
            "\\{\"default\": \"([^\"]*)\", \"isDefault\": (?:true|false), \"key\": \"([^\"]+)\", "
            "(?:\"problem\": \"[^\"]*\", )?\"range\": \"([^\"]*)\", \"type\": \"([^\"]*)\""));
        int entries = 0;
        for (auto it = entry.globalMatch(listed.out); it.hasNext(); ++entries) {
            const QRegularExpressionMatch match = it.next();
            const QString range = match.captured(3);
            // For key icSecondsOffset, type "integer" and range "-2147483648 to 2147483647", with
            // default 0, this builds ".B icSecondsOffset" then "integer, -2147483648 to
            // 2147483647; default 0.", and every '-' becomes the troff escape "\-". An empty range
            // drops the ", " part, leaving "type; default ...".
            const QString described =
                QStringLiteral(".B %1\n%2%3; default %4.")
                    .arg(match.captured(2), match.captured(4),
                         range.isEmpty() ? QString() : QStringLiteral(", ") + range, match.captured(1))
                    .replace(u'-', QStringLiteral("\\-"));
            // On failure the text that was sought is printed, so the missing line can be read off
            // directly.
            QVERIFY2(manual.contains(described), qPrintable(described));
        }
        // Counting the matches catches entries the pattern failed to read, which the loop alone
        // would silently skip.
        QCOMPARE(entries, 27);
    }

    void usageErrorsAreNamedInOneLine_data() { usageErrorRows(); }
    void usageErrorsAreNamedInOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const ProgramRun result = settings(arguments);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.err, QStringLiteral("tindral-clock settings: ") + message + u'\n');
        // init removed the file, so this checks that a usage error never starts one.
        QVERIFY(!QFileInfo::exists(settingsPath()));
    }
};

// Runs with a non-GUI application object; QTest::qWaitFor spins its event loop, which is how bus
// notifications reach the listener.
QTEST_GUILESS_MAIN(TestSettingsCommand)
#include "tst_settingsCommand.moc"
