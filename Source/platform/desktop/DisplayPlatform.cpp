/*
 * Decides which of Qt's windowing platforms a program may start on by testing the session's
 * displays. x11Problem and waylandProblem each give an empty string when their display can be
 * used, or else the reason why not. choose() orders the usable ones into a QT_QPA_PLATFORM list by
 * preference, or hands a user's own list to userChoice(), which only checks it. Probes holds the
 * machine checks as functions, so the same decision runs on real connections or on given answers.
 */
#include "platform/desktop/DisplayPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

const QByteArray kX11 = QByteArrayLiteral("xcb");
const QByteArray kWayland = QByteArrayLiteral("wayland");

// A prefix match, so any name beginning with wayland, such as wayland-egl, is checked as Wayland.
bool isWaylandName(const QByteArray &name) {
    return name.startsWith(kWayland);
}

QString quoted(const QByteArray &text) {
    return QLatin1Char('"') + QString::fromLocal8Bit(text) + QLatin1Char('"');
}

// What the X side of the session offers: nothing said when the display answers.
QString x11Problem(const DisplayPlatform::Session &session, const DisplayPlatform::Probes &probes) {
    if (session.display.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    if (!probes.x11Answers(session.display))
        return QStringLiteral("the X display %1 does not answer").arg(quoted(session.display));
    return {};
}

QString waylandProblem(const DisplayPlatform::Session &session, const DisplayPlatform::Probes &probes) {
    const QByteArray socket = DisplayPlatform::waylandSocket(session);
    // An empty socket means WAYLAND_DISPLAY is unset outside a Wayland session or XDG_RUNTIME_DIR
    // is missing; the unset variable is named, WAYLAND_DISPLAY first.
    if (socket.isEmpty())
        return session.waylandDisplay.isEmpty() ? QStringLiteral("WAYLAND_DISPLAY is not set")
                                                : QStringLiteral("XDG_RUNTIME_DIR is not set");
    if (!probes.waylandAnswers(socket))
        return QStringLiteral("the Wayland display %1 does not answer").arg(quoted(socket));
    // Checked last, so a display that does not answer is the reason given before a missing plugin.
    if (!probes.waylandPluginInstalled())
        return QStringLiteral("Qt's Wayland platform (package qt6-wayland) is not installed");
    return {};
}

// Either XDG_SESSION_TYPE says wayland or WAYLAND_DISPLAY is set; this only orders the list and
// never adds Wayland by itself.
bool isWaylandSession(const DisplayPlatform::Session &session) {
    return session.sessionType == "wayland" || !session.waylandDisplay.isEmpty();
}

// A user's own list: taken as it is, and refused only when every platform it names needs a display and none
// of those answers.
DisplayPlatform::Choice userChoice(const DisplayPlatform::Session &session,
                                   const DisplayPlatform::Probes &probes) {
    // platforms stays empty, so the user's own QT_QPA_PLATFORM or -platform reaches Qt unchanged;
    // only noDisplay and withoutX11 are filled.
    DisplayPlatform::Choice choice;
    choice.userChose = true;
    const QByteArrayList names = DisplayPlatform::platformNames(session.qpaPlatform);
    QStringList problems;
    bool anyStarts = false;
    bool x11Named = false;
    for (const QByteArray &name : names) {
        if (name == kX11) {
            x11Named = true;
            const QString problem = x11Problem(session, probes);
            if (problem.isEmpty())
                anyStarts = true;
            else if (!problems.contains(problem))
                problems.append(problem);
        } else if (isWaylandName(name)) {
            // Every Wayland-like name yields the same problem, so "wayland;wayland-egl" with no
            // compositor lists it once.
            const QString problem = waylandProblem(session, probes);
            if (problem.isEmpty())
                anyStarts = true;
            else if (!problems.contains(problem))
                problems.append(problem);
        } else {
            // offscreen, vnc, eglfs and the like need no desktop session.
            anyStarts = true;
        }
    }
    const QString asked =
        QStringLiteral("QT_QPA_PLATFORM (or -platform) asks for %1").arg(quoted(session.qpaPlatform));
    // Example: QT_QPA_PLATFORM=xcb with DISPLAY unset gives 'QT_QPA_PLATFORM (or -platform) asks
    // for "xcb", and DISPLAY is not set'; one name that can start, even offscreen, leaves
    // noDisplay empty.
    if (!anyStarts)
        choice.noDisplay = asked + QStringLiteral(", and ") + problems.join(QStringLiteral(" and "));
    // A list without xcb explains the lack of X11 by the user's request; one with xcb probes the X
    // display again, giving empty when it answers.
    if (!x11Named)
        choice.withoutX11 = asked;
    else
        choice.withoutX11 = x11Problem(session, probes);
    return choice;
}

bool connects(const QByteArray &socketPath) {
    sockaddr_un address{};
    // The address is zeroed first, so the path must be shorter than sun_path to keep a terminating
    // zero; a longer one counts as not answering.
    if (socketPath.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

} // namespace

DisplayPlatform::Session DisplayPlatform::Session::current(int argc, char **argv) {
    Session session;
    session.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    session.display = qgetenv("DISPLAY");
    session.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    session.sessionType = qgetenv("XDG_SESSION_TYPE");
    session.runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    // Qt reads these two arguments before the environment, with one dash or two.
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArray argument(argv[i]);
        if (argument.startsWith("--"))
            argument.remove(0, 1);
        if (argument == "-platform")
            session.qpaPlatform = argv[i + 1];
        else if (argument == "-display")
            session.display = argv[i + 1];
    }
    return session;
}

DisplayPlatform::Probes DisplayPlatform::Probes::real() {
    Probes probes;
    probes.x11Answers = [](const QByteArray &display) {
        // xcb_connect returns a connection object even when it fails, so the error is read from it
        // and it is disconnected either way.
        xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
        const bool answers = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return answers;
    };
    probes.waylandAnswers = connects;
    probes.waylandPluginInstalled = [] {
        // QT_PLUGIN_PATH folders are searched before Qt's own plugins folder; the generic Wayland
        // plugin in any of them is enough.
        QStringList folders =
            qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
        for (const QString &folder : folders)
            if (QFileInfo::exists(folder + QStringLiteral("/platforms/libqwayland-generic.so")))
                return true;
        return false;
    };
    return probes;
}

QByteArrayList DisplayPlatform::platformNames(const QByteArray &value) {
    QByteArrayList names;
    for (const QByteArray &entry : value.split(';')) {
        // Each ';' entry is cut at its first ':' and trimmed: "xcb:option; wayland;" gives xcb and
        // wayland, the empty last entry being dropped.
        const QByteArray name =
            entry.left(entry.indexOf(':') < 0 ? entry.size() : entry.indexOf(':')).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QByteArray DisplayPlatform::waylandSocket(const Session &session) {
    // Example: WAYLAND_DISPLAY=wayland-1 with XDG_RUNTIME_DIR=/run/user/1000 gives
    // /run/user/1000/wayland-1; unset in a Wayland session it gives .../wayland-0; an absolute
    // WAYLAND_DISPLAY is taken as it is, even without a runtime folder.
    if (session.waylandDisplay.startsWith('/'))
        return session.waylandDisplay;
    if (session.waylandDisplay.isEmpty() && session.sessionType != "wayland")
        return {};
    if (session.runtimeDir.isEmpty())
        return {};
    const QByteArray name =
        session.waylandDisplay.isEmpty() ? QByteArrayLiteral("wayland-0") : session.waylandDisplay;
    return session.runtimeDir + '/' + name;
}

DisplayPlatform::Choice DisplayPlatform::choose(const Session &session, Preference preference,
                                                const Probes &probes) {
    // A value made only of separators names no platform and counts as unset.
    if (!platformNames(session.qpaPlatform).isEmpty())
        return userChoice(session, probes);

    Choice choice;
    // Both sides are probed whatever the preference, so either can serve as the fallback.
    const QString x11 = x11Problem(session, probes);
    const QString wayland = waylandProblem(session, probes);
    QByteArrayList platforms;
    // Example: NativeFirst in a Wayland session with both displays answering gives "wayland;xcb";
    // X11First, or NativeFirst outside a Wayland session, gives "xcb;wayland"; a side with a
    // problem is left out.
    const bool waylandFirst = preference == Preference::NativeFirst && isWaylandSession(session);
    if (wayland.isEmpty() && waylandFirst)
        platforms.append(kWayland);
    if (x11.isEmpty())
        platforms.append(kX11);
    if (wayland.isEmpty() && !waylandFirst)
        platforms.append(kWayland);
    if (platforms.isEmpty()) {
        choice.noDisplay = x11 + QStringLiteral(" and ") + wayland;
        return choice;
    }
    choice.platforms = platforms.join(';');
    // Only X11First gets a reason for going without X11, empty when the X display answers.
    if (preference == Preference::X11First)
        choice.withoutX11 = x11;
    return choice;
}
