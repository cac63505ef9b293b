// What finding an event's next real moments costs: the work behind every line of `tindral-clock next`, each
// row of the Alerts page and each alert the companion schedules.
//
// Scheduling the hundred alerts the editor allows is to take well under a millisecond, so that the companion
// can read its list again at every change without a pause in its title.
#include "core/KestmoorEvents.h"
#include "core/TNDAlertRecord.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr KestmoorCalendar::Corrections kCorrections{3600.0, 0};

const std::vector<KestmoorEvents::Event> &everyEvent() {
    static const std::vector<KestmoorEvents::Event> events = [] {
        std::vector<KestmoorEvents::Event> all;
        for (const char *name : {"sunrise", "sunset", "full-moon-start", "full-moon-noon", "full-moon-end",
                                 "coliseum", "new-moon", "ic-time=19:00", "lunar-day=28"})
            all.push_back(*KestmoorEvents::parse(name).event);
        return all;
    }();
    return events;
}

// One event's next moment, from moments a second apart.
void nextMoment(benchmark::State &state) {
    const KestmoorEvents::Event event = everyEvent()[size_t(state.range(0))];
    double moment = 1700000000.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KestmoorEvents::nextMoment(event, moment, kCorrections));
        moment += 1.0;
    }
    state.SetLabel(KestmoorEvents::name(event));
}
BENCHMARK(nextMoment)->DenseRange(0, 8);

// `tindral-clock next sunrise --count 100`: one refresh of the clock per occurrence after the first two.
void hundredSunrises(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(KestmoorEvents::nextMoments(everyEvent()[0], 1700000000.0, 100, kCorrections));
}
BENCHMARK(hundredSunrises);

// The companion reading a full list: a hundred alerts of every kind, each with a lead, scheduled from now.
void scheduleHundredAlerts(benchmark::State &state) {
    std::vector<TNDAlertRecord> alerts;
    for (int i = 0; i < 100; ++i)
        alerts.emplace_back(everyEvent()[size_t(i) % everyEvent().size()], i * 14, true, true, QString());
    double moment = 1700000000.0;
    for (auto _ : state) {
        for (const TNDAlertRecord &alert : alerts)
            benchmark::DoNotOptimize(alert.nextDue(moment, kCorrections));
        moment += 1.0;
    }
}
BENCHMARK(scheduleHundredAlerts);

} // namespace

BENCHMARK_MAIN();
