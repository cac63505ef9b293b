/*
 * Plays event sounds through a libcanberra context that is opened on first use and kept in
 * Context. play() numbers each request, starts the sound file or else the theme's event name, and
 * reconnects once when the server rather than the sound fails. Its start and end reach callers
 * only as queued signals, and m_playing holds the numbers whose end is still awaited. Warnings
 * about a file or name are given once each, and an unreachable server once until a sound starts
 * again.
 */
#include "platform/desktop/EventSound.h"

#include <QCoreApplication>
#include <QDir>

#include <canberra.h>

namespace {

// What the sound server lists the sounds under, and their kind: event sounds, whose volume the desktop sets
// apart from music and films.
constexpr char kEventRole[] = "event";

constexpr char kUnreachableMessage[] =
    "No sound can be played: the desktop's sound server does not answer (%s). Sounds are left out until it "
    "does.";
constexpr char kFileMessage[] =
    "The sound file %s cannot be played (%s); the theme's sound \"%s\" plays instead.";
constexpr char kNoFileMessage[] = "The sound file %s cannot be played (%s).";
constexpr char kNoThemeSoundMessage[] = "The sound theme has no sound \"%s\" (%s).";

// libcanberra's message is lowercased so it reads inside the sentences above.
QString problemOf(int error) {
    return QString::fromUtf8(ca_strerror(error)).toLower();
}

// The sound itself is at fault, not the way to the sound server.
bool isSoundsFault(int error) {
    // Any other code, including the CA_ERROR_NOTAVAILABLE that startEither returns when no context
    // opens, counts as the way to the server and makes play() reconnect once.
    switch (error) {
    case CA_ERROR_NOTFOUND:
    case CA_ERROR_CORRUPT:
    case CA_ERROR_NOTSUPPORTED:
    case CA_ERROR_ACCESS:
    case CA_ERROR_IO:
    case CA_ERROR_TOOBIG:
        return true;
    default:
        return false;
    }
}

} // namespace

struct EventSound::Context {
    ca_context *context = nullptr;
};

EventSound &EventSound::shared() {
    // Made on the first call only; if an application exists then, the object becomes its child.
    static EventSound *sounds = [] {
        auto *created = new EventSound;
        // Gone with the application, its sounds cancelled.
        if (QCoreApplication *application = QCoreApplication::instance())
            created->setParent(application);
        return created;
    }();
    return *sounds;
}

EventSound::EventSound(QObject *parent)
    : QObject(parent) {}

EventSound::~EventSound() {
    // Waits for libcanberra's own thread, so that no sound ends into an object that is gone.
    close();
}

// An open context is reused. problem must point to a string, written on failure; the reason is
// also kept in m_openProblem, which play() reports when m_context is null.
bool EventSound::open(QString *problem) {
    if (m_context)
        return true;
    ca_context *context = nullptr;
    int error = ca_context_create(&context);
    if (error == CA_SUCCESS) {
        const QByteArray name = QCoreApplication::applicationName().toUtf8();
        if (!name.isEmpty())
            ca_context_change_props(context, CA_PROP_APPLICATION_NAME, name.constData(), nullptr);
        error = ca_context_open(context);
    }
    if (error != CA_SUCCESS) {
        if (context)
            ca_context_destroy(context);
        *problem = problemOf(error);
        m_openProblem = *problem;
        return false;
    }
    m_context = new Context{context};
    return true;
}

// The sound's number is passed as libcanberra's id, so cancel() and the end callback use the
// number the caller holds.
int EventSound::start(quint64 number, const QString &property, const QString &value,
                      const QString &description) {
    ca_proplist *properties = nullptr;
    int error = ca_proplist_create(&properties);
    if (error != CA_SUCCESS)
        return error;
    ca_proplist_sets(properties, property.toUtf8().constData(), value.toUtf8().constData());
    ca_proplist_sets(properties, CA_PROP_MEDIA_ROLE, kEventRole);
    if (!description.isEmpty())
        ca_proplist_sets(properties, CA_PROP_EVENT_DESCRIPTION, description.toUtf8().constData());
    // Called on libcanberra's thread; the sound's end is taken on this object's. The numbers stay far below
    // 2^32.
    error = ca_context_play_full(
        m_context->context, uint32_t(number), properties,
        [](ca_context *, uint32_t id, int ended, void *userData) {
            // The callback only posts; the queued call runs ended() on the object's thread.
            auto *self = static_cast<EventSound *>(userData);
            QMetaObject::invokeMethod(
                self, [self, id, ended] { self->ended(quint64(id), ended); }, Qt::QueuedConnection);
        },
        this);
    ca_proplist_destroy(properties);
    return error;
}

