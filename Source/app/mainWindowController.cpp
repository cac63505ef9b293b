/*
 * Switches the main window between its four panes and runs its toolbar. The panes wait on a hidden
 * shelf widget and enter the window's central slot one at a time. showPane puts in the load pane,
 * animates the window to the chosen pane's recorded size, then swaps that pane in and gives it the
 * keyboard. The toolbar is rebuilt from lists of identifiers: placeItems builds it, ToolbarLayout
 * holds the saved list, and save writes it back after every change. The customize sheet sends its
 * choices through setToolbarItemIdentifiers and setSmallSize and hears the outcome through
 * itemIdentifiersChanged. m_resizing guards the nested event loop of smoothResize, and a pane
 * chosen during it waits in m_pendingPane.
 */
#include "app/mainWindowController.h"

#include "app/customizeToolbarSheet.h"
#include "app/toolbarItem.h"
#include "app/toolbarItemAccessible.h"
#include "ui_loadPane.h"

#include <algorithm>

#include <QAccessible>
#include <QActionGroup>
#include <QEventLoop>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kToolbarIdentifier = QStringLiteral("mainToolbar");

const char kViewMenuTitle[] = QT_TRANSLATE_NOOP("mainWindowController", "&View");
const char kCustomizeTitle[] = QT_TRANSLATE_NOOP("mainWindowController", "Customize Toolbar…");
const char kSmallSizeTitle[] = QT_TRANSLATE_NOOP("mainWindowController", "Use Small Size");
//: the accessible name of the button that shows the toolbar items a narrow window has no room for
const char kMoreItemsName[] = QT_TRANSLATE_NOOP("mainWindowController", "More Items");
//: the toolbar's accessible name: its items choose the pane the window shows
const char kToolbarName[] = QT_TRANSLATE_NOOP("mainWindowController", "Panes");

} // namespace

