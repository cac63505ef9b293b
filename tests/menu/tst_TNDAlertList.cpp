// The companion's alerts at in-game events, with the wall clock in the test's hand. The moments expected are
// the worked examples of the clock at OOC 1700000000.0 (daylight savings 3600, no offset): IC 07:59:22.27 of
// IC day 80774; the sun rose at 04:32 and rises next at OOC 1700018049.289, sets at 1700010099.956 and next
// at 1700031249.289; the Coliseum opens at 1700094169.289; the next full moon starts at 1700246409.289 and
// ends at 1700267529.289. One IC second is 11/45 OOC s; one IC day 21120 OOC s.
#include "../alertEntries.h"
#include "FakeNotificationServer.h"
#include "core/TNDKestmoorDate.h"
#include "menu/TNDAlertList.h"
#include "menu/TNDCompanionNotices.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"
#include "platform/time/WallClockChange.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(QList<TNDAlertStore::Edit>)

namespace {

constexpr double kNow = 1700000000.0;
// ic-time=08:00 at kNow: 08:00:00 - 07:59:22 = 38 IC s ahead, 38 * 11/45 = 9.2889 OOC s.
constexpr double kEight = 1700000009.2889;
constexpr double kIcDay = 21120.0;
// An occurrence found from two refreshes differs by the fraction of an IC second a refresh carries (under
// 11/45 OOC s): the moments below are the worked examples' within that.
constexpr double kSameOccurrence = 0.25;

QVariantMap settings() {
    return PropertyList::readDictionary(UserDefaults::standardPath()).value_or(QVariantMap());
}

QVariantList storedAlerts() {
    return settings().value(QStringLiteral("alertArray")).toList();
}

// What the file keeps as told: each record's alert, and its moment.
QVariantList toldAlerts() {
    QVariantList alerts;
    for (const QVariant &record : settings().value(QStringLiteral("alertsTold")).toList())
        alerts.append(record.toMap().value(QStringLiteral("alert")));
    return alerts;
}
QList<double> toldMoments() {
    QList<double> moments;
    for (const QVariant &record : settings().value(QStringLiteral("alertsTold")).toList())
        moments.append(record.toMap().value(QStringLiteral("told")).toDouble());
    return moments;
}

// The user's formats fixed (without DisplaySeconds the clock leaves the seconds out), and the timers' switch
// off: alerts do not follow it.
void writeSettings(const QVariant &alertArray, QVariantMap values = {}) {
    values.insert(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
    values.insert(QStringLiteral("NSShortDateFormatString"), QStringLiteral("%Y-%m-%d"));
    values.insert(QStringLiteral("timerEndNotifications"), qint64(0));
    if (alertArray.isValid())
        values.insert(QStringLiteral("alertArray"), alertArray);
    QDir().mkpath(UserDefaults::preferencesFolder());
    QVERIFY(PropertyList::writeFile(UserDefaults::standardPath(), values));
}

constexpr char kGarbledWarning[] = "The settings file's \"alertArray\" entry 1 cannot be read: it is a "
                                   "string, not an alert; the alert is skipped and kept in the file as it is";

} // namespace

class TestTNDAlertList : public QObject {
    Q_OBJECT

    double m_now = kNow;
    std::unique_ptr<TNDKestmoorDate> m_clock;
    // Another program on the bus: it posts the offset and hears "TNDAlertsChanged".
    std::unique_ptr<DistributedNotificationCenter> m_mainApplication;
    int m_alertsChanged = 0;

    DistributedNotificationCenter &companion() { return DistributedNotificationCenter::defaultCenter(); }

