#include "platform/desktop/EventSound.h"

#include "../soundServerSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the recording holds while something plays: freedesktop's sounds and the test's tone are far louder.
constexpr double kHeard = 50.0;

} // namespace

class TestEventSound : public QObject {
    Q_OBJECT

    TestSoundServer m_server;
    QTemporaryDir m_files;

    // Plays `sound`, and returns the loudness of what was recorded in the second after it started, and in the
    // moments before it was asked for; checks what started, and that it played to its end.
    void playAndRecord(EventSound &sounds, const EventSound::Sound &sound, const QString &expected,
                       double *before, double *after) {
        QSignalSpy started(&sounds, &EventSound::started);
        QSignalSpy finished(&sounds, &EventSound::finished);
        QVERIFY(m_server.waitForSilence(0.3));
        const qsizetype asked = m_server.frames();
        const qsizetype mark = asked - qsizetype(0.3 * TestSoundServer::kRate);
        const quint64 number = sounds.play(sound, QStringLiteral("Test"));
        QVERIFY(started.wait());
        QCOMPARE(started.first().at(0).value<quint64>(), number);
        QCOMPARE(started.first().at(1).toString(), expected);
        QVERIFY(m_server.waitFor(asked, 1.0));
        *before = m_server.loudness(mark, asked);
        *after = m_server.loudness(asked, asked + TestSoundServer::kRate);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(finished.first().at(0).value<quint64>(), number);
        QCOMPARE(finished.first().at(1).toBool(), true);
    }

private Q_SLOTS:
    void initTestCase() {
        const QString missing = TestSoundServer::missingProgram();
        if (!missing.isEmpty())
            QSKIP(
                qPrintable(missing + QStringLiteral(" is not installed (scripts/install-deps.sh --tests)")));
        QVERIFY(m_server.start());
        QVERIFY(m_server.startRecording());
        QVERIFY(TestSoundServer::writeTone(m_files.filePath(QStringLiteral("tone.wav")), 0.5));
        QFile text(m_files.filePath(QStringLiteral("notes.oga")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Tea at five.\n");
    }

    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // The sound is heard through the server: the theme's by its name, or a file; a file that cannot be played
    // is told once, and the theme's sound plays in its place.
    void theSoundIsHeard_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("warning");
        QTest::newRow("the theme's sound") << QString() << "complete" << QString();
        QTest::newRow("a sound file") << "tone.wav"
                                      << "tone.wav" << QString();
        QTest::newRow("a file that is gone: the theme's sound")
            << "gone.oga"
            << "complete"
            << "The sound file %1/gone.oga cannot be played (file or data not found); the theme's sound "
               "\"complete\" plays instead.";
        QTest::newRow("a file that is no sound: the theme's sound")
            << "notes.oga"
            << "complete"
            << "The sound file %1/notes.oga cannot be played (file or data corrupt); the theme's sound "
               "\"complete\" plays instead.";
    }

    void theSoundIsHeard() {
        QFETCH(QString, file);
        QFETCH(QString, played);
        QFETCH(QString, warning);
        EventSound sounds;
        const EventSound::Sound sound{QStringLiteral("complete"),
                                      file.isEmpty() ? QString() : m_files.filePath(file)};
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning.arg(m_files.path())));
        double before = 0.0, after = 0.0;
        playAndRecord(sounds, sound, played == QLatin1String("complete") ? played : m_files.filePath(played),
                      &before, &after);
        QCOMPARE(before, 0.0);
        QVERIFY2(after > kHeard, qPrintable(QString::number(after)));

        // Once: the next time, the same file is not spoken of again.
        QSignalSpy finished(&sounds, &EventSound::finished);
        const quint64 again = sounds.play(sound, QString());
        QVERIFY(sounds.isPlaying());
        sounds.cancel(again);
        QVERIFY(finished.wait());
    }

    // A sound cancelled stops at once, and ends not played whole.
    void cancelStopsTheSound() {
        EventSound sounds;
        QSignalSpy started(&sounds, &EventSound::started);
        QSignalSpy finished(&sounds, &EventSound::finished);
        const quint64 number = sounds.play({QStringLiteral("alarm-clock-elapsed"), QString()}, QString());
        QVERIFY(started.wait());
        QVERIFY(sounds.isPlaying());
        const qsizetype playing = m_server.frames();
        QVERIFY(m_server.waitFor(playing, 0.5));
        QVERIFY(m_server.loudness(playing, m_server.frames()) > kHeard);
        sounds.cancel(number);
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().at(0).value<quint64>(), number);
        QCOMPARE(finished.first().at(1).toBool(), false);
        QVERIFY(!sounds.isPlaying());
        // What the server had taken before it heard of the cancel plays out first.
        const qsizetype cancelled = m_server.frames() + TestSoundServer::kRate / 4;
        QVERIFY(m_server.waitFor(cancelled, 1.0));
        QCOMPARE(m_server.loudness(cancelled, cancelled + TestSoundServer::kRate), 0.0);
    }

    // A silent sound plays nothing and ends at once.
    void aSilentSoundEndsAtOnce() {
        EventSound sounds;
        QSignalSpy started(&sounds, &EventSound::started);
        QSignalSpy finished(&sounds, &EventSound::finished);
        const quint64 number = sounds.play({}, QString());
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().at(0).value<quint64>(), number);
        QCOMPARE(started.size(), 0);
    }

    // Without a sound server nothing plays and nothing fails; it is said once, and sounds come back with the
    // server, which is then spoken of again when it goes.
    void withoutAServer() {
        m_server.stopRecording();
        m_server.stop();
        g_infos.clear();
        g_testLibrary = qInstallMessageHandler(keepInfos);
        EventSound sounds;
        QSignalSpy started(&sounds, &EventSound::started);
        QSignalSpy finished(&sounds, &EventSound::finished);
        sounds.play({QStringLiteral("complete"), QString()}, QString());
        sounds.play({QStringLiteral("complete"), QString()}, QString());
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(finished[0].at(1).toBool(), false);
        QCOMPARE(finished[1].at(1).toBool(), false);
        QCOMPARE(started.size(), 0);
        const QString told =
            QStringLiteral("No sound can be played: the desktop's sound server does not answer "
                           "(not available). Sounds are left out until it does.");
        QCOMPARE(g_infos, QStringList{told});

        QVERIFY(m_server.start());
        QVERIFY(m_server.startRecording());
        double before = 0.0, after = 0.0;
        playAndRecord(sounds, {QStringLiteral("complete"), QString()}, QStringLiteral("complete"), &before,
                      &after);
        QVERIFY2(after > kHeard, qPrintable(QString::number(after)));

        m_server.stopRecording();
        m_server.stop();
        sounds.play({QStringLiteral("complete"), QString()}, QString());
        QTRY_COMPARE(finished.size(), 4);
        QCOMPARE(g_infos, (QStringList{told, told}));
        qInstallMessageHandler(g_testLibrary);
        QVERIFY(m_server.start());
        QVERIFY(m_server.startRecording());
    }
};

QTEST_GUILESS_MAIN(TestEventSound)
#include "tst_EventSound.moc"
