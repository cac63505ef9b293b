#include "platform/desktop/DesktopNotifications.h"

#include "notificationsinterface.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

constexpr char kServiceName[] = "org.freedesktop.Notifications";
constexpr char kObjectPath[] = "/org/freedesktop/Notifications";
constexpr char kDefaultActionKey[] = "default";
constexpr char kUrgencyHint[] = "urgency";
constexpr char kDesktopEntryHint[] = "desktop-entry";
constexpr char kSoundNameHint[] = "sound-name";
constexpr char kSoundFileHint[] = "sound-file";
constexpr char kSuppressSoundHint[] = "suppress-sound";
constexpr char kSoundCapability[] = "sound";
// The text of the default action; servers that show actions as buttons show it, most show none for it.
//: the button of a desktop notice that opens what it tells of
constexpr char kDefaultActionLabel[] = QT_TRANSLATE_NOOP("DesktopNotifications", "Open");

constexpr char kNoBusProblem[] = "there is no session bus";
constexpr char kRefusedMessage[] = "The desktop's notification server did not show \"%s\": %s";

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

// The answers of a bus without a notification server, or one that goes away: the notice is just not shown.
bool isNoServer(QDBusError::ErrorType type) {
    switch (type) {
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

DesktopNotifications &DesktopNotifications::shared() {
    static DesktopNotifications *notifications = [] {
        auto *created = new DesktopNotifications;
        // Gone with the application, while its bus connection still exists.
        if (QCoreApplication *application = QCoreApplication::instance())
            created->setParent(application);
        return created;
    }();
    return *notifications;
}

DesktopNotifications::DesktopNotifications() = default;

DesktopNotifications::DesktopNotifications(const QDBusConnection &connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection) {}

DesktopNotifications::~DesktopNotifications() = default;

QString DesktopNotifications::serviceName() {
    return text(kServiceName);
}

QString DesktopNotifications::objectPath() {
    return text(kObjectPath);
}

QString DesktopNotifications::defaultActionKey() {
    return text(kDefaultActionKey);
}

QString DesktopNotifications::soundCapability() {
    return text(kSoundCapability);
}

QVariantMap DesktopNotifications::hintsOf(const Notice &notice, bool serverPlaysSound) {
    QVariantMap hints;
    hints.insert(text(kUrgencyHint), QVariant::fromValue<uchar>(uchar(notice.urgency)));
    if (!notice.desktopEntry.isEmpty())
        hints.insert(text(kDesktopEntryHint), notice.desktopEntry);
    const bool hasSound = !notice.soundName.isEmpty() || !notice.soundFile.isEmpty();
    if (!serverPlaysSound || !hasSound) {
        // A server that plays a sound of its own for every notice (some do without listing "sound") keeps
        // quiet: the sound, if any, is the sender's.
        hints.insert(text(kSuppressSoundHint), true);
        return hints;
    }
    // A server that cannot play the file plays the theme's sound.
    if (!notice.soundName.isEmpty())
        hints.insert(text(kSoundNameHint), notice.soundName);
    if (!notice.soundFile.isEmpty())
        hints.insert(text(kSoundFileHint), notice.soundFile);
    return hints;
}

bool DesktopNotifications::ensureConnection() {
    if (!m_connection)
        m_connection = QDBusConnection::sessionBus();
    if (!m_connection->isConnected())
        return false;
    if (!m_server) {
        m_server = std::make_unique<OrgFreedesktopNotificationsInterface>(serviceName(), objectPath(),
                                                                          *m_connection);
        // The server may come and go; the signals are heard from whichever process holds its name.
        connect(m_server.get(), &OrgFreedesktopNotificationsInterface::ActionInvoked, this,
                &DesktopNotifications::serverInvokedAction);
        connect(m_server.get(), &OrgFreedesktopNotificationsInterface::NotificationClosed, this,
                &DesktopNotifications::serverClosed);
        // Another server, other capabilities.
        m_serverWatch = new QDBusServiceWatcher(serviceName(), *m_connection,
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_serverWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this] { m_capabilities.reset(); });
    }
    return true;
}

quint64 DesktopNotifications::notify(const Notice &notice) {
    const quint64 number = ++m_lastNotice;
    const bool hasSound = !notice.soundName.isEmpty() || !notice.soundFile.isEmpty();
    if (!ensureConnection()) {
        // Told after the caller has its number, as every other answer is.
        QMetaObject::invokeMethod(
            this,
            [this, number, hasSound] {
                if (hasSound)
                    Q_EMIT soundLeft(number);
                Q_EMIT notShown(number, text(kNoBusProblem));
            },
            Qt::QueuedConnection);
        return number;
    }
    // Notices go out in the order they were sent: behind any that wait for the server's capabilities.
    const bool mustAsk = hasSound && notice.serverMayPlaySound && !m_capabilities;
    if (m_waiting.isEmpty() && !mustAsk) {
        send(number, notice, m_capabilities && m_capabilities->contains(soundCapability()));
        return number;
    }
    m_waiting.append(Pending{number, notice, Pending::State::Asking, false, QString()});
    if (mustAsk) {
        askCapabilities(number);
    } else {
        m_waiting.last().state = Pending::State::Send;
        m_waiting.last().serverPlaysSound = m_capabilities && m_capabilities->contains(soundCapability());
    }
    return number;
}

// Each notice that needs them asks for the capabilities when it is sent: the bus answers in order, so the
// answer tells of the server as it was then. A notice sent while no server was there is not shown, as when
// Notify finds none, rather than shown out of its time by a server that came later.
void DesktopNotifications::askCapabilities(quint64 number) {
    const QDBusPendingCall call = m_server->GetCapabilities();
    auto answered = [this, number](QDBusPendingCallWatcher *watcher) {
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> reply = *watcher;
        const auto pending = std::find_if(m_waiting.begin(), m_waiting.end(),
                                          [number](const Pending &each) { return each.number == number; });
        if (pending == m_waiting.end())
            return;
        const QDBusError::ErrorType error = reply.isError() ? reply.error().type() : QDBusError::NoError;
        if (error == QDBusError::ServiceUnknown || error == QDBusError::NoServer ||
            error == QDBusError::Disconnected) {
            pending->state = Pending::State::NotShown;
            pending->problem = reply.error().message();
        } else {
            // A server that cannot say is taken as one that plays no sounds; the next notice asks again.
            if (!reply.isError())
                m_capabilities = reply.value();
            pending->state = Pending::State::Send;
            pending->serverPlaysSound = !reply.isError() && reply.value().contains(soundCapability());
        }
        sendWaiting();
    };
    connect(new QDBusPendingCallWatcher(call, this), &QDBusPendingCallWatcher::finished, this, answered);
}

void DesktopNotifications::sendWaiting() {
    while (!m_waiting.isEmpty() && m_waiting.first().state != Pending::State::Asking) {
        const Pending pending = m_waiting.takeFirst();
        if (pending.state == Pending::State::Send) {
            send(pending.number, pending.notice, pending.serverPlaysSound);
            continue;
        }
        if (!pending.notice.soundName.isEmpty() || !pending.notice.soundFile.isEmpty())
            Q_EMIT soundLeft(pending.number);
        Q_EMIT notShown(pending.number, pending.problem);
    }
}

void DesktopNotifications::send(quint64 number, const Notice &notice, bool serverPlaysSound) {
    const bool hasSound = !notice.soundName.isEmpty() || !notice.soundFile.isEmpty();
    const bool serverPlays = hasSound && serverPlaysSound && notice.serverMayPlaySound;
    if (hasSound && !serverPlays)
        QMetaObject::invokeMethod(
            this, [this, number] { Q_EMIT soundLeft(number); }, Qt::QueuedConnection);
    QStringList actions;
    if (notice.defaultAction)
        actions << defaultActionKey()
                << QCoreApplication::translate("DesktopNotifications", kDefaultActionLabel);
    for (const auto &[key, label] : notice.actions)
        actions << key << label;
    const QDBusPendingCall call =
        m_server->Notify(notice.appName, 0, notice.appIcon, notice.summary, notice.body, actions,
                         hintsOf(notice, serverPlays), notice.expireTimeout);
    const QString summary = notice.summary;
    auto answered = [this, number, summary](QDBusPendingCallWatcher *watcher) {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            const QDBusError error = reply.error();
            if (!isNoServer(error.type()))
                qWarning(kRefusedMessage, qPrintable(summary), qPrintable(error.message()));
            Q_EMIT notShown(number, error.message());
            return;
        }
        remember(reply.value(), number);
        Q_EMIT shown(number, reply.value());
    };
    connect(new QDBusPendingCallWatcher(call, this), &QDBusPendingCallWatcher::finished, this, answered);
}

