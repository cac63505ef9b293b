// The main window's toolbar and pane switch, driven through the real controller, toolbar and customisation
// sheet on the offscreen platform, with panes of sizes the tests choose.
#include "app/customizeToolbarSheet.h"
#include "app/mainWindowController.h"
#include "app/toolbarItem.h"
#include "app/toolbarItemList.h"
#include "appTestSupport.h"
#include "platform/desktop/Bundle.h"
#include "platform/settings/UserDefaults.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// Tests the main window controller by building a real window around four plain panes and checking
// what the user would see: which pane is central, the window's size and position, which toolbar
// button is checked, what a screen reader is told, and what lands in the settings file. Each test
// builds a Window, which hands the panes and a UserDefaults backed by a temporary plist to the
// controller and shows the date/time pane before the window appears. The tests then act through
// toolbar buttons, View menu entries, activate slots called by name, or the customisation sheet.
// Sheet drags are imitated by sending drag-enter and drop events built from a list's own drag
// data. init() deletes the plist before each test, so no stored layout carries over from one test
// to the next.
const QString kFlex = QStringLiteral("NSToolbarFlexibleSpaceItem");
// Directory for the screenshot artefacts; screenshotsOfTheToolbar creates it with mkpath before
// saving into it.
const QString kScreenshots = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/screenshots");
// Pane identifiers in the same order as Window::panes and the order list in Window::pane().
const QStringList kPanes{"dateTime", "calendar", "timerAlert", "conversion"};
// The layout expected with no stored settings: six entries, the four pane items between two
// flexible spaces. The sheet's list must show all six, and Restore Defaults must bring this list
// back.
const QStringList kDefaultItems{kFlex, "dateTime", "calendar", "timerAlert", "conversion", kFlex};

// A single-colour 32x32 picture, so that middleOf can later tell which item's icon was used.
QPixmap filled(const QColor &colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return pixmap;
}

// Samples the centre pixel. A null image gives an invalid QColor, so a missing picture fails the
// comparison instead of reading out of range.
QColor middleOf(const QPixmap &pixmap) {
    const QImage image = pixmap.toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// The name a screen reader is given for the object, or an empty string when Qt offers no
// accessible interface for it.
QString accessibleName(QObject *object) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// A window with its four panes and its controller, started as the application starts it.
struct Window {
    // Declared before controller, so the controller is destroyed first and the window outlives it.
    QMainWindow window;
    // Slots 0 to 3 hold dateTime, calendar, timerAlert and conversion, the order that pane() looks
    // up.
    QWidget *panes[4];
    std::unique_ptr<mainWindowController> controller;

    // The date/time pane is always 500x400, and only the other three take paneSize. Because the
    // date/time pane is shown first, every test starts with a 500x400 content area, whatever
    // paneSize it asks for.
    Window(UserDefaults &defaults, const QSize &paneSize = QSize(300, 200)) {
        const QStringList names{"dateTimePane", "calendarPane", "timerAlertPane", "conversionPane"};
        for (int i = 0; i < 4; ++i) {
            panes[i] = new QWidget;
            panes[i]->setObjectName(names[i]);
            panes[i]->resize(i == 0 ? QSize(500, 400) : paneSize);
        }
        controller = std::make_unique<mainWindowController>(
            &window, mainWindowController::Panes{panes[0], panes[1], panes[2], panes[3]}, defaults);
        // A short animation keeps the activations in the tests quick. thePaneTakesTheContentArea
        // raises it to 400 when it needs to see steps.
        controller->setResizeDuration(100);
        controller->awakeFromNib();
        // Shows the first pane without animation, so the window already has its 500x400 content
        // size before it is shown.
        controller->showPaneAtOnce(panes[0]);
        // thePaneTakesTheContentArea and aSmallToolbarIsLowerAndKeepsThePane check that later pane
        // switches keep this top-left corner.
        window.move(200, 100);
        window.show();
    }

    // Maps an identifier to its slot by the construction order, for example "timerAlert" gives
    // panes[2].
    QWidget *pane(const QString &identifier) const {
        const QStringList order{"dateTime", "calendar", "timerAlert", "conversion"};
        return panes[order.indexOf(identifier)];
    }
    // Looks for the toolbar action whose objectName is the identifier. It returns null when that
    // item is not on the toolbar, which the removal tests rely on. qobject_cast also yields null
    // for an action that is not a toolbarItem.
    toolbarItem *placed(const QString &identifier) const {
        for (QAction *item : controller->toolbar()->actions())
            if (item->objectName() == identifier)
                return qobject_cast<toolbarItem *>(item);
        return nullptr;
    }
    // Calls the controller's slot by name, for example "calendar" becomes "activateCalendar". The
    // controller lives in this thread, so the default connection calls the slot directly. Callers
    // can therefore treat the activation as finished when this returns.
    void activate(const QString &identifier) {
        QMetaObject::invokeMethod(
            controller.get(),
            qPrintable(QStringLiteral("activate%1%2").arg(identifier.left(1).toUpper(), identifier.mid(1))));
    }
};

// A drop of an item of list `from` at row `row` onto `onto`, at position `at` of its viewport.
void drop(toolbarItemList *from, int row, toolbarItemList *onto, const QPoint &at) {
    // The drag data is held by unique_ptr here, so it is freed once both events have been sent.
    std::unique_ptr<QMimeData> data(from->dragDataForRow(row));
    QVERIFY(data);
    // The list must accept the drag-enter first, as it would during a real drag. If it refuses,
    // QVERIFY records a failure and returns from this helper before any drop is sent.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(onto->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // The drop uses the same action and data as the enter. Acceptance shows that the target list
    // took the item.
    QDropEvent dropped(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(onto->viewport(), &dropped);
    QVERIFY(dropped.isAccepted());
}

// Where a drop puts an item before the toolbar list's row `row` (or at the end when row is its count).
QPoint before(toolbarItemList *list, int row) {
    if (row >= list->count())
        return list->visualItemRect(list->item(list->count() - 1)).center() + QPoint(40, 0);
    const QRect rect = list->visualItemRect(list->item(row));
    return QPoint(rect.left() + 2, rect.center().y());
}

// Finds an entry by the identifier stored under kIdentifierRole, not by its visible text. Returns
// -1 when no entry matches.
int rowOf(QListWidget *list, const QString &identifier) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(toolbarItemList::kIdentifierRole).toString() == identifier)
            return row;
    return -1;
}

} // namespace

