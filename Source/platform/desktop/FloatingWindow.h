#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArrayList>
#include <QObject>
#include <QPointF>

#include <optional>

class QWidget;

// A small borderless window that floats above every other window, a full-screen game's included; stands
// where the program puts it; stays out of the task bar, the pager and the window switcher; never takes the
// focus; and moves when the user drags it by its background. Made for the companion's timer windows.
//
// On X11 (XWayland, in a Wayland session) the window manager decides which of two ways it goes:
// - Where the window manager keeps such a window above an active full-screen one (GNOME Shell and mutter,
//   Cinnamon's muffin, KWin, xfwm4), the window is one it manages, with a list of window types that each
//   reads its own way: KWin takes the first, a critical notification, which it stacks above an active
//   full-screen window and never hides with its inactive application (as it hides a utility window, Qt's kind
//   for a tool window); mutter, muffin and xfwm4 take the second, a notification, which they keep in their
//   top layer. KWin draws a window it does not manage under the ones it manages.
// - Elsewhere (openbox and marco put an active full-screen window above a window marked "above"; sway's
//   XWayland places its windows itself and draws a full-screen one over them) no window manager manages it
//   (override-redirect): it stands where the program puts it, below a panel across the top, out of every task
//   bar, and keeps itself right above the topmost window the window manager manages whenever the window
//   manager restacks them (the root window's _NET_CLIENT_LIST_STACKING changes) or the program raises it.
//   Other unmanaged windows above it (menus, a screen locker) stay above it. With no window manager running
//   yet, the window is a managed one, for the window manager that comes later.
// Either way, the window follows the pointer itself while it is dragged: KWin lets no user move a
// notification window, and every window manager tried honours a program's own move.
//
// Elsewhere (Wayland without XWayland) the desktop places the window and stacks it as it sees fit; a drag
// asks the desktop to move it (QWindow::startSystemMove).
class FloatingWindow : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    enum class Kind {
        AboveAll, // X11: managed, placed by the program, kept above full-screen windows by the window manager
        KeepsItselfAbove, // X11: unmanaged, placed by the program and kept above by itself
        PlacedByDesktop,  // Wayland and the rest: placed and stacked by the desktop
    };
    Q_ENUM(Kind)

    // windowManager: the X11 window manager's name (_NET_WM_NAME of its _NET_SUPPORTING_WM_CHECK window),
    // empty when none runs.
    static Kind kindFor(const QString &platformName, const QString &windowManager);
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

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepareNativeWindow();
    void watchStacking();
    void keepOutOfTopPanel();
    void keepAboveLater();
    void keepAbove();

    QWidget *m_window;
    Kind m_kind;
    std::optional<QPointF> m_dragOffset; // the pointer's place in the window while the window follows it
    // For a window that keeps itself above: _NET_CLIENT_LIST_STACKING and the root window that has it.
    uint32_t m_stackingAtom = 0;
    uint32_t m_root = 0;
    bool m_keepAbovePending = false;
};
