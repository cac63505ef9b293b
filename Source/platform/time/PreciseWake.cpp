/*
 * Arms a single-shot wake-up on a CLOCK_MONOTONIC timerfd watched by a QSocketNotifier, with a
 * single-shot precise QTimer used when the descriptor cannot be created or armed. Both sources
 * feed expired(), which emits timeout only while m_active is set.
 */
#include "platform/time/PreciseWake.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

PreciseWake::PreciseWake(QObject *parent)
    : QObject(parent) {
    m_standIn.setSingleShot(true);
    m_standIn.setTimerType(Qt::PreciseTimer);
    connect(&m_standIn, &QTimer::timeout, this, &PreciseWake::expired);
    m_timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timer >= 0) {
        m_notifier = new QSocketNotifier(m_timer, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &PreciseWake::expired);
    }
}

PreciseWake::~PreciseWake() {
    delete m_notifier;
    if (m_timer >= 0)
        close(m_timer);
}

void PreciseWake::start(int milliseconds) {
    // A zero it_value would disarm a timerfd, hence the minimum of 1 ms. Example 1500 ms: tv_sec
    // 1, tv_nsec 500000000.
    m_interval = std::max(milliseconds, 1);
    m_active = true;
    if (m_timer < 0) {
        m_standIn.start(m_interval);
        return;
    }
    itimerspec when{};
    when.it_value.tv_sec = m_interval / 1000;
    when.it_value.tv_nsec = long(m_interval % 1000) * 1000000L;
    if (timerfd_settime(m_timer, 0, &when, nullptr) != 0)
        m_standIn.start(m_interval);
}

// The read after disarming drains an expiry that has already happened, so the notifier does not
// report it later.
void PreciseWake::stop() {
    m_active = false;
    m_standIn.stop();
    if (m_timer >= 0) {
        const itimerspec disarmed{};
        timerfd_settime(m_timer, 0, &disarmed, nullptr);
        uint64_t expirations = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_timer, &expirations, sizeof expirations);
    }
}

void PreciseWake::expired() {
    if (m_timer >= 0) {
        // Takes the expiry, so that the descriptor reads as ready no more (nothing to take after the
        // stand-in).
        uint64_t expirations = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_timer, &expirations, sizeof expirations);
    }
    // Ignores an expiry that arrives after stop(). Clearing the flag before emitting lets a
    // handler call start() again.
    if (!m_active)
        return;
    m_active = false;
    Q_EMIT timeout();
}
