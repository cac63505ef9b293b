/*
 * Acts as the status notifier watcher and a reading panel on a private session-bus connection.
 * RegisterStatusNotifierItem turns each registration into a "busname/path" entry in m_items,
 * watches that bus name for disappearance, and subscribes once per bus name to the item, menu and
 * properties signals, which recordSignal keeps. forgetEntry, forgetService, stopWatcher and
 * emptyItemList take entries back out and drop a bus name's subscriptions once its last entry is
 * gone; announceList then publishes the list as PropertiesChanged. Reads resolve an item through
 * addressOf, call it asynchronously, wait in a local event loop in waitFor, check the reply
 * signature and decode the structures here. waitUntil runs a nested event loop that rechecks its
 * condition on each registration, unregistration or recorded signal until the timeout.
 */
#include "TestPanelHost.h"

#include "dbusmenuinterface.h"
#include "platform/statusarea/StatusItemDBusTypes.h"
#include "statusnotifieriteminterface.h"
#include "statusnotifierwatcheradaptor.h"

#include <QAtomicInt>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString screenSaverService = QStringLiteral("org.gnome.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/gnome/ScreenSaver");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Only callAndWait passes this timeout; menu calls made through DBusMenuInterface keep that
// proxy's own timeout.
constexpr int callTimeoutMs = 5000;
// Qt D-Bus follows signals one interface at a time: these are all an item and its menu may send on.
const QStringList signalInterfaces = {QString::fromLatin1(StatusNotifierItemInterface::staticInterfaceName()),
                                      QString::fromLatin1(DBusMenuInterface::staticInterfaceName()),
                                      QStringLiteral("org.freedesktop.DBus.Properties")};

// Reads an a(iiay) from wherever the argument currently stands, without opening a structure, so
// the tooltip decoder can call it in the middle of its own structure.
QList<TestPanelHost::Picture> decodePictures(const QDBusArgument &argument) {
    QList<TestPanelHost::Picture> pictures;
    argument.beginArray();
    while (!argument.atEnd()) {
        TestPanelHost::Picture picture;
        argument.beginStructure();
        argument >> picture.width >> picture.height >> picture.argb;
        argument.endStructure();
        pictures.append(picture);
    }
    argument.endArray();
    return pictures;
}

// Fields are read in the order of (sa(iiay)ss): icon name, the nested picture array, then title
// and text; reading them in another order would desynchronise the argument.
TestPanelHost::ToolTip decodeToolTip(const QDBusArgument &argument) {
    TestPanelHost::ToolTip toolTip;
    argument.beginStructure();
    argument >> toolTip.iconName;
    toolTip.pictures = decodePictures(argument);
    argument >> toolTip.title >> toolTip.text;
    argument.endStructure();
    return toolTip;
}

// A property value as panels take it: the structured ones decoded when their signature is the protocol's,
// left as they came otherwise (so that a test sees the wrong type).
QVariant decodeItemValue(const QVariant &value) {
    // Plain values (strings, ints, object paths) arrive already converted; only structured ones
    // are still a QDBusArgument.
    if (!value.canConvert<QDBusArgument>())
        return value;
    const QDBusArgument argument = value.value<QDBusArgument>();
    const QString signature = argument.currentSignature();
    if (signature == QLatin1String("a(iiay)"))
        return QVariant::fromValue(decodePictures(argument));
    if (signature == QLatin1String("(sa(iiay)ss)"))
        return QVariant::fromValue(decodeToolTip(argument));
    return value;
}

