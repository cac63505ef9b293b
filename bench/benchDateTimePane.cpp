// What one redisplay of the Date/Time pane costs: the clock refreshed, every text rebuilt and set, every
// picture looked up, on Qt's offscreen platform (nothing is drawn on a screen).
#include "app/dateTimeController.h"
#include "paneBenchmarkSupport.h"

namespace {

double g_now = 1000000000.0;

void redisplay(benchmark::State &state) {
    dateTimeController pane;
    pane.awakeFromNib();
    for (auto _ : state) {
        // One OOC second later each time, as the one-second timer sees it.
        g_now += 1.0;
        pane.redisplayDate();
    }
}
BENCHMARK(redisplay);

// A redisplay one IC day later each time: new sun, moon and zodiac pictures every call.
void redisplayNewDay(benchmark::State &state) {
    dateTimeController pane;
    pane.awakeFromNib();
    for (auto _ : state) {
        g_now += 21120.0; // one IC day in OOC seconds
        pane.redisplayDate();
    }
}
BENCHMARK(redisplayNewDay);

} // namespace

int main(int argc, char **argv) {
    return runPaneBenchmarks(argc, argv, [] { return g_now; });
}
