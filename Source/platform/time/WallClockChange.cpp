#include "platform/time/WallClockChange.h"

#include "platform/settings/FileWatch.h"
#include "platform/time/Clock.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// How far ahead the timer is armed: it is never meant to expire, only to be cancelled. Should the clock be
// set past it, the expiry is taken for a jump as well.
constexpr time_t kFarAhead = 366 * 86400;

} // namespace

WallClockChange &WallClockChange::shared() {
    // Kept to the end of the process, like the clocks whose owners listen to it.
    static WallClockChange *const instance = new WallClockChange;
    return *instance;
}

WallClockChange::WallClockChange(QObject *parent)
    : QObject(parent) {
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->thread() != QThread::currentThread())
        return;
    m_timer = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timer >= 0 && arm()) {
        m_notifier = new QSocketNotifier(m_timer, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &WallClockChange::kernelSaid);
    }
    const QString testNowFile = Clock::testNowFile();
    if (!testNowFile.isEmpty()) {
        m_testNowFile = std::make_unique<FileWatch>(testNowFile);
        connect(m_testNowFile.get(), &FileWatch::changed, this, &WallClockChange::announce);
    }
}

WallClockChange::~WallClockChange() {
    delete m_notifier;
    if (m_timer >= 0)
        ::close(m_timer);
}

bool WallClockChange::arm() {
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    itimerspec ahead{};
    ahead.it_value.tv_sec = now.tv_sec + kFarAhead;
    return timerfd_settime(m_timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &ahead, nullptr) == 0;
}

void WallClockChange::kernelSaid() {
    uint64_t expirations = 0;
    const ssize_t length = ::read(m_timer, &expirations, sizeof expirations);
    // ECANCELED: the clock was set (or the machine resumed). EAGAIN: a word already taken.
    if (length < 0 && errno != ECANCELED)
        return;
    if (!arm()) {
        // Without the timer armed its descriptor would stay readable: no more words from the kernel.
        m_notifier->setEnabled(false);
    }
    announce();
}

void WallClockChange::announce() {
    Q_EMIT changed();
}
