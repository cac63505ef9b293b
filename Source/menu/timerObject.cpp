#include "menu/timerObject.h"

#include "core/ClockNotation.h"
#include "core/TNDContract.h"
#include "core/TNDTimerStore.h"
#include "platform/Clock.h"
#include "platform/FloatingWindow.h"
#include "platform/NotificationCenter.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The window's place: the first row's right edge 3 points from the right edge of the screen and its top 24
// points below the top, each further row 73 points further left, all on one line.
constexpr int kWindowWidth = 70;
constexpr int kWindowHeight = 29;
constexpr int kRowPitch = 73;
constexpr int kTopMargin = 24;
constexpr QRect kDisplayFieldRect(6, 6, 58, 17);
// Rows beyond this are far off any screen already; the limit keeps the arithmetic within int.
constexpr int64_t kFarthestRow = 10'000'000;
// About 31 million years: keeps an absurd clock difference from overflowing the tick count.
constexpr double kLongestElapsed = 1e15;

QRect windowRect(const QRect &screenFrame, int64_t rowIndex) {
    const int row = int(std::clamp<int64_t>(rowIndex, 0, kFarthestRow));
    return QRect(screenFrame.x() + screenFrame.width() - kRowPitch * (row + 1), screenFrame.y() + kTopMargin,
                 kWindowWidth, kWindowHeight);
}

// totalSeconds as the single-precision count the countdown works in; 0 for text that holds no count.
float secondsOf(const QString &totalSeconds) {
    const std::optional<double> value = TNDTimerRecord::decimalValue(totalSeconds);
    if (!value || *value <= 0.0)
        return 0.0f;
    return float(std::min(*value, double(FLT_MAX)));
}

} // namespace

std::unique_ptr<timerObject> timerObject::timerWithDict(const TNDTimerRecord &record,
                                                        const QColor &windowColor,
                                                        std::optional<int64_t> place) {
    return std::make_unique<timerObject>(record, windowColor, place);
}

int64_t timerObject::freePlace(int64_t wanted, const std::vector<int64_t> &taken) {
    int64_t place = std::clamp<int64_t>(wanted, 0, kFarthestRow);
    while (place < kFarthestRow && std::find(taken.begin(), taken.end(), place) != taken.end())
        ++place;
    return place;
}

timerObject::timerObject(const TNDTimerRecord &record, const QColor &windowColor,
                         std::optional<int64_t> place, QObject *parent)
    : QObject(parent)
    , m_timerInfo(record)
    , m_place(std::clamp<int64_t>(place.value_or(record.rowIndex()), 0, kFarthestRow)) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenFrame = screen ? screen->geometry() : QRect();

    // Above every other window, where it is put, out of the task bar, and moved by dragging its background
    // (FloatingWindow, a child of the window, sees to all of it).
    m_theWindow = std::make_unique<QWidget>(nullptr, FloatingWindow::windowFlags());
    m_theWindow->setObjectName(QStringLiteral("timerWindow"));
    // The companion is never the active program, and its timers' titles are only told by their tool tips.
    m_theWindow->setAttribute(Qt::WA_AlwaysShowToolTips);
    m_theWindow->setAutoFillBackground(true);
    m_theWindow->setGeometry(windowRect(screenFrame, m_place));
    new FloatingWindow(m_theWindow.get());

    m_displayField = new QLabel(m_theWindow.get());
    m_displayField->setObjectName(QStringLiteral("displayField"));
    m_displayField->setGeometry(kDisplayFieldRect);
    m_displayField->setTextInteractionFlags(Qt::NoTextInteraction);
    // Presses on the text move the window like presses on the background.
    m_displayField->setAttribute(Qt::WA_TransparentForMouseEvents);

    applyRecord(windowColor);

    m_theTimer.setSingleShot(true);
    m_theTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_theTimer, &QTimer::timeout, this, &timerObject::performInterval);

    if (m_timerInfo.isDone())
        return;
    bringWindowToFront();
    startCountdown();
}

timerObject::~timerObject() = default;

void timerObject::applyRecord(const QColor &windowColor) {
    QPalette palette = m_theWindow->palette();
    palette.setColor(QPalette::Window, windowColor);
    m_theWindow->setPalette(palette);
    m_theWindow->setWindowOpacity(m_timerInfo.opacity());
    m_theWindow->setToolTip(m_timerInfo.title());
    m_theWindow->setWindowTitle(m_timerInfo.title());
    m_decrementInterval = m_timerInfo.ic() ? kICDecrementInterval : kRealDecrementInterval;
    m_displayField->setText(m_timerInfo.time());
    m_theWindow->update();
}

void timerObject::mergeWithDict(const TNDTimerRecord &record, const QColor &windowColor) {
    m_timerInfo = record;
    applyRecord(windowColor);
    stopCountdown();
    bringWindowToFront();
    startCountdown();
}

