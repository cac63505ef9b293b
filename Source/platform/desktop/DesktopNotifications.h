#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <utility>

class OrgFreedesktopNotificationsInterface;
class QDBusServiceWatcher;

// Notices on the desktop through its notification server, org.freedesktop.Notifications on the session bus.
// A notice is sent without waiting for the server; its answer comes later as shown() or notShown(). With no
// server on the bus, or no bus at all, nothing fails and nothing is said: the notice is simply not shown.
//
// Of the actions a notice offers, the server reports the one the user chose ("default" is a click on the
// notice itself); actionInvoked() passes that on for this object's own notices only, and closed() when such a
// notice leaves the desktop. A notice is remembered until the server closes it (the user dismissed it, or it
// expired), and at most kMostRemembered are: a server that never closes its notices does not make a program
// that runs for months hold a growing list. The oldest is forgotten first; a click on a notice forgotten is
// not told.
//
// A notice's sound is played by the server only where the server says it plays sounds: its capabilities list
// "sound" (GNOME Shell's and MATE's do; Plasma's, dunst and xfce4-notifyd do not). The capabilities are asked
// for before the first notice with a sound, and again once another server has taken the name. Elsewhere the
// notice asks the server for silence ("suppress-sound"), and soundLeft() tells the sender to play the sound
// itself, so that it is heard once, wherever the notice goes.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    // More than a desktop keeps on screen.
    static constexpr qsizetype kMostRemembered = 100;

    // The server's "urgency" hint, sent as a byte.
    enum class Urgency : unsigned char { Low = 0, Normal = 1, Critical = 2 };

    struct Notice {
        QString appName;
        QString appIcon;      // an icon name of the theme or a file:// address; may be empty
        QString summary;      // one line
        QString body;         // may be empty
        QString desktopEntry; // the program's desktop entry without ".desktop"; empty: no hint
        // The notice's sound: a sound of the theme ("alarm-clock-elapsed"), and a sound file played instead
        // of it where the server plays files. Both empty: a silent notice.
        QString soundName;
        QString soundFile;
        // false: the sender plays the sound itself, whatever the server can do (soundLeft() says so all the
        // same).
        bool serverMayPlaySound = true;
        Urgency urgency = Urgency::Normal;
        bool defaultAction = true; // a click on the notice is reported
        // Further actions the server may show as buttons, each as its key and its label; a server that shows
        // no actions leaves them out.
        QList<std::pair<QString, QString>> actions;
        int expireTimeout = -1; // milliseconds; -1 leaves it to the server, 0 never expires
    };

    // The notices on the session bus, which it connects to at the first notify().
    static DesktopNotifications &shared();
    // The notices on a connection of the caller's.
    explicit DesktopNotifications(const QDBusConnection &connection, QObject *parent = nullptr);
    ~DesktopNotifications() override;

    static QString serviceName();
    static QString objectPath();
    static QString defaultActionKey();
    // The capability of a server that plays a notice's sound.
    static QString soundCapability();
    // The hints a notice is sent with: "urgency" (a byte), "desktop-entry" when given; "sound-name" and
    // "sound-file" when given and `serverPlaysSound`, else "suppress-sound".
    static QVariantMap hintsOf(const Notice &notice, bool serverPlaysSound);

    // Sends a notice and returns at once. The number (from 1) names this notice in the signals below.
    quint64 notify(const Notice &notice);

    // How many of this object's notices are remembered as on the desktop: shown, and neither closed nor
    // forgotten.
    qsizetype remembered() const { return m_shownNotices.size(); }

Q_SIGNALS:
    // The server shows the notice under its own id.
    void shown(quint64 notice, uint id);
    // The notice is not shown: no bus, no server, or the server refused it.
    void notShown(quint64 notice, const QString &problem);
    // The user chose an action of one of this object's notices.
    void actionInvoked(quint64 notice, const QString &actionKey);
    // One of this object's notices left the desktop; `reason` as the server gives it: 1 it expired, 2 the
    // user dismissed it, 3 it was closed by a program, 4 anything else.
    void closed(quint64 notice, uint reason);
    // The notice has a sound that its server does not play: no server, a server that plays no sounds, or a
    // notice that leaves its sound to its sender. Told after notify() has returned, as the other answers.
    void soundLeft(quint64 notice);
    // A notice shown is closed, or forgotten as the oldest of too many: no action of it is told from now on.
    void forgotten(quint64 notice);

private:
    // A notice that waits for its turn: for the answer of the question asked when it was sent, or for the
    // notices before it.
    struct Pending {
        enum class State { Asking, Send, NotShown };
        quint64 number;
        Notice notice;
        State state = State::Asking;
        bool serverPlaysSound = false;
        QString problem; // why it is not shown
    };

    DesktopNotifications();
    bool ensureConnection();
    void askCapabilities(quint64 number);
    void sendWaiting();
    void send(quint64 number, const Notice &notice, bool serverPlaysSound);
    void serverInvokedAction(uint id, const QString &actionKey);
    void serverClosed(uint id, uint reason);
    void remember(uint id, quint64 number);

    std::optional<QDBusConnection> m_connection;
    std::unique_ptr<OrgFreedesktopNotificationsInterface> m_server;
    quint64 m_lastNotice = 0;
    QHash<uint, quint64> m_shownNotices; // the server's id of each notice still on the desktop
    QDBusServiceWatcher *m_serverWatch = nullptr;
    std::optional<QStringList> m_capabilities; // of the server that holds the name now, once it answered
    QList<Pending> m_waiting; // in the order sent, while the first of them waits for the server's answer
};
