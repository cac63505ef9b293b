#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class TNDKestmoorDate;

// The companion's notices on the desktop. A timer's end and an alert at an in-game event go out the same way:
// through DesktopNotifications::shared(), under Tindral's name, icon and desktop entry, with the "complete"
// sound. A click on one of this object's own notices is told as clicked(); the companion answers it with the
// main application's Timers/Alerts pane.
class TNDCompanionNotices : public QObject {
    Q_OBJECT

public:
    // The most recent notices whose click is told: more than a desktop keeps on screen. Older ones are
    // forgotten, so a companion that runs for months holds no growing list; so is one the desktop closed.
    static constexpr qsizetype kRememberedNotices = 100;

    explicit TNDCompanionNotices(QObject *parent = nullptr);
    ~TNDCompanionNotices() override;

    // Sends one notice and returns at once; a desktop without a notification server shows nothing. Besides a
    // click on it, the notice offers `actions` (key and label each) where the server shows actions. The
    // result names the notice in actionChosen().
    quint64 send(const QString &summary, const QString &body,
                 const QList<std::pair<QString, QString>> &actions = {});

    // The IC clock text of the OOC moment `moment` in the user's time format, without the weekday, as
    // `clock` (with its corrections) reads it within that IC second (KestmoorEvents::kReadingDelay on). The
    // clock is put back to the wall clock's now afterwards, for its other readers.
    static QString icTimeAt(TNDKestmoorDate &clock, double moment);

Q_SIGNALS:
    void clicked();
    // The user chose one of the further actions of notice `notice`.
    void actionChosen(quint64 notice, const QString &actionKey);

private:
    QList<quint64> m_sent; // DesktopNotifications' numbers of this object's latest notices, oldest first
    bool m_listening = false;
};