// Decodes (ia{sv}av) recursively: each element of the av is a variant wrapping another (ia{sv}av).
// After the tree is read, the typed fields are derived from the property map with the dbusmenu
// defaults, so an entry sending no "type", "enabled" or "visible" reads as standard, enabled and
// visible.
TestPanelHost::MenuEntry decodeLayout(const QDBusArgument &argument) {
    TestPanelHost::MenuEntry entry;
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        entry.children.append(decodeLayout(child.variant().value<QDBusArgument>()));
    }
    argument.endArray();
    argument.endStructure();

    const QVariantMap &p = entry.properties;
    entry.label = p.value(QStringLiteral("label")).toString();
    entry.text = TestPanelHost::textOfLabel(entry.label);
    entry.type = p.value(QStringLiteral("type"), QStringLiteral("standard")).toString();
    entry.enabled = p.value(QStringLiteral("enabled"), true).toBool();
    entry.visible = p.value(QStringLiteral("visible"), true).toBool();
    entry.iconData = p.value(QStringLiteral("icon-data")).toByteArray();
    // The presence of "icon-name" is enough, so an entry sending icon-name "" still counts as
    // having an icon.
    entry.hasIcon = !entry.iconData.isEmpty() || p.contains(QStringLiteral("icon-name"));
    entry.childrenDisplay = p.value(QStringLiteral("children-display")).toString();
    return entry;
}

// Decodes a(ia{sv}); when an id appears twice, the later properties replace the earlier ones.
QMap<int, QVariantMap> decodeItemProperties(const QDBusArgument &argument) {
    QMap<int, QVariantMap> items;
    argument.beginArray();
    while (!argument.atEnd()) {
        int id = 0;
        QVariantMap properties;
        argument.beginStructure();
        argument >> id >> properties;
        argument.endStructure();
        items.insert(id, properties);
    }
    argument.endArray();
    return items;
}

} // namespace

// Depth-first, the entry itself before its children and each child's subtree before the next
// child. It compares the shown text, so find("Quit") matches a label "_Quit".
const TestPanelHost::MenuEntry *TestPanelHost::MenuEntry::find(const QString &wanted) const {
    if (text == wanted)
        return this;
    for (const MenuEntry &child : children)
        if (const MenuEntry *found = child.find(wanted))
            return found;
    return nullptr;
}

// Same order as find; the root returned by GetLayout(0) matches findId(0).
const TestPanelHost::MenuEntry *TestPanelHost::MenuEntry::findId(int wanted) const {
    if (id == wanted)
        return this;
    for (const MenuEntry &child : children)
        if (const MenuEntry *found = child.findId(wanted))
            return found;
    return nullptr;
}

// Separators show as "-" whatever their label; invisible children are listed as well.
QStringList TestPanelHost::MenuEntry::childTexts() const {
    QStringList texts;
    for (const MenuEntry &child : children)
        texts.append(child.type == QLatin1String("separator") ? QStringLiteral("-") : child.text);
    return texts;
}

// Trace of "_Save__As": the first '_' is followed by 'S', so it is dropped; "Save" is copied; at
// "__" the second '_' is appended and skipped; "As" is copied, giving "Save_As". A lone '_' at the
// end is dropped as well.
QString TestPanelHost::textOfLabel(const QString &label) {
    QString text;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) != QLatin1Char('_'))
            text += label.at(i);
        else if (i + 1 < label.size() && label.at(i + 1) == QLatin1Char('_'))
            text += label.at(++i);
    }
    return text;
}

// m_connectionName is declared before m_connection, so it is initialised first, which connectToBus
// needs. The static counter gives each host in the process a distinct connection name, e.g. the
// first is "tindral-test-panel-host-0".
TestPanelHost::TestPanelHost(QObject *parent)
    : QObject(parent)
    , m_connectionName([] {
        static QAtomicInt number;
        return QStringLiteral("tindral-test-panel-host-%1").arg(number.fetchAndAddRelaxed(1));
    }())
    , m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName)) {
    // The generated proxies carry the protocol's structures; a host without an item in its process needs them
    // too.
    m_clock.start();
    registerStatusItemDBusTypes();
    qRegisterMetaType<Picture>();
    qRegisterMetaType<ToolTip>();
    // Parented to this host, the adaptor is created even without a bus; it forwards the watcher's
    // methods and properties to this object.
    new StatusNotifierWatcherAdaptor(this);
    // Without a bus, nothing is registered and m_itemWatch stays null; startWatcher and
    // queueForWatcher then return false.
    if (!m_connection.isConnected()) {
        m_lastError = m_connection.lastError().message();
        return;
    }
    // ExportAdaptors exposes only the watcher interface of the adaptor, not this object's own
    // slots or signals.
    m_connection.registerObject(watcherPath, this, QDBusConnection::ExportAdaptors);
    // Starts with no watched names; each registration adds its bus name, so forgetService runs
    // when that name leaves the bus.
    m_itemWatch =
        new QDBusServiceWatcher(QString(), m_connection, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_itemWatch, &QDBusServiceWatcher::serviceUnregistered, this, &TestPanelHost::forgetService);
}

