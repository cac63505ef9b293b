#pragma once

#include "app/toolbarItemList.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class ToolbarCatalogue;

namespace Ui {
class customizeToolbar;
}

// The "Customize Toolbar…" sheet: the allowed items in a palette, the toolbar's items in order beside it.
// Items are added by dragging them from the palette into the toolbar's row, reordered by dragging them
// within it and removed by dragging them back to the palette; buttons do the same for those who do not drag.
// Each change goes to the toolbar at once (itemIdentifiersChosen, smallSizeChosen), and the sheet shows what
// the toolbar then holds (showItemIdentifiers): it keeps no arrangement of its own.
class customizeToolbarSheet : public QDialog {
    Q_OBJECT

public:
    // `catalogue` outlives the sheet; `placed` and `smallSize` are the toolbar's as the sheet opens.
    customizeToolbarSheet(const ToolbarCatalogue &catalogue, QStringList placed, bool smallSize,
                          QWidget *parent = nullptr);
    ~customizeToolbarSheet() override;

    toolbarItemList *paletteList() const;
    toolbarItemList *itemList() const;

public Q_SLOTS:
    // The palette's selected item, after the toolbar's selected item or at the end.
    void addSelected();
    void removeSelected();
    void moveSelectedLeft();
    void moveSelectedRight();
    void restoreDefaults();
    // The toolbar's items as it now holds them.
    void showItemIdentifiers(const QStringList &placed);

Q_SIGNALS:
    // The user's arrangement, for the toolbar to take.
    void itemIdentifiersChosen(const QStringList &identifiers);
    void smallSizeChosen(bool small);

private:
    void fill();
    void change(QStringList identifiers, int selectedRow);
    void dropped(const toolbarItemList::DraggedItem &item, int row, const toolbarItemList *onto);
    void moveSelected(int step);
    void updateButtons();
    QListWidgetItem *entryFor(const QString &identifier) const;

    const ToolbarCatalogue &m_catalogue;
    QStringList m_placed; // the toolbar's items, as last told
    std::unique_ptr<Ui::customizeToolbar> m_ui;
};
