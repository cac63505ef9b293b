// The program's messages on standard error: each line begins with the program's name, and a flood of one
// warning says one line a minute with a count of the rest. The minute is read on a monotonic clock the test
// sets; what the handler writes is read back from standard error itself.
#include "platform/time/Clock.h"
#include "platform/desktop/MessagePrefix.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>

#include <unistd.h>

namespace {

// Standard error, sent to a file of its own while the object lives.
class StandardError {
public:
    StandardError() {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        if (m_file.open())
            ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardError() { restore(); }

    // What was written since, standard error given back.
    QString taken() {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

// A warning of the kind a flood of bad bus messages gives.
constexpr char kRefused[] =
    "A notification from :1.7 was refused: its arguments are (s), not a name and a dictionary (sa{sv}).";

} // namespace

class TestMessagePrefix : public QObject {
    Q_OBJECT

    QtMessageHandler m_testHandler = nullptr;
    double m_now = 5000.0;

private Q_SLOTS:
    void init() {
        m_testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(m_testHandler);
        Clock::setMonotonicFunction([this] { return m_now; });
        MessagePrefix::install(QStringLiteral("tst"));
    }

    void cleanup() {
        // Nothing held back passes into the next case.
        StandardError err;
        MessagePrefix::tellHeldBack();
        err.taken();
        qInstallMessageHandler(m_testHandler);
        Clock::reset();
        m_now += 1000.0;
    }

    // 1000 within a minute: the first, then when the minute is over, the count of the 999 others with the
    // text of the last one. The next after the minute is said again, and starts a minute of its own.
    void floodOfOneWarningSaysOneLineAndACount() {
        StandardError err;
        const double first = m_now;
        for (int i = 0; i < 1000; ++i) {
            m_now = first + i * 0.05; // the last at 49.95 s
            qWarning("%s", kRefused);
        }
        m_now = first + 59.5; // still within the first one's minute
        qWarning("The settings file is damaged.");
        m_now = first + 60.0;
        qWarning("%s", kRefused);
        QCOMPARE(err.taken(), QStringLiteral("tst: %1\n"
                                             "tst: The settings file is damaged.\n"
                                             "tst: 999 more times in the last minute: %1\n"
                                             "tst: %1\n")
                                  .arg(QLatin1String(kRefused)));
    }

    // Warnings that differ in their numbers only are one flood; others are said at once, and so are debug and
    // info messages, the program's own chatter asked for, however often they come.
    void warningsAlikeButForNumbersAreOne() {
        StandardError err;
        qWarning("The settings file's \"timerArray\" entry 3 cannot be read.");
        qInfo("Refreshed.");
        qWarning("The settings file's \"timerArray\" entry 17 cannot be read.");
        qDebug("Refreshed.");
        qWarning("A notification from :1.12 was refused.");
        qInfo("Refreshed.");
        qWarning("The settings file's \"timerArray\" entry 250 cannot be read.");
        qWarning("A notification from :1.9 was refused.");
        qCritical("The settings file's \"alertArray\" entry 2 cannot be read.");
        m_now += 60.0;
        MessagePrefix::tellHeldBack();
        QCOMPARE(err.taken(),
                 QStringLiteral("tst: The settings file's \"timerArray\" entry 3 cannot be read.\n"
                                "tst: Refreshed.\n"
                                "tst: Refreshed.\n"
                                "tst: A notification from :1.12 was refused.\n"
                                "tst: Refreshed.\n"
                                "tst: The settings file's \"alertArray\" entry 2 cannot be read.\n"
                                "tst: 2 more times in the last minute: The settings file's \"timerArray\" "
                                "entry 250 cannot be read.\n"
                                "tst: 1 more times in the last minute: A notification from :1.9 was "
                                "refused.\n"));
    }

    // A flood of warnings each unlike the others: the first 100 are said, the rest counted in one line.
    void moreThanAHundredDifferentWarnings() {
        StandardError err;
        QString expected;
        for (int i = 0; i < 130; ++i) {
            // "warning aa", "warning ab", ...: unlike each other, without a number.
            const QString text =
                QStringLiteral("warning %1%2").arg(QChar(u'a' + i / 26), QChar(u'a' + i % 26));
            qWarning("%s", qPrintable(text));
            if (i < 100)
                expected += QStringLiteral("tst: %1\n").arg(text);
        }
        m_now += 60.0;
        qWarning("The settings file is damaged.");
        expected += QStringLiteral("tst: 30 other warnings in the last minute were not shown\n"
                                   "tst: The settings file is damaged.\n");
        QCOMPARE(err.taken(), expected);
    }

    // Once the program is past saving (its X display gone), the message Qt says then, a fatal one that would
    // abort with a core dump, is one line of the program's own after the counts held back, and status 1.
    void aLostDisplayEndsTheProgramWithOneLine() {
        QProcess program;
        program.start(QStringLiteral(LOST_DISPLAY_END));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
                 QStringLiteral(
                     "lostDisplayEnd: A notification from :1.40 was refused.\n"
                     "lostDisplayEnd: 2 more times in the last minute: A notification from :1.42 was "
                     "refused.\n"
                     "lostDisplayEnd: lost the X display \":7\": the connection to its server broke, so "
                     "the program ends.\n"));
    }
};

QTEST_GUILESS_MAIN(TestMessagePrefix)
#include "tst_MessagePrefix.moc"
