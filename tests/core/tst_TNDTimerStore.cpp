// The timer store: the list and each timer's end read and written together, the operations of the three
// programs with their refusals, and the four timer messages.
#include "core/TNDTimerMessages.h"
#include "core/TNDTimerStore.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// A fixed moment used as now throughout, so every end and every time left can be written as an
// offset from it.
constexpr double kNow = 1'700'000'000.0;
// The value of "done" that marks a record done. The decode and standing rows expect a record
// carrying it to have no end and to show 0 seconds.
const QString kDone = QString(QChar(0x221A)); // √
// An archived opaque white, as the editor makes it.
const QByteArray kWhite = QByteArray::fromHex("01ffffffffffffffff0000");

// Builds the eight keys of a stored record, with a fixed time, colour and transparency. Only
// title, totalSeconds, rowIndex, the IC flag and the done mark vary. The file and message
// comparisons below expect the store to write back exactly these maps.
QVariantMap recordMap(const QString &title, const QString &totalSeconds, qint64 rowIndex, bool ic = false,
                      const QString &done = QString()) {
    return {{"title", title},        {"time", "00:01:00"},           {"done", done}, {"windowColor", kWhite},
            {"transparency", "0.7"}, {"totalSeconds", totalSeconds}, {"ic", ic},     {"rowIndex", rowIndex}};
}

TNDTimerRecord record(const QString &title, const QString &totalSeconds, qint64 rowIndex, bool ic = false) {
    // Takes the checked record without looking at its problem, so this relies on recordMap always
    // building a readable record.
    return *TNDTimerRecord::fromMap(recordMap(title, totalSeconds, rowIndex, ic)).record;
}

// Lists each entry's title in order. "(unreadable)" stands for an entry whose record could not be
// read, so a test can see that such an entry keeps its place.
QStringList titles(const TNDTimerStore::List &list) {
    QStringList found;
    for (const TNDTimerEntry &entry : list.entries)
        found << (entry.record ? entry.record->title() : QStringLiteral("(unreadable)"));
    return found;
}

// A timerStates entry as the store writes it.
QVariantMap stateMap(const QVariantMap &timer, bool repeat, qint64 round,
                     const QVariant &paused = QVariant()) {
    QVariantMap state{{"timer", timer}, {"repeat", repeat}, {"round", round}};
    if (paused.isValid())
        state.insert("paused", paused);
    return state;
}

// Each entry's state as one line: "end 60", "paused 49.5", "waiting"; ", repeats, round 3" when it repeats.
QStringList states(const TNDTimerStore::List &list) {
    QStringList found;
    for (const TNDTimerEntry &entry : list.entries) {
        // A pause takes precedence and is printed as stored. Otherwise an end is printed as
        // seconds after kNow, so an end of kNow + 60 reads "end 60". An entry with neither reads
        // "none".
        QString line = entry.state.paused ? QStringLiteral("paused %1").arg(*entry.state.paused)
                       : entry.state.end  ? QStringLiteral("end %1").arg(*entry.state.end - kNow)
                                          : QStringLiteral("none");
        // The suffix is added only when the state differs from the default of once, round 1. So a
        // timer that runs once in round 1 shows no suffix, while a timer that repeats shows one
        // even in round 1.
        if (entry.state.repeat || entry.state.round != 1)
            line += QStringLiteral(", %1, round %2")
                        .arg(entry.state.repeat ? QStringLiteral("repeats") : QStringLiteral("once"))
                        .arg(entry.state.round);
        found << line;
    }
    return found;
}

// Gives each entry's end as an absolute moment, or an invalid QVariant when it has none, for
// comparison with the expected timerEnds.
QVariantList ends(const TNDTimerStore::List &list) {
    QVariantList found;
    for (const TNDTimerEntry &entry : list.entries)
        found << (entry.state.end ? QVariant(*entry.state.end) : QVariant());
    return found;
}

} // namespace

class TestTNDTimerStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Recreated for every test on the file in m_folder; each TNDTimerStore in a test is built over
    // it.
    std::unique_ptr<UserDefaults> m_defaults;

    // Every test reads and writes this one file in the temporary folder.
    QString path() const { return m_folder.filePath(QStringLiteral("Tindral.plist")); }
    // An absent or unreadable file reads as an empty map, so a check for a key on it simply finds
    // nothing.
    QVariantMap file() const { return PropertyList::readDictionary(path()).value_or(QVariantMap()); }
    // The raw bytes let the refusal tests show that the file was not rewritten at all, not merely
    // that its values compare equal.
    QByteArray bytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QVERIFY inside this helper records the failure and returns only from the helper; the test
    // itself goes on after a failed write.
    void write(const QVariantMap &settings) { QVERIFY(PropertyList::writeFile(path(), settings)); }

