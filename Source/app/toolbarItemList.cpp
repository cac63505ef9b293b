/*
 * A list widget of toolbar items that drags items as a private MIME payload holding the
 * identifier, this list's origin and the row. Every drag and drop is a copy. A drop only decodes
 * the payload and emits itemDropped with the row the cursor points at, so whatever handles the
 * signal changes the lists. readDragData reads the fields in the order dragDataForRow writes them.
 */
#include "app/toolbarItemList.h"

#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

toolbarItemList::toolbarItemList(QWidget *parent)
    : QListWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

QMimeData *toolbarItemList::dragDataForRow(int row) const {
    const QListWidgetItem *entry = item(row);
    if (!entry)
        return nullptr;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // This order must match the reads in readDragData. The row goes out as qint32 so that its size
    // is fixed on every platform.
    stream << entry->data(kIdentifierRole).toString() << m_origin << qint32(row);
    auto *data = new QMimeData;
    data->setData(kMimeType, bytes);
    return data;
}

// Returns false for a missing format, a short or damaged stream, or an empty identifier. In those
// cases `item` may already be partly filled.
bool toolbarItemList::readDragData(const QMimeData *data, DraggedItem &item) {
    if (!data || !data->hasFormat(kMimeType))
        return false;
    QDataStream stream(data->data(kMimeType));
    qint32 row = -1;
    stream >> item.identifier >> item.origin >> row;
    item.row = row;
    return stream.status() == QDataStream::Ok && !item.identifier.isEmpty();
}

// Off any item, the drop goes at the end. Past an item's centre it goes after that item: in a
// top-to-bottom list, y = 30 over an item spanning 20 to 39 (centre 29) gives its row plus one.
int toolbarItemList::dropRowAt(const QPoint &position) const {
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return count();
    const QRect rect = visualRect(index);
    const bool across = flow() == QListView::LeftToRight;
    const bool afterIt = across ? position.x() > rect.center().x() : position.y() > rect.center().y();
    return index.row() + (afterIt ? 1 : 0);
}

void toolbarItemList::startDrag(Qt::DropActions supportedActions) {
    Q_UNUSED(supportedActions)
    const QListWidgetItem *entry = currentItem();
    // Only the current item is dragged, and only if its flags allow dragging.
    if (!entry || !(entry->flags() & Qt::ItemIsDragEnabled))
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragDataForRow(row(entry)));
    drag->setPixmap(entry->icon().pixmap(iconSize()));
    // Every drop is carried out by the sheet, never by Qt's removal of a moved row.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void toolbarItemList::dragEnterEvent(QDragEnterEvent *event) {
    if (event->mimeData()->hasFormat(kMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void toolbarItemList::dragMoveEvent(QDragMoveEvent *event) {
    if (event->mimeData()->hasFormat(kMimeType)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void toolbarItemList::dropEvent(QDropEvent *event) {
    DraggedItem dragged;
    // A drop that cannot be decoded is refused, so nothing is emitted.
    if (!readDragData(event->mimeData(), dragged)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // What QAbstractItemView's own drop would have ended with.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    Q_EMIT itemDropped(dragged, dropRowAt(event->position().toPoint()));
}
