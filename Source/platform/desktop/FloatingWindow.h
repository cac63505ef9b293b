#pragma once

#include <QByteArrayList>
#include <QObject>
#include <QPointF>

#include <optional>

class QWidget;

// A small borderless window that floats above every other window, a full-screen game's included; stands
// where the program puts it; stays out of the task bar, the pager and the window switcher; never takes the
// focus; and moves when the user drags it by its background. Made for the companion's timer windows.
//
// On X11 (XWayland, in a Wayland session) it is a window that the window manager manages, with a list of
// window types that each reads its own way: KWin takes the first, a critical notification, which it stacks
// above an active full-screen window and never hides with its inactive application (as it hides a utility
// window, Qt's kind for a tool window); mutter and xfwm4 take the second, a notification, which they keep in
// their top layer. KWin lets no user move such a window, so the window follows the pointer itself while it
// is dragged: every window manager tried honours a program's own move. A window that no window manager
// manages (override-redirect) was the other way: KWin's X11 stacking puts it under the windows it manages,
// and its own view of the desktop does not list it.
//
// Elsewhere (Wayland without XWayland) the desktop places the window and stacks it as it sees fit; a drag
// asks the desktop to move it (QWindow::startSystemMove).
class FloatingWindow : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        AboveAll,        // X11: placed by the program, above full-screen windows
        PlacedByDesktop, // Wayland and the rest: placed and stacked by the desktop
    };
    Q_ENUM(Kind)

    static Kind kindFor(const QString &platformName);
    // The flags to make the window with.
    static Qt::WindowFlags windowFlags();
    // On X11: its _NET_WM_WINDOW_TYPE list, first choice first, and the _NET_WM_STATE entries it adds to Qt's
    // own (_NET_WM_STATE_ABOVE, from Qt::WindowStaysOnTopHint): out of the task bar, the pager and KWin's
    // window switcher.
    static const QByteArrayList &x11WindowTypes();
    static const QByteArrayList &x11States();

    // Makes `window`, a top-level widget made with windowFlags() and not yet shown, float; the object is the
    // window's child and lives as long as it.
    explicit FloatingWindow(QWidget *window);

    Kind kind() const { return m_kind; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepareNativeWindow();

    QWidget *m_window;
    Kind m_kind;
    std::optional<QPointF> m_dragOffset; // the pointer's place in the window while the window follows it
};
