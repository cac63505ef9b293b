#pragma once

// The program's connection to its X server, as Qt's X11 platform opened it.
//
// A repaint travels to the server over that socket, as one large request for the picture and a small one
// that puts it in the window. The kernel takes a second write on a Unix socket only while less than a quarter
// of the socket's send buffer is queued; with the default buffer (208 KiB) a repaint of more than about 50 KB
// (one line of a pane, 642 x 20 pixels) fills that quarter, and the small request then waits in poll() until
// the server has read the picture: a second wake-up for every such repaint. makeRoomForRepaints() asks for a
// buffer in which a few lines fit; the kernel holds it to net.core.wmem_max (twice 208 KiB where that is left
// as it comes, which still leaves room for 100 KB).
namespace DisplayConnection {

// The send buffer asked for, in bytes.
constexpr int kSendBuffer = 1024 * 1024;

// Widens the X connection's send buffer. False when the program does not run on X11 or the socket refused.
bool makeRoomForRepaints();
// The X connection's send buffer as the kernel keeps it, in bytes; nothing (-1) without an X connection.
int sendBuffer();

} // namespace DisplayConnection
