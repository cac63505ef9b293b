/*
 * Holds the fixed description of the four pane items and the three spacing items. It builds, on
 * request, one prototype toolbarItem per pane into a map keyed by identifier. The pane items are
 * kept as untranslated source texts and are translated each time label() or toolTip() is asked
 * for. Prototypes exist only after makePrototypes, and spacing items never get one.
 */
#include "app/ToolbarCatalogue.h"

#include "app/toolbarItem.h"
#include "platform/desktop/Bundle.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMenu>

void addToolbarItem(ToolbarItemDictionary &theDict, const QString &identifier, const QString &label,
                    const QString &paletteLabel, const QString &toolTip, QObject *target,
                    void (toolbarItem::*settingSelector)(const QIcon &), const QIcon &itemContent,
                    const QByteArray &action, QMenu *menu) {
    // The map owns the item through this unique_ptr; storing under an identifier already present
    // destroys the earlier item.
    auto item = std::make_unique<toolbarItem>(identifier);
    item->setLabel(label);
    item->setPaletteLabel(paletteLabel);
    item->setToolTip(toolTip);
    item->setTarget(target);
    // A null settingSelector leaves the item without content, and itemContent is then ignored.
    if (settingSelector)
        (item.get()->*settingSelector)(itemContent);
    item->setAction(action);
    if (menu) {
        // The action is the item's child, so it is destroyed with the item. The menu is only
        // attached and is not owned by it.
        auto *representation = new QAction(menu->title(), item.get());
        representation->setMenu(menu);
        item->setMenuFormRepresentation(representation);
    }
    theDict[identifier] = std::move(item);
}

QString ToolbarCatalogue::PaneItem::label() const {
    return QCoreApplication::translate("ToolbarCatalogue", labelSource);
}

QString ToolbarCatalogue::PaneItem::toolTip() const {
    return QCoreApplication::translate("ToolbarCatalogue", toolTipSource);
}

const std::array<ToolbarCatalogue::PaneItem, 4> &ToolbarCatalogue::paneItems() {
    // Built once, on the first call, and shared afterwards. Each identifier refers to one of the
    // static inline constants, so the reference stays valid.
    static const std::array<PaneItem, 4> items{{
        {kDateTimeItem, QT_TRANSLATE_NOOP("ToolbarCatalogue", "Date/Time"),
         QT_TRANSLATE_NOOP("ToolbarCatalogue", "Displays the date/time and other information."),
         "activateDateTime", QKeySequence(Qt::CTRL | Qt::Key_1), QStringLiteral("toolbarDateTime")},
        {kCalendarItem, QT_TRANSLATE_NOOP("ToolbarCatalogue", "Calendar"),
         QT_TRANSLATE_NOOP("ToolbarCatalogue", "Displays a calendar."), "activateCalendar",
         QKeySequence(Qt::CTRL | Qt::Key_2), QStringLiteral("toolbarCalendar")},
        {kTimerAlertItem, QT_TRANSLATE_NOOP("ToolbarCatalogue", "Timers/Alerts"),
         QT_TRANSLATE_NOOP("ToolbarCatalogue", "Configure timers/alerts for specified times/events."),
         "activateTimerAlert", QKeySequence(Qt::CTRL | Qt::Key_3), QStringLiteral("toolbarTimerAlert")},
        {kConversionItem, QT_TRANSLATE_NOOP("ToolbarCatalogue", "Conversion"),
         QT_TRANSLATE_NOOP("ToolbarCatalogue", "Conversion utilities."), "activateConversion",
         QKeySequence(Qt::CTRL | Qt::Key_4), QStringLiteral("toolbarConversion")},
    }};
    return items;
}

QStringList ToolbarCatalogue::defaultItemIdentifiers() {
    // Flexible spaces at both ends centre the four pane items.
    return {kFlexibleSpaceItem, kDateTimeItem,   kCalendarItem,
            kTimerAlertItem,    kConversionItem, kFlexibleSpaceItem};
}

QStringList ToolbarCatalogue::allowedItemIdentifiers() {
    return {kDateTimeItem,  kCalendarItem, kTimerAlertItem,   kConversionItem,
            kSeparatorItem, kSpaceItem,    kFlexibleSpaceItem};
}

QSet<QString> ToolbarCatalogue::spacingItems() {
    return {kSeparatorItem, kSpaceItem, kFlexibleSpaceItem};
}

bool ToolbarCatalogue::isSpacingItem(const QString &identifier) {
    return identifier == kSeparatorItem || identifier == kSpaceItem || identifier == kFlexibleSpaceItem;
}

QString ToolbarCatalogue::spacingName(const QString &identifier) {
    if (identifier == kSeparatorItem)
        return QCoreApplication::translate("ToolbarCatalogue", "Separator");
    if (identifier == kSpaceItem)
        return QCoreApplication::translate("ToolbarCatalogue", "Space");
    // Any identifier that is neither the separator nor the space falls through to this name,
    // including ones that are not spacing items at all.
    return QCoreApplication::translate("ToolbarCatalogue", "Flexible Space");
}

ToolbarCatalogue::ToolbarCatalogue() = default;

ToolbarCatalogue::~ToolbarCatalogue() = default;

QIcon ToolbarCatalogue::paneImage(const PaneItem &item) {
    // Drawn for each size it is shown at, rather than one picture scaled: the small toolbar's, the regular
    // toolbar's and the load pane's, each at single and double density.
    const Bundle bundle = Bundle::mainBundle();
    QIcon image;
    // A size whose file is missing is skipped. When none of the six exist, the icon stays null.
    for (const char *size : {"-24", "-32", "-64", "-24@2x", "-32@2x", "-64@2x"}) {
        const QString path =
            bundle.pathForResource(item.picture + QLatin1String(size), QStringLiteral("png"));
        if (!path.isEmpty())
            image.addFile(path);
    }
    return image;
}

void ToolbarCatalogue::makePrototypes(QObject *target) {
    // The pane's label serves as its palette label too, and no item gets a menu form. Calling this
    // again replaces every prototype.
    for (const PaneItem &item : paneItems())
        addToolbarItem(m_toolbarItems, item.identifier, item.label(), item.label(), item.toolTip(), target,
                       &toolbarItem::setImage, paneImage(item), item.action, nullptr);
}

const toolbarItem *ToolbarCatalogue::prototype(const QString &identifier) const {
    const auto found = m_toolbarItems.find(identifier);
    // Any identifier not made by makePrototypes gives null, so callers must check the result.
    return found == m_toolbarItems.end() ? nullptr : found->second.get();
}
