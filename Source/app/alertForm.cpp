/*
 * Builds and reads the Alerts page's alert controls over the form `ui`, which it does not own. The
 * constructor fills the event picker, limits the note and shows the defaults. It also ties the
 * picker to eventDidChange, which shows only the fields the chosen kind needs and clears any mark.
 * alert() checks the fields in a fixed order and stops at the first one that is wrong. markProblem
 * and clearProblem use a widget property both to hold a field's own description and to flag it as
 * marked.
 */
#include "app/alertForm.h"

#include "app/eventPicker.h"

#include "ui_alertPart.h"

#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

using eventPicker::icTimeEvent;
using eventPicker::icTimeProblem;
using eventPicker::icTimeText;
using KestmoorEvents::Event;
using KestmoorEvents::Kind;

//: follows Not added: or Not changed:; %1 is the largest lead, 1440
constexpr char kLeadProblem[] =
    QT_TRANSLATE_NOOP("alertForm", "the lead needs a whole number of minutes from 0 to %1");
constexpr char kLunarDayProblem[] = QT_TRANSLATE_NOOP("alertForm", "the lunar day needs a day from 1 to 28");
// A marked field's text, on light and dark grounds alike.
const QColor kProblemColor(0xd0, 0x30, 0x30);
// The property that keeps a marked field's own description.
constexpr char kPlainDescription[] = "plainDescription";

QString text(const char *source) {
    return QCoreApplication::translate("alertForm", source);
}

} // namespace

alertForm::alertForm(Ui::alertPart &ui, QObject *parent)
    : QObject(parent)
    , m_ui(ui) {
    {
        // The picker's signals are held back while it is filled, so filling it raises no index
        // change.
        const QSignalBlocker blocker(m_ui.oEvent);
        eventPicker::fill(m_ui.oEvent);
    }
    // The field takes no note that every program would refuse.
    m_ui.oNote->setMaxLength(int(TNDAlertRecord::kMaxNoteLength));
    // The defaults are shown before the picker is connected, so showDefaults calls eventDidChange
    // itself.
    showDefaults();
    connect(m_ui.oEvent, &QComboBox::currentIndexChanged, this, &alertForm::eventDidChange);
    // A marked IC time loses its mark as soon as it reads.
    connect(m_ui.oICTime, &QLineEdit::textEdited, this, [this](const QString &typed) {
        // textEdited comes only from typing, not from setText, so showing an alert never clears a
        // mark here.
        if (icTimeEvent(typed).event)
            clearProblem();
    });
}

Kind alertForm::chosenKind() const {
    // A picker with no kind chosen reads as Sunrise.
    return eventPicker::chosenKind(m_ui.oEvent).value_or(Kind::Sunrise);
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
    // Only the IC time and lunar day kinds replace these placeholder values; every other kind
    // keeps them.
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
    // The lead is checked after the event's own field, so a Reading names one field at most: the
    // first that is wrong.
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
    m_ui.oEvent->setCurrentIndex(eventPicker::indexOf(m_ui.oEvent, event.kind));
    // A field the chosen kind does not use gets its default, so switching the picker to that kind
    // later shows the default.
    m_ui.oICTime->setText(icTimeText(event.kind == Kind::ICTime ? event.minuteOfDay : kDefaultICMinute));
    m_ui.oLunarDay->setValue(event.kind == Kind::LunarDay ? event.lunarDay : kDefaultLunarDay);
    m_ui.oLead->setValue(record.leadMinutes());
    (record.repeats() ? m_ui.oEvery : m_ui.oOnce)->setChecked(true);
    m_ui.oEnabled->setChecked(record.enabled());
    m_ui.oNote->setText(record.note());
    // setCurrentIndex emits nothing when the index is unchanged, so the visibility is set and the
    // marks are cleared here directly.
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
    // Only one field is marked at a time.
    clearProblem();
    if (!field)
        return;
    // The saved description also flags the field as marked, for clearProblem.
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
        // A field with no saved description holds no mark and is passed over.
        const QVariant plain = field->property(kPlainDescription);
        if (!plain.isValid())
            continue;
        field->setAccessibleDescription(plain.toString());
        field->setProperty(kPlainDescription, QVariant());
        // An empty QPalette takes away the problem colour set by markProblem.
        field->setPalette(QPalette());
        // Emitted once for each field whose mark is taken away.
        Q_EMIT problemCleared();
    }
}
