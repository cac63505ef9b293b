/*
 * Shows the companion's notices on the desktop and plays their sounds, picking each sound and
 * urgency from the user's settings by kind. tell() sends a notice, or only plays the sound when no
 * notice is asked for, and keeps the ids it sent so the server's clicks and actions are passed on
 * only for its own notices. A sound the server leaves unplayed is played here once the server says
 * so. A timer-end ring instead replays its sound after each pause until it has lasted
 * kLongestRing, its stillDue callback answers no, or the user clicks the notice or a watched
 * window.
 */
#include "menu/TNDCompanionNotices.h"

#include "core/KestmoorEvents.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDSettings.h"
#include "platform/desktop/Bundle.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/time/Clock.h"
#include "platform/time/InternationalSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char kApplicationName[] = "Tindral";
constexpr char kDesktopEntry[] = "org.tindral.Tindral"; // Tindral's desktop entry and icon name
constexpr char kIconName[] = "tindral_icon";
// What the sound server lists each sound as.
constexpr char kTimerEndDescription[] = QT_TRANSLATE_NOOP("TNDCompanionNotices", "Timer ended");
constexpr char kRoundDescription[] = QT_TRANSLATE_NOOP("TNDCompanionNotices", "Timer round ended");
//: a sound's name in the desktop's sound settings: the sound of an alert at an in-game event
constexpr char kAlertDescription[] = QT_TRANSLATE_NOOP("TNDCompanionNotices", "Alert");
// NotificationClosed's reason for a notice that timed out: nobody has seen it yet.
constexpr uint kExpired = 1;

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

// Alert is the fallback for any kind outside the switch, because its case breaks to the shared
// return.
QString descriptionOf(TNDCompanionNotices::Kind kind) {
    const auto say = [](const char *source) {
        return QCoreApplication::translate("TNDCompanionNotices", source);
    };
    switch (kind) {
    case TNDCompanionNotices::Kind::TimerEnd:
        return say(kTimerEndDescription);
    case TNDCompanionNotices::Kind::TimerRound:
        return say(kRoundDescription);
    case TNDCompanionNotices::Kind::Alert:
        break;
    }
    return say(kAlertDescription);
}

// Round ends are always of normal urgency, while timer ends and alerts each follow their own
// critical setting.
DesktopNotifications::Urgency urgencyOf(TNDCompanionNotices::Kind kind) {
    using Urgency = DesktopNotifications::Urgency;
    switch (kind) {
    case TNDCompanionNotices::Kind::TimerEnd:
        return TNDSettings::timerEndCritical() ? Urgency::Critical : Urgency::Normal;
    case TNDCompanionNotices::Kind::TimerRound:
        return Urgency::Normal;
    case TNDCompanionNotices::Kind::Alert:
        break;
    }
    return TNDSettings::alertCritical() ? Urgency::Critical : Urgency::Normal;
}

} // namespace

// Two single-shot timers drive a ring: m_nextPlay waits kRingPause milliseconds between plays, and
// m_ringLimit ends the whole ring after kLongestRing seconds. When the ring's current sound
// finishes, the next play is armed unless the ring is over. Finishes of any other sound are
// ignored.
TNDCompanionNotices::TNDCompanionNotices(QObject *parent)
    : QObject(parent) {
    m_nextPlay.setSingleShot(true);
    m_nextPlay.setInterval(kRingPause);
    connect(&m_nextPlay, &QTimer::timeout, this, &TNDCompanionNotices::ringAgain);
    m_ringLimit.setSingleShot(true);
    m_ringLimit.setInterval(int(kLongestRing * 1000));
    connect(&m_ringLimit, &QTimer::timeout, this, &TNDCompanionNotices::stopRinging);
    connect(&EventSound::shared(), &EventSound::finished, this, [this](quint64 sound) {
        if (!m_ring || m_ring->playing != sound)
            return;
        m_ring->playing = 0;
        if (ringIsOver())
            stopRinging();
        else
            m_nextPlay.start();
    });
}

