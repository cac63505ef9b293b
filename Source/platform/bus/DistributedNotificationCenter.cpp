/*
 * Carries notifications between programs as a D-Bus signal. A centre registers an otherwise empty
 * object that carries the generated adaptor at a fixed path. It posts by emitting the adaptor's
 * signal, and listens for that signal from any sender and for the connection's local Disconnected
 * signal. The default centre is created lazily and attaches only once a QCoreApplication exists,
 * while a centre given a connection attaches at once. Outgoing user info passes through
 * BusValues::toBus and incoming through BusValues::fromBus, and accepted notifications reach the
 * observers through NotificationObservers::dispatch.
 */
#include "platform/bus/DistributedNotificationCenter.h"

#include "notificationsadaptor.h"
#include "platform/bus/BusValues.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QMetaClassInfo>
#include <QtDebug>

namespace {

constexpr char kObjectPath[] = "/org/tindral/Notifications";
constexpr char kSignalName[] = "Notification";
constexpr char kSignature[] = "sa{sv}";
// What the bus library says, on the connection itself, once the bus is gone.
constexpr char kLocalPath[] = "/org/freedesktop/DBus/Local";
constexpr char kLocalInterface[] = "org.freedesktop.DBus.Local";
constexpr char kDisconnectedSignal[] = "Disconnected";

constexpr char kNotConnectedMessage[] =
    "No D-Bus session bus (%s): notifications are not sent to other programs.";
constexpr char kNotSentMessage[] = "The notification \"%s\" was not sent: %s.";
constexpr char kRefusedMessage[] = "A notification from %s was refused: %s.";

// Taken from the adaptor's class info, so the name matched when listening is the interface the
// adaptor exports.
QString busInterfaceName() {
    const QMetaObject &meta = NotificationsAdaptor::staticMetaObject;
    return QString::fromLatin1(meta.classInfo(meta.indexOfClassInfo("D-Bus Interface")).value());
}

// Kept to the end of the process: the session bus goes with the application object, and a centre destroyed
// after it would talk to a closed connection.
DistributedNotificationCenter *g_defaultCenter = nullptr;

// Observers registered before the program made its QCoreApplication (a clock made that early) start hearing
// as soon as it exists, not only at the next use of the centre.
void connectEarlyObservers() {
    // isConnected runs ensureConnection, which attaches the default centre now that the
    // application object exists.
    if (g_defaultCenter)
        g_defaultCenter->isConnected();
}

} // namespace

// Qt runs this function when the QCoreApplication is constructed.
Q_COREAPP_STARTUP_FUNCTION(connectEarlyObservers)

DistributedNotificationCenter &DistributedNotificationCenter::defaultCenter() {
    if (!g_defaultCenter)
        g_defaultCenter = new DistributedNotificationCenter();
    return *g_defaultCenter;
}

// m_connection stays empty here; ensureConnection later takes the session bus.
DistributedNotificationCenter::DistributedNotificationCenter()
    : m_waitingForSessionBus(true) {}

DistributedNotificationCenter::DistributedNotificationCenter(const QDBusConnection &connection,
                                                             QObject *parent)
    : QObject(parent)
    , m_connection(connection) {
    attach();
}

DistributedNotificationCenter::~DistributedNotificationCenter() {
    // Only what attach completed is undone. After a failed registerObject, m_attached is false and
    // nothing was connected.
    if (m_attached) {
        m_connection->disconnect(QString(), objectPath(), interfaceName(), QString::fromLatin1(kSignalName),
                                 QString::fromLatin1(kSignature), this, SLOT(receive(QDBusMessage)));
        m_connection->disconnect(QString(), QString::fromLatin1(kLocalPath),
                                 QString::fromLatin1(kLocalInterface),
                                 QString::fromLatin1(kDisconnectedSignal), this, SLOT(busDisconnected()));
        m_connection->unregisterObject(objectPath());
    }
}

QString DistributedNotificationCenter::interfaceName() {
    // Computed on first use and then reused.
    static const QString name = busInterfaceName();
    return name;
}

QString DistributedNotificationCenter::objectPath() {
    return QString::fromLatin1(kObjectPath);
}

bool DistributedNotificationCenter::ensureConnection() {
    // The session bus is tried at most once. If attach fails, later calls return false without
    // trying again.
    if (m_waitingForSessionBus && QCoreApplication::instance()) {
        m_waitingForSessionBus = false;
        m_connection = QDBusConnection::sessionBus();
        attach();
    }
    return m_attached;
}

