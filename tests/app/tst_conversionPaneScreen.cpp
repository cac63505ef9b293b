// The Conversion pane as a screen reader meets it, on a real X server with a real session bus: every field,
// button and text read through AT-SPI (readAccessibleTree.py) with its name, and a marked field read with its
// reason. The moment is fixed: OOC 999999993, IC 09:26:10 on day 110 of year 543 (worked out in
// tst_conversionController.cpp).
#include "accessibleTreeSupport.h"
#include "app/conversionController.h"
#include "appTestSupport.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include "../fileSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QtTest>

class TestConversionPaneScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<conversionController> m_pane;

    // "role: name" of every object read, and the description of each where it has one.
    struct Read {
        QStringList objects;
        QHash<QString, QString> descriptions; // by "role: name"
    };
    static Read readPane() {
        const AccessibleTree tree = readAccessibleTree();
        if (!tree.problem.isEmpty())
            qWarning("%s", qPrintable(tree.problem));
        Read read;
        for (const AccessibleObject &object : tree.objects) {
            read.objects.append(object.text());
            if (!object.description.isEmpty())
                read.descriptions.insert(object.text(), object.description);
        }
        return read;
    }

private Q_SLOTS:
    void initTestCase() {
        Clock::setNowFunction([] { return 999999993.0; });
        fixUserFormats(QStringLiteral("%Y-%m-%d"));
        m_pane = shownPane<conversionController>();
        QVERIFY(m_pane);
    }

    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void cleanupTestCase() {
        m_pane.reset();
        Clock::reset();
    }

    void aScreenReaderReadsEveryFieldAndAnswer() {
        m_pane->findChild<QLineEdit *>(QStringLiteral("realDurationField"))
            ->setText(QStringLiteral("0:11:00"));
        const Read read = readPane();
        QVERIFY(!read.objects.isEmpty());
        const QStringList unnamed = read.objects.filter(QRegularExpression(QStringLiteral(": $")));
        // Qt's own parts of a field (a spin box's inner line) may go unnamed; nothing a person works does.
        for (const QString &object : unnamed)
            QVERIFY2(!object.startsWith(QStringLiteral("label")) &&
                         !object.startsWith(QStringLiteral("push button")) &&
                         !object.startsWith(QStringLiteral("combo box")),
                     qPrintable(read.objects.join(QStringLiteral(" | "))));
        for (const char *expected : {
                 "label: Conversion",
                 "label: Real date and time:",
                 "push button: Real date and time now",
                 "label: Jorvac 09:26:10, day 20 of Spring, day 110 of the year 543",
                 "label: Year:",
                 "spin button: IC year",
                 "label: Day:",
                 "spin button: IC day",
                 "combo box: of the year", // a choice reads as its current item
                 "label: IC time:",
                 "text: IC time",
                 "push button: IC date and time now",
                 "label: That is now, 2001-09-09 01:46:33 real time.",
                 "label: IC time of day:",
                 "text: IC time of day",
                 "label: Real length:",
                 "text: Real length",
                 "label: = 0:45:00 of IC time",
                 "label: IC length:",
                 "text: IC length",
             })
            QVERIFY2(
                read.objects.contains(QString::fromUtf8(expected)),
                qPrintable(QStringLiteral("not read: \"%1\"; read: %2")
                               .arg(QString::fromUtf8(expected), read.objects.join(QStringLiteral(" | ")))));
        QCOMPARE(read.descriptions.value(QStringLiteral("text: IC time")),
                 QStringLiteral("An IC time of day, as HH:MM or HH:MM:SS"));
    }

    void aMarkedFieldIsReadWithItsReason() {
        m_pane->findChild<QComboBox *>(QStringLiteral("icDayKind"))->setCurrentIndex(2);
        m_pane->findChild<QSpinBox *>(QStringLiteral("icDayField"))->setValue(91);
        const Read read = readPane();
        QVERIFY(read.objects.contains(QStringLiteral("label: Day 91 is not a day of Spring (1 to 90)")));
        QCOMPARE(read.descriptions.value(QStringLiteral("spin button: IC day")),
                 QStringLiteral("Day 91 is not a day of Spring (1 to 90)"));
        // No answer is left from before.
        QVERIFY(!read.objects.filter(QStringLiteral("real time.")).size());
        QVERIFY(read.objects.contains(QStringLiteral("label: No answer")));
    }
};

int main(int argc, char **argv) {
    // Qt speaks AT-SPI only when asked to, or when a desktop says a screen reader is running.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication application(argc, argv);
    TestConversionPaneScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_conversionPaneScreen.moc"