quint64 EventSound::play(const Sound &sound, const QString &description) {
    // Numbers start at 1 and every call takes one, silent and failing sounds too.
    const quint64 number = ++m_lastSound;
    // Queued rather than emitted, so a caller connecting after play() returns still receives
    // finished; these numbers never enter m_playing.
    const auto endAtOnce = [this, number] {
        QMetaObject::invokeMethod(
            this, [this, number] { Q_EMIT finished(number, false); }, Qt::QueuedConnection);
        return number;
    };
    if (sound.isSilent())
        return endAtOnce();
    QString played;
    int error = startEither(number, sound, description, &played);
    // Example: the server restarted since the last sound, so the old context fails with a
    // non-sound error; close() drops it and the second attempt opens a new one.
    if (error != CA_SUCCESS && !isSoundsFault(error)) {
        // A server that went away since the last sound, or came back: connect again, once.
        close();
        error = startEither(number, sound, description, &played);
    }
    if (error != CA_SUCCESS) {
        // A fault of the sound leaves the connection open; only a server error is told and closes
        // it.
        if (!isSoundsFault(error)) {
            tellUnreachable(m_context ? problemOf(error) : m_openProblem);
            close();
        }
        return endAtOnce();
    }
    // A started sound clears the flag, so a later loss of the server is told again.
    m_unreachableTold = false;
    m_playing.insert(number);
    QMetaObject::invokeMethod(
        this, [this, number, played] { Q_EMIT started(number, played); }, Qt::QueuedConnection);
    return number;
}

// The theme's event name is tried only when the file failed for a reason of the sound's own; with
// no file, the preset CA_ERROR_NOTFOUND goes straight to the name, and with neither that code is
// returned.
int EventSound::startEither(quint64 number, const Sound &sound, const QString &description, QString *played) {
    QString problem;
    if (!open(&problem))
        return CA_ERROR_NOTAVAILABLE;
    int error = CA_ERROR_NOTFOUND;
    if (!sound.file.isEmpty()) {
        const QString file = QDir::cleanPath(sound.file);
        error = start(number, QString::fromLatin1(CA_PROP_MEDIA_FILENAME), file, description);
        *played = file;
        // m_toldFiles holds cleaned paths and theme names alike, so each is warned of once for the
        // object's life.
        if (error != CA_SUCCESS && isSoundsFault(error) && !m_toldFiles.contains(file)) {
            m_toldFiles.insert(file);
            const QString shown = QDir::toNativeSeparators(file);
            if (sound.name.isEmpty())
                qWarning(kNoFileMessage, qPrintable(shown), qPrintable(problemOf(error)));
            else
                qWarning(kFileMessage, qPrintable(shown), qPrintable(problemOf(error)),
                         qPrintable(sound.name));
        }
    }
    if (error != CA_SUCCESS && isSoundsFault(error) && !sound.name.isEmpty()) {
        error = start(number, QString::fromLatin1(CA_PROP_EVENT_ID), sound.name, description);
        *played = sound.name;
        if (error != CA_SUCCESS && isSoundsFault(error) && !m_toldFiles.contains(sound.name)) {
            m_toldFiles.insert(sound.name);
            qWarning(kNoThemeSoundMessage, qPrintable(sound.name), qPrintable(problemOf(error)));
        }
    }
    return error;
}

void EventSound::close() {
    // Does nothing when no context is open; afterwards the next open() creates a new one.
    if (!m_context)
        return;
    ca_context_destroy(m_context->context);
    delete m_context;
    m_context = nullptr;
}

void EventSound::cancel(quint64 sound) {
    // Only numbers still waiting for their end are cancelled; any other is ignored.
    if (m_context && m_playing.contains(sound))
        ca_context_cancel(m_context->context, uint32_t(sound));
}

void EventSound::ended(quint64 number, int error) {
    // remove() fails for a number that already ended or never started, so finished is emitted once
    // per started sound.
    if (!m_playing.remove(number))
        return;
    Q_EMIT finished(number, error == CA_SUCCESS);
}

void EventSound::tellUnreachable(const QString &problem) {
    if (m_unreachableTold)
        return;
    m_unreachableTold = true;
    // Not the program's fault, nor the user's: the rest goes on as it was.
    qInfo(kUnreachableMessage, qPrintable(problem));
}
