// Tindral's main window as a new user meets it, on a real X server with a real session bus: keys typed and
// clicks made through the X server (xdotool), as a person makes them, and everything read back through AT-SPI
// (readAccessibleTree.py), as a screen reader reads it. The Conversion pane's answers for typed dates, the
// timer editor's kind and duration field, the keyboard between the panes and the Timers/Alerts pages, the
// notice's "Open", and the two tables. Pictures of the Conversion pane and the timer editor are kept in the
// build tree.
//
// The expected IC texts are tindral-clock's answers, taken by hand once (TZ=UTC):
//   tindral-clock convert --to-ic 'MOMENT' --time-format %H:%M:%S --date-format %m/%d/%Y --show seconds
#include "accessibleTreeSupport.h"
#include "app/ApplicationDeligate.h"
#include "app/mainWindowController.h"
#include "app/timerController.h"
#include "appTestSupport.h"
#include "core/TNDContract.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <tuple>

namespace {

const QString kScreenshots = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/screenshots");

// 2026-12-14 02:11:45 UTC, when the window opens; 2026-12-14 09:05:10 UTC, when the Conversion pane is shown.
constexpr double kOpened = 1797214305.0;
constexpr double kShown = 1797239110.0;
constexpr int kTimers = 9;

// A program run to its end while this one's event loop keeps going (the window answers the X server and the
// accessibility bus meanwhile); its standard error when it fails.
QString run(const QString &program, const QStringList &arguments) {
    QProcess process;
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return program + QStringLiteral(" did not start");
    if (finished.isEmpty() && !finished.wait(30000))
        return program + QStringLiteral(" did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(": ") + QString::fromUtf8(process.readAllStandardError());
    return {};
}

QString clockTool(const QStringList &arguments) {
    return run(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), arguments);
}

// Keys and clicks through the X server, to the window that has the input focus.
QString xdotool(const QStringList &arguments) {
    return run(QStringLiteral("xdotool"), arguments);
}

// The object of that role (any role, for an empty one) and name.
const AccessibleObject *find(const AccessibleTree &tree, const QString &role, const QString &name) {
    for (const AccessibleObject &object : tree.objects)
        if ((role.isEmpty() || object.role == role) && object.name == name)
            return &object;
    return nullptr;
}

QString everything(const AccessibleTree &tree) {
    return tree.texts().join(QStringLiteral(" | "));
}

} // namespace

class TestFirstUseAtspi : public QObject {
    Q_OBJECT

private:
    double m_now = kOpened;
    std::unique_ptr<ApplicationDeligate> m_app;

    QMainWindow *window() const { return m_app->mainWindow(); }
    template <typename T> T *child(QWidget *pane, const char *name) const {
        return pane->findChild<T *>(QString::fromLatin1(name));
    }

