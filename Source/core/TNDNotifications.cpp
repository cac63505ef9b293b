/*
 * Checks a notification's user info the way the programs that hear it would check it, without
 * acting on it. problem() sorts by name. A notification that carries a setting goes to the
 * settings table's readSent. An added timer goes to the timer record check. A changed timer gets a
 * row check and then a record check of its timer info. The timer notifications addressed by row
 * get the row check alone, and TNDShowTimers goes to shownPage. Any other name, known or not, gets
 * an empty problem.
 */
#include "core/TNDNotifications.h"

#include "core/TNDContract.h"
#include "core/TNDSettings.h"
#include "core/TNDTimerMessages.h"
#include "core/TNDTimerRecordCheck.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/QuotedText.h"

#include <array>
#include <cstdint>
#include <optional>

namespace TNDNotifications {

namespace {

// The 15 in the type is the count of entries below: a name left out of this list is neither
// returned by names() nor known to isKnown().
constexpr std::array<const char *, 15> kNames{
    TND::kUpdateICSecondsOffsetNote,
    TND::kUpdateTimerIntervalNote,
    TND::kGoAwayNote,
    TND::kTurnedOnNote,
    TND::kWentAwayNote,
    TND::kAddTimerNote,
    TND::kChangeTimerNote,
    TND::kRemoveTimerNote,
    TND::kDoneTimerNote,
    TND::kPauseTimerNote,
    TND::kResumeTimerNote,
    TND::kRestartTimerNote,
    TND::kSnoozeTimerNote,
    TND::kAlertsChangedNote,
    TND::kShowTimersNote,
};

bool is(const QString &name, const char *note) {
    return name == QLatin1String(note);
}

// The "rowIndex" of a timer notification: a position, which no list has below 0.
QString rowIndexProblem(const QVariantMap &userInfo) {
    QString problem;
    // A row that reads but is negative gets its own phrase here; otherwise whatever rowIndex left
    // in `problem`, empty or not, is returned.
    const std::optional<int64_t> row = TNDTimerMessages::rowIndex(userInfo, &problem);
    if (row && *row < 0)
        return QStringLiteral("its \"%1\" is %2, not a position in a list")
            .arg(QString::fromLatin1(TND::kRowIndexKey))
            .arg(*row);
    return problem;
}

QString recordProblem(const QVariantMap &record) {
    const TNDTimerRecordCheck::Result read = TNDTimerRecordCheck::read(record);
    // A record that reads can still carry a soft problem, and that is what is returned; a record
    // that fails to read returns its hard problem.
    return read.record ? read.softProblem : read.problem;
}

} // namespace

std::span<const char *const> names() {
    return kNames;
}

bool isKnown(const QString &name) {
    for (const char *note : kNames) {
        if (is(name, note))
            return true;
    }
    return false;
}

QString problem(const QString &name, const QVariantMap &userInfo) {
    // The notifications that carry a setting are tried first, so the settings table alone judges
    // them.
    if (const TNDSettings::Carried *carried = TNDSettings::carriedBy(name))
        return TNDSettings::readSent(*carried, userInfo).what;
    if (is(name, TND::kAddTimerNote))
        return recordProblem(userInfo);
    if (is(name, TND::kChangeTimerNote)) {
        // The row is checked before the timer info, so a bad row hides any problem in the record.
        if (const QString row = rowIndexProblem(userInfo); !row.isEmpty())
            return row;
        QString problem;
        const std::optional<QVariantMap> info = TNDTimerMessages::timerInfo(userInfo, &problem);
        return info ? recordProblem(*info) : problem;
    }
    for (const char *byRow : {TND::kRemoveTimerNote, TND::kDoneTimerNote, TND::kPauseTimerNote,
                              TND::kResumeTimerNote, TND::kRestartTimerNote, TND::kSnoozeTimerNote}) {
        if (is(name, byRow))
            return rowIndexProblem(userInfo);
    }
    if (is(name, TND::kShowTimersNote))
        return shownPage(userInfo).problem;
    return {};
}

ShownPage shownPage(const QVariantMap &userInfo) {
    const auto page = userInfo.constFind(QString::fromLatin1(TND::kShowTimersPageKey));
    if (page == userInfo.cend())
        return {};
    // Only a string equal to one of the two page names is taken. A number or any other type falls
    // to the problem below, which quotes a string and names anything else by its kind.
    if (page->typeId() == QMetaType::QString && page->toString() == QLatin1String(TND::kTimersPage))
        return {Page::Timers, QString()};
    if (page->typeId() == QMetaType::QString && page->toString() == QLatin1String(TND::kAlertsPage))
        return {Page::Alerts, QString()};
    return {Page::Unnamed, QStringLiteral("its \"%1\" names no page of the Timers/Alerts pane (%2)")
                               .arg(QString::fromLatin1(TND::kShowTimersPageKey),
                                    page->typeId() == QMetaType::QString ? quotedText(page->toString())
                                                                         : PropertyList::kindOf(*page))};
}

} // namespace TNDNotifications
