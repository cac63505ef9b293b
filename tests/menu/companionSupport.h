#pragma once

// The real companion as the end-to-end tests run it, its timer windows read through AT-SPI
// (timerWindowsAtspi.py), and tindral-clock beside it: the fixture of the tests that start the programs.

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>

inline const QString kCompanion = QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app/TindralMenu");
inline constexpr int kScreenWidth = 1280; // the tests' screen (tests/onScreen.sh)

// A timer window as a screen reader meets it.
struct TimerWindow {
    QString title;
    QRect rect;
    QString text;
    QString description; // "Paused", "Repeats: round 2", or nothing
};

// The window's place for a position: the first one's right edge 3 points from the screen's, each further one
// 73 points to the left, their tops 24 points below the screen's.
inline QPoint placeOf(int position) {
    return QPoint(kScreenWidth - 73 * (position + 1), 24);
}

// HH:MM:SS as seconds; -1 for anything else.
inline int secondsOf(const QString &shown) {
    const QStringList parts = shown.split(u':');
    if (parts.size() != 3)
        return -1;
    return parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
}

// Waits for a helper that reads this test's own windows over AT-SPI too: the test answers it meanwhile.
inline bool finishes(QProcess &process) {
    return process.waitForStarted(30000) &&
           QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 30000);
}

// tindral-clock with `arguments`, in `environment`; its exit status, or -1.
inline int runClock(const QStringList &arguments,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess clock;
    clock.setProcessEnvironment(environment);
    clock.setProcessChannelMode(QProcess::ForwardedChannels);
    clock.start(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), arguments);
    if (!clock.waitForFinished(30000))
        return -1;
    return clock.exitStatus() == QProcess::NormalExit ? clock.exitCode() : -1;
}

// The AT-SPI reader of the companion's windows and menu; its output, or nothing when it failed.
inline std::optional<QByteArray> readWindows(const QStringList &arguments) {
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/timerWindowsAtspi.py")} + arguments);
    if (!finishes(reader) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return std::nullopt;
    return reader.readAllStandardOutput();
}

// The real companion, with what it says on standard error kept for the test.
class Companion {
public:
    ~Companion() { stop(); }

    bool start(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
        m_err.clear();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(environment);
        m_process->setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(m_process.get(), &QProcess::readyReadStandardError, m_process.get(),
                         [this] { m_err += m_process->readAllStandardError(); });
        m_process->start(kCompanion);
        return m_process->waitForStarted(30000);
    }
    // As a crash or a power cut would end it: no chance to write anything.
    void killHard() {
        if (!m_process || m_process->state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process->processId()), SIGKILL);
        m_process->waitForFinished(30000);
    }
    void stop() {
        if (!m_process || m_process->state() == QProcess::NotRunning)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
        m_process->waitForFinished(10000);
    }
    bool running() const { return m_process && m_process->state() == QProcess::Running; }
    qint64 pid() const { return m_process ? m_process->processId() : 0; }
    QString err() const { return QString::fromUtf8(m_err); }
    // What it said on standard error but the lines about what the tests' desktop lacks: a status area, and a
    // sound server where the test starts none.
    QStringList unexpected() const {
        QStringList said = err().split(u'\n', Qt::SkipEmptyParts);
        said.removeIf([](const QString &line) {
            return line.startsWith(QStringLiteral("TindralMenu: StatusItem: ")) ||
                   line.startsWith(QStringLiteral("TindralMenu: No sound can be played: "));
        });
        return said;
    }

    // The windows on the screen, ordered from the right.
    QList<TimerWindow> windows() const {
        QList<TimerWindow> found;
        const std::optional<QByteArray> read = readWindows({QString::number(pid())});
        if (!read)
            return found;
        for (const QByteArray &line : read->split('\n')) {
            const QJsonObject window = QJsonDocument::fromJson(line).object();
            if (window.isEmpty())
                continue;
            found.append({window["title"].toString(),
                          QRect(window["x"].toInt(), window["y"].toInt(), window["width"].toInt(),
                                window["height"].toInt()),
                          window["text"].toString(), window["description"].toString()});
        }
        std::sort(found.begin(), found.end(),
                  [](const TimerWindow &a, const TimerWindow &b) { return a.rect.x() > b.rect.x(); });
        return found;
    }
    // A right click on the middle of `window` (as a person makes it, with xdotool): the items of the menu it
    // opens, "Name\tenabled" each; empty when it opens none.
    QStringList menu(const TimerWindow &window) const {
        const std::optional<QByteArray> read = readWindows({QStringLiteral("menu"), QString::number(pid()),
                                                            QString::number(window.rect.center().x()),
                                                            QString::number(window.rect.center().y())});
        return read ? QString::fromUtf8(*read).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }
    // A right click on `window` and the menu's `item` chosen.
    bool choose(const TimerWindow &window, const QString &item) const {
        return readWindows({QStringLiteral("choose"), QString::number(pid()),
                            QString::number(window.rect.center().x()),
                            QString::number(window.rect.center().y()), item})
            .has_value();
    }

private:
    std::unique_ptr<QProcess> m_process;
    QByteArray m_err;
};
