/*
 * Keeps one copy of a program running by owning a well-known session-bus name, with this object
 * exported at a fixed path. claim() exports the object first and then asks for the name. An owner
 * releases both in the destructor; a copy that loses withdraws its object and calls Activate() on
 * the owner before returning AlreadyRunning. Activate() only emits activationRequested().
 */
#include "platform/bus/SingleInstance.h"

#include "singleInstanceAdaptor.h"
#include "singleInstanceInterface.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QtDebug>

namespace {
const char kObjectPath[] = "/org/tindral/SingleInstance";
}

SingleInstance::SingleInstance(QString serviceName, QObject *parent)
    : QObject(parent)
    , m_serviceName(std::move(serviceName)) {
    new SingleInstanceAdaptor(this);
}

SingleInstance::~SingleInstance() {
    // Only an owner still has the object and the name registered.
    if (m_owner) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        bus.unregisterService(m_serviceName);
    }
}

SingleInstance::Claim SingleInstance::claim() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::NoBus;
    // The object is in place before the name, so a caller that sees the name can reach it.
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this))
        return Claim::NoBus;
    // No queue: a second start learns at once that the name is taken instead of waiting for it,
    // and the owner cannot be replaced.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(m_serviceName, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_owner = true;
        return Claim::Owner;
    }
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
    OrgTindralSingleInstanceInterface running(m_serviceName, QString::fromLatin1(kObjectPath), bus);
    QDBusPendingReply<> answer = running.Activate();
    // Waits so the request reaches the running copy before this one goes on to leave; a failure is
    // only warned of, and the result stays AlreadyRunning.
    answer.waitForFinished();
    if (answer.isError())
        qWarning("The running copy of %s did not answer: %s", qPrintable(m_serviceName),
                 qPrintable(answer.error().message()));
    return Claim::AlreadyRunning;
}

void SingleInstance::Activate() {
    Q_EMIT activationRequested();
}
