#include "tools/clockFollow.h"
#include "tools/commandLine.h"
#include "tools/commandMessages.h"
#include "tools/commandOptions.h"

#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDSettings.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"
#include "platform/time/ClockSwitches.h"
#include "platform/time/PreciseWake.h"
#include "platform/time/WallClockChange.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

// One line on standard output, flushed; false when it cannot be written (the reader has gone).
bool writeLine(const QString &line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

class Follower : public QObject {
public:
    explicit Follower(const ClockFollow::Text &text)
        : m_text(text) {
        connect(&m_wake, &PreciseWake::timeout, this, &Follower::show);
        // Changes that come together are shown together, on the next turn of the event loop.
        m_soon.setSingleShot(true);
        m_soon.setInterval(0);
        connect(&m_soon, &QTimer::timeout, this, &Follower::show);

        DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
        // The clock has taken the new offset from the same notification already: it observed it first.
        center.addObserver(
            QString::fromLatin1(TND::kUpdateICSecondsOffsetNote),
            [this](const Notification &) { m_soon.start(); }, this);
        if (FileWatch *settings = UserDefaults::standardUserDefaults().fileWatch())
            connect(settings, &FileWatch::changed, &m_soon, qOverload<>(&QTimer::start));
        connect(&WallClockChange::shared(), &WallClockChange::changed, &m_soon, qOverload<>(&QTimer::start));
        if (m_text.followSwitches) {
            connect(&ClockSwitches::shared(), &ClockSwitches::changed, this, [this] {
                TNDKestmoorDate::sharedDate()->refreshExtraPreferences();
                m_soon.start();
            });
            ClockSwitches::read(); // starts the watch on the switches' sources
        }
    }

    // The exit status once done.
    int status() const { return m_status; }

    // False once the line cannot be made or written: the follower is done.
    bool show() {
        const double now = Clock::now();
        QString line;
        try {
            line = m_text.at(now);
        } catch (const CommandOptions::UsageError &error) {
            return finish(CommandMessages::usageError(QString(), error.message));
        }
        if (!m_shown || line != *m_shown) {
            if (!writeLine(line))
                return finish(0);
            m_shown = line;
            m_shownAt = now;
        }
        // A line shown "later" than now came before the wall clock was set back: it counts as shown now.
        const double shownAt = std::min(m_shownAt, now);
        const double earliest = std::max(now, shownAt + double(TNDSettings::updateTimerInterval()));
        const std::optional<double> next = m_text.nextChange(earliest);
        if (next)
            m_wake.start(Clock::millisecondsUntil(*next, now));
        else
            m_wake.stop();
        return true;
    }

private:
    bool finish(int status) {
        m_status = status;
        m_wake.stop();
        QCoreApplication::quit();
        return false;
    }

    const ClockFollow::Text &m_text;
    PreciseWake m_wake;
    QTimer m_soon;
    std::optional<QString> m_shown;
    double m_shownAt = 0.0;
    int m_status = 0;
};

} // namespace

namespace ClockFollow {

int run(const Text &text) {
    const auto application = CommandLine::applicationIfNone();
    // A reader that goes away makes the next write fail, rather than end the program by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    TerminationSignals::quitOnTermination();
    // Observers added before the application object existed are heard from now on.
    DistributedNotificationCenter::defaultCenter().isConnected();
    Follower follower(text);
    if (follower.show())
        QCoreApplication::exec();
    return follower.status();
}

} // namespace ClockFollow
