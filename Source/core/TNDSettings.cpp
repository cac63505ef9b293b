#include "core/TNDSettings.h"

#include "core/TNDContract.h"
#include "platform/InternationalSettings.h"
#include "platform/NumberValues.h"
#include "platform/PropertyList.h"
#include "platform/QuotedText.h"
#include "platform/ToolbarLayout.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace TNDSettings {

namespace {

constexpr int64_t kInt32Low = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32High = std::numeric_limits<int32_t>::max();

// clang-format off
const std::array kRows{
    Row{Key::ShowTindralMenu, TND::kShowTindralMenuKey, Type::Switch, 0, 1, 0, OutOfRange::Default, false, "",
        "0", "1 while the companion runs (it writes true and false); Tindral starts the companion at launch when 1"},
    Row{Key::UpdateTimerInterval, TND::kUpdateTimerIntervalKey, Type::Integer, 1, 86400, 1,
        OutOfRange::HoldAtEnd, true, "seconds",
        "1", "how often the clocks are redrawn; the preferences offer 1, 3, 5 and 15; 0 is the default"},
    Row{Key::UpdateTimerIndex, TND::kUpdateTimerIndexKey, Type::Integer, 0, 3, 0, OutOfRange::Default, false, "",
        "0", "the entry of the preferences' refresh pull-down"},
    Row{Key::ICSecondsOffset, TND::kICSecondsOffsetKey, Type::Integer, kInt32Low, kInt32High, 0,
        OutOfRange::HoldAtEnd, false, "IC seconds",
        "0", "IC seconds added to the clock"},
    Row{Key::TimerEndNotifications, TND::kTimerEndNoticesKey, Type::Switch, 0, 1, 1, OutOfRange::Default, false,
        "", "1", "whether the desktop is told when a timer ends"},
    Row{Key::TitleInIcon, TND::kTitleInIconKey, Type::Integer, 0, 2, 0, OutOfRange::Default, false, "",
        "0", "the clock drawn into the status icon: 0 where the desktop shows no title, 1 always, 2 never"},
    Row{Key::TimerArray, TND::kTimerArrayKey, Type::List, 0, 0, 0, OutOfRange::Default, false, "",
        "empty", "the countdown timers"},
    Row{Key::TimerEnds, TND::kTimerEndsKey, Type::List, 0, 0, 0, OutOfRange::Default, false, "",
        "empty", "each running timer's end in OOC seconds, in the order of the timers"},
    Row{Key::AlertArray, TND::kAlertArrayKey, Type::List, 0, 0, 0, OutOfRange::Default, false, "",
        "empty", "the alerts at in-game events"},
    Row{Key::ToolbarItems, ToolbarLayout::kSettingsKey, Type::Dictionary, 0, 0, 0, OutOfRange::Default, false, "",
        "the usual toolbar", "the main window's toolbar as the user arranged it"},
    Row{Key::TimeFormat, InternationalSettings::kTimeFormatKey, Type::Text, 0, 0, 0, OutOfRange::Default, false,
        "", "the locale's", "the time format, in calendar-format tokens (%H %M %S %p %1I ...)"},
    Row{Key::ShortDateFormat, InternationalSettings::kShortDateFormatKey, Type::Text, 0, 0, 0,
        OutOfRange::Default, false, "", "the locale's", "the short date format of the real dates"},
    Row{Key::DateFormat, InternationalSettings::kDateFormatKey, Type::Text, 0, 0, 0, OutOfRange::Default, false,
        "", "%A, %B %e, %Y", "the long date format"},
    Row{Key::AMPMDesignation, InternationalSettings::kAMPMDesignationKey, Type::TextList, 0, 0, 0,
        OutOfRange::Default, false, "", "the locale's", "the morning and the afternoon designator"},
    Row{Key::LastVersion, TND::kLastVersionKey, Type::Text, 0, 0, 0, OutOfRange::Default, false, "",
        "none", "the update check's last answer"},
    Row{Key::LastDate, TND::kLastDateKey, Type::Date, 0, 0, 0, OutOfRange::Default, false, "",
        "none", "the moment of the update check's last answer"},
    Row{Key::UpdateServer, TND::kUpdateServerKey, Type::Text, 0, 0, 0, OutOfRange::Default, false, "",
        "the one built in", "the base address of the update server (http or https)"},
};
// clang-format on

const std::array kCarried{
    Carried{TND::kUpdateTimerIntervalNote, TND::kUpdateIntervalInfoKey, Key::UpdateTimerInterval},
    Carried{TND::kUpdateICSecondsOffsetNote, TND::kICSecondsOffsetInfoKey, Key::ICSecondsOffset},
};

bool isNumber(Type type) {
    return type == Type::Integer || type == Type::Switch;
}

NumberValues::Reading numberOf(const Row &row, const QVariant &value) {
    NumberValues::Kinds kinds = NumberValues::Integers | NumberValues::Reals | NumberValues::Texts;
    if (row.type == Type::Switch)
        kinds |= NumberValues::Booleans;
    return NumberValues::read(value, kinds);
}

// What a value is, as a problem names it: a string by its text, a number by itself, anything else by kind.
QString shown(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return QStringLiteral("\"%1\"").arg(quotedText(value.toString()));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        if (std::isfinite(value.toDouble()))
            return value.toString();
        return QStringLiteral("a real that is not a finite number");
    default:
        return PropertyList::kindOf(value);
    }
}

