#pragma once

#include <QObject>

#include <memory>

class FileWatch;
class QSocketNotifier;

// Tells the program that the wall clock jumped: set by hand or by time synchronisation, or moved on by a
// resume from suspend, during which the timers of the event loop stood still. Whoever waits for a moment of
// the wall clock on a QTimer (which counts on the monotonic clock) arms it again then.
//
// A timerfd on CLOCK_REALTIME, armed far ahead with TFD_TIMER_CANCEL_ON_SET, sits in the event loop: the
// kernel cancels it whenever the realtime clock is set, and a resume counts as such a setting. Nothing is
// polled. Where a test sets the wall clock through TINDRAL_TEST_NOW_FILE (see Clock.h), a change of that file
// is a jump too.
class WallClockChange : public QObject {
    Q_OBJECT

public:
    // The program's one instance; it listens once a QCoreApplication runs in this thread.
    static WallClockChange &shared();

    explicit WallClockChange(QObject *parent = nullptr);
    ~WallClockChange() override;

    // Whether the kernel's word can come (a timerfd is armed in the event loop).
    bool watching() const { return m_notifier != nullptr; }
    // Tells every listener that the wall clock jumped, as the kernel's word does; for a test that moves the
    // clock Clock::now() reads.
    void announce();

Q_SIGNALS:
    void changed();

private:
    bool arm();
    void kernelSaid();

    int m_timer = -1;
    QSocketNotifier *m_notifier = nullptr; // a child
    std::unique_ptr<FileWatch> m_testNowFile;
};