class TestMainWindowController : public QObject {
    Q_OBJECT

private:
    // Holds the settings plist. QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_folder;
    // Recreated in init() after the file is deleted, so each test reads an empty store.
    std::unique_ptr<UserDefaults> m_defaults;
    QString path() const { return m_folder.filePath(QStringLiteral("Tindral.plist")); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        // Points the bundle at the directory that theToolbarHasItsItems also reads its reference
        // pictures from.
        Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR));
    }
    void init() {
        failOnUnexpectedWarnings();
        // Removes any layout or size that an earlier test saved.
        QFile::remove(path());
        m_defaults = std::make_unique<UserDefaults>(path());
    }

    // One row per pane: its identifier, the label and tool tip it must show, and the base name of
    // its picture files.
    void theToolbarHasItsItems_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("picture");
        QTest::newRow("Date/Time") << "dateTime"
                                   << "Date/Time"
                                   << "Displays the date/time and other information."
                                   << "toolbarDateTime";
        QTest::newRow("Calendar") << "calendar"
                                  << "Calendar"
                                  << "Displays a calendar."
                                  << "toolbarCalendar";
        QTest::newRow("Timers/Alerts") << "timerAlert"
                                       << "Timers/Alerts"
                                       << "Configure timers/alerts for specified times/events."
                                       << "toolbarTimerAlert";
        QTest::newRow("Conversion") << "conversion"
                                    << "Conversion"
                                    << "Conversion utilities."
                                    << "toolbarConversion";
    }
    void theToolbarHasItsItems() {
        QFETCH(QString, identifier);
        QFETCH(QString, label);
        QFETCH(QString, toolTip);
        QFETCH(QString, picture);
        Window w(*m_defaults);
        QCOMPARE(w.controller->toolbar()->objectName(), QStringLiteral("mainToolbar"));
        // With no stored settings the toolbar holds the default six entries.
        QCOMPARE(w.controller->toolbarItemIdentifiers(), kDefaultItems);
        QCOMPARE(w.controller->toolbar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        toolbarItem *item = w.placed(identifier);
        QVERIFY(item);
        QCOMPARE(item->text(), label);
        QCOMPARE(item->paletteLabel(), label);
        QCOMPARE(item->toolTip(), toolTip);
        QVERIFY(item->isEnabled());
        // The picture is the pane's own, drawn for each size it is shown at: the regular toolbar's, the small
        // one's, and the load pane's.
        for (const int size : {32, 24, 64}) {
            // For example "toolbarCalendar" at size 24 reads toolbarCalendar-24.png from the
            // bundle's Resources.
            const QImage file(
                QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/%1-%2.png").arg(picture).arg(size));
            QVERIFY(!file.isNull());
            // The rendered icon is converted to the file's format, so only the pixels are
            // compared, not the storage format. A device pixel ratio of 1.0 keeps the size exact.
            QCOMPARE(item->icon().pixmap(QSize(size, size), 1.0).toImage().convertToFormat(file.format()),
                     file);
        }
        // No other pane's item has it.
        for (const QString &other : kPanes)
            if (other != identifier)
                QVERIFY(w.placed(other)->icon().pixmap(QSize(32, 32), 1.0).toImage() !=
                        item->icon().pixmap(QSize(32, 32), 1.0).toImage());
        // A screen reader hears the label, and the tool tip as the description.
        QWidget *button = w.controller->toolbar()->widgetForAction(item);
        // widgetForAction gives the button the toolbar made for the item; the accessibility checks
        // are made on that button.
        QVERIFY(button);
        QCOMPARE(accessibleName(button), label);
        QCOMPARE(button->accessibleDescription(), toolTip);
        // A placed item is a copy of its prototype, not the prototype itself.
        QVERIFY(item != w.controller->catalogue().prototype(identifier));
        // Chosen, it shows its pane.
        QTest::mouseClick(button, Qt::LeftButton);
        // A click on the button shows the pane.
        QCOMPARE(w.window.centralWidget(), w.pane(identifier));
    }

    // The 2600x1900 rows are larger than the offscreen screen, to check that the window follows
    // the pane even past the screen's edges.
    void thePaneTakesTheContentArea_data() {
        QTest::addColumn<bool>("small");
        QTest::addColumn<QSize>("paneSize");
        QTest::newRow("300x200 under a regular toolbar") << false << QSize(300, 200);
        QTest::newRow("300x200 under a small toolbar") << true << QSize(300, 200);
        QTest::newRow("larger than the screen, regular toolbar") << false << QSize(2600, 1900);
        QTest::newRow("larger than the screen, small toolbar") << true << QSize(2600, 1900);
    }
    void thePaneTakesTheContentArea() {
        QFETCH(bool, small);
        QFETCH(QSize, paneSize);
        Window w(*m_defaults, paneSize);
        // The small toolbar is set before the switch, so the content area must fit under a toolbar
        // of either height.
        w.controller->setSmallSize(small);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // The starting content area is the date/time pane's 500x400, not paneSize.
        QCOMPARE(w.window.centralWidget()->size(), QSize(500, 400));
        QCOMPARE(w.window.pos(), QPoint(200, 100));

        // Every step of the resize shows the load pane; the pane comes when the resize has ended.
        QList<QWidget *> shownWhileResizing;
        QList<QSize> steps;
        // Records, for every Resize event on the window, which widget is central at that moment
        // and the window's size. It returns false, so the window still handles each resize as
        // usual.
        struct Watch : QObject {
            QMainWindow *window;
            QList<QWidget *> *shown;
            QList<QSize> *steps;
            bool eventFilter(QObject *, QEvent *event) override {
                if (event->type() == QEvent::Resize) {
                    shown->append(window->centralWidget());
                    steps->append(window->size());
                }
                return false;
            }
        } watch;
        watch.window = &w.window;
        watch.shown = &shownWhileResizing;
        watch.steps = &steps;
        w.window.installEventFilter(&watch);
        // Long enough that even a busy machine draws steps between the two sizes.
        w.controller->setResizeDuration(400);
        // The whole animated resize runs inside this call, so removing the filter right afterwards
        // misses nothing.
        w.activate(QStringLiteral("calendar"));
        w.window.removeEventFilter(&watch);

        QCOMPARE(w.window.centralWidget(), w.pane(QStringLiteral("calendar")));
        // The pane keeps the size it was given, and the window's width matches it exactly.
        QCOMPARE(w.window.centralWidget()->size(), paneSize);
        QCOMPARE(w.window.width(), paneSize.width());
        // Nothing of the pane is under the toolbar, and nothing of the window is below the pane.
        QCOMPARE(w.window.centralWidget()->geometry().top(),
                 w.controller->toolbar()->geometry().bottom() + 1);
        QCOMPARE(w.window.centralWidget()->geometry().bottom(), w.window.height() - 1);
        // The top-left corner stays where it was.
        QCOMPARE(w.window.pos(), QPoint(200, 100));
        // At least two recorded sizes means there were intermediate steps, not a single jump to
        // the end size.
        QVERIFY2(steps.size() >= 2, "the resize was not animated");
        QVERIFY(!shownWhileResizing.isEmpty());
        // Each intermediate frame showed the load pane, never the old or the new pane.
        for (QWidget *shown : shownWhileResizing)
            QCOMPARE(shown, w.controller->loadPane());
        // The last step recorded is the window's final size, so the animation ends exactly on
        // target.
        QCOMPARE(steps.last(), w.window.size());
        // For the oversized rows the window is not clamped: it ends up larger than the screen in
        // both directions.
        if (paneSize.width() > 2000) {
            const QRect screen = w.window.screen()->geometry();
            QVERIFY(w.window.width() > screen.width());
            QVERIFY(w.window.height() > screen.height());
        }
    }

    void aWiderPaneKeepsTheWindowOnItsScreen_data() {
        // Where the window's left edge starts and ends, from the left side of the screen's free area; "right"
        // is a window whose right side is at the screen's.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("endX");
        QTest::newRow("a window at the screen's left edge stays there") << "0" << 0;
        QTest::newRow("a window with room to its right keeps its corner") << "60" << 60;
        // The offscreen screen is 800 wide: a 700 wide window fits only up to x = 100.
        QTest::newRow("a window at the screen's right edge moves left to fit") << "right" << 100;
    }
    // The window is as wide as its content area, 500 at first. Suppose the free area starts at x =
    // 0 and is 800 wide. From 60, a 700 wide window ends at 760 and fits, so it stays. From
    // "right", startX is 800 - 500 = 300, and 300 + 700 = 1000 would overflow, so the window moves
    // to 100.
    void aWiderPaneKeepsTheWindowOnItsScreen() {
        QFETCH(QString, start);
        QFETCH(int, endX);
        // The content area starts at 500 wide; the calendar pane is 200 wider, and fits the screen.
        Window w(*m_defaults, QSize(700, 300));
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const QRect room = w.window.screen()->availableGeometry();
        // The expected end positions assume this 800 wide free area.
        QCOMPARE(room.width(), 800);
        const int startX =
            start == "right" ? room.right() + 1 - w.window.width() : room.left() + start.toInt();
        // The vertical position stays 10 below the top of the free area in every row; only the
        // horizontal one may change.
        w.window.move(startX, room.top() + 10);
        w.activate(QStringLiteral("calendar"));
        QCOMPARE(w.window.width(), 700);
        QCOMPARE(w.window.pos(), QPoint(room.left() + endX, room.top() + 10));
    }

    // The pane shown is the item that stands chosen, and the only one, whichever way it was chosen.
    void theShownPaneStandsChosen_data() {
        // "how" names the action to take, and the word after its first space is an identifier.
        // "chosen" is the pane whose button alone must be checked, or empty when no button should
        // be.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("at the start, Date/Time") << "start"
                                                 << "dateTime";
        QTest::newRow("Calendar clicked") << "click calendar"
                                          << "calendar";
        QTest::newRow("Timers/Alerts from the View menu") << "menu timerAlert"
                                                          << "timerAlert";
        QTest::newRow("Conversion by its action") << "activate conversion"
                                                  << "conversion";
        QTest::newRow("the chosen item clicked again stays chosen") << "click dateTime"
                                                                    << "dateTime";
        QTest::newRow("the toolbar rearranged keeps the choice") << "rearrange after calendar"
                                                                 << "calendar";
        QTest::newRow("a pane without its item chooses none") << "activate without timerAlert"
                                                              << "";
    }
    // Every branch ends in one shown pane. The loop below then checks that only that pane's placed
    // button is checked, both on the button and through the accessibility interface.
    void theShownPaneStandsChosen() {
        QFETCH(QString, how);
        QFETCH(QString, chosen);
        Window w(*m_defaults);
        // For example "click calendar" gives "calendar". For "activate without timerAlert" it
        // gives "without", but that branch does not use it.
        const QString what = how.section(' ', 1);
        if (how.startsWith("click")) {
            QTest::mouseClick(w.controller->toolbar()->widgetForAction(w.placed(what)), Qt::LeftButton);
        } else if (how.startsWith("menu")) {
            // View menu entries are found by objectName, identifier + "MenuItem".
            for (QAction *entry : w.controller->viewMenu()->actions())
                if (entry->objectName() == what + "MenuItem")
                    entry->trigger();
        } else if (how == "activate conversion") {
            w.activate(what);
        } else if (how == "rearrange after calendar") {
            w.activate(QStringLiteral("calendar"));
            // calendar is chosen first and then moved to another position; the rearranged toolbar
            // must still show it checked.
            w.controller->setToolbarItemIdentifiers({"conversion", "calendar", "dateTime", "timerAlert"});
        } else if (how == "activate without timerAlert") {
            w.activate(QStringLiteral("calendar"));
            // The toolbar is rebuilt without timerAlert before timerAlert's pane is activated.
            // Since no button exists for the shown pane, chosen is empty and every remaining
            // button must be unchecked.
            w.controller->setToolbarItemIdentifiers({"dateTime", "calendar", "conversion"});
            w.activate(QStringLiteral("timerAlert"));
        }
        // Skipped when no item should be chosen, since pane("") has no valid slot.
        if (!chosen.isEmpty())
            QCOMPARE(w.window.centralWidget(), w.pane(chosen));
        for (const QString &identifier : kPanes) {
            toolbarItem *item = w.placed(identifier);
            // Items that were removed from the toolbar have no button to check.
            if (!item)
                continue;
            auto *button = qobject_cast<QToolButton *>(w.controller->toolbar()->widgetForAction(item));
            QVERIFY(button);
            QVERIFY(button->isCheckable());
            // Checked exactly when this is the chosen pane, so no other button can stay checked.
            QCOMPARE(button->isChecked(), identifier == chosen);
            // A screen reader hears it as well.
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::Button);
            QVERIFY(face->state().checkable);
            QCOMPARE(bool(face->state().checked), identifier == chosen);
        }
    }

    // The toolbar with each pane chosen, and the customisation sheet, in a light and a dark palette:
    // artefacts to look at (tests/app/screenshots/toolbar-*.png).
    void screenshotsOfTheToolbar_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("light palette") << QStringLiteral("light");
        QTest::newRow("dark palette") << QStringLiteral("dark");
    }
    void screenshotsOfTheToolbar() {
        QFETCH(QString, suffix);
        const QPalette desktops = QApplication::palette();
        // The guard restores the desktop palette even when a QVERIFY returns early, so later tests
        // do not inherit the palette set here.
        const auto restore = qScopeGuard([&desktops] { QApplication::setPalette(desktops); });
        // The light row takes the style's standard palette; the dark row takes darkPalette().
        const QPalette palette = suffix == "light" ? QApplication::style()->standardPalette() : darkPalette();
        QApplication::setPalette(palette);
        QVERIFY(QDir().mkpath(kScreenshots));
        Window w(*m_defaults, QSize(520, 60));
        // Waits until the window has picked up the new palette, so the grabs do not show the old
        // colours.
        QTRY_COMPARE(w.window.palette().color(QPalette::Window), palette.color(QPalette::Window));
        for (const QString &identifier : kPanes) {
            w.activate(identifier);
            // Each screenshot shows the item of its pane checked.
            QVERIFY(w.placed(identifier)->isChecked());
            const QString file = QStringLiteral("%1/toolbar-%2-%3.png").arg(kScreenshots, identifier, suffix);
            QVERIFY2(w.window.grab().save(file), qPrintable(file));
        }
        // The sheet is opened after the four toolbar grabs and grabbed on its own.
        w.controller->runCustomizationSheet();
        QWidget *sheet = w.controller->customizationSheet();
        QVERIFY(sheet);
        const QString file = QStringLiteral("%1/toolbar-customize-%2.png").arg(kScreenshots, suffix);
        QVERIFY2(sheet->grab().save(file), qPrintable(file));
        qInfo("The toolbar: %s", qPrintable(file));
    }

    void aSmallToolbarIsLowerAndKeepsThePane() {
        Window w(*m_defaults);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.activate(QStringLiteral("calendar"));
        // The regular toolbar's height, taken while the calendar pane is shown, for comparison
        // after the switch.
        const int regular = w.controller->toolbar()->height();
        const int top = w.window.pos().y();
        w.controller->setSmallSize(true);
        // Small icons are 24x24; the regular size is 32x32, as useSmallSizeIsOneSettingEverywhere
        // checks.
        QCOMPARE(w.controller->toolbar()->iconSize(), QSize(24, 24));
        QVERIFY(w.controller->toolbar()->height() < regular);
        // The calendar pane keeps its 300x200 size, and the window's top does not move; only the
        // toolbar's share of the window changes.
        QCOMPARE(w.window.centralWidget()->size(), QSize(300, 200));
        QCOMPARE(w.window.pos().y(), top);
    }

    void anActivationWithoutItsItemKeepsTheLoadImage_data() {
        // "other" is a pane whose item stays on the toolbar and is shown first, so its picture is
        // what the load image holds.
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("other");
        QTest::newRow("Date/Time removed") << "dateTime"
                                           << "calendar";
        QTest::newRow("Calendar removed") << "calendar"
                                          << "dateTime";
        QTest::newRow("Timers/Alerts removed") << "timerAlert"
                                               << "conversion";
        QTest::newRow("Conversion removed") << "conversion"
                                            << "timerAlert";
    }
    void anActivationWithoutItsItemKeepsTheLoadImage() {
        QFETCH(QString, removed);
        QFETCH(QString, other);
        Window w(*m_defaults);
        QStringList items = kDefaultItems;
        items.removeAll(removed);
        // The removed item is also gone from the toolbar itself, not only from the list that was
        // passed in.
        w.controller->setToolbarItemIdentifiers(items);
        QVERIFY(!w.placed(removed));
        // Each placed item gets a picture of its own colour, so the load image tells which item it came from.
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
        int next = 0;
        // In toolbar order, each toolbarItem action gets the next colour from the list.
        for (QAction *item : w.controller->toolbar()->actions())
            if (qobject_cast<toolbarItem *>(item))
                item->setIcon(filled(colours[next++]));
        const QColor otherColour = middleOf(w.placed(other)->icon().pixmap(32, 32));

        w.activate(other);
        // Activating "other" leaves its picture in the load image.
        QCOMPARE(middleOf(w.controller->loadImage()->pixmap()), otherColour);
        // The removed pane has no item of its own. It must still be shown, and the load image must
        // keep the picture of the pane shown before it.
        w.activate(removed);
        QCOMPARE(w.window.centralWidget(), w.pane(removed));
        // The date/time pane is 500x400 and the others are 300x200, as set up in Window.
        QCOMPARE(w.window.centralWidget()->size(), removed == "dateTime" ? QSize(500, 400) : QSize(300, 200));
        QCOMPARE(middleOf(w.controller->loadImage()->pixmap()), otherColour);
    }

    void anItemPlacedFromTheSheetBehavesAsTheDefault_data() {
        QTest::addColumn<bool>("byDragging");
        QTest::newRow("dragged from the palette") << true;
        QTest::newRow("added with the button") << false;
    }
    void anItemPlacedFromTheSheetBehavesAsTheDefault() {
        QFETCH(bool, byDragging);
        Window w(*m_defaults);
        toolbarItem *original = w.placed(QStringLiteral("calendar"));
        const QString label = original->text();
        const QString toolTip = original->toolTip();
        // Label, tool tip, picture and spoken name are taken from the default item before it is
        // removed, to compare with the item placed again.
        const QImage image = original->icon().pixmap(QSize(32, 32), 1.0).toImage();
        const QString spoken = accessibleName(w.controller->toolbar()->widgetForAction(original));

        w.controller->runCustomizationSheet();
        customizeToolbarSheet *sheet = w.controller->customizationSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        // The sheet is modal to its window only, not to the whole application.
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        toolbarItemList *palette = sheet->paletteList();
        toolbarItemList *items = sheet->itemList();
        QCOMPARE(items->count(), 6);
        // Placed already: the palette's entry cannot be added again.
        QVERIFY(!(palette->item(rowOf(palette, "calendar"))->flags() & Qt::ItemIsEnabled));

        // In the default layout row 2 is calendar, after the flexible space and dateTime.
        items->setCurrentRow(2);
        QTest::mouseClick(sheet->findChild<QPushButton *>("removeButton"), Qt::LeftButton);
        QCOMPARE(w.controller->toolbarItemIdentifiers(),
                 (QStringList{kFlex, "dateTime", "timerAlert", "conversion", kFlex}));
        // Once removed, calendar's palette entry becomes enabled again.
        QVERIFY(palette->item(rowOf(palette, "calendar"))->flags() & Qt::ItemIsEnabled);

        if (byDragging) {
            // After the removal, row 3 holds conversion, so the drop lands between timerAlert and
            // conversion. In the other branch row 2 holds timerAlert, and the expected list shows
            // that Add inserts after the selected row, giving the same result.
            drop(palette, rowOf(palette, "calendar"), items, before(items, 3));
        } else {
            palette->setCurrentRow(rowOf(palette, "calendar"));
            items->setCurrentRow(2);
            QTest::mouseClick(sheet->findChild<QPushButton *>("addButton"), Qt::LeftButton);
        }
        QCOMPARE(w.controller->toolbarItemIdentifiers(),
                 (QStringList{kFlex, "dateTime", "timerAlert", "calendar", "conversion", kFlex}));

        toolbarItem *placed = w.placed(QStringLiteral("calendar"));
        QVERIFY(placed);
        QCOMPARE(placed->text(), label);
        QCOMPARE(placed->paletteLabel(), label);
        QCOMPARE(placed->toolTip(), toolTip);
        QCOMPARE(placed->icon().pixmap(QSize(32, 32), 1.0).toImage(), image);
        QVERIFY(placed->isEnabled());
        QWidget *button = w.controller->toolbar()->widgetForAction(placed);
        QCOMPARE(accessibleName(button), spoken);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w.window.centralWidget(), w.pane(QStringLiteral("calendar")));
        // The placed item shows the same 300x200 pane as the default item did.
        QCOMPARE(w.window.centralWidget()->size(), QSize(300, 200));
        // accept() closes the sheet before the window is destroyed.
        sheet->accept();
    }

    void theSheetArrangesTheToolbar_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("row");
        // "row" is the source row in the toolbar list for drags and buttons. For "drag a space in
        // twice" it is the target row. The last row does not use it.
        QTest::addColumn<QStringList>("expected");
        // Row 4 is conversion; dropped before row 1 (dateTime), it becomes the first item after
        // the leading space.
        QTest::newRow("dragging within the toolbar moves an item")
            << "drag to row 1" << 4
            << QStringList{kFlex, "conversion", "dateTime", "calendar", "timerAlert", kFlex};
        QTest::newRow("dragging to the end")
            << "drag to the end" << 1
            << QStringList{kFlex, "calendar", "timerAlert", "conversion", kFlex, "dateTime"};
        QTest::newRow("dragging out to the palette removes it")
            << "drag to the palette" << 2
            << QStringList{kFlex, "dateTime", "timerAlert", "conversion", kFlex};
        // Move Left on row 2 swaps calendar with dateTime; Move Right swaps it with timerAlert.
        // Remove on row 0 drops the leading flexible space.
        QTest::newRow("Move Left") << "moveLeftButton" << 2
                                   << QStringList{kFlex,        "calendar",   "dateTime",
                                                  "timerAlert", "conversion", kFlex};
        QTest::newRow("Move Right") << "moveRightButton" << 2
                                    << QStringList{kFlex,      "dateTime",   "timerAlert",
                                                   "calendar", "conversion", kFlex};
        QTest::newRow("Remove") << "removeButton" << 0
                                << QStringList{"dateTime", "calendar", "timerAlert", "conversion", kFlex};
        // The plain space's palette entry can be used again after it is placed, so two drops give
        // two spaces after the leading flexible space.
        QTest::newRow("a space dragged in twice stays twice")
            << "drag a space in twice" << 1
            << QStringList{kFlex,      "NSToolbarSpaceItem", "NSToolbarSpaceItem", "dateTime",
                           "calendar", "timerAlert",         "conversion",         kFlex};
        // dateTime is already placed, so dropping it from the palette moves it to the end; it does
        // not appear twice.
        QTest::newRow("a placed item dropped from the palette is moved, not doubled")
            << "drop dateTime from the palette at the end" << 0
            << QStringList{kFlex, "calendar", "timerAlert", "conversion", kFlex, "dateTime"};
    }
    void theSheetArrangesTheToolbar() {
        QFETCH(QString, operation);
        QFETCH(int, row);
        QFETCH(QStringList, expected);
        Window w(*m_defaults);
        w.controller->runCustomizationSheet();
        customizeToolbarSheet *sheet = w.controller->customizationSheet();
        toolbarItemList *palette = sheet->paletteList();
        toolbarItemList *items = sheet->itemList();
        if (operation == "drag to row 1") {
            drop(items, row, items, before(items, 1));
        } else if (operation == "drag to the end") {
            drop(items, row, items, before(items, items->count()));
        } else if (operation == "drag to the palette") {
            // Dropping onto the palette's first entry takes the item off the toolbar.
            drop(items, row, palette, palette->visualItemRect(palette->item(0)).center());
        } else if (operation == "drag a space in twice") {
            drop(palette, rowOf(palette, "NSToolbarSpaceItem"), items, before(items, row));
            drop(palette, rowOf(palette, "NSToolbarSpaceItem"), items, before(items, row));
        } else if (operation == "drop dateTime from the palette at the end") {
            drop(palette, rowOf(palette, "dateTime"), items, before(items, items->count()));
        } else {
            // The move and remove buttons act on the selected row, so it must be selected before
            // the click.
            items->setCurrentRow(row);
            QPushButton *button = sheet->findChild<QPushButton *>(operation);
            QVERIFY(button);
            // Checked before clicking, since a click on a disabled button would do nothing.
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(w.controller->toolbarItemIdentifiers(), expected);
        // The sheet's list must mirror the toolbar, in the same order.
        QStringList listed;
        for (int i = 0; i < items->count(); ++i)
            listed << items->item(i)->data(toolbarItemList::kIdentifierRole).toString();
        QCOMPARE(listed, expected);
        // Saved at once.
        UserDefaults later(path());
        const QVariantMap stored = later.objectForKey(QStringLiteral("toolbarItems")).toMap();
        QCOMPARE(stored.value(QStringLiteral("itemIdentifiers")).toStringList(), expected);

        // Restore Defaults must reset the toolbar and the stored layout together.
        QTest::mouseClick(sheet->findChild<QPushButton *>("restoreDefaultsButton"), Qt::LeftButton);
        QCOMPARE(w.controller->toolbarItemIdentifiers(), kDefaultItems);
        QCOMPARE(UserDefaults(path())
                     .objectForKey(QStringLiteral("toolbarItems"))
                     .toMap()
                     .value(QStringLiteral("itemIdentifiers"))
                     .toStringList(),
                 kDefaultItems);
        QTest::mouseClick(sheet->findChild<QPushButton *>("doneButton"), Qt::LeftButton);
        // QTRY because the sheet need not be gone at the instant of the click; the test waits
        // until the controller reports no sheet.
        QTRY_VERIFY(!w.controller->customizationSheet());
    }

    void theSheetOpensFromTheContextMenuAndTheViewMenu() {
        Window w(*m_defaults);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QAction *customize = w.controller->customizeAction();
        // The label ends in a single ellipsis character, not three dots.
        QCOMPARE(customize->text(), QStringLiteral("Customize Toolbar\u2026"));
        QVERIFY(w.controller->viewMenu()->actions().contains(customize));
        QVERIFY(w.controller->toolbarContextMenu()->actions().contains(customize));
        // The View menu is reachable from the window's menu bar, not only from the controller.
        QVERIFY(w.window.menuBar()->actions().contains(w.controller->viewMenu()->menuAction()));

        // A right click on the toolbar opens its menu (which offscreen cannot give the keyboard).
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QToolBar *toolbar = w.controller->toolbar();
        // A point 5 px in from the toolbar's left edge at half its height, sent with its global
        // position as a mouse right click would be.
        const QPoint at(5, toolbar->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, toolbar->mapToGlobal(at));
        QCoreApplication::sendEvent(toolbar, &click);
        QTRY_VERIFY(w.controller->toolbarContextMenu()->isVisible());
        // The menu is closed before the sheet is opened through the same action.
        w.controller->toolbarContextMenu()->close();

        customize->trigger();
        QVERIFY(w.controller->customizationSheet());
        QVERIFY(w.controller->customizationSheet()->isVisible());
        // The sheet is a child of the main window, which window-modal display needs.
        QCOMPARE(w.controller->customizationSheet()->parentWidget(), &w.window);
    }

    void useSmallSizeIsOneSettingEverywhere() {
        Window w(*m_defaults);
        w.controller->runCustomizationSheet();
        QCheckBox *check = w.controller->customizationSheet()->findChild<QCheckBox *>("smallSizeCheck");
        QVERIFY(check);
        // '&' only marks the keyboard mnemonic and is removed before the text is compared.
        QCOMPARE(check->text().remove('&'), QStringLiteral("Use Small Size"));
        check->click();
        QVERIFY(w.controller->smallSize());
        QCOMPARE(w.controller->toolbar()->iconSize(), QSize(24, 24));
        const QList<QAction *> entries = w.controller->toolbarContextMenu()->actions();
        // The context menu's entry is found by its text. Being checked after the checkbox click
        // shows that both share one setting, and triggering it turns small size off again.
        const auto small = std::find_if(entries.begin(), entries.end(), [](QAction *a) {
            return a->text() == QStringLiteral("Use Small Size");
        });
        QVERIFY(small != entries.end());
        QVERIFY((*small)->isChecked());
        (*small)->trigger();
        QVERIFY(!w.controller->smallSize());
        QCOMPARE(w.controller->toolbar()->iconSize(), QSize(32, 32));
    }

    void theViewMenuShowsEachPane_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("label");
        // The key is stored as int and cast back to Qt::Key when used.
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+1 Date/Time") << "dateTime"
                                          << "Date/Time" << int(Qt::Key_1);
        QTest::newRow("Ctrl+2 Calendar") << "calendar"
                                         << "Calendar" << int(Qt::Key_2);
        QTest::newRow("Ctrl+3 Timers/Alerts") << "timerAlert"
                                              << "Timers/Alerts" << int(Qt::Key_3);
        QTest::newRow("Ctrl+4 Conversion") << "conversion"
                                           << "Conversion" << int(Qt::Key_4);
    }
    void theViewMenuShowsEachPane() {
        QFETCH(QString, identifier);
        QFETCH(QString, label);
        QFETCH(int, key);
        Window w(*m_defaults);
        // Shown first: another pane.
        w.activate(identifier == "conversion" ? QStringLiteral("calendar") : QStringLiteral("conversion"));
        // findChild is tried first. When the entry is not a child of the menu object, the menu's
        // action list is searched by objectName instead.
        QAction *entry = w.controller->viewMenu()->findChild<QAction *>(identifier + "MenuItem");
        if (!entry)
            for (QAction *candidate : w.controller->viewMenu()->actions())
                if (candidate->objectName() == identifier + "MenuItem")
                    entry = candidate;
        QVERIFY(entry);
        QCOMPARE(entry->text(), label);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key(key)));
        // Shortcuts are delivered only to the active window, so the test waits for activation
        // before pressing the keys.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTest::keyClick(&w.window, Qt::Key(key), Qt::ControlModifier);
        // QTRY allows the key event and the pane switch to finish before the comparison.
        QTRY_COMPARE(w.window.centralWidget(), w.pane(identifier));
    }

    void theLayoutSurvivesARestart() {
        // A layout unlike the defaults: no flexible spaces, a separator, and two panes left out.
        const QStringList arranged{"conversion", "NSToolbarSeparatorItem", "dateTime"};
        {
            Window first(*m_defaults);
            first.controller->setToolbarItemIdentifiers(arranged);
            first.controller->setSmallSize(true);
        }
        // A fresh UserDefaults on the same file stands for the next start of the application.
        UserDefaults restarted(path());
        Window second(restarted);
        QCOMPARE(second.controller->toolbarItemIdentifiers(), arranged);
        QVERIFY(second.controller->smallSize());
        QCOMPARE(second.controller->toolbar()->iconSize(), QSize(24, 24));
        QVERIFY(second.placed("conversion"));
        // The restored item carries its real tool tip, not just its identifier.
        QCOMPARE(second.placed("conversion")->toolTip(), QStringLiteral("Conversion utilities."));
    }

    void anUnknownItemInTheSettingsIsLeftOutAtStart() {
        // A stored layout in format 1 whose middle identifier names no known item.
        QVariantMap layout{{"formatVersion", 1},
                           {"itemIdentifiers", QVariantList{"calendar", "moonPhases", "dateTime"}},
                           {"smallSize", false}};
        // The write must succeed, or the test would not be exercising a stored layout.
        QVERIFY(m_defaults->setObjectForKey(layout, QStringLiteral("toolbarItems")) ==
                UserDefaults::WriteOutcome::Written);
        // Starting the window must warn about the unknown identifier. The regular expression
        // matches the identifier in quotes anywhere in the message.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"moonPhases\" is no longer known"));
        Window w(*m_defaults);
        // The unknown entry is dropped and the known ones keep their order.
        QCOMPARE(w.controller->toolbarItemIdentifiers(), (QStringList{"calendar", "dateTime"}));
        // The user's file keeps what it held until the user changes the toolbar.
        QCOMPARE(UserDefaults(path())
                     .objectForKey(QStringLiteral("toolbarItems"))
                     .toMap()
                     .value(QStringLiteral("itemIdentifiers"))
                     .toStringList(),
                 (QStringList{"calendar", "moonPhases", "dateTime"}));
    }
};

// Creates the application object and runs each private slot of the class as a test, with its _data
// slot supplying the rows.
QTEST_MAIN(TestMainWindowController)
#include "tst_mainWindowController.moc"
