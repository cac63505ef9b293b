#pragma once

// What the main application's widget tests share.

#include "platform/settings/UserDefaults.h"

#include "../fileSupport.h"

#include <QDir>
#include <QPalette>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

// Any warning fails the test, but for the one the offscreen platform gives whenever a window's size limits
// change.
inline void failOnUnexpectedWarnings() {
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

// A desktop's dark palette, as a dark theme gives the application: light text on dark ground.
inline QPalette darkPalette() {
    QPalette dark;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

// The user's formats and the desktop clock's switches the expected texts are written in: a 24-hour time with
// seconds and the short date format `shortDate`. Before a clock is made, which reads the switches.
inline void fixUserFormats(const QString &shortDate = QStringLiteral("%m/%d/%y")) {
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
    defaults.setVolatileValue(QStringLiteral("NSShortDateFormatString"), shortDate);
    QVERIFY(QDir().mkpath(UserDefaults::preferencesFolder()));
    writeBytes(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"),
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               "<key>DisplaySeconds</key><true/><key>AppendAMPM</key><false/>"
               "<key>ShowDay</key><false/></dict></plist>");
}

// A list's texts and selection as a person sees them, and a click on one of its rows.
inline QStringList tableColumn(const QTableView *table, int column) {
    QStringList texts;
    const QAbstractItemModel *model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}
inline QStringList tableRow(const QTableView *table, int row) {
    QStringList texts;
    const QAbstractItemModel *model = table->model();
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}
inline int selectedTableRow(const QTableView *table) {
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}
inline void clickTableRow(QTableView *table, int row) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(row, 0)).center());
}