// stopWatcher runs while the connection still exists, so items are forgotten and the host signal
// is emitted before the private connection is closed by name.
TestPanelHost::~TestPanelHost() {
    stopWatcher();
    m_connection.unregisterObject(watcherPath);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

// Asks for the name without queueing, so it fails at once while another connection owns it.
bool TestPanelHost::startWatcher() {
    if (m_watching)
        return true;
    if (!m_connection.isConnected() || !m_connection.registerService(watcherService)) {
        m_lastError = m_connection.lastError().message();
        return false;
    }
    m_watching = true;
    Q_EMIT StatusNotifierHostRegistered();
    return true;
}

// Both ServiceRegistered and InQueue count as success, and m_watching is set in either case, so
// registrations that reach this object while it is still queued are accepted. No
// StatusNotifierHostRegistered is emitted here.
bool TestPanelHost::queueForWatcher() {
    if (m_watching)
        return true;
    if (!m_connection.isConnected())
        return false;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_connection.interface()->registerService(watcherService, QDBusConnectionInterface::QueueService,
                                                  QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() == QDBusConnectionInterface::ServiceNotRegistered) {
        m_lastError = reply.error().message();
        return false;
    }
    m_watching = true;
    return true;
}

// m_watching is cleared first, so the forgetService calls below send no PropertiesChanged from a
// host that is no longer the watcher. The list is copied because forgetService removes entries;
// once a bus name has been forgotten, its later entries are no longer found.
void TestPanelHost::stopWatcher() {
    if (!m_watching)
        return;
    m_watching = false;
    m_connection.unregisterService(watcherService);
    const QStringList items = m_items;
    for (const QString &item : items)
        if (const auto address = addressOf(item))
            forgetService(address->service);
    Q_EMIT StatusNotifierHostUnregistered();
}

// Only a call arriving over the bus proceeds, because message() and sendErrorReply need a bus
// context.
void TestPanelHost::RegisterStatusNotifierItem(const QString &service) {
    if (!calledFromDBus())
        return;
    // A call sent while this host was the watcher may arrive after it stopped; a panel that has quit would
    // not answer it either.
    if (!m_watching) {
        sendErrorReply(QDBusError::Failed, QStringLiteral("This host is no longer the watcher"));
        return;
    }
    if (m_refusingItems) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Items are refused here"));
        return;
    }
    Address address;
    // An argument starting with '/' is an object path on the caller's unique name; anything else
    // is a bus name with the default path. From ":1.42", "/org/x/Item" gives ":1.42/org/x/Item";
    // "org.example.App" gives "org.example.App/StatusNotifierItem".
    if (service.startsWith(QLatin1Char('/')))
        address = Address{message().service(), service};
    else
        address = Address{service, QStringLiteral("/StatusNotifierItem")};
    if (address.service.isEmpty()) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No bus name for the item"));
        return;
    }
    const QString entry = address.service + address.path;
    // A repeated registration gets an empty success reply but emits nothing and adds no
    // registration time, so waitForRegistrations counts only new entries.
    if (m_items.contains(entry))
        return;
    // Signal subscriptions are made per bus name; a second path under the same name reuses them,
    // since subscribing again would record each signal twice.
    const bool hooked = std::any_of(m_items.cbegin(), m_items.cend(), [&](const QString &item) {
        return item.startsWith(address.service + QLatin1Char('/'));
    });
    m_items.append(entry);
    m_registrationTimes.append(m_clock.elapsed());
    m_itemWatch->addWatchedService(address.service);
    if (!hooked)
        for (const QString &interface : signalInterfaces)
            m_connection.connect(address.service, QString(), interface, QString(), this,
                                 SLOT(recordSignal(QDBusMessage)));
    Q_EMIT StatusNotifierItemRegistered(entry);
    announceList();
    // A negative count is never decremented and so drops every registration; a positive one counts
    // down to zero.
    if (m_dropsLeft != 0) {
        if (m_dropsLeft > 0)
            --m_dropsLeft;
        // The entry may already be gone by then (its name left the bus or the watcher stopped); a
        // drop time is recorded only when the entry is actually removed.
        QTimer::singleShot(m_dropAfterMs, this, [this, entry] {
            if (!m_items.contains(entry))
                return;
            m_dropTimes.append(m_clock.elapsed());
            forgetEntry(entry);
            announceList();
        });
    }
}

