// tindral-clock alert run as a program, on the test's own bus and settings file, with no other program
// running: what it stores, what it refuses (exit 2, one line, nothing stored, nothing announced) and how it
// lists the alerts.
//
// The listing's moment is OOC 1700000019 (2023-11-14 22:13:39 UTC): IC day 80774 at 08:00:40, a whole IC
// second, where IC 19:00 comes at 1700009689.2222 (9670.2222 s later: 39560 IC s at 11/45). An alert 10
// minutes ahead of it is told at 1700009089.2222, 2023-11-15 00:44:49 UTC. A moment found from a refresh
// carries the fraction of an IC second the refresh fell in, less than 11/45 s.
#include "../alertEntries.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/PropertyList.h"
#include "programRun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {

// The notification name the command posts after it stores a list; editsTheList and
// addStartsTheSettingsFile expect it exactly once, and refusals and listings expect it never.
const QString kChanged = QStringLiteral("TNDAlertsChanged");
// Posted by the test itself, never by the command, so that heard() can cut the stream at the first
// point that follows everything the command posted.
const QString kMarker = QStringLiteral("TNDTestMarker");
// Tolerance in seconds for a "next" moment: one IC second is 11/45 s, about 0.244 s, so a
// refresh's fraction of it stays below 0.25 and any fraction found from a refresh still counts as
// the expected occurrence.
constexpr double kSameOccurrence = 0.25;

// The path the child program also uses, since it inherits this process's XDG_CONFIG_HOME through
// the default environment.
QString settingsPath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindral.plist");
}

// Puts the "alert" subcommand before the test's arguments; the default environment carries the
// test's session bus and settings directory to the child.
ProgramRun alert(const QStringList &arguments,
                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    return runTindralClock(QStringList{QStringLiteral("alert")} + arguments, environment);
}

// Adds a key the command has no option for, so that a change can be checked to keep an entry's
// keys it does not edit.
QVariantMap withColour(QVariantMap entry) {
    entry.insert(QStringLiteral("colour"), QStringLiteral("red"));
    return entry;
}

// The settings file with `alertArray` (none for an invalid value) and one other key.
void writeSettings(const QVariant &alertArray, const QVariant &alertsTold = QVariant()) {
    // The extra key that editsTheList compares again after each edit; its value 3 must come back
    // unchanged, as a qint64.
    QVariantMap settings{{QStringLiteral("updateTimerInterval"), qint64(3)}};
    // An invalid QVariant leaves alertArray out, giving a file with no list; any valid value, even
    // a string that is not a list, is written as given.
    if (alertArray.isValid())
        settings.insert(QStringLiteral("alertArray"), alertArray);
    if (alertsTold.isValid())
        settings.insert(QStringLiteral("alertsTold"), alertsTold);
    // A failed QVERIFY here records the failure but returns only from this helper, not from the
    // test that called it.
    QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QVERIFY(PropertyList::writeFile(settingsPath(), settings));
}

// A missing or unreadable file reads as an empty map, so a comparison fails on the values instead
// of stopping the test.
QVariantMap settings() {
    return PropertyList::readDictionary(settingsPath()).value_or(QVariantMap());
}