// Stopping the ring removes the event filters this object put on the ring's windows and cancels a
// sound still playing.
TNDCompanionNotices::~TNDCompanionNotices() {
    stopRinging();
}

// The theme sound is named after the kind even when a file is chosen, so the name and the file
// both go to the server. kNoSound returns a default Sound instead.
EventSound::Sound TNDCompanionNotices::soundFor(Kind kind) {
    const bool alert = kind == Kind::Alert;
    const int choice = alert ? TNDSettings::alertSound() : TNDSettings::timerSound();
    EventSound::Sound sound{text(alert ? TND::kAlertThemeSound : TND::kTimerThemeSound), QString()};
    if (choice == TND::kNoSound)
        return {};
    if (choice == TND::kSoundFile)
        sound.file = alert ? TNDSettings::alertSoundFile() : TNDSettings::timerSoundFile();
    return sound;
}

// Connects to the shared server at most once, guarded by m_listening. The handlers keep m_sent and
// m_sounds in step with what the server reports.
void TNDCompanionNotices::listen() {
    if (m_listening)
        return;
    m_listening = true;
    DesktopNotifications &notifications = DesktopNotifications::shared();
    connect(&notifications, &DesktopNotifications::actionInvoked, this,
            [this](quint64 notice, const QString &actionKey) {
                // Notices this object never sent, or no longer remembers, are ignored.
                if (!m_sent.contains(notice))
                    return;
                // Whatever the user chose, they have seen it.
                if (m_ring && m_ring->notice == notice)
                    stopRinging();
                if (actionKey == DesktopNotifications::defaultActionKey())
                    Q_EMIT clicked(notice);
                else
                    Q_EMIT actionChosen(notice, actionKey);
            });
    connect(&notifications, &DesktopNotifications::closed, this, [this](quint64 notice, uint reason) {
        if (m_ring && m_ring->notice == notice && reason != kExpired)
            stopRinging();
    });
    connect(&notifications, &DesktopNotifications::soundLeft, this, [this](quint64 notice) {
        const auto found = m_sounds.constFind(notice);
        if (found == m_sounds.cend())
            return;
        // The server declined the sound, so it is played here, once, and then dropped.
        EventSound::shared().play(found->sound, found->description);
        m_sounds.erase(found);
    });
    // Once the server has answered, it has taken the sound or left it; a notice not shown is never clicked.
    connect(&notifications, &DesktopNotifications::shown, this,
            [this](quint64 notice) { m_sounds.remove(notice); });
    connect(&notifications, &DesktopNotifications::notShown, this, [this](quint64 notice) {
        m_sounds.remove(notice);
        m_sent.removeOne(notice);
    });
    // Nor is one closed, or forgotten as the oldest of too many.
    connect(&notifications, &DesktopNotifications::forgotten, this,
            [this](quint64 notice) { m_sent.removeOne(notice); });
}

// Returns the server's id for the notice, or 0 when only a sound was played.
quint64 TNDCompanionNotices::tell(const Telling &telling) {
    listen();
    const EventSound::Sound sound = soundFor(telling.kind);
    const QString description = descriptionOf(telling.kind);
    // Only a timer end rings, and only when it has a sound and the keep-ringing setting is on.
    const bool rings =
        telling.kind == Kind::TimerEnd && !sound.isSilent() && TNDSettings::timerKeepsRinging();
    // The zeros are filled in later: the notice id once the notice is sent, startedAt by
    // startRing, and the playing sound by each play.
    Ring ring{sound, description, 0, 0.0, 0, telling.windows, telling.stillDue};
    if (!telling.notice) {
        if (rings)
            startRing(ring);
        else
            EventSound::shared().play(sound, description);
        return 0;
    }
    DesktopNotifications::Notice notice;
    notice.appName = text(kApplicationName);
    const QString icon = Bundle::mainBundle().pathForResource(text(kIconName), QStringLiteral("png"));
    // When the bundle has no icon resource, the desktop entry's name serves as the icon name.
    notice.appIcon = icon.isEmpty() ? text(kDesktopEntry) : QUrl::fromLocalFile(icon).toString();
    notice.summary = telling.summary;
    notice.body = telling.body;
    notice.desktopEntry = text(kDesktopEntry);
    notice.soundName = sound.name;
    notice.soundFile = sound.file;
    // A server plays a sound once: a ring is the companion's own.
    notice.serverMayPlaySound = !rings;
    notice.urgency = urgencyOf(telling.kind);
    notice.actions = telling.actions;
    // m_sent holds at most kRememberedNotices ids and drops the oldest first, so a click on a
    // notice that old is no longer passed on.
    if (m_sent.size() >= kRememberedNotices)
        m_sent.removeFirst();
    const quint64 sent = DesktopNotifications::shared().notify(notice);
    m_sent.append(sent);
    // A ringing notice plays its own sound. Otherwise the sound waits in m_sounds until the server
    // answers by showing the notice, leaving the sound, or not showing the notice.
    if (rings) {
        ring.notice = sent;
        startRing(ring);
    } else if (!sound.isSilent()) {
        m_sounds.insert(sent, {sound, description});
    }
    return sent;
}

