/*
 * Tests that, with the German translation in use, the menu a panel host reads from the companion
 * shows German rows, while clicking its lines puts English text on the clipboard, and that the
 * launch failure alert is German. initTestCase fixes the language, the clock, the bundle path, the
 * alert answerer and the date and time formats, then builds the host and the controller once for
 * every test. The host starts watching before the controller exists, and setup waits until one
 * item appears. Each test then sets m_now to an IC moment, opens the menu through the host, and
 * reads or clicks its entries.
 */
#include "TestPanelHost.h"
#include "menu/menuController.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/desktop/Bundle.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include "../fileSupport.h"
#include "../testSupport.h"
#include "translationSupport.h"

#include <QClipboard>
#include <QtTest>

namespace {

// The IC year every row falls in; it is the "640" that ends each main menu's first line.
constexpr int kYear = 640;

} // namespace

// The companion's menu in German, as a panel reads it from the exported menu, and what its lines copy: the
// reports and lines go into the game's chat, and stay English.
class TestMenuControllerGerman : public QObject {
    Q_OBJECT

private:
    // The clock function reads this on each call, so a test moves time by assigning it before
    // opening the menu. The starting value only governs the menu built during initTestCase.
    double m_now = 1000000000.0;
    std::unique_ptr<TestPanelHost> m_host;
    std::unique_ptr<menuController> m_controller;
    // Filled by the answerer lambda in place of showing a dialog; a test that counts alerts clears
    // it first.
    QList<AlertPanel::Alert> m_alerts;

    // Asks the host to send aboutToShow for entry 0 and then reads the layout. If that call fails
    // it returns nullopt, so the caller's QVERIFY(menu) fails instead of checking an empty layout.
    std::optional<TestPanelHost::MenuEntry> openMenu() {
        if (!m_host->aboutToShow({}, 0))
            return std::nullopt;
        return m_host->menuLayout();
    }

private Q_SLOTS:
    void initTestCase() {
        // useLanguage returns the language it settled on, so a missing German translation stops
        // the run here rather than failing every row comparison.
        QCOMPARE(TranslationSupport::useLanguage("de"), QStringLiteral("de"));
        Clock::setNowFunction([this] { return m_now; });
        // theLaunchProblemInGerman points this elsewhere and restores exactly this value.
        Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app"));
        AlertPanel::setAnswerer([this](const AlertPanel::Alert &alert) {
            m_alerts.append(alert);
            // Every alert is answered with button 1 at once, so no test waits on a dialog.
            return 1;
        });
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // These formats give the "08:08" times and the "01/01/25" dates in the expected rows;
        // other formats would change every OOC text.
        defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M"));
        defaults.setVolatileValue(QStringLiteral("NSShortDateFormatString"), QStringLiteral("%m/%d/%y"));
        QVERIFY(QDir().mkpath(UserDefaults::preferencesFolder()));
        // Clock preferences with seconds, AM/PM and the day turned off, written before the
        // controller is created.
        writeBytes(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"),
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>DisplaySeconds</key><false/><key>AppendAMPM</key><false/><key>ShowDay</key><false/>"
                   "</dict></plist>");

        m_host = std::make_unique<TestPanelHost>();
        QVERIFY(m_host->startWatcher());
        m_controller = std::make_unique<menuController>();
        m_controller->awakeFromNib();
        // Without this wait the first test could open a menu before the controller's item is
        // registered.
        QVERIFY(m_host->waitForItems(1));
    }

