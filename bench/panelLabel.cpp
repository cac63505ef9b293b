// A desktop panel for bench/wakeups: it owns org.kde.StatusNotifierWatcher on the session bus, takes the
// companion's item, hears each change of its label (XAyatanaNewLabel) and reads the label then, as panels
// do. After SECONDS it prints how late each change came after the IC minute it shows began: the moment the
// panel heard it on the wall clock, less the turn of the IC minute by the clock's own conversion (no offset,
// the daylight-saving correction every owner sets).
//
//     panelLabel SECONDS     prints "watching" once the watcher's name is its own, then, at the end:
//                            changes N late-median MS late-max MS
#include "TestPanelHost.h"
#include "core/KestmoorCalendar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    TestPanelHost host;
    if (!host.isConnected() || !host.startWatcher()) {
        std::fprintf(stderr, "panelLabel: the watcher's name cannot be had\n");
        return 1;
    }
    std::puts("watching");
    std::fflush(stdout);

    const KestmoorCalendar::Corrections corrections{KestmoorCalendar::kDaylightSavings, 0};
    std::vector<double> late;
    QObject::connect(&host, &TestPanelHost::signalReceived, [&](const QDBusMessage &message) {
        if (message.member() != QLatin1String("XAyatanaNewLabel"))
            return;
        const double heard = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        // The IC minute that began last, and the real moment it began.
        const double ic = KestmoorCalendar::icTime(heard, corrections);
        const double turn = KestmoorCalendar::oocTime(std::floor(ic / 60.0) * 60.0, corrections);
        late.push_back((heard - turn) * 1000.0);
        host.label(); // read as a panel reads it
    });
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    QCoreApplication::exec();

    std::sort(late.begin(), late.end());
    const double median = late.empty() ? 0.0 : late[late.size() / 2];
    const double most = late.empty() ? 0.0 : late.back();
    std::printf("changes %zu late-median %.1f ms late-max %.1f ms\n", late.size(), median, most);
    return 0;
}