// What the row takes, as the messages say it: "an integer from 1 to 86400 (seconds)".
QString expected(const Row &row) {
    switch (row.type) {
    case Type::Integer: {
        const QString unit =
            *row.unit ? QStringLiteral(" (%1)").arg(QString::fromLatin1(row.unit)) : QString();
        return QStringLiteral("an integer from %1 to %2%3").arg(row.low).arg(row.high).arg(unit);
    }
    case Type::Switch:
        return QStringLiteral("0, 1, false or true");
    case Type::Text:
        return QStringLiteral("a string");
    case Type::TextList:
        return QStringLiteral("a list of strings");
    case Type::List:
        return QStringLiteral("a list");
    case Type::Dictionary:
        return QStringLiteral("a dictionary");
    case Type::Date:
        return QStringLiteral("a date");
    }
    return QString();
}

bool isOfType(const Row &row, const QVariant &value) {
    switch (row.type) {
    case Type::Integer:
    case Type::Switch:
        return false; // read as numbers
    case Type::Text:
        return value.typeId() == QMetaType::QString;
    case Type::TextList: {
        if (value.typeId() == QMetaType::QStringList)
            return true;
        if (value.typeId() != QMetaType::QVariantList)
            return false;
        const QVariantList items = value.toList();
        return std::all_of(items.cbegin(), items.cend(),
                           [](const QVariant &item) { return item.typeId() == QMetaType::QString; });
    }
    case Type::List:
        return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
    case Type::Dictionary:
        return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
    case Type::Date:
        return value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid();
    }
    return false;
}

QVariant defaultOf(const Row &row) {
    switch (row.type) {
    case Type::Integer:
    case Type::Switch:
        return QVariant(qint64(row.defaultNumber));
    case Type::List:
        return QVariant(QVariantList());
    default:
        // The formats and the designators are the locale's, and the update server the one built in: their
        // owners derive them. The update check's answers have none.
        return QVariant();
    }
}

Reading numberReading(const Row &row, const QVariant &value) {
    const NumberValues::Reading number = numberOf(row, value);
    if (number.refusal == NumberValues::Refusal::Missing)
        return {defaultOf(row), Outcome::Missing, QString()};
    if (number.refusal == NumberValues::Refusal::NotANumber)
        return {defaultOf(row), Outcome::Refused,
                QStringLiteral("is %1, not %2").arg(shown(value), expected(row))};
    if (number.isRead() && *number.value == 0 && row.zeroIsDefault)
        return {defaultOf(row), Outcome::Missing, QString()};
    const NumberValues::Reading ranged = NumberValues::within(number, row.low, row.high);
    if (ranged.isRead())
        return {QVariant(qint64(*ranged.value)), Outcome::Read, QString()};
    const bool below = ranged.refusal == NumberValues::Refusal::BelowRange;
    const QString problem = QStringLiteral("is %1, %2 %3")
                                .arg(number.isRead() ? QString::number(*number.value) : shown(value),
                                     below ? QStringLiteral("below") : QStringLiteral("above"))
                                .arg(ranged.limit);
    if (row.outOfRange == OutOfRange::HoldAtEnd)
        return {QVariant(qint64(ranged.limit)), Outcome::Held, problem};
    return {defaultOf(row), Outcome::Refused, problem};
}

// What was done instead of the value, for a message: "1 is used", "the default, 0, is used".
QString consequence(const Row &row, const Reading &reading) {
    if (reading.outcome == Outcome::Held)
        return QStringLiteral("%1 is used").arg(reading.number());
    if (isNumber(row.type))
        return QStringLiteral("the default, %1, is used").arg(row.defaultNumber);
    return QStringLiteral("the default (%1) is used").arg(QString::fromUtf8(row.defaultText));
}

} // namespace

std::span<const Row> rows() {
    return kRows;
}

const Row &row(Key key) {
    for (const Row &each : kRows) {
        if (each.key == key)
            return each;
    }
    Q_UNREACHABLE();
}

const Row *find(const QString &name) {
    for (const Row &each : kRows) {
        if (name == QLatin1String(each.name))
            return &each;
    }
    return nullptr;
}

QString name(Key key) {
    return QString::fromLatin1(row(key).name);
}

