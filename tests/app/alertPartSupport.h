#pragma once

// The Alerts part as a person meets it, with its controls by name, and the settings the tests fix: the
// fixture of the tests that drive the real part in the test's own process.

#include "app/alertController.h"
#include "appTestSupport.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"

#include "../alertEntries.h"
#include "../fileSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

// The picker's rows, in the order it lists the events.
enum PickerRow {
    Sunrise,
    Sunset,
    FullMoonStart,
    FullMoonNoon,
    FullMoonEnd,
    Coliseum,
    NewMoon,
    ICTime,
    LunarDay,
};

// The three alerts the pictures and the screen reader's reading show.
inline QVariantList threeAlerts() {
    return {storedAlert("sunset", 0, true, true, "Dusk"), storedAlert("coliseum", 60, false, true, "Seats"),
            storedAlert("ic-time=19:00", 1440, true, false)};
}

inline QVariantMap readSettings() {
    return PropertyList::readDictionary(UserDefaults::standardPath()).value_or(QVariantMap());
}

inline void writeSettings(const QVariantMap &settings) {
    QDir().mkpath(UserDefaults::preferencesFolder());
    QString problem;
    QVERIFY2(PropertyList::writeFile(UserDefaults::standardPath(), settings, &problem), qPrintable(problem));
}

struct AlertPart {
    alertController controller;
    QTableView *table = controller.findChild<QTableView *>("oAlertTable");
    QComboBox *event = controller.findChild<QComboBox *>("oEvent");
    QLineEdit *icTime = controller.findChild<QLineEdit *>("oICTime");
    QLabel *icTimeLabel = controller.findChild<QLabel *>("icTimeLabel");
    QSpinBox *lunarDay = controller.findChild<QSpinBox *>("oLunarDay");
    QLabel *lunarDayLabel = controller.findChild<QLabel *>("lunarDayLabel");
    QSpinBox *lead = controller.findChild<QSpinBox *>("oLead");
    QRadioButton *once = controller.findChild<QRadioButton *>("oOnce");
    QRadioButton *every = controller.findChild<QRadioButton *>("oEvery");
    QCheckBox *enabled = controller.findChild<QCheckBox *>("oEnabled");
    QLineEdit *note = controller.findChild<QLineEdit *>("oNote");
    QLabel *status = controller.findChild<QLabel *>("alertStatusLine");
    QPushButton *add = controller.findChild<QPushButton *>("oAlertAdd");
    QPushButton *change = controller.findChild<QPushButton *>("oAlertChange");
    QPushButton *remove = controller.findChild<QPushButton *>("oAlertDelete");

    bool start() {
        controller.awakeFromNib();
        controller.resize(460, 280);
        controller.show();
        return QTest::qWaitForWindowExposed(&controller) &&
               DistributedNotificationCenter::defaultCenter().waitForBus();
    }

    QStringList column(int index) const { return tableColumn(table, index); }
    QStringList row(int index) const { return tableRow(table, index); }
    int selectedRow() const { return selectedTableRow(table); }
    void clickRow(int row) { clickTableRow(table, row); }
    // Fills the controls as a person would: the event from the picker, its value, lead, once/every, on/off
    // and the note.
    void fill(int pick, const QString &time, int day, int minutes, bool onlyOnce, bool on,
              const QString &words) {
        event->setCurrentIndex(pick);
        if (icTime->isVisible()) {
            icTime->clear();
            QTest::keyClicks(icTime, time);
        }
        if (lunarDay->isVisible())
            lunarDay->setValue(day);
        lead->setValue(minutes);
        (onlyOnce ? once : every)->setChecked(true);
        enabled->setChecked(on);
        note->setText(words);
    }
};
