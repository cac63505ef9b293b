#include "app/dateTimeController.h"

#include "ui_dateTimePane.h"

#include "app/panePicture.h"
#include "core/TNDClockTexts.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDSettings.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/bus/NotificationCenter.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"
#include "platform/time/ClockSwitches.h"
#include "platform/time/InternationalSettings.h"
#include "platform/time/WallClockChange.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QtDebug>

#include <algorithm>

namespace {

QString text(const char *contractName) {
    return QString::fromLatin1(contractName);
}

// The stars' picture's own name, read out by screen readers.
//: %1 is the zodiac sign
const char kStarsPictureName[] = QT_TRANSLATE_NOOP("dateTimeController", "Constellation of %1");

} // namespace

dateTimeController::dateTimeController(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::dateTimePane>()) {
    m_ui->setupUi(this);
    setFixedSize(minimumSize());
    // The form's own picture, beside the sun's lines; nothing changes it afterwards.
    setPicture(m_ui->dawnDuskImage, QStringLiteral("dawnDusk"), m_ui->dawnDuskImage->accessibleName());
    m_timerLoop.setSingleShot(true);
    m_timerLoop.setTimerType(Qt::PreciseTimer);
    connect(&m_timerLoop, &QTimer::timeout, this, [this] { redisplayDate(&m_timerLoop); });
    // Changes that come together are drawn together, on the next turn of the event loop.
    m_redisplaySoon.setSingleShot(true);
    m_redisplaySoon.setInterval(0);
    connect(&m_redisplaySoon, &QTimer::timeout, this, [this] { redisplayDate(&m_timerLoop); });
}

dateTimeController::~dateTimeController() {
    if (m_intervalObserver)
        NotificationCenter::defaultCenter().removeObserver(m_intervalObserver);
    if (m_offsetObserver)
        DistributedNotificationCenter::defaultCenter().removeObserver(m_offsetObserver);
}

void dateTimeController::awakeFromNib() {
    m_kestmoorDate = TNDKestmoorDate::sharedDate();
    m_kestmoorDate->setDaylightSavings(KestmoorCalendar::kDaylightSavings);
    m_updateInterval = TNDSettings::updateTimerInterval();
    redisplayDate(&m_timerLoop);

    m_intervalObserver = NotificationCenter::defaultCenter().addObserver(
        text(TND::kUpdateTimerIntervalNote),
        [this](const Notification &notification) { updateTimerInterval(notification.userInfo); }, this);
    // The desktop clock's switches, the user's formats, the offset (the clock takes it from the same
    // notification, first) and the wall clock: each redraws the pane at once, rather than at its next change.
    connect(&ClockSwitches::shared(), &ClockSwitches::changed, this, [this] {
        m_kestmoorDate->refreshExtraPreferences();
        redisplaySoon();
    });
    // The period is the settings file's too: a change that only the file tells (tindral-clock settings set)
    // is followed, at the pane's next change.
    if (FileWatch *settings = UserDefaults::standardUserDefaults().fileWatch())
        connect(settings, &FileWatch::changed, this, [this] {
            const int interval = TNDSettings::updateTimerInterval();
            if (interval != m_updateInterval) {
                m_updateInterval = interval;
                scheduleRedisplay(Clock::now());
            }
            redisplaySoon();
        });
    m_offsetObserver = DistributedNotificationCenter::defaultCenter().addObserver(
        text(TND::kUpdateICSecondsOffsetNote), [this](const Notification &) { redisplaySoon(); }, this);
    connect(&WallClockChange::shared(), &WallClockChange::changed, this, &dateTimeController::redisplaySoon);
}

void dateTimeController::updateTimerInterval(const QVariantMap &userInfo) {
    // The companion and the Date/Time pane read it with the same row of the settings table.
    const auto seconds = TNDSettings::takeSent(TNDSettings::Key::UpdateTimerInterval, userInfo);
    if (!seconds)
        return;
    // The pane keeps what it shows until its next change under the new period.
    m_updateInterval = int(*seconds);
    scheduleRedisplay(Clock::now());
}

void dateTimeController::redisplaySoon() {
    // Out of sight the pane waits: it is drawn when it comes into sight.
    if (m_inSight)
        m_redisplaySoon.start();
}

void dateTimeController::scheduleRedisplay(double now) {
    if (!m_inSight || !m_kestmoorDate) {
        m_timerLoop.stop();
        return;
    }
    const double earliest = std::max(now, m_redrawnAt + double(m_updateInterval));
    double next = std::max(m_nextLinesChange, earliest);
    if (const std::optional<double> clockText = m_kestmoorDate->nextTimeTextChange(
            InternationalSettings::timeFormat(), false, earliest, m_shownClockText))
        next = std::min(next, *clockText);
    m_timerLoop.start(Clock::millisecondsUntil(next, now));
}