mainWindowController::mainWindowController(QMainWindow *mainWindow, const Panes &panes,
                                           UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
    , m_dateTimeWindow(panes.dateTime)
    , m_calendarWindow(panes.calendar)
    , m_timerAlertWindow(panes.timerAlert)
    , m_conversionWindow(panes.conversion)
    , m_shelf(std::make_unique<QWidget>())
    , m_loadUi(std::make_unique<Ui::loadPane>())
    , m_layout(defaults, ToolbarCatalogue::allowedItemIdentifiers(), ToolbarCatalogue::spacingItems(),
               ToolbarCatalogue::defaultItemIdentifiers()) {
    m_shelf->setObjectName(QStringLiteral("paneShelf"));
    // Each pane's size is recorded before it moves to the shelf; the window is later sized to
    // these sizes, and every pane must be non-null.
    for (QWidget *pane : {m_dateTimeWindow, m_calendarWindow, m_timerAlertWindow, m_conversionWindow}) {
        Q_ASSERT(pane);
        m_paneSizes.insert(pane, pane->size());
        pane->setParent(m_shelf.get());
    }
    m_loadPane = new QWidget(m_shelf.get());
    m_loadUi->setupUi(m_loadPane);
    // The load pane takes whatever size the window passes through while it changes size.
    m_loadPane->setMinimumSize(0, 0);
    m_loadUi->loadImage->setMinimumSize(0, 0);
    // With an Ignored policy the label neither asks for nor keeps its pixmap's size, so the load
    // pane can shrink with the window.
    m_loadUi->loadImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

mainWindowController::~mainWindowController() {
    if (m_sheet)
        delete m_sheet;
    // The panes are the shelf's to destroy, not the window's.
    if (QWidget *shown = m_mainWindow->takeCentralWidget())
        shown->setParent(m_shelf.get());
}

QLabel *mainWindowController::loadImage() const {
    return m_loadUi->loadImage;
}

// Must run before setSmallSize, setToolbarItemIdentifiers or runCustomizationSheet. Until then
// m_toolbar is null, which applySize and placeItems do not check.
void mainWindowController::awakeFromNib() {
    m_toolbar = new QToolBar(tr(kToolbarName), m_mainWindow);
    m_toolbar->setObjectName(kToolbarIdentifier);
    m_toolbar->setAccessibleName(tr(kToolbarName));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    // The toolbar's own show/hide action is hidden, so no menu offers to hide it.
    m_toolbar->toggleViewAction()->setVisible(false);
    // Icon and label.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The button that shows the items a narrow window has no room for.
    if (QWidget *more = m_toolbar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr(kMoreItemsName));

    // The prototypes must exist before placeItems, which copies their properties onto each new
    // item.
    m_catalogue.makePrototypes(this);
    // One pane is shown at a time, and its item stands chosen; choosing it again keeps it so.
    m_paneItems = new QActionGroup(m_toolbar);
    m_paneItems->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // A function-local static: the factory is installed once per process, however many controllers
    // wake.
    static const bool readable = [] {
        QAccessible::installFactory(&toolbarItemAccessible::factory);
        return true;
    }();
    Q_UNUSED(readable)
    m_toolbar->setProperty(toolbarItemAccessible::kToolbarProperty, true);

    const ToolbarLayout::Configuration configuration = m_layout.read();
    m_smallSize = configuration.smallSize;
    applySize();
    // Only after the size and the items are set is the toolbar added to the window.
    placeItems(configuration.itemIdentifiers);
    m_mainWindow->addToolBar(Qt::TopToolBarArea, m_toolbar);
    // Last, because the context menu is parented to the toolbar and the size action's check is
    // taken from m_smallSize.
    buildMenus();
}

void mainWindowController::buildMenus() {
    // The two actions are shared by the View menu and the context menu, so the check mark stays in
    // step across both.
    m_customizeAction = new QAction(tr(kCustomizeTitle), this);
    m_customizeAction->setObjectName(QStringLiteral("customizeToolbarAction"));
    connect(m_customizeAction, &QAction::triggered, this, &mainWindowController::runCustomizationSheet);
    m_smallSizeAction = new QAction(tr(kSmallSizeTitle), this);
    m_smallSizeAction->setObjectName(QStringLiteral("useSmallSizeAction"));
    m_smallSizeAction->setCheckable(true);
    m_smallSizeAction->setChecked(m_smallSize);
    // setSmallSize checks this action again, and that causes no second toggled signal, because the
    // state is already the same.
    connect(m_smallSizeAction, &QAction::toggled, this, &mainWindowController::setSmallSize);

    m_viewMenu = m_mainWindow->menuBar()->addMenu(tr(kViewMenuTitle));
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    for (const ToolbarCatalogue::PaneItem &item : ToolbarCatalogue::paneItems()) {
        QAction *entry = m_viewMenu->addAction(item.label());
        entry->setObjectName(item.identifier + QStringLiteral("MenuItem"));
        entry->setShortcut(item.shortcut);
        const QByteArray action = item.action;
        // The action name is copied into the lambda, and the method is looked up by name at run
        // time. A name with no invokable member of that name does nothing.
        connect(entry, &QAction::triggered, this,
                [this, action] { QMetaObject::invokeMethod(this, action.constData()); });
    }
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_smallSizeAction);
    m_viewMenu->addAction(m_customizeAction);

    m_contextMenu = new QMenu(m_toolbar);
    m_contextMenu->setObjectName(QStringLiteral("toolbarContextMenu"));
    m_contextMenu->addAction(m_smallSizeAction);
    m_contextMenu->addAction(m_customizeAction);
    // With a custom policy, a right-click on the toolbar shows this menu in place of the main
    // window's default one.
    m_toolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_toolbar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_contextMenu->popup(m_toolbar->mapToGlobal(at)); });
}

// A fresh item each call. An identifier with no prototype gives a bare item carrying only its
// identifier.
toolbarItem *mainWindowController::toolbarItemForItemIdentifier(const QString &identifier,
                                                                bool willBeInsertedIntoToolbar) {
    Q_UNUSED(willBeInsertedIntoToolbar)
    auto *item = new toolbarItem(identifier);
    const toolbarItem *model = m_catalogue.prototype(identifier);
    if (!model)
        return item;
    item->setLabel(model->label());
    item->setPaletteLabel(model->paletteLabel());
    item->setImage(model->image());
    item->setToolTip(model->toolTip());
    item->setTarget(model->target());
    item->setAction(model->action());
    item->setMenuFormRepresentation(model->menuFormRepresentation());
    return item;
}

QStringList mainWindowController::toolbarDefaultItemIdentifiers() {
    return ToolbarCatalogue::defaultItemIdentifiers();
}

