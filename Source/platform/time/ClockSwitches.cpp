#include "platform/time/ClockSwitches.h"

#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QtDebug>

#define G_SETTINGS_ENABLE_BACKEND // the key file a test gives in place of dconf
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <memory>

namespace {

constexpr char kSchema[] = "org.gnome.desktop.interface";
constexpr char kSchemaPath[] = "/org/gnome/desktop/interface/";
constexpr char kDconfInterface[] = "ca.desrt.dconf.Writer";
constexpr char kDconfPath[] = "/ca/desrt/dconf/Writer/user";

constexpr char kDamagedMessage[] =
    "The desktop clock's settings file %s is damaged (%s): all its switches read as off.";

constexpr char kSecondsKey[] = "clock-show-seconds";
constexpr char kWeekdayKey[] = "clock-show-weekday";
constexpr char kFormatKey[] = "clock-format";

// GLib's objects, unreferenced when they go.
struct GUnref {
    void operator()(GSettingsSchemaSource *source) const { g_settings_schema_source_unref(source); }
    void operator()(GSettingsSchema *schema) const { g_settings_schema_unref(schema); }
    void operator()(GSettingsSchemaKey *key) const { g_settings_schema_key_unref(key); }
    void operator()(GSettings *settings) const { g_object_unref(settings); }
    void operator()(GSettingsBackend *backend) const { g_object_unref(backend); }
    void operator()(gchar *text) const { g_free(text); }
};
template <typename T> using GOwned = std::unique_ptr<T, GUnref>;

// Whether the schema holds `key` with values of the GVariant type `type` ("b", "s"): a key of another type
// would make GSettings complain and give nothing worth reading.
bool hasKeyOfType(GSettingsSchema *schema, const char *key, const char *type) {
    if (!g_settings_schema_has_key(schema, key))
        return false;
    const GOwned<GSettingsSchemaKey> schemaKey(g_settings_schema_get_key(schema, key));
    return g_variant_type_equal(g_settings_schema_key_get_value_type(schemaKey.get()), G_VARIANT_TYPE(type));
}

// The clock's keys of org.gnome.desktop.interface through GSettings, the way the desktop's own clock reads
// them: the user's values, or the schema's defaults. Nothing when the schema is not installed (a desktop
// without GNOME's schemas) or holds none of the keys. g_settings_new would end the process on a missing
// schema, so the schema is looked up first.
std::optional<QVariantMap> readDesktopSettings(const QString &schemaFolder, const QString &keyFile) {
    GOwned<GSettingsSchemaSource> own;
    if (!schemaFolder.isEmpty())
        own.reset(g_settings_schema_source_new_from_directory(QFile::encodeName(schemaFolder).constData(),
                                                              nullptr, TRUE, nullptr));
    // The default source is nothing when no schema is installed at all.
    GSettingsSchemaSource *source =
        schemaFolder.isEmpty() ? g_settings_schema_source_get_default() : own.get();
    if (!source)
        return std::nullopt;
    const GOwned<GSettingsSchema> schema(g_settings_schema_source_lookup(source, kSchema, TRUE));
    if (!schema)
        return std::nullopt;
    const bool hasSeconds = hasKeyOfType(schema.get(), kSecondsKey, "b");
    const bool hasWeekday = hasKeyOfType(schema.get(), kWeekdayKey, "b");
    const bool hasFormat = hasKeyOfType(schema.get(), kFormatKey, "s");
    if (!hasSeconds && !hasWeekday && !hasFormat)
        return std::nullopt;
    GOwned<GSettingsBackend> backend;
    if (!keyFile.isEmpty())
        backend.reset(g_keyfile_settings_backend_new(QFile::encodeName(keyFile).constData(), "/", nullptr));
    const GOwned<GSettings> settings(g_settings_new_full(schema.get(), backend.get(), nullptr));
    const auto on = [&](bool has, const char *key) {
        return has && g_settings_get_boolean(settings.get(), key);
    };
    const GOwned<gchar> format(hasFormat ? g_settings_get_string(settings.get(), kFormatKey) : nullptr);
    return QVariantMap{{QString::fromLatin1(ClockSwitches::kDisplaySeconds), on(hasSeconds, kSecondsKey)},
                       {QString::fromLatin1(ClockSwitches::kShowDay), on(hasWeekday, kWeekdayKey)},
                       {QString::fromLatin1(ClockSwitches::kAppendAMPM), qstrcmp(format.get(), "12h") == 0}};
}

// Whether a dconf change of `path` (a key, or a folder ending in '/') may touch the clock's keys.
bool touchesClockKeys(const QString &path) {
    const QString clockKeys = QString::fromLatin1(kSchemaPath) + QStringLiteral("clock-");
    return path.startsWith(clockKeys) || (path.endsWith(u'/') && clockKeys.startsWith(path));
}

} // namespace

ClockSwitches &ClockSwitches::shared() {
    // Kept to the end of the process, like the application's clock that reads it.
    static ClockSwitches *const instance = new ClockSwitches(menuBarClockPath());
    return *instance;
}

QString ClockSwitches::menuBarClockPath() {
    return UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist");
}

