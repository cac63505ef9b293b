/*
 * Holds the table of every setting the programs read (its name, type, range, default and what is
 * done out of range) and reads values against it. read() turns a stored or sent value into a
 * Reading: an outcome of Read, Missing, Held or Refused, the value in force and a problem phrase.
 * inForce() reads through UserDefaults and warns with the file's path and what is used instead.
 * Each named getter calls inForce, so each call reads the value again. valueToStore() is the
 * stricter path for writing. readSent and takeSent apply the same reading to the two notifications
 * that carry a setting.
 */
#include "core/TNDSettings.h"

#include "core/TNDContract.h"
#include "platform/desktop/Translations.h"
#include "platform/settings/NumberValues.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/QuotedText.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/InternationalSettings.h"

#include <QDir>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace TNDSettings {

namespace {

// ICSecondsOffset's bounds, widened to int64_t as Row keeps its limits.
constexpr int64_t kInt32Low = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32High = std::numeric_limits<int32_t>::max();

// A whole number in [low, high]; `defaultText` is `byDefault` as the list shows it.
constexpr Row integer(Key key, const char *name, int64_t low, int64_t high, int64_t byDefault,
                      const char *defaultText, OutOfRange outOfRange, const char *unit = "",
                      bool zeroIsDefault = false) {
    // zeroIsDefault makes a read 0 count as unset rather than as a value. UpdateTimerInterval sets
    // it, so its 0 becomes the default 1 with no warning.
    return Row{key, name, Type::Integer, low, high, byDefault, outOfRange, zeroIsDefault, unit, defaultText};
}

constexpr Row onOff(Key key, const char *name, int64_t byDefault, const char *defaultText) {
    // A switch is an integer row from 0 to 1 whose out-of-range values take the default, not the
    // nearest end.
    return Row{key, name, Type::Switch, 0, 1, byDefault, OutOfRange::Default, false, "", defaultText};
}

// A setting that is not a number: its owner derives or checks what lies inside it.
constexpr Row other(Key key, const char *name, Type type, const char *defaultText) {
    // The limits and the default number stay 0 and are never consulted for these types; only the
    // type and defaultText describe the row.
    return Row{key, name, type, 0, 0, 0, OutOfRange::Default, false, "", defaultText};
}

// clang-format off
const std::array kRows{
    onOff(Key::ShowTindralMenu, TND::kShowTindralMenuKey, 0, "0"),
    integer(Key::UpdateTimerInterval, TND::kUpdateTimerIntervalKey, 1, 86400, 1, "1", OutOfRange::HoldAtEnd,
            "seconds", true),
    integer(Key::UpdateTimerIndex, TND::kUpdateTimerIndexKey, 0, 3, 0, "0", OutOfRange::Default),
    integer(Key::ICSecondsOffset, TND::kICSecondsOffsetKey, kInt32Low, kInt32High, 0, "0", OutOfRange::HoldAtEnd,
            "IC seconds"),
    onOff(Key::TimerEndNotifications, TND::kTimerEndNoticesKey, 1, "1"),
    integer(Key::TimerSound, TND::kTimerSoundKey, 0, 2, 0, "0", OutOfRange::Default),
    other(Key::TimerSoundFile, TND::kTimerSoundFileKey, Type::Text, "none"),
    onOff(Key::TimerKeepsRinging, TND::kTimerKeepsRingingKey, 0, "0"),
    onOff(Key::TimerEndCritical, TND::kTimerEndCriticalKey, 1, "1"),
    integer(Key::AlertSound, TND::kAlertSoundKey, 0, 2, 0, "0", OutOfRange::Default),
    other(Key::AlertSoundFile, TND::kAlertSoundFileKey, Type::Text, "none"),
    onOff(Key::AlertCritical, TND::kAlertCriticalKey, 0, "0"),
    integer(Key::TitleInIcon, TND::kTitleInIconKey, 0, 2, 0, "0", OutOfRange::Default),
    onOff(Key::TimerWindowTitles, TND::kTimerWindowTitlesKey, 0, "0"),
    other(Key::Language, TND::kLanguageKey, Type::Text, "the desktop's"),
    other(Key::TimerArray, TND::kTimerArrayKey, Type::List, "empty"),
    other(Key::TimerEnds, TND::kTimerEndsKey, Type::List, "empty"),
    other(Key::TimerStates, TND::kTimerStatesKey, Type::List, "empty"),
    other(Key::AlertArray, TND::kAlertArrayKey, Type::List, "empty"),
    other(Key::ToolbarItems, TND::kToolbarItemsKey, Type::Dictionary, "the usual toolbar"),
    other(Key::TimeFormat, InternationalSettings::kTimeFormatKey, Type::Text, "the locale's"),
    other(Key::ShortDateFormat, InternationalSettings::kShortDateFormatKey, Type::Text, "the locale's"),
    other(Key::DateFormat, InternationalSettings::kDateFormatKey, Type::Text, "%A, %B %e, %Y"),
    other(Key::AMPMDesignation, InternationalSettings::kAMPMDesignationKey, Type::TextList, "the locale's"),
    other(Key::LastVersion, TND::kLastVersionKey, Type::Text, "none"),
    other(Key::LastDate, TND::kLastDateKey, Type::Date, "none"),
    other(Key::UpdateServer, TND::kUpdateServerKey, Type::Text, "the one built in"),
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
    // Every number row accepts integers, reals and texts as NumberValues reads them. Only a switch
    // also takes booleans, so true reads for TimerEndNotifications but is refused for TimerSound.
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
        // Infinity and NaN get a phrase rather than their printed form.
        if (std::isfinite(value.toDouble()))
            return value.toString();
        return QStringLiteral("a real that is not a finite number");
    default:
        return PropertyList::kindOf(value);
    }
}

