#include "FakeNotificationServer.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDTimerRecord.h"
#include "core/TNDTimerStore.h"
#include "menu/TNDAlertList.h"
#include "menu/TNDTimerList.h"
#include "menu/timerObject.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include "../alertEntries.h"
#include "translationSupport.h"

#include <QtTest>

namespace {

constexpr double kNow = 1'700'000'000.0; // 2023-11-14 22:13:20 UTC
constexpr double kStart = 5000.0;        // the fake monotonic clock when the timers start
// IC 08:00 after kNow: 08:00:00 - 07:59:22 = 38 IC s ahead, 38 * 11/45 = 9.2889 OOC s (the alert list's test
// works it out so).
constexpr double kEight = 1700000009.2889;

TNDTimerRecord timerRecord(const QString &title, uint32_t totalSeconds, int64_t rowIndex) {
    return TNDTimerRecord::fromParts(title, totalSeconds, false,
                                     ColorArchive::archivedData(QColor(Qt::white)), 0.7, rowIndex);
}

// A settings file with these values, moments of the notices in the formats "%H:%M:%S" and "%Y-%m-%d".
void writeSettings(QVariantMap values) {
    values.insert(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
    values.insert(QStringLiteral("NSShortDateFormatString"), QStringLiteral("%Y-%m-%d"));
    QDir().mkpath(UserDefaults::preferencesFolder());
    QVERIFY(PropertyList::writeFile(UserDefaults::standardPath(), values));
}

} // namespace

// The companion's notices of timers in the player's language, as a desktop notification server gets them:
// German with LANGUAGE=de and French with LANGUAGE=fr, their plurals included, and English unchanged with
// LANGUAGE unset (the source texts, and the plural forms of menu_en). Timer names and moments are filled in
// as they are.
class TestNoticeLanguages : public QObject {
    Q_OBJECT

    double m_monotonic = kStart;

    DistributedNotificationCenter &companion() { return DistributedNotificationCenter::defaultCenter(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(companion().waitForBus()); }

    void init() {
        // The offscreen platform tells that it cannot raise windows or set their opacity; nothing else may
        // warn.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
        m_monotonic = kStart;
        QFile::remove(UserDefaults::standardPath());
        Clock::setNowFunction([this] { return kNow + (m_monotonic - kStart); });
        Clock::setMonotonicFunction([this] { return m_monotonic; });
    }

    void cleanup() { Clock::reset(); }

    // A timer of one minute whose end passed a second ago: told at once, with its button to snooze.
    void theEndOfATimer_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("German") << QByteArray("de") << "Der Timer 00:01:00 ist um 22:13:19 abgelaufen."
                                << QStringList{"default", "Öffnen", "snooze", "5 Min. schlummern"};
        QTest::newRow("French") << QByteArray("fr") << "Le minuteur de 00:01:00 a sonné à 22:13:19."
                                << QStringList{"default", "Ouvrir", "snooze", "Répéter dans 5 min"};
        QTest::newRow("English, LANGUAGE unset") << QByteArray() << "The 00:01:00 timer ended at 22:13:19."
                                                 << QStringList{"default", "Open", "snooze", "Snooze 5 min"};
    }

    void theEndOfATimer() {
        QFETCH(QByteArray, language);
        QCOMPARE(TranslationSupport::useLanguage(language),
                 language.isEmpty() ? QStringLiteral("en") : QString::fromLatin1(language));
        FakeNotificationServer server;
        QVERIFY(server.start());
        writeSettings(
            {{QStringLiteral("timerArray"), QVariantList{timerRecord(QStringLiteral("Tea"), 60, 0).toMap()}},
             {QStringLiteral("timerEnds"), QVariantList{kNow - 1.0}}});
        TNDTimerList list(companion());
        list.start();
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(server.notices()[0].summary, QStringLiteral("Tea"));
        QTEST(server.notices()[0].body, "body");
        QTEST(server.notices()[0].actions, "actions");
    }

    // A bell of 5 s a round, added some seconds before the companion starts: the rounds that ended meanwhile
    // are told in one notice, with how many. Added 12 s ago, rounds ended at -7 and -2 s; added 17 s ago, at
    // -12, -7 and -2 s; either way the last at 22:13:18.
    void missedRounds_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<double>("added"); // seconds ago
        QTest::addColumn<QString>("body");
        QTest::newRow("German, two")
            << QByteArray("de") << 12.0
            << "2 Runden vom Timer 00:00:05 wurden verpasst, die letzte (Runde 2) um "
               "22:13:18; Runde 3 hat begonnen.";
        QTest::newRow("German, three") << QByteArray("de") << 17.0
                                       << "3 Runden vom Timer 00:00:05 wurden verpasst, die letzte (Runde 3) "
                                          "um 22:13:18; Runde 4 hat begonnen.";
        QTest::newRow("German, one unseen") << QByteArray("de") << 7.0
                                            << "Runde 1 vom Timer 00:00:05 endete um 22:13:18, als das "
                                               "Begleitprogramm nicht lief; Runde 2 hat "
                                               "begonnen.";
        QTest::newRow("French, three")
            << QByteArray("fr") << 17.0
            << "3 tours du minuteur de 00:00:05 ont été manqués, le dernier (tour 3) "
               "à 22:13:18\u202f; le tour 4 a commencé.";
        QTest::newRow("English, LANGUAGE unset, two") << QByteArray() << 12.0
                                                      << "2 rounds of the 00:00:05 timer were missed, the "
                                                         "last (round 2) at 22:13:18; round 3 has begun.";
        QTest::newRow("English, LANGUAGE unset, three") << QByteArray() << 17.0
                                                        << "3 rounds of the 00:00:05 timer were missed, the "
                                                           "last (round 3) at 22:13:18; round 4 has begun.";
    }

