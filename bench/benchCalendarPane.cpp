// What the Calendar pane costs: a season shown (90 days refreshed, their cells and the selected day's lines
// rebuilt), a day selected within the season, and the minute's look for a new today, on Qt's offscreen
// platform (nothing is drawn on a screen).
#include "app/calendarController.h"
#include "paneBenchmarkSupport.h"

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
    return runPaneBenchmarks(argc, argv, [] { return 1000000000.0; });
}
