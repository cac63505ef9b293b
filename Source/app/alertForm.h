#pragma once

#include "core/KestmoorEvents.h"
#include "core/TNDAlertRecord.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Ui {
class alertPart;
}
class QWidget;

// The controls of the Alerts page that describe one alert: the event picker (the IC time field shown for "IC
// time", the lunar day for "Lunar day" only), the lead, once or every time, on or off, and the note. It reads
// the alert they describe, checking each field, shows an alert or the defaults of a new one, and marks a
// field that is wrong: the field gets the keyboard, its text the colour of a problem and its description the
// reason, for a screen reader.
class alertForm : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultLunarDay = 15; // the full moon
    static constexpr int kDefaultICMinute = 19 * 60;

    // The alert the controls describe, or the control that is wrong and why.
    struct Reading {
        std::optional<TNDAlertRecord> record;
        QString problem;
        QWidget *field = nullptr;
    };

    // Fills the picker of the form `ui`, which outlives this object, and shows the defaults.
    explicit alertForm(Ui::alertPart &ui, QObject *parent = nullptr);

    Reading alert() const;
    void showAlert(const TNDAlertRecord &record);
    void showDefaults();
    // Shows the fields the chosen event needs.
    void eventDidChange();

    // Marks `field` with `reason`; nothing for no field.
    void markProblem(QWidget *field, const QString &reason);
    // Takes every mark away.
    void clearProblem();

Q_SIGNALS:
    // A mark was taken away: the reason no longer holds.
    void problemCleared();

private:
    KestmoorEvents::Kind chosenKind() const;

    Ui::alertPart &m_ui;
};
