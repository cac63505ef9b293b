/*
 * Tests for the timer editor pane, driving its widgets through a Pane and checking three results.
 * These are the table's columns, the settings file read back with PropertyList, and the
 * notifications a separate tindral-clock listen process prints. init() removes the settings file,
 * clears the replaceable colour chooser and alert answerer, and freezes Clock at kNow. It then
 * starts a Listener and waits until it listens, so each message the pane sends arrives in order on
 * the listener's output. expectMessage reads those messages one at a time. expectNoMessage posts
 * kMarker and demands that it comes next. failOnWarning turns any undeclared warning into a
 * failure.
 */
#include "app/timerController.h"
#include "app/timerField.h"
#include "app/timerTableModel.h"
#include "core/TNDTimerRecordCheck.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"
#include "timerPaneSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// This is the value a finished timer holds under "done" and shows in column 2. A timer not yet
// done holds an empty string there.
const QString kDone = QString(QChar(0x221A)); // √
// Beside the timer messages, the listener is told to report this name. Posting it therefore puts a
// known line into the stream the tests read.
const QString kMarker = QStringLiteral("TNDTestMarker");

// Archived colours: model 1 (RGB), then opacity, red, green and blue as 16-bit numbers and two bytes of 0;
// in base64 as tindral-clock listen writes data.
const QByteArray kWhite = QByteArray::fromHex("01ffffffffffffffff0000");
// Each colour comes in two forms. Records in the settings file hold the raw bytes, while printed
// messages hold the base64 text. stored() takes the first form and printed() the second.
const QString kWhiteBase64 = QStringLiteral("Af//////////AAA=");
const QByteArray kBlueish = QByteArray::fromHex("01ffff20208080c0c00000"); // #2080C0
const QString kBlueishBase64 = QStringLiteral("Af//ICCAgMDAAAA=");

// A record as the settings file would hold it.
QVariantMap stored(const QString &title, const QString &time, const QString &totalSeconds, bool ic,
                   qint64 rowIndex, const QByteArray &color = kWhite, const QString &transparency = "0.7",
                   const QString &done = QString()) {
    // The field types follow the settings file: time, totalSeconds and transparency are text, ic
    // is a bool, rowIndex is an integer. done defaults to empty, i.e. not finished.
    return {{"title", title},
            {"time", time},
            {"done", done},
            {"windowColor", color},
            {"transparency", transparency},
            {"totalSeconds", totalSeconds},
            {"ic", ic},
            {"rowIndex", rowIndex}};
}

// A record as tindral-clock listen prints it.
QJsonObject printed(const QString &title, const QString &time, const QString &totalSeconds, bool ic,
                    int rowIndex, const QString &color = kWhiteBase64, const QString &transparency = "0.7") {
    // done is always empty here. Each message these tests expect carries a record without the
    // check mark, a change included, since a change clears it.
    return {{"title", title},
            {"time", time},
            {"done", ""},
            {"windowColor", color},
            {"transparency", transparency},
            {"totalSeconds", totalSeconds},
            {"ic", ic},
            {"rowIndex", rowIndex}};
}

// This is the number of rounds in the concurrent-write test, and also the count the other writer
// is told to reach.
constexpr int kRounds = 200;
// The wall clock of every test here: a timer added now ends this many seconds on.
constexpr double kNow = 1'700'000'000.0;

QVariantMap readSettings() {
    // A missing or unreadable file comes back as an empty map. A comparison against an expected
    // map then fails and shows both maps.
    return PropertyList::readDictionary(UserDefaults::standardPath()).value_or(QVariantMap());
}

void writeSettings(const QVariantMap &settings) {
    // init() removes only the file, so the folder may be missing on a fresh run and is created
    // first. A failed QVERIFY2 here returns from this helper only: the calling test goes on,
    // already marked failed.
    QDir().mkpath(UserDefaults::preferencesFolder());
    QString problem;
    QVERIFY2(PropertyList::writeFile(UserDefaults::standardPath(), settings, &problem), qPrintable(problem));
}

// `tindral-clock listen` in a program of its own: every timer message the editor sends, and the marker.
class Listener {
public:
    Listener() {
        // The names after "listen" choose what the listener reports: the six messages the editor
        // sends, then the marker.
        m_process.start(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"),
                        {QStringLiteral("listen"), QStringLiteral("TNDAddTimer"),
                         QStringLiteral("TNDChangeTimer"), QStringLiteral("TNDRemoveTimer"),
                         QStringLiteral("TNDPauseTimer"), QStringLiteral("TNDResumeTimer"),
                         QStringLiteral("TNDRestartTimer"), kMarker});
    }
    ~Listener() {
        // The program is stopped and waited for before m_process is destroyed. kill() follows only
        // if it ignores terminate for 10 s, and the second wait collects it.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    bool waitUntilListening() {
        // "listening" is announced on standard error, apart from the messages on standard output.
        // canReadLine stays false until a whole line has arrived. The result is false if no new
        // data comes within 30 s, or if the program exits first.
        m_process.setReadChannel(QProcess::StandardError);
        for (;;) {
            while (m_process.canReadLine()) {
                if (m_process.readLine().startsWith("tindral-clock listen: listening"))
                    return true;
            }
            if (!m_process.waitForReadyRead(30000))
                return false;
        }
    }

    // The next notification heard, as {"name": ..., "userInfo": {...}}.
    QJsonObject next() {
        // Each notification is one JSON line on standard output.
        m_process.setReadChannel(QProcess::StandardOutput);
        while (!m_process.canReadLine()) {
            // If nothing comes within 30 s, an empty object is returned. The caller's name check
            // then fails, comparing an empty name.
            if (!m_process.waitForReadyRead(30000))
                return {};
        }
        return QJsonDocument::fromJson(m_process.readLine()).object();
    }

private:
    QProcess m_process;
};

// Compares two dictionaries key by key, so that a failure names the key.
void compareKeyByKey(const QJsonObject &actual, const QJsonObject &expected) {
    // QJsonObject keeps its keys sorted, so a missing or extra key fails here, before any value is
    // compared.
    QCOMPARE(actual.keys(), expected.keys());
    for (const QString &key : expected.keys()) {
        if (expected[key].isObject()) {
            // A nested object, such as timerInfo in a change message, is compared the same way. A
            // failed QCOMPARE in the nested call returns only from that call, so the test's failed
            // state is checked here to stop.
            compareKeyByKey(actual[key].toObject(), expected[key].toObject());
            if (QTest::currentTestFailed())
                return;
            continue;
        }
        // The failure names the key and shows both values as compact one-key JSON, e.g. "time" is
        // {"time":"00:02:00"}, not {"time":"00:01:00"}.
        QVERIFY2(actual[key] == expected[key],
                 qPrintable(QStringLiteral("\"%1\" is %2, not %3")
                                .arg(key,
                                     QString::fromUtf8(QJsonDocument(QJsonObject{{key, actual[key]}})
                                                           .toJson(QJsonDocument::Compact)),
                                     QString::fromUtf8(QJsonDocument(QJsonObject{{key, expected[key]}})
                                                           .toJson(QJsonDocument::Compact)))));
    }
}

void postMarker() {
    // The marker goes through the same centre the editor posts to, after anything the editor has
    // already posted.
    DistributedNotificationCenter::defaultCenter().post(kMarker);
}

} // namespace

// m_listener is created in init() and reset in cleanup(), so messages from one test function are
// never read by the next.
class TestTimerController : public QObject {
    Q_OBJECT

    std::unique_ptr<Listener> m_listener;

    // The next message the editor sent, checked key by key; the marker tells that nothing else came first.
    void expectMessage(const QString &name, const QJsonObject &userInfo) {
        // A wrong or missing name fails here, before any key of userInfo is looked at.
        const QJsonObject heard = m_listener->next();
        QCOMPARE(heard[QStringLiteral("name")].toString(), name);
        compareKeyByKey(heard[QStringLiteral("userInfo")].toObject(), userInfo);
    }
    void expectNoMessage() {
        // If the editor posted anything, that message is read in the marker's place and the name
        // comparison fails.
        postMarker();
        QCOMPARE(m_listener->next()[QStringLiteral("name")].toString(), kMarker);
    }

private Q_SLOTS:
    void init() {
        // Every warning fails the test unless declared beforehand with QTest::ignoreMessage. The
        // tests that expect warnings declare them before the code that prints them.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Each test starts with no settings file unless it writes one before creating its Pane.
        QFile::remove(UserDefaults::standardPath());
        // A chooser or answerer installed by an earlier test is cleared.
        timerController::setColorChooser({});
        AlertPanel::setAnswerer({});
        // With the clock frozen, a real-time timer added now ends at kNow plus its seconds. An IC
        // minute ends at kNow + 15, as everyChangeOfTheListIsWritten shows.
        Clock::setNowFunction([] { return kNow; });
        // The listener is running and listening before the test body creates its Pane, so the
        // first message the pane sends is heard.
        m_listener = std::make_unique<Listener>();
        QVERIFY(m_listener->waitUntilListening());
    }
    void cleanup() {
        // The listener is stopped first and the clock restored, so the next init() starts from a
        // fresh process and the system clock.
        m_listener.reset();
        Clock::reset();
    }

