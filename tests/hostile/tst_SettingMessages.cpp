// A notification that carries a setting gets the same answer from both programs: the companion's
// menuController and the main application's Date/Time pane each hear the same TNDUpdateTimerInterval, and
// each ends at the same period with the same line on standard error, or both keep the period they had.
#include "app/dateTimeController.h"
#include "menu/menuController.h"
#include "platform/time/Clock.h"

#include <QtTest>

#include <cmath>
#include <memory>

class TestSettingMessages : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<menuController> m_companion;
    std::unique_ptr<dateTimeController> m_pane;

    // The period each program keeps, in seconds.
    int companionPeriod() const { return m_companion->timerInterval(); }
    int panePeriod() const { return m_pane->updateInterval(); }

private Q_SLOTS:
    void initTestCase() {
        // 2001-09-09 01:46:40 UTC.
        Clock::setNowFunction([] { return 1000000000.0; });
        m_companion = std::make_unique<menuController>();
        m_pane = std::make_unique<dateTimeController>();
    }

    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Both start each row at a period of 7 s, which no row gives.
        const QVariantMap seven{{QStringLiteral("updateInterval"), 7}};
        m_companion->updateTimerInterval(seven);
        m_pane->updateTimerInterval(seven);
        QCOMPARE(companionPeriod(), 7);
        QCOMPARE(panePeriod(), 7);
    }

    void bothProgramsGiveTheSameAnswer_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("told"); // the line each program says, or nothing
        const QString key = QStringLiteral("updateInterval");
        const QString period = QStringLiteral("an integer from 1 to 86400 (seconds)");
        const QString refused =
            QStringLiteral("TNDUpdateTimerInterval refused: \"updateInterval\" %1; nothing changes");
        QTest::newRow("15") << QVariantMap{{key, 15}} << 15 << "";
        QTest::newRow("0, the default") << QVariantMap{{key, 0}} << 1 << "";
        QTest::newRow("a real, its whole part") << QVariantMap{{key, 5.9}} << 5 << "";
        QTest::newRow("a text holding a number") << QVariantMap{{key, QStringLiteral("3")}} << 3 << "";
        QTest::newRow("missing")
            << QVariantMap{} << 7
            << "TNDUpdateTimerInterval refused: it has no \"updateInterval\"; nothing changes";
        QTest::newRow("a boolean where a number is expected")
            << QVariantMap{{key, true}} << 7 << refused.arg("is a boolean, not " + period);
        QTest::newRow("a word") << QVariantMap{{key, QStringLiteral("soon")}} << 7
                                << refused.arg("is \"soon\", not " + period);
        QTest::newRow("a list") << QVariantMap{{key, QVariantList{5}}} << 7
                                << refused.arg("is a list, not " + period);
        QTest::newRow("NaN") << QVariantMap{{key, std::nan("")}} << 7
                             << refused.arg("is a real that is not a finite number, not " + period);
        QTest::newRow("below the range")
            << QVariantMap{{key, -15}} << 1
            << "TNDUpdateTimerInterval: \"updateInterval\" is -15, below 1; 1 is used";
        QTest::newRow("beyond a day")
            << QVariantMap{{key, 1000000}} << 86400
            << "TNDUpdateTimerInterval: \"updateInterval\" is 1000000, above 86400; "
               "86400 is used";
    }
    void bothProgramsGiveTheSameAnswer() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(int, period);
        QFETCH(QString, told);
        if (!told.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(told));
        m_companion->updateTimerInterval(userInfo);
        if (!told.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(told));
        m_pane->updateTimerInterval(userInfo);
        QCOMPARE(companionPeriod(), period);
        QCOMPARE(panePeriod(), period);
    }
};

QTEST_MAIN(TestSettingMessages)
#include "tst_SettingMessages.moc"
