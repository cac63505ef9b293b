/*
 * Checks a notification centre that carries a name and a dictionary of details over the D-Bus
 * session bus between connections that the bus sees as separate programs. init gives each test a
 * poster and an observer centre, each on a named connection of its own. listen adds an observer
 * that collects into m_heard and then waits for the bus before the test posts. Received details
 * are checked kind by kind with difference, which is stricter than QVariant's ==. Any warning
 * fails a test unless it is declared beforehand with ignoreMessage.
 */
#include "../processSupport.h"
#include "platform/bus/DistributedNotificationCenter.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Equal values of the same kinds all the way down; QVariant's own == takes 5 and 5.0 for the same.
QString difference(const QVariant &actual, const QVariant &expected,
                   const QString &path = QStringLiteral("userInfo")) {
    // The kinds are compared first, so a qint64 5 against an int 5 or a 5.0 fails here, naming
    // both type names.
    if (actual.typeId() != expected.typeId())
        return QStringLiteral("%1 is a %2, expected a %3").arg(path, actual.typeName(), expected.typeName());
    if (expected.typeId() == QMetaType::QVariantMap) {
        const QVariantMap a = actual.toMap();
        const QVariantMap e = expected.toMap();
        // QVariantMap keeps its keys sorted, so equal key lists mean equal key sets; a mismatch
        // reports both lists joined with commas.
        if (a.keys() != e.keys())
            return QStringLiteral("%1 has the keys %2, expected %3")
                .arg(path, a.keys().join(u','), e.keys().join(u','));
        for (auto it = e.cbegin(); it != e.cend(); ++it) {
            // The path grows with each level, for example "userInfo.timerInfo.title", and only the
            // first difference found is returned.
            const QString d = difference(a.value(it.key()), it.value(), path + u'.' + it.key());
            if (!d.isEmpty())
                return d;
        }
        return {};
    }
    if (expected.typeId() == QMetaType::QVariantList) {
        const QVariantList a = actual.toList();
        const QVariantList e = expected.toList();
        if (a.size() != e.size())
            return QStringLiteral("%1 has %2 items, expected %3").arg(path).arg(a.size()).arg(e.size());
        for (qsizetype i = 0; i < e.size(); ++i) {
            // List items add their index to the path, so the third item under "v" reads
            // "userInfo.v[2]".
            const QString d = difference(a[i], e[i], QStringLiteral("%1[%2]").arg(path).arg(i));
            if (!d.isEmpty())
                return d;
        }
        return {};
    }
    // Once the kinds agree and the value is neither a map nor a list, plain equality decides.
    return actual == expected ? QString() : QStringLiteral("%1 differs").arg(path);
}

// The record mixes strings, an empty string, raw bytes, a boolean and a 64-bit integer, all kinds
// that arrive as themselves. It is sent both on its own and nested under "timerInfo".
QVariantMap timerRecord() {
    return {{QStringLiteral("title"), QStringLiteral("Tea")},
            {QStringLiteral("time"), QStringLiteral("00:05:00")},
            {QStringLiteral("done"), QString()},
            {QStringLiteral("windowColor"), QByteArray("\x01\xff\xff\xff\xff\x00\x00\x00\x00\x00\x00", 11)},
            {QStringLiteral("transparency"), QStringLiteral("0.7")},
            {QStringLiteral("totalSeconds"), QStringLiteral("300")},
            {QStringLiteral("ic"), true},
            {QStringLiteral("rowIndex"), qint64(2)}};
}

} // namespace

class TestDistributedNotificationCenter : public QObject {
    Q_OBJECT

private:
    // The two centres are rebuilt in init and destroyed in cleanup, so no observer outlives its
    // test.
    std::unique_ptr<DistributedNotificationCenter> m_poster;
    std::unique_ptr<DistributedNotificationCenter> m_observer;
    // Notifications heard by listen's observer, in arrival order; init clears them.
    std::vector<Notification> m_heard;