    // With an empty list nothing can be selected, so Change and Delete start disabled. The new row
    // is selected after Add, which enables them.
    void addToAnEmptyList() {
        Pane pane;
        QVERIFY(pane.start());
        QCOMPARE(pane.table->model()->rowCount(), 0);
        QVERIFY(!pane.change->isEnabled());
        QVERIFY(!pane.remove->isEnabled());
        pane.addTimerOfMinutes(QStringLiteral("Tea"), 5);

        // The defaults give an IC timer with the white colour and "0.7". Five minutes are printed
        // as "00:05:00" and "300" at row 0.
        expectMessage("TNDAddTimer", printed("Tea", "00:05:00", "300", true, 0));
        QCOMPARE(pane.column(0), QStringList{"Tea"});
        QCOMPARE(pane.column(1), QStringList{"00:05:00"});
        QCOMPARE(pane.column(2), QStringList{""});
        QCOMPARE(pane.selectedRow(), 0);
        QVERIFY(pane.change->isEnabled());
        QVERIFY(pane.remove->isEnabled());
        // The in-memory list holds exactly the file form of the record: raw colour bytes and an
        // empty done.
        QCOMPARE(pane.controller.timerArray(), QList<QVariantMap>{stored("Tea", "00:05:00", "300", true, 0)});

        // The companion's own check takes the record as it is.
        const TNDTimerRecordCheck::Result read =
            TNDTimerRecordCheck::read(pane.controller.timerArray().first());
        QVERIFY2(read.record, qPrintable(read.problem));
        QCOMPARE(read.softProblem, QString());
        // The raw bytes stored for the default colour unarchive back to white.
        QCOMPARE(ColorArchive::unarchivedColor(read.record->windowColor()), std::optional<QColor>(Qt::white));
    }

    // The title field takes 200 characters, the most a timer's title may have; typing on adds nothing.
    void aTitleTypedPastItsLimitStopsThere() {
        Pane pane;
        QVERIFY(pane.start());
        pane.title->clear();
        QTest::keyClicks(pane.title, QString(205, u'T'));
        // Keys past the 200th change nothing. The record added next carries exactly 200
        // characters.
        QCOMPARE(pane.title->text(), QString(200, u'T'));
        pane.add->click();
        expectMessage("TNDAddTimer", printed(QString(200, u'T'), "00:00:00", "0", true, 0));
        QCOMPARE(pane.column(0), QStringList{QString(200, u'T')});
    }

    // The form keeps its duration after an add, so each addTimerOfMinutes call adds to the last.
    // Here 1, 1 and 1 minutes give 60, 120 and 180 seconds.
    void deletingTheFirstOfThreeKeepsTheOthersRowIndex() {
        Pane pane;
        QVERIFY(pane.start());
        pane.addTimerOfMinutes(QStringLiteral("A"), 1);
        pane.addTimerOfMinutes(QStringLiteral("B"), 1);
        pane.addTimerOfMinutes(QStringLiteral("C"), 1);
        expectMessage("TNDAddTimer", printed("A", "00:01:00", "60", true, 0));
        expectMessage("TNDAddTimer", printed("B", "00:02:00", "120", true, 1));
        expectMessage("TNDAddTimer", printed("C", "00:03:00", "180", true, 2));

        pane.clickRow(0);
        QCOMPARE(pane.selectedRow(), 0);
        QCOMPARE(pane.title->text(), QStringLiteral("A"));
        pane.remove->click();
        // The message names the table row removed. The records left keep their own rowIndex 1 and
        // 2 and are not renumbered.
        expectMessage("TNDRemoveTimer", {{"rowIndex", 0}});
        QCOMPARE(pane.column(0), (QStringList{"B", "C"}));
        QCOMPARE(pane.controller.timerArray(), (QList<QVariantMap>{stored("B", "00:02:00", "120", true, 1),
                                                                   stored("C", "00:03:00", "180", true, 2)}));
        // The selection stays on row 0, which now holds B: the controls show B.
        QCOMPARE(pane.selectedRow(), 0);
        QCOMPARE(pane.title->text(), QStringLiteral("B"));
        QCOMPARE(pane.field->formated(), QStringLiteral("00:02:00"));
    }

    // B's 2 minutes add to A's 1 still in the form, giving 180 seconds.
    void deletingTheLastRowSelectsTheNewLast() {
        Pane pane;
        QVERIFY(pane.start());
        pane.addTimerOfMinutes(QStringLiteral("A"), 1);
        pane.addTimerOfMinutes(QStringLiteral("B"), 2);
        QCOMPARE(pane.selectedRow(), 1);
        // The Delete key on the table removes the selected row, the same as the Delete button.
        QTest::keyClick(pane.table, Qt::Key_Delete);
        QCOMPARE(pane.column(0), QStringList{"A"});
        // When the last row goes, the selection moves up to the new last row, and its values fill
        // the form.
        QCOMPARE(pane.selectedRow(), 0);
        QCOMPARE(pane.title->text(), QStringLiteral("A"));
        QCOMPARE(pane.field->formated(), QStringLiteral("00:01:00"));
        expectMessage("TNDAddTimer", printed("A", "00:01:00", "60", true, 0));
        expectMessage("TNDAddTimer", printed("B", "00:03:00", "180", true, 1));
        expectMessage("TNDRemoveTimer", {{"rowIndex", 1}});
    }

    void deletingTheOnlyTimerResetsTheControls() {
        Pane pane;
        QVERIFY(pane.start());
        // The chooser answers without a dialog. Together with slider 25 and the OOC cell, every
        // control is moved away from its default, so the reset below shows on each one.
        timerController::setColorChooser([](const QColor &, QWidget *) { return QColor(0x20, 0x80, 0xC0); });
        pane.color->click();
        pane.transparency->setValue(25);
        pane.oocCell->setChecked(true);
        pane.addTimerOfMinutes(QStringLiteral("Bread"), 2);
        expectMessage("TNDAddTimer", printed("Bread", "00:02:00", "120", false, 0, kBlueishBase64, "0.25"));

        // Backspace on the table deletes as the Delete key does.
        QTest::keyClick(pane.table, Qt::Key_Backspace);
        expectMessage("TNDRemoveTimer", {{"rowIndex", 0}});
        QCOMPARE(pane.table->model()->rowCount(), 0);
        // With the list empty, nothing is selected and every control returns to its default:
        // "Untitled Timer", white, 70 and "0.7", zero, IC. Add stays enabled.
        QCOMPARE(pane.selectedRow(), -1);
        QCOMPARE(pane.title->text(), QStringLiteral("Untitled Timer"));
        QCOMPARE(pane.controller.windowColor(), QColor(Qt::white));
        QCOMPARE(pane.transparency->value(), 70);
        QCOMPARE(pane.controller.transparencyString(), QStringLiteral("0.7"));
        QCOMPARE(pane.field->formated(), QStringLiteral("00:00:00"));
        QCOMPARE(pane.stepper->value(), 0);
        QVERIFY(pane.icCell->isChecked());
        QVERIFY(!pane.change->isEnabled());
        QVERIFY(!pane.remove->isEnabled());
        QVERIFY(pane.add->isEnabled());
    }

    void deleteWithNothingSelectedDoesNothing() {
        Pane pane;
        QVERIFY(pane.start());
        pane.addTimerOfMinutes(QStringLiteral("A"), 1);
        expectMessage("TNDAddTimer", printed("A", "00:01:00", "60", true, 0));
        pane.table->clearSelection();
        QVERIFY(!pane.remove->isEnabled());
        // Calling aDelete directly and pressing Delete are both checked, so neither path may
        // remove a row when nothing is selected.
        pane.controller.aDelete();
        QTest::keyClick(pane.table, Qt::Key_Delete);
        QCOMPARE(pane.table->model()->rowCount(), 1);
        // The marker coming first proves that no TNDRemoveTimer was sent.
        expectNoMessage();
    }

