/*
 * Holds one settings dictionary file in memory and parses it again only when its FileStamp differs
 * from the last one seen. Reads go through objectForKey, which answers from the in-memory volatile
 * values first and from the parsed file second. Writes go through writeBack, which passes a change
 * function to PropertyList::updateDictionary and, on success, adopts the dictionary and stamp it
 * returns. m_generation rises on every reload, successful write and volatile change, so callers
 * can compare it to learn that something may have changed. With Follow::Watch, a FileWatch change
 * count lets generation() skip the stamp check.
 */
#include "platform/settings/UserDefaults.h"

#include "platform/settings/NumberValues.h"
#include "platform/settings/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <limits>

// Only Follow::Watch creates a watch. Without one, every generation() call checks the file's
// stamp.
UserDefaults::UserDefaults(QString path, Follow follow)
    : m_path(std::move(path)) {
    if (follow == Follow::Watch)
        m_watch = std::make_unique<FileWatch>(m_path);
}

QString UserDefaults::preferencesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString UserDefaults::standardPath() {
    return preferencesFolder() + QStringLiteral("/Tindral.plist");
}

// A function-local static, created on first use and always watched.
UserDefaults &UserDefaults::standardUserDefaults() {
    static UserDefaults defaults(standardPath(), Follow::Watch);
    return defaults;
}

namespace {

constexpr char kDamagedReadMessage[] =
    "The settings file %s is damaged (%s): its settings read as missing. The "
    "next change of a setting keeps it aside and starts a new file.";
constexpr char kNotAFileMessage[] =
    "The settings file %s cannot be read (%s): its settings read as missing, and "
    "settings cannot be changed until a file takes its place.";
constexpr char kWriteFailedMessage[] = "The settings file %s was not changed: %s.";

} // namespace

// Any stamp difference, including the file appearing or vanishing, raises the generation and drops
// the cached contents before the new read. A read that fails therefore leaves the settings reading
// as missing.
void UserDefaults::reloadIfChanged() {
    // The count is taken before the file is looked at: a change after this moves it again.
    if (m_watch)
        m_watchCount = m_watch->changeCount();
    const FileStamp stamp = FileStamp::of(m_path);
    if (m_stamp && *m_stamp == stamp)
        return;
    m_stamp = stamp;
    ++m_generation;
    m_contents.reset();
    // A link to nothing reads as missing without a word; a loop of links is read, to be told.
    if (!stamp.exists() && !QFileInfo(m_path).isSymLink())
        return;
    // Statuses other than Ok, Damaged and NotAFile leave the contents empty without a warning.
    PropertyList::DictionaryResult read = PropertyList::readDictionaryFile(m_path);
    if (read.status == PropertyList::Status::Ok)
        m_contents = std::move(read.dictionary);
    else if (read.status == PropertyList::Status::Damaged)
        qWarning(kDamagedReadMessage, qPrintable(QDir::toNativeSeparators(m_path)), qPrintable(read.problem));
    else if (read.status == PropertyList::Status::NotAFile)
        qWarning(kNotAFileMessage, qPrintable(QDir::toNativeSeparators(m_path)), qPrintable(read.problem));
}

uint64_t UserDefaults::generation() {
    // The stamp check is skipped only while a watch is active, a stamp is known and the watch's
    // count has not moved since the last reload.
    if (!m_watch || !m_stamp || !m_watch->watching() || m_watch->changeCount() != m_watchCount)
        reloadIfChanged();
    return m_generation;
}

// True when the watch has reported a change that reloadIfChanged has not yet taken in.
bool UserDefaults::fileChangeSeen() {
    return m_watch && m_watch->changeCount() != m_watchCount;
}

FileWatch *UserDefaults::fileWatch() {
    if (!m_watch)
        return nullptr;
    // Asking takes the watch into the event loop, should it have been made before the application.
    m_watch->changeCount();
    return m_watch->watching() ? m_watch.get() : nullptr;
}

std::optional<QVariantMap> UserDefaults::dictionary() {
    reloadIfChanged();
    return m_contents;
}

// Volatile values override the file's values for the same key and are answered without touching
// the file.
QVariant UserDefaults::objectForKey(const QString &key) {
    const auto found = m_volatile.constFind(key);
    if (found != m_volatile.cend())
        return *found;
    reloadIfChanged();
    if (!m_contents)
        return {};
    return m_contents->value(key);
}

qint64 UserDefaults::integerValue(const QVariant &value) {
    // A number beyond 64 bits holds at the end it passed; a value that is not a number reads as 0.
    return NumberValues::read(value, NumberValues::Reals | NumberValues::Booleans | NumberValues::LeadingText)
        .valueOrLimit(0);
}

qint64 UserDefaults::integerForKey(const QString &key) {
    return integerValue(objectForKey(key));
}

// Only strings and these numeric types are converted. Bools, dates, data, lists and missing keys
// read as an empty string.
QString UserDefaults::stringForKey(const QString &key) {
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return {};
    }
}

UserDefaults::WriteOutcome UserDefaults::writeBack(const std::function<void(QVariantMap &)> &change,
                                                   WriteMode mode) {
    PropertyList::UpdateResult result = PropertyList::updateDictionary(m_path, change, mode);
    switch (result.outcome) {
    // Written adopts the dictionary and stamp the write produced and raises the generation. Failed
    // only warns and keeps the previous cache. Skipped changes nothing.
    case WriteOutcome::Written:
        // What this write left is known; the next read need not parse it again.
        m_contents = std::move(result.dictionary);
        m_stamp = result.stamp;
        ++m_generation;
        break;
    case WriteOutcome::Failed:
        qWarning(kWriteFailedMessage, qPrintable(QDir::toNativeSeparators(m_path)),
                 qPrintable(result.problem));
        break;
    case WriteOutcome::Skipped:
        break;
    }
    return result.outcome;
}

UserDefaults::WriteOutcome UserDefaults::setObjectForKey(const QVariant &value, const QString &key,
                                                         WriteMode mode) {
    return writeBack(
        [&](QVariantMap &dictionary) {
            // An invalid QVariant stands for removal, which is how removeObjectForKey is
            // expressed.
            if (value.isValid())
                dictionary.insert(key, value);
            else
                dictionary.remove(key);
        },
        mode);
}

UserDefaults::WriteOutcome UserDefaults::setIntegerForKey(qint64 value, const QString &key, WriteMode mode) {
    return setObjectForKey(QVariant(value), key, mode);
}

UserDefaults::WriteOutcome UserDefaults::removeObjectForKey(const QString &key) {
    return setObjectForKey(QVariant(), key, WriteMode::OnlyIfFileExists);
}

// Volatile values are never written to the file. They raise the generation so that readers
// comparing it still notice the change.
void UserDefaults::setVolatileValue(const QString &key, const QVariant &value) {
    m_volatile.insert(key, value);
    ++m_generation;
}

void UserDefaults::removeVolatileValue(const QString &key) {
    m_volatile.remove(key);
    ++m_generation;
}
