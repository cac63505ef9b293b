#include "FakeNotificationServer.h"
#include "core/TNDTimerRecord.h"
#include "menu/TNDCompanionNotices.h"
#include "menu/TNDTimerList.h"
#include "menu/timerObject.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/EventSound.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include "../soundServerSupport.h"

#include <QDBusConnection>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

Q_DECLARE_METATYPE(TNDCompanionNotices::Kind)

// What the companion's sounds sound like, recorded from a sound server of the test's own: the sound of a
// timer's end, where the notification server plays none and where it does, a ring that goes on until the user
// stops it, the notices' urgency, and a companion without a sound server.

namespace {

constexpr double kStart = 5000.0;        // the fake monotonic clock when a test begins
constexpr double kNow = 1'700'000'000.0; // the wall clock then: 2023-11-14 22:13:20 UTC
constexpr double kHeard = 50.0;          // freedesktop's sounds and the test's tone are far louder
constexpr double kListened = 1.5;        // seconds recorded after a sound is due

const QStringList kPlaysSounds{QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("sound")};

QVariantMap recordMap(const QString &title, uint32_t totalSeconds, int64_t rowIndex) {
    return TNDTimerRecord::fromParts(title, totalSeconds, false,
                                     ColorArchive::archivedData(QColor(Qt::white)), 0.7, rowIndex)
        .toMap();
}

void writeSettings(const QVariantMap &values) {
    QDir().mkpath(UserDefaults::preferencesFolder());
    QVERIFY(PropertyList::writeFile(UserDefaults::standardPath(), values));
}

// The settings file holds one timer, "Tea", which ended a second ago, beside `others`; the list takes it.
void endTea(TNDTimerList &list, QVariantMap others) {
    others.insert(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
    others.insert(QStringLiteral("timerArray"), QVariantList{recordMap(QStringLiteral("Tea"), 60, 0)});
    others.insert(QStringLiteral("timerEnds"), QVariantList{kNow - 1.0});
    writeSettings(others);
    list.sync();
}

// Hints of a notice that are about its sound.
QVariantMap soundHints(const QVariantMap &hints) {
    QVariantMap sound;
    for (const char *key : {"sound-name", "sound-file", "suppress-sound"}) {
        const QString name = QString::fromLatin1(key);
        if (hints.contains(name))
            sound.insert(name, hints.value(name));
    }
    return sound;
}

} // namespace

class TestCompanionSounds : public QObject {
    Q_OBJECT

    TestSoundServer m_sound;
    QTemporaryDir m_files;
    double m_now = kStart;
    QList<qint64> m_doneRows;
    std::unique_ptr<DistributedNotificationCenter> m_mainApplication;

    DistributedNotificationCenter &companion() { return DistributedNotificationCenter::defaultCenter(); }
    QString tone() const { return m_files.filePath(QStringLiteral("tone.wav")); }
    QVariantMap ringing() const {
        return {{QStringLiteral("timerKeepsRinging"), 1},
                {QStringLiteral("timerSound"), 1},
                {QStringLiteral("timerSoundFile"), tone()}};
    }

