/*
 * Tests updateController, reached through a preferencesController. It fetches a version property
 * list over HTTP, compares it with the running version, asks the user through AlertPanel and
 * records the outcome and the date in the user defaults and in two labels. The test controls
 * everything outside it: a fixed clock, an alert answerer that records each alert and returns
 * m_answer, URL handlers that record addresses instead of opening them, and versionServer, a local
 * server whose answers each test sets. init resets that state before every test, and checkNow
 * clicks the button and waits for checkEnded.
 */
#include "app/preferencesController.h"
#include "app/updateController.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include <QDesktopServices>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// 2023-11-14 22:13:20 UTC, a Tuesday.
constexpr double kMoment = 1700000000.0;

// Wraps entries, which are raw plist XML, in one dict; they go in as they are, so a caller can
// give a key the wrong type or leave it out.
QByteArray versionFile(const QString &entries) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>%1</dict></plist>\n")
        .arg(entries)
        .toUtf8();
}

// The three values are substituted in one pass, so a % inside details is never substituted again;
// the values must already be XML-escaped, as the markup row is.
QByteArray entries(const QString &version, const QString &details, const QString &urlLatest) {
    return versionFile(
        QStringLiteral("<key>version</key><string>%1</string><key>details</key><string>%2</string>"
                       "<key>urlLatest</key><string>%3</string>")
            .arg(version, details, urlLatest));
}

// Each extra header must end in \r\n, since it goes just before the blank line; Content-Length is
// the body's byte count, for example 12 for "nothing here".
QByteArray response(const QByteArray &status, const QByteArray &body, const QByteArray &headers = {}) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: application/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

QVariant setting(const char *key) {
    // Reads the settings file from disk, so the test sees what the controller saved; the result is
    // an invalid QVariant when the file can't be read or has no such key.
    const auto settings = PropertyList::readDictionary(UserDefaults::standardPath());
    return settings ? settings->value(QString::fromLatin1(key)) : QVariant();
}

// A web server on 127.0.0.1 that answers each path with the bytes it was given; a path with no answer keeps
// the connection open and says nothing.
class versionServer : public QObject {
public:
    // Keyed by request path; the value is the whole raw response, status line and headers
    // included.
    QMap<QByteArray, QByteArray> answers;
    // Every path requested, in order, whether or not it had an answer.
    QList<QByteArray> asked;

    bool start() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Parenting each socket to the server object deletes it along with the server.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
        // Listens on the loopback address at a port the system picks; address() reads that port
        // back.
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    void serve(QTcpSocket *socket) {
        // Bytes may arrive over several reads, so each socket keeps its own buffer; the first read
        // makes an empty one.
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        // Nothing is served until the blank line that ends the request headers has arrived.
        if (!request.contains("\r\n\r\n"))
            return;
        // A request line such as GET /path HTTP/1.1 splits at spaces into three pieces; piece 1 is
        // the path, or empty if it is missing.
        const QByteArray path = request.split(' ').value(1);
        asked.append(path);
        // An unanswered path keeps the socket open and silent, which is what the time-limit case
        // relies on.
        if (!answers.contains(path))
            return;
        socket->write(answers.value(path));
        // Closing after the answer matches the Connection: close header that response() writes.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_requests;
};

} // namespace

class TestUpdateController : public QObject {
    Q_OBJECT

public Q_SLOTS:
    // The desktop's browser, as far as the tests see it.
    void openUrl(const QUrl &url) { m_opened.append(url.toString()); }

private:
    std::unique_ptr<preferencesController> m_prefs;
    std::unique_ptr<versionServer> m_server;
    QList<AlertPanel::Alert> m_alerts;
    QStringList m_opened;
    // Returned by the answerer for every alert; with Update and Later offered, 1 opens the
    // download address and 0 does not, as the data rows show.
    int m_answer = 1;

    updateController *updates() const { return m_prefs->updates(); }
    // The labels are found by object name, so renaming them in the preferences window breaks these
    // helpers.
    QString lastVersionField() const { return m_prefs->findChild<QLabel *>("oLastVersion")->text(); }
    QString lastDateField() const { return m_prefs->findChild<QLabel *>("oLastDate")->text(); }

    // Clicks "Check Now" and waits for the check to end.
    bool checkNow() {
        // The spy is made before the click, so an end that comes during the click itself is still
        // counted.
        QSignalSpy ended(updates(), &updateController::checkEnded);
        m_prefs->findChild<QPushButton *>("checkNowButton")->click();
        // Waits up to 20 seconds; the time-limit row uses a much shorter limit.
        return !ended.isEmpty() || ended.wait(20000);
    }

