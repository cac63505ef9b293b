#include "app/calendarDayCell.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Each mark's shape: the full moon a disc, the Coliseum a square, a new sign a diamond. Their colours read on
// a light and a dark ground alike.
void drawMark(QPainter &painter, calendarDayCell::Mark mark, const QRectF &box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(calendarDayCell::markColor(mark));
    const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
    switch (mark) {
    case calendarDayCell::FullMoon:
        painter.drawEllipse(inner);
        break;
    case calendarDayCell::Coliseum:
        painter.drawRect(inner.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case calendarDayCell::NewSign: {
        QPainterPath diamond;
        diamond.moveTo(inner.center().x(), inner.top());
        diamond.lineTo(inner.right(), inner.center().y());
        diamond.lineTo(inner.center().x(), inner.bottom());
        diamond.lineTo(inner.left(), inner.center().y());
        diamond.closeSubpath();
        painter.drawPath(diamond);
        break;
    }
    }
    painter.restore();
}

constexpr calendarDayCell::Mark kMarksInOrder[] = {calendarDayCell::FullMoon, calendarDayCell::Coliseum,
                                                   calendarDayCell::NewSign};

} // namespace

calendarDayCell::calendarDayCell(QWidget *parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::ClickFocus);
}

void calendarDayCell::setDay(int dayOfSeason, const QPixmap &moon, Marks marks, bool today) {
    m_dayOfSeason = dayOfSeason;
    m_moon = moon;
    m_marks = marks;
    m_today = today;
    setText(QString::number(dayOfSeason));
    update();
}

QColor calendarDayCell::markColor(Mark mark) {
    switch (mark) {
    case FullMoon:
        return QColor(0xe0, 0xa8, 0x00);
    case Coliseum:
        return QColor(0xd6, 0x45, 0x3a);
    case NewSign:
        return QColor(0x1f, 0xa5, 0x93);
    }
    return {};
}

QPixmap calendarDayCell::markPicture(Mark mark, int size, qreal devicePixelRatio) {
    QPixmap picture(QSize(size, size) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawMark(painter, mark, QRectF(0, 0, size, size));
    return picture;
}

void calendarDayCell::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QPalette &colors = palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool selected = isChecked();

    // The ground: the highlight for the selected day, the base colour for the others.
    painter.setPen(QPen(colors.color(QPalette::Mid), 1));
    painter.setBrush(selected ? colors.color(QPalette::Highlight) : colors.color(QPalette::Base));
    painter.drawRect(box);
    if (m_today) {
        const QColor frame =
            colors.color(selected ? QPalette::HighlightedText : QPalette::Highlight);
        painter.setPen(QPen(frame, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    if (hasFocus()) {
        painter.setPen(
            QPen(colors.color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
    }

    // The day's number at the top left, bold when it is today.
    QFont numberFont = font();
    numberFont.setBold(m_today);
    painter.setFont(numberFont);
    painter.setPen(selected ? colors.color(QPalette::HighlightedText) : colors.color(QPalette::Text));
    painter.drawText(QRect(5, 3, kWidth - 26, 16), Qt::AlignLeft | Qt::AlignVCenter, text());

    // The moon at the top right, at its own size.
    if (!m_moon.isNull()) {
        const QSizeF moon = m_moon.deviceIndependentSize();
        painter.drawPixmap(QPointF(kWidth - 4 - moon.width(), 3), m_moon);
    }

    // The marks along the bottom, in a fixed order.
    constexpr int kMarkSize = 8;
    int x = 6;
    for (const Mark mark : kMarksInOrder) {
        if (!m_marks.testFlag(mark))
            continue;
        drawMark(painter, mark, QRectF(x, kHeight - 4 - kMarkSize, kMarkSize, kMarkSize));
        x += kMarkSize + 3;
    }
}

void calendarDayCell::keyPressEvent(QKeyEvent *event) {
    // The arrows and the page keys move the pane's selection, not the focus between buttons.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
        event->ignore();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}