void DesktopNotifications::serverInvokedAction(uint id, const QString &actionKey) {
    const auto found = m_shownNotices.constFind(id);
    if (found == m_shownNotices.cend())
        return; // another program's notice
    Q_EMIT actionInvoked(*found, actionKey);
}

void DesktopNotifications::serverClosed(uint id, uint reason) {
    const auto found = m_shownNotices.constFind(id);
    if (found == m_shownNotices.cend())
        return;
    const quint64 number = *found;
    m_shownNotices.erase(found);
    Q_EMIT closed(number, reason);
    Q_EMIT forgotten(number);
}

void DesktopNotifications::remember(uint id, quint64 number) {
    // A server may give an id again once it closed the notice that had it: the older notice is gone then.
    if (const auto old = m_shownNotices.constFind(id); old != m_shownNotices.cend()) {
        const quint64 replaced = *old;
        m_shownNotices.erase(old);
        Q_EMIT forgotten(replaced);
    }
    if (m_shownNotices.size() >= kMostRemembered) {
        // The oldest has the lowest number; a hundred entries are looked at only when the list is full.
        auto oldest = m_shownNotices.begin();
        for (auto it = m_shownNotices.begin(); it != m_shownNotices.end(); ++it) {
            if (*it < *oldest)
                oldest = it;
        }
        const quint64 dropped = *oldest;
        m_shownNotices.erase(oldest);
        Q_EMIT forgotten(dropped);
    }
    m_shownNotices.insert(id, number);
}