    void serve(const QByteArray &answer) {
        // Clearing first keeps a redirect target from an earlier test from answering again.
        m_server->answers.clear();
        m_server->answers.insert("/tindral/version.plist", answer);
    }

private Q_SLOTS:
    void initTestCase() {
        // A fixed clock makes every recorded lastDate the same moment.
        Clock::setNowFunction([] { return kMoment; });
        // Alerts are recorded and answered here instead of being shown as modal dialogs, which
        // would block the test.
        AlertPanel::setAnswerer([this](const AlertPanel::Alert &alert) {
            m_alerts.append(alert);
            return m_answer;
        });
        // Each scheme a download address or redirect might use is routed to openUrl, so the tests
        // can check that file and javascript addresses are never opened.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("javascript"), this, "openUrl");
        m_server = std::make_unique<versionServer>();
        QVERIFY(m_server->start());
        // One preferences window is kept for every test; init resets its state between tests.
        m_prefs = std::make_unique<preferencesController>();
        m_prefs->awakeFromNib();
    }

    void init() {
        // Offscreen cannot pass size hints on; it says so when a dialog first shows.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints).*")));
        m_alerts.clear();
        m_opened.clear();
        m_answer = 1;
        m_server->asked.clear();
        updates()->setRunningVersion(QStringLiteral("2.1"));
        // Restores the normal limit after tests that shorten it.
        updates()->setTimeLimit(updateController::kTimeLimitMilliseconds);
        // Points the controller at the local server for this test.
        UserDefaults::standardUserDefaults().setObjectForKey(m_server->address(),
                                                             QStringLiteral("updateServer"));
    }

    void theFirstStart() {
        // With the settings file gone, a new controller finds neither an outcome nor a date.
        QFile::remove(UserDefaults::standardPath());
        preferencesController fresh;
        fresh.awakeFromNib();
        QCOMPARE(fresh.findChild<QLabel *>("oLastVersion")->text(),
                 QStringLiteral("Last Check: Version Unknown"));
        QCOMPARE(fresh.findChild<QLabel *>("oLastDate")->text(), QStringLiteral("Date Unknown"));
    }

    void aCheckThatFindsAnAnswer_data() {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("opened");

        const QStringList updateLater{"Update", "Later"};
        const QString newVersion = "There is a new version of Tindral out!";
        // Equal versions give a single OK button and open nothing.
        QTest::newRow("equal 2.1") << "2.1" << entries("2.1", "Faster moons", "https://example.org/get") << 1
                                   << "Tindral is up-to-date!"
                                   << "Come back again soon +)" << QStringList{"OK"}
                                   << "Tindral was upto date for version 2.1" << QStringList();
        QTest::newRow("2.2 against 2.1, Later")
            << "2.1" << entries("2.2", "Faster moons", "https://example.org/get") << 0 << newVersion
            << "Your version: 2.1\nNew version: 2.2\n\nFaster moons" << updateLater
            << "New version 2.2 was avaliable" << QStringList();
        // Answering 1 to Update opens the urlLatest address once.
        QTest::newRow("2.2 against 2.1, Update")
            << "2.1" << entries("2.2", "Faster moons", "https://example.org/get") << 1 << newVersion
            << "Your version: 2.1\nNew version: 2.2\n\nFaster moons" << updateLater
            << "Tindral was updated to version 2.2" << QStringList{"https://example.org/get"};
        // 2.10 and 2.9 differ, so 2.10 counts as a new version.
        QTest::newRow("2.10 against 2.9 is new")
            << "2.9" << entries("2.10", "", "http://example.org/get") << 0 << newVersion
            << "Your version: 2.9\nNew version: 2.10\n\n"
            << updateLater << "New version 2.10 was avaliable" << QStringList();
        // Any version that differs counts as new, even a lower one.
        QTest::newRow("2.1 against 2.2 is new too")
            << "2.2" << entries("2.1", "Older", "http://example.org/get") << 0 << newVersion
            << "Your version: 2.2\nNew version: 2.1\n\nOlder" << updateLater
            << "New version 2.1 was avaliable" << QStringList();
        // &lt; in the plist is XML for <, so the message shows <b>; %1 and %@ stay as written and
        // are never substituted.
        QTest::newRow("details keep their % and markup")
            << "2.1" << entries("2.2", "100% &lt;b&gt;new&lt;/b&gt; %1 %@", "http://example.org/get") << 0
            << newVersion << "Your version: 2.1\nNew version: 2.2\n\n100% <b>new</b> %1 %@" << updateLater
            << "New version 2.2 was avaliable" << QStringList();
        QTest::newRow("details that are not a string show as nothing")
            << "2.1"
            << versionFile("<key>version</key><string>2.2</string><key>details</key><integer>7</integer>"
                           "<key>urlLatest</key><string>http://example.org/get</string>")
            << 0 << newVersion << "Your version: 2.1\nNew version: 2.2\n\n"
            << updateLater << "New version 2.2 was avaliable" << QStringList();
        // An address that isn't a web address adds a note, leaves OK as the only button and opens
        // nothing, though the outcome still records the new version.
        QTest::newRow("a download address that is a script is never opened")
            << "2.1" << entries("2.2", "Faster moons", "javascript:alert(1)") << 1 << newVersion
            << "Your version: 2.1\nNew version: 2.2\n\nFaster moons\n\nThe download address "
               "“javascript:alert(1)” "
               "is not a web address, so Tindral cannot open it."
            << QStringList{"OK"} << "New version 2.2 was avaliable" << QStringList();
        QTest::newRow("a download address that is a file is never opened")
            << "2.1" << entries("2.2", "Faster moons", "file:///etc/passwd") << 1 << newVersion
            << "Your version: 2.1\nNew version: 2.2\n\nFaster moons\n\nThe download address "
               "“file:///etc/passwd” "
               "is not a web address, so Tindral cannot open it."
            << QStringList{"OK"} << "New version 2.2 was avaliable" << QStringList();
        // With no details, the two blank-line separators meet, which gives four newlines before
        // the note.
        QTest::newRow("no download address")
            << "2.1" << versionFile("<key>version</key><string>2.2</string>") << 1 << newVersion
            << "Your version: 2.1\nNew version: 2.2\n\n\n\nThe version file gives no download address."
            << QStringList{"OK"} << "New version 2.2 was avaliable" << QStringList();
    }