void TestPanelHost::setDroppingRegistrations(int count, int afterMs) {
    m_dropsLeft = count;
    m_dropAfterMs = afterMs;
}

// Unlike forgetEntry, this emits no StatusNotifierItemUnregistered; only the changed list goes
// out.
void TestPanelHost::emptyItemList() {
    const QStringList items = m_items;
    for (const QString &item : items) {
        m_items.removeAll(item);
        if (const auto address = addressOf(item)) {
            m_itemWatch->removeWatchedService(address->service);
            for (const QString &interface : signalInterfaces)
                m_connection.disconnect(address->service, QString(), interface, QString(), this,
                                        SLOT(recordSignal(QDBusMessage)));
        }
    }
    announceList();
}

// m_listReads is mutable so that this const getter can count the reads the adaptor makes.
QStringList TestPanelHost::listedItems() const {
    // Read through the adaptor only: tests read registeredItems().
    ++m_listReads;
    return m_listingNothing ? QStringList() : m_items;
}

// Arguments follow PropertiesChanged's sa{sv}as: interface, changed values, and an empty list of
// invalidated names. Nothing is sent while this host is not the watcher.
void TestPanelHost::announceList() {
    if (!m_watching)
        return;
    QDBusMessage changed =
        QDBusMessage::createSignal(watcherPath, propertiesInterface, QStringLiteral("PropertiesChanged"));
    changed << watcherInterface
            << QVariantMap{{QStringLiteral("RegisteredStatusNotifierItems"),
                            m_listingNothing ? QStringList() : m_items}}
            << QStringList();
    m_connection.send(changed);
}

// Only the name is taken; no object is registered at screenSaverPath, so the host can only send
// ActiveChanged.
bool TestPanelHost::startScreenSaver() {
    if (!m_connection.registerService(screenSaverService)) {
        m_lastError = m_connection.lastError().message();
        return false;
    }
    return true;
}

// The signal's interface is the same string as the bus name, sent from the screen saver's object
// path.
void TestPanelHost::sendScreenSaverActive(bool active) {
    QDBusMessage signal =
        QDBusMessage::createSignal(screenSaverPath, screenSaverService, QStringLiteral("ActiveChanged"));
    signal << active;
    m_connection.send(signal);
}

// Hosts that register are ignored; IsStatusNotifierHostRegistered reflects only whether this host
// is watching.
void TestPanelHost::RegisterStatusNotifierHost(const QString &service) {
    Q_UNUSED(service);
}

// Removes a single entry; the bus name's watch and subscriptions are dropped only when no other
// path under that name remains. The caller sends the changed list.
void TestPanelHost::forgetEntry(const QString &entry) {
    const auto address = addressOf(entry);
    if (!address || !m_items.contains(entry))
        return;
    m_items.removeAll(entry);
    Q_EMIT StatusNotifierItemUnregistered(entry);
    const bool others = std::any_of(m_items.cbegin(), m_items.cend(), [&](const QString &item) {
        return item.startsWith(address->service + QLatin1Char('/'));
    });
    if (!others) {
        m_itemWatch->removeWatchedService(address->service);
        for (const QString &interface : signalInterfaces)
            m_connection.disconnect(address->service, QString(), interface, QString(), this,
                                    SLOT(recordSignal(QDBusMessage)));
    }
}

