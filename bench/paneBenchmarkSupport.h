#pragma once

// The start of a benchmark of a main-window pane: UTC, Qt's offscreen platform (nothing is drawn on a
// screen), a settings folder of its own so that no user's settings file is read, the wall clock `now`, the
// pictures of the build's application folder, and fixed user formats.
#include "platform/desktop/Bundle.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>
#include <functional>

inline int runPaneBenchmarks(int argc, char **argv, std::function<double()> now) {
    setenv("TZ", "UTC", 1);
    tzset();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    Clock::setNowFunction(std::move(now));
    Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR));
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
    defaults.setVolatileValue(QStringLiteral("NSShortDateFormatString"), QStringLiteral("%m/%d/%y"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
