/*
 * Tests timerField, a widget that shows a count of seconds as hours, minutes and seconds and lets
 * one part be selected by click, arrow keys or Tab, then typed over or stepped. The Shown fixture
 * puts the field in a window beside a marker widget and counts the paints of both. A test calls
 * settle to drop the redraws its setup caused, then redrawsSince to learn how many redraws one
 * later step asked for. Other tests check how the value splits and carries, the keyboard behaviour
 * and the exact pixels of grabbed pictures, saving some of those pictures beside the test program.
 */
#include "app/timerField.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kGray(128, 128, 128);      // the frame lines
const QColor kLightBlue(181, 213, 255); // 0.71, 0.835, 1.0 of 255, rounded

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    // Counts up with every paint; the counter never resets it, so Shown sets it back to zero
    // between steps.
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets each paint go on to the widget, so counting never changes what is
        // drawn.
        return false;
    }
};

// A field in a window, beside a marker widget. Once the marker has painted after an update asked for later,
// every redraw asked for before it has been done: both belong to the same window's repaint.
struct Shown {
    // Owns the field and the marker as child widgets, so both are deleted with it.
    QWidget window;
    timerField *field = new timerField(&window);
    QWidget *marker = new QWidget(&window);
    PaintCounter fieldPaints;
    PaintCounter markerPaints;

    Shown() {
        window.resize(200, 40);
        field->move(0, 0);
        // Placed right of the field, which sits at the window's left and is 64 wide by default per
        // the pixel test, so updating the marker does not by itself ask the field to redraw.
        marker->setGeometry(100, 0, 20, 20);
        field->installEventFilter(&fieldPaints);
        marker->installEventFilter(&markerPaints);
    }

    bool showAndSettle() {
        window.show();
        // Returns false instead of failing, so the calling test wraps the whole call in QVERIFY.
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        return settle();
    }

    // Waits for every redraw asked for until now, then forgets the paints counted so far.
    bool settle() {
        // The marker is asked to paint once more; when that paint arrives, the same window repaint
        // has already done every field redraw asked for before it.
        const int before = markerPaints.paints;
        marker->update();
        // qWaitFor gives up after its default timeout and returns false, which the caller reports
        // as a failure.
        if (!QTest::qWaitFor([&] { return markerPaints.paints > before; }))
            return false;
        // Both counts start again from zero, so later counts hold only what the next step causes.
        fieldPaints.paints = 0;
        markerPaints.paints = 0;
        return true;
    }

    // The field's redraws since the last settle, once everything asked for until now has been done.
    int redrawsSince() {
        // Only the marker's count restarts; the field's count keeps running from the last settle.
        markerPaints.paints = 0;
        marker->update();
        if (!QTest::qWaitFor([&] { return markerPaints.paints > 0; }))
            return -1;
        // -1 stands for a marker that never painted; no expected count in these tests matches it.
        return fieldPaints.paints;
    }
};

// A left click at (x, y) in the field's own coordinates, with no modifier keys held.
void click(timerField &field, int x, int y) {
    QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

} // namespace

