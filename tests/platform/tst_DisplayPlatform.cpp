// The choice of Qt's platform from a session's environment, and the start of a desktop program: --help,
// --version, and the one line where no desktop session can be reached.
#include "platform/desktop/DesktopStart.h"
#include "platform/desktop/DisplayPlatform.h"

#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Preference = DisplayPlatform::Preference;

// A machine where the displays named here answer and Qt's Wayland platform is installed (or not).
DisplayPlatform::Probes machine(const QByteArrayList &answering, bool waylandPlugin = true) {
    // Each probe captures its own copy of the list, so the Probes stay valid after the caller's
    // list is gone. The X11 and Wayland probes look in the same list, so a row makes one display
    // answer, the other, or both, by listing ":0", the full socket path, or both.
    DisplayPlatform::Probes probes;
    probes.x11Answers = [answering](const QByteArray &display) { return answering.contains(display); };
    probes.waylandAnswers = [answering](const QByteArray &socket) { return answering.contains(socket); };
    // The plugin probe ignores the list and returns only the flag, so a test can have the Wayland
    // socket answer while Qt's Wayland platform is missing.
    probes.waylandPluginInstalled = [waylandPlugin] { return waylandPlugin; };
    return probes;
}

// A Wayland session as a desktop starts its programs: XWayland's display :0, the compositor's wayland-0.
DisplayPlatform::Session waylandSession() {
    // qpaPlatform is left unset, so choose makes the choice itself instead of following the user's
    // own (theUsersOwnChoice sets it to take that other path).
    DisplayPlatform::Session session;
    session.display = ":0";
    session.waylandDisplay = "wayland-0";
    session.sessionType = "wayland";
    session.runtimeDir = "/run/user/1000";
    return session;
}

// No Wayland socket is named here, so only the X display ":0" is offered, whichever preference is
// given.
DisplayPlatform::Session x11Session() {
    DisplayPlatform::Session session;
    session.display = ":0";
    session.sessionType = "x11";
    session.runtimeDir = "/run/user/1000";
    return session;
}

// The probes are asked with the runtime folder joined to the socket name, so answering lists must
// hold this full path and not the bare "wayland-0".
const QByteArray kWaylandSocket = "/run/user/1000/wayland-0";

// The fields are name, version, usage text, preference and a phrase. start expects the usage and
// "name version" lines on --help and --version. startedOnWayland expects the last phrase to end
// the line after "runs on Wayland,".
const DesktopStart::Description kCompanion{QStringLiteral("TindralMenu"), QStringLiteral("1.2.3"),
                                           QStringLiteral("Usage: TindralMenu\n"), Preference::X11First,
                                           QStringLiteral("where the desktop places the timer windows")};

} // namespace

// Declaring both types as metatypes lets them be columns of the data-driven tests below.
Q_DECLARE_METATYPE(DisplayPlatform::Session)
Q_DECLARE_METATYPE(DisplayPlatform::Preference)

class TestDisplayPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The pattern "." matches every non-empty message, so any warning fails the test: choose,
    // decide and startedLine must reach their answers without logging.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // In each row, platforms is the expected Qt platform list, in order and separated by ';'.
    // withoutX11 is the reason given when the start falls to Wayland, and noDisplay is the reason
    // when nothing can start; an empty string means no message.
    void choice_data() {
        QTest::addColumn<DisplayPlatform::Session>("session");
        QTest::addColumn<Preference>("preference");
        QTest::addColumn<QByteArrayList>("answering");
        QTest::addColumn<QByteArray>("platforms");
        QTest::addColumn<QString>("withoutX11");
        QTest::addColumn<QString>("noDisplay");

        // With ":0" and the full socket path both listed, both the X11 and the Wayland probe
        // answer.
        const QByteArrayList both{":0", kWaylandSocket};
        // With both displays answering, only the preference decides the order: X11First puts xcb
        // first and NativeFirst puts wayland first.
        QTest::newRow("Wayland session: the companion takes XWayland, Wayland behind it")
            << waylandSession() << Preference::X11First << both << QByteArray("xcb;wayland") << QString()
            << QString();
        QTest::newRow("Wayland session: the main window takes Wayland, XWayland behind it")
            << waylandSession() << Preference::NativeFirst << both << QByteArray("wayland;xcb") << QString()
            << QString();
        QTest::newRow("X11 session: X11 for both")
            << x11Session() << Preference::X11First << QByteArrayList{":0"} << QByteArray("xcb") << QString()
            << QString();
        QTest::newRow("X11 session, main window")
            << x11Session() << Preference::NativeFirst << QByteArrayList{":0"} << QByteArray("xcb")
            << QString() << QString();
        // X11First with X silent still starts on Wayland. The reason goes into withoutX11 and
        // noDisplay stays empty, so the program can go on.
        QTest::newRow("XWayland out of reach: Wayland alone, and why")
            << waylandSession() << Preference::X11First << QByteArrayList{kWaylandSocket}
            << QByteArray("wayland") << QStringLiteral("the X display \":0\" does not answer") << QString();
        DisplayPlatform::Session noX = waylandSession();
        noX.display.clear();
        QTest::newRow("a Wayland session without XWayland")
            << noX << Preference::X11First << QByteArrayList{kWaylandSocket} << QByteArray("wayland")
            << QStringLiteral("DISPLAY is not set") << QString();
        // With NativeFirst and only X answering, the list is xcb alone. withoutX11 stays empty
        // because X11 is the platform in use.
        QTest::newRow("the compositor gone: XWayland is not asked for, X11 alone")
            << waylandSession() << Preference::NativeFirst << QByteArrayList{":0"} << QByteArray("xcb")
            << QString() << QString();
        DisplayPlatform::Session unnamed = waylandSession();
        unnamed.waylandDisplay.clear();
        // An empty socket name falls back to wayland-0 under the runtime folder, which is the path
        // held in both, so both displays answer.
        QTest::newRow("a Wayland session that names no socket has wayland-0")
            << unnamed << Preference::NativeFirst << both << QByteArray("wayland;xcb") << QString()
            << QString();
        DisplayPlatform::Session absolute = waylandSession();
        absolute.waylandDisplay = "/tmp/compositor";
        // A name starting with '/' is not joined to the runtime folder, so the answering list
        // holds it exactly as given.
        QTest::newRow("an absolute socket is taken as it is")
            << absolute << Preference::NativeFirst << QByteArrayList{"/tmp/compositor"}
            << QByteArray("wayland") << QString() << QString();

        // Nothing in the environment names a display, so nothing is chosen even though both would
        // answer. noDisplay joins the two reasons with " and ".
        DisplayPlatform::Session none;
        QTest::newRow("no session at all")
            << none << Preference::X11First << both << QByteArray() << QString()
            << QStringLiteral("DISPLAY is not set and WAYLAND_DISPLAY is not set");
        // Each display that is named but silent is reported with its quoted name, the X display
        // first and then the full socket path.
        QTest::newRow("neither display answers")
            << waylandSession() << Preference::X11First << QByteArrayList{} << QByteArray() << QString()
            << QStringLiteral("the X display \":0\" does not answer and the Wayland display "
                              "\"/run/user/1000/wayland-0\" does not answer");
        // Without a runtime folder the socket path cannot be formed. The reason then names
        // XDG_RUNTIME_DIR rather than a socket that does not answer, although the list would let
        // it answer.
        DisplayPlatform::Session noRuntime = waylandSession();
        noRuntime.runtimeDir.clear();
        noRuntime.display.clear();
        QTest::newRow("no runtime folder for the socket")
            << noRuntime << Preference::X11First << both << QByteArray() << QString()
            << QStringLiteral("DISPLAY is not set and XDG_RUNTIME_DIR is not set");
    }

    // canStart must be true exactly when noDisplay is empty. userChose is false in every row
    // because no row sets qpaPlatform.
    void choice() {
        QFETCH(DisplayPlatform::Session, session);
        QFETCH(Preference, preference);
        QFETCH(QByteArrayList, answering);
        QFETCH(QByteArray, platforms);
        QFETCH(QString, withoutX11);
        QFETCH(QString, noDisplay);
        const DisplayPlatform::Choice choice =
            DisplayPlatform::choose(session, preference, machine(answering));
        QCOMPARE(choice.platforms, platforms);
        QVERIFY(!choice.userChose);
        QCOMPARE(choice.withoutX11, withoutX11);
        QCOMPARE(choice.noDisplay, noDisplay);
        QCOMPARE(choice.canStart(), noDisplay.isEmpty());
    }

    // Without Qt's Wayland platform, Wayland is no way out.
    void withoutQtsWaylandPlatform() {
        // Only the Wayland socket answers and DISPLAY is unset, but the plugin is missing, so
        // noDisplay gives both reasons. In the second case X answers, and wayland is left out of
        // the list even under NativeFirst.
        DisplayPlatform::Session noX = waylandSession();
        noX.display.clear();
        const DisplayPlatform::Choice choice =
            DisplayPlatform::choose(noX, Preference::NativeFirst, machine({kWaylandSocket}, false));
        QCOMPARE(choice.noDisplay, QStringLiteral("DISPLAY is not set and Qt's Wayland platform (package "
                                                  "qt6-wayland) is not installed"));
        const DisplayPlatform::Choice withX = DisplayPlatform::choose(
            waylandSession(), Preference::NativeFirst, machine({":0", kWaylandSocket}, false));
        QCOMPARE(withX.platforms, QByteArray("xcb"));
    }

    // Each row gives the user's QT_QPA_PLATFORM value. withoutX11 is set when the value is not X11
    // or X does not answer. noDisplay is set only when xcb is the sole name and X is silent.
    void theUsersOwnChoice_data() {
        QTest::addColumn<QByteArray>("asked");
        QTest::addColumn<QByteArrayList>("answering");
        QTest::addColumn<QString>("withoutX11");
        QTest::addColumn<QString>("noDisplay");
        const QByteArrayList both{":0", kWaylandSocket};
        QTest::newRow("wayland, as asked")
            << QByteArray("wayland") << both
            << QStringLiteral("QT_QPA_PLATFORM (or -platform) asks for \"wayland\"") << QString();
        QTest::newRow("xcb, as asked") << QByteArray("xcb") << both << QString() << QString();
        // The option after ':' is cut off before the name is compared, so this row still counts as
        // xcb.
        QTest::newRow("xcb with an option") << QByteArray("xcb:foo=1") << both << QString() << QString();
        QTest::newRow("xcb out of reach: one line, not Qt's abort")
            << QByteArray("xcb") << QByteArrayList{kWaylandSocket}
            << QStringLiteral("the X display \":0\" does not answer")
            << QStringLiteral(
                   "QT_QPA_PLATFORM (or -platform) asks for \"xcb\", and the X display \":0\" does "
                   "not answer");
        // X is silent, but the list holds a later entry, so there is no noDisplay and the start
        // goes on with Qt trying that entry.
        QTest::newRow("a list of the user's own falls back as Qt does")
            << QByteArray("xcb;wayland-egl") << QByteArrayList{kWaylandSocket}
            << QStringLiteral("the X display \":0\" does not answer") << QString();
        // offscreen needs no display, so nothing answering still gives no noDisplay; only the note
        // that X11 is not used remains.
        QTest::newRow("a platform without a display")
            << QByteArray("offscreen") << QByteArrayList{}
            << QStringLiteral("QT_QPA_PLATFORM (or -platform) asks for \"offscreen\"") << QString();
    }

    // Every row shares one Wayland session whose qpaPlatform is set to the row's value.
    void theUsersOwnChoice() {
        QFETCH(QByteArray, asked);
        QFETCH(QByteArrayList, answering);
        QFETCH(QString, withoutX11);
        QFETCH(QString, noDisplay);
        DisplayPlatform::Session session = waylandSession();
        session.qpaPlatform = asked;
        const DisplayPlatform::Choice choice =
            DisplayPlatform::choose(session, Preference::X11First, machine(answering));
        QVERIFY(choice.userChose);
        // The user's value stays where it is; nothing is set over it.
        QCOMPARE(choice.platforms, QByteArray());
        QCOMPARE(choice.withoutX11, withoutX11);
        QCOMPARE(choice.noDisplay, noDisplay);
    }

    // Session::current must take the platform and display from the arguments over the variables
    // set just before. The variable is unset afterwards so later tests do not see it.
    void theCommandLineComesFirst() {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", ":0");
        // Like a C argv, the array ends in nullptr; the count of 5 passed below leaves that entry
        // out. "--platform" is given with two dashes and "-display" with one.
        const char *arguments[] = {"TindralMenu", "--platform", "wayland", "-display", ":5", nullptr};
        const DisplayPlatform::Session session =
            DisplayPlatform::Session::current(5, const_cast<char **>(arguments));
        QCOMPARE(session.qpaPlatform, QByteArray("wayland"));
        QCOMPARE(session.display, QByteArray(":5"));
        qunsetenv("QT_QPA_PLATFORM");
    }

    // As the rows show, the value is split on ';', empty entries are dropped, and each entry is
    // cut at its first ':'. For example, "wayland:foo;xcb:bar=1" gives wayland and xcb.
    void platformNames_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArrayList>("names");
        QTest::newRow("one") << QByteArray("xcb") << QByteArrayList{"xcb"};
        QTest::newRow("a list with options")
            << QByteArray("wayland:foo;xcb:bar=1") << QByteArrayList{"wayland", "xcb"};
        QTest::newRow("empty entries") << QByteArray(";;xcb;") << QByteArrayList{"xcb"};
        QTest::newRow("nothing") << QByteArray() << QByteArrayList{};
    }

    void platformNames() {
        QFETCH(QByteArray, value);
        QFETCH(QByteArrayList, names);
        QCOMPARE(DisplayPlatform::platformNames(value), names);
    }

    // The real probes, on sockets and displays of the test's own.
    void realProbes() {
        const DisplayPlatform::Probes probes = DisplayPlatform::Probes::real();
        // QTemporaryDir removes the folder when it goes out of scope, which also takes the socket
        // file made inside it.
        QTemporaryDir folder;
        const QString path = folder.path() + QStringLiteral("/wayland-test");
        // Before listen, nothing is at the path, so the probe must answer false and not wait.
        QVERIFY(!probes.waylandAnswers(QFile::encodeName(path)));
        QLocalServer server;
        // On Unix, QLocalServer listens on a Unix-domain socket at this path, which is the kind of
        // socket a compositor offers.
        QVERIFY(server.listen(path));
        QVERIFY(probes.waylandAnswers(QFile::encodeName(path)));
        // A 200-byte path is longer than a Unix socket address can hold, so the probe must refuse
        // it and not connect to a cut-short path.
        QVERIFY(!probes.waylandAnswers(QByteArray(200, 'x')));
        // No X server listens at display 7531 here.
        QVERIFY(!probes.x11Answers(":7531"));
    }

    // exitStatus -1 stands for an empty optional, where the program goes on. out and err are the
    // exact texts written to standard output and standard error.
    void start_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<DisplayPlatform::Session>("session");
        QTest::addColumn<int>("exitStatus"); // -1: the program goes on
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // --help succeeds with an empty session, so the option is handled before any display is
        // needed.
        QTest::newRow("--help, without a display")
            << QStringList{"--help"} << DisplayPlatform::Session() << 0 << "Usage: TindralMenu\n"
            << QString();
        QTest::newRow("-h") << QStringList{"-h"} << waylandSession() << 0 << "Usage: TindralMenu\n"
                            << QString();
        QTest::newRow("--version") << QStringList{"--version"} << DisplayPlatform::Session() << 0
                                   << "TindralMenu 1.2.3\n"
                                   << QString();
        // The one line is the program name, "needs a desktop session:", the noDisplay reason and a
        // full stop, with exit status 1.
        QTest::newRow("no display") << QStringList{} << DisplayPlatform::Session() << 1 << QString()
                                    << "TindralMenu: needs a desktop session: DISPLAY is not set and "
                                       "WAYLAND_DISPLAY is not set.\n";
        // An argument decide does not know, given with a reachable session, neither ends the start
        // nor writes anything.
        QTest::newRow("a session") << QStringList{"--alerts"} << waylandSession() << -1 << QString()
                                   << QString();
    }

    void start() {
        QFETCH(QStringList, arguments);
        QFETCH(DisplayPlatform::Session, session);
        QFETCH(int, exitStatus);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const DesktopStart::Outcome outcome =
            DesktopStart::decide(arguments, session, kCompanion, machine({":0", kWaylandSocket}));
        // value_or(-1) maps "no exit" onto the column's -1, so one int column covers both
        // outcomes.
        QCOMPARE(outcome.exitStatus.value_or(-1), exitStatus);
        QCOMPARE(outcome.out, out);
        QCOMPARE(outcome.err, err);
    }

    void startedOnWayland_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("withoutX11");
        QTest::addColumn<QString>("line");
        // On xcb the line is empty even with a reason set, since the program got the X11 it
        // wanted.
        QTest::newRow("on X11: nothing to say") << "xcb" << QString() << QString();
        QTest::newRow("on Wayland: why, and what it means")
            << "wayland"
            << "DISPLAY is not set"
            << "TindralMenu: DISPLAY is not set, so it runs on Wayland, where the desktop places the timer "
               "windows\n";
    }

    // The expected line is the program name, the withoutX11 reason, ", so it runs on Wayland," and
    // the description's last phrase.
    void startedOnWayland() {
        QFETCH(QString, platform);
        QFETCH(QString, withoutX11);
        QFETCH(QString, line);
        DisplayPlatform::Choice choice;
        choice.withoutX11 = withoutX11;
        QCOMPARE(DesktopStart::startedLine(platform, choice, kCompanion), line);
        // A program of ordinary windows has nothing to say on Wayland.
        DesktopStart::Description mainWindow = kCompanion;
        mainWindow.preference = Preference::NativeFirst;
        QCOMPARE(DesktopStart::startedLine(platform, choice, mainWindow), QString());
    }
};

// The GUI-less main creates no QGuiApplication, so these tests run with no display at all.
QTEST_GUILESS_MAIN(TestDisplayPlatform)
#include "tst_DisplayPlatform.moc"