std::optional<QVariantMap> ClockSwitches::read() {
    return shared().switches();
}

ClockSwitches::ClockSwitches(QString menuBarClockFile, QString schemaFolder, QString keyFile, QObject *parent)
    : QObject(parent)
    , m_file(std::move(menuBarClockFile))
    , m_schemaFolder(std::move(schemaFolder))
    , m_keyFile(std::move(keyFile))
    , m_dconfFolder(UserDefaults::preferencesFolder() + QStringLiteral("/dconf"))
    , m_fileWatch(std::make_unique<FileWatch>(m_file)) {}

ClockSwitches::~ClockSwitches() {
    if (m_watching) {
        QDBusConnection::sessionBus().disconnect(
            QString(), QString::fromLatin1(kDconfPath), QString::fromLatin1(kDconfInterface),
            QStringLiteral("Notify"), this, SLOT(dconfNotified(QDBusMessage)));
    }
}

std::optional<QVariantMap> ClockSwitches::switches() {
    watchIfPossible();
    // The file is looked at (one stat) only when its watch has seen a change, or cannot watch.
    const uint64_t count = m_fileWatch->changeCount();
    if (!m_fileStamp || count != m_fileWatchCount || m_fileMayHaveChanged || !m_fileWatch->watching()) {
        m_fileWatchCount = count;
        m_fileMayHaveChanged = false;
        readFileIfChanged(FileStamp::of(m_file));
    }
    if (m_fileStamp->exists())
        return m_fileSwitches;
    return desktopSwitches();
}

void ClockSwitches::readFileIfChanged(const FileStamp &stamp) {
    if (m_fileStamp && *m_fileStamp == stamp)
        return;
    m_fileStamp = stamp;
    m_fileSwitches.reset();
    if (!stamp.exists())
        return;
    PropertyList::DictionaryResult read = PropertyList::readDictionaryFile(m_file);
    if (read.status == PropertyList::Status::Ok)
        m_fileSwitches = std::move(read.dictionary);
    else if (read.status != PropertyList::Status::Missing)
        qWarning(kDamagedMessage, qPrintable(QDir::toNativeSeparators(m_file)), qPrintable(read.problem));
}

std::optional<QVariantMap> ClockSwitches::desktopSwitches() {
    if (!m_desktopKnown) {
        m_desktopKnown = true;
        ++m_desktopReads;
        m_desktopSwitches = readDesktopSettings(m_schemaFolder, m_keyFile);
    }
    return m_desktopSwitches;
}

void ClockSwitches::watchIfPossible() {
    if (m_watching || !QCoreApplication::instance())
        return;
    m_watching = true;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ClockSwitches::folderChanged);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &ClockSwitches::folderChanged);
    updateWatchedPaths();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.connect(QString(), QString::fromLatin1(kDconfPath), QString::fromLatin1(kDconfInterface),
                    QStringLiteral("Notify"), this, SLOT(dconfNotified(QDBusMessage)));
    }
    m_announced = switches();
}

// A watch ends when its file is replaced or removed, and a folder can only be watched once it exists; so the
// list is brought up to date after every change. Until the preferences folder exists (a brand-new account),
// the nearest folder above it that does is watched, so that its appearance is seen.
QStringList ClockSwitches::updateWatchedPaths() {
    const QString folder = QFileInfo(m_file).absolutePath();
    QStringList wanted{folder, m_file, m_dconfFolder};
    QString above = folder;
    while (!QFileInfo::exists(above) && QFileInfo(above).path() != above)
        above = QFileInfo(above).path();
    if (above != folder)
        wanted << above;
    QStringList added;
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    for (const QString &path : wanted) {
        if (!watched.contains(path) && QFileInfo::exists(path))
            added << path;
    }
    if (!added.isEmpty())
        m_watcher->addPaths(added);
    return added;
}

void ClockSwitches::folderChanged(const QString &path) {
    // This watcher's word may come before the file watch's count has moved: look at the file in any case.
    m_fileMayHaveChanged = true;
    const QStringList added = updateWatchedPaths();
    // The preferences folder changes for many reasons (every write of Tindral.plist); only a change in
    // dconf's folder, or its appearance, is worth reading the desktop's settings again.
    if (path == m_dconfFolder || added.contains(m_dconfFolder))
        m_desktopKnown = false;
    announceIfChanged();
}

void ClockSwitches::dconfNotified(const QDBusMessage &message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2)
        return;
    const QString prefix = arguments[0].toString();
    const QStringList changes = arguments[1].toStringList();
    bool relevant = changes.isEmpty() && touchesClockKeys(prefix);
    for (const QString &change : changes)
        relevant = relevant || touchesClockKeys(prefix + change);
    if (relevant)
        desktopMayHaveChanged();
}

void ClockSwitches::desktopMayHaveChanged() {
    m_desktopKnown = false;
    announceIfChanged();
}

void ClockSwitches::announceIfChanged() {
    const std::optional<QVariantMap> now = switches();
    if (now == m_announced)
        return;
    m_announced = now;
    Q_EMIT changed();
}
