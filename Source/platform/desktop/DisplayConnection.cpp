/*
 * Reaches the socket under the xcb connection of Qt's X11 platform and sets or reads its kernel
 * send buffer; with no application, no X11 interface or no connection, both functions give their
 * failure value, false or -1.
 */
#include "platform/desktop/DisplayConnection.h"

#include <QGuiApplication>

#include <sys/socket.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

// The X connection's socket; -1 when the program does not run on X11.
int socketOfConnection() {
#if QT_CONFIG(xcb)
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return -1;
    return xcb_get_file_descriptor(x11->connection());
#else
    return -1;
#endif
}

} // namespace

bool DisplayConnection::makeRoomForRepaints() {
    const int socket = socketOfConnection();
    if (socket < 0)
        return false;
    const int size = kSendBuffer;
    return setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) == 0;
}

int DisplayConnection::sendBuffer() {
    const int socket = socketOfConnection();
    if (socket < 0)
        return -1;
    int size = 0;
    socklen_t length = sizeof size;
    // The kernel's figure may differ from kSendBuffer, so this reads what it actually keeps.
    return getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &size, &length) == 0 ? size : -1;
}
