/*
 * Lets the user arrange a toolbar from a palette list of every allowed item and a list of the
 * items placed, in order. Each edit (buttons, drops, restoring defaults) copies m_placed, changes
 * the copy and hands it out through change() as itemIdentifiersChosen. m_placed and both lists are
 * set only at construction and in showItemIdentifiers, which refills them with fill(). Palette
 * entries for items that stand once and are already placed are disabled, so they can be moved but
 * not added again.
 */
#include "app/customizeToolbarSheet.h"

#include "app/ToolbarCatalogue.h"
#include "app/toolbarItem.h"
#include "ui_customizeToolbar.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

namespace {

// A picture for a spacing item, drawn in the palette's text colour: a line for the separator, a dashed box
// for the space, and a dashed box with arrows to both sides for the flexible space.
QIcon spacingIcon(const QString &identifier, const QColor &ink) {
    // The pixmap has 64 device pixels a side at ratio 2.0, so it is a 32-point picture and every
    // coordinate below is in points.
    const int side = 32;
    QPixmap picture(side * 2, side * 2);
    picture.setDevicePixelRatio(2.0);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, 1.5);
    if (identifier == ToolbarCatalogue::kSeparatorItem) {
        painter.setPen(pen);
        // The separator is a vertical line at x = 16 from y = 4 to y = 28.
        painter.drawLine(QPointF(side / 2.0, 4), QPointF(side / 2.0, side - 4));
    } else {
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        // A 24 by 16 box starting at (4, 8), dashed, for both kinds of space.
        painter.drawRect(QRectF(4, 8, side - 8, side - 16));
        if (identifier == ToolbarCatalogue::kFlexibleSpaceItem) {
            pen.setStyle(Qt::SolidLine);
            painter.setPen(pen);
            const qreal y = side / 2.0;
            // A solid line from x = 8 to x = 24 at y = 16, then arrowheads 4 points long and 3
            // points to each side at both ends.
            painter.drawLine(QPointF(8, y), QPointF(side - 8, y));
            painter.drawLine(QPointF(8, y), QPointF(12, y - 3));
            painter.drawLine(QPointF(8, y), QPointF(12, y + 3));
            painter.drawLine(QPointF(side - 8, y), QPointF(side - 12, y - 3));
            painter.drawLine(QPointF(side - 8, y), QPointF(side - 12, y + 3));
        }
    }
    return QIcon(picture);
}

} // namespace

customizeToolbarSheet::customizeToolbarSheet(const ToolbarCatalogue &catalogue, QStringList placed,
                                             bool smallSize, QWidget *parent)
    : QDialog(parent)
    , m_catalogue(catalogue)
    , m_placed(std::move(placed))
    , m_ui(std::make_unique<Ui::customizeToolbar>()) {
    // setupUi has to come first: paletteList() and itemList() read widgets that it creates.
    m_ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    // dropped() tells a drag out of the toolbar from one out of the palette by these origins.
    paletteList()->setOrigin(toolbarItemList::kPaletteOrigin);
    itemList()->setOrigin(toolbarItemList::kToolbarOrigin);
    m_ui->smallSizeCheck->setChecked(smallSize);

    connect(m_ui->addButton, &QPushButton::clicked, this, &customizeToolbarSheet::addSelected);
    connect(m_ui->removeButton, &QPushButton::clicked, this, &customizeToolbarSheet::removeSelected);
    connect(m_ui->moveLeftButton, &QPushButton::clicked, this, &customizeToolbarSheet::moveSelectedLeft);
    connect(m_ui->moveRightButton, &QPushButton::clicked, this, &customizeToolbarSheet::moveSelectedRight);
    connect(m_ui->restoreDefaultsButton, &QPushButton::clicked, this,
            &customizeToolbarSheet::restoreDefaults);
    connect(m_ui->doneButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->smallSizeCheck, &QCheckBox::toggled, this, &customizeToolbarSheet::smallSizeChosen);
    for (toolbarItemList *list : {paletteList(), itemList()}) {
        connect(
            list, &toolbarItemList::itemDropped, this,
            [this, list](const toolbarItemList::DraggedItem &item, int row) { dropped(item, row, list); });
        connect(list, &QListWidget::itemSelectionChanged, this, &customizeToolbarSheet::updateButtons);
    }
    fill();
}

customizeToolbarSheet::~customizeToolbarSheet() = default;

toolbarItemList *customizeToolbarSheet::paletteList() const {
    return m_ui->paletteList;
}

toolbarItemList *customizeToolbarSheet::itemList() const {
    return m_ui->itemList;
}

// The new item has no owner until a list adds it. An identifier with no prototype in the catalogue
// is taken as a spacing item, named by spacingName and drawn by spacingIcon.
QListWidgetItem *customizeToolbarSheet::entryFor(const QString &identifier) const {
    auto *entry = new QListWidgetItem;
    entry->setData(toolbarItemList::kIdentifierRole, identifier);
    if (const toolbarItem *model = m_catalogue.prototype(identifier)) {
        entry->setText(model->paletteLabel());
        entry->setIcon(model->image());
        entry->setToolTip(model->toolTip());
    } else {
        entry->setText(ToolbarCatalogue::spacingName(identifier));
        entry->setIcon(spacingIcon(identifier, palette().color(QPalette::WindowText)));
    }
    return entry;
}

void customizeToolbarSheet::showItemIdentifiers(const QStringList &placed) {
    m_placed = placed;
    fill();
}

