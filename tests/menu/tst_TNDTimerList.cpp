#include "FakeNotificationServer.h"
#include "core/TNDTimerRecord.h"
#include "core/TNDTimerStore.h"
#include "menu/TNDTimerList.h"
#include "menu/timerObject.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/FileWatch.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include <QDBusConnection>
#include <QLabel>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

constexpr double kStart = 5000.0; // the fake monotonic clock when the timers start

QVariantMap recordMap(const QString &title, uint32_t totalSeconds, int64_t rowIndex, bool ic = false) {
    return TNDTimerRecord::fromParts(title, totalSeconds, ic, ColorArchive::archivedData(QColor(Qt::white)),
                                     0.7, rowIndex)
        .toMap();
}

QVariantMap without(QVariantMap map, const QString &key) {
    map.remove(key);
    return map;
}

QVariantMap with(QVariantMap map, const QString &key, const QVariant &value) {
    map.insert(key, value);
    return map;
}

QVariantMap settings() {
    return PropertyList::readDictionary(UserDefaults::standardPath()).value_or(QVariantMap());
}

QVariantList storedEnds() {
    return settings().value(QStringLiteral("timerEnds")).toList();
}

void writeSettings(const QVariantMap &values) {
    QDir().mkpath(UserDefaults::preferencesFolder());
    QVERIFY(PropertyList::writeFile(UserDefaults::standardPath(), values));
}

// Writes a settings file that holds these values under timerArray and timerEnds (an invalid value: no such
// key), beside `others`, and brings the list to it.
void load(TNDTimerList &list, const QVariant &timerArray, const QVariant &timerEnds = QVariant(),
          QVariantMap others = {}) {
    if (timerArray.isValid())
        others.insert(QStringLiteral("timerArray"), timerArray);
    if (timerEnds.isValid())
        others.insert(QStringLiteral("timerEnds"), timerEnds);
    writeSettings(others);
    list.sync();
}

// A record as the editor builds it, for the store.
TNDTimerRecord timerRecord(const QString &title, uint32_t totalSeconds, int64_t rowIndex, bool ic = false) {
    return TNDTimerRecord::fromParts(title, totalSeconds, ic, ColorArchive::archivedData(QColor(Qt::white)),
                                     0.7, rowIndex);
}

