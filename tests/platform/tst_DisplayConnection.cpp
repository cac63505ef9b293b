// The start of a desktop program on X11 leaves its X connection room for a repaint: a picture of 100 KB (a
// few lines of a pane) queued on the socket still lets the next request through without waiting for the
// server to read it, which takes a send buffer of four times that (the kernel's rule for a Unix socket).
#include "platform/desktop/DesktopStart.h"
#include "platform/desktop/DisplayConnection.h"

#include <QGuiApplication>
#include <QtTest>

#include <sys/socket.h>
#include <xcb/xcb.h>

namespace {

// The send buffer of a connection to the same server that nobody widened.
int untouchedSendBuffer() {
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return -1;
    }
    int size = 0;
    socklen_t length = sizeof size;
    getsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_SNDBUF, &size, &length);
    xcb_disconnect(connection);
    return size;
}

} // namespace

class TestDisplayConnection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStartWidensTheXConnection() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const int widened = DisplayConnection::sendBuffer();
        QVERIFY2(widened >= 400000, qPrintable(QString::number(widened)));
        // The kernel's default, which a repaint of one wide line of a pane (51 360 bytes) already fills to
        // its quarter.
        const int untouched = untouchedSendBuffer();
        QVERIFY2(untouched > 0 && untouched < widened,
                 qPrintable(QStringLiteral("%1 against %2").arg(untouched).arg(widened)));
    }
};

int main(int argc, char **argv) {
    DesktopStart start(argc, argv,
                       {QStringLiteral("tst_DisplayConnection"), QStringLiteral("1"), QString(),
                        DisplayPlatform::Preference::X11First, QString()});
    if (const std::optional<int> status = start.exitStatus())
        return *status;
    QGuiApplication app(argc, argv);
    start.applicationStarted(QGuiApplication::platformName());
    TestDisplayConnection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DisplayConnection.moc"