    // The pattern matches any text, so any warning at all fails the current test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // The moments and the English lines they stand for are those of the menuController test (worked out by
    // hand from the calendar's rules, OOC texts in UTC); the German is written from them. The game's names
    // (weekdays, seasons, signs, lunar phases, the Coliseum) stay as they are.
    void menuRows_data() {
        QTest::addColumn<int>("yearDay");
        // For example, 13 * 60 = 780 for 13:00, which menuRows splits back into 780 / 60 = 13 and
        // 780 % 60 = 0.
        QTest::addColumn<int>("minute"); // of the IC day
        QTest::addColumn<QStringList>("main");
        QTest::addColumn<QStringList>("dawnDusk");
        QTest::addColumn<QStringList>("lunar");
        QTest::addColumn<QStringList>("zodiac");

        QTest::newRow("day 26 at 13:00: the Sun up, the full moon today after its noon")
            << 26 << 13 * 60
            << QStringList{"Quarn, Tag 26 von Winter, 640",
                           "-",
                           "Dämmerung (08:08/15:52)",
                           "-",
                           "Mondkalender",
                           "-",
                           "Tierkreiskalender",
                           "-",
                           "Das Coliseum öffnet am 01/03/25 02:30",
                           "-",
                           "Beenden",
                           "-",
                           "Tindral öffnen"}
            << QStringList{"Heute:",
                           "Die Sonne ging um 08:08 auf (01/01/25 12:39)",
                           "Die Sonne geht um 15:52 unter (01/01/25 14:32)",
                           "-",
                           "Morgen:",
                           "Nächster Sonnenaufgang um 08:06 (01/01/25 18:30)",
                           "Nächster Sonnenuntergang um 15:54 (01/01/25 20:25)",
                           "-",
                           "Dämmerungsbericht kopieren"}
            << QStringList{" Full Moon. Tag 15",
                           "-",
                           "Heutiger Vollmond:",
                           "Begann um: 01/01/25 10:40",
                           "Mittag war um: 01/01/25 13:36",
                           "Endet um: 01/01/25 16:32",
                           "-",
                           "Nächster Vollmond:",
                           "Beginnt um: 01/08/25 06:56",
                           "Mittag ist um: 01/08/25 09:52",
                           "Endet um: 01/08/25 12:48",
                           "-",
                           "Mondkalender-Bericht kopieren"}
            << QStringList{"Tag 22 von Quillon The Cat", "Irwen the Healer steigt in 7 Tagen auf", "-",
                           "Tierkreiskalender-Bericht kopieren"};
        // One IC day before the first row. The sun lines of "today" are past, the day-26 times
        // show up as tomorrow's, and the full moon that is "today's" in the first row is the
        // "next" one here.
        QTest::newRow("day 25 at 19:30: after sunset, the Coliseum open, the full moon ahead")
            << 25 << 19 * 60 + 30
            << QStringList{"Pellin, Tag 25 von Winter, 640",
                           "-",
                           "Dämmerung (08:10/15:50)",
                           "-",
                           "Mondkalender",
                           "-",
                           "Tierkreiskalender",
                           "-",
                           "Das Coliseum ist jetzt offen! Wieder am 01/03/25 02:30",
                           "-",
                           "Beenden",
                           "-",
                           "Tindral öffnen"}
            << QStringList{"Heute:",
                           "Die Sonne ging um 08:10 auf (01/01/25 06:47)",
                           "Die Sonne ging um 15:50 unter (01/01/25 08:40)",
                           "-",
                           "Morgen:",
                           "Die Sonne geht um 08:08 auf (01/01/25 12:39)",
                           "Die Sonne geht um 15:52 unter (01/01/25 14:32)",
                           "-",
                           "Dämmerungsbericht kopieren"}
            << QStringList{" Waxing Gibbous. Tag 14",
                           "-",
                           "Nächster Vollmond:",
                           "Beginnt um: 01/01/25 10:40",
                           "Mittag ist um: 01/01/25 13:36",
                           "Endet um: 01/01/25 16:32",
                           "-",
                           "Übernächster Vollmond:",
                           "Beginnt um: 01/08/25 06:56",
                           "Mittag ist um: 01/08/25 09:52",
                           "Endet um: 01/08/25 12:48",
                           "-",
                           "Mondkalender-Bericht kopieren"}
            << QStringList{"Tag 21 von Quillon The Cat", "Irwen the Healer steigt in 8 Tagen auf", "-",
                           "Tierkreiskalender-Bericht kopieren"};
    }

