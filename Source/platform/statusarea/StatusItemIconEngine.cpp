/*
 * Draws a title as an icon: a dark rounded plate with the title's text filled in white, as large
 * as fits. paint() asks shownFor() for the text and layout. shownFor() tries the title and its
 * shortenings() in turn, and the guide is shortened alike. guidedLayoutFor() lays out the guide
 * with layoutFor(), keeps that layout in a process-wide cache, and cuts the title at the same
 * character positions. layoutFor() tries every line split from candidateLines() and
 * binary-searches the font's pixel size with fits(). pixmap() paints into a transparent pixmap.
 */
#include "platform/statusarea/StatusItemIconEngine.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int maximumLines = 3;
// Room left between the plate's edge and the letters, and between two lines, in pixels.
constexpr qreal margin = 1.0;
constexpr qreal lineGap = 1.0;

const QColor plateColour(24, 24, 24, 230);
const QColor letterColour(255, 255, 255);

bool isBreak(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char(':');
}

// Every way of cutting the title into at most maximumLines lines at its spaces and colons.
QList<QStringList> candidateLines(const QString &title) {
    // Both this and guidedLayoutFor() collapse whitespace the same way, so break positions in a
    // title and its guide line up.
    const QString text = title.simplified();
    QList<qsizetype> breaks;
    // The first and last characters are never breaks, so no cut leaves an empty first or last
    // line.
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (isBreak(text.at(i)))
            breaks.append(i);
    // The uncut text is the first candidate.
    QList<QStringList> candidates{{text}};
    // Each subset of breaks with fewer than maximumLines members; titles have only a handful of breaks.
    const int count = int(std::min<qsizetype>(breaks.size(), 10));
    // Example "12:34 Mon": breaks at 2 and 5. Mask 1 gives "12" / "34 Mon", mask 2 gives "12:34" /
    // "Mon", and mask 3 gives "12" / "34" / "Mon".
    for (int mask = 1; mask < (1 << count); ++mask) {
        if (__builtin_popcount(unsigned(mask)) >= maximumLines)
            continue;
        QStringList lines;
        qsizetype start = 0;
        for (int b = 0; b < count; ++b) {
            if (mask & (1 << b)) {
                // start skips the break character, so it appears on neither line.
                lines.append(text.mid(start, breaks[b] - start));
                start = breaks[b] + 1;
            }
        }
        lines.append(text.mid(start));
        // Adjacent breaks, as in "a: b", cut both at once and leave an empty line, which is
        // rejected.
        if (std::none_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.isEmpty(); }))
            candidates.append(lines);
    }
    return candidates;
}

// The inked box of each line, from its tight bounding rectangle (y is above the baseline, so negative).
QList<QRectF> lineBoxes(const QStringList &lines, const QFont &font) {
    const QFontMetricsF metrics(font);
    QList<QRectF> boxes;
    for (const QString &line : lines)
        boxes.append(metrics.tightBoundingRect(line));
    return boxes;
}

qreal stackedHeight(const QList<QRectF> &boxes) {
    qreal height = lineGap * (boxes.size() - 1);
    for (const QRectF &box : boxes)
        height += box.height();
    return height;
}

// Every line's width and the stack's height must each fit within room, since the plate is square.
bool fits(const QStringList &lines, const QFont &font, qreal room) {
    const QList<QRectF> boxes = lineBoxes(lines, font);
    return stackedHeight(boxes) <= room &&
           std::all_of(boxes.cbegin(), boxes.cend(),
                       [room](const QRectF &box) { return box.width() <= room; });
}

} // namespace

StatusItemIconEngine::StatusItemIconEngine(const QString &title, const QString &guide)
    : m_title(title)
    , m_guide(guide) {}

QFont StatusItemIconEngine::titleFont() {
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return font;
}

StatusItemIconEngine::Layout StatusItemIconEngine::layoutFor(const QString &title, int size,
                                                             const QFont &font) {
    Layout best;
    // Example: size 24 leaves room 22.
    const qreal room = size - 2 * margin;
    // Sizes below 3 leave less than one pixel of room, so the result is pixelSize 0 with no lines.
    if (title.trimmed().isEmpty() || room < 1)
        return best;
    for (const QStringList &lines : candidateLines(title)) {
        // Binary search for the largest pixel size that fits; every size below a fitting one fits too.
        int low = 0;
        // Pixel sizes up to twice the square are searched. The middle rounds up, so low always
        // moves, and it stays 0 when nothing fits.
        int high = size * 2;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            QFont sized(font);
            sized.setPixelSize(middle);
            if (fits(lines, sized, room))
                low = middle;
            else
                high = middle - 1;
        }
        // Ties go to the candidate met first, which has fewer lines.
        if (low > best.pixelSize)
            best = Layout{lines, low};
    }
    return best;
}

StatusItemIconEngine::Layout StatusItemIconEngine::guidedLayoutFor(const QString &title, const QString &guide,
                                                                   int size, const QFont &font) {
    const QString text = title.simplified();
    const QString pattern = guide.simplified();
    // Unequal lengths would put the guide's cut positions in the wrong places in the title.
    if (pattern.size() != text.size())
        return layoutFor(title, size, font);

    static QHash<QString, Layout> remembered;
    // The title is not in the key, so every title sharing a guide, size and font reuses one
    // layout.
    const QString key = QStringLiteral("%1|%2|%3").arg(pattern).arg(size).arg(font.toString());
    auto found = remembered.constFind(key);
    if (found == remembered.cend()) {
        // A handful of guides and sizes in a run; the bound only guards against an owner changing guides
        // without end.
        if (remembered.size() > 64)
            remembered.clear();
        found = remembered.insert(key, layoutFor(pattern, size, font));
    }

    // The letter size is the guide's. A guide with no fitting layout yields no lines and pixelSize
    // 0.
    Layout layout{{}, found->pixelSize};
    qsizetype position = 0;
    for (const QString &line : found->lines) {
        // Example: guide lines "88:88" / "AM" and title "12:34 PM" give "12:34", then position 6,
        // then "PM". The title's character at each cut is left out, whatever it is.
        layout.lines.append(text.mid(position, line.size()));
        position += line.size() + 1;
    }
    return layout;
}

