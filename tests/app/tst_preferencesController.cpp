/*
 * Tests the preferences window's controller by driving its controls and checking two things: what
 * lands in the settings file and what is posted on the bus. A fixture of application folders holds
 * three companions: a script that posts TNDTurnedOn, a missing one and one that cannot run. Alerts
 * are recorded without being shown. A second bus connection, the spy, records every distributed
 * notification. One controller, built in initTestCase, is reused in order, so each test first sets
 * the state it relies on. Modal runs go through runModalWith. heardUntilNow uses a marker to know
 * the bus has delivered every earlier post.
 */
#include "app/preferencesController.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/bus/NotificationCenter.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/desktop/Bundle.h"
#include "platform/desktop/EventSound.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"

#include "../fileSupport.h"
#include "../soundServerSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// Reads the settings file from disk on each call, so it sees what the controller wrote rather than
// what its controls show. A missing file or key gives an invalid QVariant, which the tests compare
// with QVariant() to mean "not stored".
QVariant setting(const char *key) {
    const auto settings = PropertyList::readDictionary(UserDefaults::standardPath());
    return settings ? settings->value(QString::fromLatin1(key)) : QVariant();
}

// Entries are raw XML fragments placed inside the dict, e.g.
// "<key>icSecondsOffset</key><integer>-4</integer>" gives a file holding only that offset.
QString settingsText(const QString &entries) {
    return QStringLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>%1</dict></plist>")
        .arg(entries);
}

} // namespace

// One controller, m_prefs, serves most tests in their order. A test that reads start-up state from
// a settings file builds its own local controller instead, because m_prefs loaded the settings
// only once.
class TestPreferencesController : public QObject {
    Q_OBJECT

private:
    // Holds the application folders named present, absent and broken, and the "started" mark file
    // the companion script appends to.
    QTemporaryDir m_folders;
    // The spy is its own bus connection, so its posts come from a different sender than the
    // controller's default center.
    std::unique_ptr<DistributedNotificationCenter> m_spy; // the companion's side of the bus
    // Every notification the spy hears, of any name, in arrival order. heardUntilNow and
    // windowHasHeardTheSpy take from it.
    QList<Notification> m_heard;
    // In-process TNDUpdateTimerInterval posts on NotificationCenter's default center, counted
    // apart from the bus.
    QList<Notification> m_heardInside;
    // Each alert the controller asked for. The answerer records it and answers 1, so no dialog
    // blocks a test.
    QList<AlertPanel::Alert> m_alerts;
    std::unique_ptr<preferencesController> m_prefs;
    // Its frames() stays 0 until start, which is how choosingASound knows whether an earlier row
    // already started it.
    TestSoundServer m_sound; // started by the first test that hears a preview

    // These accessors look each control up by object name on every call, so a renamed control
    // makes them return null.
    QCheckBox *checkbox() const {
        return m_prefs->findChild<QCheckBox *>(QStringLiteral("showTindralCheckbox"));
    }
    QComboBox *pulldown() const {
        return m_prefs->findChild<QComboBox *>(QStringLiteral("updateTimerPulldown"));
    }
    QLineEdit *offsetField() const {
        return m_prefs->findChild<QLineEdit *>(QStringLiteral("icSecondsOffsetTextField"));
    }
    QCheckBox *noticesCheckbox() const {
        return m_prefs->findChild<QCheckBox *>(QStringLiteral("timerEndNotificationsCheckbox"));
    }
    QPushButton *okay() const { return m_prefs->findChild<QPushButton *>(QStringLiteral("oOkay")); }

    // E.g. "present" gives <temporary folder>/present/Tindral.app, the path init hands to
    // Bundle::setMainBundlePath.
    QString applicationFolder(const QString &name) const { return m_folders.filePath(name + "/Tindral.app"); }

    // Everything the controller posted so far has reached the spy: a marker posted after it from the same
    // connection arrives after it. Returns what the spy heard, the marker left out.
    QList<Notification> heardUntilNow() {
        const int before = int(m_heard.size());
        DistributedNotificationCenter::defaultCenter().post(QStringLiteral("marker"));
        if (!QTest::qWaitFor([&] { return !m_heard.isEmpty() && m_heard.last().name == "marker"; }, 10000))
            return {};
        Q_UNUSED(before);
        QList<Notification> heard = m_heard;
        heard.removeLast();
        // Clearing means the next call returns only posts made after this one, which is how tests
        // drain earlier noise before acting.
        m_heard.clear();
        return heard;
    }

    // Runs the window's modal loop with `action` done inside it; false when the loop had to be ended by the
    // test's own limit.
    bool runModalWith(const std::function<void()> &action) {
        // Set from inside the posted call. It is true only when the window is shown and is the
        // active modal widget, proving the action ran within the modal loop.
        bool stillRunning = false;
        // A zero-delay timer fires only once runModal's loop processes events, so the action runs
        // inside the loop. With m_prefs as context, the call is dropped if the window is gone.
        QTimer::singleShot(0, m_prefs.get(), [&] {
            stillRunning = m_prefs->isVisible() && QApplication::activeModalWidget() == m_prefs.get();
            action();
        });
        bool limitReached = false;
        QTimer limit;
        limit.setSingleShot(true);
        // The 20-second limit hides the window, which ends the loop as the "hidden by the program"
        // row shows. It also marks the run as failed, so a stuck window is reported instead of
        // hanging the test.
        connect(&limit, &QTimer::timeout, m_prefs.get(), [&] {
            limitReached = true;
            m_prefs->hide();
        });
        limit.start(20000);
        // Blocks until the window's loop ends. Both lambdas capture locals by reference, which
        // stay alive because they can only fire during this call.
        m_prefs->runModal();
        return stillRunning && !limitReached;
    }

    // Build the user infos the controller posts, e.g. interval(15) is {updateInterval: 15} and
    // offset(-30) is {icSecondsOffset: -30}.
    static QVariantMap interval(int seconds) { return {{QStringLiteral("updateInterval"), qint64(seconds)}}; }
    static QVariantMap offset(qint64 seconds) { return {{QStringLiteral("icSecondsOffset"), seconds}}; }

