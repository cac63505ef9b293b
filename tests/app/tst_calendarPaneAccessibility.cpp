// The Calendar pane as a screen reader meets it, on a real X server with a real session bus, read through
// AT-SPI by readAccessibleTree.py: every day of the season is a named check box whose name carries its marks,
// and every text and picture beside the grid is named. The moment is OOC 1000000000: IC day 20 of Spring 543
// (the hand-worked table is in tst_calendarController.cpp).
#include "accessibleTreeSupport.h"
#include "app/calendarController.h"
#include "app/calendarDayCell.h"
#include "appTestSupport.h"
#include "platform/desktop/Bundle.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include "../fileSupport.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

class TestCalendarPaneAccessibility : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<calendarController> m_pane;

    // "role: name" of every accessible object of this program, or the reader's problem.
    static QStringList readTree() {
        const AccessibleTree tree = readAccessibleTree();
        return tree.problem.isEmpty() ? tree.texts() : QStringList{QStringLiteral("error: ") + tree.problem};
    }

private Q_SLOTS:
    void initTestCase() {
        Clock::setNowFunction([] { return 1000000000.0; });
        Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR));
        fixUserFormats();
        m_pane = shownPane<calendarController>();
        QVERIFY(m_pane);
    }

    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void cleanupTestCase() {
        m_pane.reset();
        Clock::reset();
    }

    void aScreenReaderReadsEveryDayWithItsMarks() {
        QVERIFY(m_pane->selectDay(543, 1, 24));
        const QStringList read = readTree();
        const QString all = read.join(QStringLiteral(" | "));

        // Ninety named days, one for each day of the season, and nothing among the texts, pictures and
        // buttons left without a name.
        QStringList days;
        for (const QString &entry : read) {
            const QString name = entry.section(QStringLiteral(": "), 1);
            const QString role = entry.section(QStringLiteral(": "), 0, 0);
            // A day is a checkable button: AT-SPI calls it a check box, checked when it is the selected day.
            if (role == QStringLiteral("check box") && name.contains(QStringLiteral(" of Spring, 543")))
                days.append(name);
            if (role == QStringLiteral("label") || role == QStringLiteral("image") ||
                role.endsWith(QStringLiteral("button")) || role == QStringLiteral("check box"))
                QVERIFY2(!name.isEmpty(),
                         qPrintable(QStringLiteral("a %1 without a name in: %2").arg(role, all)));
        }
        QVERIFY2(days.size() == 90, qPrintable(all));

        for (const char *expected : {
                 "Ostra, day 1 of Spring, 543",
                 "Pellin, day 2 of Spring, 543, Coliseum",
                 "Ostra, day 8 of Spring, 543, New Sign: Mott the Rat",
                 "Jorvac, day 20 of Spring, 543, Today",
                 "Quarn, day 24 of Spring, 543, Full Moon",
                 "Pellin, day 37 of Spring, 543, Coliseum, New Sign: Quillon The Cat",
                 "Quarn, day 80 of Spring, 543, Full Moon",
                 "Jorvac, day 90 of Spring, 543",
             })
            QVERIFY2(days.contains(QString::fromUtf8(expected)),
                     qPrintable(
                         QStringLiteral("not read: \"%1\"; read: %2").arg(QString::fromUtf8(expected), all)));

        // The season, its buttons and the selected day's lines.
        for (const char *expected : {
                 "label: Spring 543",
                 "push button: Previous season",
                 "push button: Today",
                 "push button: Next season",
                 "label: Hoven",
                 "label: Quarn",
                 "image: Full Moon, day 15",
                 "label: Quarn, day 24 of Spring, 543",
                 "label: Begins at 09/09/01 22:56:09",
                 "label: Ends at 09/10/01 04:48:09",
                 "label: Sunrise at 05:12:00 (09/10/01 00:12:25)",
                 "label: Sunset at 18:48:00 (09/10/01 03:31:53)",
                 "label: Full Moon, Day 15 in the lunar cycle",
                 "label: Day 19 of Mott the Rat",
             })
            QVERIFY2(read.contains(QString::fromUtf8(expected)),
                     qPrintable(
                         QStringLiteral("not read: \"%1\"; read: %2").arg(QString::fromUtf8(expected), all)));
    }
};

int main(int argc, char **argv) {
    // Qt speaks AT-SPI only when asked to, or when a desktop says a screen reader is running.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication application(argc, argv);
    TestCalendarPaneAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calendarPaneAccessibility.moc"