QStringList mainWindowController::toolbarAllowedItemIdentifiers() {
    return ToolbarCatalogue::allowedItemIdentifiers();
}

bool mainWindowController::validateToolbarItem(QAction *item) const {
    Q_UNUSED(item)
    return true;
}

QStringList mainWindowController::toolbarItemIdentifiers() const {
    QStringList identifiers;
    // Each entry is the objectName that placeItems set, with separators and spaces included. The
    // list is empty before awakeFromNib.
    if (m_toolbar)
        for (const QAction *item : m_toolbar->actions())
            identifiers << item->objectName();
    return identifiers;
}

void mainWindowController::placeItems(const QStringList &identifiers) {
    const QList<QAction *> old = m_toolbar->actions();
    m_toolbar->clear();
    // deleteLater rather than delete, so an action whose signal is still being delivered is not
    // destroyed beneath it.
    for (QAction *item : old)
        item->deleteLater();

    for (const QString &identifier : identifiers) {
        QAction *placed = nullptr;
        if (identifier == ToolbarCatalogue::kSeparatorItem) {
            placed = m_toolbar->addSeparator();
            if (QWidget *line = m_toolbar->widgetForAction(placed))
                line->setAccessibleName(ToolbarCatalogue::spacingName(identifier));
        } else if (ToolbarCatalogue::isSpacingItem(identifier)) {
            // The widget belongs to the toolbar once addWidget has wrapped it in an action.
            auto *space = new QWidget;
            const bool flexible = identifier == ToolbarCatalogue::kFlexibleSpaceItem;
            space->setAccessibleName(ToolbarCatalogue::spacingName(identifier));
            if (flexible)
                space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            else
                space->setFixedWidth(kSpaceWidth);
            placed = m_toolbar->addWidget(space);
        } else {
            toolbarItem *item = toolbarItemForItemIdentifier(identifier, true);
            item->setParent(m_toolbar);
            item->setCheckable(true);
            // A rebuilt toolbar keeps the shown pane's item checked.
            item->setChecked(identifier == m_shownIdentifier);
            // In the exclusive group, checking one item unchecks the others.
            m_paneItems->addAction(item);
            m_toolbar->addAction(item);
            item->setEnabled(validateToolbarItem(item));
            if (QWidget *button = m_toolbar->widgetForAction(item)) {
                button->setObjectName(identifier + QStringLiteral("Button"));
                button->setAccessibleName(item->label());
                button->setAccessibleDescription(item->toolTip());
                // A screen reader hears when the item becomes chosen or stops being so.
                connect(item, &QAction::toggled, button, [button] {
                    QAccessible::State changed;
                    changed.checked = true;
                    QAccessibleStateChangeEvent event(button, changed);
                    QAccessible::updateAccessibility(&event);
                });
            }
            placed = item;
        }
        // Set on every kind of entry; toolbarItemIdentifiers, markShownPane and
        // checkToSetLoadImage all read the identifier back from it.
        placed->setObjectName(identifier);
    }
}

void mainWindowController::setToolbarItemIdentifiers(const QStringList &identifiers) {
    // The layout's cleaned list is placed, not the raw one. The signal then reports what the
    // toolbar really holds, and the sheet shows that. The pane is refitted because the toolbar's
    // height changes the window's chrome.
    placeItems(m_layout.cleaned(identifiers));
    refitShownPane();
    save();
    Q_EMIT itemIdentifiersChanged(toolbarItemIdentifiers());
}

void mainWindowController::setSmallSize(bool small) {
    // Returning on an unchanged value also ends the round trip from setChecked to toggled and
    // back.
    if (small == m_smallSize)
        return;
    m_smallSize = small;
    // Null before buildMenus.
    if (m_smallSizeAction)
        m_smallSizeAction->setChecked(small);
    applySize();
    refitShownPane();
    save();
}

void mainWindowController::applySize() {
    const int side = m_smallSize ? kSmallIconSize : kRegularIconSize;
    m_toolbar->setIconSize(QSize(side, side));
}

void mainWindowController::save() {
    m_layout.write({toolbarItemIdentifiers(), m_smallSize});
}

