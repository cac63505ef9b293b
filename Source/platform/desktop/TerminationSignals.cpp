/*
 * Turns SIGINT and SIGTERM into a quit of the Qt event loop through a socket pair. The signal
 * handler only writes one byte into one end. A QSocketNotifier on the other end then wakes the
 * event loop, which empties the socket and calls QCoreApplication::quit(). The pair and the
 * notifier stay for the rest of the program.
 */
#include "platform/desktop/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_wakeUp[2] = {-1, -1}; // the handler writes to [0], the event loop reads [1]

extern "C" void onTermination(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[0], &byte, 1);
}

} // namespace

void TerminationSignals::quitOnTermination() {
    if (g_wakeUp[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wakeUp) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_wakeUp[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [] {
        char bytes[16];
        // The socket is non-blocking, so this loop ends once it is empty; several signals give one
        // quit.
        while (::read(g_wakeUp[1], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls that the signal interrupts carry on instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}
