#pragma once

#include "platform/desktop/DisplayPlatform.h"

#include <QString>
#include <QStringList>

#include <optional>

// The start of a desktop program, before its QApplication is made and just after: --help and --version are
// answered without opening anything; Qt's platform is chosen for the session (DisplayPlatform); and where no
// desktop session can be reached the program says so in one line and leaves with status 1, rather than
// letting Qt abort.
//
//     DesktopStart start(argc, argv, description);
//     if (const std::optional<int> status = start.exitStatus())
//         return *status;
//     QApplication app(argc, argv);
//     start.applicationStarted(QGuiApplication::platformName());
//
// The platform goes to Qt through QT_QPA_PLATFORM, which applicationStarted() puts back as it was, so that
// the programs this one starts choose for themselves; so does QT_XCB_NO_MITSHM, which keeps Qt's X11 windows
// from waiting on the server after each repaint. On X11 the connection is then given room for a repaint
// (DisplayConnection), for the same reason.
class DesktopStart {
public:
    struct Description {
        QString program; // the program's name, as messages begin
        QString version;
        QString help; // the whole text --help prints
        DisplayPlatform::Preference preference = DisplayPlatform::Preference::NativeFirst;
        // For a program that places its windows itself: the rest of the one line said when it runs on
        // Wayland all the same ("where the desktop places the timer windows; drag one to move it").
        QString onWayland;
    };

    // Whether the arguments ask for --help (or -h), which is answered before anything else.
    static bool asksForHelp(const QStringList &arguments);
    static bool asksForHelp(int argc, char **argv);

    // What the start comes to, for the arguments and the session given.
    struct Outcome {
        std::optional<int> exitStatus; // set: leave with it, the application is not made
        QString out;                   // for standard output
        QString err;                   // for standard error
        DisplayPlatform::Choice choice;
    };
    static Outcome decide(const QStringList &arguments, const DisplayPlatform::Session &session,
                          const Description &description, const DisplayPlatform::Probes &probes);
    // The line said once the application runs on platformName; empty when there is nothing to say.
    static QString startedLine(const QString &platformName, const DisplayPlatform::Choice &choice,
                               const Description &description);

    // Decides for this process, prints what there is to print and sets QT_QPA_PLATFORM for the start.
    DesktopStart(int argc, char **argv, Description description);
    std::optional<int> exitStatus() const { return m_outcome.exitStatus; }
    const DisplayPlatform::Choice &choice() const { return m_outcome.choice; }
    // Puts QT_QPA_PLATFORM back, widens the X connection's send buffer on X11 and says, once, what running on
    // platformName (Wayland) means for the program's windows. On X11, a broken connection to the X server
    // ends the program from then on with one line and status 1 (MessagePrefix::setEndCheck).
    void applicationStarted(const QString &platformName);

private:
    Description m_description;
    Outcome m_outcome;
    bool m_platformSet = false;
    bool m_hadPlatform = false;
    bool m_sharedMemorySet = false; // QT_XCB_NO_MITSHM set for the start
    QByteArray m_formerPlatform;
};