    // A click at `at` of `widget`, as the mouse makes it.
    static QString click(QWidget *widget, QPoint at) {
        const QPoint global = widget->mapToGlobal(at);
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                        QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    static QString keys(const QStringList &names) {
        return xdotool(QStringList{QStringLiteral("key")} + names);
    }
    static QString type(const QString &text) {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }

    // The timer editor as for a new timer: the Timers page, no row selected, the duration 0.
    void newTimer() {
        timerController *pane = m_app->timerAlertPane();
        pane->showPage(timerController::Page::Timers);
        child<QTableView>(pane, "oTable")->clearSelection();
        pane->tableViewSelectionDidChange();
        QVERIFY(child<QWidget>(pane, "oTimerField")
                    ->accessibleDescription()
                    .startsWith(QStringLiteral("00:00:00")));
    }

    // The pane shown by its shortcut, typed.
    void showPane(const char *shortcut, QWidget *pane) {
        QCOMPARE(keys({QString::fromLatin1(shortcut)}), QString());
        QTRY_COMPARE(window()->centralWidget(), pane);
    }

private Q_SLOTS:
    void initTestCase() {
        Clock::setNowFunction([this] { return m_now; });
        fixUserFormats(QStringLiteral("%m/%d/%Y"));
        for (int i = 1; i <= kTimers; ++i)
            QCOMPARE(clockTool({QStringLiteral("timer"), QStringLiteral("add"), QStringLiteral("--title"),
                                QStringLiteral("Timer %1").arg(i), QStringLiteral("--duration"),
                                QStringLiteral("00:0%1:00").arg(i)}),
                     QString());
        QCOMPARE(clockTool({QStringLiteral("alert"), QStringLiteral("add"), QStringLiteral("sunset"),
                            QStringLiteral("--lead"), QStringLiteral("15"), QStringLiteral("--note"),
                            QStringLiteral("Dusk at the gate")}),
                 QString());
        QVERIFY(QDir().mkpath(kScreenshots));

        m_app = std::make_unique<ApplicationDeligate>(UserDefaults::standardUserDefaults());
        m_app->awakeFromNib();
        m_app->windowController()->setResizeDuration(0);
        m_app->applicationWillFinishLaunching();
        window()->move(20, 20);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    void init() { failOnUnexpectedWarnings(); }

    void cleanupTestCase() {
        m_app.reset();
        Clock::reset();
    }

    // The real field stands at the moment the pane is shown, not the one the window opened at.
    void theConversionPaneStartsAtNow() {
        m_now = kShown;
        showPane("ctrl+4", m_app->conversionPane());
        const AccessibleTree tree = readAccessibleTree();
        const AccessibleObject *field = find(tree, QString(), QStringLiteral("Real date and time"));
        QVERIFY2(field, qPrintable(everything(tree)));
        QCOMPARE(field->contents, QStringLiteral("12/14/2026 09:05:10"));
        QVERIFY2(find(tree, QStringLiteral("label"),
                      QStringLiteral("Quarn 10:58:41, day 58 of Winter, day 58 of the year 648")),
                 qPrintable(everything(tree)));
        // The IC side too.
        for (const auto &[role, name, shown] : {std::tuple{"spin button", "IC year", "648"},
                                                {"spin button", "IC day", "58"},
                                                {"text", "IC time", "10:58:41"}}) {
            const AccessibleObject *ic = find(tree, QString::fromLatin1(role), QString::fromLatin1(name));
            QVERIFY2(ic, qPrintable(everything(tree)));
            QCOMPARE(ic->contents, QString::fromLatin1(shown));
        }
        QVERIFY(window()->grab().save(kScreenshots + QStringLiteral("/firstUse-conversion.png")));
    }

    void typedDatesConvertAsTheCommandLineDoes_data() {
        QTest::addColumn<QString>("whole");   // typed over the whole field (Control+A)
        QTest::addColumn<QString>("clicked"); // then typed into the hours, clicked; empty: nothing
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("answer");
        QTest::newRow("a whole date and time, separators typed")
            << "12/24/2026 07:30:15"
            << ""
            << "12/24/2026 07:30:15"
            << "Pellin 02:19:29, day 9 of Spring, day 99 of the year 648";
        QTest::newRow("a time typed into the clicked hours")
            << "12/24/2026 07:30:15"
            << "18:00:00"
            << "12/24/2026 18:00:00"
            << "Quarn 21:15:44, day 10 of Spring, day 100 of the year 648";
        QTest::newRow("the last second of a day")
            << "03/01/2027 23:59:59"
            << ""
            << "03/01/2027 23:59:59"
            << "Ilsar 23:59:18, day 15 of Winter, day 15 of the year 649";
    }
    void typedDatesConvertAsTheCommandLineDoes() {
        QFETCH(QString, whole);
        QFETCH(QString, clicked);
        QFETCH(QString, shown);
        QFETCH(QString, answer);
        QWidget *pane = m_app->conversionPane();
        showPane("ctrl+4", pane);
        auto *field = child<QDateTimeEdit>(pane, "realMomentField");
        QLineEdit *text = field->findChild<QLineEdit *>();
        QVERIFY(text);
        QCOMPARE(click(text, {text->width() - 8, text->height() / 2}), QString());
        QCOMPARE(keys({QStringLiteral("ctrl+a")}), QString());
        QCOMPARE(type(whole), QString());
        QTRY_COMPARE(field->text(), whole);
        if (!clicked.isEmpty()) {
            // Between the two digits of the hours: "12/24/2026 0|7:30:15".
            int x = 0;
            while (x < text->width() && text->cursorPositionAt({x, text->height() / 2}) < 12)
                ++x;
            QCOMPARE(click(text, {x, text->height() / 2}), QString());
            QCOMPARE(type(clicked), QString());
            QTRY_COMPARE(field->text(), shown);
        }
        const AccessibleTree tree = readAccessibleTree();
        const AccessibleObject *read = find(tree, QString(), QStringLiteral("Real date and time"));
        QVERIFY2(read, qPrintable(everything(tree)));
        QCOMPARE(read->contents, shown);
        QVERIFY2(find(tree, QStringLiteral("label"), answer), qPrintable(everything(tree)));
    }

    // Typed moments stay through a change of pane; "Now" takes the present again.
    void nowSetsTheFieldAgain() {
        QWidget *pane = m_app->conversionPane();
        showPane("ctrl+1", m_app->dateTimePane());
        showPane("ctrl+4", pane);
        QCOMPARE(child<QDateTimeEdit>(pane, "realMomentField")->text(),
                 QStringLiteral("03/01/2027 23:59:59"));
        auto *now = child<QPushButton>(pane, "realNowButton");
        QCOMPARE(click(now, now->rect().center()), QString());
        QTRY_COMPARE(child<QDateTimeEdit>(pane, "realMomentField")->text(),
                     QStringLiteral("12/14/2026 09:05:10"));
        const AccessibleTree tree = readAccessibleTree();
        QVERIFY2(find(tree, QStringLiteral("label"),
                      QStringLiteral("Quarn 10:58:41, day 58 of Winter, day 58 of the year 648")),
                 qPrintable(everything(tree)));
    }

    // Control+Tab turns the pages as soon as the pane is shown by its shortcut, without a click first.
    void controlTabTurnsThePagesRightAfterControl3() {
        showPane("ctrl+1", m_app->dateTimePane());
        showPane("ctrl+3", m_app->timerAlertPane());
        QCOMPARE(keys({QStringLiteral("ctrl+Tab")}), QString());
        auto *pages = m_app->timerAlertPane()->findChild<QTabWidget *>(QStringLiteral("oTabs"));
        QTRY_COMPARE(pages->currentIndex(), 1);
        // The page tabs read as the page shown.
        AccessibleTree tree = readAccessibleTree();
        QVERIFY2(find(tree, QStringLiteral("page tab list"), QStringLiteral("Alerts")),
                 qPrintable(everything(tree)));
        // The Alerts table shows each alert's note, and the lead says what it counts.
        QVERIFY2(find(tree, QStringLiteral("table column header"), QStringLiteral("Note")),
                 qPrintable(everything(tree)));
        QVERIFY2(find(tree, QStringLiteral("table cell"), QStringLiteral("Dusk at the gate")),
                 qPrintable(everything(tree)));
        const AccessibleObject *lead = find(tree, QStringLiteral("spin button"), QStringLiteral("Lead"));
        QVERIFY2(lead, qPrintable(everything(tree)));
        QCOMPARE(lead->contents, QStringLiteral("15 real minutes"));

        QCOMPARE(keys({QStringLiteral("ctrl+shift+Tab")}), QString());
        QTRY_COMPARE(pages->currentIndex(), 0);
        tree = readAccessibleTree();
        QVERIFY2(find(tree, QStringLiteral("page tab list"), QStringLiteral("Timers")),
                 qPrintable(everything(tree)));
    }

    // Eight timers and more: the table shows eight rows whole at the pane's own size.
    void theTimersTableShowsEightRows() {
        showPane("ctrl+3", m_app->timerAlertPane());
        m_app->timerAlertPane()->showPage(timerController::Page::Timers);
        const AccessibleTree tree = readAccessibleTree();
        const AccessibleObject *table = find(tree, QStringLiteral("table"), QStringLiteral("Timers"));
        QVERIFY2(table, qPrintable(everything(tree)));
        for (int i = 1; i <= 8; ++i) {
            const AccessibleObject *cell =
                find(tree, QStringLiteral("table cell"), QStringLiteral("Timer %1").arg(i));
            QVERIFY2(cell, qPrintable(everything(tree)));
            QVERIFY2(table->extents.contains(cell->extents),
                     qPrintable(QStringLiteral("Timer %1 at %2,%3 %4x%5, the table %6,%7 %8x%9")
                                    .arg(i)
                                    .arg(cell->extents.x())
                                    .arg(cell->extents.y())
                                    .arg(cell->extents.width())
                                    .arg(cell->extents.height())
                                    .arg(table->extents.x())
                                    .arg(table->extents.y())
                                    .arg(table->extents.width())
                                    .arg(table->extents.height())));
        }
    }

    // The kind of a timer says what it means, and an IC duration shows its real length beside it.
    void theKindSaysWhatItMeans() {
        QWidget *pane = m_app->timerAlertPane();
        showPane("ctrl+3", pane);
        newTimer();
        auto *field = child<QWidget>(pane, "oTimerField");
        // The minutes, then one digit: 00:01:00.
        QCOMPARE(click(field, {32, field->height() / 2}), QString());
        QCOMPARE(type(QStringLiteral("1")), QString());
        QTRY_COMPARE(field->accessibleDescription(), QStringLiteral("00:01:00, minutes selected"));
        AccessibleTree tree = readAccessibleTree();
        const AccessibleObject *ic =
            find(tree, QStringLiteral("radio button"), QStringLiteral("In-game time (IC)"));
        const AccessibleObject *ooc =
            find(tree, QStringLiteral("radio button"), QStringLiteral("Real time (OOC)"));
        QVERIFY2(ic && ooc, qPrintable(everything(tree)));
        // In-game time stays the new timer's kind; the real length beside it tells what that means.
        QVERIFY(ic->states.contains(QStringLiteral("checked")));
        QVERIFY(!ooc->states.contains(QStringLiteral("checked")));
        QVERIFY2(find(tree, QStringLiteral("label"), QStringLiteral("= 14.7 s real")),
                 qPrintable(everything(tree)));
        QVERIFY(window()->grab().save(kScreenshots + QStringLiteral("/firstUse-timerEditor.png")));

        auto *real = child<QRadioButton>(pane, "oocCell");
        QCOMPARE(click(real, {8, real->height() / 2}), QString());
        QTRY_VERIFY(real->isChecked());
        // Real time is its own length.
        tree = readAccessibleTree();
        QVERIFY2(!find(tree, QStringLiteral("label"), QStringLiteral("= 14.7 s real")),
                 qPrintable(everything(tree)));
        auto *icCell = child<QRadioButton>(pane, "icCell");
        QCOMPARE(click(icCell, {8, icCell->height() / 2}), QString());
        QTRY_VERIFY(icCell->isChecked());
    }

    void aDurationIsTyped_data() {
        QTest::addColumn<int>("clickAt"); // x in the field: 10 the hours, 32 the minutes, 50 the seconds
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("realLength");
        QTest::newRow("digits fill the parts, a colon moves on")
            << 10 << QStringList{"1", "colon", "3", "0"} << "01:30:00, seconds selected"
            << "= 00:22:00 real";
        QTest::newRow("Up and Down step the selected part")
            << 32 << QStringList{"Up", "Up", "Up", "Down"} << "00:02:00, minutes selected"
            << "= 29.3 s real";
        QTest::newRow("Page Up steps ten of them") << 10 << QStringList{"Prior"} << "10:00:00, hours selected"
                                                   << "= 02:26:40 real";
        QTest::newRow("Tab and the arrow keys move between the parts")
            << 10 << QStringList{"1", "Tab", "5", "Right", "9", "Left", "7"} << "01:07:09, seconds selected"
            << "= 00:16:25 real";
        QTest::newRow("Shift+Tab goes back a part")
            << 50 << QStringList{"shift+Tab", "4", "5", "2"} << "00:45:02, seconds selected"
            << "= 00:11:00 real";
    }
    void aDurationIsTyped() {
        QFETCH(int, clickAt);
        QFETCH(QStringList, keys);
        QFETCH(QString, description);
        QFETCH(QString, realLength);
        QWidget *pane = m_app->timerAlertPane();
        showPane("ctrl+3", pane);
        newTimer();
        auto *field = child<QWidget>(pane, "oTimerField");
        QCOMPARE(click(field, {clickAt, field->height() / 2}), QString());
        QCOMPARE(this->keys(keys), QString());
        QTRY_COMPARE(field->accessibleDescription(), description);
        const AccessibleTree tree = readAccessibleTree();
        const AccessibleObject *duration = nullptr;
        for (const AccessibleObject &object : tree.objects)
            if (object.name == QStringLiteral("Duration") && !object.description.isEmpty())
                duration = &object;
        QVERIFY2(duration, qPrintable(everything(tree)));
        QCOMPARE(duration->description, description);
        QVERIFY2(find(tree, QStringLiteral("label"), realLength), qPrintable(everything(tree)));
        // The stepper beside stands at the duration typed.
        QCOMPARE(child<QSpinBox>(pane, "oStepper")->value(),
                 QTime(0, 0).secsTo(QTime::fromString(description.left(8), QStringLiteral("HH:mm:ss"))));
    }

    // "Open" on the notice of a timer's end: the window shows that timer, selected.
    void openOnANoticeSelectsTheTimerThatEnded() {
        showPane("ctrl+1", m_app->dateTimePane());
        QVERIFY(DistributedNotificationCenter::defaultCenter().post(
            QString::fromLatin1(TND::kShowTimersNote),
            {{QString::fromLatin1(TND::kShowTimersPageKey), QString::fromLatin1(TND::kTimersPage)},
             {QString::fromLatin1(TND::kRowIndexKey), 6}}));
        QTRY_COMPARE(window()->centralWidget(), m_app->timerAlertPane());
        QTRY_COMPARE(child<QLineEdit>(m_app->timerAlertPane(), "oTitle")->text(), QStringLiteral("Timer 7"));
        const AccessibleTree tree = readAccessibleTree();
        const AccessibleObject *cell = find(tree, QStringLiteral("table cell"), QStringLiteral("Timer 7"));
        QVERIFY2(cell, qPrintable(everything(tree)));
        QVERIFY(cell->states.contains(QStringLiteral("selected")));
        const AccessibleObject *title = find(tree, QStringLiteral("text"), QStringLiteral("Title"));
        QVERIFY2(title, qPrintable(everything(tree)));
        QCOMPARE(title->contents, QStringLiteral("Timer 7"));
    }
};

int main(int argc, char **argv) {
    // Qt speaks AT-SPI only when asked to, or when a desktop says a screen reader is running.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication application(argc, argv);
    TestFirstUseAtspi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firstUseAtspi.moc"
