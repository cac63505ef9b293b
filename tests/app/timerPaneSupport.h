#pragma once

// The timer editor's pane as a person meets it, with its controls by name: the fixture of the tests that
// drive the real pane, in the test's own process.

#include "app/timerController.h"
#include "app/timerField.h"
#include "appTestSupport.h"
#include "platform/bus/DistributedNotificationCenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

struct Pane {
    timerController controller;
    QTableView *table = controller.findChild<QTableView *>("oTable");
    QLineEdit *title = controller.findChild<QLineEdit *>("oTitle");
    timerField *field = controller.findChild<timerField *>("oTimerField");
    QSpinBox *stepper = controller.findChild<QSpinBox *>("oStepper");
    QRadioButton *icCell = controller.findChild<QRadioButton *>("icCell");
    QRadioButton *oocCell = controller.findChild<QRadioButton *>("oocCell");
    QToolButton *color = controller.findChild<QToolButton *>("oColor");
    QSlider *transparency = controller.findChild<QSlider *>("oTransparency");
    QPushButton *add = controller.findChild<QPushButton *>("oAdd");
    QPushButton *change = controller.findChild<QPushButton *>("oChange");
    QPushButton *remove = controller.findChild<QPushButton *>("oDelete");
    QPushButton *pause = controller.findChild<QPushButton *>("oPause");
    QPushButton *restart = controller.findChild<QPushButton *>("oRestart");
    QCheckBox *repeat = controller.findChild<QCheckBox *>("oRepeat");
    QComboBox *until = controller.findChild<QComboBox *>("oUntil");
    QLineEdit *untilTime = controller.findChild<QLineEdit *>("oUntilTime");
    QSpinBox *untilDay = controller.findChild<QSpinBox *>("oUntilDay");

    bool start() {
        controller.awakeFromNib();
        controller.show();
        return QTest::qWaitForWindowExposed(&controller) &&
               DistributedNotificationCenter::defaultCenter().waitForBus();
    }

    QStringList column(int index) const { return tableColumn(table, index); }
    int selectedRow() const { return selectedTableRow(table); }
    void clickRow(int row) { clickTableRow(table, row); }
    // Selects a part of the duration as a person does, by a click on it.
    void selectPart(int x) { QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10)); }
    void clickArrow(QStyle::SubControl arrow) {
        QStyleOptionSpinBox option;
        option.initFrom(stepper);
        option.rect = stepper->rect();
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.frame = stepper->hasFrame();
        option.buttonSymbols = stepper->buttonSymbols();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect rect = stepper->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, stepper);
        QTest::mouseClick(stepper, Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // Typed title, a duration set straight in the view, the kind, then Add.
    void addTimer(const QString &name, uint32_t seconds, bool ic = false) {
        title->setText(name);
        field->setTotalSeconds(seconds);
        (ic ? icCell : oocCell)->setChecked(true);
        add->click();
    }
    // Typed title, minutes by the stepper's arrows, then Add.
    void addTimerOfMinutes(const QString &name, int minutes) {
        title->setText(name);
        selectPart(30);
        for (int i = 0; i < minutes; ++i)
            QTest::keyClick(stepper, Qt::Key_Up);
        add->click();
    }
};
