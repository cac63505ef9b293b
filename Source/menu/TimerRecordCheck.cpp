/*
 * Checks a timer record in two stages, its keys through TNDTimerRecord::fromMap and then its
 * window colour through ColorArchive, and refuses it with a problem text when either stage fails.
 */
#include "menu/TimerRecordCheck.h"

#include "core/TNDContract.h"
#include "platform/ColorArchive.h"

TimerRecordCheck::Result TimerRecordCheck::read(const QVariantMap &map) {
    Result result;
    TNDTimerRecord::Reading reading = TNDTimerRecord::fromMap(map);
    if (!reading.record) {
        result.problem = reading.problem;
        return result;
    }
    QString problem;
    const std::optional<QColor> color =
        ColorArchive::unarchivedColor(reading.record->windowColor(), &problem);
    // A colour that cannot be unarchived refuses even a record whose keys were accepted, and the
    // reading's softProblem is then dropped.
    if (!color) {
        result.problem = QStringLiteral("the timer record's \"%1\" is unreadable: %2")
                             .arg(QString::fromLatin1(TND::kWindowColorKey), problem);
        return result;
    }
    result.record = std::move(reading.record);
    result.windowColor = *color;
    result.softProblem = reading.softProblem;
    return result;
}
