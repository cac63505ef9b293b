#pragma once

// A sound server of the test's own, and a recording of what it plays: PulseAudio with one null sink (a sound
// card that plays into nothing) in a folder of the test's own, started by the test and reached through
// PULSE_SERVER by the test and by every program it starts; parec records the sink's monitor, which carries
// exactly what the sink plays: zeros while nothing plays.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// A missing sound server is told as information, not as a warning: keepInfos(), installed as the message
// handler, keeps those in g_infos and passes every other message on to the test library's handler.
inline QStringList g_infos;
inline QtMessageHandler g_testLibrary = nullptr;

inline void keepInfos(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtInfoMsg)
        g_infos << message;
    else
        g_testLibrary(type, context, message);
}

class TestSoundServer {
public:
    // Frames a second of the recording: one channel of signed 16-bit samples.
    static constexpr int kRate = 8000;

    TestSoundServer() = default;
    TestSoundServer(const TestSoundServer &) = delete;
    TestSoundServer &operator=(const TestSoundServer &) = delete;
    ~TestSoundServer() {
        stopRecording();
        stop();
    }

    // The programs it needs, or the first that is missing.
    static QString missingProgram() {
        for (const char *program : {"pulseaudio", "parec", "pactl"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                return QString::fromLatin1(program);
        }
        return QString();
    }

    QString socket() const { return m_folder.filePath(QStringLiteral("native")); }

    // Starts the server (again, after stop()) and waits until it answers; PULSE_SERVER names it from now on.
    bool start() {
        if (!m_folder.isValid())
            return false;
        qputenv("PULSE_SERVER", "unix:" + socket().toUtf8());
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
             QStringLiteral("--high-priority=no"), QStringLiteral("--log-level=error"),
             QStringLiteral("--load=module-null-sink sink_name=test"),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket()});
        if (!m_server.waitForStarted())
            return false;
        if (!QTest::qWaitFor(
                [this] { return QFile::exists(socket()) || m_server.state() == QProcess::NotRunning; },
                20000))
            return false;
        QProcess info;
        info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return info.waitForFinished(20000) && info.exitStatus() == QProcess::NormalExit &&
               info.exitCode() == 0;
    }

    void stop() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    // Starts recording, and returns once the recording runs.
    bool startRecording() {
        m_recording.clear();
        QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput,
                         [this] { m_recording += m_recorder.readAllStandardOutput(); });
        m_recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("--device=test.monitor"), QStringLiteral("--format=s16le"),
                          QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(kRate),
                          QStringLiteral("--latency-msec=20"), QStringLiteral("--raw")});
        return m_recorder.waitForStarted() && QTest::qWaitFor([this] { return frames() > 0; }, 20000);
    }

    void stopRecording() {
        if (m_recorder.state() == QProcess::NotRunning)
            return;
        m_recorder.kill();
        m_recorder.waitForFinished();
        m_recorder.disconnect();
    }

    // The frames recorded so far.
    qsizetype frames() const { return m_recording.size() / 2; }

    // Waits until `seconds` have been recorded after frame `from`.
    bool waitFor(qsizetype from, double seconds) {
        const qsizetype until = from + qsizetype(seconds * kRate);
        return QTest::qWaitFor([&] { return frames() >= until; }, int(seconds * 1000) + 20000);
    }

    // Waits until the last `seconds` recorded are silent: what was played before, even a sound cancelled,
    // can reach the recording some time after it ended.
    bool waitForSilence(double seconds) {
        const auto span = qsizetype(seconds * kRate);
        return QTest::qWaitFor(
            [&] {
                const qsizetype now = frames();
                return now >= span && loudness(now - span, now) == 0.0;
            },
            30000);
    }

    // The loudness of the recording between two frames: its root mean square, from 0 (silence) to 32768.
    double loudness(qsizetype from, qsizetype to) const {
        to = std::min(to, frames());
        if (to <= from)
            return 0.0;
        double sum = 0.0;
        for (qsizetype i = from; i < to; ++i) {
            int16_t sample = 0;
            std::memcpy(&sample, m_recording.constData() + 2 * i, sizeof sample);
            sum += double(sample) * double(sample);
        }
        return std::sqrt(sum / double(to - from));
    }

    // A sound file of a tone, `seconds` long, as a WAV file.
    static bool writeTone(const QString &path, double seconds) {
        const int rate = 22050;
        const auto count = uint32_t(seconds * rate);
        QByteArray data;
        for (uint32_t i = 0; i < count; ++i) {
            const auto sample = int16_t(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
            data.append(reinterpret_cast<const char *>(&sample), sizeof sample);
        }
        const auto word = [](QByteArray &to, uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                to.append(char((value >> (8 * i)) & 0xff));
        };
        QByteArray file("RIFF");
        word(file, 36 + uint32_t(data.size()), 4);
        file += "WAVEfmt ";
        word(file, 16, 4);
        word(file, 1, 2); // PCM
        word(file, 1, 2); // one channel
        word(file, rate, 4);
        word(file, rate * 2, 4);
        word(file, 2, 2);
        word(file, 16, 2);
        file += "data";
        word(file, uint32_t(data.size()), 4);
        file += data;
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
    }

private:
    QTemporaryDir m_folder{QStringLiteral("/tmp/tindral-sound-XXXXXX")};
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_recording;
};
