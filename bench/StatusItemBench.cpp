// What the status item costs while the clock runs: the once-a-second title, a menu refresh, and the title
// drawn as a tray icon. Counters give the signals that would go onto the bus (every one a bus message
// when the item is shown to a watcher).
#include "platform/statusarea/DBusMenuExporter.h"
#include "platform/statusarea/StatusItem.h"
#include "platform/statusarea/StatusItemIconEngine.h"
#include "platform/statusarea/StatusNotifierItem.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Builds a title that changes every second and keeps the hour at 12: for second 3725, (3725 / 60)
// % 60 gives 2 and 3725 % 60 gives 5, so the result is "12:02:05"; the text repeats only after
// 3600 seconds.
QString clockText(int second) {
    return QStringLiteral("12:%1:%2")
        .arg((second / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(second % 60, 2, 10, QLatin1Char('0'));
}

// A 16 by 16 picture of one colour; two calls with the same colour give the same pixels in
// separate QIcon objects.
QIcon solidIcon(const QColor &colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// All five signals add to the one counter, so the benchmark sees the total of what would go onto
// the bus, not a total for each signal.
void countSignals(StatusNotifierItem *item, int &count) {
    const auto add = [&count] { ++count; };
    QObject::connect(item, &StatusNotifierItem::NewTitle, add);
    QObject::connect(item, &StatusNotifierItem::NewIcon, add);
    QObject::connect(item, &StatusNotifierItem::NewToolTip, add);
    QObject::connect(item, &StatusNotifierItem::NewMenu, add);
    QObject::connect(item, &StatusNotifierItem::XAyatanaNewLabel, add);
}

// The companion's menu: eighteen texts over three submenus, three of them with pictures.
struct RefreshedMenu {
    QMenu menu;
    QList<QAction *> texts;
    QList<QAction *> pictures;

    // Texts 0 to 2 go into the top menu and each later text goes into submenus[i % 3]; text 7, for
    // example, lands in "Lunar Calendar". Texts 0, 6 and 12 (i % 6 == 0) also take pictures: the
    // first is in the top menu and the other two are in "Dawn/Dusk".
    RefreshedMenu() {
        QMenu *submenus[] = {menu.addMenu(QStringLiteral("Dawn/Dusk")),
                             menu.addMenu(QStringLiteral("Lunar Calendar")),
                             menu.addMenu(QStringLiteral("Zodiac Calendar"))};
        for (int i = 0; i < 18; ++i) {
            QMenu *into = i < 3 ? &menu : submenus[i % 3];
            texts.append(into->addAction(QStringLiteral("Loading...")));
            if (i % 6 == 0)
                pictures.append(texts.last());
        }
    }
};

// Argument 1: the title drawn into the icon as well, as for desktops without labels.
void titleTick(benchmark::State &state) {
    // The connection is taken by a name that was never opened, so the item has no bus to send on
    // and its signals are counted instead.
    StatusItem item{QDBusConnection(QStringLiteral("no bus"))};
    // Argument 0 gives Never and any other value gives Always.
    item.setTitleInIcon(state.range(0) != 0 ? StatusItem::TitleInIcon::Always
                                            : StatusItem::TitleInIcon::Never);
    int signalCount = 0;
    // The counter is connected after the title-in-icon setting, so the signals from setting up the
    // item are not counted.
    countSignals(item.notifierItem(), signalCount);
    int second = 0;
    for (auto _ : state) {
        // Pre-incrementing gives every iteration a new text, so every tick has a change to
        // publish.
        item.setTitle(clockText(++second));
        item.notifierItem()->flush();
    }
    // kAvgIterations divides by the iteration count: 3000 signals over 1000 ticks shows as 3 per
    // tick.
    state.counters["signals_per_tick"] = benchmark::Counter(signalCount, benchmark::Counter::kAvgIterations);
    // The clock ticks once a second, so the per-tick average times 60 gives the per-minute figure:
    // 3 per tick makes 180.
    state.counters["signals_per_minute"] =
        benchmark::Counter(signalCount * 60.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(titleTick)->Arg(0)->Arg(1);

void titleUnchanged(benchmark::State &state) {
    StatusItem item{QDBusConnection(QStringLiteral("no bus"))};
    // The title is set and flushed once before counting starts, so the loop only ever sets a title
    // equal to the one already shown.
    item.setTitle(clockText(0));
    item.notifierItem()->flush();
    int signalCount = 0;
    countSignals(item.notifierItem(), signalCount);
    for (auto _ : state) {
        item.setTitle(clockText(0));
        item.notifierItem()->flush();
    }
    state.counters["signals_per_tick"] = benchmark::Counter(signalCount, benchmark::Counter::kAvgIterations);
}
BENCHMARK(titleUnchanged);

void menuRefresh(benchmark::State &state) {
    RefreshedMenu menu;
    DBusMenuExporter exporter;
    exporter.setMenu(&menu.menu);
    // The first flush happens before the counter is connected, so the first publication of the
    // whole menu is not counted.
    exporter.flush();
    int updates = 0;
    qsizetype entries = 0;
    QObject::connect(&exporter, &DBusMenuExporter::ItemsPropertiesUpdated,
                     [&](const DBusMenuItemList &updated, const DBusMenuItemKeysList &) {
                         ++updates;
                         entries += updated.size();
                     });
    // Both icons are drawn once, outside the timed loop; round % 2 switches between them, so every
    // picture changes on every refresh.
    const QIcon icons[] = {solidIcon(Qt::red), solidIcon(Qt::blue)};
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < menu.texts.size(); ++i)
            menu.texts[i]->setText(QStringLiteral("Line %1 of refresh %2").arg(i).arg(round));
        for (QAction *picture : std::as_const(menu.pictures))
            picture->setIcon(icons[round % 2]);
        exporter.flush();
    }
    state.counters["signals_per_refresh"] = benchmark::Counter(updates, benchmark::Counter::kAvgIterations);
    state.counters["entries_per_refresh"] =
        benchmark::Counter(double(entries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(menuRefresh);

// A refresh that finds every text as it was and sets pictures with the same pixels again.
void menuRefreshUnchanged(benchmark::State &state) {
    RefreshedMenu menu;
    DBusMenuExporter exporter;
    exporter.setMenu(&menu.menu);
    for (int i = 0; i < menu.texts.size(); ++i)
        menu.texts[i]->setText(QStringLiteral("Line %1").arg(i));
    for (QAction *picture : std::as_const(menu.pictures))
        picture->setIcon(solidIcon(Qt::red));
    exporter.flush();
    int updates = 0;
    // The slot takes none of the signal's arguments, which Qt allows, and counts only the
    // emissions.
    QObject::connect(&exporter, &DBusMenuExporter::ItemsPropertiesUpdated, [&] { ++updates; });
    for (auto _ : state) {
        for (int i = 0; i < menu.texts.size(); ++i)
            menu.texts[i]->setText(QStringLiteral("Line %1").arg(i));
        for (QAction *picture : std::as_const(menu.pictures))
            picture->setIcon(solidIcon(Qt::red));
        exporter.flush();
    }
    state.counters["signals_per_refresh"] = benchmark::Counter(updates, benchmark::Counter::kAvgIterations);
}
BENCHMARK(menuRefreshUnchanged);

void trayTitleIcon(benchmark::State &state) {
    // The argument is the icon's edge in pixels, 22 or 48.
    const int size = int(state.range(0));
    int second = 0;
    for (auto _ : state) {
        const QString title = clockText(++second);
        // QIcon takes ownership of the engine, so each iteration builds and frees one engine for a
        // new title.
        const QIcon icon(new StatusItemIconEngine(title, StatusItem::guideFor(title)));
        // The title is drawn at a device pixel ratio of 1.0, and DoNotOptimize keeps the drawing
        // from being dropped.
        benchmark::DoNotOptimize(icon.pixmap(QSize(size, size), 1.0));
    }
}
BENCHMARK(trayTitleIcon)->Arg(22)->Arg(48);

} // namespace

int main(int argc, char **argv) {
    // Offscreen is chosen only when no platform is set, so the caller can still pick one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication is created before any benchmark, because QMenu, QAction and QPixmap need a
    // GUI application.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Arguments that Google Benchmark does not know end the run with a failure status before
    // anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
