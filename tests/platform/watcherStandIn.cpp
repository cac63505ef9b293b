// A status area for tests of who shows it: owns org.kde.StatusNotifierWatcher on the session bus, takes the
// items that register, says "watching" on standard output once the name is its own, and runs until ended.
// Copied under a panel's program name, it stands in for that panel's process.
#include "TestPanelHost.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    TestPanelHost host;
    if (!host.isConnected() || !host.startWatcher()) {
        std::fprintf(stderr, "watcherStandIn: the watcher's name cannot be had\n");
        return 1;
    }
    std::puts("watching");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