    // The companion's clock, made once the settings are written: it reads the offset from them.
    TNDKestmoorDate &clock() {
        m_clock = std::make_unique<TNDKestmoorDate>(m_now);
        m_clock->setDaylightSavings(3600.0);
        return *m_clock;
    }

private Q_SLOTS:
    void initTestCase() {
        m_mainApplication = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("mainApplication")));
        m_mainApplication->addObserver(
            QStringLiteral("TNDAlertsChanged"), [this](const Notification &) { ++m_alertsChanged; }, this);
        QVERIFY(m_mainApplication->waitForBus());
        QVERIFY(companion().waitForBus());
    }

    void cleanupTestCase() { m_mainApplication.reset(); }

    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        m_now = kNow;
        m_alertsChanged = 0;
        QFile::remove(UserDefaults::standardPath());
        Clock::setNowFunction([this] { return m_now; });
    }

    void cleanup() {
        m_clock.reset();
        Clock::reset();
    }

    // Each event's first moment after kNow, less the lead.
    void theNextMomentOfEachEvent_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<qint64>("lead");
        QTest::addColumn<double>("alertMoment");
        QTest::addColumn<double>("eventMoment");
        QTest::newRow("today's sunrise passed: tomorrow's")
            << QStringLiteral("sunrise") << qint64(0) << 1700018049.289 << 1700018049.289;
        QTest::newRow("tomorrow's sunrise, 10 minutes ahead")
            << QStringLiteral("sunrise") << qint64(10) << 1700017449.289 << 1700018049.289;
        QTest::newRow("sunset later today")
            << QStringLiteral("sunset") << qint64(0) << 1700010099.956 << 1700010099.956;
        QTest::newRow("3 hours before today's sunset is past: tomorrow's")
            << QStringLiteral("sunset") << qint64(180) << 1700020449.289 << 1700031249.289;
        QTest::newRow("Coliseum in 4 IC days, a day ahead")
            << QStringLiteral("coliseum") << qint64(1440) << 1700007769.289 << 1700094169.289;
        QTest::newRow("full moon start")
            << QStringLiteral("full-moon-start") << qint64(0) << 1700246409.289 << 1700246409.289;
        QTest::newRow("full moon end")
            << QStringLiteral("full-moon-end") << qint64(1) << 1700267469.289 << 1700267529.289;
        QTest::newRow("IC 08:00 in 38 IC seconds")
            << QStringLiteral("ic-time=08:00") << qint64(0) << kEight << kEight;
        QTest::newRow("IC 07:59 passed 22 IC s ago: tomorrow's")
            << QStringLiteral("ic-time=07:59") << qint64(0) << kEight - 60 * 11.0 / 45.0 + kIcDay
            << kEight - 60 * 11.0 / 45.0 + kIcDay;
    }
    void theNextMomentOfEachEvent() {
        QFETCH(QString, event);
        QFETCH(qint64, lead);
        QFETCH(double, alertMoment);
        QFETCH(double, eventMoment);
        writeSettings(QVariantList{storedAlert(event, lead)});
        TNDAlertList list(companion(), clock());
        list.reload();
        QCOMPARE(list.count(), qsizetype(1));
        const std::optional<TNDAlertRecord::Due> due = list.dueAt(0);
        QVERIFY(due);
        QVERIFY2(qAbs(due->alertMoment - alertMoment) < kSameOccurrence,
                 qPrintable(QString::number(due->alertMoment, 'f', 3)));
        QVERIFY2(qAbs(due->eventMoment - eventMoment) < kSameOccurrence,
                 qPrintable(QString::number(due->eventMoment, 'f', 3)));
        QCOMPARE(list.tick(), 0);
    }

    // IC 08:00 with a lead of 0, found at a later moment: on time within kLateAfter (10 s), late after it,
    // the latest passed occurrence when several passed; told once either way, and the next one is a day on.
    void anAlertFiresOnceAtItsMomentOrLate_data() {
        QTest::addColumn<double>("found");
        QTest::addColumn<bool>("late");
        QTest::addColumn<double>("eventMoment");
        QTest::addColumn<QString>("body");
        QTest::newRow("under a second after")
            << 1700000010.0 << false << kEight
            << QStringLiteral("At 08:00 IC (2023-11-14 22:13).\nOpen the gate");
        QTest::newRow("9 seconds after: still on time")
            << kEight + 9.0 << false << kEight
            << QStringLiteral("At 08:00 IC (2023-11-14 22:13).\nOpen the gate");
        QTest::newRow("11 seconds after: late") << kEight + 11.0 << true << kEight
                                                << QStringLiteral("At 08:00 IC (2023-11-14 22:13). "
                                                                  "This alert is late.\nOpen the gate");
        QTest::newRow("10 minutes after: late") << kEight + 600.0 << true << kEight
                                                << QStringLiteral("At 08:00 IC (2023-11-14 22:13). "
                                                                  "This alert is late.\nOpen the gate");
        // Occurrences at +9 s, +5:52:09 h, +11:44:09 h and +17:36:09 h; asleep until +13:53:20 h.
        QTest::newRow("three passed asleep: the latest, late")
            << 1700050000.0 << true << kEight + 2 * kIcDay
            << QStringLiteral("At 08:00 IC (2023-11-15 09:57). This alert is late.\nOpen the gate");
        // 120000 IC days on, 100 s after that day's 08:00 (2104-03-08 06:13:29 UTC).
        QTest::newRow("asleep 80 years: the latest, late")
            << kEight + 120000 * kIcDay + 100.0 << true << kEight + 120000 * kIcDay
            << QStringLiteral("At 08:00 IC (2104-03-08 06:13). This alert is late.\nOpen the gate");
    }
    void anAlertFiresOnceAtItsMomentOrLate() {
        QFETCH(double, found);
        QFETCH(bool, late);
        QFETCH(double, eventMoment);
        QFETCH(QString, body);
        const QString note = QStringLiteral("Open the gate");
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0, true, true, note)});
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDAlertList list(companion(), clock());
        QSignalSpy fired(&list, &TNDAlertList::fired);
        QSignalSpy paneRequested(&list, &TNDAlertList::alertsPaneRequested);
        list.reload();
        m_now = kEight - 0.1;
        QCOMPARE(list.tick(), 0);

        m_now = found;
        QCOMPARE(list.tick(), 1);
        QCOMPARE(list.tick(), 0);
        m_now += 1.0;
        QCOMPARE(list.tick(), 0);
        QCOMPARE(fired.size(), 1);
        QCOMPARE(fired[0][0].value<qsizetype>(), qsizetype(0));
        QVERIFY2(qAbs(fired[0][1].toDouble() - eventMoment) < kSameOccurrence,
                 qPrintable(QString::number(fired[0][1].toDouble(), 'f', 3)));
        QCOMPARE(fired[0][2].toBool(), late);
        const std::optional<TNDAlertRecord::Due> next = list.dueAt(0);
        QVERIFY(next);
        QVERIFY2(qAbs(next->eventMoment - (eventMoment + kIcDay)) < kSameOccurrence,
                 qPrintable(QString::number(next->eventMoment, 'f', 3)));

        QTRY_COMPARE(server.notices().size(), 1);
        const FakeNotificationServer::Notice &notice = server.notices().first();
        QCOMPARE(notice.summary, QStringLiteral("IC time 08:00"));
        QCOMPARE(notice.body, body);
        // The same path as a timer's end.
        QCOMPARE(notice.appName, QStringLiteral("Tindral"));
        QCOMPARE(notice.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("org.tindral.Tindral"));
        // Normal urgency unless the user chose otherwise; the sound is the companion's own where the server
        // lists no "sound".
        QCOMPARE(notice.hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(1));
        QCOMPARE(notice.hints.value(QStringLiteral("suppress-sound")), QVariant(true));
        server.invokeAction(notice.id, QStringLiteral("default"));
        QVERIFY(paneRequested.wait());
        QCOMPARE(m_alertsChanged, 0);
    }

    // A "once" alert turns off in the file: its entry only, its unknown key kept, the other entries as they
    // were (an unreadable one included), and the main application told.
    void aOnceAlertTurnsItselfOff() {
        QVariantMap once = storedAlert(QStringLiteral("ic-time=08:00"), 0, false);
        once.insert(QStringLiteral("colour"), QStringLiteral("red"));
        const QVariantList before{storedAlert(QStringLiteral("sunrise"), 10), QStringLiteral("garbled"), once,
                                  storedAlert(QStringLiteral("ic-time=08:00"), 0, true, false)};
        writeSettings(before, {{QStringLiteral("updateTimerInterval"), qint64(3)}});
        TNDAlertList list(companion(), clock());
        list.observe();
        QTest::ignoreMessage(QtWarningMsg, kGarbledWarning);
        list.reload();
        QCOMPARE(list.count(), qsizetype(2));
        QVERIFY(!list.dueAt(3));

        m_now = kEight + 0.5;
        QCOMPARE(list.tick(), 1);
        QVERIFY(!list.dueAt(2));
        QVariantMap off = once;
        off.insert(QStringLiteral("enabled"), false);
        QCOMPARE(storedAlerts(), (QVariantList{before[0], before[1], off, before[3]}));
        QCOMPARE(settings().value(QStringLiteral("updateTimerInterval")), QVariant(qint64(3)));
        // The companion reads the list again on its own notification, the garbled entry still told. Its
        // count is 1 before and after, so the wait is for the notification to reach the companion: an
        // observer of its own there hears it in the same delivery as the list.
        int companionHeard = 0;
        companion().addObserver(
            QStringLiteral("TNDAlertsChanged"), [&companionHeard](const Notification &) { ++companionHeard; },
            &list);
        QTest::ignoreMessage(QtWarningMsg, kGarbledWarning);
        QTRY_COMPARE(m_alertsChanged, 1);
        QTRY_COMPARE(companionHeard, 1);
        QCOMPARE(list.count(), qsizetype(1));
        QVERIFY(!list.dueAt(2));
        QVERIFY(list.dueAt(0));
    }

    // The file changed under the alert before it fired. The entry at its place, or when entries added or
    // removed have moved it the one entry like it, is turned off, its unknown key kept. Another alert at its
    // place and none or two like it elsewhere: the file is left alone, with a warning. One the user turned
    // off already needs nothing.
    void aOnceAlertIsTurnedOffInTheFileAsItIsNow_data() {
        QTest::addColumn<QVariantList>("meanwhile");
        QTest::addColumn<QVariantList>("after");
        QTest::addColumn<QString>("problem");
        const QVariantMap sunrise = storedAlert(QStringLiteral("sunrise"), 10);
        const QVariantMap sunset = storedAlert(QStringLiteral("sunset"), 0, false);
        QVariantMap once = storedAlert(QStringLiteral("ic-time=08:00"), 0, false);
        once.insert(QStringLiteral("colour"), QStringLiteral("red"));
        QVariantMap off = once;
        off.insert(QStringLiteral("enabled"), false);
        QTest::newRow("an entry before it removed") << QVariantList{once} << QVariantList{off} << QString();
        QTest::newRow("an entry added before it")
            << QVariantList{sunset, sunrise, once} << QVariantList{sunset, sunrise, off} << QString();
        QTest::newRow("another alert at its place, it further on")
            << QVariantList{sunrise, sunset, QStringLiteral("garbled"), once}
            << QVariantList{sunrise, sunset, QStringLiteral("garbled"), off} << QString();
        QTest::newRow("another alert at its place, it gone")
            << QVariantList{sunrise, sunset} << QVariantList{sunrise, sunset}
            << QStringLiteral("it is no longer in the list");
        QTest::newRow("the list emptied")
            << QVariantList{} << QVariantList{} << QStringLiteral("it is no longer in the list");
        QTest::newRow("another alert at its place, two like it")
            << QVariantList{once, sunset, once} << QVariantList{once, sunset, once}
            << QStringLiteral("another alert stands at its place now and 2 entries elsewhere are like it");
        QTest::newRow("turned off already")
            << QVariantList{sunrise, off} << QVariantList{sunrise, off} << QString();
        QTest::newRow("turned off already and moved") << QVariantList{off} << QVariantList{off} << QString();
    }
    void aOnceAlertIsTurnedOffInTheFileAsItIsNow() {
        QFETCH(QVariantList, meanwhile);
        QFETCH(QVariantList, after);
        QFETCH(QString, problem);
        QVariantMap once = storedAlert(QStringLiteral("ic-time=08:00"), 0, false);
        once.insert(QStringLiteral("colour"), QStringLiteral("red"));
        writeSettings(QVariantList{storedAlert(QStringLiteral("sunrise"), 10), once});
        TNDAlertList list(companion(), clock());
        list.reload();
        writeSettings(meanwhile);
        m_now = kEight + 0.5;
        if (!problem.isEmpty()) {
            QTest::ignoreMessage(
                QtWarningMsg, qPrintable(QStringLiteral("The \"once\" alert ic-time=08:00 at entry 1 of the "
                                                        "settings file's \"alertArray\" fired but was not "
                                                        "turned off: %1")
                                             .arg(problem)));
        }
        QCOMPARE(list.tick(), 1);
        QCOMPARE(storedAlerts(), after);
        QCOMPARE(list.tick(), 0);
        const bool changed = after != meanwhile;
        if (changed)
            QTRY_COMPARE(m_alertsChanged, 1);
        QVERIFY(companion().waitForBus());
        QVERIFY(m_mainApplication->waitForBus());
        QCOMPARE(m_alertsChanged, changed ? 1 : 0);
    }

    // The companion's notices (an alert's and a timer's alike) remember the latest 100 only: a click on the
    // one sent before them is no longer told, a click on the oldest of them is.
    void aClickOnAForgottenNoticeIsNotTold() {
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDCompanionNotices notices;
        QSignalSpy clicked(&notices, &TNDCompanionNotices::clicked);
        QSignalSpy shown(&DesktopNotifications::shared(), &DesktopNotifications::shown);
        QSignalSpy actions(&DesktopNotifications::shared(), &DesktopNotifications::actionInvoked);
        for (int i = 1; i <= 101; ++i) {
            TNDCompanionNotices::Telling telling;
            telling.kind = TNDCompanionNotices::Kind::Alert;
            telling.summary = QStringLiteral("Notice %1").arg(i);
            notices.tell(telling);
        }
        QTRY_COMPARE(shown.size(), 101);
        QCOMPARE(server.notices()[0].summary, QStringLiteral("Notice 1"));
        QCOMPARE(server.notices()[1].summary, QStringLiteral("Notice 2"));
        server.invokeAction(server.notices()[0].id, QStringLiteral("default"));
        server.invokeAction(server.notices()[1].id, QStringLiteral("default"));
        // The bus brings the two clicks in order: once the second is told, the first was heard and dropped.
        // The desktop's notices below keep the latest 100 as well, so only the second reaches the companion.
        QTRY_COMPARE(clicked.size(), 1);
        QCOMPARE(actions.size(), 1);
        const auto second = std::find_if(shown.cbegin(), shown.cend(), [&](const QList<QVariant> &notice) {
            return notice.at(1).value<uint>() == server.notices()[1].id;
        });
        QVERIFY(second != shown.cend());
        QCOMPARE(actions.first().at(0).value<quint64>(), second->at(0).value<quint64>());
    }

    // A bad entry is skipped with its place and problem named; the good one beside it runs, and the list
    // stays as the file wrote it, byte for byte, with the good one's telling kept beside it.
    void aBadEntryIsSkippedAndKept_data() {
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no event") << QVariant(QVariantMap{{QStringLiteral("lead"), qint64(0)}})
                                  << QStringLiteral("the alert has no \"event\"");
        QTest::newRow("unknown event")
            << QVariant(storedAlert(QStringLiteral("moonrise"), 0))
            << QStringLiteral("the alert's \"event\": unknown event \"moonrise\"; known are sunrise, sunset, "
                              "full-moon-start, full-moon-noon, full-moon-end, coliseum, new-moon, "
                              "ic-time=HH:MM, lunar-day=N");
        QTest::newRow("lead of 2000 minutes")
            << QVariant(storedAlert(QStringLiteral("sunrise"), 2000))
            << QStringLiteral("the alert's \"lead\" is 2000 minutes, outside 0 to 1440");
        QTest::newRow("enabled as a string")
            << QVariant(QVariantMap{{QStringLiteral("event"), QStringLiteral("sunset")},
                                    {QStringLiteral("lead"), qint64(5)},
                                    {QStringLiteral("repeats"), true},
                                    {QStringLiteral("enabled"), QStringLiteral("yes")}})
            << QStringLiteral("the alert's \"enabled\" is a string, not a boolean");
        QTest::newRow("a number") << QVariant(qint64(7)) << QStringLiteral("it is an integer, not an alert");
    }
    void aBadEntryIsSkippedAndKept() {
        QFETCH(QVariant, entry);
        QFETCH(QString, problem);
        writeSettings(QVariantList{entry, storedAlert(QStringLiteral("sunrise"), 0)});
        TNDAlertList list(companion(), clock());
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("The settings file's \"alertArray\" entry 0 cannot be "
                                                       "read: %1; the alert is skipped and kept in the file "
                                                       "as it is")
                                            .arg(problem)));
        list.reload();
        QCOMPARE(list.count(), qsizetype(1));
        QVERIFY(!list.dueAt(0));
        QVERIFY(list.dueAt(1));
        m_now = 1700018050.0;
        QCOMPARE(list.tick(), 1);
        QCOMPARE(PropertyList::toXml(settings().value(QStringLiteral("alertArray"))),
                 PropertyList::toXml(QVariantList{entry, storedAlert(QStringLiteral("sunrise"), 0)}));
        QCOMPARE(toldAlerts(), QVariantList{storedAlert(QStringLiteral("sunrise"), 0)});
    }

    void aHundredAlertsAtMost() {
        QVariantList alerts;
        for (int i = 0; i < 102; ++i)
            alerts.append(storedAlert(QStringLiteral("ic-time=08:00"), i % 60));
        writeSettings(alerts);
        TNDAlertList list(companion(), clock());
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's \"alertArray\" holds more than 100 alerts; the "
                             "last 2 are left out");
        list.reload();
        QCOMPARE(list.count(), qsizetype(100));
        QVERIFY(list.dueAt(99));
        QVERIFY(!list.dueAt(100));
    }

    // Where the clock's doubles no longer move it finds no occurrence: the alert waits for none rather than
    // fire at every tick. (There the IC day count is held at the end of 64 bits; the lunar day and zodiac
    // counts once overflowed on it, which the sanitizers of the dev build stop at.)
    void noOccurrenceFoundFiresNothing() {
        m_now = 1e300;
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0)});
        TNDAlertList list(companion(), clock());
        list.reload();
        QCOMPARE(list.count(), qsizetype(0));
        QCOMPARE(list.tick(), 0);
        m_now += 1.0;
        QCOMPARE(list.tick(), 0);
    }

    // A repeating alert that found no occurrence looks again once the wall clock is set back to where the
    // clock finds one, whether a tick or the list read again sees it first.
    void aRepeatingAlertWithoutAMomentLooksAgain_data() {
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("seen by a tick") << false;
        QTest::newRow("seen by the list read again") << true;
    }
    void aRepeatingAlertWithoutAMomentLooksAgain() {
        QFETCH(bool, readAgain);
        m_now = 1e300;
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0)});
        TNDAlertList list(companion(), clock());
        list.reload();
        QCOMPARE(list.count(), qsizetype(0));
        m_now = kNow;
        if (readAgain)
            list.reload();
        else
            QCOMPARE(list.tick(), 0);
        QCOMPARE(list.count(), qsizetype(1));
        QVERIFY2(qAbs(list.dueAt(0)->eventMoment - kEight) < kSameOccurrence,
                 qPrintable(QString::number(list.dueAt(0)->eventMoment, 'f', 3)));
    }

    void anAlertArrayThatIsNoListSchedulesNothing() {
        writeSettings(storedAlert(QStringLiteral("sunrise"), 0));
        TNDAlertList list(companion(), clock());
        QTest::ignoreMessage(QtWarningMsg, "The settings file's \"alertArray\" is a dictionary, not a list "
                                           "of alerts; no alerts are scheduled");
        list.reload();
        QCOMPARE(list.count(), qsizetype(0));
    }

    // A new offset moves every alert: IC 08:00 seen from kNow, where the last tick was. An occurrence the
    // offset moves before now, which no tick saw, fires at once, late when it lies over ten seconds back.
    void aNewOffsetReschedules_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<double>("eventMoment");
        QTest::addColumn<int>("fires");
        QTest::addColumn<bool>("late");
        // 07:59:22 + 40 = 08:00:02: today's 08:00 passed 2 IC s (0.489 OOC s) ago, unseen.
        QTest::newRow("40 IC s on: 08:00 passed over, told now")
            << qint64(40) << kNow - 2 * 11.0 / 45.0 << 1 << false;
        // 08:59:22: 08:00 was 3562 IC s (870.711 OOC s) ago.
        QTest::newRow("an IC hour on: 08:00 passed over, told late")
            << qint64(3600) << kNow - 870.7111 << 1 << true;
        // 06:59:22: 3638 IC s to 08:00, 889.289 OOC s.
        QTest::newRow("an IC hour back") << qint64(-3600) << kNow + 889.2889 << 0 << false;
    }
    void aNewOffsetReschedules() {
        QFETCH(qint64, offset);
        QFETCH(double, eventMoment);
        QFETCH(int, fires);
        QFETCH(bool, late);
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0)});
        TNDAlertList list(companion(), clock());
        QSignalSpy fired(&list, &TNDAlertList::fired);
        list.observe();
        list.reload();
        QVERIFY(qAbs(list.dueAt(0)->eventMoment - kEight) < 0.01);
        m_mainApplication->post(QStringLiteral("TNDUpdateICSecondsOffset"),
                                {{QStringLiteral("icSecondsOffset"), offset}});
        QTRY_COMPARE(m_clock->icSecondsOffset(), int32_t(offset));
        if (fires == 0) {
            QTRY_VERIFY2(qAbs(list.dueAt(0)->eventMoment - eventMoment) < 0.01,
                         qPrintable(QString::number(list.dueAt(0)->eventMoment, 'f', 3)));
            QCOMPARE(list.tick(), 0);
            QCOMPARE(fired.size(), 0);
            return;
        }
        QTRY_COMPARE(fired.size(), fires);
        QVERIFY2(qAbs(fired[0][1].toDouble() - eventMoment) < 0.01,
                 qPrintable(QString::number(fired[0][1].toDouble(), 'f', 3)));
        QCOMPARE(fired[0][2].toBool(), late);
        // Tomorrow's comes next, and nothing fires twice.
        QVERIFY(qAbs(list.dueAt(0)->eventMoment - (eventMoment + kIcDay)) < kSameOccurrence);
        QCOMPARE(list.tick(), 0);
    }

    // The offset moved back just after IC 08:00 fired brings 08:00 round again a little later in real time,
    // still ahead: it is the occurrence that fired, and tomorrow's is next.
    void aNewOffsetAfterAFiringDoesNotFireItAgain_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<double>("after"); // OOC seconds after kEight of the tick that sees the offset
        QTest::addColumn<double>("next");
        // 10 IC s back, a second after it fired: 08:00 comes again 2.444 OOC s after it came, still to come,
        // and tomorrow's an IC day after that.
        QTest::newRow("10 IC s back") << qint64(-10) << 1.0 << kEight + 2.4444 + kIcDay;
        // An IC hour back: 08:00 comes again 880 OOC s after it came.
        QTest::newRow("an IC hour back") << qint64(-3600) << 100.0 << kEight + 880.0 + kIcDay;
    }
    void aNewOffsetAfterAFiringDoesNotFireItAgain() {
        QFETCH(qint64, offset);
        QFETCH(double, after);
        QFETCH(double, next);
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0)});
        TNDAlertList list(companion(), clock());
        QSignalSpy fired(&list, &TNDAlertList::fired);
        list.observe();
        list.reload();
        m_now = kEight + 0.5;
        QCOMPARE(list.tick(), 1);
        m_now = kEight + after;
        m_mainApplication->post(QStringLiteral("TNDUpdateICSecondsOffset"),
                                {{QStringLiteral("icSecondsOffset"), offset}});
        QTRY_VERIFY2(qAbs(list.dueAt(0)->eventMoment - next) < kSameOccurrence,
                     qPrintable(QString::number(list.dueAt(0)->eventMoment, 'f', 3)));
        QCOMPARE(list.tick(), 0);
        QCOMPARE(fired.size(), 1);
    }

    // The list read again before a tick saw the new offset: the alerts it keeps move too.
    void theListReadAgainUnderANewOffsetMovesItsAlerts() {
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0)});
        TNDAlertList list(companion(), clock());
        list.reload();
        m_clock->setIcSecondsOffset(-3600);
        list.reload();
        QVERIFY2(qAbs(list.dueAt(0)->eventMoment - (kNow + 889.2889)) < 0.01,
                 qPrintable(QString::number(list.dueAt(0)->eventMoment, 'f', 3)));
    }

    // The wall clock set back brings the occurrences after the new now.
    void theWallClockSetBackReschedules() {
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0)});
        m_now = 1700050000.0;
        TNDAlertList list(companion(), clock());
        list.reload();
        QVERIFY(qAbs(list.dueAt(0)->eventMoment - (kEight + 3 * kIcDay)) < kSameOccurrence);
        m_now = kNow;
        QCOMPARE(list.tick(), 0);
        QVERIFY2(qAbs(list.dueAt(0)->eventMoment - kEight) < kSameOccurrence,
                 qPrintable(QString::number(list.dueAt(0)->eventMoment, 'f', 3)));
    }

    // Three alerts due in hours (today's sunset in 2 h 48 min, the Coliseum in a day, the full moon in under
    // three days): one timer armed for the nearest, and nothing before it.
    void theTickWaitsForTheNearestAlert() {
        writeSettings(QVariantList{storedAlert(QStringLiteral("full-moon-start"), 0),
                                   storedAlert(QStringLiteral("sunset"), 0),
                                   storedAlert(QStringLiteral("coliseum"), 0)});
        TNDAlertList list(companion(), clock());
        list.start();
        QVERIFY(list.tickTimer().isActive());
        QVERIFY(list.tickTimer().isSingleShot());
        // 1700010099.956 - kNow = 10099.956 s, within the quarter second a refresh carries.
        QVERIFY2(qAbs(list.tickTimer().interval() - 10099956) < 250,
                 qPrintable(QString::number(list.tickTimer().interval())));
    }

    // On a running clock, IC 08:00 comes 1.5 s after the start: the one tick comes then, and fires it on
    // time.
    void anAlertFiresAtItsMomentWithNoTickBefore() {
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0)});
        QElapsedTimer running;
        running.start();
        const double start = kEight - 1.5;
        Clock::setNowFunction([&running, start] { return start + double(running.nsecsElapsed()) / 1e9; });
        const auto restore = qScopeGuard([this] { Clock::setNowFunction([this] { return m_now; }); });
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDAlertList list(companion(), clock());
        QSignalSpy ticks(&list.tickTimer(), &QTimer::timeout);
        double firedAt = 0;
        connect(&list, &TNDAlertList::fired, this, [&firedAt] { firedAt = Clock::now(); });
        QSignalSpy fired(&list, &TNDAlertList::fired);
        list.start();
        const double moment = list.dueAt(0)->alertMoment;
        QVERIFY(fired.wait(20000));
        QCOMPARE(ticks.size(), 1);
        QVERIFY2(firedAt >= moment, qPrintable(QString::number(firedAt - moment, 'f', 4)));
        QCOMPARE(fired[0][2].toBool(), false);
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(server.notices().first().body, QStringLiteral("At 08:00 IC (2023-11-14 22:13)."));
    }

    // The wall clock jumps past IC 08:00: set on by hand, or the machine resumed after three hours asleep
    // (its timers stood still meanwhile). The kernel's word of the jump brings the tick at once: told once,
    // late, and a second word tells nothing more.
    void aJumpPastAnAlertIsToldOnceLate_data() {
        QTest::addColumn<double>("after");
        QTest::newRow("the clock set ten minutes on") << kNow + 600.0;
        QTest::newRow("a resume after three hours asleep") << kNow + 3 * 3600.0;
    }
    void aJumpPastAnAlertIsToldOnceLate() {
        QFETCH(double, after);
        writeSettings(QVariantList{
            storedAlert(QStringLiteral("ic-time=08:00"), 0, true, true, QStringLiteral("Open the gate"))});
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDAlertList list(companion(), clock());
        QSignalSpy fired(&list, &TNDAlertList::fired);
        list.start();
        m_now = after;
        WallClockChange::shared().announce();
        QCOMPARE(fired.size(), 1);
        QVERIFY(qAbs(fired[0][1].toDouble() - kEight) < kSameOccurrence);
        QCOMPARE(fired[0][2].toBool(), true);
        WallClockChange::shared().announce();
        QCOMPARE(fired.size(), 1);
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(server.notices().first().body,
                 QStringLiteral("At 08:00 IC (2023-11-14 22:13). This alert is late.\nOpen the gate"));
        // The next occurrence, an IC day later, is waited for.
        QVERIFY(qAbs(list.dueAt(0)->eventMoment - (kEight + kIcDay)) < kSameOccurrence);
        QVERIFY(list.tickTimer().isActive());
    }

    // IC 08:00 told on time, then the wall clock set back over it and forward past it again: not told twice.
    void aJumpBackOverAFiredAlertDoesNotTellItAgain() {
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0)});
        TNDAlertList list(companion(), clock());
        QSignalSpy fired(&list, &TNDAlertList::fired);
        list.start();
        m_now = kEight + 0.5;
        WallClockChange::shared().announce();
        QCOMPARE(fired.size(), 1);
        QCOMPARE(fired[0][2].toBool(), false);
        m_now = kEight - 5.0;
        WallClockChange::shared().announce();
        m_now = kEight + 1.0;
        WallClockChange::shared().announce();
        QCOMPARE(fired.size(), 1);
        QVERIFY(qAbs(list.dueAt(0)->eventMoment - (kEight + kIcDay)) < kSameOccurrence);
    }

    // The wall clock set back after IC 08:00 fired: up to 30 days back, that occurrence and those before it
    // stay fired, and the next comes a day after it; further back (31 days, fifty years), the alert waits
    // for the next occurrence from then (within an IC day) rather than for the one after the occurrence it
    // fired.
    void theWallClockSetBackAfterAFiring_data() {
        QTest::addColumn<double>("now");
        QTest::addColumn<double>("earliest");
        QTest::addColumn<double>("latest");
        QTest::newRow("an IC day back") << kEight + 0.5 - kIcDay << kEight + kIcDay - kSameOccurrence
                                        << kEight + kIcDay + kSameOccurrence;
        // Seven real days back: 28.6 IC days, every one of them told already.
        QTest::newRow("a week back") << kEight + 0.5 - 604800.0 << kEight + kIcDay - kSameOccurrence
                                     << kEight + kIcDay + kSameOccurrence;
        // 29.9 days back.
        QTest::newRow("just under 30 days back")
            << kEight - 2583360.0 << kEight + kIcDay - kSameOccurrence << kEight + kIcDay + kSameOccurrence;
        // 31 days back.
        QTest::newRow("31 days back")
            << kEight + 0.5 - 2678400.0 << kEight + 0.5 - 2678400.0 << kEight + 0.5 - 2678400.0 + kIcDay;
        // 50 * 365 days back: 1973-11-26.
        QTest::newRow("fifty years back") << 123200009.7889 << 123200009.7889 << 123200009.7889 + kIcDay;
    }
    void theWallClockSetBackAfterAFiring() {
        QFETCH(double, now);
        QFETCH(double, earliest);
        QFETCH(double, latest);
        writeSettings(QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0)});
        TNDAlertList list(companion(), clock());
        list.reload();
        m_now = kEight + 0.5;
        QCOMPARE(list.tick(), 1);
        m_now = now;
        QCOMPARE(list.tick(), 0);
        QVERIFY(list.dueAt(0));
        const double event = list.dueAt(0)->eventMoment;
        QVERIFY2(event >= earliest && event <= latest, qPrintable(QString::number(event, 'f', 3)));
    }

    // IC 08:00, every time, told on time by one companion, which then ends; the next one reads the file,
    // with the wall clock as it was, set back before its start, after it, or both: the occurrence told and
    // those before it stay quiet, and the next IC day's 08:00 is told, once, on time.
    void aRestartDoesNotTellAnOccurrenceAgain_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("setBack"); // 0: the clock runs on from the start
        QTest::newRow("restarted a second later") << kEight + 1.0 << 0.0;
        QTest::newRow("restarted with the clock set back a minute") << kEight - 60.0 << 0.0;
        QTest::newRow("restarted, then the clock set back an hour") << kEight + 1.0 << kEight - 3600.0;
        QTest::newRow("restarted with the clock set back an hour, then a minute more")
            << kEight - 3600.0 << kEight - 3660.0;
        // Before the IC day's 08:00 and the one before it.
        QTest::newRow("restarted with the clock set back an IC day and a half")
            << kEight - 1.5 * kIcDay << 0.0;
        QTest::newRow("restarted with the clock set back a week") << kEight - 604800.0 << 0.0;
    }
    void aRestartDoesNotTellAnOccurrenceAgain() {
        QFETCH(double, start);
        QFETCH(double, setBack);
        const QVariantMap gate =
            storedAlert(QStringLiteral("ic-time=08:00"), 0, true, true, QStringLiteral("Open the gate"));
        writeSettings(QVariantList{gate});
        {
            TNDAlertList first(companion(), clock());
            first.reload();
            m_now = kEight + 0.5;
            QCOMPARE(first.tick(), 1);
        }

        m_now = start;
        TNDAlertList second(companion(), clock());
        QSignalSpy fired(&second, &TNDAlertList::fired);
        second.reload();
        if (setBack != 0.0) {
            m_now = setBack;
            QCOMPARE(second.tick(), 0);
        }
        QVERIFY2(qAbs(second.dueAt(0)->eventMoment - (kEight + kIcDay)) < kSameOccurrence,
                 qPrintable(QString::number(second.dueAt(0)->eventMoment, 'f', 3)));
        m_now = kEight + 1.0;
        QCOMPARE(second.tick(), 0);
        m_now = kEight + kIcDay + 0.5;
        QCOMPARE(second.tick(), 1);
        QCOMPARE(second.tick(), 0);
        QCOMPARE(fired.size(), 1);
        QVERIFY(qAbs(fired[0][1].toDouble() - (kEight + kIcDay)) < kSameOccurrence);
        QCOMPARE(fired[0][2].toBool(), false);
        QCOMPARE(toldAlerts(), QVariantList{gate});
        QVERIFY2(qAbs(toldMoments().value(0) - (kEight + kIcDay)) < kSameOccurrence,
                 qPrintable(QString::number(toldMoments().value(0), 'f', 3)));
    }

    // IC 08:00 told, the companion ended, and started again later: an occurrence that came meanwhile is told
    // at the first tick, late, once (the latest of them, also when the last telling lies over the 30 days a
    // search spans back); none came, none is told.
    void anOccurrenceThatCameWhileNotRunningIsToldLateOnce_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("eventMoment"); // 0: none is told
        QTest::addColumn<QString>("body");
        QTest::newRow("none came") << kEight + 100.0 << 0.0 << QString();
        QTest::newRow("the next came ten minutes before the start")
            << kEight + kIcDay + 600.0 << kEight + kIcDay
            << QStringLiteral("At 08:00 IC (2023-11-15 04:05). This alert is late.\nOpen the gate");
        QTest::newRow("three came: the latest")
            << kEight + 3 * kIcDay + 100.0 << kEight + 3 * kIcDay
            << QStringLiteral("At 08:00 IC (2023-11-15 15:49). This alert is late.\nOpen the gate");
        // 300 IC days, 73.3 real days.
        QTest::newRow("three hundred came: the latest")
            << kEight + 300 * kIcDay + 100.0 << kEight + 300 * kIcDay
            << QStringLiteral("At 08:00 IC (2024-01-27 06:13). This alert is late.\nOpen the gate");
    }
    void anOccurrenceThatCameWhileNotRunningIsToldLateOnce() {
        QFETCH(double, start);
        QFETCH(double, eventMoment);
        QFETCH(QString, body);
        const QVariantMap gate =
            storedAlert(QStringLiteral("ic-time=08:00"), 0, true, true, QStringLiteral("Open the gate"));
        writeSettings(QVariantList{gate});
        {
            TNDAlertList first(companion(), clock());
            first.reload();
            m_now = kEight + 0.5;
            QCOMPARE(first.tick(), 1);
        }
        FakeNotificationServer server;
        QVERIFY(server.start());
        m_now = start;
        TNDAlertList second(companion(), clock());
        QSignalSpy fired(&second, &TNDAlertList::fired);
        second.reload();
        QCOMPARE(second.tick(), eventMoment == 0.0 ? 0 : 1);
        QCOMPARE(second.tick(), 0);
        m_now += 1.0;
        QCOMPARE(second.tick(), 0);
        const double next = eventMoment == 0.0 ? kEight + kIcDay : eventMoment + kIcDay;
        QVERIFY2(qAbs(second.dueAt(0)->eventMoment - next) < kSameOccurrence,
                 qPrintable(QString::number(second.dueAt(0)->eventMoment, 'f', 3)));
        if (eventMoment == 0.0) {
            QCOMPARE(fired.size(), 0);
            return;
        }
        QCOMPARE(fired.size(), 1);
        QVERIFY2(qAbs(fired[0][1].toDouble() - eventMoment) < kSameOccurrence,
                 qPrintable(QString::number(fired[0][1].toDouble(), 'f', 3)));
        QCOMPARE(fired[0][2].toBool(), true);
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(server.notices().first().body, body);
        QVERIFY(qAbs(toldMoments().value(0) - eventMoment) < kSameOccurrence);
    }

    // The record kept goes with its entry: the alert changed (its note) or turned off and on again while the
    // companion did not run starts from now, so with the wall clock set back IC 08:00 is told again. Edits of
    // the other entries keep it, wherever they move it. Each edit is one write, as every editor makes it.
    void whatWasToldGoesWithItsEntry_data() {
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<QList<TNDAlertStore::Edit>>("edits");
        QTest::addColumn<int>("fires");
        const QVariantMap gate =
            storedAlert(QStringLiteral("ic-time=08:00"), 0, true, true, QStringLiteral("Open the gate"));
        const QVariantMap sunset = storedAlert(QStringLiteral("sunset"), 0);
        const auto edit = [](TNDAlertStore::Edit::Kind kind, qsizetype index, const QVariantMap &seen,
                             const std::optional<QVariantMap> &alert = std::nullopt) {
            TNDAlertStore::Edit made;
            made.kind = kind;
            made.index = index;
            if (kind != TNDAlertStore::Edit::Kind::Add)
                made.seen = QVariant(seen);
            if (alert)
                made.alert = TNDAlertRecord::fromMap(*alert).record;
            return made;
        };
        using Kind = TNDAlertStore::Edit::Kind;
        QVariantMap off = gate;
        off.insert(QStringLiteral("enabled"), false);
        QVariantMap renamed = gate;
        renamed.insert(QStringLiteral("note"), QStringLiteral("Gate"));
        QTest::newRow("another alert added")
            << QVariantList{gate} << QList<TNDAlertStore::Edit>{edit(Kind::Add, -1, {}, sunset)} << 0;
        QTest::newRow("the alert before it removed")
            << QVariantList{sunset, gate} << QList<TNDAlertStore::Edit>{edit(Kind::Remove, 0, sunset)} << 0;
        QTest::newRow("the alert before it changed")
            << QVariantList{sunset, gate}
            << QList<TNDAlertStore::Edit>{edit(Kind::Change, 0, sunset,
                                               storedAlert(QStringLiteral("sunset"), 5))}
            << 0;
        QTest::newRow("its note changed")
            << QVariantList{gate} << QList<TNDAlertStore::Edit>{edit(Kind::Change, 0, gate, renamed)} << 1;
        QTest::newRow("turned off and on again")
            << QVariantList{gate}
            << QList<TNDAlertStore::Edit>{edit(Kind::Change, 0, gate, off), edit(Kind::Change, 0, off, gate)}
            << 1;
    }
    void whatWasToldGoesWithItsEntry() {
        QFETCH(QVariantList, before);
        QFETCH(QList<TNDAlertStore::Edit>, edits);
        QFETCH(int, fires);
        writeSettings(before);
        {
            TNDAlertList first(companion(), clock());
            first.reload();
            m_now = kEight + 0.5;
            QCOMPARE(first.tick(), 1);
        }
        for (const TNDAlertStore::Edit &edit : edits) {
            QVERIFY(TNDAlertStore().apply({edit}, UserDefaults::WriteMode::OnlyIfFileExists).changed);
        }

        m_now = kEight - 60.0;
        TNDAlertList second(companion(), clock());
        QSignalSpy fired(&second, &TNDAlertList::fired);
        second.reload();
        m_now = kEight + 1.0;
        second.tick();
        QCOMPARE(fired.size(), fires);
        QCOMPARE(toldAlerts().size(), 1);
    }

    // A record kept that cannot be read counts for nothing, with one warning as the list is read: IC 08:00
    // is told as by an alert that told nothing yet. Its telling writes the record anew, and the list read
    // again says nothing more.
    void aToldRecordThatCannotBeReadCountsForNothing_data() {
        QTest::addColumn<QVariant>("alertsTold");
        QTest::addColumn<QString>("warning");
        const QVariantMap gate = storedAlert(QStringLiteral("ic-time=08:00"), 0);
        const QString unreadable =
            QStringLiteral("The settings file's \"alertsTold\" entry 0 cannot be read: "
                           "%1; it is read as nothing, and goes at the next telling");
        QTest::newRow("not a list") << QVariant(QStringLiteral("08:00"))
                                    << QStringLiteral("The settings file's \"alertsTold\" is a string, not a "
                                                      "list of what the alerts told; it is read as nothing, "
                                                      "and written anew at the next telling");
        QTest::newRow("its moment a string")
            << QVariant(QVariantList{QVariantMap{{QStringLiteral("alert"), gate},
                                                 {QStringLiteral("told"), QStringLiteral("08:00")}}})
            << unreadable.arg(QStringLiteral("its \"told\" is a string, not a moment"));
        QTest::newRow("its moment beyond the clock's years")
            << QVariant(QVariantList{
                   QVariantMap{{QStringLiteral("alert"), gate}, {QStringLiteral("told"), 1e300}}})
            << unreadable.arg(QStringLiteral("its \"told\" lies beyond the years the clock counts"));
        QVariantList garbage(5000, QVariant(QVariantMap{{QStringLiteral("alert"), gate}}));
        QTest::newRow("five thousand records without a moment")
            << QVariant(garbage)
            << QStringLiteral("The settings file's \"alertsTold\" entry 0 and 4999 more cannot be read (the "
                              "first: it has no \"told\"); they are read as nothing, and go at the next "
                              "telling");
    }
    void aToldRecordThatCannotBeReadCountsForNothing() {
        QFETCH(QVariant, alertsTold);
        QFETCH(QString, warning);
        const QVariantMap gate = storedAlert(QStringLiteral("ic-time=08:00"), 0);
        writeSettings(QVariantList{gate}, {{QStringLiteral("alertsTold"), alertsTold}});
        m_now = kEight - 60.0;
        TNDAlertList list(companion(), clock());
        QSignalSpy fired(&list, &TNDAlertList::fired);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        list.reload();
        QVERIFY(qAbs(list.dueAt(0)->eventMoment - kEight) < kSameOccurrence);
        m_now = kEight + 0.5;
        QCOMPARE(list.tick(), 1);
        QCOMPARE(list.tick(), 0);
        QCOMPARE(toldAlerts(), QVariantList{gate});
        list.reload();
        QCOMPARE(list.tick(), 0);
        QCOMPARE(fired.size(), 1);
    }

    // A record kept of an occurrence over 30 days ahead was told by a clock that was wrong: the alert starts
    // from now. One within them keeps the alert quiet until after it.
    void aToldRecordFarAheadIsForgotten_data() {
        QTest::addColumn<double>("told");
        QTest::addColumn<double>("next");
        // 31 days ahead: 126.8 IC days, so an occurrence of 08:00 a few seconds off it.
        QTest::newRow("31 days ahead") << kEight + 127 * kIcDay << kEight;
        QTest::newRow("29 days ahead") << kEight + 118 * kIcDay << kEight + 119 * kIcDay;
        QTest::newRow("a million years ahead") << kEight + 1e6 * 365 * 86400 << kEight;
    }
    void aToldRecordFarAheadIsForgotten() {
        QFETCH(double, told);
        QFETCH(double, next);
        const QVariantMap gate = storedAlert(QStringLiteral("ic-time=08:00"), 0);
        writeSettings(
            QVariantList{gate},
            {{QStringLiteral("alertsTold"),
              QVariantList{QVariantMap{{QStringLiteral("alert"), gate}, {QStringLiteral("told"), told}}}}});
        TNDAlertList list(companion(), clock());
        list.reload();
        QVERIFY2(qAbs(list.dueAt(0)->eventMoment - next) < kSameOccurrence,
                 qPrintable(QString::number(list.dueAt(0)->eventMoment, 'f', 3)));
        QCOMPARE(list.tick(), 0);
    }

    // The list read again on TNDAlertsChanged keeps each alert that stays, at its place or another: one whose
    // moment came just before (not yet seen by a tick) still fires, once; a new one is scheduled from now.
    void theListReadAgainKeepsEachAlertThatStays() {
        writeSettings(QVariantList{storedAlert(QStringLiteral("sunrise"), 10)});
        TNDAlertList list(companion(), clock());
        QSignalSpy fired(&list, &TNDAlertList::fired);
        list.observe();
        list.reload();
        m_now = 1700017450.0;
        writeSettings(QVariantList{storedAlert(QStringLiteral("sunset"), 0),
                                   storedAlert(QStringLiteral("sunrise"), 10)});
        m_mainApplication->post(QStringLiteral("TNDAlertsChanged"));
        QTRY_COMPARE(list.count(), qsizetype(2));
        QVERIFY(qAbs(list.dueAt(0)->eventMoment - 1700031249.289) < kSameOccurrence);
        QCOMPARE(list.tick(), 1);
        QCOMPARE(fired.size(), 1);
        QCOMPARE(fired[0][0].value<qsizetype>(), qsizetype(1));
        QVERIFY(qAbs(fired[0][1].toDouble() - 1700018049.289) < kSameOccurrence);
        QCOMPARE(fired[0][2].toBool(), false);
        // The sunset goes; the sunrise, now first, keeps its next occurrence.
        const double next = list.dueAt(1)->eventMoment;
        QVERIFY(next > 1700018049.289 + 1.0);
        writeSettings(QVariantList{storedAlert(QStringLiteral("sunrise"), 10)});
        m_mainApplication->post(QStringLiteral("TNDAlertsChanged"));
        QTRY_COMPARE(list.count(), qsizetype(1));
        QCOMPARE(list.dueAt(0)->eventMoment, next);
        QCOMPARE(list.tick(), 0);
    }
};

QTEST_MAIN(TestTNDAlertList)
#include "tst_TNDAlertList.moc"