QString typeText(const Row &row) {
    switch (row.type) {
    case Type::Integer:
        return QStringLiteral("integer");
    case Type::Switch:
        return QStringLiteral("switch");
    case Type::Text:
        return QStringLiteral("string");
    case Type::TextList:
        return QStringLiteral("list of strings");
    case Type::List:
        return QStringLiteral("list");
    case Type::Dictionary:
        return QStringLiteral("dictionary");
    case Type::Date:
        return QStringLiteral("date");
    }
    return QString();
}

QString rangeText(const Row &row) {
    if (row.type == Type::Switch)
        return QStringLiteral("0 or 1");
    if (row.type == Type::Integer)
        return QStringLiteral("%1 to %2").arg(row.low).arg(row.high);
    return QString();
}

Reading read(Key key, const QVariant &value) {
    const Row &r = row(key);
    if (isNumber(r.type))
        return numberReading(r, value);
    if (!value.isValid())
        return {defaultOf(r), Outcome::Missing, QString()};
    if (!isOfType(r, value))
        return {defaultOf(r), Outcome::Refused,
                QStringLiteral("is %1, not %2").arg(shown(value), expected(r))};
    return {value, Outcome::Read, QString()};
}

Reading inForce(Key key, UserDefaults &defaults) {
    const Reading reading = read(key, defaults.objectForKey(name(key)));
    if (!reading.problem.isEmpty())
        qWarning("The setting \"%s\" in %s %s; %s.", row(key).name,
                 qPrintable(QDir::toNativeSeparators(defaults.path())), qPrintable(reading.problem),
                 qPrintable(consequence(row(key), reading)));
    return reading;
}

Reading inForce(Key key) {
    return inForce(key, UserDefaults::standardUserDefaults());
}

int updateTimerInterval() {
    return int(inForce(Key::UpdateTimerInterval).number());
}

int updateTimerIndex() {
    return int(inForce(Key::UpdateTimerIndex).number());
}

int32_t icSecondsOffset() {
    return int32_t(inForce(Key::ICSecondsOffset).number());
}

bool showTindralMenu() {
    return inForce(Key::ShowTindralMenu).number() == 1;
}

bool timerEndNotifications() {
    return inForce(Key::TimerEndNotifications).number() == 1;
}

int titleInIcon() {
    return int(inForce(Key::TitleInIcon).number());
}

std::optional<QVariant> valueToStore(Key key, const QVariant &value, QString *problem) {
    const Row &r = row(key);
    const auto refuse = [&] {
        *problem = QStringLiteral("takes %1, not %2").arg(expected(r), shown(value));
        return std::nullopt;
    };
    if (!isNumber(r.type))
        return isOfType(r, value) ? std::optional<QVariant>(value) : refuse();
    const Reading reading = read(key, value);
    // A missing value is no value to store; a 0 that stands for the default is one.
    if (!value.isValid() || reading.outcome == Outcome::Held || reading.outcome == Outcome::Refused)
        return refuse();
    const bool real = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    if (real && std::trunc(value.toDouble()) != value.toDouble())
        return refuse();
    if (value.typeId() == QMetaType::Bool)
        return value;
    return QVariant(qint64(numberOf(r, value).valueOr(0)));
}

std::span<const Carried> carriedSettings() {
    return kCarried;
}

const Carried *carriedBy(const QString &note) {
    for (const Carried &each : kCarried) {
        if (note == QLatin1String(each.note))
            return &each;
    }
    return nullptr;
}

Sent readSent(const Carried &carried, const QVariantMap &userInfo) {
    const auto found = userInfo.constFind(QString::fromLatin1(carried.infoKey));
    if (found == userInfo.cend())
        return {std::nullopt,
                QStringLiteral("%1 refused: it has no \"%2\"; nothing changes")
                    .arg(QString::fromLatin1(carried.note), QString::fromLatin1(carried.infoKey))};
    const Reading reading = read(carried.key, *found);
    switch (reading.outcome) {
    case Outcome::Read:
    case Outcome::Missing:
        return {reading.number(), QString()};
    case Outcome::Held:
        return {reading.number(), QStringLiteral("%1: \"%2\" %3; %4 is used")
                                      .arg(QString::fromLatin1(carried.note),
                                           QString::fromLatin1(carried.infoKey), reading.problem)
                                      .arg(reading.number())};
    case Outcome::Refused:
        break;
    }
    return {std::nullopt, QStringLiteral("%1 refused: \"%2\" %3; nothing changes")
                              .arg(QString::fromLatin1(carried.note), QString::fromLatin1(carried.infoKey),
                                   reading.problem)};
}

Sent readSent(Key key, const QVariantMap &userInfo) {
    for (const Carried &each : kCarried) {
        if (each.key == key)
            return readSent(each, userInfo);
    }
    Q_UNREACHABLE();
}

std::optional<int64_t> takeSent(Key key, const QVariantMap &userInfo) {
    const Sent sent = readSent(key, userInfo);
    if (!sent.problem.isEmpty())
        qWarning("%s", qPrintable(sent.problem));
    return sent.value;
}

} // namespace TNDSettings
