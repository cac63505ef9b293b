// The real TindralMenu program on a real session bus and X server, read by a panel written against the
// protocols: its label, its menu at the first opening, a second start, and quitting through the menu.
#include "TestPanelHost.h"
#include "platform/bus/DistributedNotificationCenter.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// The path is fixed at build time from TINDRAL_BUNDLE_DIR; every start in these tests runs this
// binary.
const QString kCompanion = QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app/TindralMenu");

// Runs tindral-clock with --title and gives its trimmed output, or an empty string if it has not
// ended within 20 s, which the caller treats as a failure.
QString clockTitle() {
    QProcess clock;
    clock.start(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), {QStringLiteral("--title")});
    if (!clock.waitForFinished(20000))
        return {};
    return QString::fromUtf8(clock.readAllStandardOutput()).trimmed();
}

// Depth-first search of the menu tree for an entry whose text matches exactly.
bool anyEntryReads(const TestPanelHost::MenuEntry &entry, const QString &text) {
    if (entry.text == text)
        return true;
    for (const TestPanelHost::MenuEntry &child : entry.children)
        if (anyEntryReads(child, text))
            return true;
    return false;
}

} // namespace

// Qt Test runs the slots in declaration order and they share state: m_companion is started in
// initTestCase, checked by the next three tests and ended by quittingThroughTheMenu; the language
// test then starts its own processes.
class TestTindralMenuEndToEnd : public QObject {
    Q_OBJECT

private:
    TestPanelHost m_host;
    QProcess m_companion;
    // Has its own named bus connection, so the test hears the companion's broadcasts as another
    // program would.
    std::unique_ptr<DistributedNotificationCenter> m_listener;
    // The name of each notification the observer receives; tests count particular names in it.
    QStringList m_heard;

private Q_SLOTS:
    // The watcher starts before the companion so the companion's item has somewhere to register,
    // and the listener waits for the bus first so that the first TNDTurnedOn is not missed.
    void initTestCase() {
        QVERIFY(m_host.startWatcher());
        m_listener = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")));
        m_listener->addObserver({}, [this](const Notification &note) { m_heard.append(note.name); });
        QVERIFY(m_listener->waitForBus());
        // The companion's output goes into the test's own output.
        m_companion.setProcessChannelMode(QProcess::ForwardedChannels);
        m_companion.start(kCompanion);
        QVERIFY(m_companion.waitForStarted());
        QVERIFY(m_host.waitForItems(1, 20000));
        QTRY_COMPARE_WITH_TIMEOUT(m_heard.count(QStringLiteral("TNDTurnedOn")), 1, 20000);
    }

