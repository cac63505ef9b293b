#include "platform/desktop/MessagePrefix.h"

#include "platform/time/Clock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace {

// Set before the program says anything, and read only after; the handler may run on any thread.
QByteArray g_name;

// A warning said, and the repeats of it held back since.
struct Held {
    quint64 order = 0; // counts the warnings said, so that their counts come in the same order
    double saidAt = 0; // Clock::monotonicNow()
    qint64 repeats = 0;
    QString lastRepeat; // the last repeat's message
};

// Everything below is guarded by g_mutex.
std::mutex g_mutex;
QHash<QString, Held> g_held; // by likeness(), the warnings of the last minute; at most kMostHeld
quint64 g_said = 0;
qint64 g_othersHeld = 0; // warnings held back because kMostHeld others were held already
double g_othersSince = 0;
// When the first minute of those held ends: until then no message looks through them.
double g_firstEnd = std::numeric_limits<double>::infinity();
bool g_tellerArmed = false;

// Set once at the start, before any other thread runs.
MessagePrefix::EndCheck g_endCheck;

// Set while this thread is in the handler: a message said from inside it (by Qt, say) goes out as it is.
thread_local bool t_inHandler = false;

constexpr char kRepeatsLine[] = "%s: %lld more times in the last minute: %s\n";
constexpr char kOthersLine[] = "%s: %lld other warnings in the last minute were not shown\n";

void writeLine(const QByteArray &text) {
    std::fprintf(stderr, "%s: %s\n", g_name.constData(), text.constData());
    std::fflush(stderr);
}

// Warnings alike but for their numbers count as one.
QString likeness(const QString &message) {
    QString key;
    key.reserve(message.size());
    bool inNumber = false;
    for (const QChar c : message) {
        if (c.isDigit()) {
            if (!inNumber)
                key += u'#';
            inNumber = true;
            continue;
        }
        inNumber = false;
        key += c;
    }
    return key;
}

// With g_mutex held: says the counts of the warnings whose minute ended by `now` (all of them when `all`)
// and forgets those warnings.
void tellDue(double now, bool all) {
    if (!all && now < g_firstEnd)
        return;
    QList<Held> due;
    for (auto it = g_held.begin(); it != g_held.end();) {
        if (!all && now - it->saidAt < MessagePrefix::kQuietSeconds) {
            ++it;
            continue;
        }
        if (it->repeats > 0)
            due.append(std::move(*it));
        it = g_held.erase(it);
    }
    std::sort(due.begin(), due.end(), [](const Held &a, const Held &b) { return a.order < b.order; });
    for (const Held &held : std::as_const(due)) {
        std::fprintf(stderr, kRepeatsLine, g_name.constData(), static_cast<long long>(held.repeats),
                     held.lastRepeat.toLocal8Bit().constData());
    }
    if (g_othersHeld > 0 && (all || now - g_othersSince >= MessagePrefix::kQuietSeconds)) {
        std::fprintf(stderr, kOthersLine, g_name.constData(), static_cast<long long>(g_othersHeld));
        g_othersHeld = 0;
    }
    std::fflush(stderr);
    g_firstEnd = std::numeric_limits<double>::infinity();
    for (const Held &held : std::as_const(g_held))
        g_firstEnd = std::min(g_firstEnd, held.saidAt + MessagePrefix::kQuietSeconds);
    if (g_othersHeld > 0)
        g_firstEnd = std::min(g_firstEnd, g_othersSince + MessagePrefix::kQuietSeconds);
}

// With g_mutex held: the seconds from `now` to the end of the first minute that ends with repeats held back;
// nothing when none is held back.
std::optional<double> nextCount(double now) {
    std::optional<double> first;
    if (g_othersHeld > 0)
        first = g_othersSince;
    for (const Held &held : std::as_const(g_held)) {
        if (held.repeats > 0 && (!first || held.saidAt < *first))
            first = held.saidAt;
    }
    if (!first)
        return std::nullopt;
    return std::max(*first + MessagePrefix::kQuietSeconds - now, 0.0);
}

void tellDueFromEventLoop();

// Has the event loop say the counts when their minute ends, should nothing else be said by then. Called
// without g_mutex: posting an event may itself say something.
void armTeller(double seconds) {
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [seconds] {
            QTimer::singleShot(Clock::millisecondsUntil(seconds, 0), QCoreApplication::instance(),
                               tellDueFromEventLoop);
        },
        Qt::QueuedConnection);
}

void tellDueFromEventLoop() {
    std::optional<double> next;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        const double now = Clock::monotonicNow();
        tellDue(now, false);
        next = nextCount(now);
        g_tellerArmed = next.has_value();
    }
    if (next)
        armTeller(*next);
}

void tellAllAtExit() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    tellDue(0, true);
}

void writeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (!t_inHandler && type != QtDebugMsg && type != QtInfoMsg && g_endCheck) {
        if (const std::optional<QString> last = g_endCheck()) {
            tellAllAtExit();
            writeLine(last->toLocal8Bit());
            // Neither exit() nor abort(): both run into what still holds the lost connection.
            std::_Exit(1);
        }
    }
    const auto text = [&] { return qFormatLogMessage(type, context, message).toLocal8Bit(); };
    if (t_inHandler || (type != QtWarningMsg && type != QtCriticalMsg)) {
        writeLine(text());
        return;
    }
    t_inHandler = true;
    std::optional<double> next;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        const double now = Clock::monotonicNow();
        tellDue(now, false);
        const QString key = likeness(message);
        const auto found = g_held.find(key);
        if (found != g_held.end()) {
            // Nothing is formatted for a repeat held back: a flood costs no more than it must.
            ++found->repeats;
            found->lastRepeat = message;
        } else if (g_held.size() >= MessagePrefix::kMostHeld) {
            if (g_othersHeld++ == 0) {
                g_othersSince = now;
                g_firstEnd = std::min(g_firstEnd, now + MessagePrefix::kQuietSeconds);
            }
        } else {
            g_held.insert(key, Held{++g_said, now, 0, {}});
            g_firstEnd = std::min(g_firstEnd, now + MessagePrefix::kQuietSeconds);
            writeLine(text());
        }
        if (!g_tellerArmed) {
            next = nextCount(now);
            g_tellerArmed = next.has_value();
        }
    }
    if (next)
        armTeller(*next);
    t_inHandler = false;
}

} // namespace

namespace MessagePrefix {

void install(const QString &name) {
    static const bool atExit = [] { return std::atexit(tellAllAtExit) == 0; }();
    Q_UNUSED(atExit);
    g_name = name.toLocal8Bit();
    qInstallMessageHandler(writeMessage);
}

void setEndCheck(EndCheck check) {
    g_endCheck = std::move(check);
}

void tellHeldBack() {
    tellAllAtExit();
}

} // namespace MessagePrefix
