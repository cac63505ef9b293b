// The alert list as the settings file keeps it: how alertArray reads, how an entry someone saw is found
// again, and each edit, made to a list alone and to the file in one locked write.
#include "../alertEntries.h"
#include "core/TNDAlertStore.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Edit = TNDAlertStore::Edit;
using Refusal = TNDAlertStore::Refusal;

QVariantMap withKey(QVariantMap entry, const QString &key, const QVariant &value) {
    entry.insert(key, value);
    return entry;
}

TNDAlertRecord record(const char *event, int32_t lead, bool repeats = true, bool enabled = true,
                      const QString &note = QString()) {
    const KestmoorEvents::Parsed parsed = KestmoorEvents::parse(event);
    if (!parsed.event)
        qFatal("the test's own event \"%s\" is refused", event);
    return TNDAlertRecord(*parsed.event, lead, repeats, enabled, note);
}

Edit add(const TNDAlertRecord &alert) {
    Edit edit;
    edit.kind = Edit::Kind::Add;
    edit.alert = alert;
    return edit;
}

Edit at(Edit::Kind kind, qsizetype index, const std::optional<QVariant> &seen,
        const std::optional<TNDAlertRecord> &alert = std::nullopt) {
    Edit edit;
    edit.kind = kind;
    edit.index = index;
    edit.seen = seen;
    edit.alert = alert;
    return edit;
}

QVariantList hundredSunrises() {
    QVariantList list;
    for (int i = 0; i < 100; ++i)
        list << storedAlert(QStringLiteral("sunrise"), i);
    return list;
}

const QVariantMap kSunset = storedAlert(QStringLiteral("sunset"), 0, true, true, QStringLiteral("Dusk"));
const QVariantMap kGames = storedAlert(QStringLiteral("coliseum"), 60, false, true);
const QVariantMap kDawn = storedAlert(QStringLiteral("sunrise"), 15);

} // namespace

Q_DECLARE_METATYPE(std::optional<QVariant>)
Q_DECLARE_METATYPE(std::optional<qsizetype>)
Q_DECLARE_METATYPE(QList<Edit>)
Q_DECLARE_METATYPE(std::optional<Refusal>)

class TestTNDAlertStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    QString path() const { return m_folder.filePath(QStringLiteral("Tindral.plist")); }
    QVariantMap fileSettings() const { return PropertyList::readDictionary(path()).value_or(QVariantMap()); }