QStringList StatusItemIconEngine::shortenings(const QString &title) {
    QStringList forms{title};
    // A clock time's seconds: the third of three numbers joined by colons.
    static const QRegularExpression seconds(QStringLiteral("(\\d{1,2}:\\d{2}):\\d{2}"));
    QString shorter = title;
    // "9:05:07 pm" becomes "9:05 pm".
    shorter.replace(seconds, QStringLiteral("\\1"));
    if (shorter != forms.last())
        forms.append(shorter);
    // Words: a weekday, AM or PM (with dots or not); what has a digit stays.
    static const QRegularExpression word(QStringLiteral("(^|\\s)[^\\s\\d]+(?=\\s|$)"));
    // The leading space is removed with the word and simplified() tidies the rest: "Tue 9:05 pm"
    // gives "9:05". A result with nothing left is not offered.
    shorter = QString(shorter).replace(word, QString()).simplified();
    if (!shorter.isEmpty() && shorter != forms.last())
        forms.append(shorter);
    return forms;
}

qreal StatusItemIconEngine::inkHeight(int pixelSize, const QFont &font) {
    QFont sized(font);
    // The size is clamped to 1 only to keep the font valid; size 0 still returns 0, which never
    // reaches legibleInkHeight.
    sized.setPixelSize(std::max(pixelSize, 1));
    return pixelSize > 0 ? QFontMetricsF(sized).tightBoundingRect(QStringLiteral("0")).height() : 0.0;
}

StatusItemIconEngine::Shown StatusItemIconEngine::shownFor(const QString &title, const QString &guide,
                                                           int size, const QFont &font) {
    const QStringList forms = shortenings(title);
    const QStringList guides = shortenings(guide);
    Shown shown;
    // When no form is legible, the last one tried, the shortest, is kept.
    for (qsizetype i = 0; i < forms.size(); ++i) {
        // A guide shortened into another shape than the title's guides nothing.
        const QString formGuide = guides.size() == forms.size() ? guides.at(i) : QString();
        shown = Shown{forms.at(i), guidedLayoutFor(forms.at(i), formGuide, size, font)};
        if (inkHeight(shown.layout.pixelSize, font) >= legibleInkHeight)
            break;
    }
    return shown;
}

void StatusItemIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) {
    Q_UNUSED(state);
    // The plate is the largest square centred in rect.
    const int size = std::min(rect.width(), rect.height());
    if (size <= 0)
        return;
    const QRectF square(rect.x() + (rect.width() - size) / 2.0, rect.y() + (rect.height() - size) / 2.0, size,
                        size);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(plateColour);
    // Example: a 24-pixel square gets corners of radius 4.
    const qreal radius = size / 6.0;
    painter->drawRoundedRect(square, radius, radius);

    // The layout is worked out anew on each paint; only guide layouts are cached.
    const Layout layout = shownFor(m_title, m_guide, size, titleFont()).layout;
    if (layout.pixelSize > 0) {
        QFont font = titleFont();
        font.setPixelSize(layout.pixelSize);
        const QList<QRectF> boxes = lineBoxes(layout.lines, font);
        // Starts the stack so it is centred vertically on the plate.
        qreal top = square.y() + (size - stackedHeight(boxes)) / 2.0;
        QPainterPath path;
        for (qsizetype i = 0; i < layout.lines.size(); ++i) {
            const QRectF &box = boxes.at(i);
            // Subtracting box.x() aligns the ink, not the pen origin, to the centre. The baseline
            // is set at top - box.y() because box.y() is negative, which puts the ink's top at
            // top.
            const qreal x = square.x() + (size - box.width()) / 2.0 - box.x();
            path.addText(QPointF(x, top - box.y()), font, layout.lines.at(i));
            top += box.height() + lineGap;
        }
        QColor colour = letterColour;
        // Disabled icons draw the letters at half opacity over the same plate.
        if (mode == QIcon::Disabled)
            colour.setAlpha(128);
        painter->setBrush(colour);
        painter->drawPath(path);
    }
    painter->restore();
}

QPixmap StatusItemIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    QPixmap pixmap(size);
    // The transparent fill keeps the corners outside the rounded plate clear. An empty size
    // returns that empty pixmap.
    pixmap.fill(Qt::transparent);
    if (size.isEmpty())
        return pixmap;
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
}

QSize StatusItemIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    Q_UNUSED(mode);
    Q_UNUSED(state);
    return size;
}

QList<QSize> StatusItemIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    Q_UNUSED(mode);
    Q_UNUSED(state);
    return {QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
}

QIconEngine *StatusItemIconEngine::clone() const {
    // The copy carries only the title and guide, which is all of this engine's state.
    return new StatusItemIconEngine(m_title, m_guide);
}

QString StatusItemIconEngine::key() const {
    return QStringLiteral("StatusItemIconEngine");
}