    void aCheckThatFindsAnAnswer() {
        QFETCH(QString, running);
        QFETCH(QByteArray, served);
        QFETCH(QStringList, buttons);
        QFETCH(QString, outcome);
        QFETCH(int, answer);
        m_answer = answer;
        updates()->setRunningVersion(running);
        serve(response("200 OK", served));

        QVERIFY(checkNow());
        // Exactly one request, for the version file.
        QCOMPARE(m_server->asked, QList<QByteArray>{"/tindral/version.plist"});
        QCOMPARE(m_alerts.size(), 1);
        QTEST(m_alerts[0].title, "title");
        QTEST(m_alerts[0].message, "message");
        // value(1) is an empty string when there is only one button, so the alternate button is
        // then expected to be empty.
        QCOMPARE(m_alerts[0].defaultButton, buttons.value(0));
        QCOMPARE(m_alerts[0].alternateButton, buttons.value(1));
        QTEST(m_opened, "opened");
        QCOMPARE(setting("lastVersion"), QVariant(outcome));
        // The date recorded is the moment of the fixed clock, stored as UTC.
        QCOMPARE(setting("lastDate"),
                 QVariant(QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), QTimeZone::utc())));
        QCOMPARE(lastVersionField(), "Last Check: " + outcome);
        QCOMPARE(lastDateField(), QStringLiteral("Tuesday, November 14, 2023"));
        QVERIFY(!updates()->isChecking());
    }

    void aDownloadPageThatDoesNotOpen() {
        // No browser to hand the address to: the user is told where to go, and nothing counts as updated.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        serve(response("200 OK", entries("2.2", "Faster moons", "https://example.org/get")));
        // That warning is expected and ignored, so failOnWarning does not fail the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not support .*openUrl"));
        const bool checked = checkNow();
        // The handler is restored before QVERIFY, so a failure here doesn't leave https unhandled
        // for later tests.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        QVERIFY(checked);
        QCOMPARE(m_alerts.size(), 2);
        QCOMPARE(m_alerts[0].title, QStringLiteral("There is a new version of Tindral out!"));
        QCOMPARE(m_alerts[1].title, QStringLiteral("Tindral could not open the download page"));
        QCOMPARE(m_alerts[1].message,
                 QStringLiteral("Open https://example.org/get in your web browser to download version 2.2."));
        // The outcome says the version was available, not that it was updated.
        QCOMPARE(setting("lastVersion"), QVariant(QStringLiteral("New version 2.2 was avaliable")));
    }

    void aCheckThatFails_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("timeLimit");
        QTest::addColumn<QString>("reason");

        const int limit = updateController::kTimeLimitMilliseconds;
        QTest::newRow("404")
            << response("404 Not Found", "nothing here") << limit
            << "The update server answered “404 Not Found” instead of sending the version file.";
        QTest::newRow("500")
            << response("500 Internal Server Error", "") << limit
            << "The update server answered “500 Internal Server Error” instead of sending the "
               "version file.";
        // An empty answer means no answer at all; the limit of 300 milliseconds appears as 0.3
        // seconds in the reason.
        QTest::newRow("a server that never answers")
            << QByteArray() << 300 << "The update server did not answer within 0.3 seconds.";
        QTest::newRow("garbage") << response("200 OK", "this is not a property list \x01\x02 at all") << limit
                                 << "The version file is not a property list that Tindral can read.";
        // One MiB of body is far past the 64 KiB the reason names.
        QTest::newRow("1 MB of data")
            << response("200 OK", QByteArray(1024 * 1024, 'x')) << limit
            << "The update server sent more than 64 KiB, too much for a version file.";
        QTest::newRow("a version that is a number")
            << response("200 OK", versionFile("<key>version</key><integer>3</integer>")) << limit
            << "The version file's “version” entry is an integer, not a string.";
        QTest::newRow("no version") << response("200 OK", versionFile("<key>details</key><string>x</string>"))
                                    << limit << "The version file names no version.";
        // An empty version string is treated the same as no version.
        QTest::newRow("an empty version") << response("200 OK", versionFile("<key>version</key><string/>"))
                                          << limit << "The version file names no version.";
        QTest::newRow("a list, not a dictionary")
            << response("200 OK", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>") << limit
            << "The version file holds a list instead of a dictionary.";
    }

    void aCheckThatFails() {
        QFETCH(QByteArray, answer);
        QFETCH(int, timeLimit);
        QFETCH(QString, reason);
        // An empty answer clears every answer, so the server accepts the request and stays silent.
        if (answer.isEmpty())
            m_server->answers.clear();
        else
            serve(answer);
        updates()->setTimeLimit(timeLimit);
        // An earlier outcome is stored first, so the test proves that a failure overwrites it.
        UserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("an earlier outcome"),
                                                             QStringLiteral("lastVersion"));

        QVERIFY(checkNow());
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Tindral could not check for updates"));
        QCOMPARE(m_alerts[0].message, reason);
        QCOMPARE(m_alerts[0].defaultButton, QStringLiteral("OK"));
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(setting("lastVersion"), QVariant("Check failed. " + reason));
        QCOMPARE(setting("lastDate"),
                 QVariant(QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), QTimeZone::utc())));
        QCOMPARE(lastVersionField(), "Last Check: Check failed. " + reason);
    }

    void noServerListening() {
        // Listening and then closing leaves a port that was free a moment ago and now refuses
        // connections.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        UserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("http://127.0.0.1:%1").arg(port),
                                                             QStringLiteral("updateServer"));
        QVERIFY(checkNow());
        const QString reason =
            QStringLiteral(
                "The update server at http://127.0.0.1:%1 could not be reached (Connection refused).")
                .arg(port);
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Tindral could not check for updates"));
        QCOMPARE(m_alerts[0].message, reason);
        QCOMPARE(setting("lastVersion"), QVariant("Check failed. " + reason));
    }

    void redirectsAreFollowedOnlyToWebAddresses() {
        // The Location is a relative path, resolved against the same server, and it is followed.
        serve(response("302 Found", "", "Location: /tindral/moved.plist\r\n"));
        m_server->answers.insert("/tindral/moved.plist",
                                 response("200 OK", entries("2.1", "", "http://example.org/get")));
        QVERIFY(checkNow());
        QCOMPARE(m_server->asked, QList<QByteArray>({"/tindral/version.plist", "/tindral/moved.plist"}));
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Tindral is up-to-date!"));

        m_alerts.clear();
        // A redirect to a file address is refused instead of followed.
        serve(response("302 Found", "", "Location: file:///etc/passwd\r\n"));
        QVERIFY(checkNow());
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Tindral could not check for updates"));
        // Only the fixed start of the message is checked; the rest names the address.
        QVERIFY2(m_alerts[0].message.startsWith(
                     "The update server sent Tindral on to an address it does not follow ("),
                 qPrintable(m_alerts[0].message));
    }

    void withoutAServerNothingIsFetched_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("no server") << QVariant() << "No update server is set for this build";
        QTest::newRow("an empty setting") << QVariant(QString()) << "No update server is set for this build";
        QTest::newRow("a server that is not a web address")
            << QVariant(QStringLiteral("ftp://127.0.0.1/"))
            << "The update server address “ftp://127.0.0.1/” is not a web address.";
    }

    void withoutAServerNothingIsFetched() {
        QFETCH(QVariant, stored);
        QFETCH(QString, message);
        // BUILD_UPDATE_SERVER is set at compile time; a build with its own server would use it
        // when the setting is missing, so those rows don't apply.
        if (message.startsWith("No update server") && !QStringLiteral(BUILD_UPDATE_SERVER).isEmpty())
            QSKIP("This build has an update server of its own (TINDRAL_UPDATE_SERVER).");
        // Removing the file leaves no outcome or date stored beforehand, and it also drops the
        // server address init stored.
        QFile::remove(UserDefaults::standardPath());
        UserDefaults::standardUserDefaults().setObjectForKey(stored, QStringLiteral("updateServer"));
        QVERIFY(checkNow());
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Tindral could not check for updates"));
        QCOMPARE(m_alerts[0].message, message);
        // Nothing is fetched and nothing is recorded: both settings stay absent.
        QVERIFY(m_server->asked.isEmpty());
        QCOMPARE(setting("lastVersion"), QVariant());
        QCOMPARE(setting("lastDate"), QVariant());
    }

    void theWindowStaysLiveAndCancelStopsTheCheck() {
        // No answers are set, so the request stays open until Cancel.
        m_server->answers.clear();
        UserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("an earlier outcome"),
                                                             QStringLiteral("lastVersion"));
        // The spy exists before the check starts, so its end is not missed.
        QSignalSpy ended(updates(), &updateController::checkEnded);
        // From the application menu.
        updates()->checkForUpdates();
        // The call came back at once; a modal dialog with Cancel stands in front while the request runs.
        QVERIFY(updates()->isChecking());
        QProgressDialog *progress = nullptr;
        // The progress dialog is found among the visible top-level windows by its object name.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("updateProgress") && widget->isVisible())
                progress = qobject_cast<QProgressDialog *>(widget);
        }
        QVERIFY(progress);
        QCOMPARE(progress->windowModality(), Qt::ApplicationModal);
        // Waiting for the request to reach the server makes sure the next call meets a check that
        // is already running.
        QTRY_COMPARE(m_server->asked.size(), 1);
        // A second request while one runs starts nothing.
        updates()->checkNow();
        QCOMPARE(m_server->asked.size(), 1);

        // The first push button inside the progress dialog is its Cancel button.
        QPushButton *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
        QVERIFY(!ended.isEmpty() || ended.wait(10000));
        QVERIFY(!updates()->isChecking());
        QVERIFY(m_alerts.isEmpty());
        // A cancelled check records nothing, so the earlier outcome stays in the settings and in
        // the label.
        QCOMPARE(setting("lastVersion"), QVariant(QStringLiteral("an earlier outcome")));
        QCOMPARE(lastVersionField(), QStringLiteral("Last Check: an earlier outcome"));
    }

    void theDateFieldFollowsTheDateFormat() {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setObjectForKey(QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), QTimeZone::utc()),
                                 QStringLiteral("lastDate"));
        // A volatile value is not written to the settings file; the format gives day.month.year
        // hour:minute.
        defaults.setVolatileValue(QStringLiteral("NSDateFormatString"), QStringLiteral("%d.%m.%Y %H:%M"));
        updates()->updateLast();
        QCOMPARE(lastDateField(), QStringLiteral("14.11.2023 22:13"));
        // Removed before the next steps, so later tests see the default format.
        defaults.removeVolatileValue(QStringLiteral("NSDateFormatString"));
        // A "lastDate" that is not a date is no date.
        defaults.setObjectForKey(QStringLiteral("yesterday"), QStringLiteral("lastDate"));
        // A lastVersion that is an integer, not a string, also falls back to the unknown text.
        defaults.setObjectForKey(qint64(12), QStringLiteral("lastVersion"));
        updates()->updateLast();
        QCOMPARE(lastDateField(), QStringLiteral("Date Unknown"));
        QCOMPARE(lastVersionField(), QStringLiteral("Last Check: Version Unknown"));
    }

    void picture() {
        // A 404 leaves a failed outcome for the picture to show.
        serve(response("404 Not Found", ""));
        QVERIFY(checkNow());
        m_prefs->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_prefs.get()));
        QVERIFY(m_prefs->grab().save(QCoreApplication::applicationDirPath() +
                                     "/preferencesWindowAfterCheck.png"));
        // Hidden again so the shared window doesn't stay on screen for later tests.
        m_prefs->hide();
    }

    void cleanupTestCase() {
        // The preferences window is destroyed before the server it might still be talking to.
        m_prefs.reset();
        m_server.reset();
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        // An empty answerer takes the recording one away.
        AlertPanel::setAnswerer({});
        Clock::reset();
    }
};

QTEST_MAIN(TestUpdateController)
#include "tst_updateController.moc"