// Stopping any earlier ring first keeps one ring at a time. The start time is taken on the
// monotonic clock, so a wall-clock jump neither lengthens nor shortens the ring.
void TNDCompanionNotices::startRing(Ring ring) {
    stopRinging();
    ring.startedAt = Clock::monotonicNow();
    for (const QPointer<QWidget> &window : ring.windows) {
        if (window)
            window->installEventFilter(this);
    }
    m_ring = std::move(ring);
    m_ringLimit.start();
    m_ring->playing = EventSound::shared().play(m_ring->sound, m_ring->description);
}

// The pause before the next play is counted in: a ring whose age plus one pause reaches
// kLongestRing ends now instead of playing once more.
bool TNDCompanionNotices::ringIsOver() const {
    if (!m_ring)
        return true;
    const double rung = Clock::monotonicNow() - m_ring->startedAt;
    if (rung + kRingPause / 1000.0 >= kLongestRing)
        return true;
    // A ring without a stillDue callback ends only by time or by the user.
    return m_ring->stillDue && !m_ring->stillDue();
}

void TNDCompanionNotices::ringAgain() {
    if (!m_ring)
        return;
    if (ringIsOver()) {
        stopRinging();
        return;
    }
    m_ring->playing = EventSound::shared().play(m_ring->sound, m_ring->description);
}

void TNDCompanionNotices::stopRinging() {
    if (!m_ring)
        return;
    // m_ring is cleared first, so a later finished signal for the cancelled sound finds no ring
    // and arms nothing.
    const Ring ring = std::move(*m_ring);
    m_ring.reset();
    m_nextPlay.stop();
    m_ringLimit.stop();
    for (const QPointer<QWidget> &window : ring.windows) {
        if (window)
            window->removeEventFilter(this);
    }
    if (ring.playing != 0)
        EventSound::shared().cancel(ring.playing);
}

// Only presses in the ring's own windows stop it, and the event always goes on to its window.
bool TNDCompanionNotices::eventFilter(QObject *watched, QEvent *event) {
    // Any button: a right click that opens the window's menu stops the ring as well.
    if (event->type() == QEvent::MouseButtonPress && m_ring &&
        std::any_of(m_ring->windows.cbegin(), m_ring->windows.cend(),
                    [watched](const QPointer<QWidget> &window) { return window == watched; }))
        stopRinging();
    return QObject::eventFilter(watched, event);
}

// Reads the IC time by moving the shared clock to the moment plus kReadingDelay, then sets the
// clock back to the current time. The clock shows that moment only between these two calls.
QString TNDCompanionNotices::icTimeAt(TNDKestmoorDate &clock, double moment) {
    clock.refreshWithTimeFrom1970(moment + KestmoorEvents::kReadingDelay);
    const QString shown = clock.timeWithFormatNoAdd(InternationalSettings::timeFormat());
    clock.refreshWithTimeFrom1970(Clock::now());
    return shown;
}