void mainWindowController::runCustomizationSheet() {
    if (m_sheet) {
        // Open already: brought forward rather than opened twice.
        m_sheet->raise();
        m_sheet->activateWindow();
        return;
    }
    m_sheet = new customizeToolbarSheet(m_catalogue, toolbarItemIdentifiers(), m_smallSize, m_mainWindow);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sheet, &customizeToolbarSheet::itemIdentifiersChosen, this,
            &mainWindowController::setToolbarItemIdentifiers);
    connect(m_sheet, &customizeToolbarSheet::smallSizeChosen, this, &mainWindowController::setSmallSize);
    connect(this, &mainWindowController::itemIdentifiersChanged, m_sheet,
            &customizeToolbarSheet::showItemIdentifiers);
    // open() shows the sheet window-modal to the main window and returns at once.
    m_sheet->open();
}

customizeToolbarSheet *mainWindowController::customizationSheet() const {
    return m_sheet;
}

void mainWindowController::activateDateTime() {
    showPane(m_dateTimeWindow, ToolbarCatalogue::kDateTimeItem);
}

void mainWindowController::activateCalendar() {
    showPane(m_calendarWindow, ToolbarCatalogue::kCalendarItem);
}

void mainWindowController::activateTimerAlert() {
    showPane(m_timerAlertWindow, ToolbarCatalogue::kTimerAlertItem);
}

void mainWindowController::activateConversion() {
    showPane(m_conversionWindow, ToolbarCatalogue::kConversionItem);
}

void mainWindowController::showPane(QWidget *pane, const QString &identifier) {
    // While smoothResize's loop runs, only the latest choice is kept; earlier ones are dropped.
    if (m_resizing) {
        // The last pane chosen while the window still changes size comes next.
        m_pendingPane = pane;
        m_pendingIdentifier = identifier;
        return;
    }
    markShownPane(identifier);
    checkToSetLoadImage(identifier);
    // The order matters. The load pane, which accepts any size, sits in the window during the
    // animation. The chosen pane, possibly of fixed size, goes in only once the window has reached
    // its size.
    setContent(m_loadPane);
    smoothResize(m_paneSizes.value(pane));
    setContent(pane);
    focusPane(pane);
    // exchange clears both pending fields before the recursive call, so a pane queued during that
    // call is shown after it.
    if (QWidget *next = std::exchange(m_pendingPane, nullptr))
        showPane(next, std::exchange(m_pendingIdentifier, {}));
}

void mainWindowController::showPaneAtOnce(QWidget *pane) {
    // Measured with the load pane in, which takes whatever room the window gives it; a pane of fixed size
    // would not tell how much room that is.
    setContent(m_loadPane);
    placeWindow(m_mainWindow->pos(), windowSizeFor(m_paneSizes.value(pane)));
    setContent(pane);
    // A widget that is none of the four panes gives an empty identifier, which unchecks every
    // item.
    markShownPane(identifierOf(pane));
}

QString mainWindowController::identifierOf(const QWidget *pane) const {
    if (pane == m_dateTimeWindow)
        return ToolbarCatalogue::kDateTimeItem;
    if (pane == m_calendarWindow)
        return ToolbarCatalogue::kCalendarItem;
    if (pane == m_timerAlertWindow)
        return ToolbarCatalogue::kTimerAlertItem;
    if (pane == m_conversionWindow)
        return ToolbarCatalogue::kConversionItem;
    return {};
}

void mainWindowController::markShownPane(const QString &identifier) {
    m_shownIdentifier = identifier;
    if (!m_toolbar)
        return;
    for (QAction *item : m_toolbar->actions())
        if (item->isCheckable())
            item->setChecked(item->objectName() == identifier);
}

void mainWindowController::placeWindow(const QPoint &corner, const QSize &size) {
    m_mainWindow->resize(size);
    const int x = keptOnScreen(corner.x(), size.width());
    // The window is moved only when its position would change.
    if (m_mainWindow->pos() != QPoint(x, corner.y()))
        m_mainWindow->move(x, corner.y());
}

