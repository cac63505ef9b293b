#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRect>

#include <xcb/xcb.h>

class QSocketNotifier;

// An X11 window manager for tests, on connections of its own to the test's X server. It names itself as a
// real one does (_NET_SUPPORTING_WM_CHECK, _NET_WM_NAME), maps the windows that programs map, applies the
// places and the stacking they ask for, and lists the windows it manages in _NET_CLIENT_LIST_STACKING, bottom
// to top. It neither frames nor decorates a window. On the test's word it raises a window as a window manager
// raises an activated one: on top of every window the server has, the unmanaged ones included.
//
// It hears the server through the test's event loop, so a test waits for what it does with QTRY_*.
class WindowManagerStandIn : public QObject {
    Q_OBJECT

public:
    explicit WindowManagerStandIn(const QByteArray &name);
    ~WindowManagerStandIn() override;

    // Whether it took the root window's redirection: no other window manager runs.
    bool isRunning() const { return m_running; }

    // A window as large as the screen and white, of a program of its own (a full-screen game), mapped through
    // the window manager; it is viewable once managed() lists it.
    xcb_window_t mapGame();
    // An unmanaged window as large as the screen, of a program of its own (a screen locker), mapped at once
    // on top of every window.
    xcb_window_t mapLocker();
    // As a window manager raises the window the user activates.
    void raise(xcb_window_t window);
    // The part of the screen left free by panels (_NET_WORKAREA).
    void setWorkArea(const QRect &area);

    // The windows it manages, bottom to top.
    QList<xcb_window_t> managed() const { return m_managed; }
    // Every window on the screen, as the server stacks them, bottom to top.
    QList<xcb_window_t> stacking();

private:
    xcb_atom_t atom(const char *name);
    void publishStacking();
    void processEvents();
    void handle(const xcb_generic_event_t *event);
    xcb_window_t mapClientWindow(bool unmanaged);

    xcb_connection_t *m_connection;
    xcb_connection_t *m_client; // the programs whose windows it manages
    xcb_window_t m_root = XCB_WINDOW_NONE;
    QSize m_screenSize;
    xcb_window_t m_check = XCB_WINDOW_NONE;
    bool m_running = false;
    QList<xcb_window_t> m_managed;
    QSocketNotifier *m_notifier = nullptr;
};
