// What the Calendar pane costs: a season shown (90 days refreshed, their cells and the selected day's lines
// rebuilt), a day selected within the season, and the minute's look for a new today, on Qt's offscreen
// platform (nothing is drawn on a screen).
#include "Bundle.h"
#include "Clock.h"
#include "UserDefaults.h"
#include "calendarController.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

namespace {

void nextSeason(benchmark::State &state) {
    calendarController pane;
    pane.awakeFromNib();
    for (auto _ : state)
        pane.showNextSeason();
}
BENCHMARK(nextSeason);

void nextDay(benchmark::State &state) {
    calendarController pane;
    pane.awakeFromNib();
    pane.selectDay(543, 1, 1);
    int day = 1;
    for (auto _ : state) {
        day = day % 89 + 1; // within the season: no new grid
        pane.selectDay(543, 1, day + 1);
    }
}
BENCHMARK(nextDay);

void minuteLook(benchmark::State &state) {
    calendarController pane;
    pane.awakeFromNib();
    for (auto _ : state)
        pane.refreshToday();
}
BENCHMARK(minuteLook);

} // namespace

int main(int argc, char **argv) {
    setenv("TZ", "UTC", 1);
    tzset();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings folder of its own, so that no user's settings file is read.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    Clock::setNowFunction([] { return 1000000000.0; });
    Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR));
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
    defaults.setVolatileValue(QStringLiteral("NSShortDateFormatString"), QStringLiteral("%m/%d/%y"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
