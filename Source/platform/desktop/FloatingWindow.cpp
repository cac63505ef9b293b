#include "platform/desktop/FloatingWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <cstdlib>

namespace {

#if QT_CONFIG(xcb)
QList<xcb_atom_t> atoms(xcb_connection_t *connection, const QByteArrayList &names) {
    QList<xcb_intern_atom_cookie_t> cookies;
    for (const QByteArray &name : names)
        cookies.append(xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()));
    QList<xcb_atom_t> result;
    for (const xcb_intern_atom_cookie_t &cookie : cookies) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        if (reply && reply->atom != XCB_ATOM_NONE)
            result.append(reply->atom);
        std::free(reply);
    }
    return result;
}

// Sets the window's types, and its states for the window manager to read when the window is mapped; Qt adds
// its own states to these then.
void setX11Properties(QWindow *window) {
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const QList<xcb_atom_t> names = atoms(connection, {"_NET_WM_WINDOW_TYPE", "_NET_WM_STATE"});
    const QList<xcb_atom_t> types = atoms(connection, FloatingWindow::x11WindowTypes());
    const QList<xcb_atom_t> states = atoms(connection, FloatingWindow::x11States());
    if (names.size() != 2)
        return;
    const auto id = xcb_window_t(window->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, names[0], XCB_ATOM_ATOM, 32,
                        uint32_t(types.size()), types.constData());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, names[1], XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.constData());
    xcb_flush(connection);
}
#endif

} // namespace

FloatingWindow::Kind FloatingWindow::kindFor(const QString &platformName) {
    return platformName == QLatin1String("xcb") ? Kind::AboveAll : Kind::PlacedByDesktop;
}

Qt::WindowFlags FloatingWindow::windowFlags() {
    // An ordinary window, not a tool window: Qt makes a tool window the transient of an invisible leader
    // window, which some window managers hide and show with the application's other windows.
    return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
}

const QByteArrayList &FloatingWindow::x11WindowTypes() {
    static const QByteArrayList types{"_KDE_NET_WM_WINDOW_TYPE_CRITICAL_NOTIFICATION",
                                      "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_WINDOW_TYPE_UTILITY"};
    return types;
}

const QByteArrayList &FloatingWindow::x11States() {
    static const QByteArrayList states{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                       "_KDE_NET_WM_STATE_SKIP_SWITCHER"};
    return states;
}

FloatingWindow::FloatingWindow(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_kind(kindFor(QGuiApplication::platformName())) {
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    prepareNativeWindow();
    m_window->installEventFilter(this);
}

void FloatingWindow::prepareNativeWindow() {
    if (m_kind != Kind::AboveAll)
        return;
#if QT_CONFIG(xcb)
    // The window manager reads the window's types when it first maps it: the native window is made now,
    // hidden, to carry them.
    m_window->winId();
    if (QWindow *handle = m_window->windowHandle())
        setX11Properties(handle);
#endif
}

bool FloatingWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WinIdChange:
        // A native window made anew (after a change of screen, say) carries nothing of the former one.
        if (m_window->windowHandle() && m_window->internalWinId())
            prepareNativeWindow();
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        QWindow *handle = m_window->windowHandle();
        if (m_kind == Kind::PlacedByDesktop && handle && handle->startSystemMove()) {
            m_dragOffset.reset();
            return true;
        }
        m_dragOffset = mouse->globalPosition() - QPointF(m_window->pos());
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_dragOffset || !(mouse->buttons() & Qt::LeftButton))
            break;
        m_window->move((mouse->globalPosition() - *m_dragOffset).toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_dragOffset)
            break;
        m_dragOffset.reset();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
