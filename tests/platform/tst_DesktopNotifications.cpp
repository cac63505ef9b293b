#include "FakeNotificationServer.h"
#include "platform/desktop/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(DesktopNotifications::Urgency)

namespace {

DesktopNotifications::Notice timerEnd() {
    DesktopNotifications::Notice notice;
    notice.appName = QStringLiteral("Tindral");
    notice.appIcon = QStringLiteral("org.tindral.Tindral");
    notice.summary = QStringLiteral("Tea");
    notice.body = QStringLiteral("Ended at 14:05:09");
    notice.desktopEntry = QStringLiteral("org.tindral.Tindral");
    notice.soundName = QStringLiteral("complete");
    return notice;
}

} // namespace

class TestDesktopNotifications : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeNotificationServer> m_server;
    std::unique_ptr<DesktopNotifications> m_notifications;

private Q_SLOTS:
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        m_server = std::make_unique<FakeNotificationServer>();
        m_notifications = std::make_unique<DesktopNotifications>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("program")));
    }

    void cleanup() {
        m_notifications.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        m_server.reset();
    }

    // What the server is sent, hints included, for the kinds of notice the programs send. A notice's sound
    // goes to a server that lists "sound" among its capabilities; any other is asked for silence, and the
    // sender is told to play the sound itself.
    void notify_data() {
        QTest::addColumn<DesktopNotifications::Urgency>("urgency");
        QTest::addColumn<QString>("desktopEntry");
        QTest::addColumn<QString>("soundName");
        QTest::addColumn<QString>("soundFile");
        QTest::addColumn<bool>("serverMayPlaySound");
        QTest::addColumn<bool>("serverListsSound");
        QTest::addColumn<bool>("defaultAction");
        QTest::addColumn<uchar>("urgencyByte");
        QTest::addColumn<QVariantMap>("soundHints");
        QTest::addColumn<bool>("soundLeft");
        QTest::addColumn<QStringList>("actionKeys");
        const QString entry = QStringLiteral("org.tindral.Tindral");
        const QString alarm = QStringLiteral("alarm-clock-elapsed");
        const QString bell = QStringLiteral("/home/player/bell.oga");
        const QVariantMap silence{{QStringLiteral("suppress-sound"), true}};
        const QStringList click{QStringLiteral("default")};
        using Urgency = DesktopNotifications::Urgency;

        QTest::newRow("critical, a theme's sound, a server that plays sounds: it gets the sound's name")
            << Urgency::Critical << entry << alarm << QString() << true << true << true << uchar(2)
            << QVariantMap{{QStringLiteral("sound-name"), alarm}} << false << click;
        QTest::newRow("a sound file to a server that plays sounds: the file, the theme's sound beside it")
            << Urgency::Critical << entry << alarm << bell << true << true << true << uchar(2)
            << QVariantMap{{QStringLiteral("sound-name"), alarm}, {QStringLiteral("sound-file"), bell}}
            << false << click;
        QTest::newRow(
            "a sound to a server that plays none (dunst): silence asked, the sound left to the sender")
            << Urgency::Normal << entry << alarm << QString() << true << false << true << uchar(1) << silence
            << true << click;
        QTest::newRow("a sound the sender keeps, to a server that plays sounds: silence asked, left")
            << Urgency::Critical << entry << alarm << QString() << false << true << true << uchar(2)
            << silence << true << click;
        QTest::newRow("silent, no entry: the urgency byte and silence")
            << Urgency::Critical << QString() << QString() << QString() << true << true << true << uchar(2)
            << silence << false << click;
        QTest::newRow("low urgency without a default action offers no action")
            << Urgency::Low << entry << QString() << QString() << true << false << false << uchar(0)
            << silence << false << QStringList{};
    }

    void notify() {
        QFETCH(DesktopNotifications::Urgency, urgency);
        QFETCH(QString, desktopEntry);
        QFETCH(QString, soundName);
        QFETCH(QString, soundFile);
        QFETCH(bool, serverMayPlaySound);
        QFETCH(bool, serverListsSound);
        QFETCH(bool, defaultAction);
        QFETCH(uchar, urgencyByte);
        QFETCH(QVariantMap, soundHints);
        QFETCH(bool, soundLeft);
        QFETCH(QStringList, actionKeys);
        if (serverListsSound)
            m_server->setCapabilities(
                {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("sound")});
        QVERIFY(m_server->start());

        DesktopNotifications::Notice notice = timerEnd();
        notice.urgency = urgency;
        notice.desktopEntry = desktopEntry;
        notice.soundName = soundName;
        notice.soundFile = soundFile;
        notice.serverMayPlaySound = serverMayPlaySound;
        notice.defaultAction = defaultAction;
        QSignalSpy shown(m_notifications.get(), &DesktopNotifications::shown);
        QSignalSpy left(m_notifications.get(), &DesktopNotifications::soundLeft);
        const quint64 number = m_notifications->notify(notice);
        QVERIFY(shown.wait());
        QCOMPARE(shown.first().at(0).value<quint64>(), number);
        QCOMPARE(shown.first().at(1).value<uint>(), uint(1));
        QCOMPARE(left.size(), soundLeft ? 1 : 0);
        if (soundLeft)
            QCOMPARE(left.first().at(0).value<quint64>(), number);

        QCOMPARE(m_server->notices().size(), 1);
        const FakeNotificationServer::Notice &sent = m_server->notices().first();
        QCOMPARE(sent.appName, QStringLiteral("Tindral"));
        QCOMPARE(sent.replacesId, uint(0));
        QCOMPARE(sent.appIcon, QStringLiteral("org.tindral.Tindral"));
        QCOMPARE(sent.summary, QStringLiteral("Tea"));
        QCOMPARE(sent.body, QStringLiteral("Ended at 14:05:09"));
        QCOMPARE(sent.expireTimeout, -1);
        // Actions come in pairs: key, then the text a server may show for it.
        QStringList keys;
        for (qsizetype i = 0; i + 1 < sent.actions.size(); i += 2)
            keys << sent.actions[i];
        QCOMPARE(keys, actionKeys);
        QCOMPARE(sent.actions.size() % 2, 0);

        QVariantMap hints = sent.hints;
        const QVariant urgencyHint = hints.take(QStringLiteral("urgency"));
        QCOMPARE(urgencyHint.typeId(), int(QMetaType::UChar));
        QCOMPARE(urgencyHint.value<uchar>(), urgencyByte);
        QCOMPARE(hints.take(QStringLiteral("desktop-entry")).toString(), desktopEntry);
        QCOMPARE(hints, soundHints);
    }

    // The capabilities are asked for by the notices with a sound sent until the server has answered (each one's
    // answer tells of the server as it was when it was sent), and again after another server took the name; a
    // notice without a sound waits for nothing.
    void capabilitiesAreAskedOncePerServer() {
        m_server->setCapabilities({QStringLiteral("sound")});
        QVERIFY(m_server->start());
        DesktopNotifications::Notice silent = timerEnd();
        silent.soundName.clear();
        QSignalSpy shown(m_notifications.get(), &DesktopNotifications::shown);
        m_notifications->notify(silent);
        QVERIFY(shown.wait());
        QCOMPARE(m_server->capabilityQuestions(), 0);

        m_notifications->notify(timerEnd());
        m_notifications->notify(timerEnd());
        QTRY_COMPARE(shown.size(), 3);
        QCOMPARE(m_server->capabilityQuestions(), 2);
        QCOMPARE(m_server->notices()[2].hints.value(QStringLiteral("sound-name")).toString(),
                 QStringLiteral("complete"));
        m_notifications->notify(timerEnd());
        QTRY_COMPARE(shown.size(), 4);
        QCOMPARE(m_server->capabilityQuestions(), 2);

        // dunst takes the name's place: it plays no sounds. The program hears the name change hands before
        // the test's own watcher on the same connection, which was made after it.
        QDBusServiceWatcher watch(DesktopNotifications::serviceName(),
                                  QDBusConnection(QStringLiteral("program")),
                                  QDBusServiceWatcher::WatchForOwnerChange);
        QSignalSpy handedOver(&watch, &QDBusServiceWatcher::serviceOwnerChanged);
        m_server->stop();
        FakeNotificationServer dunst;
        QVERIFY(dunst.start());
        QTRY_COMPARE(handedOver.size(), 2);
        QSignalSpy left(m_notifications.get(), &DesktopNotifications::soundLeft);
        const quint64 fourth = m_notifications->notify(timerEnd());
        QTRY_COMPARE(shown.size(), 5);
        QCOMPARE(dunst.capabilityQuestions(), 1);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().at(0).value<quint64>(), fourth);
        QCOMPARE(dunst.notices().first().hints.value(QStringLiteral("suppress-sound")), QVariant(true));
    }

    // A notice that leaves the desktop is told with the server's reason, for this object's own notices only.
    void closedNotices() {
        QVERIFY(m_server->start());
        QSignalSpy shown(m_notifications.get(), &DesktopNotifications::shown);
        QSignalSpy closed(m_notifications.get(), &DesktopNotifications::closed);
        const quint64 first = m_notifications->notify(timerEnd());
        const quint64 second = m_notifications->notify(timerEnd());
        QTRY_COMPARE(shown.size(), 2);
        m_server->dismiss(42);
        m_server->expire(1);
        m_server->dismiss(2);
        QTRY_COMPARE(closed.size(), 2);
        QCOMPARE(closed[0].at(0).value<quint64>(), first);
        QCOMPARE(closed[0].at(1).value<uint>(), uint(1));
        QCOMPARE(closed[1].at(0).value<quint64>(), second);
        QCOMPARE(closed[1].at(1).value<uint>(), uint(2));
    }

    // A bus without a notification server: the notice is not shown, and nothing is said about it; its sound
    // is left to the sender.
    void noServerIsQuiet() {
        QSignalSpy shown(m_notifications.get(), &DesktopNotifications::shown);
        QSignalSpy notShown(m_notifications.get(), &DesktopNotifications::notShown);
        QSignalSpy left(m_notifications.get(), &DesktopNotifications::soundLeft);
        const quint64 number = m_notifications->notify(timerEnd());
        QVERIFY(notShown.wait());
        QCOMPARE(notShown.first().at(0).value<quint64>(), number);
        QCOMPARE(shown.size(), 0);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().at(0).value<quint64>(), number);
    }

    // A notice sent while no server runs is not shown by a server that starts before the answer is read; one
    // sent after that server started is.
    void aNoticeIsShownByTheServerOfItsTime() {
        QSignalSpy shown(m_notifications.get(), &DesktopNotifications::shown);
        QSignalSpy notShown(m_notifications.get(), &DesktopNotifications::notShown);
        const quint64 early = m_notifications->notify(timerEnd());
        QVERIFY(m_server->start());
        const quint64 late = m_notifications->notify(timerEnd());
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(0).value<quint64>(), late);
        QCOMPARE(notShown.size(), 1);
        QCOMPARE(notShown.first().at(0).value<quint64>(), early);
        QCOMPARE(m_server->notices().size(), 1);
    }

    // The test's bus starts nothing of the machine's. A notification daemon that is installed (dunst,
    // xfce4-notifyd), or one that the user's own service folders name, is never started by a notice sent
    // while no server runs: the notice goes nowhere, and the daemon never takes the name from a test's fake
    // server.
    void nothingOfTheMachineIsStarted() {
        // The folders the system's own session configuration reads at the user's end; this one is watched
        // while the bus runs, so a file put there now would be seen.
        const QString marker = QDir::home().filePath(QStringLiteral("activated"));
        const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/dbus-1/services");
        QVERIFY(QDir().mkpath(folder));
        QFile service(folder + QStringLiteral("/org.freedesktop.Notifications.service"));
        QVERIFY(service.open(QIODevice::WriteOnly));
        service.write(QStringLiteral("[D-BUS Service]\nName=org.freedesktop.Notifications\n"
                                     "Exec=/bin/sh -c \"touch '%1'\"\n")
                          .arg(marker)
                          .toUtf8());
        service.close();

        QStringList activatable =
            QDBusConnection::sessionBus().interface()->activatableServiceNames().value();
        activatable.sort();
        QCOMPARE(activatable, QStringList{QStringLiteral("org.freedesktop.DBus")});

        QSignalSpy notShown(m_notifications.get(), &DesktopNotifications::notShown);
        m_notifications->notify(timerEnd());
        QVERIFY(notShown.wait());
        QVERIFY2(notShown.first().at(1).toString().contains(DesktopNotifications::serviceName()),
                 qPrintable(notShown.first().at(1).toString()));
        QVERIFY(!QFile::exists(marker));
    }

    void noBusIsQuiet() {
        const QString name = QStringLiteral("nowhere");
        DesktopNotifications nowhere(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name));
        QSignalSpy notShown(&nowhere, &DesktopNotifications::notShown);
        QSignalSpy left(&nowhere, &DesktopNotifications::soundLeft);
        const quint64 number = nowhere.notify(timerEnd());
        QVERIFY(notShown.wait());
        QCOMPARE(notShown.first().at(0).value<quint64>(), number);
        QCOMPARE(left.size(), 1);
        QDBusConnection::disconnectFromBus(name);
    }

    // A server that starts after a notice went nowhere shows the next one, and its clicks are heard.
    void serverThatComesLater() {
        QSignalSpy notShown(m_notifications.get(), &DesktopNotifications::notShown);
        m_notifications->notify(timerEnd());
        QVERIFY(notShown.wait());

        QVERIFY(m_server->start());
        QSignalSpy shown(m_notifications.get(), &DesktopNotifications::shown);
        QSignalSpy invoked(m_notifications.get(), &DesktopNotifications::actionInvoked);
        const quint64 second = m_notifications->notify(timerEnd());
        QVERIFY(shown.wait());
        m_server->invokeAction(shown.first().at(1).value<uint>(), QStringLiteral("default"));
        QVERIFY(invoked.wait());
        QCOMPARE(invoked.first().at(0).value<quint64>(), second);
        QCOMPARE(invoked.first().at(1).toString(), QStringLiteral("default"));
    }

    // Clicks are told for this object's own notices only, each for the notice it was on.
    void actionsOfOwnNoticesOnly() {
        QVERIFY(m_server->start());
        QSignalSpy shown(m_notifications.get(), &DesktopNotifications::shown);
        const quint64 first = m_notifications->notify(timerEnd());
        const quint64 second = m_notifications->notify(timerEnd());
        QTRY_COMPARE(shown.size(), 2);
        // The server numbers its notices 1, 2, ... in the order they come.
        QCOMPARE(shown.at(0).at(0).value<quint64>(), first);
        QCOMPARE(shown.at(0).at(1).value<uint>(), uint(1));
        QCOMPARE(shown.at(1).at(0).value<quint64>(), second);
        QCOMPARE(shown.at(1).at(1).value<uint>(), uint(2));

        QSignalSpy invoked(m_notifications.get(), &DesktopNotifications::actionInvoked);
        // Another program's notice, then the second of ours.
        m_server->invokeAction(42, QStringLiteral("default"));
        m_server->invokeAction(2, QStringLiteral("default"));
        QVERIFY(invoked.wait());
        QCOMPARE(invoked.size(), 1);
        QCOMPARE(invoked.first().at(0).value<quint64>(), second);

        // Once closed, a notice's id is no longer ours: a later click on it is someone else's.
        m_server->invokeAction(2, QStringLiteral("default"));
        m_server->invokeAction(1, QStringLiteral("default"));
        QVERIFY(invoked.wait());
        QCOMPARE(invoked.size(), 2);
        QCOMPARE(invoked.last().at(0).value<quint64>(), first);
    }

    // A notice is remembered while it is on the desktop: closed by the server, expired or clicked, it is let
    // go and told as forgotten; another program's closed notice changes nothing.
    void closedNoticesAreLetGo() {
        QVERIFY(m_server->start());
        QSignalSpy shown(m_notifications.get(), &DesktopNotifications::shown);
        QSignalSpy forgotten(m_notifications.get(), &DesktopNotifications::forgotten);
        const quint64 first = m_notifications->notify(timerEnd());
        const quint64 second = m_notifications->notify(timerEnd());
        const quint64 third = m_notifications->notify(timerEnd());
        QTRY_COMPARE(shown.size(), 3);
        QCOMPARE(m_notifications->remembered(), 3);

        m_server->expire(2);  // ours: the second notice
        m_server->expire(42); // another program's
        m_server->invokeAction(1, QStringLiteral("default"));
        QTRY_COMPARE(forgotten.size(), 2);
        QCOMPARE(forgotten.at(0).at(0).value<quint64>(), second);
        QCOMPARE(forgotten.at(1).at(0).value<quint64>(), first);
        QCOMPARE(m_notifications->remembered(), 1);

        m_server->expire(3);
        QTRY_COMPARE(forgotten.size(), 3);
        QCOMPARE(forgotten.at(2).at(0).value<quint64>(), third);
        QCOMPARE(m_notifications->remembered(), 0);
    }

    // A server that never closes a notice: the program remembers the latest 100, forgets the oldest first,
    // and a click on a forgotten notice is not told.
    void noticesNeverClosedAreBounded() {
        QVERIFY(m_server->start());
        QSignalSpy shown(m_notifications.get(), &DesktopNotifications::shown);
        QSignalSpy forgotten(m_notifications.get(), &DesktopNotifications::forgotten);
        QList<quint64> numbers;
        // Fifty at a time: the bus lets a connection wait for 128 answers at most.
        for (int i = 0; i < 250; ++i) {
            numbers << m_notifications->notify(timerEnd());
            if (numbers.size() % 50 == 0)
                QTRY_COMPARE(shown.size(), numbers.size());
        }
        QCOMPARE(m_notifications->remembered(), 100);
        QCOMPARE(forgotten.size(), 150);
        QCOMPARE(forgotten.first().at(0).value<quint64>(), numbers.at(0));
        QCOMPARE(forgotten.last().at(0).value<quint64>(), numbers.at(149));

        // The server's ids are 1 to 250 in the order sent: 150 is forgotten, 151 still remembered.
        QSignalSpy invoked(m_notifications.get(), &DesktopNotifications::actionInvoked);
        m_server->invokeAction(150, QStringLiteral("default"));
        m_server->invokeAction(151, QStringLiteral("default"));
        QVERIFY(invoked.wait());
        QCOMPARE(invoked.size(), 1);
        QCOMPARE(invoked.first().at(0).value<quint64>(), numbers.at(150));
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotifications)
#include "tst_DesktopNotifications.moc"