// What the row takes, as the messages say it: "an integer from 1 to 86400 (seconds)", "a list of strings".
QString expected(const Row &row) {
    if (row.type == Type::Integer) {
        // `*row.unit` tests for an empty C string: rows without a unit get no parentheses, and
        // ICSecondsOffset gets " (IC seconds)".
        const QString unit =
            *row.unit ? QStringLiteral(" (%1)").arg(QString::fromLatin1(row.unit)) : QString();
        return QStringLiteral("an integer from %1 to %2%3").arg(row.low).arg(row.high).arg(unit);
    }
    if (row.type == Type::Switch)
        return QStringLiteral("0, 1, false or true");
    return QStringLiteral("a ") + typeText(row);
}

bool isOfType(const Row &row, const QVariant &value) {
    switch (row.type) {
    case Type::Integer:
    case Type::Switch:
        // Number rows never pass here; read() and valueToStore() send them down the number path
        // before any type check.
        return false; // read as numbers
    case Type::Text:
        return value.typeId() == QMetaType::QString;
    case Type::TextList: {
        // A list of strings may come as a QStringList or as a QVariantList whose items are all
        // strings. An empty QVariantList passes, since all_of holds on no items.
        if (value.typeId() == QMetaType::QStringList)
            return true;
        if (value.typeId() != QMetaType::QVariantList)
            return false;
        const QVariantList items = value.toList();
        return std::all_of(items.cbegin(), items.cend(),
                           [](const QVariant &item) { return item.typeId() == QMetaType::QString; });
    }
    case Type::List:
        // A plain list takes items of any type; the owner of each list checks what is inside.
        return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
    case Type::Dictionary:
        return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
    case Type::Date:
        // An invalid QDateTime is refused like a value of the wrong type.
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

// The steps run in order. A missing value or a non-number is settled first, then a 0 that stands
// for the default, then the range. For UpdateTimerInterval: 0 reads as Missing with 1 and no
// problem. -3 is below 1, and HoldAtEnd makes it Held at 1 with "is -3, below 1". For TimerSound,
// 5 is above 2, and the Default rule makes it Refused with 0.
Reading numberReading(const Row &row, const QVariant &value) {
    const NumberValues::Reading number = numberOf(row, value);
    if (number.refusal == NumberValues::Refusal::Missing)
        return {defaultOf(row), Outcome::Missing, QString()};
    if (number.refusal == NumberValues::Refusal::NotANumber)
        return {defaultOf(row), Outcome::Refused,
                QStringLiteral("is %1, not %2").arg(shown(value), expected(row))};
    // This test comes before the range check, so UpdateTimerInterval's 0, below its low of 1, is
    // taken as unset rather than held at 1 with a warning.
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
    // `ranged.limit` is the end that was passed, so an offset beyond the int32 range is held at
    // kInt32High or kInt32Low.
    if (row.outOfRange == OutOfRange::HoldAtEnd)
        return {QVariant(qint64(ranged.limit)), Outcome::Held, problem};
    return {defaultOf(row), Outcome::Refused, problem};
}

// What was done instead of the value, for a message: "1 is used", "the default, 0, is used".
QString consequence(const Row &row, const Reading &reading) {
    // A held value names the number actually used. Otherwise the default is named: by number for
    // number rows, by defaultText for the rest, as in "the default (the locale's) is used".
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

// Each Key is expected to have a row in kRows; a key without one reaches Q_UNREACHABLE.
const Row &row(Key key) {
    for (const Row &each : kRows) {
        if (each.key == key)
            return each;
    }
    Q_UNREACHABLE();
}

// Names are compared exactly, case included; nullptr means no setting has this name.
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
    // For rows that are not numbers, an absent value is Missing with no problem. Its value is
    // defaultOf's: an empty list for lists, an invalid QVariant for the rest, which their owners
    // derive.
    if (!value.isValid())
        return {defaultOf(r), Outcome::Missing, QString()};
    if (!isOfType(r, value))
        return {defaultOf(r), Outcome::Refused,
                QStringLiteral("is %1, not %2").arg(shown(value), expected(r))};
    // The value is passed on unchanged; only its outer type has been checked.
    return {value, Outcome::Read, QString()};
}

Reading inForce(Key key, UserDefaults &defaults) {
    const Reading reading = read(key, defaults.objectForKey(name(key)));
    // Missing has no problem and so gives no warning; Held and Refused warn. Example: "The setting
    // \"X\" in <path> is -3, below 1; 1 is used.", where X is the row's name.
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
    // The row's range of 1 to 86400 keeps the number within int.
    return int(inForce(Key::UpdateTimerInterval).number());
}

int updateTimerIndex() {
    return int(inForce(Key::UpdateTimerIndex).number());
}

int32_t icSecondsOffset() {
    return int32_t(inForce(Key::ICSecondsOffset).number());
}

bool showTindralMenu() {
    // A switch is on only at exactly 1; the 0-to-1 range and its Default rule turn anything else
    // into the default.
    return inForce(Key::ShowTindralMenu).number() == 1;
}

bool timerEndNotifications() {
    return inForce(Key::TimerEndNotifications).number() == 1;
}

int timerSound() {
    return int(inForce(Key::TimerSound).number());
}

QString timerSoundFile() {
    return inForce(Key::TimerSoundFile).value.toString();
}

bool timerKeepsRinging() {
    return inForce(Key::TimerKeepsRinging).number() == 1;
}

bool timerEndCritical() {
    return inForce(Key::TimerEndCritical).number() == 1;
}

int alertSound() {
    return int(inForce(Key::AlertSound).number());
}

QString alertSoundFile() {
    return inForce(Key::AlertSoundFile).value.toString();
}

bool alertCritical() {
    return inForce(Key::AlertCritical).number() == 1;
}

int titleInIcon() {
    return int(inForce(Key::TitleInIcon).number());
}

bool timerWindowTitles() {
    return inForce(Key::TimerWindowTitles).number() == 1;
}

QString language() {
    const QString chosen = inForce(Key::Language).value.toString();
    // An empty value means the desktop's language and is returned as it is, as is any language
    // Translations lists.
    if (chosen.isEmpty() || Translations::languages().contains(chosen))
        return chosen;
    // Said once for each such value: a window that reads the settings again does not say it again.
    static QString told;
    if (chosen == told)
        return QString();
    told = chosen;
    qWarning("The setting \"%s\" in %s is \"%s\", a language Tindral does not speak (%s); the desktop's "
             "language is used.",
             TND::kLanguageKey,
             qPrintable(QDir::toNativeSeparators(UserDefaults::standardUserDefaults().path())),
             qPrintable(chosen), qPrintable(Translations::languages().join(QStringLiteral(", "))));
    return QString();
}

std::optional<QVariant> valueToStore(Key key, const QVariant &value, QString *problem) {
    const Row &r = row(key);
    const auto refuse = [&] {
        *problem = QStringLiteral("takes %1, not %2").arg(expected(r), shown(value));
        return std::nullopt;
    };
    // Storing is stricter than reading here: a non-empty name that Translations does not list is
    // refused. read() passes any string, and language() falls back to the desktop's language.
    if (key == Key::Language && isOfType(r, value) && !value.toString().isEmpty() &&
        !Translations::languages().contains(value.toString())) {
        *problem = QStringLiteral("takes %1, or an empty string for the desktop's language, not %2")
                       .arg(Translations::languages().join(QStringLiteral(", ")), shown(value));
        return std::nullopt;
    }
    // Rows that are not numbers need only the right outer type to be stored.
    if (!isNumber(r.type))
        return isOfType(r, value) ? std::optional<QVariant>(value) : refuse();
    const Reading reading = read(key, value);
    // A missing value is no value to store; a 0 that stands for the default is one.
    if (!value.isValid() || reading.outcome == Outcome::Held || reading.outcome == Outcome::Refused)
        return refuse();
    const bool real = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    // A real with a fraction is refused: 2.5 for TimerSound is refused, while 2.0 is stored as 2.
    if (real && std::trunc(value.toDouble()) != value.toDouble())
        return refuse();
    // A boolean is kept as a boolean. It can only get here for a switch, because an integer row
    // refuses booleans in read().
    if (value.typeId() == QMetaType::Bool)
        return value;
    // Any other number is stored as the qint64 it reads to, whatever type it came as.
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

// Gives three things: the value to apply, a full message for the log, and the short `what` that
// problem() reports. A missing key refuses, and nothing changes. Held still applies the end it was
// held at, along with a message. A present 0 for UpdateTimerInterval reads as Missing and applies
// the default 1 silently.
Sent readSent(const Carried &carried, const QVariantMap &userInfo) {
    const QString note = QString::fromLatin1(carried.note);
    const QString infoKey = QString::fromLatin1(carried.infoKey);
    const auto found = userInfo.constFind(infoKey);
    if (found == userInfo.cend()) {
        const QString what = QStringLiteral("it has no \"%1\"").arg(infoKey);
        return {std::nullopt, QStringLiteral("%1 refused: %2; nothing changes").arg(note, what), what};
    }
    const Reading reading = read(carried.key, *found);
    // Built for every outcome, but shown only for Held and Refused, where reading.problem is not
    // empty.
    const QString what = QStringLiteral("\"%1\" %2").arg(infoKey, reading.problem);
    switch (reading.outcome) {
    case Outcome::Read:
    case Outcome::Missing:
        return {reading.number(), QString(), QString()};
    case Outcome::Held:
        return {reading.number(), QStringLiteral("%1: %2; %3 is used").arg(note, what).arg(reading.number()),
                what};
    case Outcome::Refused:
        break;
    }
    return {std::nullopt, QStringLiteral("%1 refused: %2; nothing changes").arg(note, what), what};
}

Sent readSent(Key key, const QVariantMap &userInfo) {
    for (const Carried &each : kCarried) {
        if (each.key == key)
            return readSent(each, userInfo);
    }
    // Only the keys in kCarried may be asked for; any other reaches Q_UNREACHABLE.
    Q_UNREACHABLE();
}

// Logs whatever readSent found and returns its value, so a held value is still applied after the
// warning.
std::optional<int64_t> takeSent(Key key, const QVariantMap &userInfo) {
    const Sent sent = readSent(key, userInfo);
    if (!sent.problem.isEmpty())
        qWarning("%s", qPrintable(sent.problem));
    return sent.value;
}

} // namespace TNDSettings
