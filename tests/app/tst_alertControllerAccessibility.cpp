// The Alerts page of the Timers/Alerts pane read through the accessibility bus under Xvfb, as a screen reader
// meets it, at the fixed moment of tst_alertController (OOC 1000000000).
#include "../processSupport.h"
#include "alertPartSupport.h"
#include "app/timerController.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/time/Clock.h"

#include <QApplication>
#include <QProcess>
#include <QTabWidget>
#include <QtTest>

#include <cstdlib>

namespace {

using ScriptRun = ProgramRun;

// The AT-SPI helper, run while this program's event loop answers its questions.
ScriptRun runHelper(const QStringList &arguments) {
    return runProgramAnswering(QStringLiteral("/usr/bin/python3"),
                               QStringList{QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/alertPartAtspi.py")} +
                                   arguments);
}

// The lines every reading of the page starts with, and those after the event's.
const QStringList kTable{
    "table\tAlerts\tOne row per alert. Delete or Backspace removes the selected alert.",
    "label\tEvent\t",
};
const QStringList kICTimeField{"text\tIC time\tThe IC time of day as HH:MM, 00:00 to 23:59"};
const QStringList kLunarDayField{
    "spin button\tLunar day\tThe day of the lunar cycle, 1 to 28; 15 is the full moon"};
const QStringList kAfterTheEvent{
    "label\tLead\t",
    "spin button\tLead\tReal minutes before the event, 0 to 1440",
    "filler\tRepeats\t",
    "radio button\tOnce\tThe alert turns itself off after it has been told",
    "radio button\tEvery time\tThe alert is told every time the event comes",
    "check box\tOn\tOff keeps the alert in the list without telling it",
    "label\tNote\t",
    "text\tNote\tReturn adds an alert, or changes the selected one",
    "label\tStatus\t",
    "push button\tAdd\t",
    "push button\tChange\t",
    "push button\tDelete\t",
};

} // namespace

class TestAlertControllerAccessibility : public QObject {
    Q_OBJECT

    QString m_app;

    QStringList readControls() {
        const ScriptRun run = runHelper({QStringLiteral("controls"), m_app});
        if (run.status != 0 || !run.err.isEmpty())
            return {QStringLiteral("status %1: %2").arg(run.status).arg(run.err)};
        return run.out.split(u'\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase() {
        m_app = QCoreApplication::applicationName();
        Clock::setNowFunction([] { return 1000000000.0; });
        fixUserFormats();
    }
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void theAlertsPageReadsByName() {
        writeSettings({{"alertArray", threeAlerts()}});
        timerController pane;
        pane.awakeFromNib();
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        auto *pages = pane.findChild<QTabWidget *>("oTabs");
        QCOMPARE(pages->currentIndex(), 0);

        // The page tab is pressed as a screen reader's user does.
        const ScriptRun page = runHelper({QStringLiteral("page"), m_app, QStringLiteral("Alerts")});
        QVERIFY2(page.err.isEmpty(), qPrintable(page.err));
        QCOMPARE(page.status, 0);
        QTRY_COMPARE(pages->currentIndex(), 1);

        // The picker reads as its choice, after the label that names it.
        const QString picker = QStringLiteral("combo box\t%1\tThe in-game event the alert is for");
        QCOMPARE(readControls(), kTable + QStringList{picker.arg("Sunrise")} + kAfterTheEvent);

        // The event's value is read where the event needs one.
        auto *event = pane.findChild<QComboBox *>("oEvent");
        event->setCurrentIndex(ICTime);
        QTRY_COMPARE(readControls(), (kTable + QStringList{picker.arg("IC time"), "label\tIC time\t"} +
                                      kICTimeField + kAfterTheEvent));
        event->setCurrentIndex(LunarDay);
        QTRY_COMPARE(readControls(), (kTable + QStringList{picker.arg("Lunar day"), "label\tLunar day\t"} +
                                      kLunarDayField + kAfterTheEvent));

        const QList<QPair<QString, QString>> cells{{"Event", "Coliseum opening"},
                                                   {"Lead", "60 min"},
                                                   {"Repeats", "Once"},
                                                   {"On", "On"},
                                                   {"Next alert", "09/09/01 20:42:49"}};
        for (const auto &[column, expected] : cells) {
            const ScriptRun cell = runHelper({QStringLiteral("cell"), m_app, QStringLiteral("1"), column});
            QVERIFY2(cell.err.isEmpty(), qPrintable(cell.err));
            QCOMPARE(cell.out, expected + u'\n');
        }
        const ScriptRun off =
            runHelper({QStringLiteral("cell"), m_app, QStringLiteral("2"), QStringLiteral("On")});
        QCOMPARE(off.out, QStringLiteral("Off\n"));
        QVERIFY(pane.grab().save(QCoreApplication::applicationDirPath() + "/alertPane-xvfb.png"));
    }
};

// Qt joins the accessibility bus at start only if it is there: start it before the application.
int main(int argc, char **argv) {
    if (std::system("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                    "org.a11y.Bus.GetAddress > /dev/null") != 0)
        return 1;
    QApplication app(argc, argv);
    TestAlertControllerAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_alertControllerAccessibility.moc"
