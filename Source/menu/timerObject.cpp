#include "menu/timerObject.h"

#include "core/ClockNotation.h"
#include "core/TNDContract.h"
#include "core/TNDCountdown.h"
#include "platform/bus/NotificationCenter.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/time/Clock.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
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
// With its title, the window grows downward by a line of small type above the time, and keeps its width, so
// that the windows still stand side by side in their row.
constexpr int kTitleHeight = 13;
constexpr int kTitledWindowHeight = kWindowHeight + kTitleHeight;
constexpr QRect kTitleFieldRect(6, 4, 58, kTitleHeight);
constexpr QRect kTitledDisplayFieldRect = kDisplayFieldRect.translated(0, kTitleHeight);
constexpr int kTitlePixelSize = 10;
// Rows beyond this are far off any screen already; the limit keeps the arithmetic within int.
constexpr int64_t kFarthestRow = 10'000'000;

QRect windowRect(const QRect &screenFrame, int64_t rowIndex, bool titled) {
    const int row = int(std::clamp<int64_t>(rowIndex, 0, kFarthestRow));
    return QRect(screenFrame.x() + screenFrame.width() - kRowPitch * (row + 1), screenFrame.y() + kTopMargin,
                 kWindowWidth, titled ? kTitledWindowHeight : kWindowHeight);
}

// The window's menu.
constexpr char kPauseItem[] = QT_TRANSLATE_NOOP("timerObject", "Pause");
constexpr char kResumeItem[] = QT_TRANSLATE_NOOP("timerObject", "Resume");
//: the menu item that counts the timer down again from its full length
constexpr char kRestartItem[] = QT_TRANSLATE_NOOP("timerObject", "Restart");
constexpr char kRemoveItem[] = QT_TRANSLATE_NOOP("timerObject", "Remove");
constexpr char kOpenTindralItem[] = QT_TRANSLATE_NOOP("timerObject", "Open Tindral");
// What the window's tool tip and its description for a screen reader add to the title.
constexpr char kPausedNote[] = QT_TRANSLATE_NOOP("timerObject", "Paused");
//: %1 the number of the round a repeating timer counts
constexpr char kRoundNote[] = QT_TRANSLATE_NOOP("timerObject", "Repeats: round %1");
// How far a paused timer's text goes at most from the text colour toward the background, in hundredths: far
// enough to look inactive. It goes less where that would leave less than kLeastContrast, down to no fade at
// all on a background of middle lightness, where black or white text has barely more; the italic type tells
// the pause there.
constexpr int kPausedFade = 45;
// The contrast ratio text keeps with its background to be read by weak eyes (WCAG's level AA).
constexpr double kLeastContrast = 4.5;

// The relative luminance at which black and white text stand out equally: (L + 0.05) / 0.05 = 1.05 / (L +
// 0.05).
constexpr double kEvenContrast = 0.179;