// Walking backwards keeps takeAt from shifting entries not yet visited. The trailing '/' in the
// prefix stops ":1.4" from matching ":1.42/...". The list is announced only when something was
// actually removed.
void TestPanelHost::forgetService(const QString &service) {
    bool any = false;
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        if (m_items.at(i).startsWith(service + QLatin1Char('/'))) {
            const QString entry = m_items.takeAt(i);
            any = true;
            Q_EMIT StatusNotifierItemUnregistered(entry);
        }
    }
    if (any) {
        m_itemWatch->removeWatchedService(service);
        for (const QString &interface : signalInterfaces)
            m_connection.disconnect(service, QString(), interface, QString(), this,
                                    SLOT(recordSignal(QDBusMessage)));
        announceList();
    }
}

// Receives every signal the subscribed bus names send on the three interfaces; signalReceived
// wakes waitUntil.
void TestPanelHost::recordSignal(const QDBusMessage &message) {
    m_signals.append(message);
    Q_EMIT signalReceived(message);
}

int TestPanelHost::signalCount(const QString &member) const {
    return int(std::count_if(m_signals.cbegin(), m_signals.cend(),
                             [&](const QDBusMessage &message) { return message.member() == member; }));
}

// The first check skips the event loop when the condition already holds. The loop re-evaluates the
// condition on each of the three signals, and the timer ends it regardless, so the final check
// gives the result. The lambdas use the loop as context, so they are disconnected when it goes out
// of scope.
bool TestPanelHost::waitUntil(const std::function<bool()> &condition, int timeoutMs) {
    if (condition())
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (condition())
            loop.quit();
    };
    connect(this, &TestPanelHost::StatusNotifierItemRegistered, &loop, check);
    connect(this, &TestPanelHost::StatusNotifierItemUnregistered, &loop, check);
    connect(this, &TestPanelHost::signalReceived, &loop, check);
    timeout.start(timeoutMs);
    loop.exec();
    return condition();
}

// Counts listed entries, which drops reduce; waitForRegistrations counts registrations ever taken.
// After one registration dropped, for example, m_items has 0 entries while m_registrationTimes has
// 1.
bool TestPanelHost::waitForItems(int count, int timeoutMs) {
    return waitUntil([&] { return m_items.size() >= count; }, timeoutMs);
}

bool TestPanelHost::waitForRegistrations(int count, int timeoutMs) {
    return waitUntil([&] { return m_registrationTimes.size() >= count; }, timeoutMs);
}

bool TestPanelHost::waitForNoItems(int timeoutMs) {
    return waitUntil([&] { return m_items.isEmpty(); }, timeoutMs);
}

bool TestPanelHost::waitForSignals(const QString &member, int count, int timeoutMs) {
    return waitUntil([&] { return signalCount(member) >= count; }, timeoutMs);
}

// An empty item means the first registered one; with none registered, value(0) is empty, no slash
// is found, and the error says so. A bus name contains no '/', so the first slash starts the path:
// ":1.42/StatusNotifierItem" gives ":1.42" and "/StatusNotifierItem". A slash at 0 would leave an
// empty name, so it is refused too.
std::optional<TestPanelHost::Address> TestPanelHost::addressOf(const QString &item) {
    const QString entry = item.isEmpty() ? m_items.value(0) : item;
    const qsizetype slash = entry.indexOf(QLatin1Char('/'));
    if (slash <= 0) {
        m_lastError = item.isEmpty() ? QStringLiteral("no item is registered")
                                     : QStringLiteral("not an item: %1").arg(item);
        return std::nullopt;
    }
    return Address{entry.left(slash), entry.mid(slash)};
}

