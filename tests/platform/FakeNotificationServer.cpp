/*
 * Stands in for the desktop's notification server on its own session-bus connection, so tests can
 * read every notice a client sends and drive the replies. The constructor opens the connection,
 * start claims the standard object path and service name, and stop or the destructor gives them
 * up. Notify records each call and emits notified; invokeAction, dismiss and expire emit the
 * signals a real server sends when a notice ends.
 */
#include "FakeNotificationServer.h"

#include "desktopnotificationsadaptor.h"

#include <QDBusConnectionInterface>

namespace {
const char kServiceName[] = "org.freedesktop.Notifications";
const char kObjectPath[] = "/org/freedesktop/Notifications";
// NotificationClosed's reasons: a notice that expired, one the user dismissed.
constexpr uint kExpired = 1;
constexpr uint kDismissedByUser = 2;
} // namespace

FakeNotificationServer::FakeNotificationServer()
    : m_connectionName(QStringLiteral("fakeNotificationServer%1").arg(quintptr(this))) {
    new DesktopNotificationsAdaptor(this);
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
}

FakeNotificationServer::~FakeNotificationServer() {
    stop();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool FakeNotificationServer::start() {
    QDBusConnection bus(m_connectionName);
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this))
        return false;
    m_started = bus.registerService(QString::fromLatin1(kServiceName));
    // If the name is taken, the object is unregistered so a later start can register it again.
    if (!m_started)
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
    return m_started;
}

void FakeNotificationServer::stop() {
    if (!m_started)
        return;
    QDBusConnection bus(m_connectionName);
    bus.unregisterService(QString::fromLatin1(kServiceName));
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
    m_started = false;
}

QStringList FakeNotificationServer::GetCapabilities() {
    // Counted so a test can tell whether the client asked before notifying.
    ++m_capabilityQuestions;
    return m_capabilities;
}

uint FakeNotificationServer::Notify(const QString &app_name, uint replaces_id, const QString &app_icon,
                                    const QString &summary, const QString &body, const QStringList &actions,
                                    const QVariantMap &hints, int expire_timeout) {
    // A nonzero replaces_id keeps that id; otherwise the counter gives a new one, starting at 1.
    const uint id = replaces_id != 0 ? replaces_id : ++m_lastId;
    m_notices.append({app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout, id});
    Q_EMIT notified();
    return id;
}

void FakeNotificationServer::invokeAction(uint id, const QString &actionKey) {
    Q_EMIT ActionInvoked(id, actionKey);
    // A chosen action also closes the notice, reported as dismissed by the user.
    Q_EMIT NotificationClosed(id, kDismissedByUser);
}

void FakeNotificationServer::dismiss(uint id) {
    Q_EMIT NotificationClosed(id, kDismissedByUser);
}

void FakeNotificationServer::expire(uint id) {
    Q_EMIT NotificationClosed(id, kExpired);
}