// A colour's relative luminance, from 0 (black) to 1 (white), as the contrast of text is measured.
double relativeLuminance(const QColor &color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double contrastRatio(const QColor &one, const QColor &other) {
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// `from` moved `hundredths` of the way toward `to`, channel by channel.
QColor faded(const QColor &from, const QColor &to, int hundredths) {
    const auto channel = [hundredths](int a, int b) {
        return a + int(std::lround((b - a) * hundredths / 100.0));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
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
    , m_place(std::clamp<int64_t>(place.value_or(record.rowIndex()), 0, kFarthestRow))
    , m_countdown(record) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenFrame = screen ? screen->geometry() : QRect();

    // Above every other window, where it is put, out of the task bar, and moved by dragging its background
    // (FloatingWindow, a child of the window, sees to all of it).
    m_theWindow = std::make_unique<QWidget>(nullptr, FloatingWindow::windowFlags());
    m_theWindow->setObjectName(QStringLiteral("timerWindow"));
    // The companion is never the active program, and its timers' titles are only told by their tool tips.
    m_theWindow->setAttribute(Qt::WA_AlwaysShowToolTips);
    m_theWindow->setAutoFillBackground(true);
    m_theWindow->setGeometry(windowRect(screenFrame, m_place, false));
    new FloatingWindow(m_theWindow.get());

    m_displayField = new QLabel(m_theWindow.get());
    m_displayField->setObjectName(QStringLiteral("displayField"));
    m_displayField->setGeometry(kDisplayFieldRect);
    m_displayField->setTextInteractionFlags(Qt::NoTextInteraction);
    // Presses on the text move the window like presses on the background.
    m_displayField->setAttribute(Qt::WA_TransparentForMouseEvents);

    // After the time, so that the time stays the window's first text for a screen reader.
    m_titleField = new QLabel(m_theWindow.get());
    m_titleField->setObjectName(QStringLiteral("titleField"));
    m_titleField->setGeometry(kTitleFieldRect);
    m_titleField->setTextInteractionFlags(Qt::NoTextInteraction);
    m_titleField->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = m_titleField->font();
    small.setPixelSize(kTitlePixelSize);
    m_titleField->setFont(small);
    m_titleField->hide();

    // The left button moves the window (FloatingWindow); the right one opens its menu.
    m_theWindow->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_theWindow.get(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { showMenu(m_theWindow->mapToGlobal(position)); });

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
    m_windowColor = windowColor;
    m_theWindow->setWindowOpacity(m_timerInfo.opacity());
    m_theWindow->setWindowTitle(m_timerInfo.title());
    showTitle(m_showsTitle);
    m_decrementInterval = TNDCountdown::step(m_timerInfo.ic());
    m_displayField->setText(m_timerInfo.time());
    applyLook();
}

QColor timerObject::textColor(const QColor &windowColor, bool paused) {
    const QColor opaque(windowColor.red(), windowColor.green(), windowColor.blue());
    const QColor text = relativeLuminance(opaque) > kEvenContrast ? QColor(Qt::black) : QColor(Qt::white);
    if (!paused)
        return text;
    for (int fade = kPausedFade; fade > 0; --fade) {
        const QColor candidate = faded(text, opaque, fade);
        if (contrastRatio(candidate, opaque) >= kLeastContrast)
            return candidate;
    }
    return text;
}

void timerObject::showTitle(bool shown) {
    m_showsTitle = shown;
    const QRect frame = m_theWindow->geometry();
    m_theWindow->setGeometry(frame.x(), frame.y(), kWindowWidth, shown ? kTitledWindowHeight : kWindowHeight);
    m_displayField->setGeometry(shown ? kTitledDisplayFieldRect : kDisplayFieldRect);
    const QString title = m_timerInfo.title();
    m_titleField->setText(
        m_titleField->fontMetrics().elidedText(title, Qt::ElideRight, kTitleFieldRect.width()));
    m_titleField->setAccessibleName(title);
    m_titleField->setVisible(shown);
}

// The colours, and the notes of the tool tip: the text black or white, whichever stands out more from the
// window's colour (whatever the desktop's own colours), and faded and in italics while paused.
void timerObject::applyLook() {
    QPalette palette = m_theWindow->palette();
    palette.setColor(QPalette::Window, m_windowColor);
    palette.setColor(QPalette::WindowText, textColor(m_windowColor, isPaused()));
    m_theWindow->setPalette(palette);
    QFont font = m_displayField->font();
    font.setItalic(isPaused());
    m_displayField->setFont(font);
    QStringList notes;
    if (isPaused())
        notes << tr(kPausedNote);
    if (repeats())
        notes << tr(kRoundNote).arg(round());
    const QString described = notes.join(QStringLiteral(", "));
    m_theWindow->setToolTip(described.isEmpty() ? m_timerInfo.title()
                                                : m_timerInfo.title() + u'\n' + described);
    m_theWindow->setAccessibleDescription(described);
    m_theWindow->update();
}

void timerObject::mergeWithDict(const TNDTimerRecord &record, const QColor &windowColor) {
    m_timerInfo = record;
    // A changed timer is a new one: whether it repeats is the store's to say (applyState).
    m_countdown = TNDCountdown(record);
    applyRecord(windowColor);
    stopCountdown();
    bringWindowToFront();
    startCountdown();
}

void timerObject::startCountdown() {
    m_ticks = TNDCountdown::Ticks{Clock::monotonicNow(), 0, secondsOf(m_timerInfo.totalSeconds())};
    m_counting = true;
    m_endsAtOnce = false;
    m_countdown.state().paused.reset();
    m_countdown.state().end = TNDCountdown::endMoment(m_timerInfo, Clock::now());
    m_theTimer.start(kTickInterval);
}

void timerObject::stopCountdown() {
    m_counting = false;
    m_endsAtOnce = false;
    m_countdown.state().end.reset();
    m_theTimer.stop();
}

void timerObject::pause(double realSeconds) {
    stopCountdown();
    m_countdown.state().paused = std::max(0.0, realSeconds);
    showSeconds(TNDCountdown::secondsLeft(m_timerInfo.ic(), *pausedLeft(), 0.0));
    applyLook();
    bringWindowToFront();
}

void timerObject::applyState(const TNDTimerState &state) {
    m_countdown.state().repeat = state.repeat;
    m_countdown.state().round = state.round;
    if (state.paused) {
        pause(*state.paused);
        return;
    }
    if (state.end) {
        m_timerInfo.setDone(QString());
        m_timerInfo.setTotalSeconds(m_countdown.record().totalSeconds());
        bringWindowToFront();
        resumeUntil(*state.end);
        return;
    }
    applyLook();
}

void timerObject::endQuietly() {
    if (!m_counting && !isPaused())
        return;
    const std::optional<double> ended = endMoment();
    stopCountdown();
    m_countdown.state().end = ended;
    m_countdown.state().paused.reset();
    m_ticks.left = 0.0f;
    m_timerInfo.setTotalSeconds(QStringLiteral("0"));
    m_timerInfo.setDone(QString(QChar(TNDTimerRecord::kDoneMark)));
    updateDisplay();
    applyLook();
}

void timerObject::shiftEnd(double seconds) {
    if (std::optional<double> &end = m_countdown.state().end)
        *end += seconds;
    m_lastEnd += seconds;
}

void timerObject::showSeconds(double shown) {
    m_timerInfo.setTotalSeconds(QString::asprintf("%f", shown));
    updateDisplay();
}

void timerObject::resumeUntil(double endMoment) {
    stopCountdown();
    if (isPaused()) {
        m_countdown.state().paused.reset();
        applyLook();
    }
    m_countdown.state().end = endMoment;
    m_counting = true;
    const double now = Clock::now();
    if (!(endMoment - now > 0.0)) {
        m_endsAtOnce = true;
        m_theTimer.start(0);
        return;
    }
    const int wait = m_ticks.resumeUntil(m_timerInfo.ic(), endMoment, now, Clock::monotonicNow());
    showSeconds(double(m_ticks.left));
    m_theTimer.start(wait);
}

void timerObject::performInterval() {
    if (!m_counting)
        return;
    if (m_endsAtOnce) {
        finish();
        return;
    }
    const double monotonic = Clock::monotonicNow();
    bool ended = false;
    if (m_ticks.advance(monotonic, m_decrementInterval, &ended)) {
        if (ended) {
            finish();
            return;
        }
        m_timerInfo.setTotalSeconds(QString::asprintf("%f", double(m_ticks.left)));
        updateDisplay();
    }
    m_theTimer.start(m_ticks.untilNext(monotonic));
}

void timerObject::finish() {
    const std::optional<double> ended = endMoment();
    if (repeats() && ended) {
        // The next round starts at once from this end, not from now, so that the rounds keep to the wall
        // clock; every round that ended meanwhile (a sleep, a companion that did not run) is counted.
        m_timerInfo.setTotalSeconds(m_countdown.record().totalSeconds());
        const double length = TNDCountdown::roundLength(m_timerInfo);
        TNDCountdown next(m_countdown.record(), TNDTimerState{ended, std::nullopt, true, round()});
        m_endedUnseen = m_endsAtOnce;
        m_roundsEnded = next.catchUp(Clock::now());
        TNDTimerState state = next.state();
        if (m_roundsEnded == 0) {
            // The last tick came a moment before the end on the wall clock.
            m_roundsEnded = 1;
            state.end = *ended + length;
            state.round = round() + 1;
        }
        m_lastEnd = *state.end - length;
        m_countdown.state().round = state.round;
        resumeUntil(*state.end);
        applyLook();
        NotificationCenter::defaultCenter().post(QString::fromLatin1(TND::kTimerWindowDoneNote), this);
        return;
    }
    // A done timer keeps its end moment: it is when the timer ended.
    stopCountdown();
    m_countdown.state().end = ended;
    m_ticks.left = 0.0f;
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

void timerObject::buildMenu() {
    m_menu = std::make_unique<QMenu>();
    m_menu->setObjectName(QStringLiteral("timerMenu"));
    const auto item = [this](const char *objectName, const char *title, Action action) {
        QAction *added = m_menu->addAction(tr(title));
        added->setObjectName(QString::fromLatin1(objectName));
        connect(added, &QAction::triggered, this, [this, action, added] {
            // One item stands for Pause and Resume, by what the timer is doing when it is chosen.
            const Action asked = added == m_pauseItem && isPaused() ? Action::Resume : action;
            Q_EMIT actionRequested(asked);
        });
        return added;
    };
    m_pauseItem = item("pauseItem", kPauseItem, Action::Pause);
    m_restartItem = item("restartItem", kRestartItem, Action::Restart);
    m_removeItem = item("removeItem", kRemoveItem, Action::Remove);
    m_menu->addSeparator();
    m_openItem = item("openTindralItem", kOpenTindralItem, Action::OpenTindral);
}

void timerObject::updateMenu() {
    if (!m_menu)
        buildMenu();
    m_pauseItem->setText(tr(isPaused() ? kResumeItem : kPauseItem));
    // Only a timer that counts, or is paused, can be paused or resumed.
    m_pauseItem->setEnabled(isPaused() || m_counting);
}

void timerObject::showMenu(const QPoint &globalPosition) {
    updateMenu();
    m_menu->popup(globalPosition);
}