void DistributedNotificationCenter::attach() {
    // A connection that is down leaves m_attached false, so post and waitForBus return false.
    if (!m_connection->isConnected())
        return;
    // m_exported is a child of the centre and the adaptor a child of m_exported. ExportAdaptors
    // exposes the adaptor's interface on the object.
    m_exported = new QObject(this);
    m_adaptor = new NotificationsAdaptor(m_exported);
    if (!m_connection->registerObject(objectPath(), m_exported, QDBusConnection::ExportAdaptors)) {
        qWarning("Another notification centre already uses %s on this bus connection.", kObjectPath);
        return;
    }
    // A handler for every signature, so that a malformed signal is seen and refused instead of dropped
    // unseen.
    m_connection->connect(QString(), objectPath(), interfaceName(), QString::fromLatin1(kSignalName), this,
                          SLOT(receive(QDBusMessage)));
    m_connection->connect(QString(), QString::fromLatin1(kLocalPath), QString::fromLatin1(kLocalInterface),
                          QString::fromLatin1(kDisconnectedSignal), this, SLOT(busDisconnected()));
    m_attached = true;
}

bool DistributedNotificationCenter::isConnected() {
    return ensureConnection();
}

bool DistributedNotificationCenter::post(const QString &name, const QVariantMap &userInfo) {
    if (!ensureConnection()) {
        if (!m_toldNotConnected) {
            m_toldNotConnected = true;
            // An empty m_connection means the default centre is still waiting for its
            // QCoreApplication; otherwise the connection's last error is given when it has one.
            const QString why = !m_connection ? QStringLiteral("the program has no event loop yet")
                                : m_connection->lastError().isValid() ? m_connection->lastError().message()
                                                                      : QStringLiteral("not connected");
            qWarning(kNotConnectedMessage, qPrintable(why));
        }
        return false;
    }
    // An empty name is refused, so no signal goes out without a name to match on.
    if (name.isEmpty()) {
        qWarning(kNotSentMessage, "", "it has no name");
        return false;
    }
    QString problem;
    const std::optional<QVariant> busInfo = BusValues::toBus(userInfo, &problem);
    if (!busInfo) {
        qWarning(kNotSentMessage, qPrintable(name), qPrintable(problem));
        return false;
    }
    // Observers in this program are not called here. They are reached only through receive, when
    // the signal comes back from the bus.
    Q_EMIT m_adaptor->Notification(name, busInfo->toMap());
    return true;
}

int DistributedNotificationCenter::addObserver(const QString &name, Handler handler, QObject *context) {
    // Connecting here lets an observer added before any post begin hearing at once.
    ensureConnection();
    return m_observers.add(name, std::move(handler), context);
}

void DistributedNotificationCenter::removeObserver(int token) {
    m_observers.remove(token);
}

bool DistributedNotificationCenter::waitForBus() {
    if (!ensureConnection())
        return false;
    // The bus handles each connection's messages in order, so its answer to this call comes after it has
    // dealt with everything sent before.
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    // Blocks for up to 10000 ms. Only a real reply counts, so a timeout or an error gives false.
    return m_connection->call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}

void DistributedNotificationCenter::receive(const QDBusMessage &message) {
    const QString sender =
        message.service().isEmpty() ? QStringLiteral("an unknown sender") : message.service();
    // Checking the signature first also guarantees the two arguments that at(0) and at(1) read
    // below.
    if (message.signature() != QLatin1String(kSignature)) {
        qWarning(kRefusedMessage, qPrintable(sender),
                 qPrintable(QStringLiteral("its arguments are (%1), not a name and a dictionary (%2)")
                                .arg(message.signature(), QString::fromLatin1(kSignature))));
        return;
    }
    const QVariantList arguments = message.arguments();
    const QString name = arguments.at(0).toString();
    QString problem;
    const std::optional<QVariant> userInfo = BusValues::fromBus(arguments.at(1), &problem);
    if (!userInfo || userInfo->typeId() != QMetaType::QVariantMap) {
        qWarning(kRefusedMessage, qPrintable(sender),
                 qPrintable(QStringLiteral("\"%1\": %2").arg(name, problem)));
        return;
    }
    // object stays null because the sender lies in another program.
    m_observers.dispatch(Notification{name, userInfo->toMap(), nullptr});
}

void DistributedNotificationCenter::busDisconnected() {
    Q_EMIT disconnected();
}
