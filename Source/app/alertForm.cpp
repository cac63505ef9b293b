#include "app/alertForm.h"

#include "core/ClockNotation.h"

#include "ui_alertPart.h"

#include <QSignalBlocker>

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
constexpr char kICTimeChoice[] = "IC time";
constexpr char kLunarDayChoice[] = "Lunar day";

constexpr char kLeadProblem[] = "the lead needs a whole number of minutes from 0 to %1";
constexpr char kLunarDayProblem[] = "the lunar day needs a day from 1 to 28";
constexpr char kICTimeShapeProblem[] = "write the IC time as HH:MM";
constexpr char kICHourProblem[] = "hour %1 is not an hour of the day (0 to 23)";
constexpr char kICMinuteProblem[] = "minute %1 is not a minute (0 to 59)";
// A marked field's text, on light and dark grounds alike.
const QColor kProblemColor(0xd0, 0x30, 0x30);
// The property that keeps a marked field's own description.
constexpr char kPlainDescription[] = "plainDescription";

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

// The IC time field's text for an event: the HH:MM of the event's own name.
QString icTimeText(int minuteOfDay) {
    const std::string name = KestmoorEvents::name(Event{Kind::ICTime, minuteOfDay, 1});
    return QString::fromStdString(name.substr(name.find('=') + 1));
}

// The IC time event the field's text names, read by the event names' own rule.
KestmoorEvents::Parsed icTimeEvent(const QString &fieldText) {
    std::string name = KestmoorEvents::name(Event{Kind::ICTime, 0, 1});
    name.resize(name.find('=') + 1);
    return KestmoorEvents::parse(name + fieldText.trimmed().toStdString());
}

// What is wrong with an IC time the event names' rule refused, in the window's own words.
QString icTimeProblem(const QString &fieldText) {
    const ClockNotation::Reading reading =
        ClockNotation::parse(fieldText.trimmed().toStdString(), ClockNotation::kMinuteOfDay);
    switch (reading.problem) {
    case ClockNotation::Problem::Hour:
        return text(kICHourProblem).arg(QString::fromStdString(reading.part).toInt());
    case ClockNotation::Problem::Minute:
        return text(kICMinuteProblem).arg(QString::fromStdString(reading.part).toInt());
    default:
        return text(kICTimeShapeProblem);
    }
}

} // namespace

alertForm::alertForm(Ui::alertPart &ui, QObject *parent)
    : QObject(parent)
    , m_ui(ui) {
    {
        const QSignalBlocker blocker(m_ui.oEvent);
        for (const Kind kind : kPickerKinds) {
            QString title;
            if (kind == Kind::ICTime)
                title = text(kICTimeChoice);
            else if (kind == Kind::LunarDay)
                title = text(kLunarDayChoice);
            else
                title = QString::fromStdString(KestmoorEvents::title(Event{kind, 0, 1}));
            m_ui.oEvent->addItem(title, int(kind));
        }
    }
    showDefaults();
    connect(m_ui.oEvent, &QComboBox::currentIndexChanged, this, &alertForm::eventDidChange);
    // A marked IC time loses its mark as soon as it reads.
    connect(m_ui.oICTime, &QLineEdit::textEdited, this, [this](const QString &typed) {
        if (icTimeEvent(typed).event)
            clearProblem();
    });
}

Kind alertForm::chosenKind() const {
    return Kind(m_ui.oEvent->currentData().toInt());
}

void alertForm::eventDidChange() {
    const Kind kind = chosenKind();
    m_ui.icTimeLabel->setVisible(kind == Kind::ICTime);
    m_ui.oICTime->setVisible(kind == Kind::ICTime);
    m_ui.lunarDayLabel->setVisible(kind == Kind::LunarDay);
    m_ui.oLunarDay->setVisible(kind == Kind::LunarDay);
    clearProblem();
}

alertForm::Reading alertForm::alert() const {
    Reading reading;
    Event event{chosenKind(), 0, 1};
    if (event.kind == Kind::ICTime) {
        const KestmoorEvents::Parsed parsed = icTimeEvent(m_ui.oICTime->text());
        if (!parsed.event) {
            reading.problem = icTimeProblem(m_ui.oICTime->text());
            reading.field = m_ui.oICTime;
            return reading;
        }
        event = *parsed.event;
    } else if (event.kind == Kind::LunarDay) {
        if (!m_ui.oLunarDay->hasAcceptableInput()) {
            reading.problem = text(kLunarDayProblem);
            reading.field = m_ui.oLunarDay;
            return reading;
        }
        event.lunarDay = m_ui.oLunarDay->value();
    }
    if (!m_ui.oLead->hasAcceptableInput()) {
        reading.problem = text(kLeadProblem).arg(TNDAlertRecord::kMaxLeadMinutes);
        reading.field = m_ui.oLead;
        return reading;
    }
    reading.record = TNDAlertRecord(event, m_ui.oLead->value(), m_ui.oEvery->isChecked(),
                                    m_ui.oEnabled->isChecked(), m_ui.oNote->text());
    return reading;
}

void alertForm::showAlert(const TNDAlertRecord &record) {
    const Event event = record.event();
    m_ui.oEvent->setCurrentIndex(m_ui.oEvent->findData(int(event.kind)));
    m_ui.oICTime->setText(icTimeText(event.kind == Kind::ICTime ? event.minuteOfDay : kDefaultICMinute));
    m_ui.oLunarDay->setValue(event.kind == Kind::LunarDay ? event.lunarDay : kDefaultLunarDay);
    m_ui.oLead->setValue(record.leadMinutes());
    (record.repeats() ? m_ui.oEvery : m_ui.oOnce)->setChecked(true);
    m_ui.oEnabled->setChecked(record.enabled());
    m_ui.oNote->setText(record.note());
    eventDidChange();
}

void alertForm::showDefaults() {
    m_ui.oEvent->setCurrentIndex(0);
    m_ui.oICTime->setText(icTimeText(kDefaultICMinute));
    m_ui.oLunarDay->setValue(kDefaultLunarDay);
    m_ui.oLead->setValue(TNDAlertRecord::kDefaultLeadMinutes);
    m_ui.oEvery->setChecked(true);
    m_ui.oEnabled->setChecked(true);
    m_ui.oNote->clear();
    eventDidChange();
}

void alertForm::markProblem(QWidget *field, const QString &reason) {
    clearProblem();
    if (!field)
        return;
    field->setProperty(kPlainDescription, field->accessibleDescription());
    field->setAccessibleDescription(reason);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, kProblemColor);
    field->setPalette(palette);
    field->setFocus(Qt::OtherFocusReason);
}

void alertForm::clearProblem() {
    for (QWidget *field : {static_cast<QWidget *>(m_ui.oICTime), static_cast<QWidget *>(m_ui.oLunarDay),
                           static_cast<QWidget *>(m_ui.oLead)}) {
        const QVariant plain = field->property(kPlainDescription);
        if (!plain.isValid())
            continue;
        field->setAccessibleDescription(plain.toString());
        field->setProperty(kPlainDescription, QVariant());
        field->setPalette(QPalette());
        Q_EMIT problemCleared();
    }
}
