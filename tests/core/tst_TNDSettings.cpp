// The table of settings: each setting's reader against a missing value, each wrong type, numbers out of its
// range and a boolean where a number is expected; what `settings set` may store; and a notification's value
// read by its setting's row.
#include "core/TNDSettings.h"
#include "platform/settings/UserDefaults.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <QtTest>

#include <cmath>
#include <limits>

using TNDSettings::Key;
using TNDSettings::Outcome;

// Registering Key and Outcome as metatypes lets them travel in QVariant, so they can serve as
// QTest data columns and be fetched with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(TNDSettings::Key)
Q_DECLARE_METATYPE(TNDSettings::Outcome)

namespace {

// A default-constructed QVariant is invalid; the rows use it for a setting that is absent, and the
// readers report it as Outcome::Missing.
const QVariant kMissing;
// Only its type matters to the rows: each reader that does not take bytes reports it as "data".
const QVariant kData(QByteArray("\x01\x02", 2));
const QVariant kList(QVariantList{1, 2});
const QVariant kDictionary(QVariantMap{{QStringLiteral("a"), 1}});
// Fixed in UTC so the value is the same whatever the machine's time zone; it is the wrong type for
// every number and the right one for LastDate.
const QVariant kDate(QDateTime(QDate(2001, 9, 9), QTime(1, 46, 40), QTimeZone::utc()));

} // namespace

class TestTNDSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // init runs before every test function; failing on any warning matching ".*" means each
    // warning a test triggers must be announced first with QTest::ignoreMessage, or the test
    // fails.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Checks that each row's name appears once, that find returns the address of that very row
    // rather than another with the same name, and that the names are exactly the expected set.
    void everyKeyOnce() {
        QSet<QString> names;
        for (const TNDSettings::Row &row : TNDSettings::rows()) {
            QVERIFY2(!names.contains(QString::fromLatin1(row.name)), row.name);
            names.insert(QString::fromLatin1(row.name));
            QCOMPARE(TNDSettings::find(QString::fromLatin1(row.name)), &row);
        }
        // 27 names; since the collected set has no duplicates and must equal this one, rows()
        // holds exactly 27 rows, and adding or removing a setting means editing this set.
        const QSet<QString> expected{"showTindralMenu",    "updateTimerInterval",   "updateTimerIndex",
                                     "icSecondsOffset",    "timerEndNotifications", "timerSound",
                                     "timerSoundFile",     "timerKeepsRinging",     "timerEndCritical",
                                     "alertSound",         "alertSoundFile",        "alertCritical",
                                     "titleInIcon",        "timerWindowTitles",     "language",
                                     "timerArray",
                                     "timerEnds",          "timerStates",           "alertArray",
                                     "toolbarItems",       "NSTimeFormatString",    "NSShortDateFormatString",
                                     "NSDateFormatString", "NSAMPMDesignation",     "lastVersion",
                                     "lastDate",           "updateServer"};
        QCOMPARE(names, expected);
        // A misspelling and a capitalised first letter both find nothing, so lookup by name is
        // exact and case-sensitive.
        QCOMPARE(TNDSettings::find(QStringLiteral("updateTimerIntreval")), nullptr);
        QCOMPARE(TNDSettings::find(QStringLiteral("UpdateTimerInterval")), nullptr);
    }

    // Each number's reader: the value in force, how it came, and the problem when there is one.
    void numberReaders_data() {
        // inForce is the value the reader settles on, whatever was stored; problem stays empty
        // when the outcome is Read or Missing.
        QTest::addColumn<Key>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("inForce");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("problem");
        // Refused messages are built as "is <what was found>, not <this text>", so the same range
        // text ends every refusal of the period.
        const QString period = QStringLiteral("an integer from 1 to 86400 (seconds)");
        const Key interval = Key::UpdateTimerInterval;
        QTest::newRow("period: 15") << interval << QVariant(15) << qint64(15) << Outcome::Read << "";
        QTest::newRow("period: missing") << interval << kMissing << qint64(1) << Outcome::Missing << "";
        // For the period, 0 counts as absent: Missing with no problem, and the default 1 is in
        // force.
        QTest::newRow("period: 0 stands for the default")
            << interval << QVariant(0) << qint64(1) << Outcome::Missing << "";
        // A real is cut to its whole part, 5.9 giving 5, and counts as Read; compare 2.5 in
        // valuesToStore, which is refused.
        QTest::newRow("period: a real, its whole part")
            << interval << QVariant(5.9) << qint64(5) << Outcome::Read << "";
        // Blanks around a number in text are allowed; "5 s" below is refused because something
        // other than the number remains.
        QTest::newRow("period: a text holding a number")
            << interval << QVariant(" 5 ") << qint64(5) << Outcome::Read << "";
        // A boolean is refused for a number even though true could pass as 1; the default 1 is
        // then in force, and false is refused the same way.
        QTest::newRow("period: a boolean where a number is expected")
            << interval << QVariant(true) << qint64(1) << Outcome::Refused << "is a boolean, not " + period;
        QTest::newRow("period: false")
            << interval << QVariant(false) << qint64(1) << Outcome::Refused << "is a boolean, not " + period;
        QTest::newRow("period: a word")
            << interval << QVariant("fast") << qint64(1) << Outcome::Refused << "is \"fast\", not " + period;
        QTest::newRow("period: a number and a word")
            << interval << QVariant("5 s") << qint64(1) << Outcome::Refused << "is \"5 s\", not " + period;
        QTest::newRow("period: data")
            << interval << kData << qint64(1) << Outcome::Refused << "is data, not " + period;
        QTest::newRow("period: a list")
            << interval << kList << qint64(1) << Outcome::Refused << "is a list, not " + period;
        QTest::newRow("period: a dictionary")
            << interval << kDictionary << qint64(1) << Outcome::Refused << "is a dictionary, not " + period;
        QTest::newRow("period: a date")
            << interval << kDate << qint64(1) << Outcome::Refused << "is a date, not " + period;
        // NaN is a real but has no whole part, so it is refused with its own wording rather than
        // held.
        QTest::newRow("period: NaN") << interval << QVariant(std::nan("")) << qint64(1) << Outcome::Refused
                                     << "is a real that is not a finite number, not " + period;
        // Held means a number outside the range is brought to the nearest end: -5 becomes 1, and
        // the problem names the bound it crossed.
        QTest::newRow("period: below the range, held at 1")
            << interval << QVariant(-5) << qint64(1) << Outcome::Held << "is -5, below 1";
        QTest::newRow("period: above the range, held at a day")
            << interval << QVariant(90000) << qint64(86400) << Outcome::Held << "is 90000, above 86400";
        // 1e30 is beyond any qint64, yet it is still held at 86400, and the problem prints it in
        // exponent form as "1e+30".
        QTest::newRow("period: past 64 bits, held at a day")
            << interval << QVariant(1e30) << qint64(86400) << Outcome::Held << "is 1e+30, above 86400";
        // 86400 itself is Read with no problem, so the range includes its ends.
        QTest::newRow("period: the range's ends")
            << interval << QVariant(86400) << qint64(86400) << Outcome::Read << "";

        // The offset's range is the whole 32-bit signed range and its default is 0.
        const QString offset = QStringLiteral("an integer from -2147483648 to 2147483647 (IC seconds)");
        const Key ic = Key::ICSecondsOffset;
        QTest::newRow("offset: -86400") << ic << QVariant(-86400) << qint64(-86400) << Outcome::Read << "";
        QTest::newRow("offset: missing") << ic << kMissing << qint64(0) << Outcome::Missing << "";
        // Unlike the period, 0 here is a real value: Read, not Missing.
        QTest::newRow("offset: 0 is a value") << ic << QVariant(0) << qint64(0) << Outcome::Read << "";
        QTest::newRow("offset: a boolean")
            << ic << QVariant(true) << qint64(0) << Outcome::Refused << "is a boolean, not " + offset;
        QTest::newRow("offset: a word")
            << ic << QVariant("abc") << qint64(0) << Outcome::Refused << "is \"abc\", not " + offset;
        // 3000000000 is past the 32-bit maximum, so it is held at 2147483647 rather than refused.
        QTest::newRow("offset: past 32 bits, held")
            << ic << QVariant(qint64(3000000000)) << qint64(2147483647) << Outcome::Held
            << "is 3000000000, above 2147483647";
        QTest::newRow("offset: below 32 bits, held")
            << ic << QVariant(qint64(-3000000000)) << qint64(-2147483648) << Outcome::Held
            << "is -3000000000, below -2147483648";

        // The index runs from 0 to 3, but out-of-range values are Refused, falling back to the
        // default 0, where the period and the offset hold them at the bound.
        const Key index = Key::UpdateTimerIndex;
        QTest::newRow("index: 3") << index << QVariant(3) << qint64(3) << Outcome::Read << "";
        QTest::newRow("index: 4, out of the pull-down, the default")
            << index << QVariant(4) << qint64(0) << Outcome::Refused << "is 4, above 3";
        QTest::newRow("index: -1, the default")
            << index << QVariant(-1) << qint64(0) << Outcome::Refused << "is -1, below 0";
        QTest::newRow("index: a boolean") << index << QVariant(false) << qint64(0) << Outcome::Refused
                                          << "is a boolean, not an integer from 0 to 3";

        // This switch takes both a boolean and the integers 0 and 1, reading true as 1; 2 and
        // words are refused, leaving it off.
        const Key show = Key::ShowTindralMenu;
        QTest::newRow("companion: the companion's true")
            << show << QVariant(true) << qint64(1) << Outcome::Read << "";
        QTest::newRow("companion: the main application's 0")
            << show << QVariant(0) << qint64(0) << Outcome::Read << "";
        QTest::newRow("companion: missing, off") << show << kMissing << qint64(0) << Outcome::Missing << "";
        QTest::newRow("companion: 2, off")
            << show << QVariant(2) << qint64(0) << Outcome::Refused << "is 2, above 1";
        QTest::newRow("companion: a word") << show << QVariant("yes") << qint64(0) << Outcome::Refused
                                           << "is \"yes\", not 0, 1, false or true";

        // Missing means on, value 1; false reads as 0, and a refused value such as data falls back
        // to 1, the default.
        const Key notices = Key::TimerEndNotifications;
        QTest::newRow("notices: missing means yes")
            << notices << kMissing << qint64(1) << Outcome::Missing << "";
        QTest::newRow("notices: 0") << notices << QVariant(0) << qint64(0) << Outcome::Read << "";
        QTest::newRow("notices: false") << notices << QVariant(false) << qint64(0) << Outcome::Read << "";
        QTest::newRow("notices: data, yes")
            << notices << kData << qint64(1) << Outcome::Refused << "is data, not 0, 1, false or true";

        // 0 the theme's sound, 1 the sound file, 2 none.
        const Key timerSound = Key::TimerSound;
        // The row's default is 0, so 3 is refused and the theme's sound is used, not held at 2.
        QTest::newRow("timer sound: missing, the theme's")
            << timerSound << kMissing << qint64(0) << Outcome::Missing << "";
        QTest::newRow("timer sound: 2, none")
            << timerSound << QVariant(2) << qint64(2) << Outcome::Read << "";
        QTest::newRow("timer sound: 3, the theme's")
            << timerSound << QVariant(3) << qint64(0) << Outcome::Refused << "is 3, above 2";
        QTest::newRow("alert sound: a word, the theme's")
            << Key::AlertSound << QVariant("bell") << qint64(0) << Outcome::Refused
            << "is \"bell\", not an integer from 0 to 2";
        QTest::newRow("keep ringing: missing means once")
            << Key::TimerKeepsRinging << kMissing << qint64(0) << Outcome::Missing << "";
        QTest::newRow("keep ringing: true")
            << Key::TimerKeepsRinging << QVariant(true) << qint64(1) << Outcome::Read << "";
        QTest::newRow("a timer's end critical: missing means yes")
            << Key::TimerEndCritical << kMissing << qint64(1) << Outcome::Missing << "";
        QTest::newRow("a timer's end critical: 0")
            << Key::TimerEndCritical << QVariant(0) << qint64(0) << Outcome::Read << "";
        QTest::newRow("an alert critical: missing means no")
            << Key::AlertCritical << kMissing << qint64(0) << Outcome::Missing << "";
        QTest::newRow("an alert critical: 5, no")
            << Key::AlertCritical << QVariant(5) << qint64(0) << Outcome::Refused << "is 5, above 1";

        // Ranges over 0 to 2 with default 0; out of range and booleans are both refused to 0.
        const Key title = Key::TitleInIcon;
        QTest::newRow("title in icon: 2, never") << title << QVariant(2) << qint64(2) << Outcome::Read << "";
        QTest::newRow("title in icon: missing, as the desktop needs")
            << title << kMissing << qint64(0) << Outcome::Missing << "";
        QTest::newRow("title in icon: 3")
            << title << QVariant(3) << qint64(0) << Outcome::Refused << "is 3, above 2";
        QTest::newRow("title in icon: a boolean") << title << QVariant(true) << qint64(0) << Outcome::Refused
                                                  << "is a boolean, not an integer from 0 to 2";
    }
    // Every number reader hands back a qint64 (LongLong) whatever the stored type, whether bool,
    // double or string; isDefault is true exactly for Missing and Refused, so a held value does
    // not count as the default.
    void numberReaders() {
        QFETCH(Key, key);
        QFETCH(QVariant, value);
        QFETCH(Outcome, outcome);
        QFETCH(QString, problem);
        const TNDSettings::Reading reading = TNDSettings::read(key, value);
        QCOMPARE(reading.value.typeId(), QMetaType::LongLong);
        QTEST(qint64(reading.number()), "inForce");
        QCOMPARE(reading.outcome, outcome);
        QCOMPARE(reading.problem, problem);
        QCOMPARE(reading.isDefault(), outcome == Outcome::Missing || outcome == Outcome::Refused);
    }

    // The settings that are not numbers: their type, or their default.
    void otherReaders_data() {
        // Here inForce is a QVariant: the list settings fall back to an empty list, while the
        // others below fall back to an invalid QVariant.
        QTest::addColumn<Key>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("inForce");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("problem");
        QTest::newRow("timers: a list") << Key::TimerArray << kList << kList << Outcome::Read << "";
        QTest::newRow("timers: missing, empty")
            << Key::TimerArray << kMissing << QVariant(QVariantList()) << Outcome::Missing << "";
        QTest::newRow("timers: a dictionary, empty")
            << Key::TimerArray << kDictionary << QVariant(QVariantList()) << Outcome::Refused
            << "is a dictionary, not a list";
        // Text that looks like a list is not parsed: "[]" is refused as a string and the
        // empty-list default is used.
        QTest::newRow("alerts: a string") << Key::AlertArray << QVariant("[]") << QVariant(QVariantList())
                                          << Outcome::Refused << "is \"[]\", not a list";
        QTest::newRow("time format: a string")
            << Key::TimeFormat << QVariant("%H:%M") << QVariant("%H:%M") << Outcome::Read << "";
        QTest::newRow("time format: a number, the locale's")
            << Key::TimeFormat << QVariant(5) << kMissing << Outcome::Refused << "is 5, not a string";
        QTest::newRow("designators: two strings")
            << Key::AMPMDesignation << QVariant(QVariantList{"AM", "PM"})
            << QVariant(QVariantList{"AM", "PM"}) << Outcome::Read << "";
        // One non-string member refuses the whole list, and the message then calls it just "a
        // list".
        QTest::newRow("designators: a list with a number")
            << Key::AMPMDesignation << QVariant(QVariantList{"AM", 1}) << kMissing << Outcome::Refused
            << "is a list, not a list of strings";
        QTest::newRow("toolbar: a list")
            << Key::ToolbarItems << kList << kMissing << Outcome::Refused << "is a list, not a dictionary";
        QTest::newRow("last date: a date") << Key::LastDate << kDate << kDate << Outcome::Read << "";
        QTest::newRow("last date: a string") << Key::LastDate << QVariant("2001-09-09") << kMissing
                                             << Outcome::Refused << "is \"2001-09-09\", not a date";
        QTest::newRow("update server: missing, the one built in")
            << Key::UpdateServer << kMissing << kMissing << Outcome::Missing << "";
    }
    void otherReaders() {
        QFETCH(Key, key);
        QFETCH(QVariant, value);
        QFETCH(Outcome, outcome);
        QFETCH(QString, problem);
        const TNDSettings::Reading reading = TNDSettings::read(key, value);
        QTEST(reading.value, "inForce");
        QCOMPARE(reading.outcome, outcome);
        QCOMPARE(reading.problem, problem);
    }

    // What `settings set` stores: only what the row reads as it is, numbers as integers.
    void valuesToStore_data() {
        QTest::addColumn<Key>("key");
        QTest::addColumn<QVariant>("value");
        // When stored is invalid, valueToStore is expected to refuse and give no value.
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        QTest::addColumn<QString>("problem");
        // Problems here read "takes <range>, not <value>", a different wording from the readers'
        // "is <value>, not <range>".
        const QString period = QStringLiteral("takes an integer from 1 to 86400 (seconds), not ");
        QTest::newRow("period 5") << Key::UpdateTimerInterval << QVariant(qint64(5)) << QVariant(qint64(5))
                                  << "";
        // 5.0 and "5" are both stored as a qint64 5; since valuesToStore compares type ids, a
        // double or a string would fail these rows.
        QTest::newRow("period 5.0, as an integer")
            << Key::UpdateTimerInterval << QVariant(5.0) << QVariant(qint64(5)) << "";
        QTest::newRow("period \"5\", as an integer")
            << Key::UpdateTimerInterval << QVariant("5") << QVariant(qint64(5)) << "";
        // 0 may be stored although the reader treats it as absent, so writing 0 puts the default
        // back in force.
        QTest::newRow("period 0, the default")
            << Key::UpdateTimerInterval << QVariant(qint64(0)) << QVariant(qint64(0)) << "";
        QTest::newRow("period fast") << Key::UpdateTimerInterval << QVariant("fast") << QVariant()
                                     << period + "\"fast\"";
        // What the reader would hold is refused here: -5, 90000 and the non-whole 2.5 are not
        // stored at all.
        QTest::newRow("period -5") << Key::UpdateTimerInterval << QVariant(qint64(-5)) << QVariant()
                                   << period + "-5";
        QTest::newRow("period 90000")
            << Key::UpdateTimerInterval << QVariant(qint64(90000)) << QVariant() << period + "90000";
        QTest::newRow("period 2.5") << Key::UpdateTimerInterval << QVariant(2.5) << QVariant()
                                    << period + "2.5";
        QTest::newRow("period true") << Key::UpdateTimerInterval << QVariant(true) << QVariant()
                                     << period + "a boolean";
        QTest::newRow("offset abc")
            << Key::ICSecondsOffset << QVariant("abc") << QVariant()
            << "takes an integer from -2147483648 to 2147483647 (IC seconds), not \"abc\"";
        // The switch keeps a boolean as a boolean rather than turning it into 1; the type-id check
        // makes that visible.
        QTest::newRow("companion true, kept a boolean")
            << Key::ShowTindralMenu << QVariant(true) << QVariant(true) << "";
        QTest::newRow("companion 2") << Key::ShowTindralMenu << QVariant(qint64(2)) << QVariant()
                                     << "takes 0, 1, false or true, not 2";
        QTest::newRow("time format") << Key::TimeFormat << QVariant("%H:%M") << QVariant("%H:%M") << "";
        QTest::newRow("time format 5")
            << Key::TimeFormat << QVariant(qint64(5)) << QVariant() << "takes a string, not 5";
        QTest::newRow("designators") << Key::AMPMDesignation << QVariant(QVariantList{"am", "pm"})
                                     << QVariant(QVariantList{"am", "pm"}) << "";
        QTest::newRow("timers as a dictionary")
            << Key::TimerArray << kDictionary << QVariant() << "takes a list, not a dictionary";
    }
    // said receives the problem and must be empty on success; the optional has a value exactly
    // when stored is valid, and its type must match the one expected.
    void valuesToStore() {
        QFETCH(Key, key);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QFETCH(QString, problem);
        QString said;
        const std::optional<QVariant> toStore = TNDSettings::valueToStore(key, value, &said);
        QCOMPARE(toStore.has_value(), stored.isValid());
        if (toStore) {
            QCOMPARE(toStore->typeId(), stored.typeId());
            QCOMPARE(*toStore, stored);
        }
        QCOMPARE(said, problem);
    }

    // A notification that carries a setting: the value its row reads, or nothing changes.
    void sentValues_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QVariantMap>("userInfo");
        // readSent gives an empty optional when nothing changes; value_or(-1) turns that into -1
        // for these rows.
        QTest::addColumn<qint64>("value"); // -1: nothing changes
        QTest::addColumn<QString>("problem");
        const QString interval = QStringLiteral("TNDUpdateTimerInterval");
        // A notification carries the period under "updateInterval", not the file's key
        // "updateTimerInterval"; the row using the file's key is refused as lacking the entry.
        const QString key = QStringLiteral("updateInterval");
        QTest::newRow("interval 15") << interval << QVariantMap{{key, 15}} << qint64(15) << "";
        // 0 in a notification applies the default 1, as the reader does, rather than leaving the
        // setting unchanged.
        QTest::newRow("interval 0, the default") << interval << QVariantMap{{key, 0}} << qint64(1) << "";
        QTest::newRow("interval missing")
            << interval << QVariantMap{} << qint64(-1)
            << "TNDUpdateTimerInterval refused: it has no \"updateInterval\"; nothing changes";
        QTest::newRow("interval under the file's key")
            << interval << QVariantMap{{QStringLiteral("updateTimerInterval"), 5}} << qint64(-1)
            << "TNDUpdateTimerInterval refused: it has no \"updateInterval\"; nothing changes";
        // A refused value in a notification changes nothing, whereas the same value in the file
        // puts the default in force.
        QTest::newRow("interval a boolean") << interval << QVariantMap{{key, true}} << qint64(-1)
                                            << "TNDUpdateTimerInterval refused: \"updateInterval\" is a "
                                               "boolean, not an integer from 1 to 86400 "
                                               "(seconds); nothing changes";
        // A held value is still applied: 1000000 becomes 86400, and the problem ends "; 86400 is
        // used".
        QTest::newRow("interval beyond a day")
            << interval << QVariantMap{{key, 1000000}} << qint64(86400)
            << "TNDUpdateTimerInterval: \"updateInterval\" is 1000000, above 86400; 86400 is used";
        const QString offset = QStringLiteral("TNDUpdateICSecondsOffset");
        const QString offsetKey = QStringLiteral("icSecondsOffset");
        QTest::newRow("offset 120") << offset << QVariantMap{{offsetKey, 120}} << qint64(120) << "";
        // Text holding a signed number is read, so "-60" becomes -60.
        QTest::newRow("offset as text") << offset << QVariantMap{{offsetKey, "-60"}} << qint64(-60) << "";
        QTest::newRow("offset a word") << offset << QVariantMap{{offsetKey, "soon"}} << qint64(-1)
                                       << "TNDUpdateICSecondsOffset refused: \"icSecondsOffset\" is "
                                          "\"soon\", not an integer from -2147483648 "
                                          "to 2147483647 (IC seconds); nothing changes";
        // 1e12 arrives as a real; it is held at the 32-bit maximum, and the problem prints it in
        // full, not in exponent form.
        QTest::newRow("offset past 32 bits") << offset << QVariantMap{{offsetKey, 1e12}} << qint64(2147483647)
                                             << "TNDUpdateICSecondsOffset: \"icSecondsOffset\" is "
                                                "1000000000000, above 2147483647; 2147483647 is "
                                                "used";
    }
    void sentValues() {
        QFETCH(QString, note);
        QFETCH(QVariantMap, userInfo);
        QFETCH(qint64, value);
        QFETCH(QString, problem);
        // carriedBy maps a notification name to the setting it carries; the QVERIFY stops the row
        // before a null pointer is dereferenced.
        const TNDSettings::Carried *carried = TNDSettings::carriedBy(note);
        QVERIFY(carried);
        const TNDSettings::Sent sent = TNDSettings::readSent(*carried, userInfo);
        QCOMPARE(sent.value.value_or(-1), value);
        QCOMPARE(sent.problem, problem);
    }

    // Of the names checked, only these two notifications carry a setting; an unrelated
    // notification and a lower-cased name both give nullptr.
    void onlyTheNotificationsThatCarryASetting() {
        QCOMPARE(TNDSettings::carriedBy(QStringLiteral("TNDUpdateTimerInterval"))->key,
                 Key::UpdateTimerInterval);
        QCOMPARE(TNDSettings::carriedBy(QStringLiteral("TNDUpdateICSecondsOffset"))->key,
                 Key::ICSecondsOffset);
        QCOMPARE(TNDSettings::carriedBy(QStringLiteral("TNDAddTimer")), nullptr);
        QCOMPARE(TNDSettings::carriedBy(QStringLiteral("tndupdatetimerinterval")), nullptr);
    }

    // From the file: the value in force, and one warning that names the key and the file.
    void theFileIsReadThroughTheTable() {
        // The file is removed before and after, so a leftover from an earlier run cannot change
        // what is read and none is left behind.
        const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("tst_TNDSettings.plist"));
        QFile::remove(path);
        UserDefaults defaults(path);
        defaults.setObjectForKey(QVariant(true), QStringLiteral("updateTimerInterval"));
        // 4000000000 does not fit in 32 bits; reading it from the file must hold it at 2147483647.
        defaults.setObjectForKey(QVariant(qint64(4000000000)), QStringLiteral("icSecondsOffset"));
        // Each expectation is set before the call that warns, and init fails on any unannounced
        // warning, so each inForce below may give at most one warning, the one announced.
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("The setting \"updateTimerInterval\" in %1 is a boolean, not an "
                                      "integer from 1 to 86400 (seconds); the default, 1, is used.")
                           .arg(path)));
        QCOMPARE(TNDSettings::inForce(Key::UpdateTimerInterval, defaults).number(), 1);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("The setting \"icSecondsOffset\" in %1 is "
                                                       "4000000000, above 2147483647; 2147483647 is "
                                                       "used.")
                                            .arg(path)));
        QCOMPARE(TNDSettings::inForce(Key::ICSecondsOffset, defaults).number(), 2147483647);
        // A key that was never written gives Missing with no warning, which init's rule would
        // otherwise catch.
        QCOMPARE(TNDSettings::inForce(Key::UpdateTimerIndex, defaults).outcome, Outcome::Missing);
        QFile::remove(path);
    }

    // typeText and rangeText give a row's type and range in words; a row without a range, such as
    // the timer list, gives a null QString.
    void typesAndRangesAsTheListGivesThem() {
        QCOMPARE(TNDSettings::typeText(TNDSettings::row(Key::UpdateTimerInterval)),
                 QStringLiteral("integer"));
        QCOMPARE(TNDSettings::rangeText(TNDSettings::row(Key::UpdateTimerInterval)),
                 QStringLiteral("1 to 86400"));
        QCOMPARE(TNDSettings::typeText(TNDSettings::row(Key::ShowTindralMenu)), QStringLiteral("switch"));
        QCOMPARE(TNDSettings::rangeText(TNDSettings::row(Key::ShowTindralMenu)), QStringLiteral("0 or 1"));
        QCOMPARE(TNDSettings::typeText(TNDSettings::row(Key::AMPMDesignation)),
                 QStringLiteral("list of strings"));
        QCOMPARE(TNDSettings::rangeText(TNDSettings::row(Key::TimerArray)), QString());
    }
};

// QTEST_GUILESS_MAIN makes a QCoreApplication rather than a GUI application before running the
// tests.
QTEST_GUILESS_MAIN(TestTNDSettings)
#include "tst_TNDSettings.moc"
