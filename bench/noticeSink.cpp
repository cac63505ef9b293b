// noticeSink: a desktop notification server that shows nothing and never closes a notice, as some servers
// behave; it says "notice" on standard output for each one and runs until it is ended. For bench/floods, on
// the tests' fake server.
#include "FakeNotificationServer.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    FakeNotificationServer server;
    if (!server.start()) {
        std::fprintf(stderr, "noticeSink: cannot own org.freedesktop.Notifications\n");
        return 1;
    }
    std::printf("serving\n");
    std::fflush(stdout);
    // One line a notice, for the bench to count.
    QObject::connect(&server, &FakeNotificationServer::notified, [] {
        std::printf("notice\n");
        std::fflush(stdout);
    });
    return QCoreApplication::exec();
}
