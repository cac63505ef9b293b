/*
 * Reads and writes the user's toolbar layout as one dictionary under a single settings key. read
 * checks, in turn, that the value is a dictionary, that its version is a whole number equal to
 * kFormatVersion, and that its items form a list. The first check that fails sends back the
 * default configuration with a warning. When all pass, its entries are filtered: non-strings are
 * dropped, and then cleaned removes unknown identifiers and second copies.
 */
#include "app/ToolbarLayout.h"

#include "core/TNDContract.h"
#include "platform/settings/UserDefaults.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtDebug>

namespace {

// The keys inside the layout's dictionary; they belong to this class alone.
const QString kVersionField = QStringLiteral("formatVersion");
const QString kItemsField = QStringLiteral("itemIdentifiers");
const QString kSmallSizeField = QStringLiteral("smallSize");

const QString kKey = QString::fromLatin1(TND::kToolbarItemsKey);

// Only integer types count. A version stored as a string "1", a double or a bool fails this check
// and the layout falls back to the default.
bool isWholeNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

ToolbarLayout::ToolbarLayout(UserDefaults &defaults, QStringList allowed, QSet<QString> repeatable,
                             QStringList defaultIdentifiers)
    : m_defaults(defaults)
    , m_allowed(std::move(allowed))
    , m_repeatable(std::move(repeatable))
    , m_defaultIdentifiers(std::move(defaultIdentifiers)) {}

ToolbarLayout::Configuration ToolbarLayout::read() const {
    const QVariant stored = m_defaults.objectForKey(kKey);
    // A key that was never written is not an error, so the default is returned without a warning.
    if (!stored.isValid())
        return defaultConfiguration();
    const auto fallBack = [this](const char *why) {
        qWarning("The toolbar layout in the settings file (\"%s\") %s; the toolbar has its default items.",
                 TND::kToolbarItemsKey, why);
        return defaultConfiguration();
    };
    if (stored.typeId() != QMetaType::QVariantMap)
        return fallBack("is not a dictionary");
    const QVariantMap layout = stored.toMap();
    const QVariant version = layout.value(kVersionField);
    if (!isWholeNumber(version))
        return fallBack("has no format version");
    if (version.toLongLong() != kFormatVersion)
        return fallBack("is of a format version this program does not know");
    const QVariant items = layout.value(kItemsField);
    if (items.typeId() != QMetaType::QVariantList)
        return fallBack("has no list of items");

    QStringList identifiers;
    for (const QVariant &item : items.toList()) {
        if (item.typeId() != QMetaType::QString) {
            qWarning("The toolbar layout holds an item that is not an identifier; it is left out.");
            continue;
        }
        identifiers << item.toString();
    }
    Configuration configuration;
    configuration.itemIdentifiers = cleaned(identifiers);
    // Only a value integerValue reads as 1 turns the small size on. Anything else, a missing field
    // included, keeps the regular size.
    configuration.smallSize = UserDefaults::integerValue(layout.value(kSmallSizeField)) == 1;
    return configuration;
}

bool ToolbarLayout::write(const Configuration &configuration) const {
    QVariantList items;
    for (const QString &identifier : configuration.itemIdentifiers)
        items << identifier;
    const QVariantMap layout{
        {kVersionField, kFormatVersion},
        {kItemsField, items},
        {kSmallSizeField, configuration.smallSize},
    };
    // Returns true only when the outcome is Written; any other outcome gives false.
    return m_defaults.setObjectForKey(layout, kKey) == UserDefaults::WriteOutcome::Written;
}

// For example, take a dateTime that stands once and a repeatable space item. The input [dateTime,
// calendar, dateTime, space, space, clock] becomes [dateTime, calendar, space, space], and clock
// and the second dateTime are each warned about. An empty result is returned as it is; read does
// not replace it with the default.
QStringList ToolbarLayout::cleaned(const QStringList &identifiers) const {
    QStringList kept;
    for (const QString &identifier : identifiers) {
        if (!m_allowed.contains(identifier)) {
            qWarning("The toolbar item \"%s\" is no longer known; it is left out of the toolbar.",
                     qPrintable(identifier));
            continue;
        }
        // The first copy wins because the check looks only at identifiers already kept.
        if (!m_repeatable.contains(identifier) && kept.contains(identifier)) {
            qWarning("The toolbar item \"%s\" stands in the toolbar more than once; only its first place "
                     "is kept.",
                     qPrintable(identifier));
            continue;
        }
        kept << identifier;
    }
    return kept;
}
