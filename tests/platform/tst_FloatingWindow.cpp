// The timer windows' kind as the X server holds it, read back over a connection of the test's own as a window
// manager reads it; their place among a window manager's windows, a stand-in's that raises a full-screen one;
// and a drag that moves the window where the window manager would not.
#include "WindowManagerStandIn.h"
#include "platform/desktop/FloatingWindow.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// A connection to the test's X server of its own, apart from Qt's.
class Server {
public:
    Server()
        : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~Server() { xcb_disconnect(m_connection); }
    bool isConnected() const { return xcb_connection_has_error(m_connection) == 0; }

    xcb_atom_t atom(const QByteArray &name) const {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    QByteArray nameOf(xcb_atom_t atom) const {
        xcb_get_atom_name_reply_t *reply =
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr);
        QByteArray name;
        if (reply)
            name = QByteArray(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
        return name;
    }

    // The atoms an ATOM-list property holds, by name, in order; nothing when the window has none.
    std::optional<QByteArrayList> atomList(xcb_window_t window, const QByteArray &property) const {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(property), XCB_ATOM_ATOM, 0, 64),
            nullptr);
        std::optional<QByteArrayList> names;
        if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            names = QByteArrayList();
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                names->append(nameOf(atoms[i]));
        }
        std::free(reply);
        return names;
    }

    bool hasProperty(xcb_window_t window, const QByteArray &property) const {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(property), XCB_ATOM_ANY, 0, 16),
            nullptr);
        const bool has = reply && reply->type != XCB_ATOM_NONE;
        std::free(reply);
        return has;
    }

    bool isOverrideRedirect(xcb_window_t window) const {
        xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool overrideRedirect = reply && reply->override_redirect;
        std::free(reply);
        return overrideRedirect;
    }

    // Where the window stands on the screen, as the server has it.
    QPoint placeOf(xcb_window_t window) const {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, root, 0, 0), nullptr);
        const QPoint place = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
        std::free(reply);
        return place;
    }

    // Says on the root window that a window manager moves windows for their programs (_NET_WM_MOVERESIZE), as
    // KWin says, which then moves no notification window.
    void claimWindowManagerMoves() const {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_atom_t supported[] = {atom("_NET_WM_MOVERESIZE")};
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM,
                            32, 1, supported);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
};

// Drags `window` by its background, as a person does: 100 px to the left and 50 down.
void dragLeftAndDown(QWidget *window) {
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(window, QPoint(-90, 60));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(-90, 60));
}

std::unique_ptr<QWidget> floatingWindow(const QRect &geometry) {
    auto window = std::make_unique<QWidget>(nullptr, FloatingWindow::windowFlags());
    window->setGeometry(geometry);
    new FloatingWindow(window.get());
    return window;
}

FloatingWindow::Kind kindOf(const QWidget &window) {
    const auto *floating = window.findChild<FloatingWindow *>();
    return floating ? floating->kind() : FloatingWindow::Kind::PlacedByDesktop;
}

// Waits until the X server has done everything Qt asked of it so far.
void syncWithQt() {
    xcb_connection_t *connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Whether `window` stands above `other` in the server's stacking (bottom to top); false when either is
// missing.
bool standsAbove(const QList<xcb_window_t> &stacking, xcb_window_t window, xcb_window_t other) {
    return stacking.contains(other) && stacking.indexOf(window) > stacking.indexOf(other);
}

} // namespace

class TestFloatingWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void kindForEachDesktop_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("windowManager");
        QTest::addColumn<FloatingWindow::Kind>("kind");
        const auto aboveAll = FloatingWindow::Kind::AboveAll;
        const auto itself = FloatingWindow::Kind::KeepsItselfAbove;
        QTest::newRow("GNOME Shell, through XWayland") << "xcb"
                                                       << "GNOME Shell" << aboveAll;
        QTest::newRow("mutter") << "xcb"
                                << "Mutter" << aboveAll;
        QTest::newRow("Cinnamon's muffin") << "xcb"
                                           << "Mutter (Muffin)" << aboveAll;
        QTest::newRow("KWin") << "xcb"
                              << "KWin" << aboveAll;
        QTest::newRow("xfwm4") << "xcb"
                               << "Xfwm4" << aboveAll;
        QTest::newRow("no window manager yet: the one that comes manages it") << "xcb"
                                                                              << "" << aboveAll;
        QTest::newRow("LXQt's openbox") << "xcb"
                                        << "Openbox" << itself;
        QTest::newRow("MATE's marco") << "xcb"
                                      << "Metacity (Marco)" << itself;
        QTest::newRow("sway's XWayland") << "xcb"
                                         << "wlroots wm" << itself;
        QTest::newRow("a window manager not seen yet") << "xcb"
                                                       << "Fluxbox" << itself;
        QTest::newRow("a name that only starts like a known one") << "xcb"
                                                                  << "KWin2" << itself;
        QTest::newRow("Wayland") << "wayland"
                                 << "" << FloatingWindow::Kind::PlacedByDesktop;
        QTest::newRow("Wayland through EGL") << "wayland-egl"
                                             << "" << FloatingWindow::Kind::PlacedByDesktop;
        QTest::newRow("no screen") << "offscreen"
                                   << "" << FloatingWindow::Kind::PlacedByDesktop;
    }

    void kindForEachDesktop() {
        QFETCH(QString, platform);
        QFETCH(QString, windowManager);
        QFETCH(FloatingWindow::Kind, kind);
        QCOMPARE(FloatingWindow::kindFor(platform, windowManager), kind);
    }

    void windowAsAWindowManagerReadsIt_data() {
        QTest::addColumn<QByteArray>("windowManager");
        QTest::newRow("no window manager") << QByteArray();
        QTest::newRow("KWin") << QByteArray("KWin");
        QTest::newRow("GNOME Shell") << QByteArray("GNOME Shell");
    }

    void windowAsAWindowManagerReadsIt() {
        QFETCH(QByteArray, windowManager);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        Server server;
        QVERIFY(server.isConnected());
        std::unique_ptr<WindowManagerStandIn> manager;
        if (!windowManager.isEmpty()) {
            manager = std::make_unique<WindowManagerStandIn>(windowManager);
            QVERIFY(manager->isRunning());
        }
        const auto window = floatingWindow(QRect(1000, 24, 70, 29));
        QCOMPARE(kindOf(*window), FloatingWindow::Kind::AboveAll);
        // The types are there before the window is first shown: a window manager reads them when it maps it.
        const auto id = xcb_window_t(window->winId());
        const QByteArrayList types{"_KDE_NET_WM_WINDOW_TYPE_CRITICAL_NOTIFICATION",
                                   "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_WINDOW_TYPE_UTILITY"};
        QCOMPARE(server.atomList(id, "_NET_WM_WINDOW_TYPE"), types);

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(server.atomList(id, "_NET_WM_WINDOW_TYPE"), types);
        const std::optional<QByteArrayList> states = server.atomList(id, "_NET_WM_STATE");
        QVERIFY(states);
        for (const char *state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                                  "_NET_WM_STATE_SKIP_PAGER", "_KDE_NET_WM_STATE_SKIP_SWITCHER"})
            QVERIFY2(states->contains(state), state);
        // Managed by the window manager, and tied to no other window that would hide it with its program's.
        QVERIFY(!server.isOverrideRedirect(id));
        QVERIFY(!server.hasProperty(id, "WM_TRANSIENT_FOR"));
        QCOMPARE(server.placeOf(id), QPoint(1000, 24));
        QVERIFY(!window->isActiveWindow());
        if (manager)
            QCOMPARE(manager->managed(), QList<xcb_window_t>{id});
    }

    // openbox and marco raise an active full-screen window above one marked "above"; the window then manages
    // without them, and keeps above each window they raise.
    void aboveAFullScreenWindowThatTheWindowManagerRaises_data() {
        QTest::addColumn<QByteArray>("windowManager");
        QTest::newRow("openbox") << QByteArray("Openbox");
        QTest::newRow("marco") << QByteArray("Metacity (Marco)");
        QTest::newRow("sway's XWayland") << QByteArray("wlroots wm");
    }

    void aboveAFullScreenWindowThatTheWindowManagerRaises() {
        QFETCH(QByteArray, windowManager);
        Server server;
        WindowManagerStandIn manager(windowManager);
        QVERIFY(manager.isRunning());
        const xcb_window_t game = manager.mapGame();
        QTRY_COMPARE(manager.managed(), QList<xcb_window_t>{game});

        const auto window = floatingWindow(QRect(1000, 24, 70, 29));
        QCOMPARE(kindOf(*window), FloatingWindow::Kind::KeepsItselfAbove);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto id = xcb_window_t(window->winId());
        QVERIFY(server.isOverrideRedirect(id));
        QCOMPARE(server.placeOf(id), QPoint(1000, 24));
        QVERIFY(standsAbove(manager.stacking(), id, game));

        // The player goes back to the game: the window manager raises it over every window.
        manager.raise(game);
        QTRY_VERIFY(standsAbove(manager.stacking(), id, game));
        QCOMPARE(manager.managed(), QList<xcb_window_t>{game});
        QCOMPARE(server.placeOf(id), QPoint(1000, 24));
        // It still says what it is, for compositors and for sway, which leave the focus where it is when such
        // a window comes.
        const QByteArrayList types{"_KDE_NET_WM_WINDOW_TYPE_CRITICAL_NOTIFICATION",
                                   "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_WINDOW_TYPE_UTILITY"};
        QCOMPARE(server.atomList(id, "_NET_WM_WINDOW_TYPE"), types);
    }

    // Raised by the program, the window goes above the window manager's windows, not above an unmanaged
    // window that covers them all, such as a screen locker's.
    void raisedItStaysUnderAScreenLocker() {
        WindowManagerStandIn manager("Openbox");
        QVERIFY(manager.isRunning());
        const xcb_window_t game = manager.mapGame();
        QTRY_COMPARE(manager.managed(), QList<xcb_window_t>{game});
        const auto window = floatingWindow(QRect(1000, 24, 70, 29));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto id = xcb_window_t(window->winId());
        const xcb_window_t locker = manager.mapLocker();
        QVERIFY(standsAbove(manager.stacking(), locker, id));

        window->raise();
        syncWithQt();
        QTRY_VERIFY(standsAbove(manager.stacking(), locker, id));
        QVERIFY(standsAbove(manager.stacking(), id, game));

        // Hidden and shown again: mapped on top of every window, then back under the locker.
        window->hide();
        window->show();
        syncWithQt();
        QTRY_VERIFY(standsAbove(manager.stacking(), locker, id));
        QVERIFY(standsAbove(manager.stacking(), id, game));
    }

    // Where a panel across the top keeps the window manager's windows below it, the window stands below it
    // too.
    void belowAPanelAcrossTheTop() {
        Server server;
        WindowManagerStandIn manager("Openbox");
        QVERIFY(manager.isRunning());
        manager.setWorkArea(QRect(0, 32, 1280, 768));
        QTRY_COMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 32, 1280, 768));

        const auto underPanel = floatingWindow(QRect(1000, 24, 70, 29));
        const auto belowPanel = floatingWindow(QRect(900, 100, 70, 29));
        underPanel->show();
        belowPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(underPanel.get()));
        QVERIFY(QTest::qWaitForWindowExposed(belowPanel.get()));
        QCOMPARE(server.placeOf(xcb_window_t(underPanel->winId())), QPoint(1000, 32));
        QCOMPARE(server.placeOf(xcb_window_t(belowPanel->winId())), QPoint(900, 100));

        // The panel goes, for the tests after this one.
        manager.setWorkArea(QRect(0, 0, 1280, 800));
        QTRY_COMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1280, 800));
    }

    // No window manager moves a window it does not manage: it follows the pointer itself.
    void anUnmanagedWindowMovesWhenDragged() {
        Server server;
        WindowManagerStandIn manager("Openbox");
        QVERIFY(manager.isRunning());
        const auto window = floatingWindow(QRect(1000, 24, 70, 29));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        dragLeftAndDown(window.get());
        QTRY_COMPARE(server.placeOf(xcb_window_t(window->winId())), QPoint(900, 74));
    }

    // Where the window manager says it moves windows (KWin does, and then moves no notification window), a
    // drag still moves the window: it follows the pointer itself.
    void aDragMovesTheWindowItself() {
        Server server;
        server.claimWindowManagerMoves();
        // Qt believes it once it has read the root window anew: a window of its own can then ask for a move.
        QWidget probe;
        probe.setGeometry(10, 10, 50, 50);
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        QTRY_VERIFY(probe.windowHandle()->startSystemMove());

        const auto window = floatingWindow(QRect(1000, 24, 70, 29));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        dragLeftAndDown(window.get());
        QTRY_COMPARE(server.placeOf(xcb_window_t(window->winId())), QPoint(900, 74));
    }
};

QTEST_MAIN(TestFloatingWindow)
#include "tst_FloatingWindow.moc"
