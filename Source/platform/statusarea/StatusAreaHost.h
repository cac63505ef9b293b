#pragma once

#include <QDBusConnection>
#include <QString>

// Who shows the desktop's status area, and whether it draws an item's text label beside its icon.
//
// XDG_CURRENT_DESKTOP alone does not tell: XFCE's panel draws labels with its indicator plugin and not with
// its own tray, and several desktops do not name themselves at all. The program that owns
// org.kde.StatusNotifierWatcher on the session bus does: its unique name gives its process
// (GetConnectionUnixProcessID), and the process its program's name (/proc/PID/comm, at most 15 characters).
// The desktop decides only where that program is not one known here.
class StatusAreaHost {
public:
    enum class Labels { Shown, NotShown, Unknown };

    // The name of the program that owns the watcher's name on bus, as the system gives it (cut to 15
    // characters); empty when no program owns it or its process cannot be told.
    static QString watcherProgram(const QDBusConnection &bus);
    // What the program that owns the watcher does with labels.
    static Labels labelsOf(const QString &watcherProgram);
    // Whether the status area shows labels: the watcher's program tells where it is known, otherwise the
    // desktop named by currentDesktop (XDG_CURRENT_DESKTOP, a list with ':'), labels being assumed.
    static bool showsLabels(const QString &watcherProgram, const QString &currentDesktop);
};