// The nested loop lets an item on the same thread answer while this waits. An error reply and a
// reply with an unexpected signature both give nullopt with lastError set; an empty expected
// signature requires a reply without arguments.
std::optional<QDBusMessage> TestPanelHost::waitFor(const QDBusPendingCall &call,
                                                   const QString &expectedSignature) {
    QDBusPendingCallWatcher watcher(call);
    if (!watcher.isFinished()) {
        QEventLoop loop;
        connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QDBusMessage reply = watcher.reply();
    if (reply.type() != QDBusMessage::ReplyMessage) {
        m_lastError = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
        return std::nullopt;
    }
    if (reply.signature() != expectedSignature) {
        m_lastError = QStringLiteral("reply signature \"%1\", expected \"%2\"")
                          .arg(reply.signature(), expectedSignature);
        return std::nullopt;
    }
    return reply;
}

// The explicit timeout ends a call to a silent item with an error reply instead of leaving the
// loop in waitFor waiting.
std::optional<QDBusMessage> TestPanelHost::callAndWait(const QDBusMessage &call,
                                                       const QString &expectedSignature) {
    return waitFor(m_connection.asyncCall(call, callTimeoutMs), expectedSignature);
}

std::optional<QVariant> TestPanelHost::itemProperty(const QString &item, const QString &name) {
    const auto address = addressOf(item);
    if (!address)
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(address->service, address->path, propertiesInterface,
                                                       QStringLiteral("Get"));
    call << QString::fromLatin1(StatusNotifierItemInterface::staticInterfaceName()) << name;
    const auto reply = callAndWait(call, QStringLiteral("v"));
    if (!reply)
        return std::nullopt;
    // Get answers with a variant; it is unwrapped before the structured values are decoded.
    return decodeItemValue(reply->arguments().value(0).value<QDBusVariant>().variant());
}

std::optional<QVariantMap> TestPanelHost::itemProperties(const QString &item) {
    const auto address = addressOf(item);
    if (!address)
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(address->service, address->path, propertiesInterface,
                                                       QStringLiteral("GetAll"));
    call << QString::fromLatin1(StatusNotifierItemInterface::staticInterfaceName());
    const auto reply = callAndWait(call, QStringLiteral("a{sv}"));
    if (!reply)
        return std::nullopt;
    QVariantMap properties;
    // The a{sv} arrives as a QDBusArgument and has to be demarshalled into the map before each
    // value can be decoded.
    reply->arguments().value(0).value<QDBusArgument>() >> properties;
    for (auto it = properties.begin(); it != properties.end(); ++it)
        *it = decodeItemValue(*it);
    return properties;
}

// A failed read gives an empty string; lastError tells it apart from an empty label.
QString TestPanelHost::label(const QString &item) {
    return itemProperty(item, QStringLiteral("XAyatanaLabel")).value_or(QVariant()).toString();
}

QString TestPanelHost::labelGuide(const QString &item) {
    return itemProperty(item, QStringLiteral("XAyatanaLabelGuide")).value_or(QVariant()).toString();
}

QDBusObjectPath TestPanelHost::menuPath(const QString &item) {
    return itemProperty(item, QStringLiteral("Menu")).value_or(QVariant()).value<QDBusObjectPath>();
}

// lastError is overwritten only when the read succeeded but gave another type; a failed read keeps
// itemProperty's error.
std::optional<QList<TestPanelHost::Picture>> TestPanelHost::iconPixmap(const QString &item) {
    const auto value = itemProperty(item, QStringLiteral("IconPixmap"));
    if (!value || !value->canConvert<QList<Picture>>()) {
        if (value)
            m_lastError = QStringLiteral("IconPixmap is not a(iiay)");
        return std::nullopt;
    }
    return value->value<QList<Picture>>();
}

std::optional<TestPanelHost::ToolTip> TestPanelHost::toolTip(const QString &item) {
    const auto value = itemProperty(item, QStringLiteral("ToolTip"));
    if (!value || !value->canConvert<ToolTip>()) {
        if (value)
            m_lastError = QStringLiteral("ToolTip is not (sa(iiay)ss)");
        return std::nullopt;
    }
    return value->value<ToolTip>();
}

// Only whether the item answered matters; the value of Id is discarded.
bool TestPanelHost::sync(const QString &item) {
    return itemProperty(item, QStringLiteral("Id")).has_value();
}

// Makes two round trips: the Menu property first, then GetLayout with an empty property list,
// which asks for all properties. The first reply argument is the revision, the second the tree.
std::optional<TestPanelHost::MenuEntry> TestPanelHost::menuLayout(const QString &item, int parentId,
                                                                  int depth, uint *revision) {
    const auto address = addressOf(item);
    if (!address)
        return std::nullopt;
    const QDBusObjectPath path = menuPath(item);
    if (path.path().isEmpty())
        return std::nullopt;
    DBusMenuInterface menu(address->service, path.path(), m_connection);
    const auto reply = waitFor(menu.GetLayout(parentId, depth, {}), QStringLiteral("u(ia{sv}av)"));
    if (!reply)
        return std::nullopt;
    if (revision)
        *revision = reply->arguments().value(0).toUInt();
    return decodeLayout(reply->arguments().value(1).value<QDBusArgument>());
}

std::optional<QMap<int, QVariantMap>>
TestPanelHost::groupProperties(const QString &item, const QList<int> &ids, const QStringList &names) {
    const auto address = addressOf(item);
    if (!address)
        return std::nullopt;
    DBusMenuInterface menu(address->service, menuPath(item).path(), m_connection);
    // ids and names are passed through unchanged; the default empty names asks the item for every
    // property.
    const auto reply = waitFor(menu.GetGroupProperties(ids, names), QStringLiteral("a(ia{sv})"));
    if (!reply)
        return std::nullopt;
    return decodeItemProperties(reply->arguments().value(0).value<QDBusArgument>());
}

std::optional<bool> TestPanelHost::aboutToShow(const QString &item, int id) {
    const auto address = addressOf(item);
    if (!address)
        return std::nullopt;
    DBusMenuInterface menu(address->service, menuPath(item).path(), m_connection);
    const auto reply = waitFor(menu.AboutToShow(id), QStringLiteral("b"));
    if (!reply)
        return std::nullopt;
    return reply->arguments().value(0).toBool();
}

bool TestPanelHost::sendEvent(const QString &item, int id, const QString &eventId) {
    const auto address = addressOf(item);
    if (!address)
        return false;
    DBusMenuInterface menu(address->service, menuPath(item).path(), m_connection);
    // The event carries the data 0 and timestamp 0; success means any non-error reply without
    // arguments.
    return waitFor(menu.Event(id, eventId, QDBusVariant(QVariant(0)), 0), QString()).has_value();
}

// Any other signal or signature gives an empty map, so this can be applied to every recorded
// message.
QMap<int, QVariantMap> TestPanelHost::updatedProperties(const QDBusMessage &message) {
    if (message.member() != QLatin1String("ItemsPropertiesUpdated") ||
        message.signature() != QLatin1String("a(ia{sv})a(ias)"))
        return {};
    return decodeItemProperties(message.arguments().value(0).value<QDBusArgument>());
}

QMap<int, QStringList> TestPanelHost::removedProperties(const QDBusMessage &message) {
    QMap<int, QStringList> items;
    if (message.member() != QLatin1String("ItemsPropertiesUpdated") ||
        message.signature() != QLatin1String("a(ia{sv})a(ias)"))
        return items;
    // The second argument, a(ias), pairs each id with the property names that went back to their
    // defaults.
    const QDBusArgument argument = message.arguments().value(1).value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        int id = 0;
        QStringList names;
        argument.beginStructure();
        argument >> id >> names;
        argument.endStructure();
        items.insert(id, names);
    }
    argument.endArray();
    return items;
}
