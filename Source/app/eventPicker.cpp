/*
 * Fills a combo box with the picker's event kinds and reads the choice back, and turns the IC time
 * field's text into and out of an event. Every item stores its Kind as an int, so chosenKind and
 * indexOf go by that data, not by position. icTimeText and icTimeEvent both rely on
 * KestmoorEvents::name. The text after the first '=' is the field's text. The part up to and
 * including '=' is the prefix that typed text is appended to before KestmoorEvents::parse reads
 * it. icTimeProblem reads the same trimmed text with ClockNotation to put a refusal into words.
 */
#include "app/eventPicker.h"

#include "core/ClockNotation.h"
#include "core/TNDAlertRecord.h"

#include <QComboBox>
#include <QCoreApplication>

#include <array>
#include <string>

namespace {

using KestmoorEvents::Event;
using KestmoorEvents::Kind;

// The picker's events, in the order it lists them.
constexpr std::array kPickerKinds{Kind::Sunrise,      Kind::Sunset,      Kind::FullMoonStart,
                                  Kind::FullMoonNoon, Kind::FullMoonEnd, Kind::Coliseum,
                                  Kind::NewMoon,      Kind::ICTime,      Kind::LunarDay};
// The two events with a value are picked by what they are; the value has its own field.
constexpr char kICTimeChoice[] = QT_TRANSLATE_NOOP("eventPicker", "IC time");
constexpr char kLunarDayChoice[] = QT_TRANSLATE_NOOP("eventPicker", "Lunar day");

constexpr char kICTimeShapeProblem[] = QT_TRANSLATE_NOOP("eventPicker", "write the IC time as HH:MM");
//: %1 is the hour typed
constexpr char kICHourProblem[] =
    QT_TRANSLATE_NOOP("eventPicker", "hour %1 is not an hour of the day (0 to 23)");
//: %1 is the minute typed
constexpr char kICMinuteProblem[] = QT_TRANSLATE_NOOP("eventPicker", "minute %1 is not a minute (0 to 59)");

QString text(const char *source) {
    return QCoreApplication::translate("eventPicker", source);
}

} // namespace

namespace eventPicker {

void fill(QComboBox *picker) {
    for (const Kind kind : kPickerKinds) {
        QString title;
        // Other kinds take the title an alert gives their event, built from Event{kind, 0, 1}.
        if (kind == Kind::ICTime)
            title = text(kICTimeChoice);
        else if (kind == Kind::LunarDay)
            title = text(kLunarDayChoice);
        else
            title = TNDAlertRecord::eventTitle(Event{kind, 0, 1});
        picker->addItem(title, int(kind));
    }
}

std::optional<Kind> chosenKind(const QComboBox *picker) {
    const QVariant data = picker->currentData();
    // An empty box, or an item added without data, gives an invalid QVariant.
    if (!data.isValid())
        return std::nullopt;
    return Kind(data.toInt());
}

int indexOf(const QComboBox *picker, Kind kind) {
    // Matches the int data that fill stores, so a box not filled by fill gives -1.
    return picker->findData(int(kind));
}

QString icTimeText(int minuteOfDay) {
    const std::string name = KestmoorEvents::name(Event{Kind::ICTime, minuteOfDay, 1});
    // If the name has no '=', npos + 1 wraps to 0 and the whole name is returned.
    return QString::fromStdString(name.substr(name.find('=') + 1));
}

KestmoorEvents::Parsed icTimeEvent(const QString &fieldText) {
    std::string name = KestmoorEvents::name(Event{Kind::ICTime, 0, 1});
    name.resize(name.find('=') + 1);
    // Trimmed, so surrounding spaces typed into the field do not reach parse.
    return KestmoorEvents::parse(name + fieldText.trimmed().toStdString());
}

QString icTimeProblem(const QString &fieldText) {
    const ClockNotation::Reading reading =
        ClockNotation::parse(fieldText.trimmed().toStdString(), ClockNotation::kMinuteOfDay);
    // Only a bad hour or a bad minute names the typed part, read as a number. Any other reading,
    // including one with no problem, gets the shape message.
    switch (reading.problem) {
    case ClockNotation::Problem::Hour:
        return text(kICHourProblem).arg(QString::fromStdString(reading.part).toInt());
    case ClockNotation::Problem::Minute:
        return text(kICMinuteProblem).arg(QString::fromStdString(reading.part).toInt());
    default:
        return text(kICTimeShapeProblem);
    }
}

} // namespace eventPicker
