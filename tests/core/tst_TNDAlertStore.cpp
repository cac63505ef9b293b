// The alert list as the settings file keeps it: how alertArray reads, how an entry someone saw is found
// again, and each edit, made to a list alone and to the file in one locked write.
#include "../alertEntries.h"
#include "core/TNDAlertStore.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

using Edit = TNDAlertStore::Edit;
using Refusal = TNDAlertStore::Refusal;

// Takes the entry by value, so the shared constants stay as they are; the tests use it to make
// near-copies that differ in one key, such as "enabled" stored as qint64(1) instead of a boolean,
// or an extra "colour".
QVariantMap withKey(QVariantMap entry, const QString &key, const QVariant &value) {
    entry.insert(key, value);
    return entry;
}

// Builds the record from event text through KestmoorEvents::parse. An event the parser refuses
// ends the run with qFatal, so a test can never go on with an empty record made from a mistyped
// literal.
TNDAlertRecord record(const char *event, int32_t lead, bool repeats = true, bool enabled = true,
                      const QString &note = QString()) {
    const KestmoorEvents::Parsed parsed = KestmoorEvents::parse(event);
    if (!parsed.event)
        qFatal("the test's own event \"%s\" is refused", event);
    return TNDAlertRecord(*parsed.event, lead, repeats, enabled, note);
}

// An Add edit needs only its alert; index and seen keep Edit's defaults.
Edit add(const TNDAlertRecord &alert) {
    Edit edit;
    edit.kind = Edit::Kind::Add;
    edit.alert = alert;
    return edit;
}

// Builds an edit that names a row: index is where the entry was shown, and seen is the stored
// value shown there, or nullopt to act on whatever stands at index. Only Change edits need alert.
Edit at(Edit::Kind kind, qsizetype index, const std::optional<QVariant> &seen,
        const std::optional<TNDAlertRecord> &alert = std::nullopt) {
    Edit edit;
    edit.kind = kind;
    edit.index = index;
    edit.seen = seen;
    edit.alert = alert;
    return edit;
}

// A Told edit also carries the moment as a double of seconds; the tests pass fractional moments
// and compare them back exactly.
Edit told(qsizetype index, const QVariant &seen, double moment) {
    Edit edit = at(Edit::Kind::Told, index, seen);
    edit.told = moment;
    return edit;
}

// An entry of alertsTold.
QVariantMap toldRecord(const QVariant &alert, const QVariant &moment) {
    // Mirrors the two-key dictionary the store writes under alertsTold; whole file values are
    // compared against it, so its keys must match the store's.
    return {{QStringLiteral("alert"), alert}, {QStringLiteral("told"), moment}};
}

// One hundred entries, differing only in storedAlert's second argument (0 to 99), fill the list to
// its limit: a further add is refused as Full, and entries from index 100 on are past the limit.
QVariantList hundredSunrises() {
    QVariantList list;
    for (int i = 0; i < 100; ++i)
        list << storedAlert(QStringLiteral("sunrise"), i);
    return list;
}

// Shared by every row. kDawn equals what the store writes for add(record("sunrise", 15)), as the
// "add appends" row checks, so rows can mix stored maps with edits that produce them.
const QVariantMap kSunset = storedAlert(QStringLiteral("sunset"), 0, true, true, QStringLiteral("Dusk"));
const QVariantMap kGames = storedAlert(QStringLiteral("coliseum"), 60, false, true);
const QVariantMap kDawn = storedAlert(QStringLiteral("sunrise"), 15);

} // namespace

// QTest::addColumn and QFETCH need each column type to be a registered metatype; these
// declarations let optionals, edit lists and refusals be data columns.
Q_DECLARE_METATYPE(std::optional<QVariant>)
Q_DECLARE_METATYPE(std::optional<qsizetype>)
Q_DECLARE_METATYPE(QList<Edit>)
Q_DECLARE_METATYPE(std::optional<Refusal>)
Q_DECLARE_METATYPE(std::optional<double>)

class TestTNDAlertStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // Every test uses this one file inside the temporary folder; init removes it, so each test
    // starts with no settings file.
    QString path() const { return m_folder.filePath(QStringLiteral("Tindral.plist")); }
    // Reads what is on disk without going through the store; a missing or unreadable file gives an
    // empty map, so a comparison then fails instead of crashing.
    QVariantMap fileSettings() const { return PropertyList::readDictionary(path()).value_or(QVariantMap()); }

