/*
 * Builds the name and user info of each timer notification, and reads the row index and the timer
 * record back out of a received user info. added sends the record's dictionary as the whole user
 * info, changed nests it under timerInfo beside rowIndex, and the remaining messages carry only
 * rowIndex through rowMessage. The readers return nothing and write a one-line problem when the
 * value is missing or of the wrong kind; range checks are left to the caller.
 */
#include "core/TNDTimerMessages.h"

#include "core/TNDContract.h"
#include "platform/settings/NumberValues.h"
#include "platform/settings/PropertyList.h"

namespace {

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

TNDTimerMessages::Message rowMessage(const char *name, int64_t row) {
    return {text(name), {{text(TND::kRowIndexKey), qint64(row)}}};
}

} // namespace

namespace TNDTimerMessages {

Message added(const TNDTimerRecord &record) {
    return {text(TND::kAddTimerNote), record.toMap()};
}

Message changed(int64_t row, const TNDTimerRecord &record) {
    return {text(TND::kChangeTimerNote),
            {{text(TND::kTimerInfoKey), record.toMap()}, {text(TND::kRowIndexKey), qint64(row)}}};
}

Message removed(int64_t row) {
    return rowMessage(TND::kRemoveTimerNote, row);
}

Message done(int64_t row) {
    return rowMessage(TND::kDoneTimerNote, row);
}

// Snooze breaks out to the return after the switch, which also answers for any value outside the
// four, so every path returns a name.
const char *actionNote(Action action) {
    switch (action) {
    case Action::Pause:
        return TND::kPauseTimerNote;
    case Action::Resume:
        return TND::kResumeTimerNote;
    case Action::Restart:
        return TND::kRestartTimerNote;
    case Action::Snooze:
        break;
    }
    return TND::kSnoozeTimerNote;
}

Message acted(Action action, int64_t row) {
    return rowMessage(actionNote(action), row);
}

// `problem` must point to a string: it is written without a check whenever the result is nothing.
std::optional<int64_t> rowIndex(const QVariantMap &userInfo, QString *problem) {
    const QVariant value = userInfo.value(text(TND::kRowIndexKey));
    const NumberValues::Reading reading = NumberValues::read(value);
    switch (reading.refusal) {
    case NumberValues::Refusal::Missing:
        *problem = QStringLiteral("it has no \"%1\"").arg(text(TND::kRowIndexKey));
        return std::nullopt;
    case NumberValues::Refusal::NotANumber:
        *problem = QStringLiteral("its \"%1\" is %2, not an integer")
                       .arg(text(TND::kRowIndexKey), PropertyList::kindOf(value));
        return std::nullopt;
    // Any other refusal still yields a number. A negative or too large position is returned as it
    // is; whether it names a timer is the caller's check, for instance through
    // TNDTimerRecord::rowIndexProblem.
    default:
        return reading.valueOrLimit(0);
    }
}

std::optional<QVariantMap> timerInfo(const QVariantMap &userInfo, QString *problem) {
    const auto info = userInfo.constFind(text(TND::kTimerInfoKey));
    if (info == userInfo.cend()) {
        *problem = QStringLiteral("it has no \"%1\"").arg(text(TND::kTimerInfoKey));
        return std::nullopt;
    }
    // Only the kind is checked here; the record's keys are left to TNDTimerRecord::fromMap.
    if (info->typeId() != QMetaType::QVariantMap) {
        *problem = QStringLiteral("its \"%1\" is %2, not a timer record")
                       .arg(text(TND::kTimerInfoKey), PropertyList::kindOf(*info));
        return std::nullopt;
    }
    return info->toMap();
}

} // namespace TNDTimerMessages
