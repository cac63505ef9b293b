// busFlood COUNT [SERVICE]: sends COUNT notifications that the programs refuse, in three kinds a careless or
// hostile sender makes (arguments of the wrong signature, a lone name, an integer too large to read), as
// fast as the bus takes them; then asks SERVICE (the companion, org.tindral.TindralMenu) to come forward and
// waits for its answer, which comes once it has dealt with every notification sent before. For bench/floods.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

#include <cstdio>
#include <limits>

namespace {

constexpr char kPath[] = "/org/tindral/Notifications";
constexpr char kInterface[] = "org.tindral.Notifications";
constexpr char kSignal[] = "Notification";

QDBusMessage badNotification(int kind) {
    QDBusMessage message = QDBusMessage::createSignal(
        QString::fromLatin1(kPath), QString::fromLatin1(kInterface), QString::fromLatin1(kSignal));
    switch (kind % 3) {
    case 0:
        message << QStringLiteral("TNDAddTimer") << 7;
        break;
    case 1:
        message << QStringLiteral("TNDRemoveTimer");
        break;
    default:
        message << QStringLiteral("TNDChangeTimer")
                << QVariantMap{{QStringLiteral("rowIndex"),
                                QVariant::fromValue(std::numeric_limits<quint64>::max())}};
        break;
    }
    return message;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool read = false;
    const int count = arguments.value(1).toInt(&read);
    if (!read || count < 0) {
        std::fprintf(stderr, "usage: busFlood COUNT [SERVICE]\n");
        return 2;
    }
    const QString service = arguments.value(2, QStringLiteral("org.tindral.TindralMenu"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "busFlood: no session bus\n");
        return 1;
    }
    for (int i = 0; i < count; ++i)
        bus.send(badNotification(i));
    // The bus delivers one sender's messages in the order sent: the answer comes after the flood was read.
    const QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/tindral/SingleInstance"), QStringLiteral("org.tindral.SingleInstance"),
        QStringLiteral("Activate"));
    const QDBusMessage answer = bus.call(call, QDBus::Block, 600000);
    if (answer.type() != QDBusMessage::ReplyMessage) {
        std::fprintf(stderr, "busFlood: %s did not answer: %s\n", qPrintable(service),
                     qPrintable(answer.errorMessage()));
        return 1;
    }
    return 0;
}
