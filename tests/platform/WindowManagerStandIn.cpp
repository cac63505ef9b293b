/*
 * Acts as a bare window manager on one X connection, while a second connection plays the programs
 * whose windows the tests map. The constructor claims substructure redirection on the root,
 * publishes a check window and its name, then ties the connection's socket to the Qt event loop.
 * From then on processEvents drains queued events into handle, which grants map and configure
 * requests and keeps m_managed (bottom to top) mirrored into _NET_CLIENT_LIST_STACKING through
 * publishStacking. Public calls that wait on the server end in processEvents. m_running decides
 * whether the destructor clears the root's properties.
 */
#include "WindowManagerStandIn.h"

#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>

WindowManagerStandIn::WindowManagerStandIn(const QByteArray &name)
    : m_connection(xcb_connect(nullptr, nullptr))
    , m_client(xcb_connect(nullptr, nullptr)) {
    // Construction stops here with m_running false; xcb_connect returns a connection object even
    // when it fails, so the destructor still disconnects both.
    if (xcb_connection_has_error(m_connection) || xcb_connection_has_error(m_client))
        return;
    // Only the first screen is used; m_screenSize later sizes the client windows so they cover it.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_root = screen->root;
    m_screenSize = QSize(screen->width_in_pixels, screen->height_in_pixels);

    // Only one client can redirect the root's children: the error says another window manager runs.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request and xcb_request_check make a round trip, so any refusal is known before
    // anything else is set up; the returned error belongs to the caller and is freed.
    xcb_generic_error_t *error = xcb_request_check(
        m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &events));
    if (error) {
        std::free(error);
        return;
    }
    m_running = true;

    // An unmapped 1x1 window placed off screen; the root and the window both name it in
    // _NET_SUPPORTING_WM_CHECK, and it carries the given name.
    m_check = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_check, m_root, -100, -100, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, check, XCB_ATOM_WINDOW, 32, 1, &m_check);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_check, check, XCB_ATOM_WINDOW, 32, 1,
                        &m_check);
    // The length counts bytes in format 8, so a five-byte name is written as 5 units.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_check, atom("_NET_WM_NAME"),
                        atom("UTF8_STRING"), 8, uint32_t(name.size()), name.constData());
    // m_managed is still empty, so this publishes a list of zero windows.
    publishStacking();

    // The notifier fires only when bytes arrive on the socket; the direct call handles events
    // already read into xcb's queue during the round trips above.
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WindowManagerStandIn::processEvents);
    processEvents();
}

WindowManagerStandIn::~WindowManagerStandIn() {
    if (m_running) {
        // What it said on the root goes with it, as it goes when a window manager ends.
        for (const char *name : {"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST_STACKING", "_NET_WORKAREA"})
            xcb_delete_property(m_connection, m_root, atom(name));
        // Only a round trip: once its reply arrives, the server has processed the deletions above.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    xcb_disconnect(m_client);
    xcb_disconnect(m_connection);
}

// Each call blocks on a round trip; a failed reply gives XCB_ATOM_NONE. Events read meanwhile stay
// queued until processEvents.
xcb_atom_t WindowManagerStandIn::atom(const char *name) {
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void WindowManagerStandIn::publishStacking() {
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_CLIENT_LIST_STACKING"),
                        XCB_ATOM_WINDOW, 32, uint32_t(m_managed.size()), m_managed.constData());
    xcb_flush(m_connection);
}

// The window is created on the client connection so that this connection's redirection applies to
// it; override-redirect 1 bypasses that, so a locker is mapped at once and never enters m_managed.
xcb_window_t WindowManagerStandIn::mapClientWindow(bool unmanaged) {
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_client)).data;
    const xcb_window_t window = xcb_generate_id(m_client);
    // The values follow the bit order of the mask: the background pixel before override-redirect.
    const uint32_t values[] = {screen->white_pixel, unmanaged ? 1u : 0u};
    xcb_create_window(m_client, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                      uint16_t(m_screenSize.width()), uint16_t(m_screenSize.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_client, window);
    // Done once the server has it: an unmanaged window is mapped then; a managed one waits for the map
    // request.
    std::free(xcb_get_input_focus_reply(m_client, xcb_get_input_focus(m_client), nullptr));
    return window;
}