// An empty array when the file cannot be opened; refusals compare these bytes from before and
// after a run, so any rewrite shows, even one that keeps the same values.
QByteArray fileBytes() {
    QFile file(settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Leads 0 to 99 make each of the 100 sunrise entries differ from the others; with `more` the list
// holds 101, one past the limit the command keeps when adding.
QVariantList hundredAnd(const QVariant &more) {
    QVariantList list;
    for (int i = 0; i < 100; ++i)
        list << storedAlert(QStringLiteral("sunrise"), i, true, true);
    if (more.isValid())
        list << more;
    return list;
}

// The listing's fixed moment and formats.
const QStringList kListAt{"list",          "--at",     "1700000019", "--time-format", "%H:%M:%S",
                          "--date-format", "%Y-%m-%d", "--show",     "seconds"};

} // namespace

class TestAlertCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<DistributedNotificationCenter> m_listener;
    // Names of the notifications heard since init() or the last heard(), in the order they
    // arrived.
    QStringList m_heard;

    // The notifications heard since the last call. The command waits for the bus before it ends, so what it
    // posted is heard before the marker this test posts after it.
    QStringList heard() {
        m_listener->post(kMarker);
        // A marker not heard within 30 s yields a one-name list that matches no expected list, so
        // the comparison fails and prints the reason.
        if (!QTest::qWaitFor([this] { return m_heard.contains(kMarker); }, 30000))
            return {QStringLiteral("the marker was not heard")};
        // Only the names before the marker; when the command posted nothing, the marker comes
        // first and the result is empty, as refusals expect.
        const QStringList before = m_heard.mid(0, m_heard.indexOf(kMarker));
        // Clearing also drops the marker, so the next call starts from an empty list.
        m_heard.clear();
        return before;
    }

private Q_SLOTS:
    void initTestCase() {
        // The listener has its own named connection to the session bus, apart from anything the
        // test's child programs open.
        m_listener = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")));
        // An empty name observes every notification; only the names are kept, since the tests
        // compare names alone.
        m_listener->addObserver({}, [this](const Notification &note) { m_heard.append(note.name); });
        // The listener must be on the bus before the first command runs, or that command's
        // announcement could pass unheard.
        QVERIFY(m_listener->waitForBus());
    }
    void init() {
        // Any message Qt logs in this process, matched by ".*", fails the current test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Each test starts with no settings file; addStartsTheSettingsFile and anEmptyListSaysSo
        // rely on it being absent.
        QFile::remove(settingsPath());
        m_heard.clear();
    }

    // Each edit as the Alerts page makes it: the list stored, the file's other keys kept, one announcement.
    void editsTheList_data() {
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QVariantList>("after");
        QTest::addColumn<QString>("said");
        const QVariantMap sunset = storedAlert("sunset", 0, true, true, "Dusk");
        const QVariantMap supper = storedAlert("ic-time=19:00", 10, true, true, "Supper");
        // storedAlert takes event, lead, repeats, enabled and note in that order, so --once gives
        // repeats false and --off gives enabled false; the reply names the new row, 0 in a list
        // that was empty.
        QTest::newRow("add with every option")
            << QVariant()
            << QStringList{"add", "ic-time=19:00", "--lead", "10", "--once", "--off", "--note", "Supper"}
            << QVariantList{storedAlert("ic-time=19:00", 10, false, false, "Supper")} << "Added alert 0.\n";
        // The defaults an event alone gets: lead 15, repeating and on; appended after sunset, so
        // it is row 1.
        QTest::newRow("add: a new alert's defaults, as on the page")
            << QVariant(QVariantList{sunset}) << QStringList{"add", "coliseum"}
            << QVariantList{sunset, storedAlert("coliseum", 15, true, true)} << "Added alert 1.\n";
        // --lead=0 uses the '=' form, and --every and --on name the defaults outright; the options
        // may come before the event.
        QTest::newRow("add: values after '=', options before the event")
            << QVariant(QVariantList{sunset})
            << QStringList{"add", "--lead=0", "--every", "lunar-day=15", "--on"}
            << QVariantList{sunset, storedAlert("lunar-day=15", 0, true, true)} << "Added alert 1.\n";
        // A stored value that is not a list becomes the new list's first element, so the new alert
        // lands at row 1.
        QTest::newRow("add: what is not a list is kept, first")
            << QVariant(QStringLiteral("soon")) << QStringList{"add", "new-moon", "--lead", "1440"}
            << QVariantList{QStringLiteral("soon"), storedAlert("new-moon", 1440, true, true)}
            << "Added alert 1.\n";
        // Only the lead and the on switch change; repeats, the note and the unknown "colour" key
        // stay as they were.
        QTest::newRow("change: what is not given stays, the entry's other keys too")
            << QVariant(QVariantList{sunset, withColour(supper)})
            << QStringList{"change", "--row", "1", "--lead", "5", "--off"}
            << QVariantList{sunset, withColour(storedAlert("ic-time=19:00", 5, true, false, "Supper"))}
            << "Changed alert 1.\n";
        // The event is replaced while the lead of 10 and the note stay as they were.
        QTest::newRow("change: the event alone")
            << QVariant(QVariantList{supper}) << QStringList{"change", "--row=0", "ic-time=06:30"}
            << QVariantList{storedAlert("ic-time=06:30", 10, true, true, "Supper")} << "Changed alert 0.\n";
        // An empty --note must give the same entry as one made with no note at all.
        QTest::newRow("change: the note emptied")
            << QVariant(QVariantList{supper}) << QStringList{"change", "--row", "0", "--note", ""}
            << QVariantList{storedAlert("ic-time=19:00", 10, true, true)} << "Changed alert 0.\n";
        // The integer 7 at row 0 is replaced by a whole new entry with default values, which works
        // only because an event is given (compare the refusal of a change without one).
        QTest::newRow("change: an entry that cannot be read, replaced")
            << QVariant(QVariantList{qint64(7), sunset})
            << QStringList{"change", "--row", "0", "full-moon-end"}
            << QVariantList{storedAlert("full-moon-end", 15, true, true), sunset} << "Changed alert 0.\n";
        QTest::newRow("remove") << QVariant(QVariantList{sunset, supper})
                                << QStringList{"remove", "--row", "0"} << QVariantList{supper}
                                << "Removed alert 0.\n";
        QTest::newRow("remove an entry that cannot be read")
            << QVariant(QVariantList{sunset, qint64(7)}) << QStringList{"remove", "--row", "1"}
            << QVariantList{sunset} << "Removed alert 1.\n";
        // Row 100 of a 101-entry list can be removed even though an add to such a list is refused;
        // 100 entries remain.
        QTest::newRow("remove past the hundredth of a list written by hand")
            << QVariant(hundredAnd(sunset)) << QStringList{"remove", "--row", "100"} << hundredAnd(QVariant())
            << "Removed alert 100.\n";
    }
    void editsTheList() {
        QFETCH(QVariant, before);
        QFETCH(QStringList, arguments);
        QFETCH(QVariantList, after);
        // An invalid `before` writes a file holding only updateTimerInterval, with no alert list.
        writeSettings(before);
        const ProgramRun run = alert(arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QTEST(run.out, "said");
        // The file must hold exactly these two keys: the kept one and the new list, with nothing
        // else added by the command.
        QCOMPARE(settings(), (QVariantMap{{"updateTimerInterval", qint64(3)}, {"alertArray", after}}));
        QCOMPARE(heard(), QStringList{kChanged});
    }

    // With no settings file at all, add creates one that holds only the list, without the key
    // writeSettings would have added.
    void addStartsTheSettingsFile() {
        const ProgramRun run = alert({"add", "sunrise", "--lead", "0"});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(settings(),
                 (QVariantMap{{"alertArray", QVariantList{storedAlert("sunrise", 0, true, true)}}}));
        QCOMPARE(heard(), QStringList{kChanged});
    }

    // A request the command refuses: exit 2, one line naming the problem, the file as it was, nothing said
    // to the programs.
    void refusalsStoreNothing_data() {
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        // One readable and one unreadable entry: the row messages then report a list of 2, and row
        // 1 stands for an entry that cannot be read.
        const QVariant two(QVariantList{storedAlert("sunset", 0, true, true), qint64(7)});
        const QString known =
            QStringLiteral("sunrise, sunset, full-moon-start, full-moon-noon, full-moon-end, "
                           "coliseum, new-moon, ic-time=HH:MM, lunar-day=N");
        QTest::newRow("no command")
            << two << QStringList{}
            << "tindral-clock alert: name a command: list, add, change or remove (see --help)";
        QTest::newRow("an unknown command")
            << two << QStringList{"edit"}
            << "tindral-clock alert: unknown command 'edit': list, add, change or remove (see --help)";
        QTest::newRow("an unknown event")
            << two << QStringList{"add", "moonrise"}
            << "tindral-clock alert: unknown event \"moonrise\"; known are " + known;
        // Hours run 0 to 23, so 24:00 is refused and not taken as the next day's midnight.
        QTest::newRow("an IC hour past 23") << two << QStringList{"add", "ic-time=24:00"}
                                            << "tindral-clock alert: the hour of ic-time=24:00 is past 23";
        QTest::newRow("lunar day 29")
            << two << QStringList{"change", "--row", "0", "lunar-day=29"}
            << "tindral-clock alert: lunar-day needs a day of the lunar cycle from 1 to 28, not \"29\"";
        QTest::newRow("add without an event") << two << QStringList{"add", "--lead", "5"}
                                              << "tindral-clock alert: add needs an EVENT, one of " + known;
        QTest::newRow("two events") << two << QStringList{"add", "sunset", "sunrise"}
                                    << "tindral-clock alert: unexpected argument 'sunrise' (see --help)";
        // Leads are whole minutes from 0 to 1440, one day; 1441, -1, 2.5 and words are all refused
        // with the same message.
        QTest::newRow("a lead past a day")
            << two << QStringList{"add", "sunset", "--lead", "1441"}
            << "tindral-clock alert: --lead: '1441' is not a whole number of minutes from 0 to 1440";
        QTest::newRow("a lead below 0")
            << two << QStringList{"add", "sunset", "--lead=-1"}
            << "tindral-clock alert: --lead: '-1' is not a whole number of minutes from 0 to 1440";
        QTest::newRow("a lead with a fraction")
            << two << QStringList{"change", "--row", "0", "--lead", "2.5"}
            << "tindral-clock alert: --lead: '2.5' is not a whole number of minutes from 0 to 1440";
        QTest::newRow("a lead in words")
            << two << QStringList{"add", "sunset", "--lead", "soon"}
            << "tindral-clock alert: --lead: 'soon' is not a whole number of minutes from 0 to 1440";
        QTest::newRow("a lead without its value")
            << two << QStringList{"add", "sunset", "--lead"} << "tindral-clock alert: --lead needs a value";
        QTest::newRow("a lead given twice") << two << QStringList{"add", "sunset", "--lead", "5", "--lead=6"}
                                            << "tindral-clock alert: --lead is given twice";
        QTest::newRow("once and every time")
            << two << QStringList{"add", "sunset", "--once", "--every"}
            << "tindral-clock alert: only one of --once and --every can be given";
        QTest::newRow("on and off") << two << QStringList{"change", "--row", "0", "--off", "--on"}
                                    << "tindral-clock alert: only one of --on and --off can be given";
        // Rows count from 0, so in a list of 2 the last row is 1.
        QTest::newRow("a row past the end")
            << two << QStringList{"change", "--row", "2", "--lead", "5"}
            << "tindral-clock alert: there is no alert at row 2 (the list holds 2)";
        // This file has no alert list at all, which counts as a list of 0.
        QTest::newRow("a row of an empty list") << QVariant() << QStringList{"remove", "--row", "0"}
                                                << "tindral-clock alert: there is no alert at row 0 "
                                                   "(the list holds 0)";
        QTest::newRow("a row below 0")
            << two << QStringList{"remove", "--row", "-1"}
            << "tindral-clock alert: --row: '-1' is not a row of the alert list (0, 1, 2 ...)";
        QTest::newRow("change without a row")
            << two << QStringList{"change", "--lead", "5"} << "tindral-clock alert: change needs --row N";
        QTest::newRow("a row for add") << two << QStringList{"add", "sunset", "--row", "0"}
                                       << "tindral-clock alert: --row does not apply to alert add";
        QTest::newRow("a lead for remove") << two << QStringList{"remove", "--row", "0", "--lead", "5"}
                                           << "tindral-clock alert: --lead does not apply to alert remove";
        // --offset belongs to the clock options, which only list accepts.
        QTest::newRow("a clock option for add")
            << two << QStringList{"add", "sunset", "--offset", "60"}
            << "tindral-clock alert: the clock options apply to alert list only";
        QTest::newRow("a change of nothing")
            << two << QStringList{"change", "--row", "0"}
            << "tindral-clock alert: nothing to change: give an EVENT or an option (see --help)";
        // Row 1 of `two` is the integer 7; without an event there is nothing to keep, so the
        // change is refused.
        QTest::newRow("an entry that cannot be read, changed without an event")
            << two << QStringList{"change", "--row", "1", "--lead", "5"}
            << "tindral-clock alert: the entry at row 1 cannot be read (it is an integer, not an "
               "alert): "
               "give an EVENT to replace it";
        // Adding to a list of exactly 100 is refused, and so is adding to a longer hand-written
        // list in the next row.
        QTest::newRow("a list of a hundred")
            << QVariant(hundredAnd(QVariant())) << QStringList{"add", "sunset"}
            << "tindral-clock alert: the list holds 100 alerts, the most the menu bar companion keeps; "
               "remove one to add another";
        QTest::newRow("a list written by hand past a hundred")
            << QVariant(hundredAnd(storedAlert("sunset", 0, true, true))) << QStringList{"add", "sunset"}
            << "tindral-clock alert: the list holds 100 alerts, the most the menu bar companion keeps; "
               "remove one to add another";
        // The moment is echoed as the number parsed, so 1e300 appears as 1e+300.
        QTest::newRow("list: a moment too far out") << two << QStringList{"list", "--at", "1e300"}
                                                    << "tindral-clock alert: --at: 1e+300 lies so far "
                                                       "out that the IC year does not fit in 32 bits";
    }
    void refusalsStoreNothing() {
        QFETCH(QVariant, before);
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        writeSettings(before);
        // Taken after writing and before the run, so the check compares against exactly what
        // writeSettings wrote.
        const QByteArray written = fileBytes();
        const ProgramRun run = alert(arguments);
        // A refusal exits with status 2, writes the one line plus its newline to stderr, nothing
        // to stdout, leaves the file as it was and posts nothing.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, line + u'\n');
        QCOMPARE(run.out, QString());
        QCOMPARE(fileBytes(), written);
        QCOMPARE(heard(), QStringList{});
    }

    // Every entry with its row, as the page shows it: the next moment of one told, none for one off, and why
    // an entry cannot be read or is never told. The JSON has the last occurrence the companion told: the IC
    // day before's 19:00 for the first (a record of an entry gone says nothing).
    void listShowsEachEntry() {
        const QVariantMap supper = storedAlert("ic-time=19:00", 10, true, true, "Supper");
        // The sunset record's alert is on and repeating while the stored sunset is off and once,
        // so it matches no entry; the supper record's moment is 21120 s, one IC day of 86400 ×
        // 11/45 s, before 1700009689.2222.
        writeSettings(QVariantList{supper, storedAlert("sunset", 0, false, false), qint64(7)},
                      QVariantList{QVariantMap{{"alert", storedAlert("sunset", 0, true, true)},
                                               {"told", 1700010099.956}},
                                   QVariantMap{{"alert", supper}, {"told", 1699988569.2222}}});
        const ProgramRun text = alert(kListAt);
        QCOMPARE(text.err, QString());
        QCOMPARE(text.status, 0);
        // The off entry's row stops after "Off", with no next alert and no note; the unreadable
        // entry gets its reason instead of the columns.
        QCOMPARE(text.out,
                 QStringLiteral("Row  Event          Lead    Repeats     On   Next alert           Note\n"
                                "0    IC time 19:00  10 min  Every time  On   2023-11-15 00:44:49  Supper\n"
                                "1    Sunset         0 min   Once        Off\n"
                                "2    Unreadable entry  it is an integer, not an alert\n"));

        const ProgramRun json = alert(kListAt + QStringList{"--json"});
        QCOMPARE(json.err, QString());
        QCOMPARE(json.status, 0);
        QJsonParseError error;
        // A parse failure is checked on the next line so that its message is shown; array() of a
        // failed parse would be empty.
        const QJsonArray entries = QJsonDocument::fromJson(json.out.toUtf8(), &error).array();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(entries.size(), 3);
        QJsonObject first = entries[0].toObject();
        // take() removes the two moments from the object, so they are compared within a tolerance
        // and the rest of the object must match exactly.
        const double next = first.take(QStringLiteral("next")).toDouble();
        QVERIFY2(qAbs(next - 1700009089.2222) < kSameOccurrence, qPrintable(QString::number(next, 'f', 4)));
        const double lastTold = first.take(QStringLiteral("lastTold")).toDouble();
        // The last told moment is read back from the stored record, so only a rounding margin of 1
        // ms is allowed, far below kSameOccurrence.
        QVERIFY2(qAbs(lastTold - 1699988569.2222) < 1e-3, qPrintable(QString::number(lastTold, 'f', 4)));
        QCOMPARE(first, (QJsonObject{{"row", 0},
                                     {"event", "ic-time=19:00"},
                                     {"title", "IC time 19:00"},
                                     {"lead", 10},
                                     {"repeats", true},
                                     {"enabled", true},
                                     {"note", "Supper"},
                                     {"willBeTold", true},
                                     {"told", true},
                                     {"nextText", "2023-11-15 00:44:49"},
                                     {"problem", QJsonValue::Null}}));
        // lastTold is null here because the only sunset record holds a different alert.
        QCOMPARE(entries[1].toObject(), (QJsonObject{{"row", 1},
                                                     {"event", "sunset"},
                                                     {"title", "Sunset"},
                                                     {"lead", 0},
                                                     {"repeats", false},
                                                     {"enabled", false},
                                                     {"note", ""},
                                                     {"willBeTold", false},
                                                     {"told", false},
                                                     {"lastTold", QJsonValue::Null},
                                                     {"next", QJsonValue::Null},
                                                     {"nextText", QJsonValue::Null},
                                                     {"problem", QJsonValue::Null}}));
        // Every field read from the entry is null; only row, title, the two "told" fields and
        // problem carry values.
        QCOMPARE(entries[2].toObject(), (QJsonObject{{"row", 2},
                                                     {"event", QJsonValue::Null},
                                                     {"title", "Unreadable entry"},
                                                     {"lead", QJsonValue::Null},
                                                     {"repeats", QJsonValue::Null},
                                                     {"enabled", QJsonValue::Null},
                                                     {"note", QJsonValue::Null},
                                                     {"willBeTold", false},
                                                     {"told", false},
                                                     {"lastTold", QJsonValue::Null},
                                                     {"next", QJsonValue::Null},
                                                     {"nextText", QJsonValue::Null},
                                                     {"problem", "it is an integer, not an alert"}}));
        // A listing posts no notification.
        QCOMPARE(heard(), QStringList{});
    }

    // "willBeTold" says whether the companion will tell the alert, whatever it told before ("lastTold");
    // "told", its former name, stands beside it with the same value for one release, last in the object.
    void willBeToldSaysWhatItMeans_data() {
        // Rows index the four-entry list written in willBeToldSaysWhatItMeans.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("willBeTold");
        QTest::addColumn<bool>("toldBefore"); // a "lastTold" moment
        QTest::newRow("on, told before") << 0 << true << true;
        QTest::newRow("on, never told yet") << 1 << true << false;
        QTest::newRow("off, told before: it is not told again") << 2 << false << true;
        QTest::newRow("an entry that cannot be read") << 3 << false << false;
    }
    void willBeToldSaysWhatItMeans() {
        QFETCH(int, row);
        const QVariantMap supper = storedAlert("ic-time=19:00", 10, true, true, "Supper");
        const QVariantMap dusk = storedAlert("sunset", 0, true, false);
        // The dusk record matches row 2, which is off: it gets a lastTold moment but willBeTold is
        // false.
        writeSettings(QVariantList{supper, storedAlert("sunrise", 5, true, true), dusk, qint64(7)},
                      QVariantList{QVariantMap{{"alert", supper}, {"told", 1699988569.2222}},
                                   QVariantMap{{"alert", dusk}, {"told", 1699990000.5}}});
        const ProgramRun json = alert(kListAt + QStringList{"--json"});
        QCOMPARE(json.err, QString());
        QCOMPARE(json.status, 0);
        const QJsonObject entry = QJsonDocument::fromJson(json.out.toUtf8()).array().at(row).toObject();
        QFETCH(bool, willBeTold);
        QCOMPARE(entry.value("willBeTold"), QJsonValue(willBeTold));
        QTEST(entry.value("lastTold").isDouble(), "toldBefore");
        // The old name must carry the same value as willBeTold.
        QCOMPARE(entry.value("told"), entry.value("willBeTold"));
        // The output puts "[" on the first line and each entry on a line of its own, so entry
        // `row` is line row + 1; the raw text is read because QJsonObject keeps keys sorted and
        // cannot show that "told" comes last.
        QString line = json.out.section(u'\n', row + 1, row + 1);
        // Every entry but the last ends with a comma that separates it from the next.
        if (line.endsWith(u','))
            line.chop(1);
        QVERIFY2(
            line.endsWith(QStringLiteral(", \"told\": ") + QLatin1String(willBeTold ? "true}" : "false}")),
            qPrintable(line));
    }

    void listSaysWhatIsNeverTold() {
        // 101 entries: rows 0 to 99 fall within the companion's limit, and row 100 is past it.
        writeSettings(hundredAnd(storedAlert("sunset", 0, true, true)));
        const ProgramRun json = alert(kListAt + QStringList{"--json"});
        QCOMPARE(json.status, 0);
        const QJsonArray entries = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(entries.size(), 101);
        QVERIFY(entries[99].toObject().value("willBeTold").toBool());
        const QJsonObject last = entries[100].toObject();
        QCOMPARE(last.value("title").toString(), QStringLiteral("Sunset"));
        QCOMPARE(last.value("willBeTold"), QJsonValue(false));
        QCOMPARE(last.value("next"), QJsonValue(QJsonValue::Null));
        QCOMPARE(
            last.value("problem").toString(),
            QStringLiteral("it comes after the first 100 alerts, the most the menu bar companion keeps, so "
                           "it is never told"));
    }

    void anEmptyListSaysSo() {
        // No settings file exists here; the list is empty in text and in JSON.
        const ProgramRun text = alert({"list"});
        QCOMPARE(text.status, 0);
        QCOMPARE(text.out, QStringLiteral("No alerts.\n"));
        const ProgramRun json = alert({"list", "--json"});
        QCOMPARE(json.status, 0);
        QCOMPARE(json.out, QStringLiteral("[]\n"));
        // Listing never creates the settings file.
        QCOMPARE(QFile::exists(settingsPath()), false);
    }

    // With no session bus no program can be told: the alert is stored all the same, and the command says so.
    void withoutABusTheAlertIsStored() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the bus address at a socket under the home directory that this test never
        // creates, so the command cannot reach any bus.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + QDir::home().filePath(QStringLiteral("no-bus")));
        const ProgramRun run = alert({"add", "sunset", "--lead", "0"}, environment);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("Added alert 0.\n"));
        // The warning is one line on stderr, while the exit status and stdout are those of a
        // success.
        QVERIFY2(run.err.startsWith(QStringLiteral("tindral-clock alert: No D-Bus session bus")),
                 qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
        QCOMPARE(settings().value("alertArray"),
                 QVariant(QVariantList{storedAlert("sunset", 0, true, true)}));
    }

    void helpNamesEveryCommand() {
        const ProgramRun run = alert({"--help"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        for (const char *usage : {"tindral-clock alert list", "tindral-clock alert add EVENT",
                                  "tindral-clock alert change --row N", "tindral-clock alert remove --row N"})
            QVERIFY2(run.out.contains(QLatin1String(usage)), usage);
        // The top-level help must also show the alert subcommands in its usage.
        const ProgramRun all = runTindralClock({"--help"});
        QVERIFY(all.out.contains(QStringLiteral("tindral-clock alert list|add|change|remove")));
    }
};

// A core application without a GUI is enough for the event loop that qWaitFor and the bus listener
// need.
QTEST_GUILESS_MAIN(TestAlertCommand)
#include "tst_alertCommand.moc"