    // Cancels whatever still plays and waits until it has ended and is no longer heard, so that the next test
    // begins in silence.
    void silence(const QSignalSpy &started) {
        for (const QList<QVariant> &each : started)
            EventSound::shared().cancel(each.at(0).value<quint64>());
        QTRY_VERIFY(!EventSound::shared().isPlaying());
        QVERIFY(m_sound.waitForSilence(0.5));
    }

private Q_SLOTS:
    void initTestCase() {
        const QString missing = TestSoundServer::missingProgram();
        if (!missing.isEmpty())
            QSKIP(
                qPrintable(missing + QStringLiteral(" is not installed (scripts/install-deps.sh --tests)")));
        QVERIFY(m_sound.start());
        QVERIFY(m_sound.startRecording());
        QVERIFY(TestSoundServer::writeTone(tone(), 0.25));
        m_mainApplication = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("mainApplication")));
        m_mainApplication->addObserver(
            QStringLiteral("TNDDoneTimer"),
            [this](const Notification &note) {
                m_doneRows.append(note.userInfo.value(QStringLiteral("rowIndex")).toLongLong());
            },
            this);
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
        Clock::setNowFunction([this] { return kNow + (m_now - kStart); });
    }

    void cleanup() { Clock::reset(); }

    // A timer's end is heard once: from the companion where the notification server plays no sounds (as
    // dunst, xfce4-notifyd and Plasma), from the server where it does (as GNOME Shell), and never when the
    // sound is set to none. The notice is critical, so that it shows over a full-screen game, unless the
    // settings say otherwise.
    void theEndIsHeard_data() {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<bool>("heard");
        QTest::addColumn<int>("urgency"); // -1: no notice
        QTest::addColumn<QVariantMap>("hints");
        const QVariantMap silence{{QStringLiteral("suppress-sound"), true}};
        QTest::newRow("a server that plays no sounds: the companion's alarm, a critical notice")
            << QVariantMap() << QStringList() << true << 2 << silence;
        QTest::newRow("the sound set to none: silence")
            << QVariantMap{{QStringLiteral("timerSound"), 2}} << QStringList() << false << 2 << silence;
        QTest::newRow("a server that plays sounds: it gets the sound's name, the companion is silent")
            << QVariantMap() << kPlaysSounds << false << 2
            << QVariantMap{{QStringLiteral("sound-name"), QStringLiteral("alarm-clock-elapsed")}};
        QTest::newRow("no notices: the sound alone")
            << QVariantMap{{QStringLiteral("timerEndNotifications"), 0}} << QStringList() << true << -1
            << QVariantMap();
        QTest::newRow("not over full-screen windows: a normal notice")
            << QVariantMap{{QStringLiteral("timerEndCritical"), 0}} << QStringList() << true << 1 << silence;
    }

    void theEndIsHeard() {
        QFETCH(QVariantMap, settings);
        QFETCH(QStringList, capabilities);
        QFETCH(bool, heard);
        QFETCH(int, urgency);
        QFETCH(QVariantMap, hints);
        FakeNotificationServer server;
        if (!capabilities.isEmpty())
            server.setCapabilities(capabilities);
        QVERIFY(server.start());
        writeSettings({});
        TNDTimerList list(companion());
        list.start();
        QSignalSpy started(&EventSound::shared(), &EventSound::started);

        QVERIFY(m_sound.waitForSilence(0.3));
        const qsizetype ended = m_sound.frames();
        const qsizetype before = ended - qsizetype(0.3 * TestSoundServer::kRate);
        endTea(list, settings);
        QTRY_COMPARE(m_doneRows, QList<qint64>{0});
        if (urgency >= 0) {
            QTRY_COMPARE(server.notices().size(), 1);
            const FakeNotificationServer::Notice &notice = server.notices().first();
            QCOMPARE(notice.summary, QStringLiteral("Tea"));
            QCOMPARE(notice.hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(urgency));
            QCOMPARE(soundHints(notice.hints), hints);
        }
        QVERIFY(m_sound.waitFor(ended, kListened));
        QCOMPARE(m_sound.loudness(before, ended), 0.0);
        const double after = m_sound.loudness(ended, ended + qsizetype(kListened * TestSoundServer::kRate));
        if (heard) {
            QVERIFY2(after > kHeard, qPrintable(QString::number(after)));
            QCOMPARE(started.size(), 1);
            QCOMPARE(started.first().at(1).toString(), QStringLiteral("alarm-clock-elapsed"));
        } else {
            QCOMPARE(after, 0.0);
            QCOMPARE(started.size(), 0);
        }
        QCOMPARE(server.notices().size(), urgency >= 0 ? 1 : 0);
        QVERIFY(!list.isRinging());
        silence(started);
    }

    // "Keep ringing until I stop it": the companion plays the sound itself, even where the server plays
    // sounds, again after each pause, until the notice is closed; then it is silent.
    void keepRingingRingsUntilTheNoticeIsClosed() {
        FakeNotificationServer server;
        server.setCapabilities(kPlaysSounds);
        QVERIFY(server.start());
        writeSettings({});
        TNDTimerList list(companion());
        list.start();
        QSignalSpy started(&EventSound::shared(), &EventSound::started);
        QSignalSpy closed(&DesktopNotifications::shared(), &DesktopNotifications::closed);
        QVERIFY(m_sound.waitForSilence(0.3));

        endTea(list, ringing());
        QVERIFY(started.wait());
        const qsizetype first = m_sound.frames();
        QCOMPARE(started.first().at(1).toString(), tone());
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(soundHints(server.notices().first().hints), (QVariantMap{{"suppress-sound", true}}));
        QVERIFY(list.isRinging());

        // The tone, a pause, the tone again.
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, 20000);
        const qsizetype second = m_sound.frames();
        QVERIFY(m_sound.waitFor(second, 0.5));
        const double firstTone = m_sound.loudness(first, first + TestSoundServer::kRate / 4);
        const double pause =
            m_sound.loudness(first + TestSoundServer::kRate / 2, second - TestSoundServer::kRate / 4);
        const double secondTone = m_sound.loudness(second, second + TestSoundServer::kRate / 2);
        QVERIFY2(firstTone > kHeard, qPrintable(QString::number(firstTone)));
        QCOMPARE(pause, 0.0);
        QVERIFY2(secondTone > kHeard, qPrintable(QString::number(secondTone)));

        server.dismiss(server.notices().first().id);
        QVERIFY(closed.wait());
        QVERIFY(!list.isRinging());
        // Longer than a pause and a tone: nothing more.
        const qsizetype stopped = m_sound.frames() + TestSoundServer::kRate / 4;
        QVERIFY(m_sound.waitFor(stopped, 3.0));
        QCOMPARE(m_sound.loudness(stopped, stopped + 3 * TestSoundServer::kRate), 0.0);
        QCOMPARE(started.size(), 2);
        silence(started);
    }

    // What stops a ring, and what does not.
    void whatStopsTheRing_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("stops");
        QTest::newRow("a click on the notice") << "click" << true;
        QTest::newRow("the notice's Snooze") << "snooze" << true;
        QTest::newRow("the notice dismissed") << "dismiss" << true;
        QTest::newRow("the notice expired: nobody has seen it") << "expire" << false;
        QTest::newRow("a click on the timer's window") << "window" << true;
        QTest::newRow("the timer restarted") << "restart" << true;
        QTest::newRow("two minutes rung") << "two minutes" << true;
    }

    void whatStopsTheRing() {
        QFETCH(QString, what);
        QFETCH(bool, stops);
        FakeNotificationServer server;
        QVERIFY(server.start());
        writeSettings({});
        TNDTimerList list(companion());
        list.start();
        QSignalSpy started(&EventSound::shared(), &EventSound::started);
        QSignalSpy closed(&DesktopNotifications::shared(), &DesktopNotifications::closed);
        endTea(list, ringing());
        QTRY_COMPARE(server.notices().size(), 1);
        // The play may have started while the notice was awaited: the first of the ring, not a second.
        QTRY_COMPARE(started.size(), 1);
        QVERIFY(list.isRinging());
        const uint id = server.notices().first().id;

        if (what == QLatin1String("click")) {
            server.invokeAction(id, QStringLiteral("default"));
        } else if (what == QLatin1String("snooze")) {
            server.invokeAction(id, QStringLiteral("snooze"));
        } else if (what == QLatin1String("dismiss")) {
            server.dismiss(id);
        } else if (what == QLatin1String("expire")) {
            server.expire(id);
            QVERIFY(closed.wait());
        } else if (what == QLatin1String("window")) {
            QTest::mouseClick(list.timerAt(0)->theWindow(), Qt::LeftButton);
        } else if (what == QLatin1String("restart")) {
            QVERIFY(list.act(0, timerObject::Action::Restart));
        } else {
            m_now += TNDCompanionNotices::kLongestRing;
        }
        if (stops) {
            // At once, or when the play under way has ended: no further play.
            QTRY_VERIFY_WITH_TIMEOUT(!list.isRinging(), 10000);
            QCOMPARE(started.size(), 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, 20000);
            QVERIFY(list.isRinging());
        }
        silence(started);
    }

    // A round of a repeating timer and an alert ring once, whatever "keep ringing" says; an alert's notice is
    // normal unless the user chose otherwise, a round's always, and an alert has its own sound.
    void roundsAndAlerts_data() {
        QTest::addColumn<TNDCompanionNotices::Kind>("kind");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<int>("urgency");
        QTest::addColumn<QString>("played"); // empty: silent
        using Kind = TNDCompanionNotices::Kind;
        const QVariantMap rings{{QStringLiteral("timerKeepsRinging"), 1}};
        QTest::newRow("an alert: normal, the message sound")
            << Kind::Alert << QVariantMap() << 1 << "message";
        QTest::newRow("an alert over full-screen windows: critical")
            << Kind::Alert << QVariantMap{{QStringLiteral("alertCritical"), 1}} << 2 << "message";
        QTest::newRow("an alert without sound")
            << Kind::Alert << QVariantMap{{QStringLiteral("alertSound"), 2}} << 1 << QString();
        QTest::newRow("an alert with a file")
            << Kind::Alert
            << QVariantMap{{QStringLiteral("alertSound"), 1}, {QStringLiteral("alertSoundFile"), tone()}} << 1
            << tone();
        QTest::newRow("an alert's sound is not the timers'")
            << Kind::Alert << QVariantMap{{QStringLiteral("timerSound"), 2}} << 1 << "message";
        QTest::newRow("a round: normal, the alarm once")
            << Kind::TimerRound << rings << 1 << "alarm-clock-elapsed";
    }

    void roundsAndAlerts() {
        QFETCH(TNDCompanionNotices::Kind, kind);
        QFETCH(QVariantMap, settings);
        QFETCH(int, urgency);
        QFETCH(QString, played);
        FakeNotificationServer server;
        QVERIFY(server.start());
        writeSettings(settings);
        TNDCompanionNotices notices;
        QSignalSpy started(&EventSound::shared(), &EventSound::started);
        QSignalSpy finished(&EventSound::shared(), &EventSound::finished);
        QVERIFY(m_sound.waitForSilence(0.3));
        const qsizetype told = m_sound.frames();
        TNDCompanionNotices::Telling telling;
        telling.kind = kind;
        telling.summary = QStringLiteral("Sunrise");
        notices.tell(telling);
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(server.notices().first().hints.value(QStringLiteral("urgency")).value<uchar>(),
                 uchar(urgency));
        QVERIFY(!notices.isRinging());
        if (played.isEmpty()) {
            QVERIFY(m_sound.waitFor(told, kListened));
            QCOMPARE(m_sound.loudness(told, m_sound.frames()), 0.0);
            QCOMPARE(started.size(), 0);
            return;
        }
        QTRY_COMPARE(started.size(), 1);
        QCOMPARE(started.first().at(1).toString(), played);
        QVERIFY(m_sound.waitFor(told, kListened));
        const double loudness = m_sound.loudness(told, m_sound.frames());
        QVERIFY2(loudness > kHeard, qPrintable(QString::number(loudness)));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(started.size(), 1);
        QVERIFY(!notices.isRinging());
    }

    // Where no sound server answers, the companion goes on as before, and says so once.
    void withoutASoundServer() {
        m_sound.stopRecording();
        m_sound.stop();
        g_infos.clear();
        g_testLibrary = qInstallMessageHandler(keepInfos);
        FakeNotificationServer server;
        QVERIFY(server.start());
        writeSettings({});
        TNDTimerList list(companion());
        list.start();
        endTea(list, {});
        QTRY_COMPARE(server.notices().size(), 1);
        // The second timer ends later.
        QVariantMap two{
            {QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S")},
            {QStringLiteral("timerArray"),
             QVariantList{recordMap(QStringLiteral("Tea"), 60, 0), recordMap(QStringLiteral("Eggs"), 60, 1)}},
            {QStringLiteral("timerEnds"), QVariantList{kNow - 1.0, kNow - 0.5}}};
        writeSettings(two);
        list.sync();
        QTRY_COMPARE(server.notices().size(), 2);
        QTRY_COMPARE(m_doneRows, (QList<qint64>{0, 1}));
        QCOMPARE(g_infos,
                 QStringList{QStringLiteral("No sound can be played: the desktop's sound server does not "
                                            "answer (not available). Sounds are left out until it does.")});
        qInstallMessageHandler(g_testLibrary);
        QVERIFY(m_sound.start());
        QVERIFY(m_sound.startRecording());
    }
};

QTEST_MAIN(TestCompanionSounds)
#include "tst_companionSounds.moc"
