/*
 * Tests an icon engine that draws a title as light letters on a dark rounded plate. It cuts the
 * title into lines at spaces and colons and picks the largest letter size that fits the square.
 * The layout checks call the engine's static helpers directly and compare their results with a
 * local fit rule that uses the same font, margin and gap. The picture checks render the engine
 * through a QIcon, either alone or onto a panel colour, and then measure pixel alpha, grey levels
 * and contrast.
 */
#include "platform/statusarea/StatusItemIconEngine.h"

#include <QDir>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

// Room for letters in a size x size icon, and the gap between lines, as the tray icon leaves them.
constexpr qreal margin = 1.0;
constexpr qreal lineGap = 1.0;

// These are the only characters cutsOf accepts between two lines, so a cut at a dot or a letter
// counts as a mismatch.
bool isBreak(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char(':');
}

// Whether lines are the title cut at some of its spaces and colons, each cut taking out one such character.
bool cutsOf(const QStringList &lines, const QString &title) {
    // position walks the title: each line must appear there verbatim, and then exactly one break
    // is skipped. For {"12","34","56"} against "12:34:56", it matches at 0, 3 and 6 and ends at 8,
    // which is the title's length. Because only one break is skipped per cut, a doubled space
    // fails here, and the titles this is applied to contain none.
    qsizetype position = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (title.mid(position, lines.at(i).size()) != lines.at(i))
            return false;
        position += lines.at(i).size();
        if (i + 1 < lines.size()) {
            if (position >= title.size() || !isBreak(title.at(position)))
                return false;
            ++position;
        }
    }
    // Requiring the end of the title rejects layouts that drop trailing text. An empty list leaves
    // position at 0, which passes only for an empty title.
    return position == title.size();
}

// This is the fit rule the engine is held to. Each line's ink box must be no wider than the square
// less both margins, and the boxes' heights plus one gap between neighbours must be no taller. For
// example, a 22 px square leaves 20 px, so three lines need their heights plus 2 px of gaps to fit
// in 20.
bool fitsSquare(const QStringList &lines, int pixelSize, int size) {
    QFont font = StatusItemIconEngine::titleFont();
    font.setPixelSize(pixelSize);
    const QFontMetricsF metrics(font);
    qreal height = lineGap * (lines.size() - 1);
    for (const QString &line : lines) {
        // tightBoundingRect measures ink rather than advance, so side bearings and the font's line
        // spacing do not count against the fit.
        const QRectF box = metrics.tightBoundingRect(line);
        if (box.width() > size - 2 * margin)
            return false;
        height += box.height();
    }
    return height <= size - 2 * margin;
}

// Each title is crossed with every size, covering colons only, a short time, a designator, a
// weekday, the longest form and a title with no breaks.
const QStringList titles = {QStringLiteral("12:34:56"),    QStringLiteral("9:05"),
                            QStringLiteral("9:05 PM"),     QStringLiteral("Mon 14:07"),
                            QStringLiteral("12:34:56 PM"), QStringLiteral("Loading")};
// These must stay ascending, because largerTraysNeverGetSmallerLetters compares each size's result
// with the one before.
const QList<int> sizes = {16, 22, 24, 32, 48, 64};

// The panels a label-less host draws the icon on: Breeze's light and dark panels.
const QColor lightPanel(0xef, 0xf0, 0xf1);
const QColor darkPanel(0x31, 0x36, 0x3b);
// The sizes panels ask for.
const QList<int> panelSizes = {16, 22, 24, 32};

// WCAG's relative luminance and contrast ratio of two opaque colours.
double luminance(const QColor &colour) {
    // This linearises one sRGB component given in the range 0 to 1.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 terms keep the ratio finite for black. The result runs from 1 for equal colours to
    // 21 for black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The icon drawn as a panel shows it, at one size on one panel.
QImage onPanel(const QString &title, int size, const QColor &panel) {
    // RGB32 has no alpha, so the icon's transparent corners come out as the panel colour, as a
    // host compositing the icon would show them.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(panel);
    QPainter painter(&image);
    // QIcon takes ownership of the engine. A device pixel ratio of 1.0 makes the pixmap exactly
    // size by size.
    painter.drawPixmap(0, 0, QIcon(new StatusItemIconEngine(title)).pixmap(QSize(size, size), 1.0));
    return image;
}

} // namespace

