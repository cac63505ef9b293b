#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

// A single-shot wake-up that comes when it is due, for a wait of seconds that must end within a millisecond
// or two. The event loop waits in poll(), whose timeout the kernel lets run late by a thousandth of its
// length (15 ms on a wait of 15 s), so a QTimer, precise or not, comes that late. A timerfd on the monotonic
// clock in the event loop keeps the thread's own slack, 50 us. Where no timerfd can be had, a precise QTimer
// stands in.
class PreciseWake : public QObject {
    Q_OBJECT

public:
    explicit PreciseWake(QObject *parent = nullptr);
    ~PreciseWake() override;

    // Arms the wake-up `milliseconds` from now (at least 1), in place of any armed before.
    void start(int milliseconds);
    void stop();
    bool isActive() const { return m_active; }
    // The wait last armed, in milliseconds.
    int interval() const { return m_interval; }

Q_SIGNALS:
    void timeout();

private:
    void expired();

    int m_timer = -1;
    QSocketNotifier *m_notifier = nullptr; // a child
    QTimer m_standIn;                      // without a timerfd
    bool m_active = false;
    int m_interval = 0;
};
