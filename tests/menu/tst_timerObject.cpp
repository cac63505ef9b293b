#include "core/TNDTimerRecord.h"
#include "menu/timerObject.h"
#include "platform/bus/NotificationCenter.h"
#include "platform/settings/ColorArchive.h"
#include "platform/time/Clock.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

const QString kDone = QString(QChar(0x221A)); // √
constexpr double kStart = 5000.0;             // the fake monotonic clock when a timer starts
constexpr double kWall = 1'700'000'000.0;     // the fake wall clock at the same moment

TNDTimerRecord record(uint32_t totalSeconds, bool ic, const QString &title = QStringLiteral("Tea"),
                      int64_t rowIndex = 0, double transparency = 0.7) {
    return TNDTimerRecord::fromParts(title, totalSeconds, ic, ColorArchive::archivedData(QColor(Qt::white)),
                                     transparency, rowIndex);
}

} // namespace

class TestTimerObject : public QObject {
    Q_OBJECT

    double m_now = kStart;
    std::vector<QObject *> m_finished; // the objects of every "doneTimer" posted

    // Sets the fake clock to `seconds` after kStart and lets the timer take its tick.
    void tickAt(timerObject &timer, double seconds) {
        m_now = kStart + seconds;
        timer.performInterval();
    }

    QString shown(const timerObject &timer) const { return timer.displayField()->text(); }

private Q_SLOTS:
    void initTestCase() {
        NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("doneTimer"),
            [this](const Notification &note) { m_finished.push_back(note.object); }, this);
    }

    void init() {
        // The offscreen platform tells that it cannot raise windows or set their opacity; nothing else may
        // warn.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
        m_now = kStart;
        m_finished.clear();
        Clock::setMonotonicFunction([this] { return m_now; });
        Clock::setNowFunction([this] { return kWall + (m_now - kStart); });
    }

    void cleanup() { Clock::reset(); }

    // Ticks are never exact: whether a tick comes a little early or late, the countdown steps once per tick.
    void realTimeTimerCountsDownOncePerTick_data() {
        QTest::addColumn<double>("jitter");
        QTest::newRow("ticks on time") << 0.0;
        QTest::newRow("ticks 4 ms early") << -0.004;
        QTest::newRow("ticks 4 ms late") << 0.004;
        QTest::newRow("ticks 300 ms late") << 0.3;
        QTest::newRow("ticks 600 ms late") << 0.6;
    }

    // A tick held up by a busy main thread counts only the seconds that have passed.
    void aLateTickNeverEndsATimerEarly() {
        auto timer = timerObject::timerWithDict(record(3, false), QColor(Qt::white));
        tickAt(*timer, 1.0);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:02"));
        tickAt(*timer, 2.5);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:01"));
        QVERIFY(timer->isCounting());
        QVERIFY(m_finished.empty());
        tickAt(*timer, 3.0);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:00"));
        QCOMPARE(m_finished.size(), size_t(1));
    }

    void realTimeTimerCountsDownOncePerTick() {
        QFETCH(double, jitter);
        auto timer = timerObject::timerWithDict(record(10, false), QColor(Qt::white));
        QCOMPARE(shown(*timer), QStringLiteral("00:00:10"));
        QVERIFY(timer->isCounting());
        QCOMPARE(timer->decrementInterval(), 1.0f);

        for (int tick = 1; tick <= 9; ++tick) {
            tickAt(*timer, tick + jitter);
            QCOMPARE(shown(*timer), QStringLiteral("00:00:0%1").arg(10 - tick));
            QCOMPARE(timer->timerInfo().totalSeconds(), QStringLiteral("%1.000000").arg(10 - tick));
            QCOMPARE(timer->timerInfo().done(), QString());
        }
        QVERIFY(m_finished.empty());

        tickAt(*timer, 10 + jitter);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:00"));
        QCOMPARE(timer->timerInfo().totalSeconds(), QStringLiteral("0"));
        QCOMPARE(timer->timerInfo().done(), kDone);
        QVERIFY(!timer->isCounting());
        QVERIFY(!timer->theTimer().isActive());
        QVERIFY(timer->theWindow()->isVisible());
        QCOMPARE(m_finished, std::vector<QObject *>{timer.get()});

        tickAt(*timer, 11);
        QCOMPARE(m_finished.size(), size_t(1));
        QCOMPARE(shown(*timer), QStringLiteral("00:00:00"));
    }

    // 45/11 IC seconds per tick, in single precision: 60 - 14 * 4.0909090 is about 2.7, the fifteenth tick
    // goes below 1.
    void icTimerEndsAtTheFifteenthTick_data() {
        QTest::addColumn<double>("jitter");
        QTest::newRow("ticks on time") << 0.0;
        QTest::newRow("ticks 6 ms early") << -0.006;
        QTest::newRow("ticks 6 ms late") << 0.006;
    }

    void icTimerEndsAtTheFifteenthTick() {
        QFETCH(double, jitter);
        auto timer = timerObject::timerWithDict(record(60, true), QColor(Qt::white));
        QCOMPARE(timer->decrementInterval(), 4.0909090042114258f);
        const QStringList secondsShown{"55", "51", "47", "43", "39", "35", "31",
                                       "27", "23", "19", "15", "10", "06", "02"};
        for (int tick = 1; tick <= 14; ++tick) {
            tickAt(*timer, tick + jitter);
            QCOMPARE(shown(*timer), QStringLiteral("00:00:") + secondsShown[tick - 1]);
            QVERIFY(m_finished.empty());
        }
        // The single-precision steps as they have always been written.
        QCOMPARE(timer->timerInfo().totalSeconds(), QStringLiteral("2.727283"));
        tickAt(*timer, 15 + jitter);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:00"));
        QCOMPARE(timer->timerInfo().done(), kDone);
        QCOMPARE(m_finished.size(), size_t(1));
    }

    void icStepsKeepTheirSinglePrecisionResults() {
        auto timer = timerObject::timerWithDict(record(60, true), QColor(Qt::white));
        const QStringList written{"55.909092", "51.818184", "47.727276", "43.636368", "39.545460",
                                  "35.454552", "31.363644", "27.272736", "23.181828", "19.090919",
                                  "15.000010", "10.909101", "6.818192",  "2.727283"};
        for (int tick = 1; tick <= 14; ++tick) {
            tickAt(*timer, tick);
            QCOMPARE(timer->timerInfo().totalSeconds(), written[tick - 1]);
        }
    }

    void firstStepShowsHoursMinutesSeconds_data() {
        QTest::addColumn<uint>("totalSeconds");
        QTest::addColumn<bool>("ic");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("afterFirstStep");
        QTest::newRow("3725 s") << 3725u << false << "01:02:05"
                                << "01:02:04";
        QTest::newRow("more than 99 hours: three digits") << 360001u << false << "100:00:01"
                                                          << "100:00:00";
        QTest::newRow("an IC hour") << 3600u << true << "01:00:00"
                                    << "00:59:55";
        QTest::newRow("ten hours") << 36001u << false << "10:00:01"
                                   << "10:00:00";
    }

    void firstStepShowsHoursMinutesSeconds() {
        QFETCH(uint, totalSeconds);
        QFETCH(bool, ic);
        auto timer = timerObject::timerWithDict(record(totalSeconds, ic), QColor(Qt::white));
        QTEST(shown(*timer), "time");
        tickAt(*timer, 1);
        QTEST(shown(*timer), "afterFirstStep");
    }

    // A machine that slept or stalled between two ticks: the countdown shows the time that is really left.
    void aLateTickCatchesUp_data() {
        QTest::addColumn<uint>("totalSeconds");
        QTest::addColumn<bool>("ic");
        QTest::addColumn<QString>("afterTheJump");
        QTest::addColumn<QString>("oneTickLater");
        // Two ticks on time, then ten minutes pass before the next.
        QTest::newRow("an hour in real seconds") << 3600u << false << "00:50:00"
                                                 << "00:49:59";
        QTest::newRow("an hour in IC seconds") << 3600u << true << "00:19:05"
                                               << "00:19:01";
    }

    void aLateTickCatchesUp() {
        QFETCH(uint, totalSeconds);
        QFETCH(bool, ic);
        auto timer = timerObject::timerWithDict(record(totalSeconds, ic), QColor(Qt::white));
        tickAt(*timer, 1);
        tickAt(*timer, 2);
        tickAt(*timer, 600.4);
        QTEST(shown(*timer), "afterTheJump");
        QVERIFY(timer->isCounting());
        // The next tick keeps to the whole seconds since the start, not to the late one.
        QCOMPARE(timer->theTimer().interval(), 600);
        tickAt(*timer, 601);
        QTEST(shown(*timer), "oneTickLater");
        QVERIFY(m_finished.empty());
    }

    void aTimerWhoseTimeRanOutDuringASleepEndsAtOnce() {
        auto timer = timerObject::timerWithDict(record(60, false), QColor(Qt::white));
        tickAt(*timer, 1);
        tickAt(*timer, 601);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:00"));
        QCOMPARE(timer->timerInfo().totalSeconds(), QStringLiteral("0"));
        QCOMPARE(timer->timerInfo().done(), kDone);
        QCOMPARE(m_finished, std::vector<QObject *>{timer.get()});
        QVERIFY(!timer->isCounting());
    }

    void theTimersOwnTickStepsTheCountdown() {
        auto timer = timerObject::timerWithDict(record(10, false), QColor(Qt::white));
        QVERIFY(timer->theTimer().isActive());
        QCOMPARE(timer->theTimer().timerType(), Qt::PreciseTimer);
        QCOMPARE(timer->theTimer().interval(), timerObject::kTickInterval);
        m_now = kStart + 1;
        QTRY_COMPARE(shown(*timer), QStringLiteral("00:00:09"));
    }

    void aDoneRecordMakesADormantTimerThatAChangeStarts() {
        TNDTimerRecord done = record(10, false);
        done.setDone(kDone);
        auto timer = timerObject::timerWithDict(done, QColor(Qt::white));
        QVERIFY(!timer->theWindow()->isVisible());
        QVERIFY(!timer->isCounting());
        QVERIFY(!timer->theTimer().isActive());
        tickAt(*timer, 1);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:10"));
        QCOMPARE(timer->timerInfo().totalSeconds(), QStringLiteral("10"));

        timer->mergeWithDict(record(5, false), QColor(Qt::white));
        QVERIFY(timer->theWindow()->isVisible());
        QVERIFY(timer->isCounting());
        QCOMPARE(shown(*timer), QStringLiteral("00:00:05"));
        // Counting starts again from the change, one second after the start.
        tickAt(*timer, 2);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:04"));
    }

    void aChangeRestartsAFinishedTimerWithTheNewRecord() {
        auto timer = timerObject::timerWithDict(record(2, false), QColor(Qt::white));
        tickAt(*timer, 1);
        tickAt(*timer, 2);
        QCOMPARE(timer->timerInfo().done(), kDone);
        const QPoint place = timer->theWindow()->pos();

        const TNDTimerRecord changed = record(60, true, QStringLiteral("Bread"), 4, 0.5);
        timer->mergeWithDict(changed, QColor(Qt::red));
        QCOMPARE(timer->timerInfo(), changed);
        QCOMPARE(shown(*timer), QStringLiteral("00:01:00"));
        QCOMPARE(timer->theWindow()->toolTip(), QStringLiteral("Bread"));
        QCOMPARE(timer->theWindow()->palette().color(QPalette::Window), QColor(Qt::red));
        QVERIFY(qAbs(timer->theWindow()->windowOpacity() - 0.5) < 1.0 / 255);
        QCOMPARE(timer->decrementInterval(), timerObject::kICDecrementInterval);
        // A change never moves the window, whatever its "rowIndex".
        QCOMPARE(timer->theWindow()->pos(), place);
        tickAt(*timer, 3);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:55"));
        QCOMPARE(m_finished.size(), size_t(1));
    }

    void stopAndHide() {
        auto timer = timerObject::timerWithDict(record(10, false), QColor(Qt::white));
        timer->stopCountdown();
        timer->hideWindow();
        QVERIFY(!timer->theWindow()->isVisible());
        QVERIFY(!timer->theTimer().isActive());
        tickAt(*timer, 1);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:10"));
        QCOMPARE(timer->timerInfo().done(), QString());
    }

    void windowsStandInARowFromTheTopRightCorner_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
        QTest::newRow("third") << 2;
    }

    void windowsStandInARowFromTheTopRightCorner() {
        QFETCH(int, row);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(screen.width() > 300);
        auto timer =
            timerObject::timerWithDict(record(10, false, QStringLiteral("Tea"), row), QColor(Qt::white));
        const QRect frame = timer->theWindow()->geometry();
        QCOMPARE(frame.size(), QSize(70, 29));
        QCOMPARE(frame.top(), screen.top() + 24);
        // Right edges at 3, 76 and 149 points from the screen's right edge.
        QCOMPARE(screen.x() + screen.width() - (frame.x() + frame.width()), 3 + 73 * row);
        QCOMPARE(timer->displayField()->geometry(), QRect(6, 6, 58, 17));
    }

    void aFarRowStandsOffTheScreenWithoutOverflowing() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        auto timer = timerObject::timerWithDict(
            record(10, false, QStringLiteral("Tea"), std::numeric_limits<int64_t>::max()), QColor(Qt::white));
        const QRect frame = timer->theWindow()->geometry();
        QVERIFY(frame.right() < screen.left());
        QCOMPARE(frame.top(), screen.top() + 24);
    }

    void windowFloatsWithoutTakingTheFocus() {
        auto timer = timerObject::timerWithDict(record(10, false), QColor(Qt::white));
        QWidget *window = timer->theWindow();
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        // An ordinary window, never a tool window, which window managers hide with an inactive application.
        QCOMPARE(window->windowType(), Qt::Window);
        QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(window->isVisible());
        QVERIFY(!window->isActiveWindow());
        QCOMPARE(window->toolTip(), QStringLiteral("Tea"));
    }

    void windowTakesTheRecordsColourAndOpacity_data() {
        QTest::addColumn<QString>("transparency");
        QTest::addColumn<double>("opacity");
        QTest::newRow("0.7") << "0.7" << 0.7;
        QTest::newRow("not a number: opaque, never invisible") << "seventy" << 1.0;
        QTest::newRow("empty: opaque") << "" << 1.0;
        QTest::newRow("above 1: opaque") << "2" << 1.0;
    }

    void windowTakesTheRecordsColourAndOpacity() {
        QFETCH(QString, transparency);
        QFETCH(double, opacity);
        QVariantMap map = record(10, false).toMap();
        map.insert(QStringLiteral("transparency"), transparency);
        const TNDTimerRecord::Reading reading = TNDTimerRecord::fromMap(map);
        QVERIFY(reading.record);
        const QColor colour(0x20, 0x80, 0xc0);
        auto timer = timerObject::timerWithDict(*reading.record, colour);
        QVERIFY(qAbs(timer->theWindow()->windowOpacity() - opacity) < 1.0 / 255);
        QCOMPARE(timer->theWindow()->palette().color(QPalette::Window), colour);
        QVERIFY(timer->theWindow()->autoFillBackground());
    }

    // A paused timer shows the time left at the pause, takes no tick (nothing is due), and counts on from
    // there when it resumes; it looks paused meanwhile.
    void aPausedTimerStandsStill() {
        auto timer = timerObject::timerWithDict(record(60, false), QColor(Qt::white));
        tickAt(*timer, 10);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:50"));
        const QColor counting = timer->displayField()->palette().color(QPalette::WindowText);
        QCOMPARE(counting, QColor(Qt::black));

        // 49.6 s were left 10.4 s in: it shows 50, as a countdown does.
        m_now = kStart + 10.4;
        timer->pause(49.6);
        QVERIFY(timer->isPaused());
        QVERIFY(!timer->isCounting());
        QVERIFY(!timer->theTimer().isActive());
        QCOMPARE(timer->endMoment(), std::nullopt);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:50"));
        tickAt(*timer, 20);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:50"));
        QVERIFY(m_finished.empty());
        // Dimmed: the text is 45% of the way from black to the white background.
        QCOMPARE(timer->displayField()->palette().color(QPalette::WindowText), QColor(115, 115, 115));
        QCOMPARE(timer->theWindow()->toolTip(), QStringLiteral("Tea\nPaused"));
        QCOMPARE(timer->theWindow()->accessibleDescription(), QStringLiteral("Paused"));

        // Resumed 100 s later with the same 49.6 s.
        m_now = kStart + 110.4;
        timer->resumeUntil(kWall + 110.4 + 49.6);
        QVERIFY(!timer->isPaused());
        QVERIFY(timer->isCounting());
        QCOMPARE(shown(*timer), QStringLiteral("00:00:50"));
        QCOMPARE(timer->displayField()->palette().color(QPalette::WindowText), counting);
        QCOMPARE(timer->theWindow()->toolTip(), QStringLiteral("Tea"));
        tickAt(*timer, 111);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:49"));
        tickAt(*timer, 160);
        QCOMPARE(shown(*timer), QStringLiteral("00:00:00"));
        QCOMPARE(m_finished, std::vector<QObject *>{timer.get()});
    }

    // The text stands out from any window colour: black on light ones, white on dark ones.
    void theTextReadsOnAnyColour_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("paused");
        QTest::newRow("white: black, paused grey")
            << QColor(Qt::white) << QColor(Qt::black) << QColor(115, 115, 115);
        // #2080c0 has a relative luminance of 0.196, above the 0.179 at which both stand out as much.
        // Black has only 4.91:1 on it: the paused text goes 12% of the way, as far as keeps 4.5:1.
        QTest::newRow("a middle blue: black, paused nearly black")
            << QColor(0x20, 0x80, 0xc0) << QColor(Qt::black) << QColor(4, 15, 23);
        QTest::newRow("navy: white") << QColor(0, 0, 0x80) << QColor(Qt::white) << QColor(140, 140, 198);
        QTest::newRow("black: white") << QColor(Qt::black) << QColor(Qt::white) << QColor(140, 140, 140);
    }
    void theTextReadsOnAnyColour() {
        QFETCH(QColor, window);
        auto timer = timerObject::timerWithDict(record(60, false), window);
        QTEST(timer->displayField()->palette().color(QPalette::WindowText), "text");
        timer->pause(30);
        QTEST(timer->displayField()->palette().color(QPalette::WindowText), "paused");
    }

    // The paused text keeps a contrast ratio of at least 4.5:1 with the window's colour (as WCAG measures
    // it), whatever the colour; where black or white has more to spare, it is dimmed below what the counting
    // text has. Italic type tells the pause where the colour cannot.
    void pausedTextKeepsItsContrast_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most"); // the counting text's contrast, or less where the paused is dimmed
        QTest::newRow("white") << QColor(Qt::white) << 4.5 << 5.0;
        QTest::newRow("black") << QColor(Qt::black) << 4.5 << 6.5;
        // The grey of a paused window that could not be read: black on it has 5.32:1.
        QTest::newRow("grey #808080") << QColor(0x80, 0x80, 0x80) << 4.5 << 5.32;
        // Black on it has 4.91:1.
        QTest::newRow("blue #2080c0") << QColor(0x20, 0x80, 0xc0) << 4.5 << 4.92;
        // White on it has 5.67:1.
        QTest::newRow("red #c03030") << QColor(0xc0, 0x30, 0x30) << 4.5 << 5.67;
        // Black on it has 4.62:1, about the least any colour gives the better of black and white.
        QTest::newRow("grey #767676") << QColor(0x76, 0x76, 0x76) << 4.5 << 4.63;
    }
    void pausedTextKeepsItsContrast() {
        QFETCH(QColor, window);
        QFETCH(double, least);
        QFETCH(double, most);
        // WCAG 2's relative luminance and contrast ratio.
        const auto luminance = [](const QColor &colour) {
            const auto linear = [](int channel) {
                const double c = channel / 255.0;
                return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
                   0.0722 * linear(colour.blue());
        };
        const auto contrast = [&](const QColor &one, const QColor &other) {
            const double a = luminance(one);
            const double b = luminance(other);
            return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
        };
        auto timer = timerObject::timerWithDict(record(60, false), window);
        timer->pause(30);
        const QColor paused = timer->displayField()->palette().color(QPalette::WindowText);
        const double ratio = contrast(paused, window);
        qInfo("%s on %s: %.2f:1", qPrintable(paused.name()), qPrintable(window.name()), ratio);
        QVERIFY2(ratio >= least, qPrintable(QString::number(ratio)));
        QVERIFY2(ratio <= most, qPrintable(QString::number(ratio)));
        QVERIFY(timer->displayField()->font().italic());
        timer->resumeUntil(kWall + 30);
        QVERIFY(!timer->displayField()->font().italic());
    }

    // With the setting, the title stands in small type above the time and the window grows downward; the
    // windows keep their width, so that they still stand side by side without overlapping. Without it, the
    // window is 70 by 29 again.
    void titlesOnTheWindows() {
        auto tea = timerObject::timerWithDict(record(60, false, QStringLiteral("Tea"), 0), QColor(Qt::white));
        auto long_ = timerObject::timerWithDict(
            record(60, false, QStringLiteral("Crafting the Grand Elixir of Kestmoor"), 1), QColor(Qt::white));
        QVERIFY(!tea->showsTitle());
        QVERIFY(!tea->titleField()->isVisibleTo(tea->theWindow()));
        const QRect untitled = tea->theWindow()->geometry();
        QCOMPARE(untitled.size(), QSize(70, 29));

        tea->showTitle(true);
        long_->showTitle(true);
        QVERIFY(tea->titleField()->isVisibleTo(tea->theWindow()));
        QCOMPARE(tea->titleField()->text(), QStringLiteral("Tea"));
        QCOMPARE(tea->theWindow()->geometry(), QRect(untitled.topLeft(), QSize(70, 42)));
        QCOMPARE(tea->titleField()->geometry(), QRect(6, 4, 58, 13));
        QCOMPARE(tea->displayField()->geometry(), QRect(6, 19, 58, 17));
        QVERIFY(tea->titleField()->font().pixelSize() < tea->displayField()->fontInfo().pixelSize());
        // A long title is cut short to the window's width; a screen reader reads it whole.
        const QString cut = long_->titleField()->text();
        QVERIFY2(cut.endsWith(QChar(0x2026)) && cut.size() < 37, qPrintable(cut));
        QVERIFY(long_->titleField()->fontMetrics().horizontalAdvance(cut) <= 58);
        QCOMPARE(long_->titleField()->accessibleName(),
                 QStringLiteral("Crafting the Grand Elixir of Kestmoor"));
        QVERIFY(!tea->theWindow()->geometry().intersects(long_->theWindow()->geometry()));

        // A change of the record keeps the title shown, with its new text.
        tea->mergeWithDict(record(30, false, QStringLiteral("Soup"), 0), QColor(Qt::white));
        QCOMPARE(tea->titleField()->text(), QStringLiteral("Soup"));
        QCOMPARE(tea->theWindow()->size(), QSize(70, 42));

        tea->showTitle(false);
        QVERIFY(!tea->titleField()->isVisibleTo(tea->theWindow()));
        QCOMPARE(tea->theWindow()->geometry(), untitled);
        QCOMPARE(tea->displayField()->geometry(), QRect(6, 6, 58, 17));
    }

    // The store's state: paused, or counting to an end (a done or dormant timer counts again, its mark gone).
    void applyStateFollowsTheStore() {
        TNDTimerRecord done = record(10, true);
        done.setDone(kDone);
        auto timer = timerObject::timerWithDict(done, QColor(Qt::white));
        QVERIFY(!timer->theWindow()->isVisible());

        TNDTimerState paused;
        paused.paused = 11.0;
        paused.repeat = true;
        paused.round = 3;
        timer->applyState(paused);
        QVERIFY(timer->isPaused());
        QVERIFY(timer->theWindow()->isVisible());
        // 11 real seconds of an IC timer: 45 IC seconds.
        QCOMPARE(shown(*timer), QStringLiteral("00:00:45"));
        QVERIFY(timer->repeats());
        QCOMPARE(timer->round(), qint64(3));
        QCOMPARE(timer->theWindow()->toolTip(), QStringLiteral("Tea\nPaused, Repeats: round 3"));

        TNDTimerState counting;
        counting.end = kWall + 11.0;
        timer->applyState(counting);
        QVERIFY(timer->isCounting());
        QVERIFY(!timer->repeats());
        QCOMPARE(timer->timerInfo().done(), QString());
        QCOMPARE(shown(*timer), QStringLiteral("00:00:45"));

        // A state with neither leaves the countdown as it is.
        timer->applyState(TNDTimerState{});
        QVERIFY(timer->isCounting());
    }

    // A repeating timer does not end: at its end it posts doneTimer, still counting, and starts its next
    // round at once from that end; after a sleep it counts every round that ended meanwhile.
    void aRepeatingTimerStartsAgainAtItsEnd() {
        auto timer = timerObject::timerWithDict(record(3, false), QColor(Qt::white));
        TNDTimerState state;
        state.end = kWall + 3.0;
        state.repeat = true;
        timer->applyState(state);
        QCOMPARE(timer->round(), qint64(1));
        tickAt(*timer, 1);
        tickAt(*timer, 2);
        QVERIFY(m_finished.empty());
        tickAt(*timer, 3);
        QCOMPARE(m_finished, std::vector<QObject *>{timer.get()});
        QVERIFY(timer->isCounting());
        QCOMPARE(timer->timerInfo().done(), QString());
        QCOMPARE(timer->round(), qint64(2));
        QCOMPARE(timer->roundsEnded(), qint64(1));
        QCOMPARE(timer->lastEnd(), kWall + 3.0);
        QVERIFY(!timer->endedUnseen());
        QCOMPARE(timer->endMoment(), std::optional<double>(kWall + 6.0));
        QCOMPARE(shown(*timer), QStringLiteral("00:00:03"));
        QCOMPARE(timer->theWindow()->toolTip(), QStringLiteral("Tea\nRepeats: round 2"));

        // Asleep from 3 s to 10.4 s: rounds ended at 6 and 9, the fourth runs to 12.
        m_finished.clear();
        tickAt(*timer, 10.4);
        QCOMPARE(m_finished.size(), size_t(1));
        QCOMPARE(timer->roundsEnded(), qint64(2));
        QCOMPARE(timer->lastEnd(), kWall + 9.0);
        QCOMPARE(timer->round(), qint64(4));
        QCOMPARE(timer->endMoment(), std::optional<double>(kWall + 12.0));
        QCOMPARE(shown(*timer), QStringLiteral("00:00:02"));

        // An end that passed before the timer counted toward it (the companion did not run).
        m_finished.clear();
        state.end = kWall + 5.0;
        state.round = 1;
        timer->applyState(state);
        QTRY_COMPARE(m_finished.size(), size_t(1));
        QVERIFY(timer->endedUnseen());
        // Ended at 5 and 8; at 10.4 the third round runs to 11.
        QCOMPARE(timer->roundsEnded(), qint64(2));
        QCOMPARE(timer->round(), qint64(3));
        QCOMPARE(timer->endMoment(), std::optional<double>(kWall + 11.0));
    }

    // A right click opens the window's menu; its items ask for their action, and the first is Pause or
    // Resume, by what the timer does. The left button still drags the window.
    void theWindowsMenuAsksForEachAction() {
        auto timer = timerObject::timerWithDict(record(60, false), QColor(Qt::white));
        QSignalSpy asked(timer.get(), &timerObject::actionRequested);
        QWidget *window = timer->theWindow();
        const QPoint start = window->pos();
        // A right press and release, and the context menu event the platform makes of it.
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(10, 10));
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10),
                                     window->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(window, &rightClick);
        QVERIFY(timer->menu());
        QTRY_VERIFY(timer->menu()->isVisible());
        QCOMPARE(window->pos(), start);
        QStringList items;
        for (QAction *item : timer->menu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(items, (QStringList{"Pause", "Restart", "Remove", "-", "Open Tindral"}));
        timer->menu()->close();

        const auto choose = [&](const char *name) {
            timer->showMenu(QPoint(0, 0));
            timer->menu()->findChild<QAction *>(QString::fromLatin1(name))->trigger();
            timer->menu()->close();
        };
        choose("pauseItem");
        choose("restartItem");
        choose("removeItem");
        choose("openTindralItem");
        timer->pause(30);
        timer->showMenu(QPoint(0, 0));
        QCOMPARE(timer->menu()->findChild<QAction *>("pauseItem")->text(), QStringLiteral("Resume"));
        timer->menu()->close();
        choose("pauseItem");
        using Action = timerObject::Action;
        QList<Action> actions;
        for (const QList<QVariant> &signal : asked)
            actions << signal.value(0).value<Action>();
        QCOMPARE(actions, (QList<Action>{Action::Pause, Action::Restart, Action::Remove, Action::OpenTindral,
                                         Action::Resume}));

        // A timer that has ended has nothing to pause.
        tickAt(*timer, 0);
        timer->resumeUntil(kWall - 1.0);
        QTRY_VERIFY(timer->timerInfo().isDone());
        timer->showMenu(QPoint(0, 0));
        QVERIFY(!timer->menu()->findChild<QAction *>("pauseItem")->isEnabled());
        QVERIFY(timer->menu()->findChild<QAction *>("restartItem")->isEnabled());
        timer->menu()->close();

        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(window, QPoint(30, 20));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(30, 20));
        QCOMPARE(window->pos(), start + QPoint(20, 10));
    }

    void draggingTheBackgroundMovesTheWindow() {
        auto timer = timerObject::timerWithDict(record(10, false), QColor(Qt::white));
        QWidget *window = timer->theWindow();
        const QPoint start = window->pos();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(window, QPoint(30, 20));
        QCOMPARE(window->pos(), start + QPoint(20, 10));
        // On the text as on the background.
        QTest::mouseMove(window, QPoint(25, 12));
        QCOMPARE(window->pos(), start + QPoint(35, 12));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(25, 12));
        QCOMPARE(window->pos(), start + QPoint(35, 12));
        QCOMPARE(window->childAt(25, 12), nullptr);
    }
};

QTEST_MAIN(TestTimerObject)
#include "tst_timerObject.moc"
