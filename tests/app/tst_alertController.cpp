// The Alerts part of the Timers/Alerts pane through its real form, at a fixed moment: OOC 1000000000
// (2001-09-09 01:46:40 UTC), IC day 110 of the year 543, 09:26:38, weekday 2, lunar day 11, with the
// 3600 s correction every owner sets and the formats "%m/%d/%y" and "%H:%M:%S".
//
// The expected next moments are worked by hand from the Date/Time pane's worked example at that moment
// (sunset 04:01:56, tomorrow's sunrise 06:37:53, Coliseum 21:42:49, full moon 22:56:09, 01:52:09 and
// 04:48:09 the next day) and from the IC day of 21120 OOC seconds (86400 IC seconds at 45/11): an event
// d IC seconds ahead of the clock refreshed at A is at A + d * 11/45, and an alert with a lead of L
// minutes is refreshed at A + 60 L and told 60 L before its event.
#include "alertPartSupport.h"
#include "app/alertController.h"
#include "app/alertTableModel.h"
#include "app/timerController.h"
#include "core/TNDKestmoorDate.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/time/Clock.h"
#include "platform/time/WallClockChange.h"

#include "appTestSupport.h"

#include <QApplication>
#include <QDBusConnection>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// The moment the replaced clock reports; `init` resets it, because one test moves it.
constexpr double kNow = 1000000000.0;
// The name both the page and the companion post when the list changes; `expectHeard` counts how
// often the other connection heard it.
const QString kChanged = QStringLiteral("TNDAlertsChanged");
// Posted only by `expectHeard`; it marks the end of what the part sent before it.
const QString kMarker = QStringLiteral("TNDTestMarker");
// Created with `mkpath` before each save, so a clean build folder is not a failure.
const QString kScreenshots = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/screenshots");

// Embedded in warnings that `ignoreMessage` compares with a plain string, so it must match the
// part's wording character for character.
const QString kUnknownEvent =
    QStringLiteral("the alert's \"event\": unknown event \"moonrise\"; known are sunrise, sunset, "
                   "full-moon-start, full-moon-noon, full-moon-end, coliseum, new-moon, ic-time=HH:MM, "
                   "lunar-day=N");

} // namespace

// Each test builds its own `AlertPart` or pane. `init` and `cleanup` reset the shared clock,
// settings file, panel answerer, IC seconds offset and heard names in between.
class TestAlertController : public QObject {
    Q_OBJECT

    double m_now = kNow;
    // Another program on the bus: what the part announces, and the companion's own messages.
    std::unique_ptr<DistributedNotificationCenter> m_other;
    // Names received by the other connection, in arrival order; its observer appends, and
    // `expectHeard` and `init` clear.
    QStringList m_heard;

    // What the other program heard since the last call: the marker, posted by the part's own centre after
    // everything else it sent, closes the list.
    void expectHeard(const QStringList &expected) {
        DistributedNotificationCenter::defaultCenter().post(kMarker);
        QTRY_VERIFY(m_heard.contains(kMarker));
        // `indexOf` finds the first marker, so only what arrived before it is compared.
        const QStringList heard = m_heard.mid(0, m_heard.indexOf(kMarker));
        // Clearing drops the marker too, so the next call starts from nothing.
        m_heard.clear();
        QCOMPARE(heard, expected);
    }
    // Posts as the companion does, and returns once the part has dealt with it (an observer added after the
    // part's is called after it) and the other program has heard its own post, so that nothing of it
    // arrives later.
    void postAsCompanion(const QString &name, const QVariantMap &userInfo, QObject *context) {
        int heard = 0;
        // This observer is added after the part's own observer on the default centre, so once it
        // has counted, the part has already handled the post. The context object ties the observer
        // to the part's controller.
        const int token = DistributedNotificationCenter::defaultCenter().addObserver(
            name, [&heard](const Notification &) { ++heard; }, context);
        // The guard removes the observer on every way out of this function, including a failing
        // `QTRY_VERIFY`, which returns early.
        const auto removal =
            qScopeGuard([token] { DistributedNotificationCenter::defaultCenter().removeObserver(token); });
        // Posted from the second connection, so to the part it comes from another program.
        m_other->post(name, userInfo);
        // The part may answer with a notification of the same name, heard here too.
        QTRY_VERIFY(heard >= 1);
        // The other connection hears its own post too. Waiting for it keeps that name from
        // arriving during a later `expectHeard`; that is why tests after a companion post expect
        // one extra `kChanged`.
        QTRY_VERIFY(m_heard.contains(name));
    }

private Q_SLOTS:
    void initTestCase() {
        // The lambda reads `m_now` on every call, so assigning to it moves the part's clock at
        // once.
        Clock::setNowFunction([this] { return m_now; });
        fixUserFormats();
        // A separate session-bus connection named "other", so its posts come from a different
        // sender than the default centre.
        m_other = std::make_unique<DistributedNotificationCenter>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other")));
        // An empty name here hears every name, the marker included, which `expectHeard` relies on.
        m_other->addObserver({}, [this](const Notification &note) { m_heard.append(note.name); });
        // Both connections must be on the bus before any test posts, or early notifications could
        // be lost.
        QVERIFY(m_other->waitForBus());
        QVERIFY(DistributedNotificationCenter::defaultCenter().waitForBus());
    }
    void init() {
        // Set anew before each test function, so an unexpected warning fails the test it occurs
        // in.
        failOnUnexpectedWarnings();
        // Every test starts with no settings file unless it writes one itself.
        QFile::remove(UserDefaults::standardPath());
        // Clears any answerer a test installed; the tests that expect a panel install their own.
        AlertPanel::setAnswerer({});
        m_now = kNow;
        m_heard.clear();
    }
    // The offset is set through the companion in the clock test; it is reset so later expected
    // moments, worked without an offset, hold even after a failure there.
    void cleanup() { TNDKestmoorDate::sharedDate()->setIcSecondsOffset(0); }