    void labelIsTheClockOfThisMoment() {
        // The label follows the clock at the companion's next tick, up to a second later; an IC minute lasts
        // under 15 real seconds, so try again should the minute turn over meanwhile.
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QString title = clockTitle();
            QVERIFY(!title.isEmpty());
            if (QTest::qWaitFor([&] { return m_host.label() == title; }, 3000))
                return;
        }
        QFAIL(qPrintable(
            QStringLiteral("the label reads '%1', the clock '%2'").arg(m_host.label(), clockTitle())));
    }

    void theFirstOpeningShowsAFilledMenu() {
        // Asking the root, id 0, about to show makes the companion fill the menu; the layout
        // fetched afterwards must have 13 top-level entries and no "Loading..." placeholder
        // anywhere.
        const auto answer = m_host.aboutToShow({}, 0);
        QVERIFY(answer);
        const auto menu = m_host.menuLayout();
        QVERIFY(menu);
        QCOMPARE(menu->children.size(), 13);
        QVERIFY(!anyEntryReads(*menu, QStringLiteral("Loading...")));
        QVERIFY(menu->children[0].text.contains(QStringLiteral(", day ")));
        QVERIFY(menu->children[4].children[0].hasIcon);
        QVERIFY(m_host.itemProperty({}, QStringLiteral("IconPixmap")));
    }

    // The second process must end normally with code 0 and be heard as a second TNDTurnedOn. The
    // first must keep running as the only registered item, with still one autostart file.
    void aSecondStartHandsOver() {
        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(kCompanion);
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_heard.count(QStringLiteral("TNDTurnedOn")), 2, 20000);
        // Syncing with the watcher first means a registration from the second process would show
        // in the count.
        QVERIFY(m_host.sync());
        QCOMPARE(m_host.registeredItems().size(), 1);
        QCOMPARE(m_companion.state(), QProcess::Running);
        const QString autostart = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart");
        QCOMPARE(QDir(autostart).entryList(QDir::Files).size(), 1);
    }

    // Quitting must end the first companion with code 0, broadcast TNDWentAway, unregister its
    // item and leave the autostart folder empty.
    void quittingThroughTheMenu() {
        const auto menu = m_host.menuLayout();
        QVERIFY(menu);
        const TestPanelHost::MenuEntry *quit = menu->find(QStringLiteral("Quit"));
        QVERIFY(quit);
        QVERIFY(m_host.click({}, quit->id));
        QVERIFY(m_companion.waitForFinished(20000));
        QCOMPARE(m_companion.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_heard.count(QStringLiteral("TNDWentAway")), 1, 20000);
        QVERIFY(m_host.waitForNoItems());
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QCOMPARE(QDir(config + QStringLiteral("/autostart")).entryList(QDir::Files).size(), 0);
        // The companion never creates the settings file.
        QVERIFY(!QFile::exists(config + QStringLiteral("/Tindral.plist")));
    }

    // The program speaks the desktop's language, or the one the settings choose, from its start: the menu as
    // the panel reads it. Each row starts it anew and quits it through its own "Quit".
    void theMenuSpeaksTheLanguageOfItsStart_data() {
        QTest::addColumn<QString>("desktop");     // LANGUAGE
        QTest::addColumn<QString>("chosen");      // the settings' "language"; empty: none stored
        QTest::addColumn<QString>("day");         // in the first line, the date
        QTest::addColumn<QStringList>("entries"); // lunar, zodiac, quit, open
        // The first two rows have no stored choice, so the desktop's LANGUAGE decides; in the last
        // two, the stored choice must win over a German desktop.
        QTest::newRow("a German desktop")
            << "de"
            << ""
            << ", Tag " << QStringList{"Mondkalender", "Tierkreiskalender", "Beenden", "Tindral öffnen"};
        QTest::newRow("a French desktop")
            << "fr"
            << ""
            << ", jour "
            << QStringList{"Calendrier lunaire", "Calendrier du zodiaque", "Quitter", "Ouvrir Tindral"};
        QTest::newRow("English chosen on a German desktop")
            << "de"
            << "en"
            << ", day " << QStringList{"Lunar Calendar", "Zodiac Calendar", "Quit", "Open Tindral"};
        QTest::newRow("French chosen on a German desktop")
            << "de"
            << "fr"
            << ", jour "
            << QStringList{"Calendrier lunaire", "Calendrier du zodiaque", "Quitter", "Ouvrir Tindral"};
    }

    void theMenuSpeaksTheLanguageOfItsStart() {
        QFETCH(QString, desktop);
        QFETCH(QString, chosen);
        QFETCH(QString, day);
        QFETCH(QStringList, entries);
        const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindral.plist");
        // Removing first keeps a file written for an earlier row from deciding this one.
        QFile::remove(settings);
        if (!chosen.isEmpty()) {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                               "<key>language</key><string>%1</string></dict></plist>\n")
                    .arg(chosen)
                    .toUtf8());
        }
        QProcess companion;
        companion.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LANGUAGE is changed only in the child's environment; the test process keeps its own.
        environment.insert(QStringLiteral("LANGUAGE"), desktop);
        companion.setProcessEnvironment(environment);
        companion.start(kCompanion);
        QVERIFY(companion.waitForStarted());
        QVERIFY(m_host.waitForItems(1, 20000));
        QVERIFY(m_host.aboutToShow({}, 0));
        const auto menu = m_host.menuLayout();
        QVERIFY(menu);
        QCOMPARE(menu->children.size(), 13);
        QVERIFY2(menu->children[0].text.contains(day), qPrintable(menu->children[0].text));
        // Positions 4, 6, 10 and 12 are the lunar, zodiac, quit and open entries, in that order,
        // matching the row's list.
        const QStringList read{menu->children[4].text, menu->children[6].text, menu->children[10].text,
                               menu->children[12].text};
        QCOMPARE(read, entries);
        // Entry 10 is clicked by position because its text changes with the language, so finding
        // it by the text "Quit" would fail on the German and French rows.
        QVERIFY(m_host.click({}, menu->children[10].id));
        QVERIFY(companion.waitForFinished(20000));
        QCOMPARE(companion.exitCode(), 0);
        // Waiting until the item is gone lets the next row's waitForItems(1) see only the new
        // process.
        QVERIFY(m_host.waitForNoItems());
        QFile::remove(settings);
    }

    // m_companion has normally ended already through its menu; it is terminated here only when an
    // earlier failure left it running.
    void cleanupTestCase() {
        if (m_companion.state() != QProcess::NotRunning) {
            m_companion.terminate();
            m_companion.waitForFinished(10000);
        }
    }
};

// No QApplication is made; the panel host and the companion are reached only through the bus and
// child processes.
QTEST_GUILESS_MAIN(TestTindralMenuEndToEnd)
#include "tst_TindralMenuEndToEnd.moc"
