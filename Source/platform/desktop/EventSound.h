#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

// Sounds the program plays itself: a sound of the desktop's sound theme by its name ("alarm-clock-elapsed",
// looked up in the user's theme, then in freedesktop's) or a sound file, played through the desktop's sound
// server (PulseAudio, or PipeWire through its PulseAudio service) with libcanberra, the desktop's event-sound
// library, as an event sound: the desktop's volume for event sounds applies.
//
// A sound starts at once and plays on while the program goes on; finished() tells when it is over. Where no
// sound server answers, nothing is played and nothing fails: the program says so once on standard error, and
// again only after a sound has played meanwhile. A sound file that cannot be played (gone, not a sound) is
// told once, and the theme's sound of the same Sound plays in its place.
class EventSound : public QObject {
    Q_OBJECT

public:
    struct Sound {
        QString name; // a sound of the theme; also what plays when the file cannot
        QString file; // a sound file; empty: the theme's sound
        bool isSilent() const { return name.isEmpty() && file.isEmpty(); }
        bool operator==(const Sound &) const = default;
    };

    // The program's sounds, for as long as the application runs.
    static EventSound &shared();
    explicit EventSound(QObject *parent = nullptr);
    ~EventSound() override;

    // Starts `sound` and returns at once with its number (from 1); `description` says what it is for, as the
    // sound server lists it ("Timer ended"). A silent Sound plays nothing and is finished at once.
    quint64 play(const Sound &sound, const QString &description);
    // Stops a sound that still plays; it finishes, not played to its end.
    void cancel(quint64 sound);
    // Whether a sound of this object's is playing.
    bool isPlaying() const { return !m_playing.isEmpty(); }

Q_SIGNALS:
    // `played` is the file or the theme's sound that started (the name, or the file's path).
    void started(quint64 sound, const QString &played);
    // The sound is over: played to its end (`whole`), cancelled, or it could not play.
    void finished(quint64 sound, bool whole);

private:
    struct Context;

    // The connection to the sound server, made when first needed and again after it failed.
    bool open(QString *problem);
    void close();
    // Starts the file, else the theme's sound; libcanberra's outcome.
    int startEither(quint64 number, const Sound &sound, const QString &description, QString *played);
    int start(quint64 number, const QString &property, const QString &value, const QString &description);
    void ended(quint64 number, int error);
    void tellUnreachable(const QString &problem);

    Context *m_context = nullptr;
    quint64 m_lastSound = 0;
    QSet<quint64> m_playing;
    bool m_unreachableTold = false;
    QString m_openProblem;     // why the last connection failed
    QSet<QString> m_toldFiles; // sound files told as unplayable
};
