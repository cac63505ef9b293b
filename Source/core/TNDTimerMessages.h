#pragma once

#include "core/TNDTimerRecord.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// The timer notifications, built and read in one place for every program:
//
//   TNDAddTimer      the timer record itself
//   TNDChangeTimer   {"timerInfo": the new record, "rowIndex": the changed timer's position}
//   TNDRemoveTimer   {"rowIndex": the removed timer's position}
//   TNDDoneTimer     {"rowIndex": the finished timer's position}
//   TNDPauseTimer, TNDResumeTimer, TNDRestartTimer, TNDSnoozeTimer
//                    {"rowIndex": the position of the timer whose state the store now holds changed}
//
// The record keeps exactly its eight keys; positions are integer numbers.
namespace TNDTimerMessages {

struct Message {
    QString name;
    QVariantMap userInfo;
};

Message added(const TNDTimerRecord &record);
Message changed(int64_t row, const TNDTimerRecord &record);
Message removed(int64_t row);
Message done(int64_t row);
// The timer at `row` was paused, resumed, restarted or snoozed in the store.
enum class Action { Pause, Resume, Restart, Snooze };
Message acted(Action action, int64_t row);
// The notification names of the four actions, in the order of Action.
const char *actionNote(Action action);

// The user info's rowIndex: an integer of any width; a number beyond 64 bits holds at the end it passed (it
// names no timer either way). Nothing, with the problem, when it is missing or not an integer.
std::optional<int64_t> rowIndex(const QVariantMap &userInfo, QString *problem);
// TNDChangeTimer's timerInfo as a dictionary, or nothing with the problem.
std::optional<QVariantMap> timerInfo(const QVariantMap &userInfo, QString *problem);

} // namespace TNDTimerMessages