void customizeToolbarSheet::fill() {
    const QStringList &placed = m_placed;
    // clear() loses the palette's current row, so it is read first and put back if it is still in
    // range.
    const int paletteRow = paletteList()->currentRow();
    paletteList()->clear();
    for (const QString &identifier : ToolbarCatalogue::allowedItemIdentifiers()) {
        QListWidgetItem *entry = entryFor(identifier);
        // An item that stands once is already in the toolbar: it is moved there, not added again.
        if (ToolbarCatalogue::standsOnce(identifier) && placed.contains(identifier))
            entry->setFlags(entry->flags() & ~(Qt::ItemIsDragEnabled | Qt::ItemIsEnabled));
        paletteList()->addItem(entry);
    }
    if (paletteRow >= 0 && paletteRow < paletteList()->count())
        paletteList()->setCurrentRow(paletteRow);
    itemList()->clear();
    for (const QString &identifier : placed)
        itemList()->addItem(entryFor(identifier));
    updateButtons();
}

void customizeToolbarSheet::change(QStringList identifiers, int selectedRow) {
    // The toolbar answers with showItemIdentifiers, which fills the lists again.
    Q_EMIT itemIdentifiersChosen(identifiers);
    // The row is set after the signal. Without a refill it may be out of range for the list still
    // shown, and is then skipped.
    if (selectedRow >= 0 && selectedRow < itemList()->count())
        itemList()->setCurrentRow(selectedRow);
    updateButtons();
}

void customizeToolbarSheet::updateButtons() {
    const QListWidgetItem *chosen = paletteList()->currentItem();
    m_ui->addButton->setEnabled(chosen && (chosen->flags() & Qt::ItemIsEnabled));
    const int row = itemList()->currentRow();
    // The row alone is not enough: a list can keep a current row whose item is no longer selected.
    const bool selected = row >= 0 && itemList()->currentItem() && itemList()->currentItem()->isSelected();
    m_ui->removeButton->setEnabled(selected);
    m_ui->moveLeftButton->setEnabled(selected && row > 0);
    m_ui->moveRightButton->setEnabled(selected && row + 1 < itemList()->count());
}

void customizeToolbarSheet::addSelected() {
    const QListWidgetItem *chosen = paletteList()->currentItem();
    if (!chosen || !(chosen->flags() & Qt::ItemIsEnabled))
        return;
    QStringList identifiers = m_placed;
    const int selected = itemList()->currentRow();
    // Inserted after the selected item, else at the end. With [a, b, c] and row 1 selected, the
    // new item goes to row 2 and is selected there.
    const int row = selected >= 0 ? selected + 1 : identifiers.size();
    identifiers.insert(row, chosen->data(toolbarItemList::kIdentifierRole).toString());
    change(identifiers, row);
}

void customizeToolbarSheet::removeSelected() {
    const int row = itemList()->currentRow();
    QStringList identifiers = m_placed;
    if (row < 0 || row >= identifiers.size())
        return;
    identifiers.removeAt(row);
    // The same row stays selected, or the last one when the removed item was last: removing row 2
    // of [a, b, c] selects row 1. With nothing left this is -1, which change() ignores.
    change(identifiers, qMin(row, int(identifiers.size()) - 1));
}

void customizeToolbarSheet::moveSelectedLeft() {
    moveSelected(-1);
}

void customizeToolbarSheet::moveSelectedRight() {
    moveSelected(1);
}

void customizeToolbarSheet::moveSelected(int step) {
    const int row = itemList()->currentRow();
    QStringList identifiers = m_placed;
    const int to = row + step;
    if (row < 0 || row >= identifiers.size() || to < 0 || to >= identifiers.size())
        return;
    identifiers.move(row, to);
    change(identifiers, to);
}

void customizeToolbarSheet::restoreDefaults() {
    // -1 asks for no selection in the toolbar list.
    change(ToolbarCatalogue::defaultItemIdentifiers(), -1);
}

void customizeToolbarSheet::dropped(const toolbarItemList::DraggedItem &item, int row,
                                    const toolbarItemList *onto) {
    QStringList identifiers = m_placed;
    const bool fromToolbar = item.origin == toolbarItemList::kToolbarOrigin;
    // The row and the identifier must both still match; an index alone could name another item
    // after an edit.
    const bool stillThere =
        item.row >= 0 && item.row < identifiers.size() && identifiers[item.row] == item.identifier;
    if (fromToolbar && !stillThere)
        return; // the toolbar changed since the drag began
    if (onto == paletteList()) {
        // Dragged out of the toolbar: removed. From the palette onto the palette: nothing.
        if (fromToolbar) {
            identifiers.removeAt(item.row);
            change(identifiers, -1);
        }
        return;
    }
    if (!ToolbarCatalogue::allowedItemIdentifiers().contains(item.identifier))
        return;
    int from = fromToolbar ? item.row : -1;
    // Other items may stand many times, so a drop from the palette always adds them. A stands-once
    // item already placed is moved from its row; one not yet placed has index -1 and is inserted.
    if (!fromToolbar && ToolbarCatalogue::standsOnce(item.identifier))
        from = identifiers.indexOf(item.identifier); // already placed: the drop moves it
    // A drop row past either end is clamped, so a drop below the last item appends.
    row = qBound(0, row, int(identifiers.size()));
    if (from >= 0) {
        identifiers.removeAt(from);
        // Removing the item first shifts every later row up by one. With [a, b, c, d], dragging a
        // onto row 3 gives [b, c, d] and row 2, so it lands as [b, c, a, d].
        if (from < row)
            --row;
    }
    identifiers.insert(row, item.identifier);
    change(identifiers, row);
}