    // Another program sets the offset: it writes the settings file as every program does, and with
    // `announced` posts the offset as Tindral does.
    void offsetSetElsewhere(qint64 seconds, bool announced) {
        // A separate UserDefaults on the same path stands for the other program writing the
        // settings file.
        UserDefaults elsewhere(UserDefaults::standardPath());
        QCOMPARE(elsewhere.setIntegerForKey(seconds, QStringLiteral("icSecondsOffset")),
                 UserDefaults::WriteOutcome::Written);
        // Without the announcement only the file changes, which is how a test makes a change the
        // open window has had no notice of.
        if (announced)
            QVERIFY(m_spy->post(QStringLiteral("TNDUpdateICSecondsOffset"), offset(seconds)));
    }

    // Returns once this program has handled every notification the spy posted before: the bus keeps one
    // sender's notifications in order.
    bool windowHasHeardTheSpy() {
        bool heard = false;
        // The observer captures the local `heard` by reference. It is removed before returning so
        // later spy markers cannot touch it.
        const int observer = DistributedNotificationCenter::defaultCenter().addObserver(
            QStringLiteral("spyMarker"), [&heard](const Notification &) { heard = true; });
        m_spy->post(QStringLiteral("spyMarker"));
        const bool done = QTest::qWaitFor([&] { return heard; }, 10000);
        DistributedNotificationCenter::defaultCenter().removeObserver(observer);
        // The spy hears its own marker too; it is no notification of the programs'.
        const auto isMarker = [](const Notification &n) { return n.name == QLatin1String("spyMarker"); };
        // The spy's own copy of the marker also lands in m_heard. Waiting for it and then removing
        // every marker keeps markers out of what heardUntilNow later returns.
        const bool echoed =
            QTest::qWaitFor([&] { return std::any_of(m_heard.cbegin(), m_heard.cend(), isMarker); }, 10000);
        m_heard.removeIf(isMarker);
        // True only when this process handled the marker and the spy heard its echo, each within
        // 10 seconds.
        return done && echoed;
    }

    // What the window shows when it is opened now.
    QString offsetShownAtOpening() {
        // The tests rely on opening to load the field from the settings. endingTheWindow expects
        // "0" here after Escape even though "17" had been typed.
        m_prefs->show();
        const QString shown = offsetField()->text();
        m_prefs->hide();
        return shown;
    }

    // The names and user infos heard, for one comparison.
    static QList<QPair<QString, QVariantMap>> named(const QList<Notification> &heard) {
        // Keeps the order heard, so one comparison checks both the contents and the order of the
        // posts.
        QList<QPair<QString, QVariantMap>> list;
        for (const Notification &each : heard)
            list.append({each.name, each.userInfo});
        return list;
    }

private Q_SLOTS:
    // The spy is attached and waited for before the controller exists, so it is listening from the
    // controller's first post onward.
    void initTestCase() {
        QVERIFY(m_folders.isValid());
        // A companion that announces itself the way the real one does, and leaves a mark that it ran.
        const QString present = applicationFolder("present") + "/Resources/TindralMenu.app";
        QVERIFY(QDir().mkpath(present));
        // The script appends one "started" line to the mark file, then exec replaces the shell
        // with tindral-clock posting TNDTurnedOn. tickingStartsTheCompanion checks for both the
        // run and the announcement.
        writeBytes(present + "/TindralMenu",
                   QStringLiteral("#!/bin/sh\necho started >> '%1'\nexec '%2' post TNDTurnedOn\n")
                       .arg(m_folders.filePath("started"), QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"))
                       .toUtf8());
        // Owner read, write and execute let the present companion be launched. The broken folder's
        // file gets no such call, and its contents are plain text.
        QVERIFY(QFile::setPermissions(present + "/TindralMenu",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // One folder without the companion, one whose companion is not a program.
        QVERIFY(QDir().mkpath(applicationFolder("absent") + "/Resources"));
        // The two failing folders match the data rows: absent expects error 127, broken expects
        // 126.
        const QString broken = applicationFolder("broken") + "/Resources/TindralMenu.app";
        QVERIFY(QDir().mkpath(broken));
        writeBytes(broken + "/TindralMenu", "not a program");

        // Replaces the alert panel for the whole run. init clears the record before each test, and
        // cleanupTestCase hands back an empty answerer.
        AlertPanel::setAnswerer([this](const AlertPanel::Alert &alert) {
            m_alerts.append(alert);
            return 1;
        });
        // connectToBus with the name "spy" opens a second session-bus connection, separate from
        // the one the default center uses.
        m_spy = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("spy")));
        // An empty name observes every notification, the markers included.
        m_spy->addObserver({}, [this](const Notification &n) { m_heard.append(n); });
        QVERIFY(m_spy->waitForBus());
        // Counts the period posts made inside the process, which the bus spy cannot see.
        NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("TNDUpdateTimerInterval"),
            [this](const Notification &n) { m_heardInside.append(n); });

        m_prefs = std::make_unique<preferencesController>();
        // awakeFromNib fills the controls from the settings. Every controller built here, shared
        // or local, gets this call right after construction.
        m_prefs->awakeFromNib();
        // Waits until the controller's center is on the bus, so its first posts can reach the spy.
        QVERIFY(DistributedNotificationCenter::defaultCenter().waitForBus());
    }

