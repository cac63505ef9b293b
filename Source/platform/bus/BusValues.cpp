/*
 * Converts the user info of a notification between Qt values and their D-Bus form, in both
 * directions. toBus hands the value to sendable, which recurses into lists and maps. fromBus hands
 * it to received, which unwraps QDBusVariant, object paths and signatures itself, and passes
 * QDBusArgument containers to receivedArgument, which calls received again for each element. Both
 * walks carry a path of keys and indexes so that the first refusal names its place, and every
 * integer passes through integer() to become qint64. problem must point to a string, because each
 * refusal writes through it unchecked.
 */
#include "platform/bus/BusValues.h"

#include "platform/settings/NumberValues.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace {

QString quoted(const QString &key) {
    return QStringLiteral("\"%1\"").arg(key);
}

// Builds the place named in a problem. Starting from the empty path, key "n" gives "\"n\"", and
// its third element then gives "\"n\".[2]".
QString joinPath(const QString &path, const QString &step) {
    return path.isEmpty() ? step : path + u'.' + step;
}

// At the top level the path is empty, so a message reads "the value is a …" with no place in it.
QString where(const QString &path) {
    return path.isEmpty() ? QString() : QStringLiteral(" under ") + path;
}

// An integer of any width as qint64. A refusal can only be an unsigned number above qint64's range: the bus
// would carry it, but no reader of a notification could take it.
std::optional<QVariant> integer(const QVariant &value, const QString &path, QString *problem) {
    const NumberValues::Reading reading = NumberValues::read(value);
    if (!reading.isRead()) {
        *problem = QStringLiteral("the integer%1 is too large").arg(where(path));
        return std::nullopt;
    }
    // Whatever width came in, the result is always a qint64, so readers see a single integer type.
    return QVariant(qint64(*reading.value));
}

std::optional<QVariant> sendable(const QVariant &value, const QString &path, QString *problem) {
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QByteArray:
        return value;
    // The bus has no single-precision real, so a float is widened to a double.
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return integer(value, path, problem);
    case QMetaType::QVariantList:
    // toList turns each string of a QStringList into a string variant, so a string list is sent as
    // a plain list.
    case QMetaType::QStringList: {
        QVariantList list;
        const QVariantList items = value.toList();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The index is the element's position, and the first element that cannot be sent ends
            // the whole conversion.
            auto item = sendable(items[i], joinPath(path, QStringLiteral("[%1]").arg(i)), problem);
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        return list;
    }
    case QMetaType::QVariantMap:
    // A hash goes through toMap, so it is sent as a key-sorted QVariantMap, just as a map is.
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantMap items = value.toMap();
        for (auto it = items.cbegin(); it != items.cend(); ++it) {
            auto item = sendable(it.value(), joinPath(path, quoted(it.key())), problem);
            if (!item)
                return std::nullopt;
            map.insert(it.key(), *item);
        }
        return map;
    }
    // An invalid QVariant, one holding no value at all, takes this case.
    case QMetaType::UnknownType:
        *problem = QStringLiteral("there is no value%1").arg(where(path));
        return std::nullopt;
    // Any type not listed above, such as a date or a colour, is refused and named by its type
    // name.
    default:
        *problem = QStringLiteral("the value%1 is a %2, which has no form on the bus")
                       .arg(where(path), QString::fromLatin1(value.typeName()));
        return std::nullopt;
    }
}

// Declared ahead because received and receivedArgument call each other.
std::optional<QVariant> received(const QVariant &value, const QString &path, QString *problem);

std::optional<QVariant> receivedArgument(const QDBusArgument &argument, const QString &path,
                                         QString *problem) {
    switch (argument.currentType()) {
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType:
        return received(argument.asVariant(), path, problem);
    // Every begin is matched by its end, also after a problem: the argument's reader leaks what it opened
    // and never closed.
    case QDBusArgument::ArrayType: {
        QVariantList list;
        bool readable = true;
        argument.beginArray();
        while (!argument.atEnd()) {
            // The element is read before readable is checked, so the reader keeps moving after a
            // failure. Without that read, atEnd would never turn true and the loop would not reach
            // endArray.
            const QVariant element = argument.asVariant();
            if (!readable)
                continue;
            // list only grows while everything has been readable, so list.size() is the index of
            // the current element.
            auto item = received(element, joinPath(path, QStringLiteral("[%1]").arg(list.size())), problem);
            if (item)
                list.append(*item);
            else
                readable = false;
        }
        argument.endArray();
        return readable ? std::optional<QVariant>(list) : std::nullopt;
    }
    case QDBusArgument::MapType: {
        QVariantMap map;
        bool readable = true;
        argument.beginMap();
        while (!argument.atEnd()) {
            // The whole entry, key and value, is consumed before any check, for the same reason as
            // in the array case.
            argument.beginMapEntry();
            const QVariant key = argument.asVariant();
            const QVariant element = argument.asVariant();
            argument.endMapEntry();
            if (!readable)
                continue;
            // A dictionary with non-string keys, such as a{iv}, cannot become a QVariantMap.
            if (key.typeId() != QMetaType::QString) {
                *problem = QStringLiteral("the dictionary%1 has keys that are not strings").arg(where(path));
                readable = false;
                continue;
            }
            auto item = received(element, joinPath(path, quoted(key.toString())), problem);
            if (item)
                map.insert(key.toString(), *item);
            else
                readable = false;
        }
        argument.endMap();
        return readable ? std::optional<QVariant>(map) : std::nullopt;
    }
    case QDBusArgument::StructureType:
        *problem = QStringLiteral("the value%1 is a structure").arg(where(path));
        return std::nullopt;
    default:
        *problem = QStringLiteral("the value%1 cannot be read").arg(where(path));
        return std::nullopt;
    }
}

// The D-Bus wrapper types have no fixed QMetaType::Type value, so they are tested by qMetaTypeId
// before the switch.
std::optional<QVariant> received(const QVariant &value, const QString &path, QString *problem) {
    const int type = value.typeId();
    if (type == qMetaTypeId<QDBusArgument>())
        return receivedArgument(value.value<QDBusArgument>(), path, problem);
    if (type == qMetaTypeId<QDBusVariant>())
        return received(value.value<QDBusVariant>().variant(), path, problem);
    if (type == qMetaTypeId<QDBusObjectPath>())
        return QVariant(value.value<QDBusObjectPath>().path());
    if (type == qMetaTypeId<QDBusSignature>())
        return QVariant(value.value<QDBusSignature>().signature());
    switch (type) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QByteArray:
    // A qint64 passes through unchanged; the listed narrower and unsigned widths go through
    // integer(), where an unsigned 64-bit value above qint64's range is refused.
    case QMetaType::LongLong:
        return value;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
        return integer(value, path, problem);
    // A string array arrives as a QStringList and is returned as a list of strings, the same form
    // toBus gives it.
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &item : value.toStringList())
            list.append(item);
        return list;
    }
    default:
        *problem =
            QStringLiteral("the value%1 is a %2").arg(where(path), QString::fromLatin1(value.typeName()));
        return std::nullopt;
    }
}

} // namespace

namespace BusValues {

std::optional<QVariant> toBus(const QVariant &value, QString *problem) {
    return sendable(value, QString(), problem);
}

std::optional<QVariant> fromBus(const QVariant &value, QString *problem) {
    return received(value, QString(), problem);
}

} // namespace BusValues
