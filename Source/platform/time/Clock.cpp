#include "platform/time/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#if defined(__linux__)
#include <time.h>
#endif

namespace {

double systemNow() {
    return QDateTime::currentMSecsSinceEpoch() / 1000.0;
}

double systemMonotonic() {
#if defined(__linux__)
    // CLOCK_BOOTTIME goes on while the machine is suspended, so a countdown wakes up to the right time left;
    // QElapsedTimer's CLOCK_MONOTONIC stands still during a suspend.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
#endif
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed() / 1e9;
}

std::function<double()> &monotonicSource() {
    static std::function<double()> source = systemMonotonic;
    return source;
}

// The wall clock a test sets through TINDRAL_TEST_NOW_FILE (see Clock.h), run on by the monotonic clock.
class TestNowFile {
public:
    explicit TestNowFile(QString path)
        : m_path(std::move(path)) {}

    double operator()() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        QFile file(m_path);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.read(64).trimmed() : QByteArray();
        if (text != m_text) {
            m_text = text;
            // "MOMENT", from the first read on, or "MOMENT MONOTONIC": the moment the monotonic clock's
            // reading MONOTONIC stands for, so that a test knows to the microsecond what the program reads.
            const QList<QByteArray> fields = text.simplified().split(' ');
            bool read = false;
            bool readAnchor = true;
            const double moment = fields.value(0).toDouble(&read);
            const double anchor = fields.size() == 2 ? fields[1].toDouble(&readAnchor) : monotonicSource()();
            m_anchored =
                fields.size() <= 2 && read && readAnchor && std::isfinite(moment) && std::isfinite(anchor);
            m_moment = moment;
            m_monotonic = anchor;
        }
        return m_anchored ? m_moment + (monotonicSource()() - m_monotonic) : systemNow();
    }

private:
    QString m_path;
    std::mutex m_mutex;
    QByteArray m_text;
    bool m_anchored = false;
    double m_moment = 0;    // the wall clock the file holds
    double m_monotonic = 0; // the monotonic clock at which the wall clock reads m_moment
};

std::function<double()> defaultNow() {
    const QString path = Clock::testNowFile();
    if (path.isEmpty())
        return systemNow;
    // std::function copies its target: the one reader is shared.
    auto reader = std::make_shared<TestNowFile>(path);
    return [reader] { return (*reader)(); };
}

std::function<double()> &nowSource() {
    static std::function<double()> source = defaultNow();
    return source;
}

} // namespace

namespace Clock {

double now() {
    return nowSource()();
}
double monotonicNow() {
    return monotonicSource()();
}

void setNowFunction(std::function<double()> source) {
    nowSource() = source ? std::move(source) : defaultNow();
}

void setMonotonicFunction(std::function<double()> source) {
    monotonicSource() = source ? std::move(source) : systemMonotonic;
}

void reset() {
    nowSource() = defaultNow();
    monotonicSource() = systemMonotonic;
}

int millisecondsUntil(double moment, double now) {
    constexpr double kLongestMs = 86400.0 * 1000.0;
    const double wait = std::ceil((moment - now) * 1000.0) + 1.0;
    // A moment that is not a number waits the longest: the owner looks again then.
    return int(std::isnan(wait) ? kLongestMs : std::clamp(wait, 1.0, kLongestMs));
}

QString testNowFile() {
    return qEnvironmentVariable("TINDRAL_TEST_NOW_FILE");
}

} // namespace Clock
