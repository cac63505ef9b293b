#pragma once

#include "platform/desktop/EventSound.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

class QWidget;
class TNDKestmoorDate;

// The companion's notices on the desktop and their sounds. A timer's end, a repeating timer's round and an
// alert at an in-game event go out the same way: through DesktopNotifications::shared(), under Tindral's
// name, icon and desktop entry. A click on one of this object's own notices is told as clicked(); the
// companion answers it with the main application's Timers/Alerts pane.
//
// Each kind has its sound, as the settings choose it: the theme's ("alarm-clock-elapsed" for a timer,
// "message" for an alert), a sound file, or none. The notification server plays it where it says it plays
// sounds; elsewhere, and where no notice goes out, the companion plays it itself (EventSound), so that it is
// heard once. A timer's end is a critical notice unless the settings say otherwise (desktops show those over
// a full-screen game, and keep them until dismissed), an alert a normal one unless they say so; a round is
// always normal, so that a repeating timer piles up no notices that wait to be dismissed.
//
// With timerKeepsRinging, a timer's end rings until the user stops it: the companion plays the sound itself
// (the server is asked for silence), and again kRingPause after each time it played out, until the notice is
// clicked or dismissed (not when it merely expires), a window of the timer is clicked, the timer no longer
// waits (restarted, removed), or kLongestRing has passed. One ring at a time: a new one takes its place.
class TNDCompanionNotices : public QObject {
    Q_OBJECT

public:
    // The most recent notices whose click is told: more than a desktop keeps on screen. Older ones are
    // forgotten, so a companion that runs for months holds no growing list; so is one the desktop closed.
    static constexpr qsizetype kRememberedNotices = 100;
    // Milliseconds of silence between two plays of a ring.
    static constexpr int kRingPause = 2000;
    // Real seconds a ring lasts at most.
    static constexpr double kLongestRing = 120.0;

    enum class Kind { TimerEnd, TimerRound, Alert };

    struct Telling {
        Kind kind = Kind::TimerEnd;
        QString summary;
        QString body;
        // Besides a click on it, the notice offers these (key and label each) where the server shows actions.
        QList<std::pair<QString, QString>> actions;
        bool notice = true; // false: the sound alone
        // A click on one of these stops the ring.
        QList<QPointer<QWidget>> windows;
        // Asked before each further play of the ring: false ends it. None: the ring goes on.
        std::function<bool()> stillDue;
    };

    explicit TNDCompanionNotices(QObject *parent = nullptr);
    ~TNDCompanionNotices() override;

    // Sends the notice, with its sound, and returns at once; a desktop without a notification server shows
    // nothing. The result names the notice in actionChosen(); 0 when no notice went out.
    quint64 tell(const Telling &telling);

    // The sound of `kind` as the settings choose it; silent for none.
    static EventSound::Sound soundFor(Kind kind);

    bool isRinging() const { return m_ring.has_value(); }
    void stopRinging();

    // The IC clock text of the OOC moment `moment` in the user's time format, without the weekday, as
    // `clock` (with its corrections) reads it within that IC second (KestmoorEvents::kReadingDelay on). The
    // clock is put back to the wall clock's now afterwards, for its other readers.
    static QString icTimeAt(TNDKestmoorDate &clock, double moment);

Q_SIGNALS:
    // The user clicked notice `notice` (or chose its "Open").
    void clicked(quint64 notice);
    // The user chose one of the further actions of notice `notice`.
    void actionChosen(quint64 notice, const QString &actionKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Ring {
        EventSound::Sound sound;
        QString description;
        quint64 notice = 0;     // DesktopNotifications' number; 0 without a notice
        double startedAt = 0.0; // Clock::monotonicNow()
        quint64 playing = 0;    // EventSound's number of the play under way; 0 between two
        QList<QPointer<QWidget>> windows;
        std::function<bool()> stillDue;
    };
    struct Left {
        EventSound::Sound sound;
        QString description;
    };

    void listen();
    void startRing(Ring ring);
    void ringAgain();
    bool ringIsOver() const;

    QList<quint64> m_sent; // DesktopNotifications' numbers of this object's latest notices, oldest first
    // The sounds of notices sent, until the server has either taken the sound or left it to this object.
    QHash<quint64, Left> m_sounds;
    bool m_listening = false;
    std::optional<Ring> m_ring;
    QTimer m_nextPlay;
    QTimer m_ringLimit;
};
