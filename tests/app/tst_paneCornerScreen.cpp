// The real Tindral on an X server of the test's own with a window manager for tests: the window is put at a
// place, each pane is chosen from the toolbar through AT-SPI as a person would, and after each the window's
// top-left corner is read back from the X server (xwininfo). A picture of the screen is kept for each pane
// (tests/app/screenshots/corner-*.png), with the chosen pane's item shown chosen.
#include "WindowManagerStandIn.h"
#include "paneRows.h"

#include <QDir>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTest>

namespace {

const QString kTindral = QStringLiteral(TINDRAL_BUNDLE_DIR "/Tindral");
const QString kReader = QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/atspiWindow.py");
const QString kScreenshots = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/screenshots");

// Where the test puts the window: the corner every pane must keep.
const QPoint kCorner(10, 40);

// What the program writes, or nothing when it fails; `ok` says which.
QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr) {
    QProcess process;
    process.start(program, arguments);
    const bool done = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                      process.exitCode() == 0;
    if (ok)
        *ok = done;
    if (!done) {
        qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool runs(const QString &program, const QStringList &arguments) {
    bool ok = false;
    run(program, arguments, &ok);
    return ok;
}

// The top-level window of class Tindral, as xwininfo names it ("0x..."), or nothing.
QString tindralWindow() {
    const QRegularExpression line(
        QStringLiteral("^\\s*(0x[0-9a-f]+) \"Tindral\": \\(\"Tindral\" \"Tindral\"\\)"),
        QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}))
        .captured(1);
}

struct Frame {
    QPoint corner;
    QSize size;
};

Frame frameOf(const QString &window) {
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto value = [&info](const char *label) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label)))
            .match(info)
            .captured(1)
            .toInt();
    };
    return {QPoint(value("Absolute upper-left X"), value("Absolute upper-left Y")),
            QSize(value("Width"), value("Height"))};
}

// The program's accessible objects, "depth|role|name|states" a line; pressing the push button `press`
// first when it is given.
QStringList readWindow(qint64 pid, const QString &press = {}) {
    QStringList arguments{kReader, QString::number(pid)};
    if (!press.isEmpty())
        arguments << QStringLiteral("press") << press;
    return run(QStringLiteral("/usr/bin/python3"), arguments).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool shows(const QStringList &lines, const QString &role, const QString &name) {
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() == 4 && parts[1] == role && parts[2] == name)
            return true;
    }
    return false;
}

// The states of the toolbar's push button `name`.
QString buttonStates(const QStringList &lines, const QString &name) {
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() == 4 && parts[1] == QLatin1String("push button") && parts[2] == name)
            return parts[3];
    }
    return {};
}

} // namespace

class TestPaneCornerScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowManagerStandIn> m_manager;
    QProcess m_tindral;
    QString m_window;
    QList<QSize> m_sizes;

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void initTestCase() {
        QVERIFY(QDir().mkpath(kScreenshots));
        m_manager = std::make_unique<WindowManagerStandIn>("Openbox");
        QVERIFY(m_manager->isRunning());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_tindral.setProcessEnvironment(environment);
        m_tindral.setProcessChannelMode(QProcess::ForwardedChannels);
        m_tindral.start(kTindral);
        QVERIFY(m_tindral.waitForStarted());
        // Managed: mapped through the window manager.
        QTRY_VERIFY_WITH_TIMEOUT(!(m_window = tindralWindow()).isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_manager->managed().isEmpty(), 20000);
        QVERIFY(
            shows(readWindow(m_tindral.processId()), QStringLiteral("label"), QStringLiteral("Tomorrow")));
        // Put where a person would drag it; the window manager carries the move out.
        QVERIFY(
            runs(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), m_window,
                                             QString::number(kCorner.x()), QString::number(kCorner.y())}));
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(m_window).corner, kCorner, 20000);
    }

    void eachPaneKeepsTheCorner_data() { paneRows(); }
    void eachPaneKeepsTheCorner() {
        QFETCH(QString, item);
        QFETCH(QString, role);
        QFETCH(QString, shown);
        QVERIFY(!readWindow(m_tindral.processId(), item).isEmpty());
        QStringList lines;
        QTRY_VERIFY_WITH_TIMEOUT(shows(lines = readWindow(m_tindral.processId()), role, shown), 20000);
        // The pane comes when the window has its new size; the window manager has carried out every request
        // made until then once it answers.
        m_manager->stacking();
        const Frame frame = frameOf(m_window);
        QCOMPARE(frame.corner, kCorner);
        m_sizes << frame.size;
        // Its item stands chosen, and no other.
        for (const char *other : {"Date/Time", "Calendar", "Timers/Alerts", "Conversion"}) {
            const QString states = buttonStates(lines, QString::fromUtf8(other));
            QVERIFY2(!states.isEmpty(), other);
            QCOMPARE(states.contains(QLatin1String("checked")), item == QLatin1String(other));
        }
        const QString file = kScreenshots + QStringLiteral("/corner-") +
                             QString(item).replace(QLatin1Char('/'), QLatin1Char('-')) +
                             QStringLiteral(".png");
        QVERIFY(runs(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}));
        qInfo("%s: %dx%d at (%d, %d), %s", qPrintable(item), frame.size.width(), frame.size.height(),
              frame.corner.x(), frame.corner.y(), qPrintable(file));
    }

    // Otherwise the corner would have shown nothing: the panes are of different widths.
    void thePanesDifferInWidth() {
        QCOMPARE(m_sizes.size(), 4);
        bool differ = false;
        for (const QSize &size : m_sizes)
            differ = differ || size.width() != m_sizes.first().width();
        QVERIFY(differ);
    }

    void cleanupTestCase() {
        if (m_tindral.state() != QProcess::NotRunning) {
            m_tindral.terminate();
            QVERIFY(m_tindral.waitForFinished(20000));
        }
        m_manager.reset();
    }
};

QTEST_GUILESS_MAIN(TestPaneCornerScreen)
#include "tst_paneCornerScreen.moc"
