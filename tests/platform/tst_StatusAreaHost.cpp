// Who shows the status area, told from the program that owns the StatusNotifierWatcher: a stand-in watcher
// runs under each panel's program name, on the test's own bus.
#include "platform/statusarea/StatusAreaHost.h"
#include "platform/statusarea/StatusItem.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// The stand-in watcher, run as a program of the given name; ended with the object.
class StandIn {
public:
    explicit StandIn(const QString &programName) {
        const QString path = m_folder.path() + QLatin1Char('/') + programName;
        if (!QFile::copy(QStringLiteral(WATCHER_STAND_IN), path))
            return;
        m_process.start(path, {});
        m_process.waitForReadyRead(20000);
        m_watching = m_process.readLine().trimmed() == "watching";
    }
    ~StandIn() {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    bool isWatching() const { return m_watching; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    bool m_watching = false;
};

// The items the watcher on the bus lists, as a panel reads them.
QStringList registeredItems() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("RegisteredStatusNotifierItems");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toStringList();
}

} // namespace

class TestStatusAreaHost : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void noWatcherNoProgram() {
        QCOMPARE(StatusAreaHost::watcherProgram(QDBusConnection::sessionBus()), QString());
        QCOMPARE(StatusAreaHost::watcherProgram(QDBusConnection(QStringLiteral("no such connection"))),
                 QString());
    }

    void hostTold_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("seenAs");
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<bool>("labels");
        QTest::newRow("GNOME Shell's AppIndicator extension") << "gnome-shell"
                                                              << "gnome-shell" << QByteArray("GNOME") << true;
        QTest::newRow("Plasma's watcher in kded") << "kded5"
                                                  << "kded5" << QByteArray("KDE") << false;
        QTest::newRow("Plasma 6") << "kded6"
                                  << "kded6" << QByteArray("KDE") << false;
        QTest::newRow("XFCE's own tray") << "xfce4-panel"
                                         << "xfce4-panel" << QByteArray("XFCE") << false;
        // The system keeps 15 characters of a name.
        QTest::newRow("XFCE with the indicator plugin") << "ayatana-indicator-application-service"
                                                        << "ayatana-indicat" << QByteArray("XFCE") << true;
        QTest::newRow("MATE's indicator applet") << "ayatana-indicator-application-service"
                                                 << "ayatana-indicat" << QByteArray("MATE") << true;
        QTest::newRow("Cinnamon") << "xapp-sn-watcher"
                                  << "xapp-sn-watcher" << QByteArray("X-Cinnamon") << false;
        QTest::newRow("LXQt") << "lxqt-panel"
                              << "lxqt-panel" << QByteArray("LXQt") << false;
        QTest::newRow("waybar on sway") << "waybar"
                                        << "waybar" << QByteArray("sway") << false;
        QTest::newRow("a host not known here: the desktop says")
            << "some-panel"
            << "some-panel" << QByteArray("KDE") << false;
        QTest::newRow("a host not known here on another desktop: labels assumed")
            << "some-panel"
            << "some-panel" << QByteArray("Budgie:GNOME") << true;
    }

    void hostTold() {
        QFETCH(QString, program);
        QFETCH(QString, seenAs);
        QFETCH(QByteArray, desktop);
        QFETCH(bool, labels);
        StandIn watcher(program);
        QVERIFY(watcher.isWatching());
        const QString seen = StatusAreaHost::watcherProgram(QDBusConnection::sessionBus());
        QCOMPARE(seen, seenAs);
        QCOMPARE(StatusAreaHost::showsLabels(seen, QString::fromLatin1(desktop)), labels);

        // The status item decides the same, and draws its title into its icon where there is no label.
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        StatusItem item;
        item.setTitle(QStringLiteral("12:34"));
        item.show();
        QCOMPARE(item.backend(), StatusItem::Backend::StatusNotifier);
        QCOMPARE(item.watcherProgram(), seenAs);
        QCOMPARE(item.titleInIcon(), !labels);
    }

    // A panel that gives way to another (XFCE's tray replaced by its indicator plugin) is learnt anew.
    void theNextWatcherIsLearnt() {
        qputenv("XDG_CURRENT_DESKTOP", "XFCE");
        auto tray = std::make_unique<StandIn>(QStringLiteral("panel-6-systray"));
        QVERIFY(tray->isWatching());
        StatusItem item;
        item.setTitle(QStringLiteral("12:34"));
        item.show();
        QVERIFY(item.titleInIcon());
        QTRY_COMPARE(registeredItems().size(), 1);
        tray.reset();
        // Between the two the item waits in the tray, where the title is its icon; X11's tray is not there.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^StatusItem: this desktop has no status area")));
        QTRY_COMPARE(item.backend(), StatusItem::Backend::TrayIcon);
        StandIn indicators(QStringLiteral("ayatana-indicator-application-service"));
        QVERIFY(indicators.isWatching());
        QTRY_COMPARE(item.backend(), StatusItem::Backend::StatusNotifier);
        QCOMPARE(item.watcherProgram(), QStringLiteral("ayatana-indicat"));
        QVERIFY(!item.titleInIcon());
    }
};

QTEST_MAIN(TestStatusAreaHost)
#include "tst_StatusAreaHost.moc"