    void menuRows() {
        QFETCH(int, yearDay);
        QFETCH(int, minute);
        // For the second row, 19 * 60 + 30 = 1170 gives hour 1170 / 60 = 19 and minute 1170 % 60 =
        // 30.
        m_now = oocAtIC(icTimeOfYearDay(kYear, yearDay, minute / 60, minute % 60, 0));
        const auto menu = openMenu();
        QVERIFY(menu);
        QTEST(menu->childTexts(), "main");
        // Separators count as children, so in the main list index 0 is the date, 2 is Dämmerung, 4
        // is Mondkalender and 6 is Tierkreiskalender.
        QTEST(menu->children[2].childTexts(), "dawnDusk");
        QTEST(menu->children[4].childTexts(), "lunar");
        QTEST(menu->children[6].childTexts(), "zodiac");
    }

    // A click on a German line copies English: the whole report, a submenu's report, or the line itself.
    // Day 26 at 13:00, as in the first row above.
    void copiesStayEnglish_data() {
        // An empty value leaves copiesStayEnglish searching the top level of the menu.
        QTest::addColumn<QString>(
            "submenu");                    // the German title of the submenu the line stands in; "" the menu
        QTest::addColumn<QString>("line"); // the German line clicked
        QTest::addColumn<QString>("copied");

        // Shared by two rows and by the full report. Its lines are joined by "\n" with no trailing
        // newline, so the full report adds its own blank lines around it.
        const QString sunReport = QStringLiteral("Today:\n"
                                                 "The Sun rose at 08:08 (01/01/25 12:39)\n"
                                                 "The Sun will fall at 15:52 (01/01/25 14:32)\n"
                                                 "\n"
                                                 "Tomorrow:\n"
                                                 "Next Sunrise will be at 08:06 (01/01/25 18:30)\n"
                                                 "Next Sunset will be at 15:54 (01/01/25 20:25)");
        QTest::newRow("Copy Dawn/Dusk Report") << "Dämmerung (08:08/15:52)"
                                               << "Dämmerungsbericht kopieren" << sunReport;
        // Clicking the submenu's title copies the same whole report as its copy entry.
        QTest::newRow("the Dawn/Dusk submenu's own line") << ""
                                                          << "Dämmerung (08:08/15:52)" << sunReport;
        QTest::newRow("a line of the Sun") << "Dämmerung (08:08/15:52)"
                                           << "Die Sonne ging um 08:08 auf (01/01/25 12:39)"
                                           << "The Sun rose at 08:08 (01/01/25 12:39)";
        QTest::newRow("the lunar day") << "Mondkalender"
                                       << " Full Moon. Tag 15"
                                       << " Full Moon. Day 15";
        QTest::newRow("a line of the full moon") << "Mondkalender"
                                                 << "Mittag war um: 01/01/25 13:36"
                                                 << "Noon was at: 01/01/25 13:36";
        QTest::newRow("Copy Zodiac Calendar Report")
            << "Tierkreiskalender"
            << "Tierkreiskalender-Bericht kopieren"
            << "Day 22 of Quillon The Cat\nIrwen the Healer rises in 7 days";
        QTest::newRow("the Coliseum's line") << ""
                                             << "Das Coliseum öffnet am 01/03/25 02:30"
                                             << "Coliseum opens at 01/03/25 02:30";
        // In the full report the sections come as date, sun, zodiac, lunar and Coliseum, each set
        // apart by a blank line. The zodiac comes before the lunar calendar, unlike in the menu.
        QTest::newRow("the first line: the full report")
            << ""
            << "Quarn, Tag 26 von Winter, 640"
            << QStringLiteral("Quarn 13:00, day 26 of Winter, day 26 of the year 640\n"
                              "\n") +
                   sunReport +
                   QStringLiteral("\n"
                                  "\n"
                                  "Day 22 of Quillon The Cat\n"
                                  "Irwen the Healer rises in 7 days\n"
                                  "\n"
                                  "Full Moon, Day 15 in the lunar cycle\n"
                                  "\n"
                                  "Today's Full Moon:\n"
                                  "Started at: 01/01/25 10:40\n"
                                  "Noon was at: 01/01/25 13:36\n"
                                  "Will end at: 01/01/25 16:32\n"
                                  "\n"
                                  "Next Full Moon:\n"
                                  "Starts at: 01/08/25 06:56\n"
                                  "Noon is at: 01/08/25 09:52\n"
                                  "Ends at: 01/08/25 12:48\n"
                                  "\n"
                                  "Coliseum opens at 01/03/25 02:30");
    }

