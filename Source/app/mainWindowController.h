#pragma once

#include "app/ToolbarCatalogue.h"
#include "app/ToolbarLayout.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;
class UserDefaults;
class customizeToolbarSheet;
class toolbarItem;

namespace Ui {
class loadPane;
}

// The main window's toolbar of panes and the pane switch. The four panes are handed over at construction and
// kept for the life of the controller: a pane taken out of the window waits, hidden, on a shelf of the
// controller's, so taking it out never destroys it. A pane's size is the size it has when handed over.
class mainWindowController : public QObject {
    Q_OBJECT

public:
    static constexpr int kRegularIconSize = 32; // px, the toolbar's regular size
    static constexpr int kSmallIconSize = 24;   // px, "Use Small Size"
    static constexpr int kSpaceWidth = 32;      // px, the fixed space item
    static constexpr int kLoadImageSize = 64;   // px, the item's picture on the load pane

    struct Panes {
        QWidget *dateTime = nullptr;
        QWidget *calendar = nullptr;
        QWidget *timerAlert = nullptr;
        QWidget *conversion = nullptr;
    };

    mainWindowController(QMainWindow *mainWindow, const Panes &panes, UserDefaults &defaults,
                         QObject *parent = nullptr);
    ~mainWindowController() override;

    // Builds the toolbar, with the layout the user left in the settings file, and the View menu entries.
    void awakeFromNib();

    // Puts a pane into the window at once, the window fitted to it without animation (the start).
    void showPaneAtOnce(QWidget *pane);

    void checkToSetLoadImage(const QString &toolbarString);
    // Animated resize of the window so that its content area takes paneSize; the top-left corner stays.
    // The animation has finished when the call returns.
    void smoothResize(const QSize &paneSize);
    // The window's left edge for a width: x, unless the window would then stick out past the right side of a
    // screen that it fits.
    int keptOnScreen(int x, int width) const;

    // The toolbar's delegate, over the catalogue of what the toolbar can hold.
    toolbarItem *toolbarItemForItemIdentifier(const QString &identifier, bool willBeInsertedIntoToolbar);
    static QStringList toolbarDefaultItemIdentifiers();
    static QStringList toolbarAllowedItemIdentifiers();
    bool validateToolbarItem(QAction *item) const;

    // The toolbar as the user arranges it; every change is saved at once.
    QStringList toolbarItemIdentifiers() const;
    void setToolbarItemIdentifiers(const QStringList &identifiers);
    bool smallSize() const { return m_smallSize; }
    void setSmallSize(bool small);
    const ToolbarCatalogue &catalogue() const { return m_catalogue; }

    // Opens the customisation sheet over the window (window-modal, the call returns at once). The sheet
    // shows the toolbar's items as itemIdentifiersChanged tells them, and its changes come back by its
    // signals.
    void runCustomizationSheet();
    customizeToolbarSheet *customizationSheet() const;

    QMainWindow *mainWindow() const { return m_mainWindow; }
    QToolBar *toolbar() const { return m_toolbar; }
    QWidget *loadPane() const { return m_loadPane; }
    QLabel *loadImage() const;
    QMenu *viewMenu() const { return m_viewMenu; }
    QMenu *toolbarContextMenu() const { return m_contextMenu; }
    QAction *customizeAction() const { return m_customizeAction; }
    QSize paneSize(QWidget *pane) const { return m_paneSizes.value(pane); }

    // How long the animated resize lasts; 0 resizes at once.
    void setResizeDuration(int msecs) { m_resizeDuration = msecs; }

Q_SIGNALS:
    // The toolbar's items have been placed anew by setToolbarItemIdentifiers().
    void itemIdentifiersChanged(const QStringList &identifiers);

public Q_SLOTS:
    void activateDateTime();
    void activateCalendar();
    void activateTimerAlert();
    void activateConversion();

private:
    void showPane(QWidget *pane, const QString &identifier);
    QString identifierOf(const QWidget *pane) const;
    void markShownPane(const QString &identifier);
    // The window at `size` with its top-left corner at `corner`, as far as its screen allows.
    void placeWindow(const QPoint &corner, const QSize &size);
    void setContent(QWidget *content);
    void focusPane(QWidget *pane);
    QSize windowSizeFor(const QSize &contentSize);
    void placeItems(const QStringList &identifiers);
    void applySize();
    void refitShownPane();
    void save();
    void buildMenus();

    QMainWindow *m_mainWindow;
    QWidget *m_dateTimeWindow;
    QWidget *m_calendarWindow;
    QWidget *m_timerAlertWindow;
    QWidget *m_conversionWindow;
    std::unique_ptr<QWidget> m_shelf; // never shown; holds the panes out of the window
    QWidget *m_loadPane = nullptr;
    std::unique_ptr<Ui::loadPane> m_loadUi;
    QHash<QWidget *, QSize> m_paneSizes;

    QToolBar *m_toolbar = nullptr;
    ToolbarCatalogue m_catalogue;
    ToolbarLayout m_layout;
    bool m_smallSize = false;
    QActionGroup *m_paneItems = nullptr; // the placed panes' items, one of them chosen
    QString m_shownIdentifier;           // the pane the window shows, or is changing size for

    QMenu *m_viewMenu = nullptr;
    QMenu *m_contextMenu = nullptr;
    QAction *m_customizeAction = nullptr;
    QAction *m_smallSizeAction = nullptr;
    QPointer<customizeToolbarSheet> m_sheet;

    int m_resizeDuration = 200;
    bool m_resizing = false;
    QWidget *m_pendingPane = nullptr; // a pane chosen while the window was still changing size
    QString m_pendingIdentifier;
};