private Q_SLOTS:
    void init() {
        // The file is removed before the UserDefaults is built on its path, so each test starts
        // with no settings file. theCompanionsOperations relies on that when it checks that no
        // file is created.
        QFile::remove(path());
        m_defaults = std::make_unique<UserDefaults>(path());
    }

    // When a countdown that starts now ends, in whole ticks of one real second: after the first tick that
    // leaves less than one second of the timer's own kind (IC steps of 45/11).
    void endMoment_data() {
        // Each row gives the timer's kind, its stored totalSeconds, and the number of one-second
        // ticks after which it ends.
        QTest::addColumn<bool>("ic");
        QTest::addColumn<QString>("totalSeconds");
        QTest::addColumn<double>("ticks");
        QTest::newRow("10 real seconds: the tenth tick") << false << "10" << 10.0;
        QTest::newRow("1 real second: the first tick") << false << "1" << 1.0;
        // A zero duration still ends at the first tick, never at now.
        QTest::newRow("nothing: the first tick at the earliest") << false << "0" << 1.0;
        // Worked example: after 9 ticks, 0.5 s is left, which is less than one second, so the
        // timer ends at tick 9 and not 10.
        QTest::newRow("a companion's fraction: 9.5 s") << false << "9.500000" << 9.0;
        QTest::newRow("01:02:05") << false << "3725" << 3725.0;
        // Each tick takes 45/11 ≈ 4.09 IC seconds. After 14 ticks, 60 − 57.27 = 2.73 is left,
        // which is still at least one. After 15 ticks less than one is left, so the timer ends at
        // tick 15.
        QTest::newRow("60 IC seconds: the fifteenth tick") << true << "60" << 15.0;
        // After 10 ticks, 45 − 40.91 = 4.09 is left; the eleventh tick leaves 0.
        QTest::newRow("45 IC seconds: the eleventh tick") << true << "45" << 11.0;
        QTest::newRow("5 IC seconds: the first tick") << true << "5" << 1.0;
        // A totalSeconds that is not a number is treated like zero: the timer ends at the first
        // tick.
        QTest::newRow("text that is no number: the first tick") << false << "soon" << 1.0;
    }
    void endMoment() {
        QFETCH(bool, ic);
        QFETCH(QString, totalSeconds);
        QFETCH(double, ticks);
        // The end is kNow plus a whole number of ticks, so the expected moment is exact and can be
        // compared as a double.
        QCOMPARE(TNDTimerStore::endMoment(record("T", totalSeconds, 0, ic), kNow), kNow + ticks);
    }

    // The duration of a timer that counts until a moment, to the nearest whole second of its kind.
    void secondsUntil_data() {
        // Each row gives the target moment as an offset from kNow, the kind of timer, and the
        // whole seconds expected.
        QTest::addColumn<double>("moment"); // from kNow
        QTest::addColumn<bool>("ic");
        QTest::addColumn<uint>("seconds");
        QTest::newRow("9689.22 real seconds: 9689") << 9689.2222 << false << 9689u;
        // IC seconds are real seconds times 45/11: 9689.2222 × 45 / 11 ≈ 39637.73, which rounds to
        // 39638.
        QTest::newRow("the same in IC seconds, 39637.73: 39638") << 9689.2222 << true << 39638u;
        // 0.5 s rounds up to 1, so a moment just ahead never gives a zero duration.
        QTest::newRow("half a second up: 1") << 0.5 << false << 1u;
        // A moment already passed gives 0, not a negative count.
        QTest::newRow("a moment passed: 0") << -3.0 << false << 0u;
        // 5e9 seconds is more than an unsigned 32-bit count can hold, so the result is held at
        // 4294967295, the largest uint.
        QTest::newRow("past the longest duration: held there") << 5e9 << false << 4294967295u;
    }
    void secondsUntil() {
        QFETCH(double, moment);
        QFETCH(bool, ic);
        // The result is converted to uint before the comparison, to match the column's type.
        QTEST(uint(TNDTimerRecord::secondsUntil(kNow + moment, kNow, ic)), "seconds");
    }

    void secondsLeft_data() {
        QTest::addColumn<bool>("ic");
        QTest::addColumn<double>("left"); // real seconds to the end
        QTest::addColumn<double>("shown");
        // The shown count rounds up: with 7.3 s left it shows 8, because the second under way is
        // counted. Only an end at or before now shows 0.
        QTest::newRow("7.3 s: 8, the second under way counted") << false << 7.3 << 8.0;
        QTest::newRow("exactly 8 s: 8") << false << 8.0 << 8.0;
        QTest::newRow("a thousandth: 1") << false << 0.001 << 1.0;
        QTest::newRow("the end itself: 0") << false << 0.0 << 0.0;
        QTest::newRow("an end passed: 0") << false << -5.0 << 0.0;
        // Worked example: 11 real seconds × 45/11 = 45 IC seconds.
        QTest::newRow("11 s of an IC timer: 45 IC seconds") << true << 11.0 << 45.0;
    }
    void secondsLeft() {
        QFETCH(bool, ic);
        QFETCH(double, left);
        QTEST(TNDTimerStore::secondsLeft(ic, kNow + left, kNow), "shown");
    }

    // The file as the programs have written it, read the one way every program reads it.
    void decode_data() {
        // Each row gives a settings map and what decode must make of it: the titles, the ends, the
        // warnings, and the one problem that blocks writing.
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QVariantList>("ends");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("problem");
        // An invalid QVariant is the expected end of an entry that has none.
        const QVariant none;
        QTest::newRow("no list") << QVariantMap() << QStringList{} << QVariantList{} << QStringList{}
                                 << QString();
        // An integer moment in timerEnds is read as the same moment, as a double.
        QTest::newRow("a real end, and an integer one as an older companion wrote it")
            << QVariantMap{{"timerArray", QVariantList{recordMap("A", "60", 0), recordMap("B", "60", 1)}},
                           {"timerEnds", QVariantList{kNow + 0.5, qint64(1'700'000'100)}}}
            << QStringList{"A", "B"} << QVariantList{kNow + 0.5, 1'700'000'100.0} << QStringList{}
            << QString();
        // Ends are matched to records by their place in the lists. A record past the end of
        // timerEnds has no end, and no warning is given.
        QTest::newRow("fewer ends than records: the rest have none")
            << QVariantMap{{"timerArray", QVariantList{recordMap("A", "60", 0), recordMap("B", "60", 1)}},
                           {"timerEnds", QVariantList{kNow}}}
            << QStringList{"A", "B"} << QVariantList{kNow, none} << QStringList{} << QString();
        // A timerEnds that is not a list is dropped without a warning, unlike a bad entry inside a
        // list.
        QTest::newRow("ends that are not a list: none")
            << QVariantMap{{"timerArray", QVariantList{recordMap("A", "60", 0)}}, {"timerEnds", kNow}}
            << QStringList{"A"} << QVariantList{none} << QStringList{} << QString();
        // An end of the wrong kind is reported by its index and by the kind found, and that timer
        // gets no end.
        QTest::newRow("an end that is not a moment")
            << QVariantMap{{"timerArray", QVariantList{recordMap("A", "60", 0)}},
                           {"timerEnds", QVariantList{true}}}
            << QStringList{"A"} << QVariantList{none}
            << QStringList{"The settings file's \"timerEnds\" entry 0 is a boolean, not a moment; the timer "
                           "starts from its whole duration"}
            << QString();
        // The done mark takes precedence over a stored end: the end is dropped without a warning.
        QTest::newRow("a done record's end is let go")
            << QVariantMap{{"timerArray", QVariantList{recordMap("A", "0", 0, false, kDone)}},
                           {"timerEnds", QVariantList{kNow}}}
            << QStringList{"A"} << QVariantList{none} << QStringList{} << QString();
        // The unreadable integer stays at index 0, so B keeps index 1 and its end is still read by
        // place. The unreadable entry's own end is dropped.
        QTest::newRow("an entry that cannot be read keeps its place")
            << QVariantMap{{"timerArray", QVariantList{7, recordMap("B", "60", 1)}},
                           {"timerEnds", QVariantList{kNow, kNow + 1}}}
            << QStringList{"(unreadable)", "B"} << QVariantList{none, kNow + 1}
            << QStringList{"The settings file's \"timerArray\" entry 0 cannot be read: it is an integer, not "
                           "a "
                           "timer record; it keeps its place, as a timer that does not run"}
            << QString();
        // Only this row sets problem. A timerArray that is not a list gives no entries, a warning,
        // and the problem that later makes every write refuse, as aListThatIsNotOneIsLeftAlone
        // checks.
        QTest::newRow("a list that is not one")
            << QVariantMap{{"timerArray", QStringLiteral("tea")}} << QStringList{} << QVariantList{}
            << QStringList{"The settings file's \"timerArray\" is a string, not a list of timer records; no "
                           "timer is read, and the list is left as it is"}
            << "the settings file's \"timerArray\" is a string, not a list of timer records";
    }
    void decode() {
        QFETCH(QVariantMap, settings);
        // decode is static and works on a settings map, so these rows need no file.
        const TNDTimerStore::List list = TNDTimerStore::decode(settings);
        QTEST(titles(list), "titles");
        QTEST(ends(list), "ends");
        QTEST(list.warnings, "warnings");
        QTEST(list.problem, "problem");
    }

    // The states beside the records, read the one way every program reads them, whatever wrote them.
    void decodeStates_data() {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("warnings");
        // Each state carries one of these maps as its timer, and a state is matched to an entry by
        // that record, not by its index. Further on, B's state at index 1 follows B to index 0,
        // and a state naming A, or A as it was before a change, is dropped with a warning.
        const QVariantMap a = recordMap("A", "60", 0);
        const QVariantMap b = recordMap("B", "5", 1);
        const QVariantMap done = recordMap("D", "60", 0, false, kDone);
        const QVariantList twoRecords{a, b};
        // Without timerStates every timer runs once, in round 1, unpaused, so only the ends show.
        QTest::newRow("no states: none")
            << QVariantMap{{"timerArray", twoRecords}, {"timerEnds", QVariantList{kNow + 60, kNow + 5}}}
            << QStringList{"end 60", "end 5"} << QStringList{};
        // A paused timer's timerEnds entry is an empty string, and its state holds the seconds
        // left, 49.5 here. B repeats in round 3 and keeps its end.
        QTest::newRow("paused, and repeating in its third round")
            << QVariantMap{{"timerArray", twoRecords},
                           {"timerEnds", QVariantList{QString(), kNow + 5}},
                           {"timerStates", QVariantList{stateMap(a, false, 1, 49.5), stateMap(b, true, 3)}}}
            << QStringList{"paused 49.5", "end 5, repeats, round 3"} << QStringList{};
        // When timerEnds holds a real end, that end takes precedence over a paused value in the
        // state, and the timer counts.
        QTest::newRow("a pause beside an end: started again by a program that does not know pauses")
            << QVariantMap{{"timerArray", QVariantList{a}},
                           {"timerEnds", QVariantList{kNow + 60}},
                           {"timerStates", QVariantList{stateMap(a, false, 1, 20.0)}}}
            << QStringList{"end 60"} << QStringList{};
        // A done timer loses its pause but keeps its repeat and its round.
        QTest::newRow("a done timer is not paused, and keeps its repeat")
            << QVariantMap{{"timerArray", QVariantList{done}},
                           {"timerStates", QVariantList{stateMap(done, true, 2, 20.0)}}}
            << QStringList{"none, repeats, round 2"} << QStringList{};
        // An older program removed A: B moved up, its state stayed at place 1, A's at place 0.
        QTest::newRow("a state follows its timer to another place; one whose timer is gone is let go")
            << QVariantMap{{"timerArray", QVariantList{b}},
                           {"timerEnds", QVariantList{kNow + 5}},
                           {"timerStates", QVariantList{stateMap(a, false, 1, 49.5), stateMap(b, true, 3)}}}
            << QStringList{"end 5, repeats, round 3"}
            << QStringList{"The settings file's \"timerStates\" entry 0 belongs to no timer of the list (a "
                           "program that does not keep it changed the list); it is let go"};
        // An older program changed A: the state names the timer as it was.
        QTest::newRow("a state of a timer changed since is let go")
            << QVariantMap{{"timerArray", QVariantList{recordMap("A2", "60", 0)}},
                           {"timerEnds", QVariantList{kNow + 60}},
                           {"timerStates", QVariantList{stateMap(a, true, 2)}}}
            << QStringList{"end 60"}
            << QStringList{"The settings file's \"timerStates\" entry 0 belongs to no timer of the list (a "
                           "program that does not keep it changed the list); it is let go"};
        // A timerStates that is not a list is dropped without a warning.
        QTest::newRow("states that are not a list: none")
            << QVariantMap{{"timerArray", QVariantList{a}},
                           {"timerEnds", QVariantList{kNow + 60}},
                           {"timerStates", QStringLiteral("paused")}}
            << QStringList{"end 60"} << QStringList{};
        // An entry that is not a map gives a warning naming the kind found, and the timer keeps
        // the defaults.
        QTest::newRow("an entry that is not a state")
            << QVariantMap{{"timerArray", QVariantList{a}},
                           {"timerEnds", QVariantList{kNow + 60}},
                           {"timerStates", QVariantList{7}}}
            << QStringList{"end 60"}
            << QStringList{"The settings file's \"timerStates\" entry 0 is an integer, not a timer's state; "
                           "the timer neither repeats nor is paused"};
        // Each bad field is dropped with its own warning: first repeat, then round. A round of 0
        // is not a whole number from 1. The pause of 30 is kept, because the end is an empty
        // string.
        QTest::newRow("values of the wrong kind: each let go, the rest kept")
            << QVariantMap{{"timerArray", QVariantList{a}},
                           {"timerEnds", QVariantList{QString()}},
                           {"timerStates",
                            QVariantList{QVariantMap{
                                {"timer", a}, {"repeat", "yes"}, {"round", qint64(0)}, {"paused", 30.0}}}}}
            << QStringList{"paused 30"}
            << QStringList{"The settings file's \"timerStates\" entry 0 has a \"repeat\" that is not a "
                           "boolean; the timer does not repeat",
                           "The settings file's \"timerStates\" entry 0 has a \"round\" that is not a whole "
                           "number from 1; it counts as the first round"};
        // A negative pause is not a number of seconds and is dropped, while the repeat from the
        // same state is kept.
        QTest::newRow("a pause that is no number of seconds")
            << QVariantMap{{"timerArray", QVariantList{a}},
                           {"timerStates", QVariantList{stateMap(a, true, 1, -3.0)}}}
            << QStringList{"none, repeats, round 1"}
            << QStringList{"The settings file's \"timerStates\" entry 0 has a \"paused\" that is not a "
                           "number of seconds; the timer is not paused"};
    }
    void decodeStates() {
        QFETCH(QVariantMap, settings);
        const TNDTimerStore::List list = TNDTimerStore::decode(settings);
        QTEST(states(list), "states");
        QTEST(list.warnings, "warnings");
    }

    // The key is left out while no timer keeps a state, so a file of timers that only count stays as it was.
    void statesAreWrittenOnlyWhileATimerHasOne() {
        // The store writes through the UserDefaults on the temporary file; each step below is
        // checked in the file itself.
        TNDTimerStore store(*m_defaults);
        QVERIFY(store.add(record("A", "60", 0), kNow).changed);
        QVERIFY(!file().contains("timerStates"));
        // Pausing 10 s into a 60 s timer stores 50 s left in timerStates and an empty string where
        // the end was.
        QVERIFY(store.pause(0, kNow + 10).changed);
        QCOMPARE(file().value("timerStates"),
                 QVariant(QVariantList{stateMap(recordMap("A", "60", 0), false, 1, 50.0)}));
        QCOMPARE(file().value("timerEnds"), QVariant(QVariantList{QString()}));
        // Resuming at kNow + 20 with 50 s left sets the end to kNow + 70. With no state left to
        // keep, the timerStates key is removed again.
        QVERIFY(store.resume(0, kNow + 20).changed);
        QVERIFY(!file().contains("timerStates"));
        QCOMPARE(file().value("timerEnds"), QVariant(QVariantList{kNow + 70}));
        // The third argument adds B as a repeating timer. A repeating timer needs a state, so
        // timerStates comes back, with an empty string in A's place.
        QVERIFY(store.add(record("B", "5", 1), kNow, true).changed);
        QCOMPARE(file().value("timerStates"),
                 QVariant(QVariantList{QString(), stateMap(recordMap("B", "5", 1), true, 1)}));
        // Read back, it is the same list.
        QCOMPARE(states(store.load()), (QStringList{"end 70", "end 5, repeats, round 1"}));
    }

    // Each action on one timer from one list, at its moment: A counts 60 real seconds, B 5 seconds and
    // repeats, both from kNow; C ended.
    void actions_data() {
        // Each step is a word, a row and a time in seconds after kNow; only the outcome of the
        // last step is checked.
        QTest::addColumn<QStringList>(
            "steps"); // "pause ROW AT", "resume ROW AT", "restart ROW AT", "snooze ROW AT"
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QString>("problem"); // of the last step
        QTest::addColumn<bool>("changed");    // by the last step
        // Worked example: paused at 10 s, 60 − 10 = 50 s are left, and the end is gone.
        QTest::newRow("pause 10 s in: 50 s left, no end")
            << QStringList{"pause 0 10"} << QStringList{"paused 50", "end 5, repeats, round 1", "none"} << ""
            << true;
        // A second pause reports no change and no problem.
        QTest::newRow("pause a paused timer: nothing changes")
            << QStringList{"pause 0 10", "pause 0 20"}
            << QStringList{"paused 50", "end 5, repeats, round 1", "none"} << "" << false;
        // Resumed at 110 with 50 s left, the timer ends at 160.
        QTest::newRow("resume 100 s later: its end 50 s on")
            << QStringList{"pause 0 10", "resume 0 110"}
            << QStringList{"end 160", "end 5, repeats, round 1", "none"} << "" << true;
        // Resuming a timer that is counting is not refused; it simply reports no change.
        QTest::newRow("resume a timer that counts: nothing changes")
            << QStringList{"resume 0 10"} << QStringList{"end 60", "end 5, repeats, round 1", "none"} << ""
            << false;
        // Rounds ended at 5 and 10 s: the third runs from 10 to 15.
        QTest::newRow("pause a repeating timer 12 s in: its third round, 3 s left")
            << QStringList{"pause 1 12"} << QStringList{"end 60", "paused 3, repeats, round 3", "none"} << ""
            << true;
        // At 61 s, A's end at 60 has passed. The pause is refused in the same words as for a done
        // timer, and nothing changes.
        QTest::newRow("pause a timer whose end has passed: refused")
            << QStringList{"pause 0 61"} << QStringList{"end 60", "end 5, repeats, round 1", "none"}
            << "the timer at row 0 has ended; Restart starts it again" << false;
        QTest::newRow("pause a done timer: refused")
            << QStringList{"pause 2 1"} << QStringList{"end 60", "end 5, repeats, round 1", "none"}
            << "the timer at row 2 has ended; Restart starts it again" << false;
        QTest::newRow("resume a done timer: refused")
            << QStringList{"resume 2 1"} << QStringList{"end 60", "end 5, repeats, round 1", "none"}
            << "the timer at row 2 has ended; Restart starts it again" << false;
        // C counts 30 s, so a restart at 100 ends at 130 and removes the done mark.
        QTest::newRow("restart a done timer: its whole duration, 30 s")
            << QStringList{"restart 2 100"} << QStringList{"end 60", "end 5, repeats, round 1", "end 130"}
            << "" << true;
        // A restart of a paused timer drops the pause and counts the whole 60 s from 20, so it
        // ends at 80.
        QTest::newRow("restart a paused timer")
            << QStringList{"pause 0 10", "restart 0 20"}
            << QStringList{"end 80", "end 5, repeats, round 1", "none"} << "" << true;
        // B is paused in round 3, then restarted at 12: it is back in round 1 and ends at 12 + 5 =
        // 17.
        QTest::newRow("restart a repeating timer in its third round: the first round again")
            << QStringList{"pause 1 12", "restart 1 12"}
            << QStringList{"end 60", "end 17, repeats, round 1", "none"} << "" << true;
        // A snooze counts the given 300 s from its moment, 100 + 300 = 400, whatever the timer's
        // own duration is.
        QTest::newRow("snooze a done timer: five real minutes")
            << QStringList{"snooze 2 100"} << QStringList{"end 60", "end 5, repeats, round 1", "end 400"}
            << "" << true;
        // Row 3 is one past the three timers; the problem text gives the count and the valid
        // range.
        QTest::newRow("a row that names no timer: refused")
            << QStringList{"pause 3 0"} << QStringList{"end 60", "end 5, repeats, round 1", "none"}
            << "\"rowIndex\" 3 names no timer: the list holds 3, from 0 to 2" << false;
    }
    void actions() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, states);
        // Every row starts from the same list: A from kNow for 60 s, B repeating every 5 s, and C
        // for 30 s, marked done so it has no end.
        TNDTimerStore store(*m_defaults);
        QVERIFY(store.add(record("A", "60", 0), kNow).changed);
        QVERIFY(store.add(record("B", "5", 1), kNow, true).changed);
        QVERIFY(store.add(record("C", "30", 2), kNow).changed);
        QVERIFY(store.markDone(2).changed);
        TNDTimerStore::Outcome outcome;
        // Steps run in order on one store, so earlier steps set up the state that the last step
        // acts on.
        for (const QString &step : steps) {
            const QStringList words = step.split(u' ');
            const qint64 row = words[1].toLongLong();
            // The step's time is read as seconds after kNow.
            const double at = kNow + words[2].toDouble();
            if (words[0] == "pause")
                outcome = store.pause(row, at);
            else if (words[0] == "resume")
                outcome = store.resume(row, at);
            else if (words[0] == "restart")
                outcome = store.restart(row, at);
            else
                outcome = store.snooze(row, at, 300.0);
        }
        QTEST(outcome.problem, "problem");
        QTEST(outcome.changed, "changed");
        // ::states names the helper at namespace scope; plain states would be the column fetched
        // above.
        QCOMPARE(::states(store.load()), states);
        // A restart or a snooze takes the done mark away.
        QCOMPARE(store.load().entries[2].record->isDone(), states[2] == "none");
    }

    // A repeating timer's rounds move on by whole round lengths from its stored end, so that they keep to the
    // wall clock.
    void catchUp_data() {
        // Each row gives a timer, whether it repeats, and its stored end as an offset from kNow.
        // It then expects the rounds passed, the new end and the round reached.
        QTest::addColumn<bool>("ic");
        QTest::addColumn<QString>("totalSeconds");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<double>("end"); // from kNow, the moment of the catching up
        QTest::addColumn<qint64>("rounds");
        QTest::addColumn<double>("newEnd");
        QTest::addColumn<qint64>("round"); // from round 1
        // Worked example with 5 s rounds and an end 12 s ago: the ends at −12, −7 and −2 have
        // passed, so 3 rounds. The new end is 3, and the round is 1 + 3 = 4.
        QTest::newRow("5 s, its end 12 s ago: ended at -12, -7 and -2, the fourth ends at 3")
            << false << "5" << true << -12.0 << qint64(3) << 3.0 << qint64(4);
        // An end exactly at now counts as passed: one round, with the next end at 5.
        QTest::newRow("its end just now: one round, the next ends a round on")
            << false << "5" << true << 0.0 << qint64(1) << 5.0 << qint64(2);
        QTest::newRow("its end to come: nothing")
            << false << "5" << true << 0.5 << qint64(0) << 0.5 << qint64(1);
        // A timer that does not repeat is left as it is, even when its end has passed.
        QTest::newRow("not repeating: nothing")
            << false << "5" << false << -12.0 << qint64(0) << -12.0 << qint64(1);
        // 60 IC seconds take 15 ticks, one real second each.
        QTest::newRow("60 IC seconds, 15 s a round, its end 20 s ago")
            << true << "60" << true << -20.0 << qint64(2) << 10.0 << qint64(3);
    }
    // Last row, worked: a round of 60 IC seconds is 15 real seconds. From an end 20 s ago, the
    // ends at −20 and −5 pass, so 2 rounds, a new end at 10, and round 3.
    void catchUp() {
        QFETCH(bool, ic);
        QFETCH(QString, totalSeconds);
        QFETCH(bool, repeat);
        QFETCH(double, end);
        TNDTimerState state;
        state.end = kNow + end;
        state.repeat = repeat;
        // The countdown starts from the given state in round 1. catchUp returns the rounds passed
        // and moves the state's end and round on.
        TNDCountdown countdown(record("T", totalSeconds, 0, ic), state);
        QTEST(qint64(countdown.catchUp(kNow)), "rounds");
        QTEST(*countdown.state().end - kNow, "newEnd");
        QTEST(qint64(countdown.state().round), "round");
    }

    // A hand-written list of 102: the first 100 are in use, the other two stay in the file through a change.
    void aListOfMoreThanAHundred() {
        QVariantList records;
        for (int i = 0; i < 102; ++i)
            records << recordMap(QStringLiteral("T%1").arg(i), "60", i);
        // Written straight to the file, bypassing the store, because add refuses past 100 timers.
        write({{"timerArray", records}});
        TNDTimerStore store(*m_defaults);
        const TNDTimerStore::List list = store.load();
        // Only the first 100 are loaded, with a warning that counts the 2 left out.
        QCOMPARE(list.count(), 100);
        QCOMPARE(list.warnings,
                 QStringList{"The settings file's \"timerArray\" holds 102 timers, more than the "
                             "100 the programs keep; the last 2 are left out, and kept in the "
                             "file"});
        // A full list refuses an add and does not write.
        const TNDTimerStore::Outcome full = store.add(record("New", "60", 0), kNow);
        QVERIFY(!full.changed);
        QCOMPARE(full.problem,
                 QStringLiteral("the list holds 100 timers, the most the companion runs at once"));
        // Removing one of the first 100 rewrites the file with 99 in use plus the 2 beyond, so 101
        // remain, with T101 still last.
        QVERIFY(store.remove(0).changed);
        const QVariantList stored = file().value("timerArray").toList();
        QCOMPARE(stored.size(), 101);
        QCOMPARE(stored.last().toMap().value("title"), QVariant("T101"));
    }

    // The story of the lost time: two running timers, the first removed (or changed) while no companion runs;
    // the second keeps its own end, and a change starts the changed timer from the moment of the change.
    void eachEndStaysWithItsTimer() {
        TNDTimerStore store(*m_defaults);
        QVERIFY(store.add(record("Egg", "3", 0), kNow).changed);
        QVERIFY(store.add(record("Ham", "600", 1), kNow).changed);
        // Each add writes its own end beside its record, in the same place: 3 s and 600 s after
        // kNow.
        QCOMPARE(file().value("timerEnds"), QVariant(QVariantList{kNow + 3, kNow + 600}));

        // Changing Egg at kNow + 100 into Bread of 60 s gives it a fresh end at 160, while Ham
        // keeps its own end at 600.
        const TNDTimerStore::Outcome changed = store.change(0, record("Bread", "60", 0), kNow + 100);
        QVERIFY(changed.changed);
        QCOMPARE(ends(changed.list), (QVariantList{kNow + 160, kNow + 600}));

        // Removing row 0 removes its end with it. Because ends are read by place, the end list has
        // to shrink with the record list for Ham to keep 600 at its new index 0.
        const TNDTimerStore::Outcome removed = store.remove(0);
        QVERIFY(removed.changed);
        QCOMPARE(titles(removed.list), QStringList{"Ham"});
        QCOMPARE(file().value("timerEnds"), QVariant(QVariantList{kNow + 600}));
        QCOMPARE(ends(store.load()), QVariantList{kNow + 600});
    }

    // A record in the file and in every message keeps exactly its eight keys; the end is beside it.
    void theRecordKeepsItsEightKeys() {
        TNDTimerStore store(*m_defaults);
        // Added with rowIndex 5 to an empty list, so the stored rowIndex shows whether the store
        // rewrites it.
        const TNDTimerStore::Outcome added = store.add(record("Tea", "60", 5), kNow);
        QVERIFY(added.changed);
        // QVariantMap keeps its keys sorted, so keys() returns them in this order.
        const QStringList eight{"done",  "ic",           "rowIndex",     "time",
                                "title", "totalSeconds", "transparency", "windowColor"};
        const QVariantMap stored = file().value("timerArray").toList().value(0).toMap();
        QCOMPARE(stored.keys(), eight);
        // Added at the end: its rowIndex is its place.
        QCOMPARE(stored.value("rowIndex"), QVariant(qint64(0)));
        // The add message carries the record map itself, and the change message carries it under
        // timerInfo; both must have the same eight keys.
        QCOMPARE(TNDTimerMessages::added(*added.list.entries[0].record).userInfo.keys(), eight);
        QCOMPARE(TNDTimerMessages::changed(0, *added.list.entries[0].record)
                     .userInfo.value("timerInfo")
                     .toMap()
                     .keys(),
                 eight);
    }

    // A change the store refuses writes nothing: the file keeps its bytes.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<qint64>("row");
        QTest::addColumn<QString>("problem");
        // The file holds two entries, so row 2 is one past the end.
        QTest::newRow("change past the end")
            << "change" << qint64(2) << "\"rowIndex\" 2 names no timer: the list holds 2, from 0 to 1";
        QTest::newRow("remove below 0")
            << "remove" << qint64(-1) << "\"rowIndex\" -1 names no timer: the list holds 2, from 0 to 1";
        // The expected record B differs from A at row 0, so the row is refused as no longer
        // holding that timer.
        QTest::newRow("change a row that holds another timer by now")
            << "change expecting B" << qint64(0)
            << "row 0 no longer holds the timer it held: the list was changed meanwhile";
        QTest::newRow("remove a row that holds another timer by now")
            << "remove expecting B" << qint64(0)
            << "row 0 no longer holds the timer it held: the list was changed meanwhile";
        // Row 1 holds the string "junk", which decodes as an unreadable entry that cannot be
        // marked done.
        QTest::newRow("mark done a row that cannot be read")
            << "markDone" << qint64(1) << "row 1 holds an entry of the settings file that cannot be read";
        // "xyz" is 3 bytes, not the 11 the colour data needs. add refuses it with the colour
        // check's own text.
        QTest::newRow("add a record whose colour cannot be read")
            << "add garbled" << qint64(0)
            << "the timer record's \"windowColor\" is unreadable: the colour data is 3 bytes long, not 11";
    }
    void refusalsWriteNothing() {
        QFETCH(QString, operation);
        QFETCH(qint64, row);
        // The file holds a readable A, an unreadable entry, an empty end, and an unrelated key,
        // icSecondsOffset. All of them have to survive every refusal.
        write({{"timerArray", QVariantList{recordMap("A", "60", 0), QStringLiteral("junk")}},
               {"timerEnds", QVariantList{kNow, QString()}},
               {"icSecondsOffset", 30}});
        // The bytes are taken before the store is built, and each refusal must leave them
        // identical.
        const QByteArray before = bytes();
        TNDTimerStore store(*m_defaults);
        TNDTimerStore::Outcome outcome;
        if (operation == "change")
            outcome = store.change(row, record("X", "60", row), kNow);
        else if (operation == "remove")
            outcome = store.remove(row);
        else if (operation == "change expecting B")
            outcome = store.change(row, record("X", "60", row), kNow, record("B", "60", 0));
        else if (operation == "remove expecting B")
            outcome = store.remove(row, record("B", "60", 0));
        else if (operation == "markDone")
            outcome = store.markDone(row);
        else {
            QVariantMap garbled = recordMap("G", "60", 2);
            garbled.insert("windowColor", QByteArray("xyz"));
            // The test dereferences fromMap's record, so it relies on fromMap accepting the
            // garbled colour; the refusal comes from add.
            outcome = store.add(*TNDTimerRecord::fromMap(garbled).record, kNow);
        }
        QVERIFY(!outcome.changed);
        QTEST(outcome.problem, "problem");
        QCOMPARE(bytes(), before);
    }

    // A settings file whose list is not a list is never written over by a timer.
    void aListThatIsNotOneIsLeftAlone() {
        write({{"timerArray", QStringLiteral("my notes")}});
        const QByteArray before = bytes();
        TNDTimerStore store(*m_defaults);
        // The store refuses the add rather than replacing the string with a list of its own.
        const TNDTimerStore::Outcome outcome = store.add(record("Tea", "60", 0), kNow);
        QVERIFY(!outcome.changed);
        QCOMPARE(
            outcome.problem,
            QStringLiteral("the settings file's \"timerArray\" is a string, not a list of timer records"));
        QCOMPARE(bytes(), before);
    }

    // The companion's operations: a finished timer is marked done and loses its end; an end is recorded only
    // against the timer it belongs to; with no settings file nothing is created.
    void theCompanionsOperations() {
        TNDTimerStore store(*m_defaults);
        // With no settings file, marking done and recording ends both do nothing and create no
        // file.
        QVERIFY(!store.markDone(0).changed);
        QVERIFY(!QFile::exists(path()));
        QVERIFY(!store.recordEnds({{0, record("A", "60", 0), kNow}}).changed);
        QVERIFY(!QFile::exists(path()));

        QVERIFY(store.add(record("A", "60", 0), kNow).changed);
        QVERIFY(store.add(record("B", "60", 1), kNow).changed);
        // A tick rewrote B's totalSeconds in the companion: still the same timer.
        TNDTimerRecord ticked = record("B", "60", 1);
        ticked.setTotalSeconds(QStringLiteral("41.000000"));
        // Each item gives a row, the record the caller believes is there, and an end. Row 0 names
        // Other, not A, so A keeps its end at 60. B is still matched even though a tick rewrote
        // its totalSeconds.
        const TNDTimerStore::Outcome recorded =
            store.recordEnds({{0, record("Other", "60", 0), kNow + 5}, {1, ticked, kNow + 42}});
        QVERIFY(recorded.changed);
        QCOMPARE(ends(recorded.list), (QVariantList{kNow + 60, kNow + 42}));

        // Marking B done clears its end, which timerEnds stores as an empty string, and sets its
        // "done" to kDone in the file.
        const TNDTimerStore::Outcome marked = store.markDone(1, ticked);
        QVERIFY(marked.changed);
        QCOMPARE(ends(marked.list), (QVariantList{kNow + 60, QVariant()}));
        QCOMPARE(file().value("timerArray").toList().value(1).toMap().value("done"), QVariant(kDone));
        QCOMPARE(file().value("timerEnds"), QVariant(QVariantList{kNow + 60, QString()}));
        // A done timer takes no end.
        QVERIFY(!store.recordEnds({{1, ticked, kNow + 50}}).changed);
    }

    // Each row gives a stored record, its end, the standing expected at kNow, and the seconds
    // shown.
    void standing_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("shown");
        const QVariant none;
        QTest::newRow("waiting: the whole duration")
            << QVariant(recordMap("A", "90", 0)) << none << int(TNDTimerStore::Standing::Waiting) << 90.0;
        // 29.5 s left shows 30, rounded up as in secondsLeft.
        QTest::newRow("running: the seconds to come")
            << QVariant(recordMap("A", "90", 0)) << QVariant(kNow + 29.5)
            << int(TNDTimerStore::Standing::Running) << 30.0;
        // An end that has passed counts as Done, showing 0, even without the done mark.
        QTest::newRow("its end passed: done") << QVariant(recordMap("A", "90", 0)) << QVariant(kNow - 1)
                                              << int(TNDTimerStore::Standing::Done) << 0.0;
        QTest::newRow("marked done") << QVariant(recordMap("A", "0", 0, false, kDone)) << none
                                     << int(TNDTimerStore::Standing::Done) << 0.0;
        // A stored record that is not a map is Unreadable and shows 0.
        QTest::newRow("cannot be read")
            << QVariant(7) << none << int(TNDTimerStore::Standing::Unreadable) << 0.0;
    }
    // Paused and repeating timers, as the lists and the command line tell them.
    void standingOfStates_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<QVariantMap>("state");
        QTest::addColumn<int>("standing");
        QTest::addColumn<double>("shown");
        const QVariantMap a = recordMap("A", "90", 0);
        const QVariantMap ic = recordMap("I", "90", 0, true);
        const QVariantMap bell = recordMap("B", "5", 0);
        // The pause stores 49.5 s left; the shown count rounds it up to 50.
        QTest::newRow("paused with 49.5 s left: shows 50")
            << a << QVariant(QString()) << stateMap(a, false, 1, 49.5) << int(TNDTimerStore::Standing::Paused)
            << 50.0;
        // Worked example: 11 real seconds × 45/11 = 45 IC seconds.
        QTest::newRow("an IC timer paused with 11 s left: 45 IC seconds")
            << ic << QVariant(QString()) << stateMap(ic, false, 1, 11.0)
            << int(TNDTimerStore::Standing::Paused) << 45.0;
        // With 5 s rounds and an end 12 s ago, the fourth round ends at kNow + 3. So the timer is
        // Running with 3 s left, not Done.
        QTest::newRow("repeating, its end 12 s ago: runs on, 3 s left")
            << bell << QVariant(kNow - 12.0) << stateMap(bell, true, 1)
            << int(TNDTimerStore::Standing::Running) << 3.0;
    }
    void standingOfStates() {
        QFETCH(QVariantMap, stored);
        QFETCH(QVariant, end);
        QFETCH(QVariantMap, state);
        const TNDTimerStore::List list = TNDTimerStore::decode({{"timerArray", QVariantList{stored}},
                                                                {"timerEnds", QVariantList{end}},
                                                                {"timerStates", QVariantList{state}}});
        // standing and shownSeconds take the entry and the moment, so the repeating row shows that
        // they count the rounds passed rather than report the timer as done.
        QTEST(int(TNDTimerStore::standing(list.entries[0], kNow)), "standing");
        QTEST(TNDTimerStore::shownSeconds(list.entries[0], kNow), "shown");
    }
    void standing() {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, end);
        const TNDTimerStore::List list =
            TNDTimerStore::decode({{"timerArray", QVariantList{stored}},
                                   {"timerEnds", QVariantList{end.isValid() ? end : QString()}}});
        QTEST(int(TNDTimerStore::standing(list.entries[0], kNow)), "state");
        QTEST(TNDTimerStore::shownSeconds(list.entries[0], kNow), "shown");
    }

    void messages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QVariantMap>("expected");
        const TNDTimerRecord tea = record("Tea", "60", 2);
        const TNDTimerMessages::Message added = TNDTimerMessages::added(tea);
        const TNDTimerMessages::Message changed = TNDTimerMessages::changed(2, tea);
        const TNDTimerMessages::Message removed = TNDTimerMessages::removed(3);
        const TNDTimerMessages::Message done = TNDTimerMessages::done(4);
        // The add message's userInfo is the record map itself, not wrapped in another key.
        QTest::newRow("TNDAddTimer: the record itself")
            << added.name << added.userInfo << "TNDAddTimer" << recordMap("Tea", "60", 2);
        // The change message wraps the record under timerInfo, beside its rowIndex.
        QTest::newRow("TNDChangeTimer: timerInfo and rowIndex")
            << changed.name << changed.userInfo << "TNDChangeTimer"
            << QVariantMap{{"timerInfo", recordMap("Tea", "60", 2)}, {"rowIndex", qint64(2)}};
        QTest::newRow("TNDRemoveTimer: rowIndex")
            << removed.name << removed.userInfo << "TNDRemoveTimer" << QVariantMap{{"rowIndex", qint64(3)}};
        QTest::newRow("TNDDoneTimer: rowIndex")
            << done.name << done.userInfo << "TNDDoneTimer" << QVariantMap{{"rowIndex", qint64(4)}};
        using Action = TNDTimerMessages::Action;
        // The four actions share one message shape: only the name differs, and each carries just
        // the rowIndex.
        const struct {
            Action action;
            const char *name;
        } actions[] = {{Action::Pause, "TNDPauseTimer"},
                       {Action::Resume, "TNDResumeTimer"},
                       {Action::Restart, "TNDRestartTimer"},
                       {Action::Snooze, "TNDSnoozeTimer"}};
        for (const auto &action : actions) {
            // Each action is built for row 5, and its row is named from the table entry.
            const TNDTimerMessages::Message acted = TNDTimerMessages::acted(action.action, 5);
            QTest::addRow("%s: rowIndex", action.name)
                << acted.name << acted.userInfo << action.name << QVariantMap{{"rowIndex", qint64(5)}};
        }
    }
    void messages() {
        QFETCH(QString, name);
        QFETCH(QVariantMap, userInfo);
        QTEST(name, "expectedName");
        QTEST(userInfo, "expected");
    }

    // rowIndex is read under one rule in every program: an integer of any width.
    void rowIndexIsReadOneWay_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        // value_or(-2) turns a refusal into −2 for the comparison; no accepted row here reads as
        // −2.
        QTest::addColumn<qint64>("row"); // -2: refused
        QTest::addColumn<QString>("problem");
        QTest::newRow("a 64-bit integer") << QVariantMap{{"rowIndex", qint64(3)}} << qint64(3) << QString();
        QTest::newRow("a 32-bit integer") << QVariantMap{{"rowIndex", 3}} << qint64(3) << QString();
        // The unsigned maximum is beyond qint64's range, so it is held at the largest qint64
        // rather than wrapping to a negative.
        QTest::newRow("an unsigned integer beyond 64 bits holds at the end")
            << QVariantMap{{"rowIndex", std::numeric_limits<quint64>::max()}}
            << std::numeric_limits<qint64>::max() << QString();
        // A negative value is read as it is; rejecting it is left to the list, as the "remove
        // below 0" refusal shows.
        QTest::newRow("a negative integer, for the list to refuse")
            << QVariantMap{{"rowIndex", -1}} << qint64(-1) << QString();
        // 1.0 is refused even though it is whole: only integer kinds are accepted.
        QTest::newRow("a real number") << QVariantMap{{"rowIndex", 1.0}} << qint64(-2)
                                       << "its \"rowIndex\" is a real number, not an integer";
        QTest::newRow("a string") << QVariantMap{{"rowIndex", "1"}} << qint64(-2)
                                  << "its \"rowIndex\" is a string, not an integer";
        QTest::newRow("missing") << QVariantMap() << qint64(-2) << "it has no \"rowIndex\"";
    }
    void rowIndexIsReadOneWay() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(qint64, row);
        QString problem;
        // rowIndex returns no value on a refusal and writes the reason through the pointer; on
        // success the problem stays empty.
        const std::optional<int64_t> read = TNDTimerMessages::rowIndex(userInfo, &problem);
        QCOMPARE(read.value_or(-2), row);
        QTEST(problem, "problem");
    }
};

QTEST_GUILESS_MAIN(TestTNDTimerStore)
#include "tst_TNDTimerStore.moc"