void dateTimeController::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Shown, or its window restored from minimised (a spontaneous show).
    m_inSight = true;
    if (m_kestmoorDate)
        redisplayDate(&m_timerLoop);
}

void dateTimeController::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // Taken out of the window, or its window hidden or minimised (a spontaneous hide, after which the pane
    // still counts as visible to Qt).
    m_inSight = false;
    m_timerLoop.stop();
    m_redisplaySoon.stop();
}

void dateTimeController::setPicture(QLabel *view, const QString &name, const QString &accessibleName) {
    // A picture the resources lack leaves the view empty. On a screen of more than single density the
    // file of twice the density is taken, so the picture stays crisp.
    const bool dense = devicePixelRatioF() > 1.0;
    const QString shown = name + (dense ? QStringLiteral("@2x") : QString());
    const auto held = m_shownPictures.constFind(view);
    if (held != m_shownPictures.constEnd() && *held == shown)
        return;
    m_shownPictures.insert(view, shown);
    const QPixmap picture = panePicture::load(name, panePicture::kPaneSize, dense);
    view->setPixmap(picture);
    view->setAccessibleName(picture.isNull() ? QString() : accessibleName);
}

void dateTimeController::redisplayDate(QTimer *timer) {
    Q_UNUSED(timer);
    if (!m_kestmoorDate) // not awake yet: there is no clock to show
        return;
    TNDKestmoorDate &clock = *m_kestmoorDate;
    const double now = Clock::now();
    clock.refreshWithTimeFrom1970(now);
    m_redrawnAt = now;
    // T and O are read anew from the user's settings at every redisplay.
    const TNDClockTexts texts = TNDClockTexts::withUserFormats(clock);
    m_shownClockText = clock.timeWithFormatNoAdd(texts.timeFormat());
    // The date line is built before the events are refreshed.
    m_ui->dateTimeString->setText(texts.dateLine());
    clock.refreshAllOthers();

    const TNDClockTexts::SunLines sun = texts.sunLines(TNDClockTexts::Wording::Pane);
    m_ui->sunriseString->setText(sun.sunrise);
    m_ui->sunsetString->setText(sun.sunset);
    m_ui->tomorowSunriseString->setText(sun.tomorrowSunrise);
    m_ui->tomorrowSunsetString->setText(sun.tomorrowSunset);

    m_ui->zodiacString->setText(texts.zodiacDayLine());
    m_ui->nextZodiacString->setText(texts.zodiacNextLine());

    const QString sign = clock.zodiacSymbolString();
    const QString nextSign = clock.nextZodiacSymbolString();
    const QString stars = QCoreApplication::translate("dateTimeController", kStarsPictureName);
    setPicture(m_ui->zodiacSymbolImage, QStringLiteral("zodiacSymbol%1").arg(clock.zodiacSymbol()), sign);
    setPicture(m_ui->zodiacStarsImage, QStringLiteral("zodiacStars%1").arg(clock.zodiacSymbol()),
               stars.arg(sign));
    setPicture(m_ui->zodiacNextSymbolImage, QStringLiteral("zodiacSymbol%1").arg(clock.nextZodiacSymbol()),
               nextSign);
    setPicture(m_ui->zodiacNextStarsImage, QStringLiteral("zodiacStars%1").arg(clock.nextZodiacSymbol()),
               stars.arg(nextSign));

    m_ui->coliseumString->setText(texts.coliseumLine());

    const int lunarDay = clock.lundarDay();
    setPicture(m_ui->lunarImage, panePicture::moonName(lunarDay), panePicture::moonAccessibleName(lunarDay));
    m_ui->lundarDayString->setText(texts.lunarDayLine());
    m_ui->lundarNameString->setText(TNDClockTexts::lunarPhaseName(lunarDay));

    const TNDClockTexts::FullMoonLines moon = texts.fullMoonLines();
    m_ui->lunarFullMoonString->setText(moon.heading);
    m_ui->lunarNextFullMoonString->setText(moon.nextHeading);
    m_ui->fullMoonStartString->setText(moon.start);
    m_ui->fullMoonNoonString->setText(moon.noon);
    m_ui->fullMoonEndString->setText(moon.end);
    m_ui->nextFullMoonStartString->setText(moon.nextStart);
    m_ui->nextFullMoonNoonString->setText(moon.nextNoon);
    m_ui->nextFullMoonEndString->setText(moon.nextEnd);

    m_nextLinesChange = texts.nextEventLinesChange();
    scheduleRedisplay(now);
}
