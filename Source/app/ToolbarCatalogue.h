#pragma once

#include <QByteArray>
#include <QKeySequence>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>

class QIcon;
class QMenu;
class QObject;
class toolbarItem;

// The prototypes of the toolbar's items, by identifier; each placed item is a copy of one of them.
using ToolbarItemDictionary = std::map<QString, std::unique_ptr<toolbarItem>>;

// Makes one prototype toolbar item and stores it in theDict under identifier, in place of any item stored
// there before. settingSelector is applied to the new item with itemContent (here: its image); when menu is
// given, the item's menu form is an entry with menu as its submenu.
void addToolbarItem(ToolbarItemDictionary &theDict, const QString &identifier, const QString &label,
                    const QString &paletteLabel, const QString &toolTip, QObject *target,
                    void (toolbarItem::*settingSelector)(const QIcon &), const QIcon &itemContent,
                    const QByteArray &action, QMenu *menu);

// What the main window's toolbar can hold: an item for each of the four panes and three spacing items, by
// the identifiers the settings file keeps; the order they stand in by default and in the customisation
// sheet's palette; and the prototypes of the panes' items, which the window and the sheet both show.
class ToolbarCatalogue {
public:
    // Stored in the settings file: they must not change.
    static inline const QString kDateTimeItem = QStringLiteral("dateTime");
    static inline const QString kCalendarItem = QStringLiteral("calendar");
    static inline const QString kTimerAlertItem = QStringLiteral("timerAlert");
    static inline const QString kConversionItem = QStringLiteral("conversion");
    static inline const QString kSeparatorItem = QStringLiteral("NSToolbarSeparatorItem");
    static inline const QString kSpaceItem = QStringLiteral("NSToolbarSpaceItem");
    static inline const QString kFlexibleSpaceItem = QStringLiteral("NSToolbarFlexibleSpaceItem");

    // A pane's item: its texts, the controller's slot that shows the pane, the View menu's shortcut, and the
    // name of its picture in the application folder's resources.
    // The texts are read in the language of the moment they are asked for.
    struct PaneItem {
        const QString &identifier;
        const char *labelSource; // the palette label too
        const char *toolTipSource;
        QByteArray action;
        QKeySequence shortcut;
        QString picture;

        QString label() const;
        QString toolTip() const;
    };
    // The four, in the order they are made and listed in the View menu.
    static const std::array<PaneItem, 4> &paneItems();

    static QStringList defaultItemIdentifiers();
    static QStringList allowedItemIdentifiers();
    // The spacing items: they may stand in the toolbar more than once, every other item once at most.
    static QSet<QString> spacingItems();
    static bool isSpacingItem(const QString &identifier);
    static bool standsOnce(const QString &identifier) { return !isSpacingItem(identifier); }
    // The name a spacing item is shown and spoken by; "Flexible Space" for any identifier but the separator's
    // and the space's.
    static QString spacingName(const QString &identifier);

    ToolbarCatalogue();
    ~ToolbarCatalogue();

    // A pane's picture at every size the toolbar, the customisation sheet and the load pane show it, from
    // the application folder's resources; null when they are missing.
    static QIcon paneImage(const PaneItem &item);

    // The panes' prototypes, each with its own picture and calling its action on `target`.
    void makePrototypes(QObject *target);
    // Nothing for a spacing item, or before the prototypes are made.
    const toolbarItem *prototype(const QString &identifier) const;

private:
    ToolbarItemDictionary m_toolbarItems;
};