class TestTimerField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Any warning logged during a test fails it, because the pattern matches every message text.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void newViewIsZeroWithNothingSelected() {
        timerField field;
        QCOMPARE(field.hours(), 0);
        QCOMPARE(field.minutes(), 0);
        QCOMPARE(field.seconds(), 0);
        // Zero means no part is selected.
        QCOMPARE(field.selected(), 0);
        QCOMPARE(field.totalSeconds(), 0u);
        // With nothing selected, a step is one second.
        QCOMPARE(field.increaseBy(), 1);
        QCOMPARE(field.formated(), QStringLiteral("00:00:00"));
        QCOMPARE(field.totalSecondsString(), QStringLiteral("0"));
        // The field is never shown; grab still paints it. Row 18 lies inside where a highlight is
        // drawn (rows 2 to 18, per the pixel test below), so white at one x in each zone shows
        // that nothing is highlighted.
        const QImage shot = field.grab().toImage();
        for (const QPoint at : {QPoint(10, 18), QPoint(30, 18), QPoint(50, 18)})
            QCOMPARE(shot.pixelColor(at), kWhite);
    }

    void setTotalSecondsSplitsAndRedraws_data() {
        QTest::addColumn<uint>("seconds");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("secondsPart");
        QTest::addColumn<QString>("formated");
        QTest::addColumn<QString>("totalSecondsString");
        QTest::newRow("nothing") << 0u << 0 << 0 << 0 << "00:00:00"
                                 << "0";
        QTest::newRow("one of each part") << 3661u << 1 << 1 << 1 << "01:01:01"
                                          << "3661";
        // 99 × 3600 + 59 × 60 + 59 = 359999, the largest count that still fits two hour digits.
        QTest::newRow("the most two digits of hours show") << 359999u << 99 << 59 << 59 << "99:59:59"
                                                           << "359999";
        // The hours have no upper width: 360000 / 3600 = 100 prints as three digits.
        QTest::newRow("a hundred hours take three digits") << 360000u << 100 << 0 << 0 << "100:00:00"
                                                           << "360000";
        QTest::newRow("ten of each part, no leading zero") << 36610u << 10 << 10 << 10 << "10:10:10"
                                                           << "36610";
        // 4294967295 is the largest uint: 1193046 × 3600 = 4294965600, which leaves 1695 = 28 × 60
        // + 15.
        QTest::newRow("the largest count stays positive in the text")
            << 4294967295u << 1193046 << 28 << 15 << "1193046:28:15"
            << "4294967295";
    }
    void setTotalSecondsSplitsAndRedraws() {
        QFETCH(uint, seconds);
        Shown shown;
        QVERIFY(shown.showAndSettle());
        // The value is set only after settling, so the single redraw counted below comes from this
        // call alone.
        shown.field->setTotalSeconds(seconds);
        // QTEST checks that the type of the actual value matches the column's type, so the int
        // column needs an int here.
        QTEST(int(shown.field->hours()), "hours");
        QTEST(int(shown.field->minutes()), "minutes");
        QTEST(int(shown.field->seconds()), "secondsPart");
        QTEST(shown.field->formated(), "formated");
        QTEST(shown.field->totalSecondsString(), "totalSecondsString");
        QCOMPARE(shown.field->totalSeconds(), seconds);
        // Exactly one redraw: the new value must be drawn, and it is drawn once, not twice.
        QCOMPARE(shown.redrawsSince(), 1);
    }

    // Each click starts from minutes selected, so that a click that clears the selection shows.
    void clickSelectsByXOnly_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("increaseBy");
        // The zone for each part is selected by x alone; increaseBy becomes 3600, 60 or 1 to match
        // it.
        QTest::newRow("x 10: hours") << 10 << 10 << 1 << 3600;
        QTest::newRow("x 30: minutes") << 30 << 10 << 2 << 60;
        QTest::newRow("x 50: seconds") << 50 << 10 << 3 << 1;
        // y plays no part: clicks on the top line, the bottom line and even at y 25, below the
        // 20-high view, still select by x.
        QTest::newRow("x 10 on the top line: hours") << 10 << 0 << 1 << 3600;
        QTest::newRow("x 50 on the bottom line: seconds") << 50 << 19 << 3 << 1;
        QTest::newRow("x 30 below the view: minutes") << 30 << 25 << 2 << 60;
        // The zone bounds are exclusive on both sides: hours are x 5 to 19, and minutes and
        // seconds leave out 24, 40, 44 and 60 in the same way.
        QTest::newRow("x 4: the hours zone's left bound") << 4 << 10 << 0 << 1;
        QTest::newRow("x 5: just inside hours") << 5 << 10 << 1 << 3600;
        QTest::newRow("x 19: just inside hours") << 19 << 10 << 1 << 3600;
        QTest::newRow("x 20: the hours zone's right bound") << 20 << 10 << 0 << 1;
        // Any x outside every zone, including the colons and margins, clears the selection, and
        // increaseBy falls back to 1.
        QTest::newRow("x 22: the first colon") << 22 << 10 << 0 << 1;
        QTest::newRow("x 24: the minutes zone's left bound") << 24 << 10 << 0 << 1;
        QTest::newRow("x 40: the minutes zone's right bound") << 40 << 10 << 0 << 1;
        QTest::newRow("x 44: the seconds zone's left bound") << 44 << 10 << 0 << 1;
        QTest::newRow("x 60: the seconds zone's right bound") << 60 << 10 << 0 << 1;
        QTest::newRow("x 70: right of every zone") << 70 << 10 << 0 << 1;
        QTest::newRow("x 2: the left margin") << 2 << 10 << 0 << 1;
    }
    void clickSelectsByXOnly() {
        QFETCH(int, x);
        QFETCH(int, y);
        Shown shown;
        shown.window.resize(200, 40);
        shown.field->setFixedSize(80, 20); // a click at x 70 still lands on the view
        QVERIFY(shown.showAndSettle());
        // A click at x 30 first selects minutes, so a later click that clears the selection shows
        // as a change.
        click(*shown.field, 30, 10);
        QCOMPARE(shown.field->selected(), 2);
        // Settling drops the redraw that the first click caused.
        QVERIFY(shown.settle());
        click(*shown.field, x, y);
        QTEST(int(shown.field->selected()), "selected");
        QTEST(shown.field->increaseBy(), "increaseBy");
        // One redraw follows each click, whether the click moves the selection, keeps it or clears
        // it.
        QCOMPARE(shown.redrawsSince(), 1);
    }

    void increaseOperationsCarryWithoutRedrawing_data() {
        QTest::addColumn<uint>("start");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<uint>("amount");
        QTest::addColumn<QString>("formated");
        QTest::addColumn<uint>("totalSeconds");
        // 125 = 2 × 60 + 5.
        QTest::newRow("125 s on 00:00:00 carry two minutes") << 0u << "seconds" << 125u << "00:02:05" << 125u;
        // 3540 is 00:59:00; 3540 + 3600 = 7140 = 1 × 3600 + 59 × 60.
        QTest::newRow("3600 s on 00:59:00 carry through minutes into hours")
            << 3540u << "seconds" << 3600u << "01:59:00" << 7140u;
        // 130 × 60 = 7800 = 2 × 3600 + 10 × 60.
        QTest::newRow("130 min on 00:00:00 carry two hours")
            << 0u << "minutes" << 130u << "02:10:00" << 7800u;
        QTest::newRow("1 s on 00:59:59 rolls every part") << 3599u << "seconds" << 1u << "01:00:00" << 3600u;
        QTest::newRow("59 s on 00:00:00 carry nothing") << 0u << "seconds" << 59u << "00:00:59" << 59u;
        QTest::newRow("1 min on 00:59:30 carries an hour") << 3570u << "minutes" << 1u << "01:00:30" << 3630u;
        // 3723 + 100 × 3600 = 363723; the minutes and seconds keep their 02 and 03.
        QTest::newRow("hours never touch minutes or seconds")
            << 3723u << "hours" << 100u << "101:02:03" << 363723u;
        QTest::newRow("nothing added changes nothing") << 3723u << "seconds" << 0u << "01:02:03" << 3723u;
        // The sum stops at the largest uint instead of wrapping round to a small count.
        QTest::newRow("a sum past the largest count stops at it")
            << 4294967295u << "seconds" << 4294967295u << "1193046:28:15" << 4294967295u;
        // 4294967295 hours is far more seconds than a uint holds; the result still stops at the
        // largest count.
        QTest::newRow("hours past the largest count stop at it")
            << 0u << "hours" << 4294967295u << "1193046:28:15" << 4294967295u;
    }
    void increaseOperationsCarryWithoutRedrawing() {
        QFETCH(uint, start);
        QFETCH(QString, operation);
        QFETCH(uint, amount);
        Shown shown;
        QVERIFY(shown.showAndSettle());
        shown.field->setTotalSeconds(start);
        // Settling drops the redraw that setTotalSeconds asked for, so only the increase is
        // counted below.
        QVERIFY(shown.settle());
        if (operation == QLatin1String("hours"))
            shown.field->increaseHoursBy(amount);
        else if (operation == QLatin1String("minutes"))
            shown.field->increaseMinutesBy(amount);
        else
            shown.field->increaseSecondsBy(amount);
        QTEST(shown.field->formated(), "formated");
        // The uint cast matches the column's type, which QTEST checks.
        QTEST(uint(shown.field->totalSeconds()), "totalSeconds");
        // After any carry, minutes and seconds stay within 0 to 59.
        QVERIFY(shown.field->minutes() >= 0 && shown.field->minutes() <= 59);
        QVERIFY(shown.field->seconds() >= 0 && shown.field->seconds() <= 59);
        // Increasing the value asks for no redraw of its own, unlike setTotalSeconds, so the count
        // is zero.
        QCOMPARE(shown.redrawsSince(), 0);
    }

    void keyboardMovesTheSelection() {
        Shown shown;
        QVERIFY(shown.showAndSettle());
        shown.field->setFocus();
        // From nothing selected, Left selects the hours.
        QTest::keyClick(shown.field, Qt::Key_Left);
        QCOMPARE(shown.field->selected(), 1);
        QTest::keyClick(shown.field, Qt::Key_Right);
        QTest::keyClick(shown.field, Qt::Key_Right);
        QCOMPARE(shown.field->selected(), 3);
        // Right stops at the seconds instead of wrapping round to the hours.
        QTest::keyClick(shown.field, Qt::Key_Right);
        QCOMPARE(shown.field->selected(), 3);
        // The description joins the formatted value with the name of the selected part.
        QCOMPARE(shown.field->accessibleDescription(), QStringLiteral("00:00:00, seconds selected"));
    }

    // Keys typed from a duration of `start` seconds with `part` selected (1 hours, 2 minutes, 3 seconds).
    void keysTypeAndStepTheDuration_data() {
        QTest::addColumn<uint>("start");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("typed"); // digits and ':' typed; U, D, P, N: Up, Down, Page Up, Page Down
        QTest::addColumn<QString>("formated");
        QTest::addColumn<int>("selected");
        // 3723 is 01:02:03; the 4 replaces the whole minutes part instead of joining its 02, and
        // minutes stay selected because a second digit could still follow.
        QTest::newRow("the first digit types over the part") << 3723u << 2 << "4"
                                                             << "01:04:03" << 2;
        QTest::newRow("two digits fill minutes, and the seconds come next") << 0u << 2 << "45"
                                                                            << "00:45:00" << 3;
        // A 7 followed by any digit would pass 59, so the part is full at once and the selection
        // moves on.
        QTest::newRow("a digit no second digit could follow fills the minutes") << 0u << 2 << "7"
                                                                                << "00:07:00" << 3;
        // 6 then 8 would make 68, which is past 59, so the 8 starts the seconds again.
        QTest::newRow("a second digit past 59 begins the seconds again") << 0u << 3 << "68"
                                                                         << "00:00:08" << 3;
        QTest::newRow("hours take more than two digits") << 0u << 1 << "120"
                                                         << "120:00:00" << 1;
        // 1193046 is the hour count of the largest duration; adding the 5 would pass it, so the 5
        // starts the hours again.
        QTest::newRow("hours stop at the longest duration's") << 0u << 1 << "11930465"
                                                              << "05:00:00" << 1;
        // The colon ends the hours at 1; 30 then fills the minutes and moves the selection to the
        // seconds.
        QTest::newRow("a colon moves on from the hours") << 0u << 1 << "1:30"
                                                         << "01:30:00" << 3;
        // 59 + 1 = 60 seconds carries into one minute.
        QTest::newRow("Up steps one of the part") << 59u << 3 << "U"
                                                  << "00:01:00" << 3;
        // 30 seconds minus one minute stops at zero instead of wrapping round.
        QTest::newRow("Down stops at nothing") << 30u << 2 << "D"
                                               << "00:00:00" << 2;
        QTest::newRow("Page Up steps ten of the part") << 0u << 2 << "P"
                                                       << "00:10:00" << 2;
        // 36000 seconds is ten hours, so ten hours back reaches zero exactly.
        QTest::newRow("Page Down steps ten back") << 36000u << 1 << "N"
                                                  << "00:00:00" << 1;
        // 4294967290 + 10 would pass the largest uint by 5, so the value stops at it.
        QTest::newRow("Page Up stops at the longest duration") << 4294967290u << 3 << "P"
                                                               << "1193046:28:15" << 3;
        // Up makes 120 seconds, 00:02:00; the 5 then replaces the whole minutes part.
        QTest::newRow("digits typed after a step type over again") << 60u << 2 << "U5"
                                                                   << "00:05:00" << 2;
    }
    void keysTypeAndStepTheDuration() {
        QFETCH(uint, start);
        QFETCH(int, part);
        QFETCH(QString, typed);
        Shown shown;
        QVERIFY(shown.showAndSettle());
        // The field needs focus before keyClick can reach it as key events.
        shown.field->setFocus();
        shown.field->setTotalSeconds(start);
        // The part chosen with the arrow keys, from the hours.
        QTest::keyClick(shown.field, Qt::Key_Left);
        // Left from nothing selected gives the hours; each Right then moves one part on, so part -
        // 1 presses reach the part.
        for (int i = 1; i < part; ++i)
            QTest::keyClick(shown.field, Qt::Key_Right);
        // The spy is made after the part has been chosen, so only the typed keys count towards
        // changed.
        QSignalSpy changed(shown.field, &timerField::changed);
        for (const QChar key : typed) {
            if (key == u'U')
                QTest::keyClick(shown.field, Qt::Key_Up);
            else if (key == u'D')
                QTest::keyClick(shown.field, Qt::Key_Down);
            else if (key == u'P')
                QTest::keyClick(shown.field, Qt::Key_PageUp);
            else if (key == u'N')
                QTest::keyClick(shown.field, Qt::Key_PageDown);
            else
                QTest::keyClicks(shown.field, QString(key));
        }
        QTEST(shown.field->formated(), "formated");
        QTEST(int(shown.field->selected()), "selected");
        // Every row sends changed at least once.
        QVERIFY(!changed.isEmpty());
    }

    // Tab goes through the parts before it leaves the field; Shift+Tab back, from the seconds.
    void tabGoesThroughTheParts() {
        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *field = new timerField(&window);
        auto *after = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        field->setObjectName(QStringLiteral("field"));
        after->setObjectName(QStringLiteral("after"));
        // The tab chain is before, field, after, so Tab and Shift+Tab have a neighbour on each
        // side of the field.
        QWidget::setTabOrder(before, field);
        QWidget::setTabOrder(field, after);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Keyboard focus, and so the key routing below, needs the window to be active.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QStringList reached;
        // Each key goes to whichever widget holds focus now; the name of the widget that holds
        // focus afterwards is then recorded together with the field's selection.
        const auto press = [&](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            reached << QStringLiteral("%1 %2")
                           .arg(QApplication::focusWidget()->objectName())
                           .arg(field->selected());
        };
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Tab);
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Backtab);
        // Entering by Tab selects the hours and entering by Shift+Tab selects the seconds; leaving
        // the field keeps its last selection, hence after 3 and before 1.
        QCOMPARE(reached, (QStringList{"field 1", "field 2", "field 3", "after 3", "field 3", "field 2",
                                       "field 1", "before 1"}));
    }

    // Positions from the view's bottom left, turned by hand into rows from the top of a 64 x 20 view: the
    // minutes highlight (24, 1, 16, 17) covers columns 24 to 39 and rows 20 - 1 - 17 = 2 to 18.
    void minutesSelectedDrawsAtTheDescribedPixels_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("color");
        QTest::newRow("highlight, bottom left corner") << QPoint(24, 18) << kLightBlue;
        QTest::newRow("highlight, bottom right corner") << QPoint(39, 18) << kLightBlue;
        QTest::newRow("highlight, top left corner") << QPoint(24, 2) << kLightBlue;
        QTest::newRow("highlight, left edge before the digits") << QPoint(24, 10) << kLightBlue;
        QTest::newRow("white left of the highlight") << QPoint(23, 18) << kWhite;
        QTest::newRow("white right of the highlight") << QPoint(40, 18) << kWhite;
        QTest::newRow("white above the highlight") << QPoint(30, 1) << kWhite;
        QTest::newRow("hours not highlighted") << QPoint(4, 18) << kWhite;
        QTest::newRow("seconds not highlighted") << QPoint(59, 18) << kWhite;
        QTest::newRow("white fill, inside the left margin") << QPoint(1, 1) << kWhite;
        QTest::newRow("white fill, inside the right margin") << QPoint(62, 18) << kWhite;
        // The gray frame takes the outermost row and column on every side, so the white fill and
        // the highlight keep within rows and columns 1 to 62.
        QTest::newRow("bottom line, left end") << QPoint(0, 19) << kGray;
        QTest::newRow("bottom line, under the highlight") << QPoint(30, 19) << kGray;
        QTest::newRow("bottom line, right end") << QPoint(63, 19) << kGray;
        QTest::newRow("top line, left end") << QPoint(0, 0) << kGray;
        QTest::newRow("top line, over the highlight") << QPoint(30, 0) << kGray;
        QTest::newRow("top line, right end") << QPoint(63, 0) << kGray;
        QTest::newRow("left line") << QPoint(0, 10) << kGray;
        QTest::newRow("right line") << QPoint(63, 10) << kGray;
    }
    void minutesSelectedDrawsAtTheDescribedPixels() {
        QFETCH(QPoint, pixel);
        QFETCH(QColor, color);
        timerField field;
        // 600 seconds is ten minutes, so the minutes part has nonzero digits drawn over the
        // highlight.
        field.setTotalSeconds(600);
        // A click on the unshown widget at x 30 selects the minutes.
        click(field, 30, 10);
        // The field is never shown or laid out, so this is its default size.
        QCOMPARE(field.size(), QSize(64, 20));
        // RGB32 drops the alpha channel, so each pixel compares equal to the opaque colours above.
        const QImage shot = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), QSize(64, 20));
        QCOMPARE(shot.pixelColor(pixel), color);

        // The picture, and eight times larger for looking at, beside the test program.
        const QString dir = QCoreApplication::applicationDirPath();
        // The files go into the test program's directory; a failed save fails the test.
        QVERIFY(shot.save(dir + QStringLiteral("/timerField-minutes.png")));
        QVERIFY(shot.scaled(shot.size() * 8).save(dir + QStringLiteral("/timerField-minutes-x8.png")));
    }

    // The digits stay inside their 16-wide zones: no ink left of where each text starts (x 4, 24, 44) nor
    // right of the seconds zone (x 60 to 62), with wide digits in every part.
    void digitsFitTheirZones() {
        timerField field;
        // 318508 = 88 × 3600 + 28 × 60 + 28.
        field.setTotalSeconds(318508);
        QCOMPARE(field.formated(), QStringLiteral("88:28:28"));
        const QImage shot = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
        bool inked = false;
        // Rows 1 to 18 are the inside of the frame.
        for (int y = 1; y <= 18; ++y) {
            for (const int x : {4, 24, 44, 60, 61, 62})
                QVERIFY2(shot.pixelColor(x, y) == kWhite,
                         qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
            // Without some ink in the hours zone, an all-white picture would pass the checks
            // above, so at least one non-white pixel is required between x 5 and 19.
            for (int x = 5; x < 20; ++x)
                inked = inked || shot.pixelColor(x, y) != kWhite;
        }
        QVERIFY(inked);
        QVERIFY(shot.save(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/timerField-wide-digits.png")));
    }

    // Under a dark theme the palette's text is light, but the view's ground stays white: its digits stay
    // dark.
    void theDigitsReadUnderADarkTheme() {
        timerField field;
        // The palette is copied and then given light text on a dark base, as a dark theme would
        // set it.
        QPalette dark = field.palette();
        dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
        dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        field.setPalette(dark);
        field.setTotalSeconds(318508); // 88:28:28, ink in every zone
        const QImage shot = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The ground inside the frame stays white despite the dark Base colour.
        QCOMPARE(shot.pixelColor(1, 1), kWhite);
        int darkest = 255;
        for (int y = 1; y <= 18; ++y)
            for (int x = 5; x < 20; ++x)
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
        // Ink lighter than 64 would mean the light palette text was used on the white ground.
        QVERIFY2(darkest < 64, qPrintable(QStringLiteral("the darkest ink of the hours is %1").arg(darkest)));
        QVERIFY(
            shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/timerField-dark-theme.png")));
    }
};

QTEST_MAIN(TestTimerField)
#include "tst_timerField.moc"