void timerObject::startCountdown() {
    m_left = secondsOf(m_timerInfo.totalSeconds());
    m_startMoment = Clock::monotonicNow();
    m_ticksTaken = 0;
    m_counting = true;
    m_endsAtOnce = false;
    m_endMoment = TNDTimerStore::endMoment(m_timerInfo, Clock::now());
    m_theTimer.start(kTickInterval);
}

void timerObject::stopCountdown() {
    m_counting = false;
    m_endsAtOnce = false;
    m_endMoment.reset();
    m_theTimer.stop();
}

void timerObject::resumeUntil(double endMoment) {
    stopCountdown();
    m_endMoment = endMoment;
    m_counting = true;
    m_ticksTaken = 0;
    const double now = Clock::now();
    const double left = endMoment - now; // real seconds
    if (!(left > 0.0)) {
        m_endsAtOnce = true;
        m_theTimer.start(0);
        return;
    }
    // The whole seconds still to come, counting the one under way, ticks of which one is under way now.
    const double wholeTicks = std::ceil(std::min(left, kLongestElapsed));
    const double intoTick = 1.0 - (wholeTicks - left); // (0, 1]
    m_left = float(TNDTimerStore::secondsLeft(m_timerInfo.ic(), endMoment, now));
    m_startMoment = Clock::monotonicNow() - (1.0 - intoTick);
    m_timerInfo.setTotalSeconds(QString::asprintf("%f", double(m_left)));
    updateDisplay();
    m_theTimer.start(std::clamp(int(std::lround(intoTick * kTickInterval)), 1, kTickInterval));
}

void timerObject::performInterval() {
    if (!m_counting)
        return;
    if (m_endsAtOnce) {
        finish();
        return;
    }
    const double elapsed = std::clamp(Clock::monotonicNow() - m_startMoment, 0.0, kLongestElapsed);
    // The whole ticks due by now. A tick may fire up to a tenth of a second early and still count; one that
    // comes late counts only the seconds that have passed, never one that has not (a 3-second timer never
    // ends at 2.5 s), and one after a sleep or a stall counts every tick missed meanwhile.
    const int64_t due =
        std::max(m_ticksTaken, int64_t(std::floor(elapsed * 1000.0 / kTickInterval + kEarlyTickTolerance)));
    const int64_t steps = due - m_ticksTaken;
    if (steps > 0) {
        // A tick on time takes one single-precision step, the exact results totalSeconds has always shown;
        // the ticks missed by a late one are taken together.
        const float left = steps == 1 ? m_left - m_decrementInterval
                                      : float(double(m_left) - double(m_decrementInterval) * double(steps));
        m_ticksTaken = due;
        if (left < 1.0f) {
            finish();
            return;
        }
        m_left = left;
        m_timerInfo.setTotalSeconds(QString::asprintf("%f", double(left)));
        updateDisplay();
    }
    // The next tick is aimed at the next whole second since the start, so that a late tick does not shift
    // every later one.
    const double untilNext = double(due + 1) * kTickInterval - elapsed * 1000.0;
    m_theTimer.start(std::clamp(int(std::lround(untilNext)), 1, 2 * kTickInterval));
}

void timerObject::finish() {
    // A done timer keeps its end moment: it is when the timer ended.
    const std::optional<double> ended = m_endMoment;
    stopCountdown();
    m_endMoment = ended;
    m_left = 0.0f;
    m_timerInfo.setTotalSeconds(QStringLiteral("0"));
    m_timerInfo.setDone(QString(QChar(TNDTimerRecord::kDoneMark)));
    updateDisplay();
    // Last, as an observer may do anything with this timer.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(TND::kTimerWindowDoneNote), this);
}

void timerObject::updateDisplay() {
    float t = secondsOf(m_timerInfo.totalSeconds());
    const float hours = std::trunc(t / 3600.0f);
    t = t - hours * 3600.0f;
    const float minutes = std::clamp(std::trunc(t / 60.0f), 0.0f, 59.0f);
    t = t - minutes * 60.0f;
    const float seconds = std::clamp(std::trunc(t), 0.0f, 59.0f);
    // Hours past 64 bits cannot be shown; a timer that long holds at the most it can show.
    const auto hoursShown = int64_t(std::min(hours, 9.2e18f));
    m_displayField->setText(QString::fromStdString(ClockNotation::format(
        ClockNotation::Parts{hoursShown, int32_t(minutes), int32_t(seconds), 0}, ClockNotation::kDuration)));
}

void timerObject::bringWindowToFront() {
    // A window that comes onto the screen comes on top of the others.
    if (m_theWindow->isVisible())
        m_theWindow->raise();
    else
        m_theWindow->show();
}

void timerObject::hideWindow() {
    m_theWindow->hide();
}