    void changeClearsTheCheckMark() {
        Pane pane;
        QVERIFY(pane.start());
        pane.addTimerOfMinutes(QStringLiteral("Tea"), 1);
        pane.addTimerOfMinutes(QStringLiteral("Bread"), 1);
        expectMessage("TNDAddTimer", printed("Tea", "00:01:00", "60", true, 0));
        expectMessage("TNDAddTimer", printed("Bread", "00:02:00", "120", true, 1));

        // The row index is sent as a 64-bit integer, as the companion sends it. QTRY_COMPARE waits
        // because the notification is handled in the event loop.
        DistributedNotificationCenter::defaultCenter().post("TNDDoneTimer", {{"rowIndex", qint64(1)}});
        QTRY_COMPARE(pane.column(2), (QStringList{"", kDone}));
        QCOMPARE(pane.controller.timerArray()[1].value("done"), QVariant(kDone));

        QCOMPARE(pane.selectedRow(), 1);
        pane.title->setText(QStringLiteral("Rye bread"));
        pane.change->click();
        expectMessage("TNDChangeTimer",
                      {{"rowIndex", 1}, {"timerInfo", printed("Rye bread", "00:02:00", "120", true, 1)}});
        QCOMPARE(pane.column(0), (QStringList{"Tea", "Rye bread"}));
        QCOMPARE(pane.column(2), (QStringList{"", ""}));
        QCOMPARE(pane.controller.timerArray()[1], stored("Rye bread", "00:02:00", "120", true, 1));
        QCOMPARE(pane.selectedRow(), 1);
    }