private Q_SLOTS:
    void init() {
        // Matching every text makes any warning fail the test; a test that expects one must allow
        // it first with QTest::ignoreMessage, as aFileThatCannotBeWrittenIsSaid does.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // A file left by an earlier test would otherwise be read as this test's starting state;
        // removing a file that is not there does nothing.
        QFile::remove(path());
    }

    // Every entry is read; what cannot be read keeps its stored value and says why; what is not a list is one
    // entry; entries after the hundredth are kept but never told.
    void readsTheList() {
        // An invalid QVariant, as for a missing key, reads as an empty list rather than as one
        // unreadable entry.
        QCOMPARE(TNDAlertStore::read(QVariant()).entries.size(), 0);

        // A string reads as a single unreadable entry that holds it, and notAList names its type.
        // stored() gives the string back as a one-item list, which is how a later write keeps it
        // at index 0.
        const TNDAlertStore::List text = TNDAlertStore::read(QStringLiteral("soon"));
        QCOMPARE(text.notAList, QStringLiteral("a string"));
        QCOMPARE(text.entries.size(), 1);
        QCOMPARE(text.entries[0].stored, QVariant(QStringLiteral("soon")));
        QCOMPARE(text.entries[0].problem,
                 QStringLiteral("the settings file's \"alertArray\" is a string, not a list of alerts"));
        QCOMPARE(text.entries[0].title(), QStringLiteral("Unreadable entry"));
        QCOMPARE(text.stored(), QVariantList{QStringLiteral("soon")});

        // With storedAlert's fourth argument false the entry still reads without a problem, yet
        // isTold is false.
        const QVariantMap off = storedAlert(QStringLiteral("ic-time=19:00"), 5, true, false);
        // Entries read independently: an integer or an unknown event between good entries leaves
        // the others readable and in their places.
        const TNDAlertStore::List mixed = TNDAlertStore::read(
            QVariantList{kSunset, qint64(7), storedAlert(QStringLiteral("moonrise"), 0), off});
        QVERIFY(mixed.notAList.isEmpty());
        QCOMPARE(mixed.entries.size(), 4);
        QCOMPARE(mixed.entries[0].title(), QStringLiteral("Sunset"));
        QVERIFY(mixed.entries[0].isTold());
        QCOMPARE(mixed.entries[1].problem, QStringLiteral("it is an integer, not an alert"));
        QCOMPARE(mixed.entries[1].stored, QVariant(qint64(7)));
        QVERIFY(!mixed.entries[1].isTold());
        // startsWith, because the problem goes on past the parser's own words about the event.
        QVERIFY(mixed.entries[2].problem.startsWith(
            QStringLiteral("the alert's \"event\": unknown event \"moonrise\"")));
        QCOMPARE(mixed.entries[3].title(), QStringLiteral("IC time 19:00"));
        QVERIFY(mixed.entries[3].problem.isEmpty());
        QVERIFY(!mixed.entries[3].isTold()); // off
        QCOMPARE(mixed.pastLimitCount(), 0);

        // 102 entries: the hundred sunrises at 0 to 99, the sunset at 100 and the integer at 101.
        // Entry 99 is still told; entry 100 reads its record but is past the limit; entry 101 is
        // past the limit and unreadable, and its problem names its type, not the limit.
        QVariantList long_ = hundredSunrises();
        long_ << kSunset << qint64(7);
        const TNDAlertStore::List tooLong = TNDAlertStore::read(long_);
        QCOMPARE(tooLong.entries.size(), 102);
        QCOMPARE(tooLong.pastLimitCount(), 2);
        QVERIFY(tooLong.entries[99].isTold());
        QVERIFY(!tooLong.entries[99].pastLimit);
        QVERIFY(tooLong.entries[100].pastLimit);
        QVERIFY(tooLong.entries[100].record);
        QVERIFY(!tooLong.entries[100].isTold());
        QCOMPARE(tooLong.entries[100].problem,
                 QStringLiteral("it comes after the first 100 alerts, the most the menu bar companion keeps, "
                                "so it is never told"));
        QVERIFY(tooLong.entries[101].pastLimit);
        QCOMPARE(tooLong.entries[101].problem, QStringLiteral("it is an integer, not an alert"));
    }

    // At its place while it is still the one seen, else the one entry equal to it; entries compare as the
    // file writes them.
    void findsTheEntrySeen_data() {
        // index is the row shown and seen the value shown there. found is the index find gives
        // back, and alike is the count of equal entries it reports through its pointer.
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<qsizetype>("index");
        QTest::addColumn<std::optional<QVariant>>("seen");
        QTest::addColumn<std::optional<qsizetype>>("found");
        QTest::addColumn<qsizetype>("alike");
        const std::optional<qsizetype> none;
        // When index still holds seen it is found there, and alike stays 0 even though an equal
        // entry stands elsewhere, because no search is made.
        QTest::newRow("at its place")
            << QVariantList{kSunset, kGames} << qsizetype(1) << std::optional<QVariant>(kGames)
            << std::optional<qsizetype>(1) << qsizetype(0);
        QTest::newRow("at its place, a twin elsewhere")
            << QVariantList{kGames, kGames} << qsizetype(1) << std::optional<QVariant>(kGames)
            << std::optional<qsizetype>(1) << qsizetype(0);
        // Index 1 is past the end of a one-entry list, so the search finds the single equal entry
        // at 0 and alike is 1.
        QTest::newRow("moved up") << QVariantList{kGames} << qsizetype(1) << std::optional<QVariant>(kGames)
                                  << std::optional<qsizetype>(0) << qsizetype(1);
        QTest::newRow("moved down") << QVariantList{kDawn, kSunset, kGames} << qsizetype(0)
                                    << std::optional<QVariant>(kSunset) << std::optional<qsizetype>(1)
                                    << qsizetype(1);
        // No entry equals seen: nothing is found and alike is 0, the case the edits treat as Gone.
        QTest::newRow("gone") << QVariantList{kSunset, kDawn} << qsizetype(1)
                              << std::optional<QVariant>(kGames) << none << qsizetype(0);
        // Index 1 holds the sunset and two entries equal seen, so the choice is ambiguous. Nothing
        // is found, and alike 2 lets the caller tell NotAlone from Gone.
        QTest::newRow("another at its place, two like it elsewhere")
            << QVariantList{kGames, kSunset, kGames} << qsizetype(1) << std::optional<QVariant>(kGames)
            << none << qsizetype(2);
        // Equality follows stored types, so an entry whose "enabled" is qint64(1) is not the one
        // with the boolean true.
        QTest::newRow("an integer 1 is not the boolean true")
            << QVariantList{withKey(kGames, QStringLiteral("enabled"), qint64(1))} << qsizetype(0)
            << std::optional<QVariant>(kGames) << none << qsizetype(0);
        QTest::newRow("an extra key makes another entry")
            << QVariantList{withKey(kGames, QStringLiteral("colour"), QStringLiteral("red"))} << qsizetype(0)
            << std::optional<QVariant>(kGames) << none << qsizetype(0);
        // An integer entry is searched for like any alert; here the place holds the sunset, so the
        // one equal entry at 1 is found.
        QTest::newRow("an unreadable entry is found as any other")
            << QVariantList{kSunset, qint64(7)} << qsizetype(0) << std::optional<QVariant>(qint64(7))
            << std::optional<qsizetype>(1) << qsizetype(1);
        // With nothing seen only the index counts: a row inside the list is taken as it stands,
        // and one past either end gives nothing.
        QTest::newRow("nothing seen: the row named")
            << QVariantList{kSunset, kGames} << qsizetype(1) << std::optional<QVariant>()
            << std::optional<qsizetype>(1) << qsizetype(0);
        QTest::newRow("nothing seen: past the end") << QVariantList{kSunset, kGames} << qsizetype(2)
                                                    << std::optional<QVariant>() << none << qsizetype(0);
        QTest::newRow("nothing seen: a negative row")
            << QVariantList{kSunset} << qsizetype(-1) << std::optional<QVariant>() << none << qsizetype(0);
    }
    void findsTheEntrySeen() {
        QFETCH(QVariantList, list);
        QFETCH(qsizetype, index);
        QFETCH(std::optional<QVariant>, seen);
        // Starting alike at -1 proves that find writes it in every row, 0 included.
        qsizetype alike = -1;
        QTEST(TNDAlertStore::find(list, index, seen, &alike), "found");
        QTEST(alike, "alike");
    }

    // Each edit to a list alone: what it writes, where it took effect, and why it was refused.
    void editsTheList_data() {
        // changed says whether the list was altered; where is the index at which the last edit
        // that took effect did so; refused is the refusal of the edit that was refused.
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<QList<Edit>>("edits");
        QTest::addColumn<QVariantList>("after");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<std::optional<qsizetype>>("where");
        QTest::addColumn<std::optional<Refusal>>("refused");
        const std::optional<qsizetype> nowhere;
        const std::optional<Refusal> accepted;
        const QVariantMap dawnNote =
            storedAlert(QStringLiteral("sunrise"), 15, true, true, QStringLiteral("Up"));
        const QVariantMap coloured = withKey(kGames, QStringLiteral("colour"), QStringLiteral("red"));

        // Add appends at the end, so where is the new last index, 1.
        QTest::newRow("add appends") << QVariantList{kSunset} << QList<Edit>{add(record("sunrise", 15))}
                                     << QVariantList{kSunset, kDawn} << true << std::optional<qsizetype>(1)
                                     << accepted;
        // At one hundred entries an add is refused as Full and the list is left exactly as it was.
        QTest::newRow("add to a hundred: refused")
            << hundredSunrises() << QList<Edit>{add(record("sunset", 0))} << hundredSunrises() << false
            << nowhere << std::optional<Refusal>(Refusal::Full);
        // Change rewrites the alert's own keys but keeps keys it does not know, such as "colour".
        QTest::newRow("change keeps the entry's other keys")
            << QVariantList{kSunset, coloured}
            << QList<Edit>{at(Edit::Kind::Change, 1, QVariant(coloured), record("coliseum", 5))}
            << QVariantList{kSunset, withKey(storedAlert(QStringLiteral("coliseum"), 5),
                                             QStringLiteral("colour"), QStringLiteral("red"))}
            << true << std::optional<qsizetype>(1) << accepted;
        // An entry that is no alert is replaced whole by the new alert.
        QTest::newRow("change replaces an entry that is no alert")
            << QVariantList{qint64(7)}
            << QList<Edit>{at(Edit::Kind::Change, 0, QVariant(qint64(7)),
                              record("sunrise", 15, true, true, "Up"))}
            << QVariantList{dawnNote} << true << std::optional<qsizetype>(0) << accepted;
        // Gone: index 1 is past the end and no entry equals seen.
        QTest::newRow("change of an entry gone: refused")
            << QVariantList{kSunset}
            << QList<Edit>{at(Edit::Kind::Change, 1, QVariant(kGames), record("coliseum", 5))}
            << QVariantList{kSunset} << false << nowhere << std::optional<Refusal>(Refusal::Gone);
        // NotAlone: the place holds the sunset and two entries equal seen, so the store does not
        // guess which one was meant.
        QTest::newRow("change of one of two like it, neither at its place: refused")
            << QVariantList{kGames, kSunset, kGames}
            << QList<Edit>{at(Edit::Kind::Change, 1, QVariant(kGames), record("coliseum", 5))}
            << QVariantList{kGames, kSunset, kGames} << false << nowhere
            << std::optional<Refusal>(Refusal::NotAlone);
        // NoEntry: nothing was seen and the row named is past the end, a refusal other than Gone.
        QTest::newRow("change of a row named that is not there: refused")
            << QVariantList{kSunset}
            << QList<Edit>{at(Edit::Kind::Change, 3, std::nullopt, record("coliseum", 5))}
            << QVariantList{kSunset} << false << nowhere << std::optional<Refusal>(Refusal::NoEntry);
        // The entry is found by search at 1, and where reports that index, not the index 2 the
        // edit named.
        QTest::newRow("remove of an entry moved up")
            << QVariantList{kGames, kDawn} << QList<Edit>{at(Edit::Kind::Remove, 2, QVariant(kDawn))}
            << QVariantList{kGames} << true << std::optional<qsizetype>(1) << accepted;
        // With nothing seen, Remove takes whatever stands at the row named.
        QTest::newRow("remove of the row named")
            << QVariantList{kSunset, kGames} << QList<Edit>{at(Edit::Kind::Remove, 0, std::nullopt)}
            << QVariantList{kGames} << true << std::optional<qsizetype>(0) << accepted;
        // TurnOff sets only "enabled" to false; every other key, "colour" included, stays.
        QTest::newRow("turn off keeps the entry's other keys")
            << QVariantList{kSunset, coloured} << QList<Edit>{at(Edit::Kind::TurnOff, 1, QVariant(coloured))}
            << QVariantList{kSunset, withKey(coloured, QStringLiteral("enabled"), false)} << true
            << std::optional<qsizetype>(1) << accepted;
        // The stored entry differs from seen only in being turned off, and index 1 is past the
        // end; the row expects the edit to be accepted with nothing changed and no where, not
        // refused as Gone.
        QTest::newRow("turn off of one turned off already: nothing to do")
            << QVariantList{withKey(kGames, QStringLiteral("enabled"), false)}
            << QList<Edit>{at(Edit::Kind::TurnOff, 1, QVariant(kGames))}
            << QVariantList{withKey(kGames, QStringLiteral("enabled"), false)} << false << nowhere
            << accepted;
        // Seen is nowhere in the list, so the turn-off is refused as Gone.
        QTest::newRow("turn off of one gone: refused")
            << QVariantList{kSunset} << QList<Edit>{at(Edit::Kind::TurnOff, 0, QVariant(kGames))}
            << QVariantList{kSunset} << false << nowhere << std::optional<Refusal>(Refusal::Gone);
        // Told never alters the list: changed is false and where is empty. The moment is kept only
        // by a write to the file, as keepsWhatWasTold checks.
        QTest::newRow("told leaves the list as it is")
            << QVariantList{kSunset, kGames} << QList<Edit>{told(1, QVariant(kGames), 1700094169.289)}
            << QVariantList{kSunset, kGames} << false << nowhere << accepted;
        QTest::newRow("told of one gone: refused")
            << QVariantList{kSunset} << QList<Edit>{told(1, QVariant(kGames), 1700094169.289)}
            << QVariantList{kSunset} << false << nowhere << std::optional<Refusal>(Refusal::Gone);
        // An entry that is no alert is refused as Gone for a telling, so no moment is kept for it.
        QTest::newRow("told of an entry that is no alert: refused")
            << QVariantList{qint64(7)} << QList<Edit>{told(0, QVariant(qint64(7)), 1700094169.289)}
            << QVariantList{qint64(7)} << false << nowhere << std::optional<Refusal>(Refusal::Gone);
        // Edits apply in order against the list as the earlier ones left it: the add goes to index
        // 1, the remove of the games finds nothing, and the remove of the sunset still runs. where
        // is 0, from the last edit, while refused still reports the middle edit's Gone.
        QTest::newRow("edits in turn; one refused, the next still made")
            << QVariantList{kSunset}
            << QList<Edit>{add(record("sunrise", 15)), at(Edit::Kind::Remove, 0, QVariant(kGames)),
                           at(Edit::Kind::Remove, 0, QVariant(kSunset))}
            << QVariantList{kDawn} << true << std::optional<qsizetype>(0)
            << std::optional<Refusal>(Refusal::Gone);
    }
    void editsTheList() {
        QFETCH(QVariantList, before);
        QFETCH(QList<Edit>, edits);
        QFETCH(std::optional<Refusal>, refused);
        // applyTo edits the list in place, so a copy keeps the row's before value unchanged.
        QVariantList list = before;
        const TNDAlertStore::Result result = TNDAlertStore::applyTo(list, edits);
        QTEST(list, "after");
        QTEST(result.changed, "changed");
        QTEST(result.at, "where");
        // Only the refusal's reason is compared; a refused edit and an accepted one must not be
        // confused.
        QCOMPARE(result.refused.has_value(), refused.has_value());
        if (refused)
            QCOMPARE(result.refused->why, *refused);
    }

    // In the file: one write, the file's other keys kept, the list the file then holds given back.
    void editsTheFileInOneWrite() {
        // The file starts with alertArray as a string beside another key, so the edit must keep
        // both.
        QVERIFY(PropertyList::writeFile(path(),
                                        QVariantMap{{QStringLiteral("updateTimerInterval"), qint64(3)},
                                                    {QStringLiteral("alertArray"), QStringLiteral("soon")}}));
        UserDefaults defaults(path());
        const TNDAlertStore store(defaults);
        QCOMPARE(store.load().notAList, QStringLiteral("a string"));

        // What is not a list stays, as the list's first entry.
        const TNDAlertStore::Result added =
            store.apply({add(record("sunset", 0, true, true, "Dusk"))}, UserDefaults::WriteMode::CreateFile);
        QCOMPARE(added.outcome, UserDefaults::WriteOutcome::Written);
        QVERIFY(added.changed);
        // The new alert goes to index 1, because the string kept from the file stands at 0.
        QCOMPARE(added.at, std::optional<qsizetype>(1));
        const QVariantMap expected{
            {QStringLiteral("updateTimerInterval"), qint64(3)},
            {QStringLiteral("alertArray"), QVariantList{QStringLiteral("soon"), kSunset}}};
        QCOMPARE(fileSettings(), expected);
        // The result's list matches what the file now holds, and so does a fresh load.
        QCOMPARE(added.list.stored(), (QVariantList{QStringLiteral("soon"), kSunset}));
        QCOMPARE(store.load().stored(), (QVariantList{QStringLiteral("soon"), kSunset}));

        // Another program changed the list meanwhile: the edit goes to the list the file holds.
        QVERIFY(PropertyList::writeFile(
            path(), QVariantMap{{QStringLiteral("alertArray"), QVariantList{kGames, kSunset}}}));
        // The file now holds the games and the sunset, without the string and without
        // updateTimerInterval. The remove of "soon" is refused as Gone, and the result's list is
        // the file's current list, so apply reads the file again at the write instead of using the
        // earlier load.
        const TNDAlertStore::Result removed =
            store.apply({at(Edit::Kind::Remove, 1, QVariant(QStringLiteral("soon")))},
                        UserDefaults::WriteMode::CreateFile);
        QVERIFY(!removed.changed);
        QCOMPARE(removed.refused->why, Refusal::Gone);
        QCOMPARE(removed.list.stored(), (QVariantList{kGames, kSunset}));
        // The file exists, so OnlyIfFileExists writes. Index 0 holds the games, and the sunset is
        // found at 1 by search and turned off there.
        const TNDAlertStore::Result turnedOff = store.apply({at(Edit::Kind::TurnOff, 0, QVariant(kSunset))},
                                                            UserDefaults::WriteMode::OnlyIfFileExists);
        QVERIFY(turnedOff.changed);
        QCOMPARE(fileSettings().value(QStringLiteral("alertArray")),
                 QVariant(QVariantList{kGames, withKey(kSunset, QStringLiteral("enabled"), false)}));
    }

    // alertsTold as read: each record found by its entry, wherever it stands; what cannot be read counts for
    // nothing and is said in one line, however much of it there is.
    void readsWhatWasTold_data() {
        // Each row gives the alertsTold value, the moment expected for the sunset and for the
        // games, and the single line of problem text, empty when everything reads.
        QTest::addColumn<QVariant>("alertsTold");
        QTest::addColumn<std::optional<double>>("sunset");
        QTest::addColumn<std::optional<double>>("games");
        QTest::addColumn<QString>("problem");
        const std::optional<double> none;
        const QString unreadable =
            QStringLiteral("The settings file's \"alertsTold\" entry %1 cannot be read: "
                           "%2; it is read as nothing, and goes at the next telling");
        // A missing key is no problem: nothing is told, and nothing is said.
        QTest::newRow("missing") << QVariant() << none << none << QString();
        QTest::newRow("one record") << QVariant(QVariantList{toldRecord(kSunset, 1700010099.956)})
                                    << std::optional<double>(1700010099.956) << none << QString();
        QTest::newRow("each by its entry, in any order")
            << QVariant(QVariantList{toldRecord(kGames, 1700094169.289), toldRecord(kSunset, 1700010099.956)})
            << std::optional<double>(1700010099.956) << std::optional<double>(1700094169.289) << QString();
        // A moment stored as whole seconds in an integer reads as the same number in a double.
        QTest::newRow("a moment in whole seconds")
            << QVariant(QVariantList{toldRecord(kSunset, qint64(1700010100))})
            << std::optional<double>(1700010100.0) << none << QString();
        // Records are matched to entries by exact stored value, so the integer 1 for "enabled"
        // makes the record belong to no entry; it is still no problem.
        QTest::newRow("an entry with 1 for true is another entry")
            << QVariant(QVariantList{
                   toldRecord(withKey(kSunset, QStringLiteral("enabled"), qint64(1)), 1700010099.956)})
            << none << none << QString();
        QTest::newRow("an entry with an extra key is another entry")
            << QVariant(QVariantList{toldRecord(
                   withKey(kSunset, QStringLiteral("colour"), QStringLiteral("red")), 1700010099.956)})
            << none << none << QString();
        // A value that is no list at all gets its own message, which says it is written anew
        // rather than counting entries.
        QTest::newRow("not a list")
            << QVariant(QStringLiteral("soon")) << none << none
            << QStringLiteral("The settings file's \"alertsTold\" is a string, not a list of what the alerts "
                              "told; it is read as nothing, and written anew at the next telling");
        // The unreadable record is named by its index 0, and the readable record beside it still
        // counts.
        QTest::newRow("a record that is no dictionary, beside one that reads")
            << QVariant(QVariantList{qint64(7), toldRecord(kSunset, 1700010099.956)})
            << std::optional<double>(1700010099.956) << none
            << unreadable.arg(0).arg(QStringLiteral("it is an integer, not a dictionary"));
        QTest::newRow("no alert") << QVariant(
                                         QVariantList{QVariantMap{{QStringLiteral("told"), 1700010099.956}}})
                                  << none << none
                                  << unreadable.arg(0).arg(QStringLiteral("it has no \"alert\""));
        QTest::newRow("an alert that is a string")
            << QVariant(QVariantList{toldRecord(QStringLiteral("sunset"), 1700010099.956)}) << none << none
            << unreadable.arg(0).arg(QStringLiteral("its \"alert\" is a string, not an alert"));
        QTest::newRow("no moment") << QVariant(QVariantList{QVariantMap{{QStringLiteral("alert"), kSunset}}})
                                   << none << none
                                   << unreadable.arg(0).arg(QStringLiteral("it has no \"told\""));
        // The bad record stands at index 1, so the message names 1, and the games' record before
        // it still reads.
        QTest::newRow("a moment that is a string")
            << QVariant(QVariantList{toldRecord(kGames, 1700094169.289),
                                     toldRecord(kSunset, QStringLiteral("dusk"))})
            << none << std::optional<double>(1700094169.289)
            << unreadable.arg(1).arg(QStringLiteral("its \"told\" is a string, not a moment"));
        QTest::newRow("a moment that is a boolean")
            << QVariant(QVariantList{toldRecord(kSunset, true)}) << none << none
            << unreadable.arg(0).arg(QStringLiteral("its \"told\" is a boolean, not a moment"));
        // Moments must be finite numbers of seconds: NaN and infinities are refused by the same
        // message.
        QTest::newRow("a moment that is not a number")
            << QVariant(QVariantList{toldRecord(kSunset, std::numeric_limits<double>::quiet_NaN())}) << none
            << none
            << unreadable.arg(0).arg(QStringLiteral("its \"told\" is not a finite number of seconds"));
        QTest::newRow("an infinite moment")
            << QVariant(QVariantList{toldRecord(kSunset, -std::numeric_limits<double>::infinity())}) << none
            << none
            << unreadable.arg(0).arg(QStringLiteral("its \"told\" is not a finite number of seconds"));
        // A finite moment far outside the clock's range gets its own reason, for huge and for
        // negative values alike.
        QTest::newRow("a moment past the years the clock counts")
            << QVariant(QVariantList{toldRecord(kSunset, 1e300)}) << none << none
            << unreadable.arg(0).arg(QStringLiteral("its \"told\" lies beyond the years the clock counts"));
        QTest::newRow("a moment before them")
            << QVariant(QVariantList{toldRecord(kSunset, -1e300)}) << none << none
            << unreadable.arg(0).arg(QStringLiteral("its \"told\" lies beyond the years the clock counts"));
        // 1001 records: the games' record at 0 reads, and the 1000 integers stand at 1 to 1000.
        // The message names the first bad index, 1, counts the other 999, and quotes only the
        // first reason.
        QVariantList garbage(1000, QVariant(qint64(7)));
        garbage.prepend(toldRecord(kGames, 1700094169.289));
        QTest::newRow("a thousand records that cannot be read: one line")
            << QVariant(garbage) << none << std::optional<double>(1700094169.289)
            << QStringLiteral("The settings file's \"alertsTold\" entry 1 and 999 more cannot be read (the "
                              "first: it is an integer, not a dictionary); they are read as nothing, and go "
                              "at the next telling");
    }
    void readsWhatWasTold() {
        QFETCH(QVariant, alertsTold);
        const TNDAlertStore::Told read = TNDAlertStore::readTold(alertsTold);
        QTEST(read.of(kSunset), "sunset");
        QTEST(read.of(kGames), "games");
        QTEST(read.problem, "problem");
        // No row has a record for the dawn entry, so asking for it must always give nothing.
        QCOMPARE(read.of(kDawn), std::optional<double>());
    }

    // A telling is kept under alertsTold in one locked write: the list and the file's other keys as they
    // were, a later telling of the same entry in the place of the earlier, each record in the list's order.
    void keepsWhatWasTold() {
        // Two alerts and another key, with no alertsTold yet.
        QVERIFY(PropertyList::writeFile(
            path(), QVariantMap{{QStringLiteral("updateTimerInterval"), qint64(3)},
                                {QStringLiteral("alertArray"), QVariantList{kSunset, kGames}}}));
        UserDefaults defaults(path());
        const TNDAlertStore store(defaults);
        // With no alertsTold key there is no moment for any entry.
        QCOMPARE(store.load().told.of(kSunset), std::optional<double>());

        // The first telling writes the file without changing the list: changed is false, toldKept
        // is true and nothing is refused.
        const TNDAlertStore::Result first = store.apply({told(1, QVariant(kGames), 1700094169.289)},
                                                        UserDefaults::WriteMode::OnlyIfFileExists);
        QCOMPARE(first.outcome, UserDefaults::WriteOutcome::Written);
        QVERIFY(!first.changed);
        QVERIFY(first.toldKept);
        QVERIFY(!first.refused);
        QCOMPARE(first.list.told.of(kGames), std::optional<double>(1700094169.289));
        // The whole file is compared, so the kept key and the list must come back exactly, with
        // alertsTold added beside them.
        QCOMPARE(fileSettings(), (QVariantMap{{QStringLiteral("updateTimerInterval"), qint64(3)},
                                              {QStringLiteral("alertArray"), QVariantList{kSunset, kGames}},
                                              {QStringLiteral("alertsTold"),
                                               QVariantList{toldRecord(kGames, 1700094169.289)}}}));

        // The sunset's record goes before the games', as their entries stand; the games' next telling
        // replaces its first.
        store.apply({told(0, QVariant(kSunset), 1700010099.956), told(1, QVariant(kGames), 1700615209.289)},
                    UserDefaults::WriteMode::OnlyIfFileExists);
        // The games were told first, yet the sunset's record comes first because its entry stands
        // first; the games' new moment replaces the earlier one, with no second record.
        QCOMPARE(
            fileSettings().value(QStringLiteral("alertsTold")),
            QVariant(QVariantList{toldRecord(kSunset, 1700010099.956), toldRecord(kGames, 1700615209.289)}));
        const TNDAlertStore::List loaded = store.load();
        QCOMPARE(loaded.told.of(kSunset), std::optional<double>(1700010099.956));
        QCOMPARE(loaded.told.of(kGames), std::optional<double>(1700615209.289));

        // A telling of an entry that is gone keeps nothing.
        const TNDAlertStore::Result gone = store.apply({told(2, QVariant(kDawn), 1700018049.289)},
                                                       UserDefaults::WriteMode::OnlyIfFileExists);
        // The dawn entry is not in the list, so the telling is refused as Gone and alertsTold
        // stays as it was.
        QVERIFY(!gone.toldKept);
        QCOMPARE(gone.refused->why, Refusal::Gone);
        QCOMPARE(
            fileSettings().value(QStringLiteral("alertsTold")),
            QVariant(QVariantList{toldRecord(kSunset, 1700010099.956), toldRecord(kGames, 1700615209.289)}));

        // Twins share one record.
        QVERIFY(PropertyList::writeFile(
            path(), QVariantMap{{QStringLiteral("alertArray"), QVariantList{kDawn, kSunset, kDawn}}}));
        // The new file holds the dawn twice and has no alertsTold; a telling of either twin writes
        // one record, since both entries equal it.
        store.apply({told(2, QVariant(kDawn), 1700018049.289)}, UserDefaults::WriteMode::OnlyIfFileExists);
        QCOMPARE(fileSettings().value(QStringLiteral("alertsTold")),
                 QVariant(QVariantList{toldRecord(kDawn, 1700018049.289)}));

        // No settings file: nothing is written, and nothing kept.
        QFile::remove(path());
        // With no file, OnlyIfFileExists skips the write and does not create the file.
        const TNDAlertStore::Result skipped = store.apply({told(0, QVariant(kDawn), 1700018049.289)},
                                                          UserDefaults::WriteMode::OnlyIfFileExists);
        QCOMPARE(skipped.outcome, UserDefaults::WriteOutcome::Skipped);
        QVERIFY(!QFile::exists(path()));
    }

    // A record stays while its entry does, wherever edits of the others move it, and goes with its entry:
    // changed, turned off or removed. Records of entries gone, and what cannot be read, go at any write of
    // the list; the key goes with the last record. A refused edit writes nothing.
    void whatWasToldGoesWithItsEntry_data() {
        // before is the alertsTold value written first, invalid for no key; after is its value
        // once the edits are applied, invalid when the key is gone. The list is always the sunset,
        // the games and the dawn, at 0, 1 and 2.
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QList<Edit>>("edits");
        QTest::addColumn<QVariant>("after");
        const QVariantMap dusk = toldRecord(kSunset, 1700010099.956);
        const QVariantMap dawn = toldRecord(kDawn, 1700017149.289);
        const QVariant both = QVariantList{dusk, dawn};
        // Adding an alert leaves both records as they are.
        QTest::newRow("an alert added") << both << QList<Edit>{add(record("coliseum", 5))} << both;
        // Removing the games moves the dawn from index 2 to 1, and its record stays, because
        // records follow entry values, not indexes.
        QTest::newRow("the entry between them removed")
            << both << QList<Edit>{at(Edit::Kind::Remove, 1, QVariant(kGames))} << both;
        QTest::newRow("its entry removed")
            << both << QList<Edit>{at(Edit::Kind::Remove, 0, QVariant(kSunset))}
            << QVariant(QVariantList{dawn});
        QTest::newRow("the entry between them changed")
            << both << QList<Edit>{at(Edit::Kind::Change, 1, QVariant(kGames), record("coliseum", 5))}
            << both;
        // The new sunset carries no note, so it no longer equals the recorded "Dusk" entry, and
        // that record goes.
        QTest::newRow("its entry changed")
            << both << QList<Edit>{at(Edit::Kind::Change, 0, QVariant(kSunset), record("sunset", 0))}
            << QVariant(QVariantList{dawn});
        // Turning the dawn off changes its entry, so its record goes and the sunset's stays.
        QTest::newRow("its entry turned off")
            << both << QList<Edit>{at(Edit::Kind::TurnOff, 2, QVariant(kDawn))}
            << QVariant(QVariantList{dusk});
        // Once the last record goes, the alertsTold key is removed rather than left as an empty
        // list.
        QTest::newRow("the last one's entry removed: the key goes")
            << QVariant(QVariantList{dawn}) << QList<Edit>{at(Edit::Kind::Remove, 2, QVariant(kDawn))}
            << QVariant();
        // The games' record carries a note of "Old", so it equals no entry, and any write of the
        // list drops it, here one made by an add.
        QTest::newRow("a record of no entry goes")
            << QVariant(QVariantList{
                   toldRecord(withKey(kGames, QStringLiteral("note"), QStringLiteral("Old")), 1700094169.289),
                   dusk})
            << QList<Edit>{add(record("coliseum", 5))} << QVariant(QVariantList{dusk});
        // Records that cannot be read go at the same write, and the readable one stays.
        QTest::newRow("what cannot be read goes")
            << QVariant(QVariantList{qint64(7), dusk, toldRecord(kDawn, QStringLiteral("dawn"))})
            << QList<Edit>{add(record("coliseum", 5))} << QVariant(QVariantList{dusk});
        // A telling replaces an alertsTold that is no list with a new list that holds only the new
        // record.
        QTest::newRow("not a list: written anew")
            << QVariant(QStringLiteral("soon")) << QList<Edit>{told(1, QVariant(kGames), 1700094169.289)}
            << QVariant(QVariantList{toldRecord(kGames, 1700094169.289)});
        // The remove finds no entry equal to seen and is refused, so nothing is written and even
        // the unreadable record stays.
        QTest::newRow("an edit refused writes nothing")
            << QVariant(QVariantList{qint64(7), dusk})
            << QList<Edit>{at(Edit::Kind::Remove, 0,
                              QVariant(withKey(kGames, QStringLiteral("note"), QStringLiteral("Old"))))}
            << QVariant(QVariantList{qint64(7), dusk});
    }
    void whatWasToldGoesWithItsEntry() {
        QFETCH(QVariant, before);
        QFETCH(QList<Edit>, edits);
        QFETCH(QVariant, after);
        // Each row writes its own file, with alertsTold only when the row gives one, so a missing
        // key and an empty list are both tested.
        QVariantMap settings{{QStringLiteral("alertArray"), QVariantList{kSunset, kGames, kDawn}}};
        if (before.isValid())
            settings.insert(QStringLiteral("alertsTold"), before);
        QVERIFY(PropertyList::writeFile(path(), settings));
        UserDefaults defaults(path());
        // A store made just for this row; only the file is checked afterwards, not the result.
        TNDAlertStore(defaults).apply(edits, UserDefaults::WriteMode::CreateFile);
        QCOMPARE(fileSettings().value(QStringLiteral("alertsTold")), after);
    }

    void aFileThatCannotBeWrittenIsSaid() {
        // A folder where the file belongs: nothing is written, and the store says so.
        QVERIFY(QDir().mkpath(path()));
        // Removes the folder even when a check fails, since init's QFile::remove cannot remove a
        // folder and later tests would find it in the way.
        const auto removeFolder = qScopeGuard([this] { QDir(path()).removeRecursively(); });
        UserDefaults defaults(path());
        const TNDAlertStore store(defaults);
        // Allows the one warning the failed write gives; any other warning, including one from the
        // skipped call below, would fail the test through failOnWarning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The settings file .* was not "
                                                                             "changed: it is a folder")));
        const TNDAlertStore::Result result =
            store.apply({add(record("sunset", 0))}, UserDefaults::WriteMode::CreateFile);
        // A write that fails is reported as Failed.
        QCOMPARE(result.outcome, UserDefaults::WriteOutcome::Failed);
        // With OnlyIfFileExists a folder does not count as the file, so the write is Skipped, not
        // Failed.
        QCOMPARE(store.apply({add(record("sunset", 0))}, UserDefaults::WriteMode::OnlyIfFileExists).outcome,
                 UserDefaults::WriteOutcome::Skipped);
    }
};

// Runs the tests under a QCoreApplication with no GUI; the .moc include below builds the Q_OBJECT
// class, which is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTNDAlertStore)
#include "tst_TNDAlertStore.moc"