    // Any warning fails the test except the offscreen plugin's size-hint notice. A test that
    // expects a warning registers it with ignoreMessage first, as the broken-companion row does.
    void init() {
        // Offscreen cannot pass size hints on; it says so once, at the first show.
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints).*")));
        m_heard.clear();
        m_heardInside.clear();
        m_alerts.clear();
        // Each test starts from the companion that works, unless it points the bundle elsewhere
        // itself.
        Bundle::setMainBundlePath(applicationFolder("present"));
    }

    void controlsStartFromTheSettings_data() {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("told"); // the setting's warning, from its key on, or empty: none
        // With no file the defaults show: box unticked, first interval, offset 0, and no warning.
        QTest::newRow("no settings file") << QString() << false << "1 second"
                                          << "0"
                                          << "";
        // Index 3 picks the fourth entry, "15 seconds". With the companion on, the row expects
        // both the box ticked and isTindralMenuRunning true.
        QTest::newRow("companion on, fourth interval, offset -12")
            << "<key>showTindralMenu</key><true/><key>updateTimerIndex</key><integer>3</integer>"
               "<key>icSecondsOffset</key><integer>-12</integer>"
            << true << "15 seconds"
            << "-12"
            << "";
        // Only 0 and 1 are read. 2 is reported and read as 0, unticked, while index 1 still gives
        // "3 seconds".
        QTest::newRow("showTindralMenu 2 is not on")
            << "<key>showTindralMenu</key><integer>2</integer><key>updateTimerIndex</key><integer>1</integer>"
            << false << "3 seconds"
            << "0"
            << "\"showTindralMenu\" in .* is 2, above 1; the default, 0, is used.";
        // 9 is past the last index, 3. The row expects the pull-down to show no entry, with empty
        // text, although the warning names the default.
        QTest::newRow("an index the pull-down does not have selects nothing")
            << "<key>updateTimerIndex</key><integer>9</integer>" << false << ""
            << "0"
            << "\"updateTimerIndex\" in .* is 9, above 3; the default, 0, is used.";
        // The clocks run by the period: one set without the pull-down (by tindral-clock) is what is shown.
        QTest::newRow("a period of 5 set elsewhere, the index left at the first entry")
            << "<key>updateTimerIndex</key><integer>0</integer><key>updateTimerInterval</key><integer>5</"
               "integer>"
            << false << "5 seconds"
            << "0"
            << "";
        // The period 7 matches no entry among 1, 3, 5 and 15, so nothing is selected even though
        // index 1 is stored.
        QTest::newRow("a period no entry has selects nothing")
            << "<key>updateTimerIndex</key><integer>1</integer><key>updateTimerInterval</key><integer>7</"
               "integer>"
            << false << ""
            << "0"
            << "";
    }

    void controlsStartFromTheSettings() {
        QFETCH(QString, entries);
        QFETCH(QString, told);
        // An empty row writes nothing, testing a missing file. Each row removes the file at its
        // end, so the next row starts without one.
        if (!entries.isEmpty())
            writeBytes(UserDefaults::standardPath(), settingsText(entries).toUtf8());
        // The pattern is anchored at both ends, so the row's text must match the whole warning
        // from its key on.
        if (!told.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^The setting ") + told + u'$'));
        // A fresh controller reads the file as it is now; m_prefs loaded the settings only once,
        // in initTestCase.
        preferencesController other;
        other.awakeFromNib();
        QTEST(other.findChild<QCheckBox *>("showTindralCheckbox")->isChecked(), "ticked");
        // The companion is expected running exactly when the box is ticked.
        QTEST(other.isTindralMenuRunning(), "ticked");
        QTEST(other.findChild<QComboBox *>("updateTimerPulldown")->currentText(), "interval");
        QTEST(other.findChild<QLineEdit *>("icSecondsOffsetTextField")->text(), "offset");
        QFile::remove(UserDefaults::standardPath());
    }

    void thePulldownOffersFourIntervals() {
        QStringList items;
        for (int i = 0; i < pulldown()->count(); ++i)
            items << pulldown()->itemText(i);
        // Later tests rely on this order: End reaches index 3, 15 seconds, and Home index 0, 1
        // second.
        QCOMPARE(items, QStringList({"1 second", "3 seconds", "5 seconds", "15 seconds"}));
    }

    void tickingStartsTheCompanion() {
        // wentAway sets the state to "companion not running", so the click ticks the box whatever
        // earlier tests left.
        m_prefs->wentAway();
        // Only what follows the click is counted.
        m_heard.clear();
        checkbox()->click();
        QVERIFY(checkbox()->isChecked());
        // The setting is written before the companion has announced itself.
        QCOMPARE(setting("showTindralMenu"), QVariant(qint64(1)));
        // The companion started and announced itself; the box stays ticked.
        QTRY_VERIFY_WITH_TIMEOUT(!m_heard.isEmpty(), 20000);
        QCOMPARE(m_heard.first().name, QStringLiteral("TNDTurnedOn"));
        // Exactly one line, so the companion ran once.
        QCOMPARE(readBytes(m_folders.filePath("started")), QByteArray("started\n"));
        // Retried, since the announcement arrives later and must not untick the box.
        QTRY_VERIFY(checkbox()->isChecked());
        QCOMPARE(setting("showTindralMenu"), QVariant(qint64(1)));
        QVERIFY(m_alerts.isEmpty());
    }

    void aFailedStartUnticksTheBoxAndLeavesTheSetting_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("no companion in the application folder")
            << "absent"
            << "There was a problem finding the Tindral Menu\nError: 127";
        QTest::newRow("a companion that is not a program")
            << "broken"
            << "There was a problem launching the Tindral Menu\nError: 126";
    }

    // Each row also expects the setting left untouched and nothing posted on the bus.
    void aFailedStartUnticksTheBoxAndLeavesTheSetting() {
        QFETCH(QString, folder);
        Bundle::setMainBundlePath(applicationFolder(folder));
        m_prefs->wentAway();
        // A byte snapshot, to prove the failed start writes nothing to the file.
        const QByteArray before = readBytes(UserDefaults::standardPath());
        QCOMPARE(setting("showTindralMenu"), QVariant(qint64(0)));
        // Drains earlier posts, so the final check counts only what the click posted.
        heardUntilNow();
        // Only the broken companion logs this warning. Without ignoreMessage, init's warning
        // filter would fail the row.
        if (folder == "broken")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot start .* is not a program"));

        checkbox()->click();
        QVERIFY(!checkbox()->isChecked());
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].title, QStringLiteral("Problem launching menu"));
        QTEST(m_alerts[0].message, "message");
        QCOMPARE(m_alerts[0].defaultButton, QStringLiteral("Ah well"));
        QCOMPARE(m_alerts[0].alternateButton, QString());
        QCOMPARE(readBytes(UserDefaults::standardPath()), before);
        QCOMPARE(heardUntilNow().size(), 0);
    }

    void untickingSendsGoAwayWithNoCompanionRunning() {
        // turnedOn marks the companion as on, so the click unticks it. The one post expected is
        // TNDGoAway with empty user info.
        m_prefs->turnedOn();
        heardUntilNow();
        checkbox()->click();
        QVERIFY(!checkbox()->isChecked());
        QCOMPARE(setting("showTindralMenu"), QVariant(qint64(0)));
        const QList<Notification> heard = heardUntilNow();
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard[0].name, QStringLiteral("TNDGoAway"));
        QCOMPARE(heard[0].userInfo, QVariantMap());
        QVERIFY(m_alerts.isEmpty());
    }

    void choosingAnInterval_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("seconds");
        // Key_End and Key_Home move a focused combo box to its last and first entries. Each row
        // starts from index 1, so both keys change the selection.
        QTest::newRow("the fourth") << int(Qt::Key_End) << qint64(3) << qint64(15);
        QTest::newRow("the first") << int(Qt::Key_Home) << qint64(0) << qint64(1);
    }

    void choosingAnInterval() {
        QFETCH(int, key);
        QFETCH(qint64, seconds);
        pulldown()->setCurrentIndex(1);
        // Drains whatever setting index 1 posted, so only the key's effects count.
        heardUntilNow();
        QTest::keyClick(pulldown(), Qt::Key(key));
        // Both the index and the period are stored: End gives 3 and 15 seconds, Home gives 0 and 1
        // second.
        QTEST(setting("updateTimerIndex").toLongLong(), "index");
        QCOMPARE(setting("updateTimerInterval"), QVariant(seconds));
        const QList<Notification> heard = heardUntilNow();
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard[0].name, QStringLiteral("TNDUpdateTimerInterval"));
        QCOMPARE(heard[0].userInfo, interval(int(seconds)));
        // One in-process post as well as the bus post, both carrying the same period.
        QCOMPARE(m_heardInside.size(), 1);
        QCOMPARE(m_heardInside[0].userInfo.value("updateInterval").toLongLong(), seconds);
    }

    void typingIntoTheOffsetField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The field takes a signed 32-bit integer and refuses other keystrokes one at a time. In
        // "2147483648" the final 8 would pass 2147483647, so it is dropped, leaving "214748364".
        QTest::newRow("a negative number") << "-30"
                                           << "-30";
        QTest::newRow("a plus sign") << "+7"
                                     << "+7";
        QTest::newRow("letters are refused") << "abc"
                                             << "";
        QTest::newRow("letters after a number are refused") << "12abc"
                                                            << "12";
        QTest::newRow("a blank is refused") << "1 2"
                                            << "12";
        QTest::newRow("the smallest 32-bit number") << "-2147483648"
                                                    << "-2147483648";
        QTest::newRow("a digit past the largest is refused") << "2147483648"
                                                             << "214748364";
        QTest::newRow("thousands separators are refused") << "1,000"
                                                          << "1000";
    }

    void typingIntoTheOffsetField() {
        QFETCH(QString, typed);
        // The field keeps its text between rows, so it is cleared first.
        offsetField()->clear();
        QTest::keyClicks(offsetField(), typed);
        QTEST(offsetField()->text(), "shown");
    }

    void theLeadingInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // leadingInteger is expected to skip leading blanks and read an optional sign and digits.
        // It stops at the first other character, gives 0 when no digit follows, and clamps at the
        // 32-bit limits.
        QTest::newRow("digits") << "42" << 42;
        QTest::newRow("blanks and a sign before") << " \t-30" << -30;
        QTest::newRow("a plus sign") << "+5" << 5;
        QTest::newRow("letters after the number") << "12abc" << 12;
        QTest::newRow("letters only") << "abc" << 0;
        QTest::newRow("nothing") << "" << 0;
        QTest::newRow("a sign alone") << "-" << 0;
        QTest::newRow("past the largest 32-bit number") << "99999999999" << 2147483647;
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int before
        // it is negated.
        QTest::newRow("past the smallest") << "-99999999999" << -2147483647 - 1;
    }

    void theLeadingInteger() {
        QFETCH(QString, text);
        QTEST(preferencesController::leadingInteger(text), "value");
    }

    void minusThirtyThenOkay() {
        QVERIFY(runModalWith([this] {
            offsetField()->clear();
            QTest::keyClicks(offsetField(), "-30");
            // OK clicked inside the modal loop ends the loop.
            QTest::mouseClick(okay(), Qt::LeftButton);
        }));
        QVERIFY(!m_prefs->isVisible());
        QCOMPARE(setting("icSecondsOffset"), QVariant(qint64(-30)));
        const QList<Notification> heard = heardUntilNow();
        // OK posts two things: the typed offset, then the period in force.
        QCOMPARE(heard.size(), 2);
        QCOMPARE(heard[0].name, QStringLiteral("TNDUpdateICSecondsOffset"));
        QCOMPARE(heard[0].userInfo, QVariantMap({{"icSecondsOffset", qint64(-30)}}));
        QCOMPARE(heard[1].name, QStringLiteral("TNDUpdateTimerInterval"));
        // The field keeps the text as typed.
        QCOMPARE(offsetField()->text(), QStringLiteral("-30"));
    }

    // OK writes the offset only when one was typed, and announces both settings as they are in force. Escape
    // and the title bar's close write and announce nothing, and what was typed is gone when the window opens
    // again. The window hidden by the program ends the loop too, so that none runs without it.
    void endingTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // the offset in the settings file afterwards; none: no file
        QTest::addColumn<bool>("announces");
        QTest::addColumn<qint64>("announcedOffset");
        QTest::newRow("OK after typing an offset") << "ok"
                                                   << "17" << QVariant(qint64(17)) << true << qint64(17);
        // With nothing typed, OK writes no offset and creates no file. It still announces 0, the
        // offset in force.
        QTest::newRow("OK with nothing typed") << "ok"
                                               << "" << QVariant() << true << qint64(0);
        // Escape, close and a hide by the program each write nothing and post nothing.
        QTest::newRow("Escape after typing") << "escape"
                                             << "17" << QVariant() << false << qint64(0);
        QTest::newRow("the title bar's close after typing") << "close"
                                                            << "17" << QVariant() << false << qint64(0);
        QTest::newRow("hidden by the program") << "hide"
                                               << "17" << QVariant() << false << qint64(0);
    }

    void endingTheWindow() {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(bool, announces);
        // Starts with no settings file, so an invalid "stored" means the file must stay absent.
        QFile::remove(UserDefaults::standardPath());
        heardUntilNow();
        m_heardInside.clear();
        QVERIFY(runModalWith([&] {
            // Selecting all makes the typing replace the field's text; with nothing typed, the
            // field keeps what it had.
            offsetField()->selectAll();
            QTest::keyClicks(offsetField(), typed);
            if (how == "ok")
                okay()->click();
            else if (how == "escape")
                QTest::keyClick(m_prefs.get(), Qt::Key_Escape);
            else if (how == "close")
                m_prefs->close();
            else
                m_prefs->hide();
        }));
        QVERIFY(!m_prefs->isVisible());
        // No modal widget remains, so the loop really ended.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(setting("icSecondsOffset"), stored);
        // The file exists only when an offset was stored.
        QCOMPARE(QFile::exists(UserDefaults::standardPath()), stored.isValid());
        const QList<Notification> heard = heardUntilNow();
        if (!announces) {
            QVERIFY(heard.isEmpty());
            QVERIFY(m_heardInside.isEmpty());
            // Reopening shows 0, so the typed 17 is gone.
            QCOMPARE(offsetShownAtOpening(), QStringLiteral("0"));
            return;
        }
        // Fetched only on this branch, since the other rows have no announcement to check.
        QFETCH(qint64, announcedOffset);
        // No period stored: the one in force is 1.
        QCOMPARE(named(heard), (QList<QPair<QString, QVariantMap>>{
                                   {QStringLiteral("TNDUpdateICSecondsOffset"), offset(announcedOffset)},
                                   {QStringLiteral("TNDUpdateTimerInterval"), interval(1)}}));
        QCOMPARE(m_heardInside.size(), 1);
        QCOMPARE(m_heardInside[0].userInfo.value("updateInterval").toLongLong(), qint64(1));
    }

    // Another program changes the settings while the window is open: the window shows the change, closing
    // it with the title bar's x leaves it, it opens with it, and OK after choosing only a period keeps an
    // offset changed meanwhile.
    void aChangeFromElsewhereIsShownAndKept() {
        // Starts with an offset of 3600, index 0 and a period of 1.
        writeBytes(UserDefaults::standardPath(),
                   settingsText("<key>icSecondsOffset</key><integer>3600</integer>"
                                "<key>updateTimerIndex</key><integer>0</integer>"
                                "<key>updateTimerInterval</key><integer>1</integer>")
                       .toUtf8());
        heardUntilNow();
        QString shownAtOpening;
        bool followed = false;
        bool heard = false;
        QString periodShown;
        QVERIFY(runModalWith([&] {
            shownAtOpening = offsetField()->text();
            // The other program writes and announces an offset of 0.
            offsetSetElsewhere(0, true);
            UserDefaults elsewhere(UserDefaults::standardPath());
            elsewhere.setIntegerForKey(15, QStringLiteral("updateTimerInterval"));
            // And a period of 15, written to the file and posted.
            m_spy->post(QStringLiteral("TNDUpdateTimerInterval"), interval(15));
            // Waits for the window to show both changes, "0" and "15 seconds".
            followed = QTest::qWaitFor(
                [&] { return offsetField()->text() == "0" && pulldown()->currentText() == "15 seconds"; },
                10000);
            periodShown = pulldown()->currentText();
            // The spy's posts are handled before the close, so the close cannot overtake them.
            heard = windowHasHeardTheSpy();
            // Closing writes nothing: the settings keep the other program's values, and the bus
            // carries only its posts.
            m_prefs->close();
        }));
        QCOMPARE(shownAtOpening, QStringLiteral("3600"));
        QVERIFY2(followed, qPrintable(offsetField()->text() + " and " + periodShown));
        QVERIFY(heard);
        QCOMPARE(setting("icSecondsOffset"), QVariant(qint64(0)));
        QCOMPARE(setting("updateTimerInterval"), QVariant(qint64(15)));
        // What the other program posted, and nothing from the window.
        QCOMPARE(named(heardUntilNow()), (QList<QPair<QString, QVariantMap>>{
                                             {QStringLiteral("TNDUpdateICSecondsOffset"), offset(0)},
                                             {QStringLiteral("TNDUpdateTimerInterval"), interval(15)}}));

        QString shownAtReopening;
        QVERIFY(runModalWith([&] {
            shownAtReopening = offsetField()->text();
            periodShown = pulldown()->currentText();
            // Home picks "1 second", which is posted at once as the first interval notification.
            QTest::keyClick(pulldown(), Qt::Key_Home);
            // Changed once more while the window is open, with no time to show it: OK must not put back
            // what the window showed.
            offsetSetElsewhere(120, false);
            // OK posts the offset read from the file, 120, not the 0 the field shows, then the
            // period in force, 1.
            okay()->click();
        }));
        QCOMPARE(shownAtReopening, QStringLiteral("0"));
        QCOMPARE(periodShown, QStringLiteral("15 seconds"));
        QCOMPARE(setting("icSecondsOffset"), QVariant(qint64(120)));
        QCOMPARE(setting("updateTimerIndex"), QVariant(qint64(0)));
        QCOMPARE(setting("updateTimerInterval"), QVariant(qint64(1)));
        QCOMPARE(named(heardUntilNow()), (QList<QPair<QString, QVariantMap>>{
                                             {QStringLiteral("TNDUpdateTimerInterval"), interval(1)},
                                             {QStringLiteral("TNDUpdateICSecondsOffset"), offset(120)},
                                             {QStringLiteral("TNDUpdateTimerInterval"), interval(1)}}));
    }

    // An offset the user has typed is theirs while the window is open: a change from elsewhere does not
    // replace it. OK writes what they typed; the title bar's close leaves the other program's value.
    void aTypedOffsetIsNotReplacedFromElsewhere_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("OK writes what was typed") << "ok" << qint64(99);
        QTest::newRow("the title bar's close keeps the other program's") << "close" << qint64(5);
    }

    void aTypedOffsetIsNotReplacedFromElsewhere() {
        QFETCH(QString, how);
        // Starts with an offset of 3600.
        writeBytes(UserDefaults::standardPath(),
                   settingsText("<key>icSecondsOffset</key><integer>3600</integer>").toUtf8());
        QString shown;
        bool heard = false;
        QVERIFY(runModalWith([&] {
            offsetField()->selectAll();
            // "99" replaces the selected 3600.
            QTest::keyClicks(offsetField(), "99");
            // The other program announces 5 after the user typed.
            offsetSetElsewhere(5, true);
            heard = windowHasHeardTheSpy();
            // The field still shows 99 after the window has handled the announcement.
            shown = offsetField()->text();
            if (how == "ok")
                okay()->click();
            else
                m_prefs->close();
        }));
        QFETCH(qint64, stored);
        QVERIFY(heard);
        QCOMPARE(shown, QStringLiteral("99"));
        QCOMPARE(setting("icSecondsOffset"), QVariant(stored));
        // Reopening shows what is stored: 99 after OK, 5 after a close.
        QCOMPARE(offsetShownAtOpening(), QString::number(stored));
    }

    void wentAwayWhileTheWindowIsClosed() {
        // turnedOn ticks the box and writes 1 while the window is hidden.
        m_prefs->turnedOn();
        QVERIFY(!m_prefs->isVisible());
        QCOMPARE(setting("showTindralMenu"), QVariant(qint64(1)));
        // As the companion says it when it quits.
        m_spy->post(QStringLiteral("TNDWentAway"));
        QTRY_VERIFY(!checkbox()->isChecked());
        QCOMPARE(setting("showTindralMenu"), QVariant(qint64(0)));
        bool shownTicked = true;
        // The window opens showing the box unticked; OK ends the loop.
        QVERIFY(runModalWith([&] {
            shownTicked = checkbox()->isChecked();
            okay()->click();
        }));
        QVERIFY(!shownTicked);

        // TNDTurnedOn ticks the box again and writes 1.
        m_spy->post(QStringLiteral("TNDTurnedOn"));
        QTRY_VERIFY(checkbox()->isChecked());
        QCOMPARE(setting("showTindralMenu"), QVariant(qint64(1)));
    }

    // Desktop notifications at a timer's end are on unless the setting says otherwise.
    void timerEndNotificationsStartFromTheSetting_data() {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<bool>("ticked");
        // A missing file or key means on; 0 or false means off; 1 means on.
        QTest::newRow("no settings file: on") << QString() << true;
        QTest::newRow("a file without the key: on")
            << "<key>updateTimerIndex</key><integer>1</integer>" << true;
        QTest::newRow("0: off") << "<key>timerEndNotifications</key><integer>0</integer>" << false;
        QTest::newRow("1: on") << "<key>timerEndNotifications</key><integer>1</integer>" << true;
        QTest::newRow("false: off") << "<key>timerEndNotifications</key><false/>" << false;
    }
    void timerEndNotificationsStartFromTheSetting() {
        QFETCH(QString, entries);
        if (!entries.isEmpty())
            writeBytes(UserDefaults::standardPath(), settingsText(entries).toUtf8());
        preferencesController other;
        other.awakeFromNib();
        QTEST(other.findChild<QCheckBox *>("timerEndNotificationsCheckbox")->isChecked(), "ticked");
        QFile::remove(UserDefaults::standardPath());
    }

    // A click writes the setting at once, every other key kept, and sends nothing: the companion reads it at
    // each timer's end.
    void clickingTheNotificationsBoxWritesTheSetting() {
        writeBytes(UserDefaults::standardPath(),
                   settingsText("<key>icSecondsOffset</key><integer>-4</integer>").toUtf8());
        // The shared controller shows the box ticked, so the first click turns it off.
        QVERIFY(noticesCheckbox()->isChecked());
        m_prefs->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_prefs.get()));
        noticesCheckbox()->click();
        // Written as an integer, 0, with the other key kept.
        QCOMPARE(setting("timerEndNotifications"), QVariant(qint64(0)));
        QCOMPARE(setting("icSecondsOffset"), QVariant(qint64(-4)));
        noticesCheckbox()->click();
        QCOMPARE(setting("timerEndNotifications"), QVariant(qint64(1)));
        // Nothing is posted on the bus.
        QVERIFY(heardUntilNow().isEmpty());
        m_prefs->hide();
        QFile::remove(UserDefaults::standardPath());
    }

    void soundControlsStartFromTheSettings_data() {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("timerSound");
        QTest::addColumn<QString>("fileEntry");
        QTest::addColumn<bool>("keepsRinging");
        QTest::addColumn<bool>("timerEndCritical");
        QTest::addColumn<QString>("alertSound");
        QTest::addColumn<bool>("alertCritical");
        QTest::addColumn<bool>("windowTitles");
        // Defaults: the alarm, no ringing, the timer over full-screen windows, the message sound
        // not over them, and no titles.
        QTest::newRow("no settings file: the alarm, once, over full-screen windows; the message, not over")
            << QString() << "Alarm clock"
            << "Sound file…" << false << true << "Message" << false << false;
        // timerSound 1 is the file entry, whose text then names the file's base name; alertSound 2
        // is None.
        QTest::newRow("a file, ringing, not over full-screen windows; no alert sound, over them")
            << "<key>timerSound</key><integer>1</integer><key>timerSoundFile</key><string>/home/p/bell.oga</"
               "string>"
               "<key>timerKeepsRinging</key><true/><key>timerEndCritical</key><integer>0</integer>"
               "<key>alertSound</key><integer>2</integer><key>alertCritical</key><integer>1</integer>"
               "<key>timerWindowTitles</key><integer>1</integer>"
            << "Sound file: bell.oga"
            << "Sound file: bell.oga" << true << false << "None" << true << true;
    }

    void soundControlsStartFromTheSettings() {
        QFETCH(QString, entries);
        if (!entries.isEmpty())
            writeBytes(UserDefaults::standardPath(), settingsText(entries).toUtf8());
        preferencesController other;
        other.awakeFromNib();
        const auto *timerSound = other.findChild<QComboBox *>("timerSoundPulldown");
        QTEST(timerSound->currentText(), "timerSound");
        // Entry 1's text names the stored file once one is set, else "Sound file…".
        QTEST(timerSound->itemText(1), "fileEntry");
        QTEST(other.findChild<QCheckBox *>("timerKeepsRingingCheckbox")->isChecked(), "keepsRinging");
        QTEST(other.findChild<QCheckBox *>("timerEndCriticalCheckbox")->isChecked(), "timerEndCritical");
        QTEST(other.findChild<QComboBox *>("alertSoundPulldown")->currentText(), "alertSound");
        QTEST(other.findChild<QCheckBox *>("alertCriticalCheckbox")->isChecked(), "alertCritical");
        QTEST(other.findChild<QCheckBox *>("timerWindowTitlesCheckbox")->isChecked(), "windowTitles");
        QFile::remove(UserDefaults::standardPath());
    }

    // An entry of a sound pull-down is written at once and played once as a preview: the theme's sound, a
    // file chosen then and there, or none. A choice of a file that is cancelled changes nothing.
    void choosingASound_data() {
        QTest::addColumn<QString>("pulldown");
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<bool>("chooseFile"); // the chooser's answer: the tone, or nothing (cancelled)
        QTest::addColumn<qint64>("after");
        QTest::addColumn<QString>("preview"); // the theme's sound, "file", or empty: none
        QTest::addColumn<QString>("shown");
        // The timer's entries are 0 the alarm, 1 a file and 2 none: End from 0 reaches 2, with no
        // preview.
        QTest::newRow("the timer's: none")
            << "timerSoundPulldown"
            << "timerSound" << qint64(0) << int(Qt::Key_End) << false << qint64(2) << QString() << "None";
        QTest::newRow("the timer's: the alarm")
            << "timerSoundPulldown"
            << "timerSound" << qint64(2) << int(Qt::Key_Home) << false << qint64(0) << "alarm-clock-elapsed"
            << "Alarm clock";
        // Down from 0 reaches the file entry. The chooser returns the tone, so 1 and the file path
        // are stored, and the file is previewed.
        QTest::newRow("the timer's: a file")
            << "timerSoundPulldown"
            << "timerSound" << qint64(0) << int(Qt::Key_Down) << true << qint64(1) << "file"
            << "Sound file: tone.wav";
        // Up from 2 reaches the file entry, but the chooser cancels: the setting stays 2 and
        // "None" shows again.
        QTest::newRow("the timer's: a file, cancelled")
            << "timerSoundPulldown"
            << "timerSound" << qint64(2) << int(Qt::Key_Up) << false << qint64(2) << QString() << "None";
        QTest::newRow("the alert's: the message")
            << "alertSoundPulldown"
            << "alertSound" << qint64(2) << int(Qt::Key_Home) << false << qint64(0) << "message"
            << "Message";
        QTest::newRow("the alert's: a file")
            << "alertSoundPulldown"
            << "alertSound" << qint64(2) << int(Qt::Key_Up) << true << qint64(1) << "file"
            << "Sound file: tone.wav";
    }

    void choosingASound() {
        QFETCH(QString, pulldown);
        QFETCH(QString, key);
        QFETCH(qint64, before);
        QFETCH(int, pressed);
        QFETCH(bool, chooseFile);
        QFETCH(qint64, after);
        QFETCH(QString, preview);
        QFETCH(QString, shown);
        // Rows are skipped when the sound server's programs are not installed.
        const QString missing = TestSoundServer::missingProgram();
        if (!missing.isEmpty())
            QSKIP(
                qPrintable(missing + QStringLiteral(" is not installed (scripts/install-deps.sh --tests)")));
        // The server starts once, at the first row that gets here, and stays up for the later
        // rows.
        if (m_sound.frames() == 0)
            QVERIFY(m_sound.start() && m_sound.startRecording());
        const QString tone = m_folders.filePath(QStringLiteral("tone.wav"));
        QVERIFY(TestSoundServer::writeTone(tone, 0.25));
        writeBytes(
            UserDefaults::standardPath(),
            settingsText(QStringLiteral("<key>%1</key><integer>%2</integer>").arg(key).arg(before)).toUtf8());
        QStringList asked;
        // Replaces the file chooser. It records the current path it was given and returns the
        // tone, or empty as a cancel.
        preferencesController::setSoundFileChooser([&](QWidget *, const QString &current) {
            asked << current;
            return chooseFile ? tone : QString();
        });
        m_prefs->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_prefs.get()));
        auto *box = m_prefs->findChild<QComboBox *>(pulldown);
        QSignalSpy started(&EventSound::shared(), &EventSound::started);
        QTest::keyClick(box, Qt::Key(pressed));
        QCOMPARE(setting(qPrintable(key)), QVariant(after));
        QCOMPARE(box->currentText(), shown);
        // In every row, Up or Down lands on the file entry.
        const bool fileEntry = pressed == Qt::Key_Down || pressed == Qt::Key_Up;
        // The chooser is asked only for the file entry, once, with an empty current path since no
        // file was stored.
        QCOMPARE(asked, fileEntry ? QStringList{QString()} : QStringList());
        // The File key is written only after a file was chosen.
        QCOMPARE(setting(qPrintable(key + QStringLiteral("File"))), chooseFile ? QVariant(tone) : QVariant());
        if (preview.isEmpty()) {
            // Lets queued events run, so a preview that starts later would still be counted.
            QTest::qWait(0);
            QCOMPARE(started.size(), 0);
        } else {
            QVERIFY(started.wait());
            QCOMPARE(started.size(), 1);
            // started's second argument names the sound, the theme's name or the file path.
            QCOMPARE(started.first().at(1).toString(), preview == QLatin1String("file") ? tone : preview);
            // The preview is cancelled by its id, the first argument, so it does not play into
            // later rows.
            EventSound::shared().cancel(started.first().at(0).value<quint64>());
        }
        m_prefs->hide();
        // Hands back an empty chooser once the row is done.
        preferencesController::setSoundFileChooser({});
        QFile::remove(UserDefaults::standardPath());
    }

    // The check boxes beside the sounds, and the timer windows' titles, are written at once, every other key
    // kept, and send nothing.
    void clickingTheSoundBoxesWritesThem_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("first");
        // "first" is the value after the first click: timerEndCritical starts ticked, so its first
        // click writes 0; the others start unticked.
        QTest::newRow("keep ringing") << "timerKeepsRingingCheckbox"
                                      << "timerKeepsRinging" << qint64(1);
        QTest::newRow("a timer's end over full-screen windows") << "timerEndCriticalCheckbox"
                                                                << "timerEndCritical" << qint64(0);
        QTest::newRow("alerts over full-screen windows") << "alertCriticalCheckbox"
                                                         << "alertCritical" << qint64(1);
        QTest::newRow("titles on timer windows") << "timerWindowTitlesCheckbox"
                                                 << "timerWindowTitles" << qint64(1);
    }

    void clickingTheSoundBoxesWritesThem() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QFETCH(qint64, first);
        writeBytes(UserDefaults::standardPath(),
                   settingsText("<key>icSecondsOffset</key><integer>-4</integer>").toUtf8());
        m_prefs->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_prefs.get()));
        auto *checkbox = m_prefs->findChild<QCheckBox *>(box);
        heardUntilNow();
        checkbox->click();
        QCOMPARE(setting(qPrintable(key)), QVariant(first));
        QCOMPARE(setting("icSecondsOffset"), QVariant(qint64(-4)));
        checkbox->click();
        // The second click writes the other value, 1 - first.
        QCOMPARE(setting(qPrintable(key)), QVariant(1 - first));
        QVERIFY(heardUntilNow().isEmpty());
        m_prefs->hide();
        QFile::remove(UserDefaults::standardPath());
    }

    // The language is written at once; one other than the language spoken now says it waits for the next
    // start. This test speaks English (no translation installed, the desktop's language English).
    void choosingALanguage_data() {
        QTest::addColumn<QString>("before"); // the stored choice, "-" for none
        QTest::addColumn<QString>("start");  // the pulldown as the window opens
        QTest::addColumn<bool>("waiting");   // whether it then says the language waits for the next start
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("note");
        // clang-format off
        QTest::newRow("none stored: French, from the next start")
            << "-" << "the desktop's" << false << int(Qt::Key_End) << "fr" << "Français" << true;
        QTest::newRow("German stored: English, spoken now")
            << "de" << "Deutsch" << true << int(Qt::Key_Up) << "en" << "English" << false;
        // Home returns to the desktop's, stored as an empty string. The desktop speaks English, so
        // no note shows.
        QTest::newRow("French stored: the desktop's, which is English")
            << "fr" << "Français" << true << int(Qt::Key_Home) << "" << "the desktop's" << false;
        // "es" is not offered, so it warns and shows the desktop's; Down picks English.
        QTest::newRow("a language not spoken shows as the desktop's")
            << "es" << "the desktop's" << false << int(Qt::Key_Down) << "en" << "English" << false;
        QTest::newRow("English stored: German")
            << "en" << "English" << false << int(Qt::Key_Down) << "de" << "Deutsch" << true;
        // clang-format on
    }

    void choosingALanguage() {
        QFETCH(QString, before);
        QFETCH(int, pressed);
        QFETCH(QString, after);
        QFETCH(bool, note);
        const QString stored =
            before == u"-" ? QString() : QStringLiteral("<key>language</key><string>%1</string>").arg(before);
        writeBytes(UserDefaults::standardPath(),
                   settingsText(stored + QStringLiteral("<key>icSecondsOffset</key><integer>-4</integer>"))
                       .toUtf8());
        if (before == u"es")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "The setting \"language\" in .* is \"es\", "
                                                   "a language Tindral does not speak \\(en, "
                                                   "de, fr\\); the desktop's language is used.")));
        m_prefs->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_prefs.get()));
        auto *box = m_prefs->findChild<QComboBox *>("languagePulldown");
        auto *waits = m_prefs->findChild<QLabel *>("languageNote");
        QTEST(box->currentText(), "start");
        // At opening the note shows only when the stored language is one other than English: "de"
        // or "fr".
        QTEST(waits->isVisible(), "waiting");
        heardUntilNow();
        QTest::keyClick(box, Qt::Key(pressed));
        QCOMPARE(setting("language"), QVariant(after));
        QCOMPARE(setting("icSecondsOffset"), QVariant(qint64(-4)));
        QTEST(box->currentText(), "shown");
        QCOMPARE(waits->isVisible(), note);
        // The note's text is the same whether it is shown or hidden.
        QCOMPARE(waits->text(),
                 QStringLiteral("The new language is spoken from the next start of Tindral and its menu."));
        // Choosing a language posts nothing on the bus.
        QVERIFY(heardUntilNow().isEmpty());
        m_prefs->hide();
        QFile::remove(UserDefaults::standardPath());
    }

    void picture() {
        m_prefs->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_prefs.get()));
        const QString path = QCoreApplication::applicationDirPath() + "/preferencesWindow.png";
        // Saves a grab of the window beside the test binary; the test checks only that the save
        // succeeds.
        QVERIFY(m_prefs->grab().save(path));
        m_prefs->hide();
    }

    void cleanupTestCase() {
        // The controller goes before the spy, and the answerer and bundle path are handed empty
        // values.
        m_prefs.reset();
        m_spy.reset();
        AlertPanel::setAnswerer({});
        Bundle::setMainBundlePath({});
    }
};

// QTEST_MAIN creates the QApplication the widgets need.
QTEST_MAIN(TestPreferencesController)
#include "tst_preferencesController.moc"
