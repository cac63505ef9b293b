/*
 * Accepts a timer record only when TNDTimerRecord::fromMap reads it and its windowColor is
 * readable colour data. readEntry takes an entry of any kind and refuses one that is not a
 * dictionary before reading it. A refused record yields only a problem, and the soft problem is
 * passed on only with an accepted record.
 */
#include "core/TNDTimerRecordCheck.h"

#include "core/TNDContract.h"
#include "platform/settings/ColorData.h"
#include "platform/settings/PropertyList.h"

TNDTimerRecordCheck::Result TNDTimerRecordCheck::read(const QVariantMap &map) {
    Result result;
    TNDTimerRecord::Reading reading = TNDTimerRecord::fromMap(map);
    if (!reading.record) {
        result.problem = reading.problem;
        return result;
    }
    // The colour is checked only after every key has passed, so a record with a bad key reports
    // that key first.
    if (const std::optional<QString> problem = ColorData::problem(reading.record->windowColor())) {
        result.problem = QStringLiteral("the timer record's \"%1\" is unreadable: %2")
                             .arg(QString::fromLatin1(TND::kWindowColorKey), *problem);
        return result;
    }
    result.record = std::move(reading.record);
    result.softProblem = reading.softProblem;
    return result;
}

TNDTimerRecordCheck::Result TNDTimerRecordCheck::readEntry(const QVariant &entry) {
    if (entry.typeId() == QMetaType::QVariantMap)
        return read(entry.toMap());
    Result result;
    result.problem = QStringLiteral("it is %1, not a timer record").arg(PropertyList::kindOf(entry));
    return result;
}
