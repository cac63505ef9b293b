#include "platform/desktop/FloatingWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcFloatingWindow, "tindral.floatingwindow", QtInfoMsg)

#if QT_CONFIG(xcb)
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

xcb_connection_t *x11Connection() {
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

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

// The root window of the screen the program opened (DISPLAY's, as Qt's own).
xcb_window_t rootWindow(xcb_connection_t *connection) {
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; roots.rem > 0 && screen > 0; --screen)
        xcb_screen_next(&roots);
    return roots.rem > 0 ? roots.data->root : xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// A property's value as bytes, when the window has it with that type and 32- or 8-bit items.
std::optional<QByteArray> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                                   xcb_atom_t type) {
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->type != type || (reply->format != 8 && reply->format != 32))
        return std::nullopt;
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::optional<xcb_window_t> windowProperty(xcb_connection_t *connection, xcb_window_t window,
                                           xcb_atom_t name) {
    const std::optional<QByteArray> value = property(connection, window, name, XCB_ATOM_WINDOW);
    if (!value || value->size() < int(sizeof(xcb_window_t)))
        return std::nullopt;
    xcb_window_t id;
    std::memcpy(&id, value->constData(), sizeof id);
    return id;
}

// The running window manager's name, as it gives it on its check window; empty when none runs (the root's
// check window is missing, or left behind by a window manager that has ended).
QString x11WindowManager(xcb_connection_t *connection) {
    const QList<xcb_atom_t> names =
        atoms(connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"});
    if (names.size() != 3)
        return QString();
    const std::optional<xcb_window_t> check = windowProperty(connection, rootWindow(connection), names[0]);
    if (!check || windowProperty(connection, *check, names[0]) != check)
        return QString();
    return QString::fromUtf8(property(connection, *check, names[1], names[2]).value_or(QByteArray()));
}

// Sets the window's types, and its states for the window manager to read when the window is mapped; Qt adds
// its own states to these then.
void setX11Properties(QWindow *window) {
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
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

QString windowManagerName() {
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (xcb_connection_t *connection = x11Connection())
            return x11WindowManager(connection);
#endif
    return QString();
}

} // namespace

FloatingWindow::Kind FloatingWindow::kindFor(const QString &platformName, const QString &windowManager) {
    if (platformName != QLatin1String("xcb"))
        return Kind::PlacedByDesktop;
    // The window managers seen keeping a window of the types below above an active full-screen window.
    static const QStringList keepingAbove{QStringLiteral("GNOME Shell"), QStringLiteral("Mutter"),
                                          QStringLiteral("Mutter (Muffin)"), QStringLiteral("KWin"),
                                          QStringLiteral("Xfwm4")};
    if (windowManager.isEmpty() || keepingAbove.contains(windowManager))
        return Kind::AboveAll;
    return Kind::KeepsItselfAbove;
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
    , m_window(window) {
    const QString windowManager = windowManagerName();
    m_kind = kindFor(QGuiApplication::platformName(), windowManager);
    qCDebug(lcFloatingWindow) << "window manager" << windowManager << "->" << m_kind;
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    if (m_kind == Kind::KeepsItselfAbove)
        m_window->setWindowFlag(Qt::X11BypassWindowManagerHint);
    prepareNativeWindow();
    watchStacking();
    m_window->installEventFilter(this);
}

void FloatingWindow::prepareNativeWindow() {
    if (m_kind == Kind::PlacedByDesktop)
        return;
#if QT_CONFIG(xcb)
    // The window manager reads the window's types when it first maps it: the native window is made now,
    // hidden, to carry them. A window no window manager manages keeps them for compositors and the desktop's
    // XWayland, which leave the focus alone at a notification's map.
    m_window->winId();
    if (QWindow *handle = m_window->windowHandle())
        setX11Properties(handle);
#endif
}

// A window that keeps itself above hears when the window manager restacks its windows.
void FloatingWindow::watchStacking() {
    if (m_kind != Kind::KeepsItselfAbove)
        return;
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const QList<xcb_atom_t> names = atoms(connection, {"_NET_CLIENT_LIST_STACKING"});
    if (names.isEmpty())
        return;
    m_stackingAtom = names[0];
    m_root = rootWindow(connection);
    // Qt hears the root's property changes already; this asks for them, adding to whatever else the program
    // listens for there, should it not.
    const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, m_root), nullptr));
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

bool FloatingWindow::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
#if QT_CONFIG(xcb)
    if (eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    if (change->window == m_root && change->atom == m_stackingAtom)
        keepAboveLater();
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

// Where a window manager keeps its windows out of a panel across the top, an unmanaged window stands right
// under that panel too.
void FloatingWindow::keepOutOfTopPanel() {
    const QScreen *screen = m_window->screen();
    if (!screen)
        return;
    const QRect frame = m_window->geometry();
    const QRect free = screen->availableGeometry();
    if (frame.top() < free.top() && frame.bottom() >= screen->geometry().top())
        m_window->move(frame.x(), free.top());
}

// After the events that caused it: one restacking for a burst of them.
void FloatingWindow::keepAboveLater() {
    if (m_keepAbovePending)
        return;
    m_keepAbovePending = true;
    QMetaObject::invokeMethod(this, &FloatingWindow::keepAbove, Qt::QueuedConnection);
}

// Puts the window right above the topmost window the window manager manages, where one stands above it or
// another program's unmanaged window (a screen locker, a menu) stands between the two: that one stays above
// it. The program's own windows between the two stay where they are, so that its floating windows do not take
// turns.
void FloatingWindow::keepAbove() {
    m_keepAbovePending = false;
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = x11Connection();
    const auto id = xcb_window_t(m_window->internalWinId());
    if (!connection || !id || !m_window->isVisible())
        return;
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, m_root), nullptr));
    if (!tree)
        return;
    // Bottom to top.
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    const int own = int(std::find(children, children + count, id) - children);
    if (own == count)
        return;
    // From the top down to the topmost window the window manager manages, noting any other program's window
    // between that one and this.
    QList<xcb_get_window_attributes_cookie_t> attributes;
    for (int i = count - 1; i >= 0; --i)
        attributes.append(xcb_get_window_attributes(connection, children[i]));
    int topManaged = -1;
    bool coveredBetween = false;
    for (int k = 0; k < count; ++k) {
        const int i = count - 1 - k;
        if (topManaged >= 0) {
            xcb_discard_reply(connection, attributes[k].sequence);
            continue;
        }
        const ReplyPointer<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(connection, attributes[k], nullptr));
        if (!reply || reply->map_state != XCB_MAP_STATE_VIEWABLE ||
            reply->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        if (!reply->override_redirect)
            topManaged = i;
        else if (i < own && !QWidget::find(children[i]))
            coveredBetween = true;
    }
    if (topManaged < 0 || (own > topManaged && !coveredBetween))
        return;
    const uint32_t values[] = {children[topManaged], XCB_STACK_MODE_ABOVE};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(connection);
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
    case QEvent::Show:
        // Sent before the window is mapped: it is mapped where it then stands, on top of every window, and
        // goes down to its place among them right after.
        if (m_kind == Kind::KeepsItselfAbove) {
            keepOutOfTopPanel();
            keepAboveLater();
        }
        break;
    case QEvent::ZOrderChange:
        // Raised by the program: on top of every window, a screen locker's included, until put in its place.
        if (m_kind == Kind::KeepsItselfAbove)
            keepAboveLater();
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