// The keyboard goes with the pane chosen: its first control takes the focus, as Tab would give it, so that
// the pane's own keys (Control+Tab between the Timers/Alerts pages, typing into a field) work at once. A pane
// that holds the focus already keeps it where it is.
void mainWindowController::focusPane(QWidget *pane) {
    const QWidget *focus = m_mainWindow->focusWidget();
    if (focus && pane->isAncestorOf(focus))
        return;
    // Walks the focus chain from the pane until it loops back to it. If no descendant qualifies,
    // the focus stays where it was.
    for (QWidget *next = pane->nextInFocusChain(); next && next != pane; next = next->nextInFocusChain()) {
        if (pane->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void mainWindowController::refitShownPane() {
    QWidget *shown = m_mainWindow->centralWidget();
    // Skipped during an animation and while the load pane, which has no recorded size, is the
    // central widget.
    if (!shown || !m_paneSizes.contains(shown) || m_resizing)
        return;
    showPaneAtOnce(shown);
}

void mainWindowController::setContent(QWidget *content) {
    QWidget *old = m_mainWindow->centralWidget();
    if (old == content)
        return;
    if (old) {
        // setCentralWidget would delete the previous widget, so it is taken out first and kept on
        // the shelf.
        m_mainWindow->takeCentralWidget();
        old->setParent(m_shelf.get());
    }
    m_mainWindow->setCentralWidget(content);
    // Reparenting hides a widget, so it is shown again here.
    content->show();
}

QSize mainWindowController::windowSizeFor(const QSize &contentSize) {
    // What the menu bar, the toolbar and the window's own margins take is what the layout gives them now, at
    // the toolbar's present size.
    if (QLayout *layout = m_mainWindow->layout()) {
        layout->invalidate();
        layout->activate();
    }
    const QWidget *content = m_mainWindow->centralWidget();
    // Example: a 500×420 window holding a 500×360 pane has 0×60 of chrome, so a 400×300 pane needs
    // a 400×360 window. With no central widget the chrome counts as zero.
    const QSize chrome = content ? m_mainWindow->size() - content->size() : QSize();
    return contentSize + chrome;
}

void mainWindowController::checkToSetLoadImage(const QString &toolbarString) {
    if (!m_toolbar)
        return;
    // If no item carries that identifier, for instance because it was removed from the toolbar,
    // the previous image stays.
    for (const QAction *item : m_toolbar->actions()) {
        if (item->objectName() != toolbarString)
            continue;
        const qreal ratio = m_loadPane->devicePixelRatioF();
        // Drawn at the load pane's pixel ratio, so the icon is sharp on dense screens.
        m_loadUi->loadImage->setPixmap(item->icon().pixmap(QSize(kLoadImageSize, kLoadImageSize), ratio));
        return;
    }
}

int mainWindowController::keptOnScreen(int x, int width) const {
    // The left edge stays, unless a wider pane would push the window's right side past its screen's while
    // the window fits the screen: then it moves left just far enough. A window wider than the screen stays.
    const QScreen *screen = m_mainWindow->screen();
    if (!screen)
        return x;
    const QRect room = screen->availableGeometry();
    // Example: a screen from 0 to 1919 and x = 1500 with width 600 reaches 2100, so x becomes
    // max(0, 1920 − 600) = 1320. At width 2000 the window is wider than the screen, so x stays at
    // 1500.
    if (width > room.width() || x + width <= room.right() + 1)
        return x;
    return std::max(room.left(), room.right() + 1 - width);
}

void mainWindowController::smoothResize(const QSize &paneSize) {
    const QSize start = m_mainWindow->size();
    const QSize target = windowSizeFor(paneSize);
    const QPoint corner = m_mainWindow->pos();
    const auto place = [this, corner](const QSize &size) { placeWindow(corner, size); };
    // Set before the loop and cleared only after the final placement, so showPane and
    // refitShownPane stay out in between.
    m_resizing = true;
    // With a duration of zero or an unchanged size there is no animation, only the final
    // placement.
    if (m_resizeDuration > 0 && start != target) {
        // The animation lives on the stack, so the nested loop must finish before it goes out of
        // scope.
        QPropertyAnimation animation(m_mainWindow, "size");
        animation.setDuration(m_resizeDuration);
        animation.setStartValue(start);
        animation.setEndValue(target);
        connect(&animation, &QVariantAnimation::valueChanged, this,
                [place](const QVariant &value) { place(value.toSize()); });
        QEventLoop loop;
        connect(&animation, &QAbstractAnimation::finished, &loop, &QEventLoop::quit);
        animation.start();
        // Only a running animation will emit finished. Without this check the loop could wait
        // forever.
        if (animation.state() == QAbstractAnimation::Running)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Whatever the animation's last step was, the window ends exactly at its new frame.
    place(target);
    m_resizing = false;
}