    // `pick` is the picker's index, which the picker test shows matches the event enum. `cells`
    // lists the six columns: event, lead, once or every time, on or off, next moment, note.
    void addWritesTheListAndAnnouncesIt_data() {
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("lead");
        QTest::addColumn<bool>("once");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("cells");
        // With no lead the moment shown is the sunset itself, 8115.9 s after `kNow`, as the clock
        // test below confirms.
        QTest::newRow("sunset, no lead: today's is to come")
            << int(Sunset) << "" << 0 << 0 << false << true << "" << storedAlert("sunset", 0, true, true)
            << QStringList{"Sunset", "0 min", "Every time", "On", "09/09/01 04:01:56", ""};
        // Refreshed at +900 s: IC 10:28:00, so today's sunrise has passed; tomorrow's 05:18 is 67800 IC s
        // ahead, 16573.33 s: 1000017473.33, told 900 s before.
        QTest::newRow("sunrise 15 min before: today's has passed")
            << int(Sunrise) << "" << 0 << 15 << false << true << "" << storedAlert("sunrise", 15, true, true)
            << QStringList{"Sunrise", "15 min", "Every time", "On", "09/09/01 06:22:53", ""};
        // Refreshed at +3600 s: IC 13:32:05 on weekday 2; weekday 5 at 19:00 is 278875 IC s ahead.
        QTest::newRow("Coliseum an hour before, once")
            << int(Coliseum) << "" << 0 << 60 << true << true << ""
            << storedAlert("coliseum", 60, false, true)
            << QStringList{"Coliseum opening", "60 min", "Once", "On", "09/09/01 20:42:49", ""};
        // The full-moon rows have no lead, so each shows the event's own moment from the worked
        // example. Noon and end fall after midnight, so their date column moves on by one day.
        QTest::newRow("full moon start")
            << int(FullMoonStart) << "" << 0 << 0 << false << true << ""
            << storedAlert("full-moon-start", 0, true, true)
            << QStringList{"Full moon start", "0 min", "Every time", "On", "09/09/01 22:56:09", ""};
        QTest::newRow("full moon noon")
            << int(FullMoonNoon) << "" << 0 << 0 << false << true << ""
            << storedAlert("full-moon-noon", 0, true, true)
            << QStringList{"Full moon noon", "0 min", "Every time", "On", "09/10/01 01:52:09", ""};
        QTest::newRow("full moon end")
            << int(FullMoonEnd) << "" << 0 << 0 << false << true << ""
            << storedAlert("full-moon-end", 0, true, true)
            << QStringList{"Full moon end", "0 min", "Every time", "On", "09/10/01 04:48:09", ""};
        // Lunar day 11 today: lunar day 1 begins 18 IC days from today's midnight, 1521202 IC s ahead.
        QTest::newRow("new moon") << int(NewMoon) << "" << 0 << 0 << false << true << ""
                                  << storedAlert("new-moon", 0, true, true)
                                  << QStringList{"New moon",          "0 min", "Every time", "On",
                                                 "09/13/01 09:04:09", ""};
        // 19:00 is 34402 IC s after 09:26:38: 8409.38 s.
        QTest::newRow("IC time 19:00, later today")
            << int(ICTime) << "19:00" << 0 << 0 << false << true << ""
            << storedAlert("ic-time=19:00", 0, true, true)
            << QStringList{"IC time 19:00", "0 min", "Every time", "On", "09/09/01 04:06:49", ""};
        // 07:05 has passed: tomorrow's is 86400 + 25500 - 33998 = 77902 IC s ahead, 19042.71 s.
        QTest::newRow("IC time 7:05, passed today, typed without its leading zero")
            << int(ICTime) << "7:05" << 0 << 0 << false << true << ""
            << storedAlert("ic-time=07:05", 0, true, true)
            << QStringList{"IC time 07:05", "0 min", "Every time", "On", "09/09/01 07:04:02", ""};
        // Refreshed a day later, at IC 11:37:33 of day 114: its 19:00 is 26547 IC s ahead, 6489.27 s after
        // 1000086400, told 86400 s before.
        QTest::newRow("IC time 19:00 a whole day before")
            << int(ICTime) << "19:00" << 0 << 1440 << false << true << ""
            << storedAlert("ic-time=19:00", 1440, true, true)
            << QStringList{"IC time 19:00", "1440 min", "Every time", "On", "09/09/01 03:34:49", ""};
        // An alert that is off has no next moment, so that cell stays empty, while its note is
        // still shown and stored.
        QTest::newRow("lunar day 15, off, with a note")
            << int(LunarDay) << "" << 15 << 0 << false << false << "Bring the lantern"
            << storedAlert("lunar-day=15", 0, true, false, "Bring the lantern")
            << QStringList{"Lunar day 15", "0 min", "Every time", "Off", "", "Bring the lantern"};
    }
    // `updateTimerInterval` is written first so the comparison shows the Add keeps keys other than
    // `alertArray`.
    void addWritesTheListAndAnnouncesIt() {
        QFETCH(int, pick);
        QFETCH(QString, time);
        QFETCH(int, day);
        QFETCH(int, lead);
        QFETCH(bool, once);
        QFETCH(bool, on);
        QFETCH(QString, note);
        QFETCH(QVariantMap, stored);
        writeSettings({{"updateTimerInterval", 5}});
        AlertPart part;
        QVERIFY(part.start());
        // With nothing selected yet, Change and Delete start disabled.
        QVERIFY(!part.change->isEnabled());
        QVERIFY(!part.remove->isEnabled());
        part.fill(pick, time, day, lead, once, on, note);
        part.add->click();

        QCOMPARE(readSettings(),
                 (QVariantMap{{"updateTimerInterval", qint64(5)}, {"alertArray", QVariantList{stored}}}));
        QTEST(part.row(0), "cells");
        QCOMPARE(part.status->text(), QString());
        // The added row becomes the selection, which is what enables Change and Delete.
        QCOMPARE(part.selectedRow(), 0);
        QVERIFY(part.change->isEnabled());
        QVERIFY(part.remove->isEnabled());
        // Exactly one announcement per Add.
        expectHeard({kChanged});
    }

    // The note field takes 1000 characters, the most an alert's note may have; typing on adds nothing.
    void aNoteTypedPastItsLimitStopsThere() {
        AlertPart part;
        QVERIFY(part.start());
        part.fill(Sunset, QString(), 0, 0, false, true, QString());
        // Three characters past the limit; the field keeps the first 1000 and the stored note
        // holds exactly those.
        QTest::keyClicks(part.note, QString(1003, u'n'));
        QCOMPARE(part.note->text(), QString(1000, u'n'));
        part.add->click();
        QCOMPARE(readSettings(),
                 (QVariantMap{{"alertArray",
                               QVariantList{storedAlert("sunset", 0, true, true, QString(1000, u'n'))}}}));
        expectHeard({kChanged});
    }