xcb_window_t WindowManagerStandIn::mapGame() {
    return mapClientWindow(false);
}

xcb_window_t WindowManagerStandIn::mapLocker() {
    return mapClientWindow(true);
}

void WindowManagerStandIn::raise(xcb_window_t window) {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    // Stacking above with no sibling puts the window over every sibling, override-redirect ones
    // included; the list only moves it to the end if it is managed.
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    if (m_managed.removeOne(window))
        m_managed.append(window);
    publishStacking();
    // Waits until the restack is processed, then handles the events it caused.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    processEvents();
}

void WindowManagerStandIn::setWorkArea(const QRect &area) {
    // x, y, width and height as four 32-bit CARDINALs; QRect(0, 30, 1920, 1050) is written as 0,
    // 30, 1920, 1050.
    const uint32_t values[] = {uint32_t(area.x()), uint32_t(area.y()), uint32_t(area.width()),
                               uint32_t(area.height())};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL,
                        32, 4, values);
    xcb_flush(m_connection);
    processEvents();
}

QList<xcb_window_t> WindowManagerStandIn::stacking() {
    QList<xcb_window_t> windows;
    // The server lists the root's children bottom to top; a failed reply leaves the list empty.
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        windows = QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree));
    }
    std::free(tree);
    processEvents();
    return windows;
}

// Events read while waiting for a reply wait in xcb's queue, where the socket notifier does not see them:
// every call that waits ends here.
void WindowManagerStandIn::processEvents() {
    // Reads without blocking and frees each event after handling it; the flush sends whatever
    // requests handle queued.
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        handle(event);
        std::free(event);
    }
    xcb_flush(m_connection);
}

void WindowManagerStandIn::handle(const xcb_generic_event_t *event) {
    // Masking with 0x7f drops the bit that marks events sent by another client, so those are
    // handled too.
    switch (event->response_type & 0x7f) {
    case XCB_MAP_REQUEST: {
        const auto *request = reinterpret_cast<const xcb_map_request_event_t *>(event);
        xcb_map_window(m_connection, request->window);
        // Removing before appending keeps a window that is mapped again from appearing twice.
        m_managed.removeOne(request->window);
        m_managed.append(request->window);
        publishStacking();
        break;
    }
    case XCB_CONFIGURE_REQUEST: {
        const auto *request = reinterpret_cast<const xcb_configure_request_event_t *>(event);
        // The values in the order of their bits in the mask, as the request had them.
        uint32_t values[7];
        // Seven configurable fields, so at most seven values.
        int count = 0;
        const uint16_t mask = request->value_mask;
        if (mask & XCB_CONFIG_WINDOW_X)
            values[count++] = uint32_t(request->x);
        if (mask & XCB_CONFIG_WINDOW_Y)
            values[count++] = uint32_t(request->y);
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            values[count++] = request->width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            values[count++] = request->height;
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
            values[count++] = request->border_width;
        if (mask & XCB_CONFIG_WINDOW_SIBLING)
            values[count++] = request->sibling;
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
            values[count++] = request->stack_mode;
        xcb_configure_window(m_connection, request->window, mask, values);
        // Only a plain raise to the top moves the window to the end of m_managed; other stacking
        // changes reach the server but leave the list as it is.
        if ((mask & XCB_CONFIG_WINDOW_STACK_MODE) && !(mask & XCB_CONFIG_WINDOW_SIBLING) &&
            request->stack_mode == XCB_STACK_MODE_ABOVE && m_managed.removeOne(request->window)) {
            m_managed.append(request->window);
            publishStacking();
        }
        break;
    }
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY: {
        // Both events start with the window the event is reported on and the window concerned.
        const auto *notify = reinterpret_cast<const xcb_unmap_notify_event_t *>(event);
        // removeOne returns false for a window that is not managed, so only a change to the list
        // republishes it.
        if (m_managed.removeOne(notify->window))
            publishStacking();
        break;
    }
    default:
        break;
    }
}
