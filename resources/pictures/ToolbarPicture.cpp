#include "ToolbarPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

// Named, for a unity build puts this file beside others with colours of the same names.
namespace toolbarPictureParts {

// A dark outline for a light toolbar; the fills are light and saturated enough to stand on a dark one.
const QColor kOutline(28, 32, 58);
const QColor kSun(252, 200, 64);
const QColor kSunLow(240, 150, 40);
const QColor kGround(70, 150, 96);
const QColor kGroundLow(40, 104, 70);
const QColor kPaper(250, 250, 246);
const QColor kBinding(206, 56, 52);
const QColor kMark(120, 126, 150);
const QColor kToday(206, 56, 52);
const QColor kWood(150, 96, 50);
const QColor kGlass(206, 232, 250);
const QColor kSand(236, 180, 66);
const QColor kForward(70, 140, 226);
const QColor kBack(236, 132, 52);

constexpr double kLine = 4.5; // the outline, in the 100-unit box

QPen outline() {
    return QPen(kOutline, kLine, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawSunOverHorizon(QPainter &painter) {
    const QPointF centre(50, 50);
    painter.setPen(QPen(kSunLow, 7, Qt::SolidLine, Qt::RoundCap));
    // Rays over the upper half: the lower half is behind the horizon.
    for (int ray = 0; ray <= 6; ++ray) {
        const double a = std::numbers::pi * ray / 6;
        painter.drawLine(centre + QPointF(-32 * std::cos(a), -32 * std::sin(a)),
                         centre + QPointF(-44 * std::cos(a), -44 * std::sin(a)));
    }
    QLinearGradient disc(0, 26, 0, 74);
    disc.setColorAt(0, kSun);
    disc.setColorAt(1, kSunLow);
    painter.setPen(outline());
    painter.setBrush(disc);
    painter.drawEllipse(centre, 23, 23);

    QPainterPath ground;
    ground.addRoundedRect(QRectF(6, 60, 88, 30), 8, 8);
    QLinearGradient field(0, 60, 0, 90);
    field.setColorAt(0, kGround);
    field.setColorAt(1, kGroundLow);
    painter.setBrush(field);
    painter.drawPath(ground);
}

void drawCalendarPage(QPainter &painter) {
    painter.setPen(outline());
    painter.setBrush(kPaper);
    painter.drawRoundedRect(QRectF(12, 14, 76, 76), 9, 9);
    // The binding across the top.
    QPainterPath binding;
    binding.addRoundedRect(QRectF(12, 14, 76, 22), 9, 9);
    binding.addRect(QRectF(12, 26, 76, 10));
    painter.setBrush(kBinding);
    painter.drawPath(binding.simplified());
    // The rings it hangs by.
    painter.setPen(QPen(kOutline, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(32, 8), QPointF(32, 22));
    painter.drawLine(QPointF(68, 8), QPointF(68, 22));
    // The days, three rows of four, one of them marked.
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            const bool today = row == 1 && column == 2;
            painter.setBrush(today ? kToday : kMark);
            painter.drawRoundedRect(QRectF(20 + column * 16, 44 + row * 14, 12, 9), 2, 2);
        }
}

void drawHourglass(QPainter &painter) {
    // The glass: two bulbs meeting at a narrow neck in the middle.
    QPainterPath glass(QPointF(24, 18));
    glass.cubicTo(QPointF(22, 38), QPointF(44, 42), QPointF(45, 50));
    glass.cubicTo(QPointF(44, 58), QPointF(22, 62), QPointF(24, 82));
    glass.lineTo(76, 82);
    glass.cubicTo(QPointF(78, 62), QPointF(56, 58), QPointF(55, 50));
    glass.cubicTo(QPointF(56, 42), QPointF(78, 38), QPointF(76, 18));
    glass.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGlass);
    painter.drawPath(glass);
    // Sand: what is left above, the heap below, and the stream through the neck.
    painter.save();
    painter.setClipPath(glass);
    painter.setBrush(kSand);
    painter.drawRect(QRectF(0, 34, 100, 16));
    QPainterPath heap(QPointF(20, 84));
    heap.quadTo(QPointF(50, 56), QPointF(80, 84));
    heap.closeSubpath();
    painter.drawPath(heap);
    painter.drawRect(QRectF(47.5, 44, 5, 30));
    painter.restore();
    painter.setPen(outline());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glass);
    // The wooden ends.
    painter.setBrush(kWood);
    painter.drawRoundedRect(QRectF(14, 8, 72, 11), 4, 4);
    painter.drawRoundedRect(QRectF(14, 81, 72, 11), 4, 4);
}

// An arrow with its shaft from x = from to its head's point at x = to, around the line y.
QPainterPath arrow(double from, double to, double y) {
    const double direction = to > from ? 1 : -1;
    const double neck = to - direction * 24; // where the head starts
    QPainterPath path(QPointF(from, y - 8));
    path.lineTo(neck, y - 8);
    path.lineTo(neck, y - 19);
    path.lineTo(to, y);
    path.lineTo(neck, y + 19);
    path.lineTo(neck, y + 8);
    path.lineTo(from, y + 8);
    path.closeSubpath();
    return path;
}

void drawTwoArrows(QPainter &painter) {
    painter.setPen(outline());
    painter.setBrush(kForward);
    painter.drawPath(arrow(10, 92, 30));
    painter.setBrush(kBack);
    painter.drawPath(arrow(90, 8, 68));
}

} // namespace toolbarPictureParts

QImage drawToolbarPicture(ToolbarPane pane, int size) {
    using namespace toolbarPictureParts;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // All lengths in a 100-unit box.
    painter.scale(size / 100.0, size / 100.0);
    switch (pane) {
    case ToolbarPane::DateTime:
        drawSunOverHorizon(painter);
        break;
    case ToolbarPane::Calendar:
        drawCalendarPage(painter);
        break;
    case ToolbarPane::TimerAlert:
        drawHourglass(painter);
        break;
    case ToolbarPane::Conversion:
        drawTwoArrows(painter);
        break;
    }
    return image;
}
