#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>

// Which of Qt's windowing platforms a desktop program starts on, chosen from its session's environment before
// the program's QGuiApplication exists, and whether any of them can start at all.
//
// A program that places its own windows and keeps them above the others (the companion and its timer
// windows) wants X11, which in a Wayland session is XWayland: a Wayland client can neither choose where its
// windows stand nor keep them above others. A program of ordinary windows (the main window) takes Wayland
// first in a Wayland session, where its windows scale and draw as the desktop's own do.
//
// The choice is a list with a fallback, such as "xcb;wayland", of the platforms whose display answers now,
// so that a display out of reach never stops the program and Qt has nothing to complain of on the way. When
// none answers, the program says so in one line and does not start. A user who set QT_QPA_PLATFORM, or gave
// -platform, keeps that choice: it is only checked, so that a named display out of reach gets the same one
// line rather than Qt's abort.
class DisplayPlatform {
public:
    enum class Preference {
        X11First,    // xcb, then wayland: the program places its windows itself
        NativeFirst, // wayland first in a Wayland session, else xcb
    };

    // What the choice reads of the environment and of the command line.
    struct Session {
        QByteArray qpaPlatform;    // QT_QPA_PLATFORM, or the value of -platform, which Qt prefers
        QByteArray display;        // DISPLAY, or the value of -display
        QByteArray waylandDisplay; // WAYLAND_DISPLAY: a socket's name in runtimeDir, or its absolute path
        QByteArray sessionType;    // XDG_SESSION_TYPE
        QByteArray runtimeDir;     // XDG_RUNTIME_DIR

        static Session current(int argc, char **argv);
    };

    // Questions the choice asks of the machine; tests answer them.
    struct Probes {
        std::function<bool(const QByteArray &display)> x11Answers;        // an X server takes a connection
        std::function<bool(const QByteArray &socketPath)> waylandAnswers; // a compositor takes one
        std::function<bool()> waylandPluginInstalled;                     // Qt's Wayland platform is there

        static Probes real();
    };

    struct Choice {
        // The value for QT_QPA_PLATFORM while the application starts; empty when the user chose (their
        // QT_QPA_PLATFORM or -platform stays as it is) or when no platform can start.
        QByteArray platforms;
        bool userChose = false;
        // Empty when a platform can start; otherwise why none can, as the end of a sentence ("DISPLAY and
        // WAYLAND_DISPLAY are not set").
        QString noDisplay;
        // For X11First: why the program goes without X11 (empty when it has it): "DISPLAY is not set", "the
        // X display :9 does not answer".
        QString withoutX11;

        bool canStart() const { return noDisplay.isEmpty(); }
    };

    static Choice choose(const Session &session, Preference preference, const Probes &probes);

    // The Wayland socket a Wayland client of this session connects to, as libwayland finds it:
    // WAYLAND_DISPLAY (wayland-0 when unset) in XDG_RUNTIME_DIR, or WAYLAND_DISPLAY itself when it is an
    // absolute path. Empty when the session names no Wayland display (WAYLAND_DISPLAY unset outside a Wayland
    // session) or the folder is unknown.
    static QByteArray waylandSocket(const Session &session);

    // The names of the platforms in a QT_QPA_PLATFORM value ("xcb:option;wayland" gives xcb and wayland).
    static QByteArrayList platformNames(const QByteArray &value);
};