// Notices tell moments in this format.
void writeTimeFormat() {
    writeSettings({{QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S")}});
}

QStringList titles(const TNDTimerStore::List &list) {
    QStringList found;
    for (const TNDTimerEntry &entry : list.entries)
        found << (entry.record ? entry.record->title() : QString());
    return found;
}

QString titleAt(const TNDTimerList &list, qsizetype index) {
    return list.timerAt(index)->timerInfo().title();
}

} // namespace

class TestTNDTimerList : public QObject {
    Q_OBJECT

    double m_now = kStart;
    // The main application's side of the bus: it posts the timer notifications and hears "TNDDoneTimer".
    std::unique_ptr<DistributedNotificationCenter> m_mainApplication;
    QList<QVariant> m_doneRows;
    bool m_marked = false;

    DistributedNotificationCenter &companion() { return DistributedNotificationCenter::defaultCenter(); }

    // Everything the main application posted before now has reached the companion, and the turn of the event
    // loop that takes it has run.
    bool companionHeardAll() {
        m_marked = false;
        m_mainApplication->post(QStringLiteral("TNDTestMarker"));
        return QTest::qWaitFor([this] { return m_marked; }, 10000);
    }

private Q_SLOTS:
    void initTestCase() {
        m_mainApplication = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("mainApplication")));
        m_mainApplication->addObserver(
            QStringLiteral("TNDDoneTimer"),
            [this](const Notification &note) {
                m_doneRows.append(note.userInfo.value(QStringLiteral("rowIndex")));
            },
            this);
        // Heard after the notifications the main application posted before it, and after the turn of the
        // event loop that follows them.
        companion().addObserver(
            QStringLiteral("TNDTestMarker"),
            [this](const Notification &) { QTimer::singleShot(0, this, [this] { m_marked = true; }); }, this);
        QVERIFY(m_mainApplication->waitForBus());
        QVERIFY(companion().waitForBus());
    }

    void cleanupTestCase() { m_mainApplication.reset(); }

    void init() {
        // The offscreen platform tells that it cannot raise windows or set their opacity; nothing else may
        // warn.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
        m_now = kStart;
        m_doneRows.clear();
        QFile::remove(UserDefaults::standardPath());
        Clock::setMonotonicFunction([this] { return m_now; });
    }

    void cleanup() { Clock::reset(); }

    // Whoever changes the list writes the file and then says so: the companion follows the file.
    void theStoredListDrivesTheWindows() {
        TNDTimerStore store;
        TNDTimerList list(companion());
        list.start();
        QVERIFY(store.add(timerRecord(QStringLiteral("Tea"), 60, 0), Clock::now()).changed);
        m_mainApplication->post(QStringLiteral("TNDAddTimer"), recordMap(QStringLiteral("Tea"), 60, 0));
        QTRY_COMPARE(list.count(), qsizetype(1));
        QVERIFY(store.add(timerRecord(QStringLiteral("Eggs"), 300, 1), Clock::now()).changed);
        m_mainApplication->post(QStringLiteral("TNDAddTimer"), recordMap(QStringLiteral("Eggs"), 300, 1));
        QTRY_COMPARE(list.count(), qsizetype(2));
        QCOMPARE(titleAt(list, 0), QStringLiteral("Tea"));
        QCOMPARE(titleAt(list, 1), QStringLiteral("Eggs"));
        QCOMPARE(list.timerAt(1)->displayField()->text(), QStringLiteral("00:05:00"));

        QVERIFY(store.change(1, timerRecord(QStringLiteral("Bread"), 2, 1), Clock::now()).changed);
        m_mainApplication->post(QStringLiteral("TNDChangeTimer"),
                                {{QStringLiteral("timerInfo"), recordMap(QStringLiteral("Bread"), 2, 1)},
                                 {QStringLiteral("rowIndex"), 1}});
        QTRY_COMPARE(titleAt(list, 1), QStringLiteral("Bread"));

        QVERIFY(store.remove(0).changed);
        m_mainApplication->post(QStringLiteral("TNDRemoveTimer"), {{QStringLiteral("rowIndex"), 0}});
        QTRY_COMPARE(list.count(), qsizetype(1));
        QCOMPARE(titleAt(list, 0), QStringLiteral("Bread"));

        // "Bread" started at kStart; two seconds on it ends and the main application hears of it.
        m_now = kStart + 2;
        list.timerAt(0)->performInterval();
        QTRY_COMPARE(m_doneRows, QList<QVariant>{QVariant(qint64(0))});
    }

    // A change of the file that nobody announces (a program that only writes it, a hand edit) is followed
    // too.
    void aChangeOfTheFileAloneIsFollowed() {
        TNDTimerList list(companion());
        list.start();
        QVERIFY(TNDTimerStore().add(timerRecord(QStringLiteral("Tea"), 60, 0), Clock::now()).changed);
        QTRY_COMPARE(list.count(), qsizetype(1));
        QCOMPARE(titleAt(list, 0), QStringLiteral("Tea"));
    }

    // A notification only says "look again": one whose timer the file does not hold changes nothing, and
    // leaves no place behind that would shift the positions of later timers.
    void notificationsTheFileDoesNotBackChangeNothing_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::newRow("an add of a timer the file does not hold")
            << "TNDAddTimer" << recordMap(QStringLiteral("Ghost"), 5, 2);
        QTest::newRow("an add whose title is a number")
            << "TNDAddTimer" << QVariantMap{{QStringLiteral("title"), 5}};
        QTest::newRow("an add with a key of no name")
            << "TNDAddTimer" << QVariantMap{{QString(), QVariantMap()}};
        QTest::newRow("a change the file does not hold")
            << "TNDChangeTimer"
            << QVariantMap{{QStringLiteral("timerInfo"), recordMap(QStringLiteral("Ghost"), 5, 0)},
                           {QStringLiteral("rowIndex"), qint64(0)}};
        QTest::newRow("a change with no rowIndex") << "TNDChangeTimer" << QVariantMap();
        QTest::newRow("a removal of a timer the file still holds")
            << "TNDRemoveTimer" << QVariantMap{{QStringLiteral("rowIndex"), qint64(0)}};
        QTest::newRow("a removal past the end")
            << "TNDRemoveTimer" << QVariantMap{{QStringLiteral("rowIndex"), qint64(7)}};
        QTest::newRow("a pause the file does not hold")
            << "TNDPauseTimer" << QVariantMap{{QStringLiteral("rowIndex"), qint64(1)}};
    }
    void notificationsTheFileDoesNotBackChangeNothing() {
        QFETCH(QString, note);
        QFETCH(QVariantMap, userInfo);
        TNDTimerStore store;
        QVERIFY(store.add(timerRecord(QStringLiteral("A"), 60, 0), Clock::now()).changed);
        QVERIFY(store.add(timerRecord(QStringLiteral("B"), 60, 1), Clock::now()).changed);
        TNDTimerList list(companion());
        list.start();
        QPointer<timerObject> a = list.timerAt(0);
        QPointer<timerObject> b = list.timerAt(1);
        for (int i = 0; i < 100; ++i)
            m_mainApplication->post(note, userInfo);
        QVERIFY(companionHeardAll());
        QCOMPARE(list.count(), qsizetype(2));
        QCOMPARE(list.timerAt(0), a.data());
        QCOMPARE(list.timerAt(1), b.data());
        QVERIFY(a->isCounting());
        QVERIFY(b->isCounting());

        // The next timer the file holds gets its window, at the file's position.
        QVERIFY(store.add(timerRecord(QStringLiteral("C"), 8, 2), Clock::now()).changed);
        m_mainApplication->post(QStringLiteral("TNDAddTimer"), recordMap(QStringLiteral("C"), 8, 2));
        QTRY_COMPARE(list.count(), qsizetype(3));
        QCOMPARE(titleAt(list, 2), QStringLiteral("C"));
        QVERIFY(list.timerAt(2)->theWindow()->isVisible());
        // Removed at row 2, it is gone from the screen too, and never rings.
        QPointer<timerObject> c = list.timerAt(2);
        QVERIFY(store.remove(2).changed);
        m_mainApplication->post(QStringLiteral("TNDRemoveTimer"), {{QStringLiteral("rowIndex"), qint64(2)}});
        QTRY_COMPARE(list.count(), qsizetype(2));
        QVERIFY(c.isNull());
    }

    void removingTheFirstOfThreeLeavesTheOthersInPlace() {
        TNDTimerStore store;
        for (int row = 0; row < 3; ++row)
            QVERIFY(
                store.add(timerRecord(QStringLiteral("Timer %1").arg(row), 600, row), Clock::now()).changed);
        TNDTimerList list(companion());
        QVERIFY(list.sync());
        const QRect second = list.timerAt(1)->theWindow()->geometry();
        const QRect third = list.timerAt(2)->theWindow()->geometry();
        QVERIFY(second != third);
        QPointer<QWidget> firstWindow = list.timerAt(0)->theWindow();

        QVERIFY(store.remove(0).changed);
        QVERIFY(list.sync());
        QCOMPARE(list.count(), qsizetype(2));
        QVERIFY(firstWindow.isNull());
        QCOMPARE(titleAt(list, 0), QStringLiteral("Timer 1"));
        QCOMPARE(list.timerAt(0)->theWindow()->geometry(), second);
        QCOMPARE(list.timerAt(1)->theWindow()->geometry(), third);
        // Nothing more to follow.
        QVERIFY(!list.sync());
    }

    // Where each window stands after a run of changes of the file, by the place it asks for (its rowIndex)
    // and the places other shown windows hold: 0 is at the right edge, each next place 73 points further
    // left.
    void windowPlaces_data() {
        QTest::addColumn<QStringList>("steps"); // "add R": a record of rowIndex R; "remove P": position P
        QTest::addColumn<QList<int>>("places"); // the windows' places, in the list's order
        QTest::newRow("three added: places 0, 1, 2")
            << QStringList{"add 0", "add 1", "add 2"} << QList<int>{0, 1, 2};
        QTest::newRow("the first of three deleted, one added: left of the third, not on it")
            << QStringList{"add 0", "add 1", "add 2", "remove 0", "add 2"} << QList<int>{1, 2, 3};
        QTest::newRow("the last of three deleted, one added: its place is free again")
            << QStringList{"add 0", "add 1", "add 2", "remove 2", "add 2"} << QList<int>{0, 1, 2};
        QTest::newRow("the middle deleted, two added: each at the nearest free place to the left")
            << QStringList{"add 0", "add 1", "add 2", "remove 1", "add 2", "add 3"} << QList<int>{0, 2, 3, 4};
        QTest::newRow("the first deleted, then the one that took its neighbour's place")
            << QStringList{"add 0", "add 1", "add 2", "remove 0", "add 2", "remove 1", "add 3"}
            << QList<int>{1, 3, 4};
        QTest::newRow("a freed place on the right is taken by the next that asks for it")
            << QStringList{"add 0", "add 1", "remove 0", "add 0"} << QList<int>{1, 0};
    }
    void windowPlaces() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, places);
        TNDTimerList list(companion());
        QVariantList records;
        int added = 0;
        for (const QString &step : steps) {
            const QStringList words = step.split(u' ');
            const qint64 number = words[1].toLongLong();
            if (words[0] == QStringLiteral("add"))
                records.append(recordMap(QStringLiteral("Timer %1").arg(added++), 600, number));
            else
                records.removeAt(number);
            load(list, records);
        }
        QList<int> found;
        QSet<int> lefts;
        for (qsizetype i = 0; i < list.count(); ++i) {
            found.append(int(list.timerAt(i)->place()));
            lefts.insert(list.timerAt(i)->theWindow()->geometry().left());
        }
        QCOMPARE(found, places);
        // No window covers another.
        QCOMPARE(lefts.size(), places.size());
    }

    // A dormant timer's window is off the screen: its place is free for another.
    void aDormantTimerLeavesItsPlaceFree() {
        TNDTimerList list(companion());
        QVariantMap done = recordMap(QStringLiteral("Done"), 60, 0);
        done.insert(QStringLiteral("done"), QString(QChar(0x221A)));
        load(list, QVariantList{done});
        load(list, QVariantList{done, recordMap(QStringLiteral("New"), 60, 0)});
        QCOMPARE(list.timerAt(1)->place(), qint64(0));
    }

    void equalRecordsAreDistinctTimers() {
        TNDTimerList list(companion());
        list.start();
        const QVariantMap same = recordMap(QStringLiteral("Tea"), 10, 0);
        load(list, QVariantList{same, same});
        QVERIFY(list.timerAt(0) != list.timerAt(1));

        m_now = kStart + 10;
        list.timerAt(1)->performInterval();
        // The clock stands still again for the first timer, so its own tick cannot end it meanwhile.
        m_now = kStart;
        QTRY_COMPARE(m_doneRows, QList<QVariant>{QVariant(qint64(1))});
        QCOMPARE(list.timerAt(0)->timerInfo().done(), QString());
        QVERIFY(companionHeardAll());
        QCOMPARE(m_doneRows.size(), 1);
        QCOMPARE(titles(TNDTimerStore().load()), (QStringList{"Tea", "Tea"}));
        QVERIFY(!TNDTimerStore().load().entries[0].record->isDone());
        QVERIFY(TNDTimerStore().load().entries[1].record->isDone());
    }

    void aTimerOfAnotherListIsNotReported() {
        TNDTimerList list(companion());
        load(list, QVariantList{recordMap(QStringLiteral("Tea"), 10, 0)});
        QObject stranger;
        QVERIFY(!list.doneTimer(&stranger));
        QCOMPARE(list.indexOf(&stranger), qsizetype(-1));
        QCOMPARE(list.indexOf(list.timerAt(0)), qsizetype(0));
    }

    // A changed timer keeps the window of its place, and starts again from its new record.
    void aChangedTimerKeepsTheWindowOfItsPlace() {
        TNDTimerList list(companion());
        load(list,
             QVariantList{recordMap(QStringLiteral("Tea"), 60, 0), recordMap(QStringLiteral("Eggs"), 60, 1)});
        QPointer<timerObject> first = list.timerAt(0);
        const QRect place = first->theWindow()->geometry();
        load(list, QVariantList{recordMap(QStringLiteral("Bread"), 30, 0),
                                recordMap(QStringLiteral("Eggs"), 60, 1)});
        QCOMPARE(list.timerAt(0), first.data());
        QCOMPARE(titleAt(list, 0), QStringLiteral("Bread"));
        QCOMPARE(list.timerAt(0)->displayField()->text(), QStringLiteral("00:00:30"));
        QCOMPARE(list.timerAt(0)->theWindow()->geometry(), place);
        QCOMPARE(titleAt(list, 1), QStringLiteral("Eggs"));
    }

    void anUnusableTransparencyGivesAnOpaqueWindow() {
        TNDTimerList list(companion());
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's \"timerArray\" entry 0: the timer record's "
                             "\"transparency\" is \"seventy\", not a number; its window is opaque");
        load(list, QVariantList{with(recordMap(QStringLiteral("Tea"), 60, 0), QStringLiteral("transparency"),
                                     QStringLiteral("seventy"))});
        QCOMPARE(list.timerAt(0)->theWindow()->windowOpacity(), 1.0);
        // Told once, not at every look at the file.
        QVERIFY(!list.sync());
    }

    // Entries that cannot be read keep their places, so the positions after them still name the same timers.
    void storedTimersStartInOrder() {
        TNDTimerList list(companion());
        QVariantMap done = recordMap(QStringLiteral("Done"), 60, 4);
        done.insert(QStringLiteral("done"), QString(QChar(0x221A)));
        const QVariantList stored{recordMap(QStringLiteral("Tea"), 60, 0), QStringLiteral("junk"),
                                  without(recordMap(QStringLiteral("Eggs"), 60, 2), QStringLiteral("title")),
                                  recordMap(QStringLiteral("Bread"), 60, 3), done};
        QTest::ignoreMessage(
            QtWarningMsg, "The settings file's \"timerArray\" entry 1 cannot be read: it is "
                          "a string, not a timer record; it keeps its place, as a timer that does not run");
        QTest::ignoreMessage(
            QtWarningMsg, "The settings file's \"timerArray\" entry 2 cannot be read: the "
                          "timer record has no \"title\"; it keeps its place, as a timer that does not run");
        load(list, stored);
        QCOMPARE(list.count(), qsizetype(5));
        QCOMPARE(titleAt(list, 0), QStringLiteral("Tea"));
        QCOMPARE(list.timerAt(1), nullptr);
        QCOMPARE(list.timerAt(2), nullptr);
        QCOMPARE(titleAt(list, 3), QStringLiteral("Bread"));
        QVERIFY(list.timerAt(3)->isCounting());
        QCOMPARE(titleAt(list, 4), QStringLiteral("Done"));
        QVERIFY(!list.timerAt(4)->isCounting());
        QVERIFY(!list.timerAt(4)->theWindow()->isVisible());
    }

    // Thousands of entries that cannot be used are told in one line, once.
    void manyProblemsAreToldInOneLine() {
        QVariantList states;
        for (int i = 0; i < 5000; ++i)
            states.append(QVariantMap{{QStringLiteral("timer"), recordMap(QStringLiteral("Gone"), 60, i)},
                                      {QStringLiteral("repeat"), true}});
        TNDTimerList list(companion());
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's timer list has 5000 problems; the first: The "
                             "settings file's \"timerStates\" entry 0 belongs to no timer of the "
                             "list (a program that does not keep it changed the list); it is "
                             "let go");
        load(list, QVariantList{recordMap(QStringLiteral("Tea"), 60, 0)}, QVariant(),
             {{QStringLiteral("timerStates"), states}});
        QCOMPARE(list.count(), qsizetype(1));
        QVERIFY(!list.sync());
    }

    // Each stored timer resumes from its end moment, against the wall clock.
    void storedTimersResumeFromTheirEnds_data() {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<QString>("shown");      // the window's text at once
        QTest::addColumn<QString>("afterTick");  // after the next tick, when counting
        QTest::addColumn<QVariant>("endMoment"); // as recorded, or nothing
        const double now = 1'700'000'000.0;
        QVariantMap done = recordMap(QStringLiteral("Tea"), 60, 0);
        done.insert(QStringLiteral("done"), QString(QChar(0x221A)));
        QTest::newRow("done: dormant, whatever its end says")
            << done << QVariant(now + 30) << QString() << false << "00:01:00"
            << "00:01:00" << QVariant();
        QTest::newRow("7.3 s to come: shows 8, a tick 0.3 s later 7")
            << recordMap(QStringLiteral("Tea"), 60, 0) << QVariant(now + 7.3) << QString() << true
            << "00:00:08"
            << "00:00:07" << QVariant(now + 7.3);
        QTest::newRow("an IC timer with 11 s to come: 45 IC seconds")
            << recordMap(QStringLiteral("Tea"), 600, 0, true) << QVariant(now + 11.0) << QString() << true
            << "00:00:45"
            << "00:00:40" << QVariant(now + 11.0);
        QTest::newRow("two hours to come") << recordMap(QStringLiteral("Tea"), 36000, 0)
                                           << QVariant(now + 7200.0) << QString() << true << "02:00:00"
                                           << "01:59:59" << QVariant(now + 7200.0);
        QTest::newRow("no end: the whole duration") << recordMap(QStringLiteral("Tea"), 60, 0)
                                                    << QVariant(QString()) << QString() << true << "00:01:00"
                                                    << "00:00:59" << QVariant(now + 60.0);
        QTest::newRow("no end: an IC timer of 60 IC seconds ends at its fifteenth tick")
            << recordMap(QStringLiteral("Tea"), 60, 0, true) << QVariant(QString()) << QString() << true
            << "00:01:00"
            << "00:00:55" << QVariant(now + 15.0);
        QTest::newRow("an end that is not a moment: the whole duration, with a warning")
            << recordMap(QStringLiteral("Tea"), 60, 0) << QVariant(QStringLiteral("soon"))
            << "The settings file's \"timerEnds\" entry 0 is a string, not a moment; the timer starts from "
               "its whole duration"
            << true << "00:01:00"
            << "00:00:59" << QVariant(now + 60.0);
        QTest::newRow("an end a day off for a minute's timer: its whole minute from now, with a warning")
            << recordMap(QStringLiteral("Tea"), 60, 0) << QVariant(now + 86400.0)
            << "The settings file's \"timerEnds\" entry 0 is 86400 s away, more than a round of 60 s or a "
               "snooze could have left; the timer counts its whole round from now"
            << true << "00:01:00"
            << "00:00:59" << QVariant(now + 60.0);
    }
    void storedTimersResumeFromTheirEnds() {
        QFETCH(QVariantMap, record);
        QFETCH(QVariant, end);
        QFETCH(QString, warning);
        QFETCH(bool, counting);
        QFETCH(QVariant, endMoment);
        const double now = 1'700'000'000.0;
        Clock::setNowFunction([this, now] { return now + (m_now - kStart); });
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        TNDTimerList list(companion());
        load(list, QVariantList{record}, QVariantList{end});
        timerObject *timer = list.timerAt(0);
        QCOMPARE(timer->isCounting(), counting);
        QCOMPARE(timer->theWindow()->isVisible(), counting);
        QTEST(timer->displayField()->text(), "shown");
        QCOMPARE(timer->endMoment().has_value(), endMoment.isValid());
        if (endMoment.isValid()) {
            QCOMPARE(*timer->endMoment(), endMoment.toDouble());
            // The file keeps the end the window counts to.
            QCOMPARE(storedEnds(), QVariantList{endMoment});
        }
        if (!counting)
            return;
        // The next tick is due when the time left reaches a whole second.
        const int wait = timer->theTimer().interval();
        m_now += wait / 1000.0;
        timer->performInterval();
        QTEST(timer->displayField()->text(), "afterTick");
        QVERIFY(m_doneRows.isEmpty());
    }

    // An end that passed while the companion was away: the timer ends at once, shows 00:00:00 and is told
    // once.
    void anEndThatPassedEndsAtOnce() {
        const double now = 1'700'000'000.0;
        Clock::setNowFunction([now] { return now; });
        writeSettings({{QStringLiteral("timerArray"), QVariantList{recordMap(QStringLiteral("A"), 60, 0),
                                                                   recordMap(QStringLiteral("B"), 60, 1)}},
                       {QStringLiteral("timerEnds"), QVariantList{now + 50.0, now - 5.0}}});
        TNDTimerList list(companion());
        list.start();
        QVERIFY(list.timerAt(1)->theWindow()->isVisible());
        QTRY_VERIFY(list.timerAt(1)->timerInfo().isDone());
        QCOMPARE(list.timerAt(1)->displayField()->text(), QStringLiteral("00:00:00"));
        QCOMPARE(*list.timerAt(1)->endMoment(), now - 5.0);
        QTRY_COMPARE(m_doneRows, QList<QVariant>{qint64(1)});
        QVERIFY(list.timerAt(0)->isCounting());
        // Told once only, and marked done in the file.
        QVERIFY(companionHeardAll());
        QCOMPARE(m_doneRows.size(), 1);
        QVERIFY(TNDTimerStore().load().entries[1].record->isDone());
        QVERIFY(!list.sync());
    }

    // The store keeps each timer's end beside its own record: a timer started without one gets the moment it
    // ends, a timer whose end passed is marked done there and loses it, and nothing is written over an entry
    // that holds another timer by now.
    void endsAreKeptWithTheirOwnTimer() {
        const double now = 1'700'000'000.0;
        Clock::setNowFunction([now] { return now; });
        QVariantMap done = recordMap(QStringLiteral("C"), 60, 2);
        done.insert(QStringLiteral("done"), QString(QChar(0x221A)));
        const QVariantList records{recordMap(QStringLiteral("A"), 60, 0), QStringLiteral("junk"), done,
                                   recordMap(QStringLiteral("D"), 60, 3)};
        writeSettings(
            {{QStringLiteral("timerArray"), records},
             {QStringLiteral("timerEnds"), QVariantList{QString(), QString(), now - 100.0, now - 5.0}},
             {QStringLiteral("updateTimerInterval"), 3}});
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's \"timerArray\" entry 1 cannot be read: it is "
                             "a string, not a timer record; it keeps its place, as a timer that "
                             "does not run");
        TNDTimerList list(companion());
        list.start();
        const QVariant nothing = QString();
        QTRY_COMPARE(m_doneRows, QList<QVariant>{qint64(3)});
        QCOMPARE(storedEnds(), (QVariantList{now + 60.0, nothing, nothing, nothing}));
        QCOMPARE(settings().value(QStringLiteral("timerArray")).toList().value(3).toMap().value("done"),
                 QVariant(QString(QChar(0x221A))));

        // The editor deletes A and adds E: the companion's E counts to the end the store holds for it.
        TNDTimerStore store;
        QVERIFY(store.remove(0).changed);
        const TNDTimerStore::Outcome added = store.add(timerRecord(QStringLiteral("E"), 30, 3), now - 10.0);
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's \"timerArray\" entry 0 cannot be read: it is "
                             "a string, not a timer record; it keeps its place, as a timer that "
                             "does not run");
        QVERIFY(added.changed);
        QVERIFY(list.sync());
        QCOMPARE(list.timerAt(3)->endMoment(), std::optional<double>(now + 20.0));
        QCOMPARE(storedEnds(), (QVariantList{nothing, nothing, nothing, now + 20.0}));
        QCOMPARE(settings().value(QStringLiteral("updateTimerInterval")), QVariant(qint64(3)));
    }

    // A timer's end is told on the desktop once, titled with the timer's name, unless the setting says no; a
    // click on it asks for the main application's timer pane with that timer selected.
    void theEndIsAnnouncedOnTheDesktop_data() {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("notices");
        QTest::newRow("no setting: told") << QVariant() << 1;
        QTest::newRow("1: told") << QVariant(qint64(1)) << 1;
        QTest::newRow("0: not told") << QVariant(qint64(0)) << 0;
    }
    void theEndIsAnnouncedOnTheDesktop() {
        QFETCH(QVariant, setting);
        QFETCH(int, notices);
        const double now = 1'700'000'000.0;
        Clock::setNowFunction([now] { return now; });
        QVariantMap others{{QStringLiteral("updateTimerInterval"), 1}};
        if (setting.isValid())
            others.insert(QStringLiteral("timerEndNotifications"), setting);
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDTimerList list(companion());
        QSignalSpy paneRequested(&list, &TNDTimerList::timersPaneRequested);
        QSignalSpy answered(&DesktopNotifications::shared(), &DesktopNotifications::shown);
        writeSettings({});
        list.start();
        load(list,
             QVariantList{recordMap(QStringLiteral("Tea"), 60, 0),
                          recordMap(QStringLiteral("Soup"), 60, 1, true)},
             QVariantList{now + 50.0, now - 1.0}, others);
        QTRY_COMPARE(m_doneRows, QList<QVariant>{qint64(1)});
        if (notices == 0) {
            QCOMPARE(answered.size(), 0);
            QCOMPARE(server.notices().size(), 0);
            return;
        }
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(server.notices().size(), 1);
        const FakeNotificationServer::Notice &notice = server.notices().first();
        QCOMPARE(notice.summary, QStringLiteral("Soup"));
        QVERIFY2(notice.body.startsWith(QStringLiteral("The 00:01:00 IC timer ended at ")),
                 qPrintable(notice.body));
        QVERIFY2(notice.body.endsWith(QStringLiteral(" IC.")), qPrintable(notice.body));
        QCOMPARE(notice.appName, QStringLiteral("Tindral"));
        QCOMPARE(notice.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("org.tindral.Tindral"));
        // Critical, so that it shows over a full-screen game; a server that lists no "sound" is asked for
        // silence, and the companion plays the sound itself.
        QCOMPARE(notice.hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(2));
        QCOMPARE(notice.hints.value(QStringLiteral("suppress-sound")), QVariant(true));
        QVERIFY(!notice.hints.contains(QStringLiteral("sound-name")));
        QVERIFY(!notice.appIcon.isEmpty());
        QCOMPARE(notice.actions.value(0), QStringLiteral("default"));

        // The click names the timer that ended: the second of the list.
        QSignalSpy timerRequested(&list, &TNDTimerList::timerRequested);
        server.invokeAction(notice.id, QStringLiteral("default"));
        QVERIFY(timerRequested.wait());
        QCOMPARE(timerRequested.first().first(), QVariant::fromValue(qsizetype(1)));
        QCOMPARE(paneRequested.size(), 0);
    }

    // "timerWindowTitles" in the settings file: 1 shows each window's title above its time, and a later
    // change of the file takes it away again; the windows keep their places.
    void theWindowsFollowTheTitlesSetting() {
        const double now = 1'700'000'000.0;
        Clock::setNowFunction([now] { return now; });
        TNDTimerList list(companion());
        writeSettings({});
        list.start();
        const QVariantList timers{recordMap(QStringLiteral("Tea"), 60, 0),
                                  recordMap(QStringLiteral("Soup"), 60, 1)};
        const QVariantList ends{now + 50.0, now + 60.0};
        load(list, timers, ends);
        QCOMPARE(list.count(), qsizetype(2));
        const QRect first = list.timerAt(0)->theWindow()->geometry();
        QCOMPARE(first.size(), QSize(70, 29));
        QVERIFY(!list.timerAt(0)->titleField()->isVisibleTo(list.timerAt(0)->theWindow()));

        load(list, timers, ends, {{QStringLiteral("timerWindowTitles"), qint64(1)}});
        for (qsizetype i = 0; i < 2; ++i) {
            const timerObject *timer = list.timerAt(i);
            QVERIFY(timer->titleField()->isVisibleTo(timer->theWindow()));
            QCOMPARE(timer->titleField()->text(), i == 0 ? QStringLiteral("Tea") : QStringLiteral("Soup"));
            QCOMPARE(timer->theWindow()->height(), 42);
        }
        QCOMPARE(list.timerAt(0)->theWindow()->pos(), first.topLeft());
        QVERIFY(
            !list.timerAt(0)->theWindow()->geometry().intersects(list.timerAt(1)->theWindow()->geometry()));

        load(list, timers, ends, {{QStringLiteral("timerWindowTitles"), qint64(0)}});
        QCOMPARE(list.timerAt(0)->theWindow()->geometry(), first);
        QVERIFY(!list.timerAt(1)->titleField()->isVisibleTo(list.timerAt(1)->theWindow()));
    }

    // TNDPauseTimer, TNDResumeTimer, TNDRestartTimer and TNDSnoozeTimer: whoever posts one has changed the
    // timer's state in the store, and the companion's timer follows what the store holds for it.
    void theActionsFollowTheStore() {
        const double now = 1'700'000'000.0;
        Clock::setNowFunction([this, now] { return now + (m_now - kStart); });
        TNDTimerStore store;
        const TNDTimerRecord tea = timerRecord(QStringLiteral("Tea"), 60, 0);
        const TNDTimerRecord egg = timerRecord(QStringLiteral("Egg"), 30, 1, true);
        QVERIFY(store.add(tea, now).changed);
        QVERIFY(store.add(egg, now).changed);
        QVERIFY(store.markDone(1).changed);
        TNDTimerList list(companion());
        list.start();
        QVERIFY(list.timerAt(0)->isCounting());
        QVERIFY(!list.timerAt(1)->theWindow()->isVisible());

        // Paused 10.4 s in: 49.6 s left, shown as 50.
        m_now = kStart + 10.4;
        QVERIFY(store.pause(0, now + 10.4).changed);
        m_mainApplication->post(QStringLiteral("TNDPauseTimer"), {{QStringLiteral("rowIndex"), qint64(0)}});
        QTRY_VERIFY(list.timerAt(0)->isPaused());
        QCOMPARE(list.timerAt(0)->displayField()->text(), QStringLiteral("00:00:50"));
        QVERIFY(!list.timerAt(0)->theTimer().isActive());

        m_now = kStart + 100.4;
        QVERIFY(store.resume(0, now + 100.4).changed);
        m_mainApplication->post(QStringLiteral("TNDResumeTimer"), {{QStringLiteral("rowIndex"), qint64(0)}});
        QTRY_VERIFY(list.timerAt(0)->isCounting());
        QCOMPARE(list.timerAt(0)->endMoment(), std::optional<double>(now + 150.0));
        QCOMPARE(list.timerAt(0)->displayField()->text(), QStringLiteral("00:00:50"));

        // The done IC egg starts again: 30 IC seconds take 8 ticks; 8 real seconds show 32.7 IC seconds.
        QVERIFY(store.restart(1, now + 100.4).changed);
        m_mainApplication->post(QStringLiteral("TNDRestartTimer"), {{QStringLiteral("rowIndex"), qint64(1)}});
        QTRY_VERIFY(list.timerAt(1)->isCounting());
        QVERIFY(list.timerAt(1)->theWindow()->isVisible());
        QCOMPARE(list.timerAt(1)->timerInfo().done(), QString());
        QCOMPARE(list.timerAt(1)->displayField()->text(), QStringLiteral("00:00:32"));
    }

    // The window's menu acts through the store and tells every program, this one included: the window shows
    // it at once, and a removal takes the window on the next turn of the event loop.
    void theWindowsMenuActsThroughTheStore() {
        const double now = 1'700'000'000.0;
        Clock::setNowFunction([this, now] { return now + (m_now - kStart); });
        TNDTimerStore store;
        QVERIFY(store.add(timerRecord(QStringLiteral("Tea"), 60, 0), now).changed);
        QVERIFY(store.add(timerRecord(QStringLiteral("Soup"), 60, 1), now).changed);
        TNDTimerList list(companion());
        list.start();
        // What earlier tests posted has come and gone.
        QVERIFY(companionHeardAll());
        QList<Notification> heard;
        m_mainApplication->addObserver(
            QString(),
            [&heard](const Notification &note) {
                if (note.name.startsWith(QStringLiteral("TND")) &&
                    note.name != QStringLiteral("TNDTestMarker"))
                    heard.append(note);
            },
            &list);

        m_now = kStart + 20;
        QVERIFY(list.act(0, timerObject::Action::Pause));
        QVERIFY(list.timerAt(0)->isPaused());
        QCOMPARE(list.timerAt(0)->displayField()->text(), QStringLiteral("00:00:40"));
        QCOMPARE(store.load().entries[0].state.paused, std::optional<double>(40.0));
        // Already paused: nothing to store, nothing to tell.
        QVERIFY(list.act(0, timerObject::Action::Pause));
        m_now = kStart + 30;
        QVERIFY(list.act(0, timerObject::Action::Resume));
        QCOMPARE(list.timerAt(0)->endMoment(), std::optional<double>(now + 70.0));
        QVERIFY(list.act(1, timerObject::Action::Restart));
        QCOMPARE(list.timerAt(1)->endMoment(), std::optional<double>(now + 90.0));
        QCOMPARE(store.load().entries[1].state.end, std::optional<double>(now + 90.0));
        QTRY_COMPARE(heard.size(), 3);
        QVERIFY(!list.sync());

        QVERIFY(list.act(0, timerObject::Action::Remove));
        QCOMPARE(titles(store.load()), QStringList{"Soup"});
        QTRY_COMPARE(list.count(), qsizetype(1));
        QCOMPARE(titleAt(list, 0), QStringLiteral("Soup"));

        QSignalSpy paneRequested(&list, &TNDTimerList::timersPaneRequested);
        QVERIFY(list.act(0, timerObject::Action::OpenTindral));
        QCOMPARE(paneRequested.size(), 1);

        QTRY_COMPARE(heard.size(), 4);
        QStringList names;
        for (const Notification &note : heard) {
            names << note.name;
            QVERIFY(note.userInfo.contains(QStringLiteral("rowIndex")));
        }
        QCOMPARE(names,
                 (QStringList{"TNDPauseTimer", "TNDResumeTimer", "TNDRestartTimer", "TNDRemoveTimer"}));
        QCOMPARE(heard[2].userInfo.value(QStringLiteral("rowIndex")), QVariant(qint64(1)));
    }

    // A repeating timer: each round's end is told, with the round; no program hears of an end, and the notice
    // offers no snooze: the next round is under way. The file is not written each round: the rounds told are
    // kept at most once a minute, and when the companion quits, and the list works the round under way out
    // of the stored end meanwhile.
    void aRepeatingTimersRoundsAreToldWithoutAWriteEachRound() {
        const double now = 1'700'000'000.0; // 2023-11-14 22:13:20 UTC
        Clock::setNowFunction([this, now] { return now + (m_now - kStart); });
        writeTimeFormat();
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDTimerStore store;
        QVERIFY(store.add(timerRecord(QStringLiteral("Gong"), 3, 0), now, true).changed);
        TNDTimerList list(companion());
        list.start();

        // Rounds end 3, 6 and 9 s in; the first is kept in the file at once, the others wait for the minute.
        for (int round = 1; round <= 3; ++round) {
            m_now = kStart + 3 * round;
            list.timerAt(0)->performInterval();
            QTRY_COMPARE(server.notices().size(), round);
            QCOMPARE(server.notices()[round - 1].body,
                     QStringLiteral("Round %1 of the 00:00:03 timer ended at 22:13:2%2; round %3 has begun.")
                         .arg(round)
                         .arg(3 * round)
                         .arg(round + 1));
            QCOMPARE(server.notices()[round - 1].actions, (QStringList{"default", "Open"}));
            QVERIFY(list.timerAt(0)->isCounting());
        }
        TNDTimerStore::List stored = store.load();
        QCOMPARE(stored.entries[0].state.end, std::optional<double>(now + 6.0));
        QCOMPARE(stored.entries[0].state.round, qint64(2));
        QCOMPARE(TNDTimerStore::roundAt(stored.entries[0], now + 10.0), qint64(4));
        QCOMPARE(TNDTimerStore::shownText(stored.entries[0], now + 10.0), QStringLiteral("00:00:02"));
        QVERIFY(!list.sync());

        list.keepRounds();
        stored = store.load();
        QCOMPARE(stored.entries[0].state.end, std::optional<double>(now + 12.0));
        QCOMPARE(stored.entries[0].state.round, qint64(4));
        QVERIFY(!stored.entries[0].record->isDone());
        QVERIFY(m_doneRows.isEmpty());
    }

    // Rounds of several timers that end within a second go out as one notice.
    void roundsThatEndTogetherAreToldTogether() {
        const double now = 1'700'000'000.0; // 2023-11-14 22:13:20 UTC
        Clock::setNowFunction([this, now] { return now + (m_now - kStart); });
        writeTimeFormat();
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDTimerStore store;
        for (const char *title : {"Gong", "Bell", "Drum"})
            QVERIFY(store.add(timerRecord(QString::fromLatin1(title), 2, store.load().count()), now, true)
                        .changed);
        TNDTimerList list(companion());
        list.start();
        m_now = kStart + 2;
        list.timerAt(0)->performInterval();
        QTRY_COMPARE(server.notices().size(), 1);
        list.timerAt(1)->performInterval();
        list.timerAt(2)->performInterval();
        QTRY_COMPARE(server.notices().size(), 2);
        QCOMPARE(server.notices()[1].summary, QStringLiteral("2 timers began a new round"));
        QCOMPARE(server.notices()[1].body,
                 QStringLiteral("Bell: Round 1 of the 00:00:02 timer ended at 22:13:22; round 2 has begun.\n"
                                "Drum: Round 1 of the 00:00:02 timer ended at 22:13:22; round 2 has begun."));
    }

    // A program that keeps no states changes a repeating timer: the record changes in the file, the state
    // stays behind it, naming the timer as it was. The changed timer no longer repeats, here as in the store.
    void aChangeByAProgramThatKeepsNoStatesEndsTheRepeat() {
        TNDTimerStore store;
        QVERIFY(store.add(timerRecord(QStringLiteral("Bell"), 5, 0), Clock::now(), true).changed);
        TNDTimerList list(companion());
        list.sync();
        QVERIFY(list.timerAt(0)->repeats());
        QVariantMap file = settings();
        const QVariantMap changed = recordMap(QStringLiteral("Gong"), 60, 0);
        file.insert(QStringLiteral("timerArray"), QVariantList{changed});
        file.insert(QStringLiteral("timerEnds"), QVariantList{QString()});
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's \"timerStates\" entry 0 belongs to no timer of the list (a "
                             "program that does not keep it changed the list); it is let go");
        writeSettings(file);
        QVERIFY(list.sync());
        QCOMPARE(titleAt(list, 0), QStringLiteral("Gong"));
        QVERIFY(!list.timerAt(0)->repeats());
        QVERIFY(!store.load().entries[0].state.repeat);
    }

    // Rounds that ended while the companion did not run are told once when it starts, with how many, and
    // the timer counts on within the round under way: a bell of 5 s a round added 7 s ago ended its first
    // round 2 s ago, unseen; added 12 s ago, two rounds, at -7 and -2 s. Either way 3 s are left.
    void missedRoundsAreToldOnceWithHowMany_data() {
        QTest::addColumn<double>("added"); // seconds ago
        QTest::addColumn<QString>("body");
        QTest::addColumn<qint64>("round");
        QTest::newRow("one round, unseen") << 7.0
                                           << "Round 1 of the 00:00:05 timer ended at 22:13:18, while the "
                                              "companion was not running; round 2 has begun."
                                           << qint64(2);
        QTest::newRow("two rounds missed")
            << 12.0
            << "2 rounds of the 00:00:05 timer were missed, the last (round 2) "
               "at 22:13:18; round 3 has begun."
            << qint64(3);
    }
    void missedRoundsAreToldOnceWithHowMany() {
        QFETCH(double, added);
        QFETCH(qint64, round);
        const double now = 1'700'000'000.0; // 2023-11-14 22:13:20 UTC
        Clock::setNowFunction([this, now] { return now + (m_now - kStart); });
        writeTimeFormat();
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDTimerStore store;
        QVERIFY(store.add(timerRecord(QStringLiteral("Bell"), 5, 0), now - added, true).changed);
        TNDTimerList list(companion());
        list.start();
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(server.notices()[0].summary, QStringLiteral("Bell"));
        QTEST(server.notices()[0].body, "body");
        QCOMPARE(list.timerAt(0)->displayField()->text(), QStringLiteral("00:00:03"));
        QCOMPARE(list.timerAt(0)->round(), round);
        QTRY_COMPARE(store.load().entries[0].state.round, round);
        QCOMPARE(store.load().entries[0].state.end, std::optional<double>(now + 3.0));
        // Told once: a notice sent after it on the same connection comes next.
        DesktopNotifications::Notice marker;
        marker.summary = QStringLiteral("marker");
        DesktopNotifications::shared().notify(marker);
        QTRY_COMPARE(server.notices().size(), 2);
        QCOMPARE(server.notices()[1].summary, QStringLiteral("marker"));
    }

    // A repeating timer whose stored end no program could have written: its round starts now, with one
    // warning, one write and no notice; nothing more follows.
    void aHostileEndIsRefusedOnce() {
        const double now = 1'700'000'000.0;
        Clock::setNowFunction([this, now] { return now + (m_now - kStart); });
        FakeNotificationServer server;
        QVERIFY(server.start());
        const QVariantMap bell = recordMap(QStringLiteral("Bell"), 1, 0);
        writeSettings({{QStringLiteral("timerArray"), QVariantList{bell}},
                       {QStringLiteral("timerEnds"), QVariantList{-1e300}},
                       {QStringLiteral("timerStates"),
                        QVariantList{QVariantMap{{QStringLiteral("timer"), bell},
                                                 {QStringLiteral("repeat"), true},
                                                 {QStringLiteral("round"), qint64(1)}}}}});
        FileWatch writes(UserDefaults::standardPath());
        const uint64_t before = writes.changeCount();
        TNDTimerList list(companion());
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's \"timerEnds\" entry 0 lies before 2001, which no "
                             "timer of these programs can have reached; the timer counts its "
                             "whole round from now");
        list.start();
        QVERIFY(list.timerAt(0)->isCounting());
        QCOMPARE(list.timerAt(0)->endMoment(), std::optional<double>(now + 1.0));
        QCOMPARE(TNDTimerStore().load().entries[0].state.end, std::optional<double>(now + 1.0));
        QCOMPARE(writes.changeCount() - before, uint64_t(1));
        // Nothing more: no notice, no write, after many turns of the event loop.
        QVERIFY(companionHeardAll());
        QVERIFY(companionHeardAll());
        QCOMPARE(writes.changeCount() - before, uint64_t(1));
        QCOMPARE(server.notices().size(), 0);
    }

    // A timer is a span of real time: a step of the wall clock moves its end in the window and in the file
    // alike, so that the list, the window and a later start agree on the time left.
    void aStepOfTheWallClockMovesTheEnds_data() {
        QTest::addColumn<double>("step");
        QTest::newRow("three hours forward") << 3 * 3600.0;
        QTest::newRow("an hour back") << -3600.0;
    }
    void aStepOfTheWallClockMovesTheEnds() {
        QFETCH(double, step);
        const double now = 1'700'000'000.0;
        double wall = now;
        Clock::setNowFunction([this, &wall] { return wall + (m_now - kStart); });
        TNDTimerStore store;
        QVERIFY(store.add(timerRecord(QStringLiteral("Tea"), 600, 0), now).changed);
        QVERIFY(store.add(timerRecord(QStringLiteral("Gong"), 60, 1), now, true).changed);
        TNDTimerList list(companion());
        list.start();
        m_now = kStart + 10;
        list.timerAt(0)->performInterval();
        QCOMPARE(list.timerAt(0)->displayField()->text(), QStringLiteral("00:09:50"));

        wall = now + step;
        list.wallClockChanged();
        QCOMPARE(list.timerAt(0)->endMoment(), std::optional<double>(now + step + 600.0));
        QCOMPARE(list.timerAt(1)->endMoment(), std::optional<double>(now + step + 60.0));
        const TNDTimerStore::List stored = store.load();
        QCOMPARE(stored.entries[0].state.end, std::optional<double>(now + step + 600.0));
        QCOMPARE(stored.entries[1].state.end, std::optional<double>(now + step + 60.0));
        // The list as tindral-clock tells it, and the window, 10 s after the start.
        QCOMPARE(TNDTimerStore::shownText(stored.entries[0], now + step + 10.0), QStringLiteral("00:09:50"));
        QCOMPARE(list.timerAt(0)->displayField()->text(), QStringLiteral("00:09:50"));
        QVERIFY(!list.sync());
        // A later start counts on to the same end.
        TNDTimerList later(companion());
        later.sync();
        QCOMPARE(later.timerAt(0)->displayField()->text(), QStringLiteral("00:09:50"));
        QCOMPARE(later.timerAt(1)->round(), qint64(1));

        // A drift of the clock is no step.
        wall = now + step + 0.2;
        list.wallClockChanged();
        QCOMPARE(store.load().entries[0].state.end, std::optional<double>(now + step + 600.0));
    }

    // "Snooze 5 min" on the notice of a timer that ended counts it again for five real minutes, in its own
    // kind: an IC timer counts 300 x 45/11 = 1227.27 IC seconds, 00:20:27.
    void snoozeCountsFiveRealMinutesAgain_data() {
        QTest::addColumn<bool>("ic");
        QTest::addColumn<QString>("shown");
        QTest::newRow("real seconds") << false << "00:05:00";
        QTest::newRow("IC seconds") << true << "00:20:27";
    }
    void snoozeCountsFiveRealMinutesAgain() {
        QFETCH(bool, ic);
        const double now = 1'700'000'000.0;
        Clock::setNowFunction([this, now] { return now + (m_now - kStart); });
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDTimerStore store;
        QVERIFY(store.add(timerRecord(QStringLiteral("Tea"), 60, 0, ic), now - 100.0).changed);
        TNDTimerList list(companion());
        list.start();
        QTRY_COMPARE(server.notices().size(), 1);
        QTRY_VERIFY(list.timerAt(0)->timerInfo().isDone());
        const FakeNotificationServer::Notice notice = server.notices().first();
        QCOMPARE(notice.actions, (QStringList{"default", "Open", "snooze", "Snooze 5 min"}));
        bool snoozed = false;
        m_mainApplication->addObserver(
            QStringLiteral("TNDSnoozeTimer"), [&snoozed](const Notification &) { snoozed = true; }, &list);

        server.invokeAction(notice.id, QStringLiteral("snooze"));
        QTRY_VERIFY(list.timerAt(0)->isCounting());
        QTEST(list.timerAt(0)->displayField()->text(), "shown");
        QCOMPARE(list.timerAt(0)->timerInfo().done(), QString());
        QCOMPARE(list.timerAt(0)->endMoment(), std::optional<double>(now + 300.0));
        const TNDTimerStore::List stored = store.load();
        QVERIFY(!stored.entries[0].record->isDone());
        QCOMPARE(stored.entries[0].state.end, std::optional<double>(now + 300.0));
        QTRY_VERIFY(snoozed);
        // A second snooze of the same notice finds the timer counting, and leaves it so.
        QVERIFY(!list.snooze(0));
    }

    void aStoredListOfMoreThanAHundredStartsTheFirstHundred() {
        TNDTimerList list(companion());
        QVariantList stored;
        for (int row = 0; row < 102; ++row)
            stored.append(recordMap(QStringLiteral("Timer %1").arg(row), 600, row));
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's \"timerArray\" holds 102 timers, more than the 100 the "
                             "programs keep; the last 2 are left out, and kept in the file");
        load(list, stored);
        QCOMPARE(list.count(), qsizetype(100));
        QCOMPARE(titleAt(list, 99), QStringLiteral("Timer 99"));
    }

    void aStoredTimerArrayThatIsNoListStartsNothing() {
        TNDTimerList list(companion());
        load(list, QVariantList{recordMap(QStringLiteral("Tea"), 60, 0)});
        QCOMPARE(list.count(), qsizetype(1));
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's \"timerArray\" is a dictionary, not a list of "
                             "timer records; no timer is read, and the list is left as it is");
        load(list, recordMap(QStringLiteral("Tea"), 60, 0));
        QCOMPARE(list.count(), qsizetype(0));
    }
};

QTEST_MAIN(TestTNDTimerList)
#include "tst_TNDTimerList.moc"
