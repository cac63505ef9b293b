// The X display goes away under a running program (its server killed, as when a session's X server
// crashes): the companion and the main window each end with one line on standard error and exit status 1,
// not an abort with a core dump. Each runs on an Xvfb of the test's own, which the test kills.
#include "platform/bus/DistributedNotificationCenter.h"

#include <QDBusConnection>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

const QString kCompanion = QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app/TindralMenu");
const QString kTindral = QStringLiteral(TINDRAL_BUNDLE_DIR "/Tindral");
constexpr int kPatienceMs = 30000;

// An X server of the test's own; it picks a free display and says which once it takes connections.
class XServer {
public:
    ~XServer() { kill(); }

    bool start() {
        m_process.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x800x24")});
        if (!m_process.waitForStarted(kPatienceMs))
            return false;
        QByteArray said;
        while (!said.contains('\n') && m_process.waitForReadyRead(kPatienceMs))
            said += m_process.readAllStandardOutput();
        bool read = false;
        m_display = said.trimmed().toInt(&read);
        return read;
    }
    QString display() const { return QStringLiteral(":%1").arg(m_display); }
    void kill() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(kPatienceMs);
    }

private:
    QProcess m_process;
    int m_display = -1;
};

} // namespace

class TestDisplayLostEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<DistributedNotificationCenter> m_listener;
    int m_turnedOn = 0;

private Q_SLOTS:
    void initTestCase() {
        m_listener = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")));
        m_listener->addObserver(QStringLiteral("TNDTurnedOn"),
                                [this](const Notification &) { ++m_turnedOn; });
        QVERIFY(m_listener->waitForBus());
    }

    void serverKilled_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("the companion") << kCompanion << QStringLiteral("TindralMenu");
        QTest::newRow("the main window") << kTindral << QStringLiteral("Tindral");
    }
    void serverKilled() {
        QFETCH(QString, program);
        QFETCH(QString, name);
        XServer server;
        QVERIFY(server.start());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess running;
        running.setProcessEnvironment(environment);
        const int turnedOn = m_turnedOn;
        running.start(program);
        QVERIFY(running.waitForStarted(kPatienceMs));
        // Up: the companion says so on the bus; the main window shows its window.
        if (program == kCompanion) {
            QTRY_VERIFY_WITH_TIMEOUT(m_turnedOn > turnedOn || running.state() == QProcess::NotRunning,
                                     kPatienceMs);
        } else {
            QProcess search;
            search.setProcessEnvironment(environment);
            search.start(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--pid"), QString::number(running.processId())});
            QVERIFY(search.waitForFinished(kPatienceMs));
            QCOMPARE(search.exitCode(), 0);
        }
        QCOMPARE(running.state(), QProcess::Running);

        server.kill();
        QVERIFY(running.waitForFinished(kPatienceMs));
        const QString err = QString::fromLocal8Bit(running.readAllStandardError());
        QCOMPARE(running.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.exitCode(), 1);
        const QString last =
            QStringLiteral("%1: lost the X display \"%2\": the connection to its server broke, "
                           "so the program ends.\n")
                .arg(name, server.display());
        QVERIFY2(err.endsWith(last), qPrintable(err));
        // The one line, and nothing of Qt's own about it.
        QCOMPARE(err.count(QStringLiteral("X display")), 1);
        QVERIFY2(!err.contains(QStringLiteral("X11 connection")), qPrintable(err));
        for (const QString &line : err.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith(name + QStringLiteral(": ")), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestDisplayLostEndToEnd)
#include "tst_displayLostEndToEnd.moc"
