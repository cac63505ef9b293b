#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

class QSocketNotifier;

// Tells a reader cheaply whether a file may have changed since it last looked, and tells the program when it
// did. An inotify descriptor follows the file's folder (the nearest folder above that exists while the folder
// does not) and counts every creation, write, rename and removal of the file; a reader compares changeCount()
// with the count it saw when it last read the file, and looks at the file again (stat, parse) only when the
// count has moved.
//
// No thread of its own: changeCount() takes whatever the kernel has queued with one read that never waits,
// so a reader sees a change made before it asked even when the event loop has not turned since. Where a
// QCoreApplication runs in this thread, the descriptor also sits in its event loop and changed() is emitted
// once for every batch of events that touched the file, from the event loop, never from inside
// changeCount(). When the watch cannot be set up (no inotify, or its limits reached) watching() is false and
// the reader must look at the file every time.
class FileWatch : public QObject {
    Q_OBJECT

public:
    explicit FileWatch(QString path, QObject *parent = nullptr);
    ~FileWatch() override;

    bool watching() const { return m_watch >= 0 && !m_lost; }
    uint64_t changeCount();

Q_SIGNALS:
    // The file may have other contents now (or the watch was lost: look at the file every time from now on).
    void changed();

private:
    void arm(); // watches the folder, or the nearest one above it that exists
    // Reads what the kernel has queued; whether any of it concerns the file.
    bool takeEvents();
    void listenInEventLoop();

    QByteArray m_folder;
    QByteArray m_name;
    int m_inotify = -1;
    int m_watch = -1;
    bool m_watchingFolder = false;
    bool m_lost = false;
    bool m_announcing = false; // a changed() is on its way through the event loop
    uint64_t m_changes = 0;
    QSocketNotifier *m_notifier = nullptr; // a child
};