    // An empty name observes every notification name.
    void listen(const QString &name = QString()) {
        m_observer->addObserver(name, [this](const Notification &n) { m_heard.push_back(n); });
        QVERIFY(m_observer->waitForBus());
    }

private Q_SLOTS:
    void init() {
        // ".*" also matches an empty message, so every warning counts. Tests that expect one
        // declare it first with ignoreMessage.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Two connections of their own: to the bus they are two programs.
        m_poster = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("poster")));
        m_observer = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("observer")));
        QVERIFY(m_poster->isConnected());
        QVERIFY(m_observer->isConnected());
        m_heard.clear();
    }
    // The centres are destroyed first. disconnectFromBus then releases the names, so the next
    // init's connectToBus opens fresh connections.
    void cleanup() {
        m_poster.reset();
        m_observer.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("poster"));
        QDBusConnection::disconnectFromBus(QStringLiteral("observer"));
    }

    // expected differs from sent only where the bus widens a kind. int and uint arrive as qint64,
    // a QStringList arrives as a QVariantList, and this holds at any depth. Reals stay reals, even
    // 2.0.
    void valuesArriveWithTheirKinds_data() {
        QTest::addColumn<QVariantMap>("sent");
        QTest::addColumn<QVariantMap>("expected");
        // One value under the key "v", so a difference is reported as "userInfo.v".
        const auto one = [](const QVariant &v) { return QVariantMap{{QStringLiteral("v"), v}}; };
        QTest::newRow("string") << one(QStringLiteral("Kestmoor √")) << one(QStringLiteral("Kestmoor √"));
        QTest::newRow("empty string") << one(QString()) << one(QString());
        // -4102444800 is below the 32-bit minimum of -2147483648, so it only survives if all 64
        // bits are carried.
        QTest::newRow("64-bit integer") << one(qint64(-4102444800)) << one(qint64(-4102444800));
        QTest::newRow("32-bit integer arrives as an integer") << one(int(120)) << one(qint64(120));
        QTest::newRow("unsigned integer arrives as an integer") << one(uint(7)) << one(qint64(7));
        QTest::newRow("real") << one(0.7) << one(0.7);
        QTest::newRow("real with no fraction stays a real") << one(2.0) << one(2.0);
        QTest::newRow("boolean") << one(false) << one(false);
        QTest::newRow("data") << one(QByteArray("\x00\xff", 2)) << one(QByteArray("\x00\xff", 2));
        QTest::newRow("empty data") << one(QByteArray("")) << one(QByteArray(""));
        QTest::newRow("list of mixed kinds")
            << one(QVariantList{int(1), QStringLiteral("two"), 3.5, true, QByteArray("4")})
            << one(QVariantList{qint64(1), QStringLiteral("two"), 3.5, true, QByteArray("4")});
        QTest::newRow("list of strings") << one(QStringList{QStringLiteral("AM"), QStringLiteral("PM")})
                                         << one(QVariantList{QStringLiteral("AM"), QStringLiteral("PM")});
        QTest::newRow("empty list and dictionary")
            << QVariantMap{{QStringLiteral("l"), QVariantList{}}, {QStringLiteral("d"), QVariantMap{}}}
            << QVariantMap{{QStringLiteral("l"), QVariantList{}}, {QStringLiteral("d"), QVariantMap{}}};
        QTest::newRow("a changed timer: nested record")
            << QVariantMap{{QStringLiteral("timerInfo"), timerRecord()}, {QStringLiteral("rowIndex"), int(2)}}
            << QVariantMap{{QStringLiteral("timerInfo"), timerRecord()},
                           {QStringLiteral("rowIndex"), qint64(2)}};
        QTest::newRow("a new timer: the record itself") << timerRecord() << timerRecord();
        QTest::newRow("deep nesting")
            << one(QVariantMap{{QStringLiteral("a"),
                                QVariantList{QVariantMap{{QStringLiteral("b"), QVariantList{int(1)}}}}}})
            << one(QVariantMap{{QStringLiteral("a"),
                                QVariantList{QVariantMap{{QStringLiteral("b"), QVariantList{qint64(1)}}}}}});
        QTest::newRow("no details") << QVariantMap() << QVariantMap();
    }
    // Notifications from the bus carry a null object. QTRY_COMPARE runs the event loop until the
    // delivery lands or the default timeout ends.
    void valuesArriveWithTheirKinds() {
        QFETCH(QVariantMap, sent);
        QFETCH(QVariantMap, expected);
        listen(QStringLiteral("TNDChangeTimer"));
        QVERIFY(m_poster->post(QStringLiteral("TNDChangeTimer"), sent));
        QTRY_COMPARE(m_heard.size(), size_t(1));
        QCOMPARE(m_heard[0].name, QStringLiteral("TNDChangeTimer"));
        QCOMPARE(m_heard[0].object, nullptr);
        const QString d = difference(m_heard[0].userInfo, expected);
        QVERIFY2(d.isEmpty(), qPrintable(d));
    }

    // The poster observes its own name, so it hears its own post, but not inside post: heard is
    // still false right after, and turns true only once the event loop runs.
    void posterHearsItsOwnNotificationLater() {
        bool heard = false;
        m_poster->addObserver(QStringLiteral("TNDUpdateICSecondsOffset"), [&](const Notification &n) {
            // 120 is posted as an int and arrives as a qint64, as in valuesArriveWithTheirKinds.
            heard = n.userInfo.value(QStringLiteral("icSecondsOffset")) == qint64(120);
        });
        QVERIFY(m_poster->post(QStringLiteral("TNDUpdateICSecondsOffset"),
                               {{QStringLiteral("icSecondsOffset"), 120}}));
        QVERIFY(!heard);
        QTRY_VERIFY(heard);
    }

    // The observer for every name gets all three notifications in the order they were posted,
    // while listen's named observer gets only its own.
    void onlyTheObservedNamesAreDelivered() {
        std::vector<QString> all;
        m_observer->addObserver(QString(), [&](const Notification &n) { all.push_back(n.name); });
        listen(QStringLiteral("TNDTurnedOn"));
        m_poster->post(QStringLiteral("TNDGoAway"));
        m_poster->post(QStringLiteral("TNDTurnedOn"));
        m_poster->post(QStringLiteral("TNDWentAway"));
        QTRY_COMPARE(all.size(), size_t(3));
        QCOMPARE(all, (std::vector<QString>{QStringLiteral("TNDGoAway"), QStringLiteral("TNDTurnedOn"),
                                            QStringLiteral("TNDWentAway")}));
        QCOMPARE(m_heard.size(), size_t(1));
        QCOMPARE(m_heard[0].name, QStringLiteral("TNDTurnedOn"));
    }

    // Two ways to stop hearing are tested: removeObserver with the returned token, and destroying
    // the context object passed as the third argument. m_heard reaching one shows the notification
    // was delivered, after which both counters must still be zero.
    void removedObserversHearNothing() {
        int removedCalls = 0;
        int contextCalls = 0;
        const int token =
            m_observer->addObserver(QStringLiteral("x"), [&](const Notification &) { ++removedCalls; });
        auto context = std::make_unique<QObject>();
        m_observer->addObserver(
            QStringLiteral("x"), [&](const Notification &) { ++contextCalls; }, context.get());
        listen(QStringLiteral("x"));
        m_observer->removeObserver(token);
        context.reset();
        m_poster->post(QStringLiteral("x"));
        QTRY_COMPARE(m_heard.size(), size_t(1));
        QCOMPARE(removedCalls, 0);
        QCOMPARE(contextCalls, 0);
    }

    void malformedSignalsAreRefusedAndTheNextOneArrives_data() {
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("wrong arguments")
            << QVariantList{QStringLiteral("TNDAddTimer"), QStringLiteral("title")}
            << QStringLiteral("its arguments are (ss), not a name and a dictionary (sa{sv})");
        QTest::newRow("no arguments")
            << QVariantList{} << QStringLiteral("its arguments are (), not a name and a dictionary (sa{sv})");

        // A hand-built structure of an int and a string, which has no place among the dictionary
        // values the centre accepts.
        QDBusArgument structure;
        structure.beginStructure();
        structure << int(1) << QStringLiteral("one");
        structure.endStructure();
        QTest::newRow("a structure inside")
            << QVariantList{QStringLiteral("TNDAddTimer"),
                            QVariant::fromValue(
                                QVariantMap{{QStringLiteral("title"), QVariant::fromValue(structure)}})}
            << QStringLiteral("\"TNDAddTimer\": the value under \"title\" is a structure");

        QDBusArgument numberKeys;
        // An int key type makes this a dictionary keyed by numbers, not the string-keyed kind the
        // centre takes.
        numberKeys.beginMap(QMetaType(QMetaType::Int), QMetaType::fromType<QDBusVariant>());
        numberKeys.beginMapEntry();
        numberKeys << int(1) << QDBusVariant(QStringLiteral("x"));
        numberKeys.endMapEntry();
        numberKeys.endMap();
        QTest::newRow("a dictionary with number keys inside")
            << QVariantList{QStringLiteral("TNDChangeTimer"),
                            QVariant::fromValue(
                                QVariantMap{{QStringLiteral("timerInfo"), QVariant::fromValue(numberKeys)}})}
            << QStringLiteral(
                   "\"TNDChangeTimer\": the dictionary under \"timerInfo\" has keys that are not strings");
    }
    // The raw signal uses the centre's own path and interface but is sent from a third connection.
    // The refusal names that connection's unique name (baseService). The good post that follows
    // shows that a refused signal does not block later ones, and m_heard shows the bad one was
    // never delivered.
    void malformedSignalsAreRefusedAndTheNextOneArrives() {
        QFETCH(QVariantList, arguments);
        QFETCH(QString, problem);
        listen();
        QDBusMessage signal = QDBusMessage::createSignal(DistributedNotificationCenter::objectPath(),
                                                         DistributedNotificationCenter::interfaceName(),
                                                         QStringLiteral("Notification"));
        signal.setArguments(arguments);
        QDBusConnection sender =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sender"));
        // Both centres of this program hear it, and each refuses it.
        const QString refusal =
            QStringLiteral("A notification from %1 was refused: %2.").arg(sender.baseService(), problem);
        // One ignoreMessage per centre, because the poster and the observer both receive the
        // signal and each warns once.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal));
        QVERIFY(sender.send(signal));
        m_poster->post(QStringLiteral("TNDRemoveTimer"), {{QStringLiteral("rowIndex"), 0}});
        QTRY_COMPARE(m_heard.size(), size_t(1));
        QCOMPARE(m_heard[0].name, QStringLiteral("TNDRemoveTimer"));
        QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
    }

    // The QDateTime has no bus form. The invalid QVariant is reported with a dotted path that ends
    // in "[1]". 1 << 63 is 9223372036854775808, one above the largest qint64, so it cannot travel
    // as a signed 64-bit integer.
    void valueWithoutABusFormIsNotSent_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a date")
            << QVariantMap{{QStringLiteral("lastDate"), QDateTime::fromSecsSinceEpoch(0)}}
            << QStringLiteral("the value under \"lastDate\" is a QDateTime, which has no form on the bus");
        QTest::newRow("nothing, deep inside")
            << QVariantMap{{QStringLiteral("timerInfo"),
                            QVariantMap{{QStringLiteral("l"), QVariantList{1, QVariant()}}}}}
            << QStringLiteral("there is no value under \"timerInfo\".\"l\".[1]");
        QTest::newRow("too large an integer") << QVariantMap{{QStringLiteral("n"), quint64(1) << 63}}
                                              << QStringLiteral("the integer under \"n\" is too large");
    }
    void valueWithoutABusFormIsNotSent() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(QString, problem);
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("The notification \"TNDAddTimer\" was not sent: %1.").arg(problem)));
        // post returns false and warns once, naming the notification and the problem.
        QVERIFY(!m_poster->post(QStringLiteral("TNDAddTimer"), userInfo));
    }

    // The address points at a path that does not exist, so the connection fails. Only one warning
    // is declared for the two posts, so a second warning would fail the test under failOnWarning.
    void withoutABusPostsAreDroppedWithOneWarning() {
        DistributedNotificationCenter center(QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nobus")));
        QVERIFY(!center.isConnected());
        bool heard = false;
        center.addObserver(QStringLiteral("TNDGoAway"), [&](const Notification &) { heard = true; });
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                "^No D-Bus session bus \\(.+\\): notifications are not sent to other programs\\.$")));
        QVERIFY(!center.post(QStringLiteral("TNDGoAway")));
        QVERIFY(!center.post(QStringLiteral("TNDGoAway")));
        QVERIFY(!center.waitForBus());
        // A marker queued after the posts: whatever they had queued would run before it.
        bool marker = false;
        // The marker is queued after the posts, so it runs after anything they queued. Once it has
        // run, heard still false shows that, without a bus, a post does not reach even the same
        // centre's observers.
        QMetaObject::invokeMethod(
            this, [&] { marker = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(marker);
        QVERIFY(!heard);
        QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
    }

    // A bus daemon of the test's own, ended under a centre: the centre says so once, and posts fail from
    // then.
    void theBusGoingAwayIsTold() {
        QProcess daemon;
        // An empty address means the daemon did not start; the process's error string is shown as
        // the reason.
        const QString address = startBusDaemon(daemon);
        QVERIFY2(!address.isEmpty(), qPrintable(daemon.errorString()));
        {
            DistributedNotificationCenter center(
                QDBusConnection::connectToBus(address, QStringLiteral("ending")));
            QVERIFY(center.waitForBus());
            // The spy is attached before the kill, so the signal cannot be emitted before anything
            // is listening.
            QSignalSpy gone(&center, &DistributedNotificationCenter::disconnected);
            daemon.kill();
            QVERIFY(daemon.waitForFinished(30000));
            QVERIFY(gone.wait(30000));
            // One signal exactly: the end of the bus is reported once.
            QCOMPARE(gone.size(), 1);
            QVERIFY(!center.waitForBus());
        }
        // The named connection is released only after the centre's block has closed, so the centre
        // is gone first.
        QDBusConnection::disconnectFromBus(QStringLiteral("ending"));
    }

    void defaultCenterIsOnTheSessionBus() {
        DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
        // defaultCenter returns the same instance on every call.
        QCOMPARE(&center, &DistributedNotificationCenter::defaultCenter());
        bool heard = false;
        const int token =
            center.addObserver(QStringLiteral("TNDTurnedOn"), [&](const Notification &) { heard = true; });
        // A post from m_poster's session-bus connection reaching it shows that the default centre
        // is on the session bus.
        QVERIFY(center.waitForBus());
        m_poster->post(QStringLiteral("TNDTurnedOn"));
        QTRY_VERIFY(heard);
        // The default centre outlives this test, and the observer captures the local heard by
        // reference, so it must be removed before the function returns.
        center.removeObserver(token);
    }
};

// The GUI-less main still provides the event loop that queued deliveries and the QTRY macros
// depend on.
QTEST_GUILESS_MAIN(TestDistributedNotificationCenter)
#include "tst_DistributedNotificationCenter.moc"