    void missedRounds() {
        QFETCH(QByteArray, language);
        QFETCH(double, added);
        QCOMPARE(TranslationSupport::useLanguage(language),
                 language.isEmpty() ? QStringLiteral("en") : QString::fromLatin1(language));
        writeSettings({});
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDTimerStore store;
        QVERIFY(store.add(timerRecord(QStringLiteral("Bell"), 5, 0), kNow - added, true).changed);
        TNDTimerList list(companion());
        list.start();
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(server.notices()[0].summary, QStringLiteral("Bell"));
        QTEST(server.notices()[0].body, "body");
    }

    // Seven timers of 2 s a round: the first round of the first goes out alone, then the six that follow
    // within the second share one notice, five lines and how many more.
    void roundsOfSeveralTimers_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("German") << QByteArray("de") << "6 Timer haben eine neue Runde begonnen"
                                << "T2: Runde 1 vom Timer 00:00:02 endete um 22:13:22; Runde 2 hat begonnen."
                                << "… und 1 weiterer.";
        QTest::newRow("French")
            << QByteArray("fr") << "6 minuteurs ont commencé un nouveau tour"
            << "T2\u00a0: Le tour 1 du minuteur de 00:00:02 a pris fin à 22:13:22\u202f; le "
               "tour 2 a commencé."
            << "… et 1 autre.";
        QTest::newRow("English, LANGUAGE unset")
            << QByteArray() << "6 timers began a new round"
            << "T2: Round 1 of the 00:00:02 timer ended at 22:13:22; round 2 has begun."
            << "… and 1 more.";
    }

    void roundsOfSeveralTimers() {
        QFETCH(QByteArray, language);
        QCOMPARE(TranslationSupport::useLanguage(language),
                 language.isEmpty() ? QStringLiteral("en") : QString::fromLatin1(language));
        writeSettings({});
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDTimerStore store;
        for (int i = 1; i <= 7; ++i)
            QVERIFY(store.add(timerRecord(QStringLiteral("T%1").arg(i), 2, store.load().count()), kNow, true)
                        .changed);
        TNDTimerList list(companion());
        list.start();
        m_monotonic = kStart + 2;
        list.timerAt(0)->performInterval();
        QTRY_COMPARE(server.notices().size(), 1);
        for (int i = 1; i < 7; ++i)
            list.timerAt(i)->performInterval();
        QTRY_COMPARE(server.notices().size(), 2);
        QTEST(server.notices()[1].summary, "summary");
        const QStringList lines = server.notices()[1].body.split(u'\n');
        QCOMPARE(lines.size(), 6);
        QTEST(lines.first(), "firstLine");
        QTEST(lines.last(), "lastLine");
    }

    // An alert at IC 08:00 with a note of the user's, told on time and late: its title and its text in the
    // language, the note as the user wrote it.
    void anAlert_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<double>("found"); // when the list looks
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("body");
        QTest::newRow("German, on time") << QByteArray("de") << kEight + 0.7 << "IC-Zeit 08:00"
                                         << "Um 08:00 IC (2023-11-14 22:13).\nOpen the gate";
        QTest::newRow("German, late") << QByteArray("de") << kEight + 600.0 << "IC-Zeit 08:00"
                                      << "Um 08:00 IC (2023-11-14 22:13). Diese Erinnerung kommt verspätet.\n"
                                         "Open the gate";
        QTest::newRow("French, late") << QByteArray("fr") << kEight + 600.0 << "Heure IC 08:00"
                                      << "À 08:00 IC (2023-11-14 22:13). Ce rappel arrive en retard.\n"
                                         "Open the gate";
        QTest::newRow("English, LANGUAGE unset, late")
            << QByteArray() << kEight + 600.0 << "IC time 08:00"
            << "At 08:00 IC (2023-11-14 22:13). This alert is late.\nOpen the gate";
    }

    void anAlert() {
        QFETCH(QByteArray, language);
        QFETCH(double, found);
        QCOMPARE(TranslationSupport::useLanguage(language),
                 language.isEmpty() ? QStringLiteral("en") : QString::fromLatin1(language));
        double now = kNow;
        Clock::setNowFunction([&now] { return now; });
        writeSettings({{QStringLiteral("alertArray"),
                        QVariantList{storedAlert(QStringLiteral("ic-time=08:00"), 0, true, true,
                                                 QStringLiteral("Open the gate"))}}});
        FakeNotificationServer server;
        QVERIFY(server.start());
        TNDKestmoorDate clock(now);
        clock.setDaylightSavings(3600.0);
        TNDAlertList list(companion(), clock);
        list.reload();
        now = kEight - 0.1;
        QCOMPARE(list.tick(), 0);
        now = found;
        QCOMPARE(list.tick(), 1);
        QTRY_COMPARE(server.notices().size(), 1);
        QTEST(server.notices()[0].summary, "summary");
        QTEST(server.notices()[0].body, "body");
    }
};

QTEST_MAIN(TestNoticeLanguages)
#include "tst_noticeLanguages.moc"