// Each private slot is a test function. init runs before each one, and each _data slot supplies
// the rows for the slot of the same name.
class TestStatusItemIconEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The pattern "." matches any warning text, so any warning printed during a test function
    // fails that function.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void layoutStacksTheClock_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("eight characters in a small tray: hours, minutes, seconds stacked")
            << QStringLiteral("12:34:56") << 22 << QStringList({"12", "34", "56"});
        QTest::newRow("hours and minutes: two lines")
            << QStringLiteral("9:05") << 48 << QStringList({"9", "05"});
        QTest::newRow("a word without breaks stays whole")
            << QStringLiteral("Loading") << 48 << QStringList({"Loading"});
        // Two breaks in a row must yield one cut, not an empty line between them.
        QTest::newRow("doubled spaces count once")
            << QStringLiteral("12  34") << 48 << QStringList({"12", "34"});
    }

    void layoutStacksTheClock() {
        QFETCH(QString, title);
        QFETCH(int, size);
        QFETCH(QStringList, lines);
        const auto layout = StatusItemIconEngine::layoutFor(title, size, StatusItemIconEngine::titleFont());
        QCOMPARE(layout.lines, lines);
        // Every row here must fit some letters, since a pixelSize of zero means nothing fits.
        QVERIFY(layout.pixelSize > 0);
    }

    // Whatever the title and the tray, the letters fit the square and are as large as can fit.
    void everyLayoutFitsAndIsTheLargest() {
        for (const QString &title : titles) {
            for (const int size : sizes) {
                const auto layout =
                    StatusItemIconEngine::layoutFor(title, size, StatusItemIconEngine::titleFont());
                const QByteArray where = (title + QStringLiteral(" at %1").arg(size)).toUtf8();
                QVERIFY2(layout.pixelSize > 0, where);
                QVERIFY2(layout.lines.size() <= 3, where);
                QVERIFY2(cutsOf(layout.lines, title), where);
                // Together with the next check, this pins the size: the chosen lines fit at
                // pixelSize but not one pixel larger, so the engine must find the true maximum for
                // its cuts rather than a safe smaller size.
                QVERIFY2(fitsSquare(layout.lines, layout.pixelSize, size), where);
                QVERIFY2(!fitsSquare(layout.lines, layout.pixelSize + 1, size), where);
            }
        }
    }

    void largerTraysNeverGetSmallerLetters() {
        for (const QString &title : titles) {
            // Starting at zero lets any positive first size pass.
            int previous = 0;
            for (const int size : sizes) {
                const int pixelSize =
                    StatusItemIconEngine::layoutFor(title, size, StatusItemIconEngine::titleFont()).pixelSize;
                QVERIFY2(pixelSize >= previous, qPrintable(title + QStringLiteral(" at %1").arg(size)));
                previous = pixelSize;
            }
        }
    }

    // The guide fixes the cuts and the letter size, so the icon does not change size from one second to the
    // next as narrow and wide digits come and go.
    void guideKeepsTheLettersSteady() {
        const QFont font = StatusItemIconEngine::titleFont();
        // The guide has the same shape and length as both titles, so its cuts apply to them
        // position for position.
        const QString guide = QStringLiteral("00:00:00 PM");
        const auto narrow =
            StatusItemIconEngine::guidedLayoutFor(QStringLiteral("11:11:11 PM"), guide, 22, font);
        const auto wide =
            StatusItemIconEngine::guidedLayoutFor(QStringLiteral("08:48:08 PM"), guide, 22, font);
        QCOMPARE(narrow.pixelSize, wide.pixelSize);
        // The letter size is the guide's own unguided size, so it depends on the guide and not on
        // which digits the title happens to show.
        QCOMPARE(narrow.pixelSize, StatusItemIconEngine::layoutFor(guide, 22, font).pixelSize);
        QCOMPARE(narrow.lines.size(), wide.lines.size());
        QVERIFY(cutsOf(narrow.lines, QStringLiteral("11:11:11 PM")));
        QVERIFY(cutsOf(wide.lines, QStringLiteral("08:48:08 PM")));
        // Equal line lengths show that both titles were cut at the same positions.
        for (qsizetype i = 0; i < narrow.lines.size(); ++i)
            QCOMPARE(narrow.lines.at(i).size(), wide.lines.at(i).size());

        // A guide that does not match the title is no guide.
        const auto unguided = StatusItemIconEngine::guidedLayoutFor(QStringLiteral("9:05"), guide, 48, font);
        // Only the lines are compared here. "9:05" and the guide differ in length, so the unguided
        // layout is expected.
        QCOMPARE(unguided.lines, StatusItemIconEngine::layoutFor(QStringLiteral("9:05"), 48, font).lines);
    }

    void emptyTitleHasNoLetters() {
        // An empty title, a title of spaces only, and a 2 px square all give pixelSize 0. In the 2
        // px case, by the fit rule above, the margins alone use up the whole square.
        QCOMPARE(StatusItemIconEngine::layoutFor(QString(), 22, StatusItemIconEngine::titleFont()).pixelSize,
                 0);
        QCOMPARE(StatusItemIconEngine::layoutFor(QStringLiteral("  "), 22, StatusItemIconEngine::titleFont())
                     .pixelSize,
                 0);
        QCOMPARE(StatusItemIconEngine::layoutFor(QStringLiteral("12"), 2, StatusItemIconEngine::titleFont())
                     .pixelSize,
                 0);
    }

    void shortenings_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("forms");
        QTest::newRow("the seconds go first") << "12:34:56" << QStringList{"12:34:56", "12:34"};
        // The forms run from longest to shortest. Seconds are dropped first, then the designator,
        // and a weekday goes along with the seconds; a title with no hours and minutes shape
        // yields only itself.
        QTest::newRow("then AM or PM") << "12:34:56 PM" << QStringList{"12:34:56 PM", "12:34 PM", "12:34"};
        QTest::newRow("a weekday, without seconds") << "Mon 14:07" << QStringList{"Mon 14:07", "14:07"};
        QTest::newRow("a designator with dots") << "9:05 p.m." << QStringList{"9:05 p.m.", "9:05"};
        QTest::newRow("a word alone stays") << "Loading" << QStringList{"Loading"};
        QTest::newRow("a time of another shape stays") << "14h07" << QStringList{"14h07"};
    }

    void shortenings() {
        QFETCH(QString, title);
        QFETCH(QStringList, forms);
        QCOMPARE(StatusItemIconEngine::shortenings(title), forms);
    }

    // What each panel size shows of a title: as much of it as reads, as seen in the pictures below.
    void shownAtPanelSizes_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // text is the form that shownFor settles on at that size, and lines is how that form is
        // cut.
        QTest::newRow("16 px: two lines at most") << "12:34:56" << 16 << "12:34" << QStringList{"12", "34"};
        QTest::newRow("22 px: hours and minutes") << "12:34:56" << 22 << "12:34" << QStringList{"12", "34"};
        QTest::newRow("32 px: the seconds too")
            << "12:34:56" << 32 << "12:34:56" << QStringList{"12", "34", "56"};
        QTest::newRow("16 px without PM") << "9:05 PM" << 16 << "9:05" << QStringList{"9", "05"};
        QTest::newRow("24 px with PM") << "9:05 PM" << 24 << "9:05 PM" << QStringList{"9:05", "PM"};
        QTest::newRow("22 px without the weekday") << "Mon 14:07" << 22 << "14:07" << QStringList{"14", "07"};
        QTest::newRow("32 px with the weekday")
            << "Mon 14:07" << 32 << "Mon 14:07" << QStringList{"Mon", "14", "07"};
        QTest::newRow("24 px: the longest title keeps the time")
            << "Mon 12:34:56 PM" << 24 << "12:34" << QStringList{"12", "34"};
    }

    void shownAtPanelSizes() {
        QFETCH(QString, title);
        QFETCH(int, size);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const auto shown =
            StatusItemIconEngine::shownFor(title, QString(), size, StatusItemIconEngine::titleFont());
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.layout.lines, lines);
    }

    // The pictures a label-less panel shows, at the four sizes panels ask for, on a light and a dark panel;
    // kept under the build tree (artefacts/status-icons) with a sheet of them all. From 22 px up a digit's
    // ink is at least 7 px tall; 16 px holds two lines of 5. The letters stand out from their plate, and the
    // plate from a light panel, by WCAG's contrast ratio.
    void picturesForPanels() {
        // TINDRAL_BUILD_DIR must be defined as a string literal by the build, so that it joins the
        // path literal.
        const QString folder = QStringLiteral(TINDRAL_BUILD_DIR "/artefacts/status-icons");
        QVERIFY(QDir().mkpath(folder));
        const QStringList shownTitles{QStringLiteral("12:34:56"), QStringLiteral("9:05 PM"),
                                      QStringLiteral("Mon 14:07"), QStringLiteral("12:34:56 PM")};
        constexpr int cell = 40;
        // The sheet has one row per title and eight 40 px columns, the four light sizes followed
        // by the four dark ones, giving 320 by 160 for four titles.
        QImage sheet(cell * int(panelSizes.size()) * 2, cell * int(shownTitles.size()), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter sheetPainter(&sheet);
        for (qsizetype t = 0; t < shownTitles.size(); ++t) {
            const QString &title = shownTitles.at(t);
            for (qsizetype s = 0; s < panelSizes.size(); ++s) {
                const int size = panelSizes.at(s);
                const auto shown =
                    StatusItemIconEngine::shownFor(title, QString(), size, StatusItemIconEngine::titleFont());
                const QByteArray where = QStringLiteral("%1 at %2 px").arg(title).arg(size).toUtf8();
                const double ink = StatusItemIconEngine::inkHeight(shown.layout.pixelSize,
                                                                   StatusItemIconEngine::titleFont());
                // Ink must be at least 7 px at 22 px and above, and at least 5 px at 16 px.
                QVERIFY2(ink >= (size >= 22 ? 7.0 : 5.0), where);
                for (int dark = 0; dark < 2; ++dark) {
                    const QColor panel = dark ? darkPanel : lightPanel;
                    const QImage picture = onPanel(title, size, panel);
                    // The first arg fills %1 to %3 and the second fills %4. Spaces become '_' and
                    // colons '-', so "9:05 PM" at 24 px on the dark panel is saved as
                    // 9-05_PM-24px-dark.png.
                    QVERIFY(
                        picture.save(QStringLiteral("%1/%2-%3px-%4.png")
                                         .arg(folder, QString(title).replace(u' ', u'_').replace(u':', u'-'),
                                              QString::number(size))
                                         .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
                    sheetPainter.fillRect(
                        QRect((dark * int(panelSizes.size()) + int(s)) * cell, int(t) * cell, cell, cell),
                        panel);
                    // (cell - size) / 2 centres the picture in its cell; a 16 px icon, for
                    // instance, sits 12 px in.
                    sheetPainter.drawImage((dark * int(panelSizes.size()) + int(s)) * cell +
                                               (cell - size) / 2,
                                           int(t) * cell + (cell - size) / 2, picture);
                    // The plate is the picture's middle row's darkest pixel; the letters its lightest.
                    QColor plate = Qt::white;
                    QColor letters = Qt::black;
                    // The scan covers every row but only the middle half of the columns, skipping
                    // the outer quarters where rounded corners let the panel through.
                    for (int y = 0; y < size; ++y) {
                        for (int x = size / 4; x < size - size / 4; ++x) {
                            const QColor pixel = picture.pixelColor(x, y);
                            if (qGray(pixel.rgb()) < qGray(plate.rgb()))
                                plate = pixel;
                            if (qGray(pixel.rgb()) > qGray(letters.rgb()))
                                letters = pixel;
                        }
                    }
                    // The plate must stand out from the panel only on the light panel; a dark
                    // plate on the dark panel is not required to.
                    QVERIFY2(contrast(letters, plate) >= 7.0, where);
                    if (!dark)
                        QVERIFY2(contrast(plate, panel) >= 3.0, where);
                }
            }
        }
        // The painter must finish before the sheet is scaled and saved.
        sheetPainter.end();
        // Tripling the size with FastTransformation keeps each pixel a crisp block for inspection.
        QVERIFY(sheet.scaled(sheet.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(folder + QStringLiteral("/sheet.png")));
    }

    void iconIsDrawnAtTheSizeAsked_data() {
        QTest::addColumn<int>("size");
        // addRow's printf-style format gives each size its own row name.
        for (const int size : sizes)
            QTest::addRow("%d pixels", size) << size;
    }

    void iconIsDrawnAtTheSizeAsked() {
        QFETCH(int, size);
        const QIcon icon(new StatusItemIconEngine(QStringLiteral("12:34:56")));
        QVERIFY(!icon.isNull());
        // Converting to ARGB32 makes the qAlpha and qGray readings independent of the pixmap's
        // native format.
        const QImage image =
            icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        // Rounded corners leave the very corner (nearly) clear; the letters are light on the dark plate.
        QVERIFY(qAlpha(image.pixel(0, 0)) < 64);
        QVERIFY(qAlpha(image.pixel(size - 1, size - 1)) < 64);
        int light = 0;
        int dark = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Only nearly opaque pixels are counted, and mid-grey antialiased edges fall into
                // neither count.
                if (qAlpha(pixel) > 200 && qGray(pixel) > 180)
                    ++light;
                else if (qAlpha(pixel) > 200 && qGray(pixel) < 60)
                    ++dark;
            }
        }
        QVERIFY2(light > 0, "no letters drawn");
        // More dark pixels than light ones shows a filled plate behind the letters, not merely
        // letters on a clear ground.
        QVERIFY2(dark > light, "no plate behind the letters");
    }
};

// QTEST_MAIN creates the application object that fonts and painting need, and the moc include is
// required because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestStatusItemIconEngine)
#include "tst_StatusItemIconEngine.moc"
