#pragma once

// The four panes as a person chooses them from the toolbar, for the tests that start the real window: each
// toolbar item, and an object of its pane that a screen reader finds once the pane is shown, with its role.

#include <QString>
#include <QTest>

inline void paneRows() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("shown"); // an object of the pane
    QTest::newRow("Calendar") << "Calendar"
                              << "push button"
                              << "Previous season";
    QTest::newRow("Timers/Alerts") << "Timers/Alerts"
                                   << "table"
                                   << "Timers";
    QTest::newRow("Conversion") << "Conversion"
                                << "label"
                                << "Real date and time:";
    QTest::newRow("Date/Time") << "Date/Time"
                               << "label"
                               << "Tomorrow";
}