    // Each change writes the whole list, every other entry as the file had it (an unknown key included),
    // and is announced once.
    void changeAndDeleteWriteTheList() {
        // An entry with an extra "sound" key, which must reach the file untouched through every
        // later write.
        QVariantMap newMoon = storedAlert("new-moon", 0, true, false, "Dark");
        newMoon.insert("sound", "bell");
        const QVariantMap sunset = storedAlert("sunset", 0, true, true, "Dusk");
        const QVariantMap coliseum = storedAlert("coliseum", 60, false, true);
        writeSettings({{"alertArray", QVariantList{sunset, coliseum, newMoon}}});
        AlertPart part;
        QVERIFY(part.start());
        QCOMPARE(part.column(0), (QStringList{"Sunset", "Coliseum opening", "New moon"}));
        // The new-moon alert is off, so its next-moment cell is empty.
        QCOMPARE(part.column(4), (QStringList{"09/09/01 04:01:56", "09/09/01 20:42:49", ""}));

        // Clicking a row loads its values into the controls, shown by the checks that follow.
        part.clickRow(1);
        QCOMPARE(part.event->currentText(), QStringLiteral("Coliseum opening"));
        QCOMPARE(part.lead->value(), 60);
        QVERIFY(part.once->isChecked());
        QVERIFY(part.enabled->isChecked());
        QCOMPARE(part.note->text(), QString());
        part.lead->setValue(30);
        part.note->setText(QStringLiteral("Seats"));
        part.change->click();
        // Only the coliseum entry changes, lead 30 and note "Seats"; its neighbours, the unknown
        // key included, are written back as read.
        QCOMPARE(readSettings().value("alertArray"),
                 QVariant(QVariantList{sunset, storedAlert("coliseum", 30, false, true, "Seats"), newMoon}));
        // Refreshed at +1800 s, IC 11:29:22: the opening is 286238 IC s ahead, 69969.51 s.
        QCOMPARE(part.row(1),
                 (QStringList{"Coliseum opening", "30 min", "Once", "On", "09/09/01 21:12:49", "Seats"}));
        QCOMPARE(part.selectedRow(), 1);
        expectHeard({kChanged});

        // The next alert moves up into the deleted one's row, and the controls show it.
        part.remove->click();
        QCOMPARE(readSettings().value("alertArray"), QVariant(QVariantList{sunset, newMoon}));
        // After the delete, row 1 holds the new-moon alert, and the controls load it: lead 0,
        // every time, off, note "Dark".
        QCOMPARE(part.selectedRow(), 1);
        QCOMPARE(part.event->currentText(), QStringLiteral("New moon"));
        QCOMPARE(part.lead->value(), 0);
        QVERIFY(part.every->isChecked());
        QVERIFY(!part.enabled->isChecked());
        QCOMPARE(part.note->text(), QStringLiteral("Dark"));
        expectHeard({kChanged});

        // Backspace on the list deletes the last one; the selection goes to the new last.
        QTest::keyClick(part.table, Qt::Key_Backspace);
        QCOMPARE(readSettings().value("alertArray"), QVariant(QVariantList{sunset}));
        QCOMPARE(part.selectedRow(), 0);
        QCOMPARE(part.note->text(), QStringLiteral("Dusk"));
        expectHeard({kChanged});

        // With nothing selected, neither the button's action nor the key deletes anything.
        part.table->clearSelection();
        QVERIFY(!part.remove->isEnabled());
        // Calls the slot directly, past the disabled button, to show the action itself checks for
        // a selection.
        part.controller.aDelete();
        QTest::keyClick(part.table, Qt::Key_Delete);
        QCOMPARE(readSettings().value("alertArray"), QVariant(QVariantList{sunset}));
        // Nothing was written, so nothing is announced.
        expectHeard({});
    }

