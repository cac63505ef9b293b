#include "platform/settings/FileWatch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Everything that can give the file other contents: a write, a new file renamed over it, its removal. The
// folder's own removal or renaming ends the watch, which is then set up again.
constexpr uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Above a folder that does not exist yet: only its creation, or that of a folder on its way, matters.
constexpr uint32_t kAboveEvents = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

FileWatch::FileWatch(QString path, QObject *parent)
    : QObject(parent) {
    const QFileInfo info(path);
    m_folder = QFile::encodeName(info.absolutePath());
    m_name = QFile::encodeName(info.fileName());
    m_inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (m_inotify < 0)
        return;
    arm();
    if (m_watch >= 0)
        listenInEventLoop();
}

FileWatch::~FileWatch() {
    delete m_notifier;
    if (m_inotify >= 0)
        ::close(m_inotify);
}

void FileWatch::listenInEventLoop() {
    if (m_notifier)
        return;
    // Without an application in this thread there is no event loop to sit in: changeCount() alone follows.
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->thread() != QThread::currentThread())
        return;
    m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        if (takeEvents())
            Q_EMIT changed();
    });
}

uint64_t FileWatch::changeCount() {
    // A watch made before the application gets its place in the event loop once there is one.
    if (!m_notifier && watching())
        listenInEventLoop();
    if (watching() && takeEvents() && m_notifier && !m_announcing) {
        // The event loop's turn for these events has been taken here: it is told on the next turn instead.
        m_announcing = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_announcing = false;
                Q_EMIT changed();
            },
            Qt::QueuedConnection);
    }
    return m_changes;
}

void FileWatch::arm() {
    if (m_watch >= 0)
        inotify_rm_watch(m_inotify, m_watch);
    for (;;) {
        m_watch = inotify_add_watch(m_inotify, m_folder.constData(), kFolderEvents);
        m_watchingFolder = m_watch >= 0;
        if (m_watchingFolder)
            return;
        // The folder is not there yet (a new account): wait for it one level above, or higher still.
        QByteArray above = m_folder;
        while (m_watch < 0) {
            const qsizetype slash = above.lastIndexOf('/');
            if (slash < 0)
                return;
            above.truncate(slash > 0 ? slash : 1);
            m_watch = inotify_add_watch(m_inotify, above.constData(), kAboveEvents);
            if (above == "/")
                break;
        }
        // A folder made before that watch began would never be told of: look once more.
        if (m_watch < 0 || ::access(m_folder.constData(), F_OK) != 0)
            return;
        inotify_rm_watch(m_inotify, m_watch);
    }
}

bool FileWatch::takeEvents() {
    if (m_lost || m_inotify < 0)
        return false;
    alignas(inotify_event) char buffer[8192];
    bool rearm = false;
    bool touched = false;
    for (;;) {
        const ssize_t length = ::read(m_inotify, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            break; // EAGAIN: nothing more queued
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->wd != m_watch && !(event->mask & IN_Q_OVERFLOW))
                continue; // the last word of a watch already replaced
            if (event->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                rearm = true;
                touched = true;
            } else if (!m_watchingFolder) {
                rearm = true; // something appeared above the folder: perhaps the folder itself
            } else if (event->len > 0 && std::strcmp(event->name, m_name.constData()) == 0) {
                touched = true;
            }
        }
    }
    if (rearm) {
        const bool hadFolder = m_watchingFolder;
        arm();
        if (m_watch < 0) {
            // Nothing left to watch: readers go back to looking at the file every time.
            m_lost = true;
            if (m_notifier)
                m_notifier->setEnabled(false);
            ++m_changes;
            return true;
        }
        // A folder that has just appeared may already hold the file.
        touched = touched || (m_watchingFolder && !hadFolder);
    }
    if (touched)
        ++m_changes;
    return touched;
}
