#include "platform/desktop/DesktopStart.h"

#include "platform/desktop/DisplayConnection.h"
#include "platform/desktop/MessagePrefix.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";

void print(FILE *stream, const QString &text) {
    if (text.isEmpty())
        return;
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

QStringList argumentsOf(int argc, char **argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

bool DesktopStart::asksForHelp(const QStringList &arguments) {
    return arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"));
}

bool DesktopStart::asksForHelp(int argc, char **argv) {
    return asksForHelp(argumentsOf(argc, argv));
}

DesktopStart::Outcome DesktopStart::decide(const QStringList &arguments,
                                           const DisplayPlatform::Session &session,
                                           const Description &description,
                                           const DisplayPlatform::Probes &probes) {
    Outcome outcome;
    if (asksForHelp(arguments)) {
        outcome.out = description.help;
        outcome.exitStatus = 0;
        return outcome;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        outcome.out = description.program + QLatin1Char(' ') + description.version + QLatin1Char('\n');
        outcome.exitStatus = 0;
        return outcome;
    }
    outcome.choice = DisplayPlatform::choose(session, description.preference, probes);
    if (!outcome.choice.canStart()) {
        outcome.err = QStringLiteral("%1: needs a desktop session: %2.\n")
                          .arg(description.program, outcome.choice.noDisplay);
        outcome.exitStatus = 1;
    }
    return outcome;
}

QString DesktopStart::startedLine(const QString &platformName, const DisplayPlatform::Choice &choice,
                                  const Description &description) {
    if (description.preference != DisplayPlatform::Preference::X11First ||
        !platformName.startsWith(QLatin1String("wayland")))
        return {};
    const QString reason =
        choice.withoutX11.isEmpty() ? QStringLiteral("the X display could not be had") : choice.withoutX11;
    return QStringLiteral("%1: %2, so it runs on Wayland, %3\n")
        .arg(description.program, reason, description.onWayland);
}

DesktopStart::DesktopStart(int argc, char **argv, Description description)
    : m_description(std::move(description)) {
    m_outcome = decide(argumentsOf(argc, argv), DisplayPlatform::Session::current(argc, argv), m_description,
                       DisplayPlatform::Probes::real());
    print(stdout, m_outcome.out);
    print(stderr, m_outcome.err);
    if (m_outcome.exitStatus)
        return;
    // Qt's X11 windows hand each repaint to the server in shared memory and then wait for its answer: several
    // wake-ups of two threads for every second a timer window counts down or a pane redraws. The windows are
    // small, and a repaint sent over the connection costs one. Only for this start, as the platform.
    if (!qEnvironmentVariableIsSet(kNoSharedMemory)) {
        qputenv(kNoSharedMemory, "1");
        m_sharedMemorySet = true;
    }
    if (m_outcome.choice.platforms.isEmpty())
        return;
    m_hadPlatform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    m_formerPlatform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", m_outcome.choice.platforms);
    m_platformSet = true;
}

void DesktopStart::applicationStarted(const QString &platformName) {
    if (platformName == QLatin1String("xcb")) {
        DisplayConnection::makeRoomForRepaints();
        // Qt ends the program itself when its X connection breaks: with a warning and exit(1) when its event
        // queue notices, with a fatal message and abort() (a core dump, status 134) when Xlib does. Either
        // way one line of the program's own and status 1 instead.
        // The line is made when it is needed, in the language the program has loaded by then.
        MessagePrefix::setEndCheck([display = qEnvironmentVariable("DISPLAY")]() -> std::optional<QString> {
            if (!DisplayConnection::broken())
                return std::nullopt;
            //: %1 the X display's name, ":0"; the line follows the program's name and a colon
            return QCoreApplication::translate("DesktopStart", "lost the X display \"%1\": the connection to "
                                                               "its server broke, so the program ends.")
                .arg(display);
        });
    }
    if (m_sharedMemorySet) {
        qunsetenv(kNoSharedMemory);
        m_sharedMemorySet = false;
    }
    if (m_platformSet) {
        if (m_hadPlatform)
            qputenv("QT_QPA_PLATFORM", m_formerPlatform);
        else
            qunsetenv("QT_QPA_PLATFORM");
        m_platformSet = false;
    }
    print(stderr, startedLine(platformName, m_outcome.choice, m_description));
}
