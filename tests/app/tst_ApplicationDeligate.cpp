// Tindral's start: the companion started or not by "showTindralMenu", the alerts when it cannot be, the
// Date/Time pane put in at once, the application menu; and pictures of the window with each pane and of the
// customisation sheet, kept in the build tree.
#include "../fileSupport.h"
#include "app/ApplicationDeligate.h"
#include "app/customizeToolbarSheet.h"
#include "app/mainWindowController.h"
#include "app/preferencesController.h"
#include "appTestSupport.h"
#include "core/TNDTimerRecord.h"
#include "core/TNDTimerStore.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/desktop/Bundle.h"
#include "platform/desktop/Launcher.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/UserDefaults.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Pictures are saved in this folder under the build tree, which initTestCase creates. Each file is
// named by its pane, then the palette suffix, then ".png"; for example "calendar-dark.png".
const QString kScreenshots = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/screenshots");

// Builds the settings file as plist text. The update-interval key always comes last with 5. For
// example, settings("<integer>1</integer>") puts "<key>showTindralMenu</key><integer>1</integer>"
// before it. The output depends only on its argument, so the quitting test can compare the file
// byte for byte against a second call.
QByteArray settings(const QByteArray &showTindralMenu) {
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    // This checks isNull, not isEmpty. A default QByteArray leaves the key out, as the "missing"
    // row needs. An empty but non-null array would still write the key with no value after it.
    if (!showTindralMenu.isNull())
        body += "<key>showTindralMenu</key>" + showTindralMenu;
    return body + "<key>updateTimerInterval</key><integer>5</integer></dict></plist>\n";
}

// Returns the name a screen reader is given for the object. It returns an empty string when Qt has
// no accessible interface for it, so the checks below fail on that object too.
QString accessibleName(QObject *object) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// Matches on objectName, not on the shown text, so a reworded label does not break the lookup. It
// returns the first match, or nullptr when there is none; each caller checks that with QVERIFY
// before using the entry.
QAction *entryNamed(QMenu *menu, const QString &name) {
    for (QAction *entry : menu->actions())
        if (entry->objectName() == name)
            return entry;
    return nullptr;
}

// Tindral as its program starts it: the delegate made, its windows woken, the start run.
struct Started {
    // Declared before delegate, so it is built from the settings file before the delegate is built
    // from it. Swapping the two declarations would give the delegate an object that has not yet
    // been constructed.
    UserDefaults defaults;
    ApplicationDeligate delegate;

    // Every start-up effect the tests check happens inside this constructor: the launch, the
    // alerts, the first pane and the shown window. So init's launcher and answerer hooks must
    // already be in place when a Started is made.
    explicit Started(const QString &settingsPath)
        : defaults(settingsPath)
        , delegate(defaults) {
        delegate.awakeFromNib();
        delegate.applicationWillFinishLaunching();
    }
};

} // namespace

// Each slot starts its own delegate against fake bundles in a temporary folder. The launcher and
// alert panel are replaced so no real process or dialog appears.
class TestApplicationDeligate : public QObject {
    Q_OBJECT

private:
    // This folder holds the settings file and three bundles. Tindral.app has a runnable companion,
    // Bare.app has none, and Locked.app has a companion file without the execute permission.
    QTemporaryDir m_folder;
    // Each launch asked for is stored here as the program followed by its arguments.
    QList<QStringList> m_started;
    // Every alert the delegate raises is stored here. None is shown on screen.
    QList<AlertPanel::Alert> m_alerts;
    // The fake start function returns this value. init sets it back to true before each test.
    bool m_startSucceeds = true;