    // A valid index runs from 0 to the list's count minus one. Here the count is 2, so 2, 5 and -1
    // each name no timer. A missing key or a text index is refused with its own warning.
    void doneTimerNamesARowOrIsIgnored_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QStringList>("done");
        QTest::newRow("row 1 of two")
            << QVariantMap{{"rowIndex", qint64(1)}} << QString() << QStringList{"", kDone};
        QTest::newRow("row 5 of two is ignored")
            << QVariantMap{{"rowIndex", qint64(5)}}
            << "TNDDoneTimer ignored: \"rowIndex\" 5 names no timer: the list holds 2, from 0 to 1"
            << QStringList{"", ""};
        QTest::newRow("row 2 of two, just past the end, is ignored")
            << QVariantMap{{"rowIndex", qint64(2)}}
            << "TNDDoneTimer ignored: \"rowIndex\" 2 names no timer: the list holds 2, from 0 to 1"
            << QStringList{"", ""};
        QTest::newRow("a negative row is ignored")
            << QVariantMap{{"rowIndex", qint64(-1)}}
            << "TNDDoneTimer ignored: \"rowIndex\" -1 names no timer: the list holds 2, from 0 to 1"
            << QStringList{"", ""};
        QTest::newRow("no row is ignored")
            << QVariantMap{} << "TNDDoneTimer ignored: it has no \"rowIndex\"" << QStringList{"", ""};
        QTest::newRow("a row as text is ignored")
            << QVariantMap{{"rowIndex", QStringLiteral("1")}}
            << "TNDDoneTimer ignored: its \"rowIndex\" is a string, not an integer" << QStringList{"", ""};
    }
    void doneTimerNamesARowOrIsIgnored() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(QString, warning);
        // Two timers put the valid range at 0 to 1, as the warnings expect.
        writeSettings({{"timerArray", QVariantList{stored("Tea", "00:01:00", "60", true, 0),
                                                   stored("Bread", "00:02:00", "120", false, 1)}}});
        Pane pane;
        QVERIFY(pane.start());
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        int heard = 0;
        DistributedNotificationCenter::defaultCenter().addObserver(
            "TNDDoneTimer", [&heard](const Notification &) { ++heard; }, &pane.controller);
        DistributedNotificationCenter::defaultCenter().post("TNDDoneTimer", userInfo);
        // The pane observed first, so it has dealt with the notification once the test hears it.
        QTRY_COMPARE(heard, 1);
        QTEST(pane.column(2), "done");
        // A refused notification neither adds nor removes a timer.
        QCOMPARE(pane.controller.timerArray().size(), 2);
    }

    // The stepper starts one record's duration, loaded by selecting its row, and takes one click of an arrow
    // (one of the selected part) or one press of Page Up or Page Down (ten of it), with carries and borrows,
    // never below 00:00:00, and beyond 99:59:59.
    void stepperStepsBySelectedPart_data() {
        // Worked examples: "358000" is 99:26:40, and an hour up gives 100:26:40. "400000" is
        // 111:06:40, and Page Down on hours gives 101:06:40. A step that would go below zero stops
        // at 00:00:00 instead of borrowing, so 00:10:00 minus an hour is 00:00:00. A step with
        // nothing selected moves seconds.
        QTest::addColumn<QString>("totalSeconds");
        QTest::addColumn<int>("partAt");    // x of the click on the duration; 2 selects nothing
        QTest::addColumn<QString>("press"); // "up", "down" (the arrows), "page up", "page down"
        QTest::addColumn<QString>("formated");
        QTest::newRow("minutes: 00:10:00 up") << "600" << 30 << "up"
                                              << "00:11:00";
        QTest::newRow("minutes: 00:10:00 down") << "600" << 30 << "down"
                                                << "00:09:00";
        QTest::newRow("nothing selected: up a second") << "600" << 2 << "up"
                                                       << "00:10:01";
        QTest::newRow("nothing selected: down a second") << "600" << 2 << "down"
                                                         << "00:09:59";
        QTest::newRow("seconds: up a second") << "600" << 50 << "up"
                                              << "00:10:01";
        QTest::newRow("hours: up an hour") << "600" << 10 << "up"
                                           << "01:10:00";
        QTest::newRow("hours: down from 00:10:00 holds at 00:00:00") << "600" << 10 << "down"
                                                                     << "00:00:00";
        QTest::newRow("minutes: down from 00:00:30 holds at 00:00:00") << "30" << 30 << "down"
                                                                       << "00:00:00";
        QTest::newRow("at 00:00:00 down changes nothing") << "0" << 50 << "down"
                                                          << "00:00:00";
        QTest::newRow("seconds: 00:00:59 up carries a minute") << "59" << 50 << "up"
                                                               << "00:01:00";
        QTest::newRow("hours: up past 99:59:59") << "358000" << 10 << "up"
                                                 << "100:26:40";
        QTest::newRow("minutes: 99:59:59 up") << "359999" << 30 << "up"
                                              << "100:00:59";
        QTest::newRow("a stored 111:06:40, seconds: down a second keeps its hours")
            << "400000" << 50 << "down"
            << "111:06:39";
        QTest::newRow("a stored 111:06:40, hours: up an hour") << "400000" << 10 << "up"
                                                               << "112:06:40";
        QTest::newRow("minutes: 00:10:00 Page Up") << "600" << 30 << "page up"
                                                   << "00:20:00";
        QTest::newRow("minutes: 00:10:00 Page Down") << "600" << 30 << "page down"
                                                     << "00:00:00";
        QTest::newRow("minutes: 00:55:00 Page Up carries an hour") << "3300" << 30 << "page up"
                                                                   << "01:05:00";
        QTest::newRow("hours: 01:00:00 Page Up") << "3600" << 10 << "page up"
                                                 << "11:00:00";
        QTest::newRow("hours: 05:30:00 Page Down holds at 00:00:00") << "19800" << 10 << "page down"
                                                                     << "00:00:00";
        QTest::newRow("seconds: 00:00:55 Page Up") << "55" << 50 << "page up"
                                                   << "00:01:05";
        QTest::newRow("seconds: 00:00:05 Page Down") << "5" << 50 << "page down"
                                                     << "00:00:00";
        QTest::newRow("nothing selected: Page Up, ten seconds") << "600" << 2 << "page up"
                                                                << "00:10:10";
        QTest::newRow("hours: 95:00:00 Page Up past 99:59:59") << "342000" << 10 << "page up"
                                                               << "105:00:00";
        QTest::newRow("minutes: a stored 111:06:40 Page Down") << "400000" << 30 << "page down"
                                                               << "110:56:40";
        QTest::newRow("seconds: a stored 111:06:40 Page Up") << "400000" << 50 << "page up"
                                                             << "111:06:50";
        QTest::newRow("hours: a stored 111:06:40 Page Down") << "400000" << 10 << "page down"
                                                             << "101:06:40";
    }
    void stepperStepsBySelectedPart() {
        QFETCH(QString, totalSeconds);
        QFETCH(int, partAt);
        QFETCH(QString, press);
        // The stored time is left empty. Selecting the row still sets the stepper from
        // totalSeconds, as checked below.
        writeSettings({{"timerArray", QVariantList{stored("Tea", "", totalSeconds, true, 0)}}});
        Pane pane;
        QVERIFY(pane.start());
        pane.clickRow(0);
        QCOMPARE(pane.stepper->value(), totalSeconds.toInt());
        // The x position picks the part clicked: 10 the hours, 30 the minutes, 50 the seconds, 2
        // none.
        pane.selectPart(partAt);
        if (press == "up" || press == "down")
            pane.clickArrow(press == "up" ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
        else
            QTest::keyClick(pane.stepper, press == "page up" ? Qt::Key_PageUp : Qt::Key_PageDown);
        // The field's formatted text gives the result, since hours past 99 need more than two
        // digits.
        QTEST(pane.field->formated(), "formated");
        // Ready for the next step: the stepper stands at the duration again.
        QCOMPARE(int(pane.field->totalSeconds()), pane.stepper->value());
    }

    void keyboardStepsAsTheArrowsDo() {
        Pane pane;
        QVERIFY(pane.start());
        // The duration starts at 00:00:00. Two steps up and one down on the minutes leave one
        // minute.
        pane.selectPart(30);
        QTest::keyClick(pane.stepper, Qt::Key_Up);
        QTest::keyClick(pane.stepper, Qt::Key_Up);
        QTest::keyClick(pane.stepper, Qt::Key_Down);
        QCOMPARE(pane.field->formated(), QStringLiteral("00:01:00"));
        // Digits typed into the stepper do not jump the duration.
        QTest::keyClicks(pane.stepper, QStringLiteral("9"));
        QCOMPARE(pane.field->formated(), QStringLiteral("00:01:00"));
        // The stepper still holds the 60 seconds of the duration, not the typed digit.
        QCOMPARE(pane.stepper->value(), 60);
    }

    // The first cell is the IC choice, whatever its title: the titles are the user's words, not the record's.
    void icIsTheFirstCell_data() {
        // The cells' texts are changed freely. The record's ic must follow only which cell is
        // checked.
        QTest::addColumn<QString>("icTitle");
        QTest::addColumn<bool>("checkIc");
        QTest::addColumn<bool>("ic");
        QTest::newRow("the IC cell as the form titles it") << "In-game time (IC)" << true << true;
        QTest::newRow("the other cell") << "In-game time (IC)" << false << false;
        QTest::newRow("the IC cell titled ic") << "ic" << true << true;
        QTest::newRow("the IC cell titled otherwise") << "IC " << true << true;
    }
    void icIsTheFirstCell() {
        QFETCH(QString, icTitle);
        QFETCH(bool, checkIc);
        QFETCH(bool, ic);
        Pane pane;
        QVERIFY(pane.start());
        QCOMPARE(pane.icCell->text(), QStringLiteral("In-game time (IC)"));
        QCOMPARE(pane.oocCell->text(), QStringLiteral("Real time (OOC)"));
        pane.icCell->setText(icTitle);
        (checkIc ? pane.icCell : pane.oocCell)->setChecked(true);
        pane.add->click();
        // ic in the message is true exactly when the IC cell was checked, whatever its text.
        expectMessage("TNDAddTimer", printed("Untitled Timer", "00:00:00", "0", ic, 0));
        // Loading the record back selects the cell it names.
        pane.clickRow(0);
        QCOMPARE(pane.icCell->isChecked(), ic);
        QCOMPARE(pane.oocCell->isChecked(), !ic);
    }

    void colourWellAndOpacityMakeTheWindowsLook_data() {
        // The slider's 0 to 100 becomes the transparency text without trailing zeros: 25 is
        // "0.25", 70 is "0.7", 100 is "1". The record reads each back as the matching double.
        QTest::addColumn<int>("slider");
        QTest::addColumn<QString>("transparency");
        QTest::addColumn<double>("readBack");
        QTest::newRow("invisible") << 0 << "0" << 0.0;
        QTest::newRow("a quarter") << 25 << "0.25" << 0.25;
        QTest::newRow("the default") << 70 << "0.7" << 0.7;
        QTest::newRow("opaque") << 100 << "1" << 1.0;
    }
    void colourWellAndOpacityMakeTheWindowsLook() {
        QFETCH(int, slider);
        QFETCH(QString, transparency);
        QFETCH(double, readBack);
        Pane pane;
        QVERIFY(pane.start());
        QColor offered;
        // The chooser is offered the current colour, white by default, and its answer becomes the
        // window colour.
        timerController::setColorChooser([&offered](const QColor &current, QWidget *) {
            offered = current;
            return QColor(0x20, 0x80, 0xC0);
        });
        pane.color->click();
        QCOMPARE(offered, QColor(Qt::white));
        // A cancelled dialog keeps the colour.
        timerController::setColorChooser([](const QColor &, QWidget *) { return std::nullopt; });
        pane.color->click();
        QCOMPARE(pane.controller.windowColor(), QColor(0x20, 0x80, 0xC0));
        // The colour button's icon is painted in the chosen colour. One pixel inside it is
        // sampled.
        QCOMPARE(pane.color->icon().pixmap(pane.color->iconSize()).toImage().pixelColor(4, 4),
                 QColor(0x20, 0x80, 0xC0));

        pane.transparency->setValue(slider);
        pane.add->click();
        expectMessage("TNDAddTimer",
                      printed("Untitled Timer", "00:00:00", "0", true, 0, kBlueishBase64, transparency));
        const TNDTimerRecordCheck::Result read =
            TNDTimerRecordCheck::read(pane.controller.timerArray().first());
        QVERIFY2(read.record, qPrintable(read.problem));
        QCOMPARE(read.softProblem, QString());
        QCOMPARE(read.record->opacity(), readBack);
        QCOMPARE(ColorArchive::unarchivedColor(read.record->windowColor()),
                 std::optional<QColor>(QColor(0x20, 0x80, 0xC0)));
    }

    void listStartsFromTheSettingsFileAndIsKeptThere() {
        // updateTimerInterval is a key the editor does not own. It must survive the editor's write
        // below.
        writeSettings({{"timerArray",
                        QVariantList{stored("Tea", "00:01:00", "60", true, 0),
                                     stored("Bread", "01:00:00", "3600", false, 1, kBlueish, "0.5", kDone)}},
                       {"updateTimerInterval", 3}});

        Pane pane;
        QVERIFY(pane.start());
        QCOMPARE(pane.column(0), (QStringList{"Tea", "Bread"}));
        QCOMPARE(pane.column(1), (QStringList{"00:01:00", "01:00:00"}));
        QCOMPARE(pane.column(2), (QStringList{"", kDone}));
        // Nothing selected until the user selects: the form's own values stay.
        QCOMPARE(pane.selectedRow(), -1);
        QCOMPARE(pane.title->text(), QStringLiteral("Untitled Timer"));

        // Selecting Bread loads every field of its record. Its "0.5" becomes slider 50, and its
        // false ic checks the OOC cell.
        pane.clickRow(1);
        QCOMPARE(pane.title->text(), QStringLiteral("Bread"));
        QCOMPARE(pane.field->formated(), QStringLiteral("01:00:00"));
        QCOMPARE(pane.stepper->value(), 3600);
        QCOMPARE(pane.controller.windowColor(), QColor(0x20, 0x80, 0xC0));
        QCOMPARE(pane.transparency->value(), 50);
        QVERIFY(pane.oocCell->isChecked());

        // Zero minutes added to the loaded 01:00:00 give Soup Bread's duration, colour,
        // transparency and kind. Soup lands at rowIndex 2.
        pane.addTimerOfMinutes(QStringLiteral("Soup"), 0);
        expectMessage("TNDAddTimer", printed("Soup", "01:00:00", "3600", false, 2, kBlueishBase64, "0.5"));
        // Soup has no check mark although Bread has one, since a new record starts not done.
        const QVariantList timers{stored("Tea", "00:01:00", "60", true, 0),
                                  stored("Bread", "01:00:00", "3600", false, 1, kBlueish, "0.5", kDone),
                                  stored("Soup", "01:00:00", "3600", false, 2, kBlueish, "0.5")};
        // Beside the list, each timer's end: none for the two that never ran, an hour on for the new one.
        QCOMPARE(readSettings(), (QVariantMap{{"timerArray", timers},
                                              {"timerEnds", QVariantList{QString(), QString(), kNow + 3600}},
                                              {"updateTimerInterval", 3}}));
    }

    // After each change of the list the file holds the whole list, every other key as it was.
    void everyChangeOfTheListIsWritten() {
        // Both keys belong to other settings. Each write below must keep them unchanged.
        writeSettings({{"icSecondsOffset", -30}, {"showTindralMenu", true}});
        Pane pane;
        QVERIFY(pane.start());
        const QVariantMap others{{"icSecondsOffset", -30}, {"showTindralMenu", true}};
        // The IC durations end at 60 and 120 IC seconds: the 15th and the 30th real second.
        auto fileHolds = [&](const QVariantList &timers, const QVariantList &ends) {
            QVariantMap expected = others;
            expected.insert("timerArray", timers);
            expected.insert("timerEnds", ends);
            QCOMPARE(readSettings(), expected);
        };

        pane.addTimerOfMinutes(QStringLiteral("Tea"), 1);
        fileHolds({stored("Tea", "00:01:00", "60", true, 0)}, {kNow + 15});
        pane.addTimerOfMinutes(QStringLiteral("Bread"), 1);
        fileHolds({stored("Tea", "00:01:00", "60", true, 0), stored("Bread", "00:02:00", "120", true, 1)},
                  {kNow + 15, kNow + 30});

        DistributedNotificationCenter::defaultCenter().post("TNDDoneTimer", {{"rowIndex", qint64(0)}});
        QTRY_COMPARE(pane.column(2), (QStringList{kDone, ""}));
        // Marking Tea done stores the check mark and empties its end, so only Bread still has an
        // end.
        fileHolds({stored("Tea", "00:01:00", "60", true, 0, kWhite, "0.7", kDone),
                   stored("Bread", "00:02:00", "120", true, 1)},
                  {QString(), kNow + 30});

        pane.clickRow(0);
        pane.title->setText(QStringLiteral("Green tea"));
        pane.change->click();
        // Changing Tea clears its check mark and starts it again from the frozen clock, so its end
        // is kNow + 15 once more.
        fileHolds(
            {stored("Green tea", "00:01:00", "60", true, 0), stored("Bread", "00:02:00", "120", true, 1)},
            {kNow + 15, kNow + 30});

        // Green tea is still selected after the change, so Remove deletes it, and Bread keeps its
        // own end.
        pane.remove->click();
        fileHolds({stored("Bread", "00:02:00", "120", true, 1)}, {kNow + 30});
        pane.clickRow(0);
        pane.remove->click();
        // Once the last timer is deleted, the file still holds both keys, each as an empty list.
        fileHolds({}, {});
        // None of these changes came from elsewhere, so no reload is reported.
        QCOMPARE(pane.controller.statusText(), QString());
    }

    // The companion started from the file: an editor whose list is not the file's takes the file's, and says
    // so.
    void turnedOnReloadsAListChangedElsewhere_data() {
        QTest::addColumn<QVariant>("fileTimers");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("status");
        // The reloaded list keeps Tea selected at row 0 when Tea is still there. With the key
        // removed the list is empty and nothing is selected.
        QTest::addColumn<int>("selected"); // the row still holding the selected timer, or -1
        const QString reloaded = QStringLiteral("Timer list reloaded: it was changed outside this window.");
        QTest::newRow("the same list: nothing changes")
            << QVariant(QVariantList{stored("Tea", "00:01:00", "60", true, 0)}) << QStringList{"Tea"}
            << QString() << 0;
        QTest::newRow("a timer added elsewhere: the selected one stays selected")
            << QVariant(QVariantList{stored("Tea", "00:01:00", "60", true, 0),
                                     stored("Soup", "00:03:00", "180", false, 1)})
            << QStringList{"Tea", "Soup"} << reloaded << 0;
        // A list that differs only in check marks is taken without a status line, so the companion
        // marking a timer done is not reported as a reload.
        QTest::newRow("marked done elsewhere: followed quietly, as the companion marks its timers")
            << QVariant(QVariantList{stored("Tea", "00:01:00", "60", true, 0, kWhite, "0.7", kDone)})
            << QStringList{"Tea"} << QString() << 0;
        QTest::newRow("the key removed: an empty list") << QVariant() << QStringList{} << reloaded << -1;
    }
    void turnedOnReloadsAListChangedElsewhere() {
        QFETCH(QVariant, fileTimers);
        writeSettings({{"timerArray", QVariantList{stored("Tea", "00:01:00", "60", true, 0)}}});
        Pane pane;
        QVERIFY(pane.start());
        pane.clickRow(0);
        QCOMPARE(pane.selectedRow(), 0);

        // updateTimerInterval is written beside the list to show, below, that the editor leaves a
        // reloaded file exactly as it found it.
        QVariantMap settings{{"updateTimerInterval", 5}};
        if (fileTimers.isValid())
            settings.insert("timerArray", fileTimers);
        writeSettings(settings);
        int heard = 0;
        // This observer is added after the pane's, so once it has run, the pane has already
        // handled TNDTurnedOn.
        DistributedNotificationCenter::defaultCenter().addObserver(
            "TNDTurnedOn", [&heard](const Notification &) { ++heard; }, &pane.controller);
        DistributedNotificationCenter::defaultCenter().post("TNDTurnedOn");
        QTRY_COMPARE(heard, 1);

        QTEST(pane.column(0), "titles");
        // A removed key must read as an empty list, not as an invalid value.
        QCOMPARE(QVariant(pane.controller.storedTimerArray()),
                 fileTimers.isValid() ? fileTimers : QVariant(QVariantList()));
        QTEST(pane.controller.statusText(), "status");
        QCOMPARE(pane.controller.findChild<QLabel *>("statusLine")->text(), pane.controller.statusText());
        QTEST(pane.selectedRow(), "selected");
        // Change is enabled exactly when a row is still selected after the reload.
        QCOMPARE(pane.change->isEnabled(), pane.selectedRow() >= 0);
        if (!pane.controller.statusText().isEmpty()) {
            // The reloaded list is the file's: the editor wrote nothing.
            QCOMPARE(readSettings(), settings);
            // An artefact to look at: the pane with its status line.
            const QString picture = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/timerPane-status-%1.png");
            // The picture's name carries the row count, so the reload rows with different list
            // lengths save separate files.
            pane.controller.grab().save(picture.arg(pane.table->model()->rowCount()));
            // The next change of the list clears the line.
            pane.addTimerOfMinutes(QStringLiteral("Rice"), 1);
            // Any later change of the list clears the status line.
            QCOMPARE(pane.controller.statusText(), QString());
        }
    }

    // Another program changes the file and tells no one: the editor follows it all the same.
    void aListChangedInTheFileAloneIsFollowed() {
        writeSettings({{"timerArray", QVariantList{stored("Tea", "00:01:00", "60", true, 0)}}});
        Pane pane;
        QVERIFY(pane.start());
        // Only the file changes here, with no notification, so the pane must notice the file
        // itself.
        writeSettings({{"timerArray", QVariantList{stored("Tea", "00:01:00", "60", true, 0),
                                                   stored("Soup", "00:03:00", "180", false, 1)}}});
        // QTRY_COMPARE waits for the pane to see the change. It reloads after the file is written,
        // not at once.
        QTRY_COMPARE(pane.column(0), (QStringList{"Tea", "Soup"}));
        QCOMPARE(pane.controller.statusText(),
                 QStringLiteral("Timer list reloaded: it was changed outside this window."));
    }

    // "Show titles on timer windows" is the setting of every window, as in Preferences: it starts from the
    // file, a click writes it at once with every other key kept, and a change of the file elsewhere is shown.
    void theWindowTitlesBoxIsTheSetting() {
        // The setting is stored as an integer, with 1 meaning on. icSecondsOffset is there to show
        // that the click keeps other keys.
        writeSettings({{"timerWindowTitles", 1}, {"icSecondsOffset", -4}});
        Pane pane;
        QVERIFY(pane.start());
        auto *box = pane.controller.findChild<QCheckBox *>("oWindowTitles");
        QVERIFY(box->isChecked());
        box->click();
        // A single click writes 0 to the file at once, with no Add or Change needed.
        QCOMPARE(readSettings().value("timerWindowTitles").toLongLong(), 0);
        QCOMPARE(readSettings().value("icSecondsOffset").toLongLong(), -4);
        // The rewritten file holds only the setting. The box follows it, and this is not reported
        // as a list reload.
        writeSettings({{"timerWindowTitles", 1}});
        QTRY_VERIFY(box->isChecked());
        QCOMPARE(pane.controller.statusText(), QString());
    }

    // A timer that ended while the editor was closed shows its check mark when the editor starts, and the
    // file learns of it.
    void endsPassedWhileClosedAreMarked() {
        const double now = kNow;
        // Tea's end passed 30 s ago, Soup's is an hour ahead, and Rice has no end, i.e. it never
        // ran. Only Tea may gain the check mark.
        writeSettings({{"timerArray", QVariantList{stored("Tea", "00:01:00", "60", true, 0),
                                                   stored("Soup", "00:02:00", "120", true, 1),
                                                   stored("Rice", "00:03:00", "180", true, 2)}},
                       {"timerEnds", QVariantList{now - 30.0, now + 3600.0, QString()}}});
        Pane pane;
        QVERIFY(pane.start());
        QCOMPARE(pane.column(2), (QStringList{kDone, "", ""}));
        // The check mark is written back into Tea's record as soon as the editor starts, with no
        // user action.
        QCOMPARE(readSettings().value("timerArray"),
                 QVariant(QVariantList{stored("Tea", "00:01:00", "60", true, 0, kWhite, "0.7", kDone),
                                       stored("Soup", "00:02:00", "120", true, 1),
                                       stored("Rice", "00:03:00", "180", true, 2)}));
    }

    // The editor and another program write the file at the same moment, 200 times each: neither loses the
    // other's key.
    void writingBesideAnotherProgramLosesNoKey() {
        writeSettings({{"updateTimerInterval", 3}});
        Pane pane;
        QVERIFY(pane.start());
        QProcess writer;
        // The writer is given a key to count in, the key the editor owns, and the number of
        // rounds. Its "ready" and the "go" answer make both sides begin writing at the same
        // moment.
        writer.start(QStringLiteral(SETTINGS_WRITER),
                     {QStringLiteral("count"), UserDefaults::standardPath(), QStringLiteral("otherCount"),
                      QStringLiteral("timerArray"), QString::number(kRounds)});
        QVERIFY(writer.waitForReadyRead(30000));
        QCOMPARE(writer.readLine().trimmed(), QByteArray("ready"));
        writer.write("go\n");
        for (int round = 0; round < kRounds; ++round) {
            // Adds until five, then changes and deletes in turn.
            if (pane.controller.timerArray().size() < 5) {
                pane.title->setText(QStringLiteral("T%1").arg(round));
                pane.add->click();
            } else if (round % 2 == 0) {
                pane.title->setText(QStringLiteral("T%1").arg(round));
                pane.change->click();
            } else {
                pane.remove->click();
            }
        }
        QVERIFY(writer.waitForFinished(60000));
        // A zero exit code is the writer's own report that its rounds went through.
        QCOMPARE(writer.exitCode(), 0);
        const QVariantMap settings = readSettings();
        // otherCount reaching 200 shows that none of the writer's updates was lost to the editor's
        // writes. updateTimerInterval shows that the editor kept keys it does not own.
        QCOMPARE(settings.value("otherCount"), QVariant(qint64(kRounds)));
        QCOMPARE(settings.value("updateTimerInterval"), QVariant(qint64(3)));
        // The editor's list, with the same row count as its table, shows that the writer never
        // wrote over the editor's key.
        QCOMPARE(settings.value("timerArray"), QVariant(pane.controller.storedTimerArray()));
        QCOMPARE(settings.value("timerArray").toList().size(), pane.table->model()->rowCount());
        // Drain the messages of the 200 changes, so that the listener ends cleanly.
        m_listener.reset();
    }

    // An entry that cannot be read keeps its row, as it keeps its place in the companion, and is written back
    // as it was.
    void unreadableStoredTimersKeepTheirRow_data() {
        QTest::addColumn<QVariant>("timerArray");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("no list at all") << QVariant() << QStringList{} << QStringList{};
        QTest::newRow("a list of nothing") << QVariant(QVariantList{}) << QStringList{} << QStringList{};
        // A string under "timerArray" is not replaced: the pane warns, shows no rows, and refuses
        // to add over it.
        QTest::newRow("text instead of a list: kept, and nothing added over it")
            << QVariant(QStringLiteral("timers"))
            << QStringList{"The settings file's \"timerArray\" is a string, not a list of timer records; no "
                           "timer is read, and the list is left as it is"}
            << QStringList{};
        // The entries are: B with no colour, C with colour bytes that cannot be unarchived, and a
        // plain integer. Each keeps its position. A non-record shows an empty title, while B and C
        // still show theirs.
        QVariantMap noColor = stored("B", "00:00:01", "1", true, 1);
        noColor.remove("windowColor");
        QVariantMap garbledColor = stored("C", "00:00:01", "1", true, 2, QByteArray("xyz"));
        QTest::newRow("entries without a colour, with a garbled one, or not a record")
            << QVariant(QVariantList{stored("A", "00:00:01", "1", true, 0), noColor, garbledColor, 7,
                                     stored("D", "00:00:01", "1", true, 4)})
            << QStringList{"The settings file's \"timerArray\" entry 1 cannot be read: the timer record has "
                           "no \"windowColor\"; it keeps its place, as a timer that does not run",
                           "The settings file's \"timerArray\" entry 2 cannot be read: the timer record's "
                           "\"windowColor\" is unreadable: *",
                           "The settings file's \"timerArray\" entry 3 cannot be read: it is an integer, "
                           "not a timer record; it keeps its place, as a timer that does not run"}
            << QStringList{"A", "B", "C", "", "D"};
    }
    void unreadableStoredTimersKeepTheirRow() {
        QFETCH(QVariant, timerArray);
        QFETCH(QStringList, warnings);
        QVariantMap settings{{"updateTimerInterval", 1}};
        if (timerArray.isValid())
            settings.insert("timerArray", timerArray);
        writeSettings(settings);
        for (const QString &warning : warnings) {
            // The fixed part is escaped, and ".+" then requires at least one more character for
            // the varying end.
            if (warning.endsWith(u'*'))
                QTest::ignoreMessage(
                    QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning.chopped(1)) + ".+"));
            else
                QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        }
        Pane pane;
        QVERIFY(pane.start());
        QTEST(pane.column(0), "titles");

        // A timer added after them lands at the position the companion gives it, and the entries that could
        // not be read go back to the file untouched.
        const qint64 next = pane.table->model()->rowCount();
        pane.title->setText(QStringLiteral("E"));
        pane.add->click();
        // Only the text row reaches this branch, since an absent key or a list both allow adding.
        if (timerArray.isValid() && timerArray.typeId() != QMetaType::QVariantList) {
            // What the file holds there is the user's: the pane says why nothing was added.
            QCOMPARE(
                pane.controller.statusText(),
                QStringLiteral("Timer not added: the settings file's \"timerArray\" is a string, not a list "
                               "of timer records."));
            expectNoMessage();
            // The file is left exactly as written, its string value included.
            QCOMPARE(readSettings(), settings);
            return;
        }
        QJsonObject added = printed("E", "00:00:00", "0", true, int(next));
        expectMessage("TNDAddTimer", added);
        // With no list, the file's list starts empty. Otherwise every entry is kept as it was,
        // unreadable ones included, with E appended.
        QVariantList expected =
            timerArray.typeId() == QMetaType::QVariantList ? timerArray.toList() : QVariantList{};
        expected.append(stored("E", "00:00:00", "0", true, next));
        QCOMPARE(readSettings().value("timerArray"), QVariant(expected));
    }

    // The companion never runs an entry it could not read, so no end is ever told for one.
    void unreadableRowIsNeverMarkedDone() {
        writeSettings({{"timerArray", QVariantList{stored("A", "00:00:01", "1", true, 0), QStringLiteral("x"),
                                                   stored("C", "00:00:01", "1", true, 2)}}});
        // The warning is printed while the pane loads the file, so it must be declared before the
        // Pane is created.
        QTest::ignoreMessage(QtWarningMsg,
                             "The settings file's \"timerArray\" entry 1 cannot be read: it is "
                             "a string, not a timer record; it keeps its place, as a timer that "
                             "does not run");
        Pane pane;
        QVERIFY(pane.start());
        // Row 1 is refused with its own warning. Row 2 is posted right after it to show that the
        // refusal does not stop later notifications.
        QTest::ignoreMessage(QtWarningMsg, "TNDDoneTimer ignored: row 1 holds an entry of the settings file "
                                           "that cannot be read");
        DistributedNotificationCenter::defaultCenter().post("TNDDoneTimer", {{"rowIndex", qint64(1)}});
        DistributedNotificationCenter::defaultCenter().post("TNDDoneTimer", {{"rowIndex", qint64(2)}});
        QTRY_COMPARE(pane.column(2), (QStringList{"", "", kDone}));
        // The string entry goes back to the file unchanged. Only C gains the check mark.
        QCOMPARE(readSettings().value("timerArray"),
                 QVariant(QVariantList{stored("A", "00:00:01", "1", true, 0), QStringLiteral("x"),
                                       stored("C", "00:00:01", "1", true, 2, kWhite, "0.7", kDone)}));
        // Its row is deletable like any other.
        pane.clickRow(1);
        QVERIFY(pane.remove->isEnabled());
        // An unreadable row loads no record, so the form shows its default title.
        QCOMPARE(pane.title->text(), QStringLiteral("Untitled Timer"));
        pane.remove->click();
        QCOMPARE(pane.column(0), (QStringList{"A", "C"}));
    }

    void addStopsAtTheMostTimersTheCompanionRuns() {
        // The list is filled to 100 timers, the count that makes Add refuse in this test.
        QVariantList hundred;
        for (int i = 0; i < 100; ++i)
            hundred << stored(QStringLiteral("T%1").arg(i), "00:00:01", "1", true, i);
        writeSettings({{"timerArray", hundred}});
        Pane pane;
        QVERIFY(pane.start());
        QCOMPARE(pane.table->model()->rowCount(), 100);
        QList<AlertPanel::Alert> alerts;
        // The answerer records each alert and returns 1 in place of a user's choice.
        AlertPanel::setAnswerer([&alerts](const AlertPanel::Alert &alert) {
            alerts << alert;
            return 1;
        });
        pane.add->click();
        // Exactly one alert appears, and it says why the timer was not added.
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts[0].title, QStringLiteral("No more timers"));
        QCOMPARE(alerts[0].message,
                 QStringLiteral("The list holds 100 timers, the most the companion runs at once. "
                                "Delete one to add another."));
        QCOMPARE(pane.table->model()->rowCount(), 100);
        expectNoMessage();
    }

    void tableShowsRecordKeysAndEditsNothing() {
        writeSettings({{"timerArray", QVariantList{stored("Tea", "00:01:00", "60", true, 0)}}});
        Pane pane;
        QVERIFY(pane.start());
        // The table names its columns after record keys. State is the only column with no key in
        // the record.
        QCOMPARE(pane.table->property("columnIdentifiers").toStringList(),
                 (QStringList{"title", "time", "done", "state"}));
        // The table's model: one row per record, each column the record key it is named after.
        const auto *model = qobject_cast<const timerTableModel *>(pane.table->model());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 1);
        // value() reads any key of a row's record, including keys with no column. An unknown key
        // gives an invalid QVariant.
        QCOMPARE(model->value(0, "totalSeconds"), QVariant("60"));
        QCOMPARE(model->value(0, "nothing"), QVariant());
        const QRect cell = pane.table->visualRect(pane.table->model()->index(0, 0));
        // A double-click and F2 would open an editor in an editable cell. Here neither does, and
        // the flags say no cell can be edited.
        QTest::mouseDClick(pane.table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::keyClick(pane.table, Qt::Key_F2);
        QVERIFY(!pane.table->viewport()->findChild<QLineEdit *>()); // no cell editor opened
        QVERIFY(!(pane.table->model()->index(0, 0).flags() & Qt::ItemIsEditable));
        QCOMPARE(pane.column(0), QStringList{"Tea"});
    }

    void returnInTheTitleAddsOrChanges() {
        Pane pane;
        QVERIFY(pane.start());
        pane.title->setFocus();
        pane.title->setText(QStringLiteral("Tea"));
        // Return with nothing selected adds a timer. The new row is then selected, so the Enter
        // below changes it instead of adding another.
        QTest::keyClick(pane.title, Qt::Key_Return);
        expectMessage("TNDAddTimer", printed("Tea", "00:00:00", "0", true, 0));
        QCOMPARE(pane.selectedRow(), 0);
        pane.title->setText(QStringLiteral("Green tea"));
        QTest::keyClick(pane.title, Qt::Key_Enter);
        expectMessage("TNDChangeTimer",
                      {{"rowIndex", 0}, {"timerInfo", printed("Green tea", "00:00:00", "0", true, 0)}});
        QCOMPARE(pane.column(0), QStringList{"Green tea"});
    }

    // Pause (Resume for a paused timer) and Restart act on the selected timer through the store, tell the
    // companion, and the State column shows where it stands; a restart takes a check mark away.
    void pauseResumeAndRestartTheSelectedTimer() {
        double now = kNow;
        // The lambda reads now by reference, so the test moves the clock by assigning to now.
        Clock::setNowFunction([&now] { return now; });
        Pane pane;
        QVERIFY(pane.start());
        QVERIFY(!pane.pause->isEnabled());
        QVERIFY(!pane.restart->isEnabled());
        // These timers are added as real time, so their ends are kNow + 60 and kNow + 30.
        pane.addTimer(QStringLiteral("Tea"), 60);
        pane.addTimer(QStringLiteral("Egg"), 30);
        expectMessage("TNDAddTimer", printed("Tea", "00:01:00", "60", false, 0));
        expectMessage("TNDAddTimer", printed("Egg", "00:00:30", "30", false, 1));
        QCOMPARE(pane.column(3), (QStringList{"Running", "Running"}));

        pane.clickRow(0);
        QVERIFY(pane.pause->isEnabled());
        QCOMPARE(pane.pause->text(), QStringLiteral("Pause"));
        // Pausing Tea at 10 s leaves 50 s. Tea's end is emptied while it is paused, and Egg keeps
        // kNow + 30.
        now = kNow + 10;
        pane.pause->click();
        expectMessage("TNDPauseTimer", {{"rowIndex", 0}});
        QCOMPARE(pane.column(3), (QStringList{"Paused at 00:00:50", "Running"}));
        QCOMPARE(pane.pause->text(), QStringLiteral("Resume"));
        QCOMPARE(pane.pause->accessibleName(), QStringLiteral("Resume"));
        QCOMPARE(readSettings().value("timerEnds"), QVariant(QVariantList{QString(), kNow + 30}));

        // Resuming at kNow + 100 with 50 s left puts Tea's end at kNow + 150. Egg's end at kNow +
        // 30 has passed by then.
        now = kNow + 100;
        pane.pause->click();
        expectMessage("TNDResumeTimer", {{"rowIndex", 0}});
        // The egg's end has passed: the list tells it before the companion does.
        QCOMPARE(pane.column(3), (QStringList{"Running", "Done"}));
        QCOMPARE(pane.pause->text(), QStringLiteral("Pause"));
        QCOMPARE(readSettings().value("timerEnds"), QVariant(QVariantList{kNow + 150, kNow + 30}));

        // The companion tells the editor.
        DistributedNotificationCenter::defaultCenter().post("TNDDoneTimer", {{"rowIndex", qint64(1)}});
        QTRY_COMPARE(pane.column(2), (QStringList{"", kDone}));
        QCOMPARE(pane.column(3), (QStringList{"Running", "Done"}));
        pane.clickRow(1);
        // A finished timer cannot be paused, but it can be restarted.
        QVERIFY(!pane.pause->isEnabled());
        QVERIFY(pane.restart->isEnabled());
        // Restarting at kNow + 100 gives Egg a new end at kNow + 130 and removes its check mark.
        pane.restart->click();
        expectMessage("TNDRestartTimer", {{"rowIndex", 1}});
        QCOMPARE(pane.column(2), (QStringList{"", ""}));
        QCOMPARE(pane.column(3), (QStringList{"Running", "Running"}));
        QCOMPARE(readSettings().value("timerEnds"), QVariant(QVariantList{kNow + 150, kNow + 130}));
        QVERIFY(pane.pause->isEnabled());
        QCOMPARE(pane.controller.statusText(), QString());
    }

    // An editor started on a paused timer and a repeating one whose rounds went on while no program ran: a 5
    // s bell whose first round ended 12 s ago is in its fourth round (ends at -12, -7 and -2 s).
    void pausedAndRepeatingTimersAtStart() {
        // timerStates entries hold the record under "timer" beside the state. Tea has 49.5 s left
        // and shows 00:00:50. Bell repeats.
        const QVariantMap tea = stored("Tea", "00:01:00", "60", false, 0);
        const QVariantMap bell = stored("Bell", "00:00:05", "5", false, 1);
        writeSettings({{"timerArray", QVariantList{tea, bell}},
                       {"timerEnds", QVariantList{QString(), kNow - 12.0}},
                       {"timerStates", QVariantList{QVariantMap{{"timer", tea}, {"paused", 49.5}},
                                                    QVariantMap{{"timer", bell}, {"repeat", true}}}}});
        Pane pane;
        QVERIFY(pane.start());
        QCOMPARE(pane.column(3), (QStringList{"Paused at 00:00:50", "Running, repeats (round 4)"}));
        // Nothing was marked done.
        QCOMPARE(pane.column(2), (QStringList{"", ""}));
        pane.clickRow(0);
        QCOMPARE(pane.pause->text(), QStringLiteral("Resume"));
        QVERIFY(!pane.repeat->isChecked());
        pane.clickRow(1);
        QCOMPARE(pane.pause->text(), QStringLiteral("Pause"));
        QVERIFY(pane.repeat->isChecked());
        // Loading and selecting timers sends nothing to the companion.
        expectNoMessage();
    }

    // A pause the store refuses, because the timer ended meanwhile, changes nothing and says why.
    void aPauseOfATimerThatEndedMeanwhileIsRefused() {
        double now = kNow;
        Clock::setNowFunction([&now] { return now; });
        Pane pane;
        QVERIFY(pane.start());
        pane.addTimer(QStringLiteral("Tea"), 60);
        expectMessage("TNDAddTimer", printed("Tea", "00:01:00", "60", false, 0));
        const QVariantMap before = readSettings();
        // A 60 s timer has ended 61 s after it was added, so the pause is refused.
        now = kNow + 61;
        pane.pause->click();
        QCOMPARE(pane.controller.statusText(),
                 QStringLiteral("Timer not paused: the timer at row 0 has ended; Restart starts it again."));
        // The refused pause leaves the file and the companion untouched.
        QCOMPARE(readSettings(), before);
        expectNoMessage();
    }

    // The Repeat box is kept beside the record, shown in the State column and loaded with the selection.
    void repeatIsKeptBesideTheRecord() {
        Pane pane;
        QVERIFY(pane.start());
        // Repeat is read when Add is clicked. Bell repeats and Tea does not.
        pane.repeat->setChecked(true);
        pane.addTimer(QStringLiteral("Bell"), 5);
        pane.repeat->setChecked(false);
        pane.addTimer(QStringLiteral("Tea"), 60);
        // The message carries the eight keys only; the store has the rest.
        expectMessage("TNDAddTimer", printed("Bell", "00:00:05", "5", false, 0));
        expectMessage("TNDAddTimer", printed("Tea", "00:01:00", "60", false, 1));
        QCOMPARE(pane.column(3), (QStringList{"Running, repeats (round 1)", "Running"}));
        // Only Bell has a state, with repeat and its round 1. Tea's place holds an empty string so
        // positions line up.
        QCOMPARE(readSettings().value("timerStates"),
                 QVariant(QVariantList{QVariantMap{{"timer", stored("Bell", "00:00:05", "5", false, 0)},
                                                   {"repeat", true},
                                                   {"round", qint64(1)}},
                                       QString()}));
        pane.clickRow(0);
        QVERIFY(pane.repeat->isChecked());
        pane.clickRow(1);
        QVERIFY(!pane.repeat->isChecked());
        pane.clickRow(0);
        // With repeat off on the only repeating timer, no timer has a state left, and the whole
        // key leaves the file.
        pane.repeat->setChecked(false);
        pane.change->click();
        expectMessage("TNDChangeTimer",
                      {{"rowIndex", 0}, {"timerInfo", printed("Bell", "00:00:05", "5", false, 0)}});
        QVERIFY(!readSettings().contains("timerStates"));
        QCOMPARE(pane.column(3), (QStringList{"Running", "Running"}));
    }

    // "Until" an event: the duration is the time from the moment of Add to the event's next moment, as
    // tindral-clock next gives it, in the timer's own kind. From kNow (1700000000, IC 07:59:22.27): the
    // Coliseum opens at 1700094169.2222, 94169.22 s or 385237.73 IC s on; the next sunrise is at
    // 1700018049.289, 18049.29 s on; IC 19:00 at 1700009689.2222, 9689.22 s or 39637.73 IC s on; the new
    // moon (lunar day 1) at 1700542089.2222, 542089.22 s on.
    void untilAnEvent_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("value"); // the IC time, or the lunar day
        QTest::addColumn<bool>("ic");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("totalSeconds");
        // Fractional seconds are rounded to the nearest whole second. 94169.22 gives 94169, i.e.
        // 26:09:29. 385237.73 gives 385238, i.e. 107:00:38.
        QTest::newRow("the Coliseum, real time") << "Coliseum opening"
                                                 << "" << false << "26:09:29"
                                                 << "94169";
        QTest::newRow("the Coliseum, IC time") << "Coliseum opening"
                                               << "" << true << "107:00:38"
                                               << "385238";
        QTest::newRow("sunrise") << "Sunrise"
                                 << "" << false << "05:00:49"
                                 << "18049";
        QTest::newRow("IC 19:00, real time") << "IC time"
                                             << "19:00" << false << "02:41:29"
                                             << "9689";
        QTest::newRow("IC 19:00, IC time") << "IC time"
                                           << "19:00" << true << "11:00:38"
                                           << "39638";
        QTest::newRow("lunar day 1") << "Lunar day"
                                     << "1" << false << "150:34:49"
                                     << "542089";
    }
    void untilAnEvent() {
        QFETCH(QString, event);
        QFETCH(QString, value);
        QFETCH(bool, ic);
        QFETCH(QString, time);
        QFETCH(QString, totalSeconds);
        Pane pane;
        QVERIFY(pane.start());
        (ic ? pane.icCell : pane.oocCell)->setChecked(true);
        pane.until->setCurrentIndex(pane.until->findText(event));
        // With an event chosen, the duration comes from the event, so the field and the stepper
        // are disabled.
        QVERIFY(!pane.field->isEnabled());
        QVERIFY(!pane.stepper->isEnabled());
        QCOMPARE(pane.untilTime->isVisibleTo(&pane.controller), event == "IC time");
        QCOMPARE(pane.untilDay->isVisibleTo(&pane.controller), event == "Lunar day");
        if (event == "IC time")
            pane.untilTime->setText(value);
        else if (event == "Lunar day")
            pane.untilDay->setValue(value.toInt());
        pane.title->setText(QStringLiteral("Wait"));
        pane.add->click();
        expectMessage("TNDAddTimer", printed("Wait", time, totalSeconds, ic, 0));
        // The added timer gets an end like any other.
        QCOMPARE(readSettings().value("timerEnds").toList().size(), 1);
        // The new row is selected: the controls show its duration, no event chosen.
        QCOMPARE(pane.field->formated(), time);
        // After Add the event choice returns to the first entry, and the field is enabled again.
        QCOMPARE(pane.until->currentIndex(), 0);
        QVERIFY(pane.field->isEnabled());
    }

    // An IC time that cannot be read adds nothing, and the status line says why.
    void anUnreadableICTimeAddsNothing_data() {
        // Each unreadable IC time has its own reason: an hour out of 0 to 23, a minute out of 0 to
        // 59, or text not in HH:MM form.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("status");
        QTest::newRow("hour 25") << "25:00"
                                 << "Timer not added: hour 25 is not an hour of the day (0 to 23).";
        QTest::newRow("minute 61") << "19:61"
                                   << "Timer not added: minute 61 is not a minute (0 to 59).";
        QTest::newRow("words") << "supper"
                               << "Timer not added: write the IC time as HH:MM.";
    }
    void anUnreadableICTimeAddsNothing() {
        QFETCH(QString, typed);
        Pane pane;
        QVERIFY(pane.start());
        pane.until->setCurrentIndex(pane.until->findText(QStringLiteral("IC time")));
        pane.untilTime->setText(typed);
        pane.add->click();
        QTEST(pane.controller.statusText(), "status");
        QCOMPARE(pane.table->model()->rowCount(), 0);
        // A refused add does not even create the settings file, which init() removed.
        QVERIFY(!QFile::exists(UserDefaults::standardPath()));
        expectNoMessage();
    }

    // The pane with a paused and a repeating timer, in a light and a dark palette: artefacts to look at.
    void screenshotsOfPausedAndRepeatingTimers_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("light palette") << QString();
        QTest::newRow("dark palette") << QStringLiteral("-dark");
    }
    void screenshotsOfPausedAndRepeatingTimers() {
        QFETCH(QString, suffix);
        const QPalette desktops = QApplication::palette();
        // The scope guard puts the desktop's palette back on every way out, a failed check
        // included.
        const auto restore = qScopeGuard([&desktops] { QApplication::setPalette(desktops); });
        if (!suffix.isEmpty())
            QApplication::setPalette(darkPalette());
        double now = kNow;
        Clock::setNowFunction([&now] { return now; });
        Pane pane;
        QVERIFY(pane.start());
        pane.addTimer(QStringLiteral("Crafting queue"), 3600);
        pane.repeat->setChecked(true);
        pane.addTimer(QStringLiteral("Respawn"), 1200, true);
        pane.repeat->setChecked(false);
        pane.addTimer(QStringLiteral("Buff"), 300);
        // At kNow + 600, Crafting queue has 3000 s left when it is paused, i.e. 00:50:00. Buff's
        // 300 s have ended.
        now = kNow + 600;
        pane.clickRow(0);
        pane.pause->click();
        pane.clickRow(2);
        QCOMPARE(pane.column(3), (QStringList{"Paused at 00:50:00", "Running, repeats (round 3)", "Done"}));
        // The IC time event is chosen so the picture also shows its time field.
        pane.until->setCurrentIndex(pane.until->findText(QStringLiteral("IC time")));
        const QString folder = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/screenshots");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/timerPane%1.png").arg(suffix);
        QVERIFY2(pane.controller.grab().save(file), qPrintable(file));
    }

    void tabReachesEveryControlAndEachHasAName() {
        writeSettings({{"timerArray", QVariantList{stored("Tea", "00:01:00", "60", true, 0)}}});
        Pane pane;
        QVERIFY(pane.start());
        pane.clickRow(0);
        pane.controller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pane.controller));
        pane.table->setFocus();
        QStringList reached{QApplication::focusWidget()->objectName()};
        // Seventeen Tab presses from the table must visit every stop once and come back to the
        // table.
        for (int i = 0; i < 17; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        // The radio pair is one stop, at its checked cell; the arrow keys move within it. The duration takes
        // three, its hours, minutes and seconds. The IC time and lunar day fields are shown only for their
        // event.
        QCOMPARE(reached,
                 (QStringList{"oTable", "oTitle", "oTimerField", "oTimerField", "oTimerField", "oStepper",
                              "oUntil", "oColor", "oTransparency", "icCell", "oRepeat", "oWindowTitles",
                              "oPause", "oRestart", "oAdd", "oChange", "oDelete", "oTable"}));
        for (QWidget *control :
             QList<QWidget *>{pane.table, pane.title, pane.field, pane.stepper, pane.icCell, pane.oocCell,
                              pane.color, pane.transparency, pane.add, pane.change, pane.remove, pane.pause,
                              pane.restart, pane.repeat, pane.until, pane.untilTime, pane.untilDay}) {
            // A control with an empty accessible name fails, with its object name in the message.
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
        // The pane keeps its fixed size of 600 by 500.
        QCOMPARE(pane.controller.size(), QSize(600, 500));
        QVERIFY(pane.controller.grab().save(QCoreApplication::applicationDirPath() + "/timerAlertPane.png"));
    }
};

QTEST_MAIN(TestTimerController)
#include "tst_timerController.moc"