    void copiesStayEnglish() {
        QFETCH(QString, submenu);
        QFETCH(QString, line);
        m_now = oocAtIC(icTimeOfYearDay(kYear, 26, 13, 0, 0));
        const auto menu = openMenu();
        QVERIFY(menu);
        // Points into the optional, which stays alive for the rest of this function.
        const TestPanelHost::MenuEntry *within = &*menu;
        if (!submenu.isEmpty()) {
            // Null when no entry has that title; the assertion then prints the title that was
            // sought.
            within = menu->find(submenu);
            QVERIFY2(within, qPrintable(submenu));
        }
        const TestPanelHost::MenuEntry *item = nullptr;
        // Only the direct children of `within` are searched; if several share the text, the last
        // one wins.
        for (const TestPanelHost::MenuEntry &child : within->children) {
            if (child.text == line)
                item = &child;
        }
        QVERIFY2(item, qPrintable(line));
        // Clearing first makes the wait below see this click's copy, not the previous row's.
        QGuiApplication::clipboard()->clear();
        QVERIFY(m_host->click({}, item->id));
        // The copy can land after click returns, so the clipboard is polled until it has text.
        QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
        QTEST(QGuiApplication::clipboard()->text(), "copied");
    }

    // "Tindral öffnen" where no main application lies beside the companion: the message in German.
    void theLaunchProblemInGerman() {
        // A path under the temporary folder with no application beside the companion, so launching
        // has nothing to start.
        Bundle::setMainBundlePath(
            QDir::temp().filePath(QStringLiteral("nowhere/Tindral.app/Resources/TindralMenu.app")));
        // Puts the path back however the function exits, including on an early return from a
        // failed QVERIFY.
        const auto restore = qScopeGuard([] {
            Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app"));
        });
        // Alerts from earlier tests would otherwise spoil the count of exactly one.
        m_alerts.clear();
        const auto menu = openMenu();
        QVERIFY(menu);
        const TestPanelHost::MenuEntry *open = menu->find(QStringLiteral("Tindral öffnen"));
        QVERIFY(open);
        QVERIFY(m_host->click({}, open->id));
        QTRY_COMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Tindral lässt sich nicht starten"));
        // Only the fixed German lead is compared; the error detail after "Fehler: " is left open.
        QVERIFY2(m_alerts[0].message.startsWith(QStringLiteral("Tindral wurde nicht gefunden\nFehler: ")),
                 qPrintable(m_alerts[0].message));
        QCOMPARE(m_alerts[0].defaultButton, QStringLiteral("Schade"));
    }

    void cleanupTestCase() {
        // The controller is released before the host, in reverse order of their creation.
        m_controller.reset();
        m_host.reset();
        Clock::reset();
        // With no answerer, no callback keeps using this object after the run ends.
        AlertPanel::setAnswerer({});
    }
};

// Creates the application object that the clipboard and the event loop need, and runs the slots in
// the order they are declared.
QTEST_MAIN(TestMenuControllerGerman)
#include "tst_menuControllerGerman.moc"