private Q_SLOTS:
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QFile::remove(path());
    }

    // Every entry is read; what cannot be read keeps its stored value and says why; what is not a list is one
    // entry; entries after the hundredth are kept but never told.
    void readsTheList() {
        QCOMPARE(TNDAlertStore::read(QVariant()).entries.size(), 0);

        const TNDAlertStore::List text = TNDAlertStore::read(QStringLiteral("soon"));
        QCOMPARE(text.notAList, QStringLiteral("a string"));
        QCOMPARE(text.entries.size(), 1);
        QCOMPARE(text.entries[0].stored, QVariant(QStringLiteral("soon")));
        QCOMPARE(text.entries[0].problem,
                 QStringLiteral("the settings file's \"alertArray\" is a string, not a list of alerts"));
        QCOMPARE(text.entries[0].title(), QStringLiteral("Unreadable entry"));
        QCOMPARE(text.stored(), QVariantList{QStringLiteral("soon")});

        const QVariantMap off = storedAlert(QStringLiteral("ic-time=19:00"), 5, true, false);
        const TNDAlertStore::List mixed = TNDAlertStore::read(
            QVariantList{kSunset, qint64(7), storedAlert(QStringLiteral("moonrise"), 0), off});
        QVERIFY(mixed.notAList.isEmpty());
        QCOMPARE(mixed.entries.size(), 4);
        QCOMPARE(mixed.entries[0].title(), QStringLiteral("Sunset"));
        QVERIFY(mixed.entries[0].isTold());
        QCOMPARE(mixed.entries[1].problem, QStringLiteral("it is an integer, not an alert"));
        QCOMPARE(mixed.entries[1].stored, QVariant(qint64(7)));
        QVERIFY(!mixed.entries[1].isTold());
        QVERIFY(mixed.entries[2].problem.startsWith(
            QStringLiteral("the alert's \"event\": unknown event \"moonrise\"")));
        QCOMPARE(mixed.entries[3].title(), QStringLiteral("IC time 19:00"));
        QVERIFY(mixed.entries[3].problem.isEmpty());
        QVERIFY(!mixed.entries[3].isTold()); // off
        QCOMPARE(mixed.pastLimitCount(), 0);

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
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<qsizetype>("index");
        QTest::addColumn<std::optional<QVariant>>("seen");
        QTest::addColumn<std::optional<qsizetype>>("found");
        QTest::addColumn<qsizetype>("alike");
        const std::optional<qsizetype> none;
        QTest::newRow("at its place")
            << QVariantList{kSunset, kGames} << qsizetype(1) << std::optional<QVariant>(kGames)
            << std::optional<qsizetype>(1) << qsizetype(0);
        QTest::newRow("at its place, a twin elsewhere")
            << QVariantList{kGames, kGames} << qsizetype(1) << std::optional<QVariant>(kGames)
            << std::optional<qsizetype>(1) << qsizetype(0);
        QTest::newRow("moved up") << QVariantList{kGames} << qsizetype(1) << std::optional<QVariant>(kGames)
                                  << std::optional<qsizetype>(0) << qsizetype(1);
        QTest::newRow("moved down") << QVariantList{kDawn, kSunset, kGames} << qsizetype(0)
                                    << std::optional<QVariant>(kSunset) << std::optional<qsizetype>(1)
                                    << qsizetype(1);
        QTest::newRow("gone") << QVariantList{kSunset, kDawn} << qsizetype(1)
                              << std::optional<QVariant>(kGames) << none << qsizetype(0);
        QTest::newRow("another at its place, two like it elsewhere")
            << QVariantList{kGames, kSunset, kGames} << qsizetype(1) << std::optional<QVariant>(kGames)
            << none << qsizetype(2);
        QTest::newRow("an integer 1 is not the boolean true")
            << QVariantList{withKey(kGames, QStringLiteral("enabled"), qint64(1))} << qsizetype(0)
            << std::optional<QVariant>(kGames) << none << qsizetype(0);
        QTest::newRow("an extra key makes another entry")
            << QVariantList{withKey(kGames, QStringLiteral("colour"), QStringLiteral("red"))} << qsizetype(0)
            << std::optional<QVariant>(kGames) << none << qsizetype(0);
        QTest::newRow("an unreadable entry is found as any other")
            << QVariantList{kSunset, qint64(7)} << qsizetype(0) << std::optional<QVariant>(qint64(7))
            << std::optional<qsizetype>(1) << qsizetype(1);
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
        qsizetype alike = -1;
        QTEST(TNDAlertStore::find(list, index, seen, &alike), "found");
        QTEST(alike, "alike");
    }

    // Each edit to a list alone: what it writes, where it took effect, and why it was refused.
    void editsTheList_data() {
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

        QTest::newRow("add appends") << QVariantList{kSunset} << QList<Edit>{add(record("sunrise", 15))}
                                     << QVariantList{kSunset, kDawn} << true << std::optional<qsizetype>(1)
                                     << accepted;
        QTest::newRow("add to a hundred: refused")
            << hundredSunrises() << QList<Edit>{add(record("sunset", 0))} << hundredSunrises() << false
            << nowhere << std::optional<Refusal>(Refusal::Full);
        QTest::newRow("change keeps the entry's other keys")
            << QVariantList{kSunset, coloured}
            << QList<Edit>{at(Edit::Kind::Change, 1, QVariant(coloured), record("coliseum", 5))}
            << QVariantList{kSunset, withKey(storedAlert(QStringLiteral("coliseum"), 5),
                                             QStringLiteral("colour"), QStringLiteral("red"))}
            << true << std::optional<qsizetype>(1) << accepted;
        QTest::newRow("change replaces an entry that is no alert")
            << QVariantList{qint64(7)}
            << QList<Edit>{at(Edit::Kind::Change, 0, QVariant(qint64(7)),
                              record("sunrise", 15, true, true, "Up"))}
            << QVariantList{dawnNote} << true << std::optional<qsizetype>(0) << accepted;
        QTest::newRow("change of an entry gone: refused")
            << QVariantList{kSunset}
            << QList<Edit>{at(Edit::Kind::Change, 1, QVariant(kGames), record("coliseum", 5))}
            << QVariantList{kSunset} << false << nowhere << std::optional<Refusal>(Refusal::Gone);
        QTest::newRow("change of one of two like it, neither at its place: refused")
            << QVariantList{kGames, kSunset, kGames}
            << QList<Edit>{at(Edit::Kind::Change, 1, QVariant(kGames), record("coliseum", 5))}
            << QVariantList{kGames, kSunset, kGames} << false << nowhere
            << std::optional<Refusal>(Refusal::NotAlone);
        QTest::newRow("change of a row named that is not there: refused")
            << QVariantList{kSunset}
            << QList<Edit>{at(Edit::Kind::Change, 3, std::nullopt, record("coliseum", 5))}
            << QVariantList{kSunset} << false << nowhere << std::optional<Refusal>(Refusal::NoEntry);
        QTest::newRow("remove of an entry moved up")
            << QVariantList{kGames, kDawn} << QList<Edit>{at(Edit::Kind::Remove, 2, QVariant(kDawn))}
            << QVariantList{kGames} << true << std::optional<qsizetype>(1) << accepted;
        QTest::newRow("remove of the row named")
            << QVariantList{kSunset, kGames} << QList<Edit>{at(Edit::Kind::Remove, 0, std::nullopt)}
            << QVariantList{kGames} << true << std::optional<qsizetype>(0) << accepted;
        QTest::newRow("turn off keeps the entry's other keys")
            << QVariantList{kSunset, coloured} << QList<Edit>{at(Edit::Kind::TurnOff, 1, QVariant(coloured))}
            << QVariantList{kSunset, withKey(coloured, QStringLiteral("enabled"), false)} << true
            << std::optional<qsizetype>(1) << accepted;
        QTest::newRow("turn off of one turned off already: nothing to do")
            << QVariantList{withKey(kGames, QStringLiteral("enabled"), false)}
            << QList<Edit>{at(Edit::Kind::TurnOff, 1, QVariant(kGames))}
            << QVariantList{withKey(kGames, QStringLiteral("enabled"), false)} << false << nowhere
            << accepted;
        QTest::newRow("turn off of one gone: refused")
            << QVariantList{kSunset} << QList<Edit>{at(Edit::Kind::TurnOff, 0, QVariant(kGames))}
            << QVariantList{kSunset} << false << nowhere << std::optional<Refusal>(Refusal::Gone);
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
        QVariantList list = before;
        const TNDAlertStore::Result result = TNDAlertStore::applyTo(list, edits);
        QTEST(list, "after");
        QTEST(result.changed, "changed");
        QTEST(result.at, "where");
        QCOMPARE(result.refused.has_value(), refused.has_value());
        if (refused)
            QCOMPARE(result.refused->why, *refused);
    }

    // In the file: one write, the file's other keys kept, the list the file then holds given back.
    void editsTheFileInOneWrite() {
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
        QCOMPARE(added.at, std::optional<qsizetype>(1));
        const QVariantMap expected{
            {QStringLiteral("updateTimerInterval"), qint64(3)},
            {QStringLiteral("alertArray"), QVariantList{QStringLiteral("soon"), kSunset}}};
        QCOMPARE(fileSettings(), expected);
        QCOMPARE(added.list.stored(), (QVariantList{QStringLiteral("soon"), kSunset}));
        QCOMPARE(store.load().stored(), (QVariantList{QStringLiteral("soon"), kSunset}));

        // Another program changed the list meanwhile: the edit goes to the list the file holds.
        QVERIFY(PropertyList::writeFile(
            path(), QVariantMap{{QStringLiteral("alertArray"), QVariantList{kGames, kSunset}}}));
        const TNDAlertStore::Result removed =
            store.apply({at(Edit::Kind::Remove, 1, QVariant(QStringLiteral("soon")))},
                        UserDefaults::WriteMode::CreateFile);
        QVERIFY(!removed.changed);
        QCOMPARE(removed.refused->why, Refusal::Gone);
        QCOMPARE(removed.list.stored(), (QVariantList{kGames, kSunset}));
        const TNDAlertStore::Result turnedOff = store.apply({at(Edit::Kind::TurnOff, 0, QVariant(kSunset))},
                                                            UserDefaults::WriteMode::OnlyIfFileExists);
        QVERIFY(turnedOff.changed);
        QCOMPARE(fileSettings().value(QStringLiteral("alertArray")),
                 QVariant(QVariantList{kGames, withKey(kSunset, QStringLiteral("enabled"), false)}));
    }

    void aFileThatCannotBeWrittenIsSaid() {
        // A folder where the file belongs: nothing is written, and the store says so.
        QVERIFY(QDir().mkpath(path()));
        const auto removeFolder = qScopeGuard([this] { QDir(path()).removeRecursively(); });
        UserDefaults defaults(path());
        const TNDAlertStore store(defaults);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The settings file .* was not "
                                                                             "changed: it is a folder")));
        const TNDAlertStore::Result result =
            store.apply({add(record("sunset", 0))}, UserDefaults::WriteMode::CreateFile);
        QCOMPARE(result.outcome, UserDefaults::WriteOutcome::Failed);
        QCOMPARE(store.apply({add(record("sunset", 0))}, UserDefaults::WriteMode::OnlyIfFileExists).outcome,
                 UserDefaults::WriteOutcome::Skipped);
    }
};

QTEST_GUILESS_MAIN(TestTNDAlertStore)
#include "tst_TNDAlertStore.moc"