    QString settingsPath() const { return m_folder.filePath(QStringLiteral("Tindral.plist")); }
    QString withCompanion() const { return m_folder.filePath(QStringLiteral("Tindral.app")); }
    QString withoutCompanion() const { return m_folder.filePath(QStringLiteral("Bare.app")); }
    // The delegate must look for the companion at this path, because the test compares the first
    // launch against it.
    QString companionProgram() const {
        return withCompanion() + QStringLiteral("/Resources/TindralMenu.app/TindralMenu");
    }

private Q_SLOTS:
    // Builds the bundles once for all tests.
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir().mkpath(QFileInfo(companionProgram()).absolutePath()));
        writeBytes(companionProgram(), "#!/bin/sh\nexit 0\n");
        // Only the owner's read and execute bits are set, so the launcher can run the script,
        // which exits 0.
        QVERIFY(QFile::setPermissions(companionProgram(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QVERIFY(QDir().mkpath(withoutCompanion() + QStringLiteral("/Resources")));
        QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("Locked.app/Resources/TindralMenu.app"))));
        writeBytes(m_folder.filePath(QStringLiteral("Locked.app/Resources/TindralMenu.app/TindralMenu")),
                   "x");
        QVERIFY(QDir().mkpath(kScreenshots));
    }
    // Resets the shared state so each test sees only its own launches and alerts.
    void init() {
        failOnUnexpectedWarnings();
        // Removing the file means a test that writes no settings starts with no showTindralMenu
        // key, and so with no launch.
        QFile::remove(settingsPath());
        m_started.clear();
        m_alerts.clear();
        m_startSucceeds = true;
        // Replaces the real start. A launch is recorded and reported as succeeded or failed by
        // m_startSucceeds, so no process is created.
        Launcher::setStartFunction([this](const QString &program, const QStringList &arguments) {
            m_started << (QStringList{program} + arguments);
            return m_startSucceeds;
        });
        // Every alert is answered at once with 1, so nothing waits for a click.
        AlertPanel::setAnswerer([this](const AlertPanel::Alert &alert) {
            m_alerts << alert;
            return 1;
        });
        // By default the main bundle is the one with a runnable companion. Tests that need another
        // bundle set it before starting.
        Bundle::setMainBundlePath(withCompanion());
    }
    // Undoes the hooks, whose lambdas capture this, so nothing left over reaches a later test.
    void cleanup() {
        Launcher::reset();
        AlertPanel::setAnswerer({});
        Bundle::setMainBundlePath({});
    }

    // Only 1, or <true/>, gives a launch. Values outside 0 to 1 are warned about and replaced by
    // 0. For example, 2 gives the warning "is 2, above 1; the default, 0, is used." and no launch.
    void theCompanionStartsOnlyForExactlyOne_data() {
        QTest::addColumn<QByteArray>("value"); // null: no such key
        QTest::addColumn<int>("launches");
        QTest::addColumn<QString>("told"); // the end of the setting's warning, or empty: none
        QTest::newRow("missing") << QByteArray() << 0 << "";
        QTest::newRow("0") << QByteArray("<integer>0</integer>") << 0 << "";
        QTest::newRow("2") << QByteArray("<integer>2</integer>") << 0
                           << "is 2, above 1; the default, 0, is used.";
        QTest::newRow("-1") << QByteArray("<integer>-1</integer>") << 0
                            << "is -1, below 0; the default, 0, is used.";
        QTest::newRow("1") << QByteArray("<integer>1</integer>") << 1 << "";
        QTest::newRow("true, as the companion writes it") << QByteArray("<true/>") << 1 << "";
        QTest::newRow("false, as the companion writes it") << QByteArray("<false/>") << 0 << "";
    }
    void theCompanionStartsOnlyForExactlyOne() {
        QFETCH(QByteArray, value);
        QFETCH(int, launches);
        QFETCH(QString, told);
        writeBytes(settingsPath(), settings(value));
        // The message must end with the expected text. The settings path in the middle is matched
        // by ".*". The text is escaped because its dots and commas are literal.
        if (!told.isEmpty())
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("^The setting \"showTindralMenu\" in .* ") +
                                                 QRegularExpression::escape(told) + u'$'));
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        // Each row's expected launch count is checked. When there is a launch, its only entry is
        // the companion program, with no arguments.
        QCOMPARE(m_started.size(), launches);
        if (launches == 1)
            QCOMPARE(m_started.first(), QStringList{companionProgram()});
        // No row raises an alert, even the ones whose values are out of range.
        QCOMPARE(m_alerts.size(), 0);
        // The Date/Time pane is in, the window already fitted to it.
        QWidget *shown = delegate.mainWindow()->centralWidget();
        QVERIFY(shown);
        QCOMPARE(shown, delegate.dateTimePane());
        QCOMPARE(shown->size(), delegate.windowController()->paneSize(shown));
        // QRect::bottom() is top plus height minus 1. So a pane directly under the toolbar starts
        // one past the toolbar's bottom, and it reaches the window's height minus 1.
        QCOMPARE(shown->geometry().top(), delegate.windowController()->toolbar()->geometry().bottom() + 1);
        QCOMPARE(shown->geometry().bottom(), delegate.mainWindow()->height() - 1);
        QCOMPARE(delegate.mainWindow()->width(), shown->width());
        QVERIFY(delegate.mainWindow()->isVisible());
    }

    void aBuildWithoutTheCompanionSaysSoOnceAndWorks() {
        // Bare.app has no companion file, so none can be found.
        Bundle::setMainBundlePath(withoutCompanion());
        writeBytes(settingsPath(), settings("<integer>1</integer>"));
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        QCOMPARE(m_started.size(), 0);
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Problem launching menu"));
        QCOMPARE(m_alerts[0].message,
                 QStringLiteral("There was a problem finding the Tindral Menu\nError: 127"));
        QCOMPARE(m_alerts[0].defaultButton, QStringLiteral("Ah well"));
        // Then it works as ever, and the setting is left as it was.
        delegate.windowController()->activateConversion();
        QCOMPARE(delegate.mainWindow()->centralWidget(), delegate.conversionPane());
        delegate.windowController()->activateDateTime();
        QCOMPARE(delegate.mainWindow()->centralWidget(), delegate.dateTimePane());
        QCOMPARE(m_alerts.size(), 1);
        // The failure must not write 0 back to the setting.
        QCOMPARE(started.defaults.integerForKey(QStringLiteral("showTindralMenu")), 1);
    }

    // A locked program is never handed to the start function (0 starts). A failed start is tried
    // once. Both give the same alert, with code 126.
    void aCompanionThatCannotStartIsTold_data() {
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<int>("starts");
        QTest::newRow("its program cannot be run") << "Locked.app" << true << 0;
        QTest::newRow("the start fails") << "Tindral.app" << false << 1;
    }
    void aCompanionThatCannotStartIsTold() {
        QFETCH(QString, bundle);
        QFETCH(bool, startSucceeds);
        QFETCH(int, starts);
        Bundle::setMainBundlePath(m_folder.filePath(bundle));
        m_startSucceeds = startSucceeds;
        writeBytes(settingsPath(), settings("<integer>1</integer>"));
        // The launcher tells why on standard error.
        if (startSucceeds)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("is not a program that can be run")));
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        QCOMPARE(m_started.size(), starts);
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Problem launching menu"));
        QCOMPARE(m_alerts[0].message,
                 QStringLiteral("There was a problem launching the Tindral Menu\nError: 126"));
        QCOMPARE(m_alerts[0].defaultButton, QStringLiteral("Ah well"));
        // After the alert the delegate still puts the Date/Time pane in.
        QCOMPARE(delegate.mainWindow()->centralWidget(), delegate.dateTimePane());
    }

    void theApplicationMenu() {
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        QMenu *menu = delegate.applicationMenu();
        QVERIFY(menu);
        // First in the menu bar, the View menu after it.
        const QList<QAction *> bar = delegate.mainWindow()->menuBar()->actions();
        // The menu bar has exactly two menus. Any menu added to it would have to be listed here.
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0], menu->menuAction());
        QCOMPARE(bar[1], delegate.windowController()->viewMenu()->menuAction());

        QAction *preferences = entryNamed(menu, QStringLiteral("preferencesAction"));
        QVERIFY(preferences);
        QCOMPARE(preferences->text(), QStringLiteral("Preferences\u2026"));
        QCOMPARE(preferences->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QAction *quit = entryNamed(menu, QStringLiteral("quitAction"));
        QVERIFY(quit);
        QCOMPARE(quit->text(), QStringLiteral("Quit Tindral"));
        QCOMPARE(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // Quitting is not held back: the delegate answers true.
        QVERIFY(delegate.applicationShouldTerminate());

        QAction *about = entryNamed(menu, QStringLiteral("aboutAction"));
        QVERIFY(about);
        QCOMPARE(about->text(), QStringLiteral("About Tindral"));
        about->trigger();
        // The box is found by its object name among the main window's children. Its showing is
        // awaited with QTRY, because it may appear only once events are processed.
        auto *box = delegate.mainWindow()->findChild<QMessageBox *>(QStringLiteral("aboutBox"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        // TINDRAL_VERSION is joined to the literal at compile time, so the first line must read
        // "Version " plus that macro.
        QVERIFY(box->informativeText().startsWith(QStringLiteral("Version " TINDRAL_VERSION "\n")));
        // Closing the box keeps it from staying open over the rest of the run.
        box->close();
    }

    // The window is hidden first, so the visibility check afterwards can only pass if bringToFront
    // showed it.
    void aSecondStartBringsTheWindowBack() {
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        delegate.mainWindow()->hide();
        // The platform plugin used here warns that it cannot raise windows. The test expects that
        // warning so it does not fail the run.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        delegate.bringToFront();
        QVERIFY(delegate.mainWindow()->isVisible());
    }

    // A click on the desktop notification of a timer's end or of an alert: the window comes back with the
    // Timers/Alerts pane, on the page the companion names, or on the page it was on when it names none.
    void showTimersBringsThePaneAtItsPage_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QString>("warning"); // what the log says, if anything
        QTest::addColumn<QString>("page");    // the page shown, when the Alerts page was up before
        // An empty map stands for a notice with no "page" key.
        const QVariantMap none;
        QTest::newRow("a timer's end") << QVariantMap{{"page", "timers"}} << QString() << "timersPage";
        QTest::newRow("an alert") << QVariantMap{{"page", "alerts"}} << QString() << "oAlerts";
        QTest::newRow("an older companion names no page") << none << QString() << "oAlerts";
        // The warning must match exactly, because ignoreMessage is given a plain string, not a
        // pattern.
        QTest::newRow("a page the pane does not have")
            << QVariantMap{{"page", "calendar"}}
            << "ApplicationDeligate: TNDShowTimers: its \"page\" names no page of the Timers/Alerts pane "
               "(calendar); the pane shows as it was"
            << "oAlerts";
        // A value that is not text is reported by its type, "an integer", rather than by its
        // value.
        QTest::newRow("a page that is no text")
            << QVariantMap{{"page", 2}}
            << "ApplicationDeligate: TNDShowTimers: its \"page\" names no page of the Timers/Alerts pane (an "
               "integer); the pane shows as it was"
            << "oAlerts";
    }

    void showTimersBringsThePaneAtItsPage() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(QString, warning);
        QFETCH(QString, page);
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        auto *tabs = delegate.timerAlertPane()->findChild<QTabWidget *>(QStringLiteral("oTabs"));
        QVERIFY(tabs);
        // The Alerts page is put up first. This tells a notice that keeps the page apart from one
        // that turns to Timers, since every row except "a timer's end" expects oAlerts.
        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("oAlerts"));
        // Before the notice, the Timers/Alerts pane is not inside the main window, because
        // Date/Time is the central pane.
        QVERIFY(delegate.timerAlertPane()->window() != delegate.mainWindow());
        delegate.mainWindow()->hide();
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        delegate.showTimersNote(userInfo);
        QVERIFY(delegate.mainWindow()->isVisible());
        // The pane moves into the main window through event processing, so the check is retried
        // until it holds.
        QTRY_COMPARE(delegate.timerAlertPane()->window(), delegate.mainWindow());
        QTRY_VERIFY(delegate.timerAlertPane()->isVisible());
        QCOMPARE(tabs->currentWidget()->objectName(), page);
    }

    // "Open" on the notice of a timer's end names the timer by its row: that row is selected. A row the list
    // does not have selects nothing; one that is no number is told, and the page shows as it was.
    void aTimersNoticeSelectsItsTimer_data() {
        QTest::addColumn<QVariant>("rowIndex");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("warning");
        // With three timers, row 2 is Stew, and row 7 does not exist and selects nothing (-1).
        QTest::newRow("the timer that ended") << QVariant(2) << 2 << QString();
        QTest::newRow("the first") << QVariant(0) << 0 << QString();
        QTest::newRow("a row the list does not have") << QVariant(7) << -1 << QString();
        QTest::newRow("a row that is no number") << QVariant(QVariantList{2}) << -1
                                                 << "ApplicationDeligate: TNDShowTimers: its \"rowIndex\" is "
                                                    "a list, not an integer; the Timers page "
                                                    "shows as it was";
    }
    void aTimersNoticeSelectsItsTimer() {
        QFETCH(QVariant, rowIndex);
        QFETCH(int, selected);
        QFETCH(QString, warning);
        // The three timers are stored before the start, so the pane loads them. Each add must
        // report a change, or the rows below would not be three.
        TNDTimerStore store;
        for (const char *title : {"Tea", "Bread", "Stew"})
            QVERIFY(store
                        .add(TNDTimerRecord::fromParts(QString::fromLatin1(title), 60, false,
                                                       ColorArchive::archivedData(Qt::white), 0.7, 0),
                             1000.0)
                        .changed);
        // The guard deletes the file at the standard settings path when the test leaves scope,
        // even after a failed check, so later tests start without these timers.
        const auto removeTimers = qScopeGuard([] { QFile::remove(UserDefaults::standardPath()); });
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // The notice names the Timers page and the row to select.
        delegate.showTimersNote({{"page", "timers"}, {"rowIndex", rowIndex}});
        QTRY_COMPARE(delegate.timerAlertPane()->window(), delegate.mainWindow());
        auto *table = delegate.timerAlertPane()->findChild<QTableView *>(QStringLiteral("oTable"));
        QVERIFY(table);
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(selectedTableRow(table), selected);
        const QStringList titles{"Tea", "Bread", "Stew"};
        // The title field shows the selected timer's title. For example, row 2 shows "Stew". When
        // nothing is selected it shows "Untitled Timer".
        QCOMPARE(delegate.timerAlertPane()->findChild<QLineEdit *>(QStringLiteral("oTitle"))->text(),
                 selected < 0 ? QStringLiteral("Untitled Timer") : titles.at(selected));
    }

    // Started for a click: --timers and --alerts.
    void theStartArgumentsTurnToTheirPage() {
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        auto *tabs = delegate.timerAlertPane()->findChild<QTabWidget *>(QStringLiteral("oTabs"));
        QVERIFY(tabs);
        // showAlerts and showTimers each bring the window forward, so the raise warning is
        // expected once before each call.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        delegate.showAlerts();
        QTRY_VERIFY(delegate.timerAlertPane()->isVisible());
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("oAlerts"));
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        delegate.showTimers();
        // No wait is needed here: the pane is already visible and only its tab changes.
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("timersPage"));
    }

    void everythingHasAName() {
        // Uses the built bundle rather than the fake ones in the temporary folder.
        Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR));
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        mainWindowController *controller = delegate.windowController();
        // The separator and space items are included, so their toolbar widgets must carry a name
        // too.
        controller->setToolbarItemIdentifiers({"NSToolbarSeparatorItem", "dateTime", "NSToolbarSpaceItem",
                                               "calendar", "timerAlert", "NSToolbarFlexibleSpaceItem",
                                               "conversion"});
        // Every toolbar item needs a widget with an accessible name. On failure, the item's object
        // name is printed.
        for (QAction *item : controller->toolbar()->actions()) {
            QWidget *shown = controller->toolbar()->widgetForAction(item);
            QVERIFY(shown);
            QVERIFY2(!accessibleName(shown).isEmpty(), qPrintable(item->objectName()));
        }
        // The sheet is opened before the children are gathered, so its widgets are in the list.
        controller->runCustomizationSheet();
        QList<QWidget *> widgets = delegate.mainWindow()->findChildren<QWidget *>();
        // The load pane is its own window, so its children are collected separately.
        widgets += controller->loadPane()->findChildren<QWidget *>();
        controller->activateCalendar();
        widgets += delegate.mainWindow()->centralWidget()->findChildren<QWidget *>();
        controller->activateConversion();
        widgets += delegate.mainWindow()->centralWidget()->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            // Qt's own overflow buttons of the menu bar and toolbar are Qt's to name.
            if (widget->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            // Only labels, buttons and list widgets must have names. Other widgets are skipped.
            if (!qobject_cast<QLabel *>(widget) && !qobject_cast<QAbstractButton *>(widget) &&
                !qobject_cast<QListWidget *>(widget))
                continue;
            QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
        }
    }

    void screenshotsOfEachPaneAndTheSheet_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("light palette") << QString();
        QTest::newRow("dark palette") << QStringLiteral("-dark");
    }
    void screenshotsOfEachPaneAndTheSheet() {
        QFETCH(QString, suffix);
        // The desktop palette is saved and restored by the guard, even after a failed check, so
        // the dark palette does not carry into later tests.
        const QPalette desktops = QApplication::palette();
        const auto restore = qScopeGuard([&desktops] { QApplication::setPalette(desktops); });
        if (!suffix.isEmpty())
            QApplication::setPalette(darkPalette());
        Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR));
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        // The window must be shown on screen before grab() can picture it.
        QVERIFY(QTest::qWaitForWindowExposed(delegate.mainWindow()));
        mainWindowController *controller = delegate.windowController();
        const auto keep = [&suffix](QWidget *window, const QString &name) {
            const QString file = kScreenshots + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
            QVERIFY2(window->grab().save(file), qPrintable(file));
        };
        keep(delegate.mainWindow(), QStringLiteral("dateTime"));
        controller->activateCalendar();
        keep(delegate.mainWindow(), QStringLiteral("calendar"));
        controller->activateTimerAlert();
        keep(delegate.mainWindow(), QStringLiteral("timerAlert"));
        controller->activateConversion();
        keep(delegate.mainWindow(), QStringLiteral("conversion"));
        // The load pane is given the calendar and resized to 300 by 200 before it is photographed.
        controller->checkToSetLoadImage(QStringLiteral("calendar"));
        controller->loadPane()->resize(300, 200);
        keep(controller->loadPane(), QStringLiteral("loadPane"));
        // Photographs the small toolbar over the Conversion pane. The toolbar is set back to full
        // size before the sheet is photographed.
        controller->setSmallSize(true);
        keep(delegate.mainWindow(), QStringLiteral("conversionSmallToolbar"));
        controller->setSmallSize(false);
        controller->runCustomizationSheet();
        QVERIFY(QTest::qWaitForWindowExposed(controller->customizationSheet()));
        keep(controller->customizationSheet(), QStringLiteral("customizeToolbar"));
        // The preferences window is photographed as it stands, without being opened through its
        // menu entry.
        keep(delegate.preferences(), QStringLiteral("preferences"));
    }

    // Last: it runs the event loop to its end.
    void quittingEndsAtOnceAndLeavesTheCompanion() {
        writeBytes(settingsPath(), settings("<integer>1</integer>"));
        Started started(settingsPath());
        ApplicationDeligate &delegate = started.delegate;
        QCOMPARE(m_started.size(), 1);
        QAction *quit = entryNamed(delegate.applicationMenu(), QStringLiteral("quitAction"));
        // exec blocks, so the quit is queued to run once the event loop starts. Quitting must then
        // end the loop.
        QTimer::singleShot(0, quit, &QAction::trigger);
        // Quitting must end the event loop with code 0.
        QCOMPARE(QCoreApplication::exec(), 0);
        // Nothing more was started, nothing asked, and the settings are as they were.
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_alerts.size(), 0);
        QCOMPARE(readBytes(settingsPath()), settings("<integer>1</integer>"));
    }
};

// QTEST_MAIN sets up the application object the widgets need. It runs the slots in the order they
// are declared, which is why the quitting test comes last.
QTEST_MAIN(TestApplicationDeligate)
#include "tst_ApplicationDeligate.moc"