    // A Change writes the alert's own keys and keeps the others the entry holds.
    void changeKeepsTheEntrysOtherKeys_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QVariantMap>("changed");
        QVariantMap sunrise = storedAlert("sunrise", 5, true, true, "Dawn");
        // A key the alert does not use; a Change must carry it over.
        sunrise.insert("colour", "red");
        QVariantMap sunriseChanged = storedAlert("sunrise", 10, true, true, "Dawn");
        sunriseChanged.insert("colour", "red");
        QTest::newRow("an alert with a colour") << sunrise << QStringList{} << sunriseChanged;
        // The unknown event makes this entry unreadable. Its controls start from the defaults, so
        // the Change writes a sunrise alert with lead 10 and no note, yet "colour" is still kept.
        QVariantMap moonrise = storedAlert("moonrise", 5, true, true, "Dawn");
        moonrise.insert("colour", "red");
        QVariantMap replaced = storedAlert("sunrise", 10, true, true);
        replaced.insert("colour", "red");
        QTest::newRow("an entry that cannot be read, with a colour")
            << moonrise
            << QStringList{"The settings file's \"alertArray\" entry 0 cannot be read: " + kUnknownEvent +
                           "; it is kept as it is"}
            << replaced;
    }
    void changeKeepsTheEntrysOtherKeys() {
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, warnings);
        QFETCH(QVariantMap, changed);
        writeSettings({{"alertArray", QVariantList{stored}}});
        for (const QString &warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        AlertPart part;
        QVERIFY(part.start());
        part.clickRow(0);
        part.lead->setValue(10);
        part.change->click();
        QCOMPARE(readSettings().value("alertArray"), QVariant(QVariantList{changed}));
        expectHeard({kChanged});
    }

    // Another program changed the list behind the page's back (the companion turned a "once" alert off)
    // before the user's Add, Change or Delete: the edit goes to the list the file holds then, never the one
    // the page read, and the table shows the result. An edit whose entry is gone or no longer alone is
    // refused, and says so.
    void editsGoToTheListTheFileHoldsNow_data() {
        // `row` is -1 for an Add. `selected` is -1 when the edit is refused. `status` is empty
        // when the edit goes through.
        QTest::addColumn<QVariant>("elsewhere"); // the file's alertArray, written behind the page's back
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("row"); // the row acted on
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("status");
        const QVariantMap dusk = storedAlert("sunset", 0, true, true, "Dusk");
        const QVariantMap dusk5 = storedAlert("sunset", 5, true, true, "Dusk");
        const QVariantMap dawnOff = storedAlert("sunrise", 15, false, false);
        // In these maps the third argument true means every time, so `dawnOff` is the page's
        // once-only sunrise alert after the companion turned it off.
        const QVariantMap games = storedAlert("coliseum", 60, true, true);
        const QVariantMap games5 = storedAlert("coliseum", 5, true, true);
        const QVariantMap added = storedAlert("new-moon", 0, true, true);
        const QString notChanged = QStringLiteral("Not changed: the alert was changed or deleted elsewhere "
                                                  "meanwhile; the list shows it as it is now.");
        const QString notDeleted = QStringLiteral("Not deleted: the alert was changed or deleted elsewhere "
                                                  "meanwhile; the list shows it as it is now.");
        const QVariant turnedOff(QVariantList{dusk, dawnOff, games});
        QTest::newRow("add: the turn-off stays")
            << turnedOff << "add" << -1 << QVariant(QVariantList{dusk, dawnOff, games, added})
            << QStringList{"Sunset", "Sunrise", "Coliseum opening", "New moon"}
            << QStringList{"On", "Off", "On", "On"} << 3 << "";
        QTest::newRow("change of another row: the turn-off stays")
            << turnedOff << "change" << 0 << QVariant(QVariantList{dusk5, dawnOff, games})
            << QStringList{"Sunset", "Sunrise", "Coliseum opening"} << QStringList{"On", "Off", "On"} << 0
            << "";
        QTest::newRow("delete of another row: the turn-off stays")
            << turnedOff << "delete" << 2 << QVariant(QVariantList{dusk, dawnOff})
            << QStringList{"Sunset", "Sunrise"} << QStringList{"On", "Off"} << 1 << "";
        // The page read the coliseum alert at row 2, and the file now holds an equal entry at
        // index 1; the Change lands there because the entry is found by its contents, not its
        // position.
        QTest::newRow("an entry moved up: the change finds it")
            << QVariant(QVariantList{dawnOff, games}) << "change" << 2
            << QVariant(QVariantList{dawnOff, games5}) << QStringList{"Sunrise", "Coliseum opening"}
            << QStringList{"Off", "On"} << 1 << "";
        QTest::newRow("an entry moved down: the delete finds it")
            << QVariant(QVariantList{games, dusk, dawnOff}) << "delete" << 0
            << QVariant(QVariantList{games, dawnOff}) << QStringList{"Coliseum opening", "Sunrise"}
            << QStringList{"On", "Off"} << 1 << "";
        QTest::newRow("the changed alert was turned off: refused")
            << turnedOff << "change" << 1 << turnedOff << QStringList{"Sunset", "Sunrise", "Coliseum opening"}
            << QStringList{"On", "Off", "On"} << -1 << notChanged;
        QTest::newRow("the deleted alert was turned off: refused")
            << turnedOff << "delete" << 1 << turnedOff << QStringList{"Sunset", "Sunrise", "Coliseum opening"}
            << QStringList{"On", "Off", "On"} << -1 << notDeleted;
        // Two entries equal the one being changed, so which one was meant cannot be told, and the
        // Change is refused.
        QTest::newRow("two entries equal the changed one: refused")
            << QVariant(QVariantList{games, games}) << "change" << 2 << QVariant(QVariantList{games, games})
            << QStringList{"Coliseum opening", "Coliseum opening"} << QStringList{"On", "On"} << -1
            << notChanged;
        QTest::newRow("the list removed elsewhere: the add is the list")
            << QVariant() << "add" << -1 << QVariant(QVariantList{added}) << QStringList{"New moon"}
            << QStringList{"On"} << 0 << "";
        // Leads 0 to 99 keep the hundred entries distinct.
        QVariantList hundred;
        for (int i = 0; i < 100; ++i)
            hundred << storedAlert("sunrise", i, true, true);
        QTest::newRow("the list filled elsewhere: the add is refused")
            << QVariant(hundred) << "add" << -1 << QVariant(hundred) << QStringList(100, "Sunrise")
            << QStringList(100, "On") << -1
            << "Not added: the list holds 100 alerts now, the most the menu bar companion keeps.";
    }
    void editsGoToTheListTheFileHoldsNow() {
        QFETCH(QVariant, elsewhere);
        QFETCH(QString, action);
        QFETCH(int, row);
        QFETCH(QVariant, written);
        QFETCH(QStringList, events);
        QFETCH(QStringList, on);
        QFETCH(int, selected);
        QFETCH(QString, status);
        // The list the page reads at start; each row then replaces it in the file before the
        // click.
        writeSettings({{"alertArray", QVariantList{storedAlert("sunset", 0, true, true, "Dusk"),
                                                   storedAlert("sunrise", 15, false, true),
                                                   storedAlert("coliseum", 60, true, true)}}});
        AlertPart part;
        QVERIFY(part.start());
        if (action == QLatin1String("add"))
            part.fill(NewMoon, QString(), 0, 0, false, true, QString());
        else
            part.clickRow(row);
        if (action == QLatin1String("change"))
            part.lead->setValue(5);

        // `updateTimerInterval` also goes into the file written behind the page's back, so keeping
        // keys other than the list is checked as well.
        QVariantMap settings{{"updateTimerInterval", qint64(3)}};
        // An invalid value models the list being removed: the key is left out of the file.
        if (elsewhere.isValid())
            settings.insert("alertArray", elsewhere);
        writeSettings(settings);
        QPushButton *button = action == QLatin1String("add")      ? part.add
                              : action == QLatin1String("change") ? part.change
                                                                  : part.remove;
        button->click();

        // The expected file is the one written elsewhere with only `alertArray` replaced.
        settings.insert("alertArray", written);
        QCOMPARE(readSettings(), settings);
        QCOMPARE(part.column(0), events);
        QCOMPARE(part.column(3), on);
        QCOMPARE(part.selectedRow(), selected);
        QCOMPARE(part.status->text(), status);
        // The controls show the selected entry as the file holds it; after a refusal, what the user filled
        // in, with Change and Delete off.
        if (selected >= 0) {
            QCOMPARE(part.event->currentText(), events[selected]);
            QCOMPARE(part.enabled->isChecked(), on[selected] == QLatin1String("On"));
        }
        if (!status.isEmpty()) {
            if (action != QLatin1String("delete")) {
                const QStringList before{"Sunset", "Sunrise", "Coliseum opening"}; // the rows clicked
                QCOMPARE(part.event->currentText(),
                         action == QLatin1String("add") ? QStringLiteral("New moon") : before[row]);
                QCOMPARE(part.lead->value(), action == QLatin1String("add") ? 0 : 5);
            }
            QVERIFY(!part.change->isEnabled());
            QVERIFY(!part.remove->isEnabled());
        }
        // A refused edit leaves the file as it was elsewhere and announces nothing; any applied
        // edit announces once.
        expectHeard(written == elsewhere ? QStringList{} : QStringList{kChanged});
    }

    // An edit the file could not take waits for the next announcement and then goes to the list the file
    // holds at that moment: what the companion changed meanwhile stays.
    void anEditThatWaitedGoesToTheListTheFileHoldsThen() {
        const QVariantMap dusk = storedAlert("sunset", 0, true, true, "Dusk");
        writeSettings({{"alertArray", QVariantList{dusk, storedAlert("sunrise", 15, false, true)}}});
        AlertPart part;
        QVERIFY(part.start());
        const QString path = UserDefaults::standardPath();
        // A folder takes the file's place, so the read at the next refresh and the write both
        // fail, each with the warning registered below.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path)); // a folder where the file belongs
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("The settings file " + path +
                                        " cannot be read (it is a folder, not a regular file): its settings "
                                        "read as missing, and settings cannot be changed until a file takes "
                                        "its place."));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("The settings file " + path +
                                                      " was not changed: it is a folder, not a regular file, "
                                                      "so it was left as it is."));
        part.clickRow(0);
        part.lead->setValue(5);
        part.change->click();
        QCOMPARE(part.status->text(), QStringLiteral("The settings file could not be written: the companion "
                                                     "keeps the former list."));
        // A failed write is not announced.
        expectHeard({});

        // With the folder gone and the companion's turn-off in the file, the waiting Change is
        // applied on the next announcement: sunset gets lead 5, and the sunrise alert stays off.
        QVERIFY(QDir(path).removeRecursively());
        const QVariantMap dawnOff = storedAlert("sunrise", 15, false, false);
        writeSettings({{"alertArray", QVariantList{dusk, dawnOff}}});
        postAsCompanion(kChanged, {}, &part.controller);
        QCOMPARE(readSettings().value("alertArray"),
                 QVariant(QVariantList{storedAlert("sunset", 5, true, true, "Dusk"), dawnOff}));
        QCOMPARE(part.column(3), (QStringList{"On", "Off"}));
        QCOMPARE(part.status->text(), QString());
        // The companion's own post, heard by the other connection, plus the part's announcement of
        // its write.
        expectHeard({kChanged, kChanged});
    }

    void pickerShowsTheFieldsTheEventNeeds_data() {
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("icTime");
        QTest::addColumn<bool>("lunarDay");
        QTest::newRow("sunrise") << int(Sunrise) << "Sunrise" << false << false;
        QTest::newRow("sunset") << int(Sunset) << "Sunset" << false << false;
        QTest::newRow("full moon start") << int(FullMoonStart) << "Full moon start" << false << false;
        QTest::newRow("full moon noon") << int(FullMoonNoon) << "Full moon noon" << false << false;
        QTest::newRow("full moon end") << int(FullMoonEnd) << "Full moon end" << false << false;
        QTest::newRow("Coliseum") << int(Coliseum) << "Coliseum opening" << false << false;
        QTest::newRow("new moon") << int(NewMoon) << "New moon" << false << false;
        QTest::newRow("IC time: its time of day") << int(ICTime) << "IC time" << true << false;
        QTest::newRow("lunar day: its day") << int(LunarDay) << "Lunar day" << false << true;
    }
    void pickerShowsTheFieldsTheEventNeeds() {
        QFETCH(int, pick);
        QFETCH(bool, icTime);
        QFETCH(bool, lunarDay);
        AlertPart part;
        QVERIFY(part.start());
        // Nine kinds of event, indexed in the order the enum gives.
        QCOMPARE(part.event->count(), 9);
        // From each other kind of event, so that a field shown for the one before is hidden again.
        for (const int before : {int(ICTime), int(LunarDay), int(Sunrise)}) {
            part.event->setCurrentIndex(before);
            part.event->setCurrentIndex(pick);
            QTEST(part.event->currentText(), "choice");
            QCOMPARE(part.icTime->isVisible(), icTime);
            QCOMPARE(part.icTimeLabel->isVisible(), icTime);
            QCOMPARE(part.lunarDay->isVisible(), lunarDay);
            QCOMPARE(part.lunarDayLabel->isVisible(), lunarDay);
        }
        // Lunar days run 1 to 28 and leads 0 to 1440 minutes, the same bounds the stored-entry
        // check enforces for leads.
        QCOMPARE(part.lunarDay->minimum(), 1);
        QCOMPARE(part.lunarDay->maximum(), 28);
        QCOMPARE(part.lead->minimum(), 0);
        QCOMPARE(part.lead->maximum(), 1440);
    }

    void invalidInputIsRefused_data() {
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("clearLead");
        // For a Change, the one stored sunset alert is selected first and the status text begins
        // "Not changed" instead of "Not added".
        QTest::addColumn<bool>("change"); // of the one stored alert, else an Add
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("field");
        QTest::newRow("an hour past 23") << int(ICTime) << "25:00" << false << false
                                         << "Not added: hour 25 is not an hour of the day (0 to 23)."
                                         << "oICTime";
        QTest::newRow("a minute past 59")
            << int(ICTime) << "12:75" << false << false << "Not added: minute 75 is not a minute (0 to 59)."
            << "oICTime";
        // When both parts are out of range, only the hour is reported.
        QTest::newRow("hour and minute both out: the hour is named")
            << int(ICTime) << "99:99" << false << false
            << "Not added: hour 99 is not an hour of the day (0 to 23)."
            << "oICTime";
        QTest::newRow("no colon") << int(ICTime) << "1900" << false << false
                                  << "Not added: write the IC time as HH:MM."
                                  << "oICTime";
        QTest::newRow("one digit of minutes")
            << int(ICTime) << "19:5" << false << false << "Not added: write the IC time as HH:MM."
            << "oICTime";
        QTest::newRow("a sign before the hour")
            << int(ICTime) << "-1:00" << false << false << "Not added: write the IC time as HH:MM."
            << "oICTime";
        QTest::newRow("letters") << int(ICTime) << "ab:cd" << false << false
                                 << "Not added: write the IC time as HH:MM."
                                 << "oICTime";
        QTest::newRow("nothing typed")
            << int(ICTime) << "" << false << false << "Not added: write the IC time as HH:MM."
            << "oICTime";
        QTest::newRow("the lead cleared")
            << int(Sunset) << "" << true << false
            << "Not added: the lead needs a whole number of minutes from 0 to 1440."
            << "oLead";
        QTest::newRow("a change to 24:00") << int(ICTime) << "24:00" << false << true
                                           << "Not changed: hour 24 is not an hour of the day (0 to 23)."
                                           << "oICTime";
    }
    void invalidInputIsRefused() {
        QFETCH(int, pick);
        QFETCH(QString, time);
        QFETCH(bool, clearLead);
        QFETCH(bool, change);
        QFETCH(QString, status);
        QFETCH(QString, field);
        const QVariantMap settings{{"alertArray", QVariantList{storedAlert("sunset", 0, true, true)}}};
        writeSettings(settings);
        AlertPart part;
        QVERIFY(part.start());
        // The window must be active for `focusWidget` to report the field the refusal moves focus
        // to.
        part.controller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&part.controller));
        if (change)
            part.clickRow(0);
        // Lunar day 1 and lead 10 are filled on every row, so only the time or the cleared lead
        // can cause the refusal.
        part.fill(pick, time, 1, 10, false, true, QString());
        if (clearLead)
            part.lead->findChild<QLineEdit *>()->clear();
        (change ? part.change : part.add)->click();

        QCOMPARE(part.status->text(), status);
        QCOMPARE(QApplication::focusWidget()->objectName(), field);
        // The reason is put on the marked field's accessible description as well as the status
        // line.
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), status);
        QCOMPARE(readSettings(), settings);
        QCOMPARE(part.column(0), QStringList{"Sunset"});
        expectHeard({});
        // An artefact to look at: the marked field and its reason.
        if (QTest::currentDataTag() == QLatin1String("an hour past 23")) {
            QVERIFY(QDir().mkpath(kScreenshots));
            QVERIFY(part.controller.grab().save(kScreenshots + QStringLiteral("/alertPart-refused.png")));
        }

        // Mended, the mark goes and the alert goes in.
        if (field == QLatin1String("oICTime")) {
            const QString plain = QStringLiteral("The IC time of day as HH:MM, 00:00 to 23:59");
            part.icTime->clear();
            // While the text is still invalid, "19:0", the status stays. The last digit makes it
            // valid, which clears both the status and the marked description, so the field is
            // checked on every keystroke once marked.
            QTest::keyClicks(part.icTime, QStringLiteral("19:0"));
            QCOMPARE(part.status->text(), status);
            QTest::keyClicks(part.icTime, QStringLiteral("0"));
            QCOMPARE(part.status->text(), QString());
            QCOMPARE(part.icTime->accessibleDescription(), plain);
        } else {
            part.lead->setValue(10);
        }
        (change ? part.change : part.add)->click();
        QCOMPARE(part.status->text(), QString());
        // Repairing the input keeps the rest of the form: lead 10, every time, on.
        const QVariantMap mended = pick == ICTime ? storedAlert("ic-time=19:00", 10, true, true)
                                                  : storedAlert("sunset", 10, true, true);
        const QVariantList list =
            change ? QVariantList{mended} : QVariantList{storedAlert("sunset", 0, true, true), mended};
        QCOMPARE(readSettings().value("alertArray"), QVariant(list));
        expectHeard({kChanged});
    }

    // What cannot be read is shown as such and goes back to the file as it was, whatever the user adds.
    void unreadableStoredEntriesAreKept_data() {
        QTest::addColumn<QVariant>("alertArray");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("events");
        // A value that is not a list is shown as one unreadable row and written back as that
        // single value.
        QTest::newRow("text instead of a list")
            << QVariant(QStringLiteral("soon"))
            << QStringList{"The settings file's \"alertArray\" is a string, not a list of alerts; it is kept "
                           "as one entry that cannot be read"}
            << QStringList{"Unreadable entry"};
        // An entry missing only its "enabled" key also counts as unreadable.
        QVariantMap noEnabled = storedAlert("sunrise", 0, true, true);
        noEnabled.remove("enabled");
        QTest::newRow("entries that cannot be read between two that can")
            << QVariant(QVariantList{storedAlert("sunset", 0, true, true), 7,
                                     storedAlert("sunset", 2000, true, true),
                                     storedAlert("moonrise", 0, true, true), noEnabled,
                                     storedAlert("coliseum", 60, false, true)})
            << QStringList{"The settings file's \"alertArray\" entry 1 cannot be read: it is an integer, not "
                           "an alert; it is kept as it is",
                           "The settings file's \"alertArray\" entry 2 cannot be read: the alert's \"lead\" "
                           "is 2000 minutes, outside 0 to 1440; it is kept as it is",
                           "The settings file's \"alertArray\" entry 3 cannot be read: " + kUnknownEvent +
                               "; it is kept as it is",
                           "The settings file's \"alertArray\" entry 4 cannot be read: the alert has no "
                           "\"enabled\"; it is kept as it is"}
            << QStringList{"Sunset",           "Unreadable entry", "Unreadable entry",
                           "Unreadable entry", "Unreadable entry", "Coliseum opening"};
    }
    void unreadableStoredEntriesAreKept() {
        QFETCH(QVariant, alertArray);
        QFETCH(QStringList, warnings);
        writeSettings({{"alertArray", alertArray}});
        for (const QString &warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        AlertPart part;
        QVERIFY(part.start());
        QTEST(part.column(0), "events");

        part.add->click();
        // The untouched form adds a sunrise alert with a 15-minute lead, every time, on; it goes
        // after the kept value, wrapped into a list if that value was not one.
        QVariantList expected =
            alertArray.typeId() == QMetaType::QVariantList ? alertArray.toList() : QVariantList{alertArray};
        expected.append(storedAlert("sunrise", 15, true, true));
        QCOMPARE(readSettings().value("alertArray"), QVariant(expected));
        expectHeard({kChanged});
    }

    void anUnreadableEntryIsChangedOrDeletedLikeAnyOther() {
        writeSettings({{"alertArray", QVariantList{7, storedAlert("sunset", 0, true, true)}}});
        QTest::ignoreMessage(QtWarningMsg, "The settings file's \"alertArray\" entry 0 cannot be read: it is "
                                           "an integer, not an alert; it is kept as it is");
        AlertPart part;
        QVERIFY(part.start());
        // An unreadable row shows its label and nothing else; the reason appears in the tooltip.
        QCOMPARE(part.row(0), (QStringList{"Unreadable entry", "", "", "", "", ""}));
        QCOMPARE(part.table->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("it is an integer, not an alert"));

        // Another alert changed: the entry stays as it was.
        part.clickRow(1);
        part.lead->setValue(5);
        part.change->click();
        const QVariantMap sunset = storedAlert("sunset", 5, true, true);
        QCOMPARE(readSettings().value("alertArray"), QVariant(QVariantList{7, sunset}));

        part.clickRow(0);
        // The status counts entries from 1, while the warning counts from 0, so the same integer
        // is "entry 0" there and "Entry 1" here.
        QCOMPARE(part.status->text(),
                 QStringLiteral("Entry 1 cannot be read: it is an integer, not an alert. Change replaces it; "
                                "Delete removes it."));
        QVERIFY(part.change->isEnabled());
        QVERIFY(part.remove->isEnabled());
        // The controls for an unreadable entry show the starting values, sunrise with a 15-minute
        // lead, which is what the Change then writes in its place.
        QCOMPARE(part.event->currentText(), QStringLiteral("Sunrise"));
        QCOMPARE(part.lead->value(), 15);
        part.change->click();
        QCOMPARE(readSettings().value("alertArray"),
                 QVariant(QVariantList{storedAlert("sunrise", 15, true, true), sunset}));
        QCOMPARE(part.status->text(), QString());
        QCOMPARE(part.column(0), (QStringList{"Sunrise", "Sunset"}));
        // One announcement for each of the two writes.
        expectHeard({kChanged, kChanged});
    }

    // TNDAlertsChanged from the companion (a "once" alert turned itself off, say): the list is read again;
    // the selected row stays, and the controls show it anew only when it changed.
    void alertsChangedElsewhereAreReadAgain_data() {
        // The file as the companion leaves it before its announcement; an invalid value means the
        // key is removed.
        QTest::addColumn<QVariant>("fileAlerts");
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("lead");
        QTest::addColumn<QString>("note");
        // The selected sunrise row is unchanged, so the note typed into it, "Early", stays; only
        // the sunset row turns off and loses its next moment.
        QTest::newRow("a once alert turned itself off")
            << QVariant(QVariantList{storedAlert("sunset", 0, false, false, "Dusk"),
                                     storedAlert("sunrise", 15, true, true)})
            << QStringList{"Off", "On"} << QStringList{"", "09/09/01 06:22:53"} << 1 << 15 << "Early";
        // Refreshed at +1800 s, IC 11:29:22: tomorrow's sunrise is 64118 IC s ahead, 15673.51 s.
        QTest::newRow("the selected alert changed elsewhere")
            << QVariant(QVariantList{storedAlert("sunset", 0, false, true, "Dusk"),
                                     storedAlert("sunrise", 30, true, true, "Dawn")})
            << QStringList{"On", "On"} << QStringList{"09/09/01 04:01:56", "09/09/01 06:07:53"} << 1 << 30
            << "Dawn";
        // With no rows left there is no selection, and the controls show a 15-minute lead and an
        // empty note, dropping what was typed.
        QTest::newRow("the list removed elsewhere")
            << QVariant() << QStringList{} << QStringList{} << -1 << 15 << "";
        QTest::newRow("the same list: nothing changes")
            << QVariant(QVariantList{storedAlert("sunset", 0, false, true, "Dusk"),
                                     storedAlert("sunrise", 15, true, true)})
            << QStringList{"On", "On"} << QStringList{"09/09/01 04:01:56", "09/09/01 06:22:53"} << 1 << 15
            << "Early";
    }
    void alertsChangedElsewhereAreReadAgain() {
        QFETCH(QVariant, fileAlerts);
        writeSettings({{"alertArray", QVariantList{storedAlert("sunset", 0, false, true, "Dusk"),
                                                   storedAlert("sunrise", 15, true, true)}}});
        AlertPart part;
        QVERIFY(part.start());
        part.clickRow(1);
        // Typed but not saved, so it survives only if the selected entry did not change.
        part.note->setText(QStringLiteral("Early")); // typed, not yet changed

        QVariantMap settings{{"updateTimerInterval", 3}};
        if (fileAlerts.isValid())
            settings.insert("alertArray", fileAlerts);
        writeSettings(settings);
        postAsCompanion(kChanged, {}, &part.controller);

        QTEST(part.column(3), "on");
        QTEST(part.column(4), "next");
        QTEST(part.selectedRow(), "selected");
        QTEST(part.lead->value(), "lead");
        QTEST(part.note->text(), "note");
        // Change is enabled exactly when a row is selected after the reload.
        QCOMPARE(part.change->isEnabled(), part.selectedRow() >= 0);
        // Read, never written back.
        QCOMPARE(readSettings(), settings);
        expectHeard({kChanged});
    }

    // Nothing selected: what the user is filling in for a new alert stays when the list changes elsewhere.
    void aNewAlertBeingFilledInStaysWhenTheListChangesElsewhere() {
        writeSettings({{"alertArray", QVariantList{storedAlert("sunset", 0, false, true, "Dusk")}}});
        AlertPart part;
        QVERIFY(part.start());
        QCOMPARE(part.selectedRow(), -1);
        // Lunar day 3, lead 5, once, on, note "Dark"; all of these must survive the reload below.
        part.fill(LunarDay, QString(), 3, 5, true, true, QStringLiteral("Dark"));

        writeSettings({{"alertArray", QVariantList{storedAlert("sunset", 0, false, false, "Dusk"),
                                                   storedAlert("sunrise", 15, true, true)}}});
        postAsCompanion(kChanged, {}, &part.controller);

        QCOMPARE(part.column(0), (QStringList{"Sunset", "Sunrise"}));
        QCOMPARE(part.column(3), (QStringList{"Off", "On"}));
        QCOMPARE(part.selectedRow(), -1);
        QCOMPARE(part.event->currentText(), QStringLiteral("Lunar day"));
        QCOMPARE(part.lunarDay->value(), 3);
        QCOMPARE(part.lead->value(), 5);
        QVERIFY(part.once->isChecked());
        QCOMPARE(part.note->text(), QStringLiteral("Dark"));
        part.add->click();
        QCOMPARE(readSettings().value("alertArray"),
                 QVariant(QVariantList{storedAlert("sunset", 0, false, false, "Dusk"),
                                       storedAlert("sunrise", 15, true, true),
                                       storedAlert("lunar-day=3", 5, false, true, "Dark")}));
        // The companion's post and the Add's announcement.
        expectHeard({kChanged, kChanged});
    }

    // A list written by hand with more entries than the companion keeps: every entry is shown and kept, those
    // after the hundredth without a next moment and saying why; no Add makes it longer.
    void entriesPastTheLimitAreShownAndNeverTold() {
        QVariantList alerts;
        for (int i = 0; i < 100; ++i)
            alerts << storedAlert("sunrise", i, true, true);
        alerts << storedAlert("sunset", 0, true, true, "Dusk");
        writeSettings({{"alertArray", alerts}});
        AlertPart part;
        QVERIFY(part.start());
        QCOMPARE(part.table->model()->rowCount(), 101);
        // Refreshed at +5940 s, IC 16:11:38 of the same IC day: the next sunrise is still tomorrow's,
        // 1000017473.33, told 5940 s before: 1000011533.33.
        QCOMPARE(part.row(99),
                 (QStringList{"Sunrise", "99 min", "Every time", "On", "09/09/01 04:58:53", ""}));
        // The entry past the limit is never told, so it has no next moment, though its note still
        // shows.
        QCOMPARE(part.row(100), (QStringList{"Sunset", "0 min", "Every time", "On", "", "Dusk"}));
        const QString pastLimit = QStringLiteral("it comes after the first 100 alerts, the most the menu bar "
                                                 "companion keeps, so it is never told");
        QCOMPARE(part.table->model()->index(100, 0).data(Qt::ToolTipRole).toString(), pastLimit);

        // Scrolled into view so the click lands on row 100.
        part.table->scrollTo(part.table->model()->index(100, 0));
        part.clickRow(100);
        QCOMPARE(part.selectedRow(), 100);
        QCOMPARE(part.event->currentText(), QStringLiteral("Sunset"));
        QCOMPARE(part.note->text(), QStringLiteral("Dusk"));
        QCOMPARE(part.status->text(), "Entry 101: " + pastLimit + ".");

        // The answerer records each panel instead of showing it and returns 1 as its answer.
        QList<AlertPanel::Alert> panels;
        AlertPanel::setAnswerer([&panels](const AlertPanel::Alert &alert) {
            panels << alert;
            return 1;
        });
        // Without a selection the click is an Add, not a Change, and a 102nd entry is refused.
        part.table->clearSelection();
        part.add->click();
        QCOMPARE(panels.size(), 1);
        QCOMPARE(panels[0].title, QStringLiteral("No more alerts"));
        // The list is left as it was, with all 101 entries.
        QCOMPARE(readSettings().value("alertArray"), QVariant(alerts));
        expectHeard({});
    }

    // A list the file could not take stays the user's latest: it is written at the next announcement, never
    // replaced by the file's.
    void aListTheFileCouldNotTakeIsWrittenLater() {
        const QString path = UserDefaults::standardPath();
        // A folder stands where the file belongs before the page starts, so even the first read
        // warns.
        QVERIFY(QDir().mkpath(path)); // a folder where the file belongs
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("The settings file " + path +
                                        " cannot be read (it is a folder, not a regular file): its settings "
                                        "read as missing, and settings cannot be changed until a file takes "
                                        "its place."));
        AlertPart part;
        QVERIFY(part.start());
        QTest::ignoreMessage(QtWarningMsg, qPrintable("The settings file " + path +
                                                      " was not changed: it is a folder, not a regular file, "
                                                      "so it was left as it is."));
        part.add->click();
        QCOMPARE(part.status->text(), QStringLiteral("The settings file could not be written: the companion "
                                                     "keeps the former list."));
        // The table shows the added alert though the file could not take it; that list is the one
        // written later.
        QCOMPARE(part.column(0), QStringList{"Sunrise"});
        expectHeard({});

        QVERIFY(QDir(path).removeRecursively());
        // Once the folder is gone, the next announcement writes the page's list, not the file's
        // empty one.
        postAsCompanion(kChanged, {}, &part.controller);
        QCOMPARE(readSettings().value("alertArray"),
                 QVariant(QVariantList{storedAlert("sunrise", 15, true, true)}));
        QCOMPARE(part.status->text(), QString());
        QCOMPARE(part.column(0), QStringList{"Sunrise"});
        expectHeard({kChanged, kChanged});
    }

    // The moments follow the wall clock forward and back, and the IC seconds offset. The page waits for its
    // earliest moment on a timer, and hears of a jump of the wall clock as the kernel tells it.
    void nextMomentsFollowTheClockAndTheOffset() {
        writeSettings({{"alertArray", QVariantList{storedAlert("sunset", 0, true, true)}}});
        AlertPart part;
        QVERIFY(part.start());
        QCOMPARE(part.row(0)[4], QStringLiteral("09/09/01 04:01:56"));
        // The sunset is 8115.9 s away: the timer waits that long, and nothing wakes the page before it.
        const auto *model = qobject_cast<const alertTableModel *>(part.table->model());
        QVERIFY(model);
        QVERIFY(model->tickTimer().isActive());
        // Milliseconds: the sunset is 8115.9 s away, so the timer is allowed about a second either
        // side of that.
        QVERIFY2(model->tickTimer().interval() >= 8115000 && model->tickTimer().interval() <= 8117000,
                 qPrintable(QString::number(model->tickTimer().interval())));
        // Just after that sunset: tomorrow's, as the Date/Time pane gives it at the first moment.
        m_now = 1000008200.0;
        WallClockChange::shared().announce();
        QCOMPARE(part.row(0)[4], QStringLiteral("09/09/01 09:54:25"));
        // Moving back gives today's sunset again, so the moments are recomputed from the clock
        // each time, not only pushed forward.
        m_now = kNow;
        WallClockChange::shared().announce();
        QCOMPARE(part.row(0)[4], QStringLiteral("09/09/01 04:01:56"));
        // 4500 IC seconds ahead: every event comes 1100 s sooner.
        postAsCompanion(QStringLiteral("TNDUpdateICSecondsOffset"), {{"icSecondsOffset", qint64(4500)}},
                        &part.controller);
        // 4500 IC s × 11/45 = 1100 s, so 04:01:56 becomes 03:43:36.
        QCOMPARE(part.row(0)[4], QStringLiteral("09/09/01 03:43:36"));
    }

    void addStopsAtTheMostAlertsTheCompanionKeeps() {
        QVariantList hundred;
        for (int i = 0; i < 100; ++i)
            hundred << storedAlert("sunrise", i, true, true);
        writeSettings({{"alertArray", hundred}});
        AlertPart part;
        QVERIFY(part.start());
        QCOMPARE(part.table->model()->rowCount(), 100);
        QList<AlertPanel::Alert> alerts;
        AlertPanel::setAnswerer([&alerts](const AlertPanel::Alert &alert) {
            alerts << alert;
            return 1;
        });
        // The Add is turned away with a panel before anything is written or announced.
        part.add->click();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts[0].title, QStringLiteral("No more alerts"));
        QCOMPARE(alerts[0].message, QStringLiteral("The list holds 100 alerts, the most the menu bar "
                                                   "companion keeps. Delete one to add another."));
        QCOMPARE(part.table->model()->rowCount(), 100);
        QCOMPARE(readSettings().value("alertArray"), QVariant(hundred));
        expectHeard({});
    }

    void keyboardReachesEveryControlAndReturnSaves() {
        writeSettings({{"alertArray", QVariantList{storedAlert("ic-time=19:00", 5, true, true)}}});
        AlertPart part;
        QVERIFY(part.start());
        // Selecting the IC-time alert shows the time field, which makes it a focus stop; the
        // lunar-day field stays hidden and is skipped.
        part.clickRow(0);
        part.controller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&part.controller));
        part.table->setFocus();
        QStringList reached{QApplication::focusWidget()->objectName()};
        // Ten Tabs bring focus back to the table, so the stops form a cycle of ten.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        // The radio pair is one stop, entered at its first cell; the arrow keys move within it.
        QCOMPARE(reached, (QStringList{"oAlertTable", "oEvent", "oICTime", "oLead", "oOnce", "oEnabled",
                                       "oNote", "oAlertAdd", "oAlertChange", "oAlertDelete", "oAlertTable"}));
        const QList<QWidget *> named{part.table,    part.event,         part.icTime, part.icTimeLabel,
                                     part.lunarDay, part.lunarDayLabel, part.lead,   part.once,
                                     part.every,    part.enabled,       part.note,   part.status,
                                     part.add,      part.change,        part.remove};
        for (QWidget *control : named)
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        // Every label, named or not, must carry an accessible name.
        for (QLabel *label : part.controller.findChildren<QLabel *>())
            QVERIFY2(!label->accessibleName().isEmpty(), qPrintable(label->objectName()));

        // Return in the note changes the selected alert, and adds one when none is selected.
        part.note->setFocus();
        part.note->setText(QStringLiteral("Supper"));
        // Return with row 0 selected changes that alert's note to "Supper".
        QTest::keyClick(part.note, Qt::Key_Return);
        part.table->clearSelection();
        part.event->setCurrentIndex(ICTime);
        part.icTime->setText(QStringLiteral("06:30"));
        part.note->setText(QStringLiteral("Breakfast"));
        // Enter with no selection adds an alert. Its 15-minute lead, not the row's 5, shows that
        // clearing the selection put the lead back to its starting value.
        QTest::keyClick(part.note, Qt::Key_Enter);
        QCOMPARE(readSettings().value("alertArray"),
                 QVariant(QVariantList{storedAlert("ic-time=19:00", 5, true, true, "Supper"),
                                       storedAlert("ic-time=06:30", 15, true, true, "Breakfast")}));
        expectHeard({kChanged, kChanged});
    }

    // The Timers/Alerts pane keeps its size and turns its pages from the keyboard; Tab goes round the page
    // shown.
    void thePaneTurnsItsPagesByKeyboard() {
        timerController pane;
        // `awakeFromNib` is called before showing, so the pages exist for the searches below.
        pane.awakeFromNib();
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pane));
        QCOMPARE(pane.size(), QSize(600, 500));
        auto *pages = pane.findChild<QTabWidget *>("oTabs");
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->tabText(0), QStringLiteral("Timers"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Alerts"));
        pane.findChild<QTableView *>("oTable")->setFocus();

        // Ctrl+Tab turns to the Alerts page and moves focus into it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(pages->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        auto *alerts = pane.findChild<QTableView *>("oAlertTable");
        alerts->setFocus();
        QStringList reached;
        // With no row selected and sunrise picked, the time field is hidden and Change and Delete
        // are disabled, so the cycle here has seven stops.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList{"oEvent", "oLead", "oOnce", "oEnabled", "oNote", "oAlertAdd",
                                       "oAlertTable", "oEvent", "oLead"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("oLead"));
        // Ctrl+Shift+Backtab turns back to the Timers page; Ctrl+Tab then turns forward again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(pages->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 1);
    }

    // The pane on its Alerts page with three alerts, every row in sight: an artefact to look at, in a light
    // and a dark palette.
    void screenshotsOfThePaneWithThreeAlerts_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("light palette") << QString();
        QTest::newRow("dark palette") << QStringLiteral("-dark");
    }
    void screenshotsOfThePaneWithThreeAlerts() {
        QFETCH(QString, suffix);
        const QPalette desktops = QApplication::palette();
        // The guard restores the desktop palette even when a check fails, so the dark row cannot
        // affect later tests.
        const auto restore = qScopeGuard([&desktops] { QApplication::setPalette(desktops); });
        if (!suffix.isEmpty())
            QApplication::setPalette(darkPalette());
        writeSettings({{"alertArray", threeAlerts()}});
        timerController pane;
        pane.awakeFromNib();
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.findChild<QTabWidget *>("oTabs")->setCurrentIndex(1);
        auto *table = pane.findChild<QTableView *>("oAlertTable");
        table->selectRow(1);
        QCOMPARE(table->model()->rowCount(), 3);
        // Every cell of the three rows must lie inside the viewport, so the picture shows whole
        // rows with nothing scrolled away.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                const QRect cell = table->visualRect(table->model()->index(row, column));
                QVERIFY2(table->viewport()->rect().contains(cell),
                         qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
            }
        }
        QCOMPARE(pane.size(), QSize(600, 500));
        QVERIFY(QDir().mkpath(kScreenshots));
        const QString file = kScreenshots + QStringLiteral("/alertPane%1.png").arg(suffix);
        QVERIFY2(pane.grab().save(file), qPrintable(file));
    }
};

QTEST_MAIN(TestAlertController)
#include "tst_alertController.moc"
