// The Date/Time pane on fixed moments: every field's text and every picture's name, written out from the
// calendar's rules for that moment (IC year 543, days 110 to 115, around OOC 2001-09-09), and the one timer,
// armed for the pane's next change while the pane is in sight.
#include "app/dateTimeController.h"
#include "core/TNDKestmoorDate.h"
#include "platform/bus/NotificationCenter.h"
#include "platform/desktop/Bundle.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include "../fileSupport.h"

#include <QLabel>
#include <QtTest>

namespace {

// The desktop clock's switches: seconds shown, no designator, no weekday in front.
const QByteArray kSecondsOnly = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                "<key>DisplaySeconds</key><true/><key>AppendAMPM</key><false/>"
                                "<key>ShowDay</key><false/></dict></plist>";
// No seconds, the weekday in front (of the menu bar's clock, never of the pane's date line).
const QByteArray kWeekdayNoSeconds = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                     "<key>DisplaySeconds</key><false/><key>AppendAMPM</key><false/>"
                                     "<key>ShowDay</key><true/></dict></plist>\n";

// OOC moments (seconds since 1970), each half an IC second into the IC time named.
constexpr double kWorkedExample = 1000000000.0;        // day 110, 09:26:38, weekday 2, lunar day 11
// An IC minute is 60 × 11/45 = 14.667 OOC s, so each pair of neighbouring minutes below differs by
// that much. Examples are 05:19 and 05:20, 18:59 and 19:00, and 11:59 and 12:00.
constexpr double kBeforeSunrise = 999996368.011;       // day 110, 05:19:00; sunrise 05:20
constexpr double kSunriseMinute = 999996382.678;       // day 110, 05:20:00
constexpr double kSunsetMinute = 1000008116.011;       // day 110, 18:40:00; sunset 18:40
constexpr double kMorning = 1000000049.344;            // day 110, 09:30:00
constexpr double kWeekday5At1859 = 1000071754.678;     // day 113 (day count 47633), lunar day 14
constexpr double kWeekday5At1900 = 1000071769.344;     // day 113, 19:00:00
// This moment is 4400 OOC s after kWeekday5At1900, which is five IC hours (5 × 3600 × 11/45). An
// IC day is therefore 21120 OOC s.
constexpr double kWeekday6AtMidnight = 1000076169.344; // day 114 (day count 47634), lunar day 15
constexpr double kLunarDay15At1159 = 1000086714.678;   // day 114, 11:59:00
constexpr double kLunarDay15AtNoon = 1000086729.344;   // day 114, 12:00:00
// This moment is exactly one IC day (21120 OOC s) after kLunarDay15AtNoon, at the same IC time.
constexpr double kLunarDay16 = 1000107849.344;         // day 115, 12:00:00

} // namespace

// Slots run in declaration order, and they share one pane. Each test that shows the pane or
// changes a setting puts it back, usually with a scope guard. Later rows therefore always start
// hidden, with seconds shown and a period of 1 s.
class TestDateTimeController : public QObject {
    Q_OBJECT

private:
    // The Clock's now function returns this value, so every time the pane reads goes through it.
    // Tests move time by assigning it, then redraw with showMoment or wait for the timer. It
    // starts at the worked example so that awakeFromNib in initTestCase already sees that moment.
    double m_now = kWorkedExample;
    // This is held by pointer so that cleanupTestCase can destroy the pane before the clock's
    // function, which captures this object, is reset.
    std::unique_ptr<dateTimeController> m_pane;

    // A missing outlet gives a placeholder text rather than a null dereference. A QCOMPARE on it
    // then fails with the field's name in the message.
    QString field(const char *name) const {
        const auto *label = m_pane->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<no field %1>").arg(QLatin1String(name));
    }
    // Pictures are checked by their accessible name, which is the text a screen reader reads for
    // them.
    QString pictureName(const char *name) const {
        const auto *label = m_pane->findChild<QLabel *>(QLatin1String(name));
        return label ? label->accessibleName() : QStringLiteral("<no picture %1>").arg(QLatin1String(name));
    }
    // Writes the desktop clock's switches to its plist in the preferences folder. The pane notices
    // this on its own only later, so the timer tests follow it with switchesFollow.
    static void setSwitches(const QByteArray &plist) {
        writeBytes(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"), plist);
    }
    // The shared clock reads the switches now, as the pane does when their change is announced.
    static void switchesFollow() { TNDKestmoorDate::sharedDate()->refreshExtraPreferences(); }
    // Redraws at once instead of waiting for the timer, so the fields reflect the given moment
    // when the call returns.
    void showMoment(double moment) {
        m_now = moment;
        m_pane->redisplayDate();
    }

private Q_SLOTS:
    void initTestCase() {
        // This must be set before the pane is built, because awakeFromNib already formats the
        // current moment.
        Clock::setNowFunction([this] { return m_now; });
        Bundle::setMainBundlePath(QStringLiteral(TINDRAL_BUNDLE_DIR));
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // The IC time format and the OOC short date format are fixed so the expected strings hold.
        // With these, 2001-09-09 prints as 09/09/01 and the IC time as 09:26:38.
        defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
        defaults.setVolatileValue(QStringLiteral("NSShortDateFormatString"), QStringLiteral("%m/%d/%y"));
        // The folder must exist before setSwitches writes the plist into it.
        QVERIFY(QDir().mkpath(UserDefaults::preferencesFolder()));
        // Seconds are shown, matching the "%H:%M:%S" texts the tests expect by default.
        setSwitches(kSecondsOnly);

        // The pane is created and awakened only after the clock, bundle and settings are in place.
        // It is never shown here, which awakeningFillsThePane relies on.
        m_pane = std::make_unique<dateTimeController>();
        m_pane->awakeFromNib();
    }

    // Any warning a row does not announce with QTest::ignoreMessage fails that row. So the rows
    // that expect a warning must call ignoreMessage before it is logged.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void cleanupTestCase() {
        // The pane goes first, so nothing of it reads the clock after the test's function is
        // dropped.
        m_pane.reset();
        Clock::reset();
    }

    void theFormHasEveryOutletAndAFixedSize() {
        // Each outlet is looked up by object name, with names as the form spells them. On failure,
        // QVERIFY2 prints the missing name.
        for (const char *name : {"dateTimeString",
                                 "dawnDuskImage",
                                 "fullMoonEndString",
                                 "fullMoonNoonString",
                                 "fullMoonStartString",
                                 "lunarFullMoonString",
                                 "lunarImage",
                                 "lunarNextFullMoonString",
                                 "lundarDayString",
                                 "lundarNameString",
                                 "nextFullMoonEndString",
                                 "nextFullMoonNoonString",
                                 "nextFullMoonStartString",
                                 "nextZodiacString",
                                 "sunriseString",
                                 "sunsetString",
                                 "tomorowSunriseString",
                                 "tomorrowSunsetString",
                                 "zodiacStarsImage",
                                 "zodiacString",
                                 "zodiacSymbolImage",
                                 "zodiacNextStarsImage",
                                 "zodiacNextSymbolImage",
                                 "coliseumString"})
            QVERIFY2(m_pane->findChild<QLabel *>(QLatin1String(name)), name);
        // Equal minimum and maximum sizes mean the pane cannot be resized.
        QVERIFY(m_pane->minimumSize() == m_pane->maximumSize());
        QVERIFY(m_pane->width() >= 400 && m_pane->height() >= 300);
    }

    // This relies on running before any test that shows the pane or changes the period. m_now
    // still holds kWorkedExample, and the timer has never been armed.
    void awakeningFillsThePane() {
        // Filled before it is shown: the worked example's moment, set before awakeFromNib.
        QCOMPARE(field("dateTimeString"),
                 QStringLiteral("Jorvac 09:26:38, day 20 of Spring, day 110 of the year 543"));
        // Out of sight nothing wakes it.
        QVERIFY(!m_pane->timerLoop()->isActive());
        // No "updateTimerInterval" in the settings: one second.
        QCOMPARE(m_pane->updateInterval(), 1);
    }

    // The timer is armed for the next change of a text, worked out from the moments above (each half an IC
    // second into its minute; an IC second is 11/45 OOC s): the IC clock text's next change, or an event
    // line's, whichever comes first, and the period after the last redraw at the soonest.
    void theTimerWaitsForTheNextChange_data() {
        QTest::addColumn<double>("moment");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("switches");
        // Up to three more: the moments are written to the millisecond, and the wall clock reads whole ones.
        QTest::addColumn<int>("waitMs");
        // With seconds shown, the IC clock text changes every 11/45 ≈ 0.244 OOC s. That is sooner
        // than the period, so the period of 1 s after the last redraw wins.
        QTest::newRow("seconds shown: the period of 1 s") << kMorning << "%H:%M:%S" << kSecondsOnly << 1000;
        // The next change is 09:31:00, which is 59.5 IC s × 11/45 = 14.544 OOC s away, so the
        // timer is 14544 ms.
        QTest::newRow("no seconds: the next IC minute, 59.5 IC s on")
            << kMorning << "%H:%M:%S" << kWeekdayNoSeconds << 14544;
        // With "%H" the text next changes at 06:00. Sunrise at 05:20 comes first, 59.5 IC s after
        // 05:19:00.5, so the timer is 14544 ms.
        QTest::newRow("the hour alone before sunrise: the sunrise minute")
            << kBeforeSunrise << "%H" << kWeekdayNoSeconds << 14544;
        // Sunset at 18:40 is 9 h 10 min = 33000 IC s after 09:30. Minus the half second already
        // passed, that is 32999.5 × 11/45 = 8066.544 OOC s.
        QTest::newRow("no clock text in the day: the sunset minute, 32999.5 IC s on")
            << kMorning << "" << kWeekdayNoSeconds << 8066544;
        // From 18:40:00.5 to midnight is 5 h 20 min less half a second, or 19199.5 IC s. That is
        // 4693.211 OOC s.
        QTest::newRow("no clock text after sunset: IC midnight, 19199.5 IC s on")
            << kSunsetMinute << "" << kWeekdayNoSeconds << 4693211;
        QTest::newRow("no clock text on the Coliseum's day at 18:59: its opening")
            << kWeekday5At1859 << "" << kWeekdayNoSeconds << 14544;
        // At noon the full moon's noon line changes from "is" to "was", so noon is the next
        // change.
        QTest::newRow("no clock text on a full moon at 11:59: its noon")
            << kLunarDay15At1159 << "" << kWeekdayNoSeconds << 14544;
    }

    void theTimerWaitsForTheNextChange() {
        QFETCH(double, moment);
        QFETCH(QString, format);
        QFETCH(QByteArray, switches);
        QFETCH(int, waitMs);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        const QString formatKey = QStringLiteral("NSTimeFormatString");
        // The guard runs even when a QVERIFY returns early. It restores the time format and the
        // switches, makes the shared clock reread them, and hides the pane.
        const auto restore = qScopeGuard([&] {
            defaults.setVolatileValue(formatKey, QStringLiteral("%H:%M:%S"));
            setSwitches(kSecondsOnly);
            switchesFollow();
            m_pane->hide();
        });
        defaults.setVolatileValue(formatKey, format);
        setSwitches(switches);
        // The shared clock takes the new switches now, instead of whenever the pane would notice
        // the file.
        switchesFollow();
        // The pane is shown before the moment is set, because the timer is armed only while the
        // pane is in sight.
        m_pane->show();
        showMoment(moment);
        QTimer *timer = m_pane->timerLoop();
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        // The interval may exceed the worked figure by up to 3 ms, as the column's comment
        // explains.
        QVERIFY2(timer->interval() >= waitMs && timer->interval() <= waitMs + 3,
                 qPrintable(QString::number(timer->interval())));
    }

    // Taken out of sight (hidden, or its window minimised) the pane costs no wake-up; back in sight it is
    // drawn at once and waits for its next change again.
    void outOfSightNothingWakesThePane() {
        // Hides the pane on every exit so the tests after this one start out of sight.
        const auto restore = qScopeGuard([this] { m_pane->hide(); });
        m_now = kMorning;
        m_pane->show();
        QVERIFY(m_pane->timerLoop()->isActive());
        m_pane->hide();
        QVERIFY(!m_pane->timerLoop()->isActive());

        m_pane->show();
        QVERIFY(m_pane->timerLoop()->isActive());
        m_pane->showMinimized();
        // Minimising goes through the window system, so the state is polled until it arrives.
        QTRY_VERIFY(m_pane->isMinimized());
        QVERIFY(!m_pane->timerLoop()->isActive());
        // 60 OOC s is 60 × 45/11 = 245.45 IC s. From 09:30:00.5 that reaches 09:34:05.95, shown as
        // 09:34:05 in the date line below.
        m_now = kMorning + 60.0;
        m_pane->showNormal();
        // Restoring the window also arrives as an event. The timer is re-armed, and the pane
        // redrawn, only once it is handled.
        QTRY_VERIFY(m_pane->timerLoop()->isActive());
        QCOMPARE(field("dateTimeString"),
                 QStringLiteral("Jorvac 09:34:05, day 20 of Spring, day 110 of the year 543"));
    }

    void workedExample() {
        // The other edge tests move m_now, so the moment is set again here. This keeps the row
        // independent of test order.
        showMoment(kWorkedExample);
        // Each full moon spans one IC day: start to noon is 2:56:00 OOC (12 IC hours), and start
        // to end is 5:52:00 (21120 s). The next full moon begins 28 IC days (591360 OOC s) later.
        // Sunrise and sunset move two IC minutes a day, from 05:20 to 05:18 and from 18:40 to
        // 18:42.
        const std::pair<const char *, const char *> expected[] = {
            {"dateTimeString", "Jorvac 09:26:38, day 20 of Spring, day 110 of the year 543"},
            {"sunriseString", "The Sun rose at 05:20:00 (09/09/01 00:46:22)"},
            {"sunsetString", "The Sun will set at 18:40:00 (09/09/01 04:01:56)"},
            {"tomorowSunriseString", "The Sun will rise at 05:18:00 (09/09/01 06:37:53)"},
            {"tomorrowSunsetString", "Next Sunset will be at 18:42:00 (09/09/01 09:54:25)"},
            {"zodiacString", "Day 15 of Mott the Rat"},
            {"nextZodiacString", "Quillon The Cat rises in 14 days"},
            {"coliseumString", "Coliseum opens at 09/09/01 21:42:49"},
            {"lundarDayString", "Day 11"},
            {"lundarNameString", "Waxing Gibbous"},
            {"lunarFullMoonString", "Next Full Moon:"},
            {"fullMoonStartString", "Starts at: 09/09/01 22:56:09"},
            {"fullMoonNoonString", "Noon is at: 09/10/01 01:52:09"},
            {"fullMoonEndString", "Ends at: 09/10/01 04:48:09"},
            {"lunarNextFullMoonString", "Full Moon After Next:"},
            {"nextFullMoonStartString", "Starts at: 09/16/01 19:12:09"},
            {"nextFullMoonNoonString", "Noon is at: 09/16/01 22:08:09"},
            {"nextFullMoonEndString", "Ends at: 09/17/01 01:04:09"},
        };
        for (const auto &[name, text] : expected)
            QCOMPARE(field(name), QString::fromUtf8(text));
    }

    void fieldsAtTheEdges_data() {
        QTest::addColumn<double>("moment");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        // Each row pairs one moment with one field's expected text. This gives every edge its own
        // named failure.
        const auto row = [](const char *name, double moment, const char *field, const char *text) {
            QTest::newRow(name) << moment << QString::fromLatin1(field) << QString::fromUtf8(text);
        };
        // Day 110: sunrise 05:20 (OOC 00:46:22), sunset 18:40 (04:01:56); tomorrow 05:18 and 18:42.
        row("a minute before sunrise: rise ahead", kBeforeSunrise, "sunriseString",
            "The Sun will rise at 05:20:00 (09/09/01 00:46:22)");
        row("a minute before sunrise: set ahead", kBeforeSunrise, "sunsetString",
            "The Sun will set at 18:40:00 (09/09/01 04:01:56)");
        row("a minute before sunrise: next sunrise", kBeforeSunrise, "tomorowSunriseString",
            "Next Sunrise will be at 05:18:00 (09/09/01 06:37:53)");
        row("a minute before sunrise: next sunset", kBeforeSunrise, "tomorrowSunsetString",
            "Next Sunset will be at 18:42:00 (09/09/01 09:54:25)");
        // At 05:20:00.5 the sunrise minute counts as passed: the line reads "rose". The third line
        // now names tomorrow's sunrise with "The Sun will rise" instead of "Next Sunrise will be".
        row("sunrise minute: rose", kSunriseMinute, "sunriseString",
            "The Sun rose at 05:20:00 (09/09/01 00:46:22)");
        row("sunrise minute: set ahead", kSunriseMinute, "sunsetString",
            "The Sun will set at 18:40:00 (09/09/01 04:01:56)");
        row("sunrise minute: tomorrow's rise", kSunriseMinute, "tomorowSunriseString",
            "The Sun will rise at 05:18:00 (09/09/01 06:37:53)");
        row("sunrise minute: next sunset", kSunriseMinute, "tomorrowSunsetString",
            "Next Sunset will be at 18:42:00 (09/09/01 09:54:25)");
        row("sunset minute: rose", kSunsetMinute, "sunriseString",
            "The Sun rose at 05:20:00 (09/09/01 00:46:22)");
        // The same holds for sunset. In its minute the line reads "set", and the fourth line turns
        // into tomorrow's "The Sun will set".
        row("sunset minute: set", kSunsetMinute, "sunsetString",
            "The Sun set at 18:40:00 (09/09/01 04:01:56)");
        row("sunset minute: tomorrow's rise", kSunsetMinute, "tomorowSunriseString",
            "The Sun will rise at 05:18:00 (09/09/01 06:37:53)");
        row("sunset minute: tomorrow's set", kSunsetMinute, "tomorrowSunsetString",
            "The Sun will set at 18:42:00 (09/09/01 09:54:25)");

        // Day 113 is weekday 5 ("Pellin"): the Coliseum opens at 19:00 IC, OOC 21:42:49; the next opening is
        // seven IC days later, OOC 09/11/01 14:46:49.
        row("weekday 5 at 18:59: date line", kWeekday5At1859, "dateTimeString",
            "Pellin 18:59:00, day 23 of Spring, day 113 of the year 543");
        row("weekday 5 at 18:59: opens today", kWeekday5At1859, "coliseumString",
            "Coliseum opens at 09/09/01 21:42:49");
        // At 19:00 the line says the Coliseum is open. It also names the next opening, seven IC
        // days (147840 OOC s = 41 h 04 min) later: 09/09 21:42:49 + 41:04:00 = 09/11 14:46:49.
        row("weekday 5 at 19:00: open", kWeekday5At1900, "coliseumString",
            "Coliseum is open now! and next on 09/11/01 14:46:49");
        row("weekday 6 at 00:00: date line", kWeekday6AtMidnight, "dateTimeString",
            "Quarn 00:00:00, day 24 of Spring, day 114 of the year 543");
        // Once the day ends, the line names only the opening seven IC days on.
        row("weekday 6 at 00:00: closed again", kWeekday6AtMidnight, "coliseumString",
            "Coliseum opens at 09/11/01 14:46:49");

        // Lunar day 14 (day 113): the full moon of day 114 is the next one.
        row("lunar day 14: day", kWeekday5At1859, "lundarDayString", "Day 14");
        row("lunar day 14: phase", kWeekday5At1859, "lundarNameString", "Waxing Gibbous");
        row("lunar day 14: first heading", kWeekday5At1859, "lunarFullMoonString", "Next Full Moon:");
        row("lunar day 14: second heading", kWeekday5At1859, "lunarNextFullMoonString",
            "Full Moon After Next:");
        // The full moon starts at the IC midnight that begins day 114, the moment
        // kWeekday6AtMidnight names. The half-second offset does not change the OOC second shown.
        row("lunar day 14: start", kWeekday5At1859, "fullMoonStartString", "Starts at: 09/09/01 22:56:09");
        row("lunar day 14: noon", kWeekday5At1859, "fullMoonNoonString", "Noon is at: 09/10/01 01:52:09");
        row("lunar day 14: end", kWeekday5At1859, "fullMoonEndString", "Ends at: 09/10/01 04:48:09");

        // Lunar day 15 (day 114): today's full moon, from the midnight that began it.
        row("lunar day 15: day", kLunarDay15At1159, "lundarDayString", "Day 15");
        row("lunar day 15: phase", kLunarDay15At1159, "lundarNameString", "Full Moon");
        // On the full moon's own day the headings shift. The first becomes today's full moon, and
        // the second the one 28 IC days later.
        row("lunar day 15: first heading", kLunarDay15At1159, "lunarFullMoonString", "Today's Full Moon:");
        row("lunar day 15: second heading", kLunarDay15At1159, "lunarNextFullMoonString", "Next Full Moon:");
        row("lunar day 15: started", kLunarDay15At1159, "fullMoonStartString",
            "Started at: 09/09/01 22:56:09");
        row("lunar day 15 at 11:59: noon ahead", kLunarDay15At1159, "fullMoonNoonString",
            "Noon is at: 09/10/01 01:52:09");
        // At 12:00:00.5 noon counts as passed, just as the sunrise minute does.
        row("lunar day 15 at 12:00: noon passed", kLunarDay15AtNoon, "fullMoonNoonString",
            "Noon was at: 09/10/01 01:52:09");
        row("lunar day 15: will end", kLunarDay15AtNoon, "fullMoonEndString",
            "Will end at: 09/10/01 04:48:09");
        row("lunar day 15 at 12:00: next start", kLunarDay15AtNoon, "nextFullMoonStartString",
            "Starts at: 09/16/01 19:12:09");
        // The next full moon is 28 IC days away, so its noon line never says "was".
        row("lunar day 15 at 12:00: next noon always ahead", kLunarDay15AtNoon, "nextFullMoonNoonString",
            "Noon is at: 09/16/01 22:08:09");
        row("lunar day 15 at 12:00: next end", kLunarDay15AtNoon, "nextFullMoonEndString",
            "Ends at: 09/17/01 01:04:09");

        // Lunar day 16 (day 115): the full moons of the next cycle and the one after.
        row("lunar day 16: phase", kLunarDay16, "lundarNameString", "Waning Gibbous");
        row("lunar day 16: first heading", kLunarDay16, "lunarFullMoonString", "Next Full Moon:");
        row("lunar day 16: second heading", kLunarDay16, "lunarNextFullMoonString", "Full Moon After Next:");
        row("lunar day 16: start", kLunarDay16, "fullMoonStartString", "Starts at: 09/16/01 19:12:09");
        row("lunar day 16: noon", kLunarDay16, "fullMoonNoonString", "Noon is at: 09/16/01 22:08:09");
        row("lunar day 16: end", kLunarDay16, "fullMoonEndString", "Ends at: 09/17/01 01:04:09");
        row("lunar day 16: next start", kLunarDay16, "nextFullMoonStartString",
            "Starts at: 09/23/01 15:28:09");
        row("lunar day 16: next noon", kLunarDay16, "nextFullMoonNoonString",
            "Noon is at: 09/23/01 18:24:09");
        row("lunar day 16: next end", kLunarDay16, "nextFullMoonEndString", "Ends at: 09/23/01 21:20:09");
    }

    void fieldsAtTheEdges() {
        QFETCH(double, moment);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        showMoment(moment);
        // this-> is needed because the fetched QString named field hides the member function.
        QCOMPARE(this->field(qPrintable(field)), expected);
    }

    void picturesAndTheirNames_data() {
        QTest::addColumn<double>("moment");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("name");

        // Day count 47630: sign (47630 / 29) % 12 = 10, the next 11; lunar day 11.
        QTest::newRow("waxing gibbous moon") << kWorkedExample << "lunarImage"
                                             << "Waxing Gibbous moon, day 11";
        QTest::newRow("sign") << kWorkedExample << "zodiacSymbolImage"
                              << "Mott the Rat";
        QTest::newRow("sign's stars") << kWorkedExample << "zodiacStarsImage"
                                      << "Constellation of Mott the Rat";
        QTest::newRow("next sign") << kWorkedExample << "zodiacNextSymbolImage"
                                   << "Quillon The Cat";
        QTest::newRow("next sign's stars") << kWorkedExample << "zodiacNextStarsImage"
                                           << "Constellation of Quillon The Cat";
        // The full moon is not named as "Full Moon moon", unlike the phases whose names get "
        // moon" appended.
        QTest::newRow("full moon names its phase once") << kLunarDay15AtNoon << "lunarImage"
                                                        << "Full Moon, day 15";
        QTest::newRow("waning gibbous moon") << kLunarDay16 << "lunarImage"
                                             << "Waning Gibbous moon, day 16";
        QTest::newRow("the sun's picture") << kWorkedExample << "dawnDuskImage"
                                           << "Sunrise and sunset";
    }

    void picturesAndTheirNames() {
        QFETCH(double, moment);
        QFETCH(QString, picture);
        QFETCH(QString, name);
        showMoment(moment);
        const auto *view = m_pane->findChild<QLabel *>(picture);
        QVERIFY(view);
        QCOMPARE(view->accessibleName(), name);
        // The pane's size on screen, from a file of as many pixels as the screen has there: 128 on a screen
        // of twice the density (the run with QT_SCALE_FACTOR=2).
        const QPixmap shown = view->pixmap();
        QVERIFY(!shown.isNull());
        // Whatever the screen's density, the picture takes 64 × 64 device-independent pixels.
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(64, 64));
        // Only a scale factor of exactly 2 is expected. Any other value of QT_SCALE_FACTOR is
        // checked as density 1.
        const int dense = qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? 2 : 1;
        QCOMPARE(view->devicePixelRatioF(), qreal(dense));
        QCOMPARE(shown.size(), QSize(64, 64) * dense);
    }

    void theDateLineNeverLeadsWithTheWeekdayTwice() {
        // The desktop clock now shows the weekday and no seconds; the pane in sight follows at once when the
        // change is announced.
        const auto restore = qScopeGuard([this] { m_pane->hide(); });
        m_pane->show();
        showMoment(kWorkedExample);
        QCOMPARE(field("dateTimeString"),
                 QStringLiteral("Jorvac 09:26:38, day 20 of Spring, day 110 of the year 543"));
        setSwitches(kWeekdayNoSeconds);
        // No switchesFollow here: the pane must notice the file change by itself. Hence the
        // polling with a 20 s timeout.
        QTRY_COMPARE_WITH_TIMEOUT(field("dateTimeString"),
                                  QStringLiteral("Jorvac 09:26, day 20 of Spring, day 110 of the year 543"),
                                  20000);
        // With seconds off, both the IC time and the OOC time in brackets lose their seconds.
        QCOMPARE(field("sunriseString"), QStringLiteral("The Sun rose at 05:20 (09/09/01 00:46)"));
        // The seconds switch is restored, and the pane is waited on until it follows, so later
        // tests see seconds again.
        setSwitches(kSecondsOnly);
        QTRY_COMPARE_WITH_TIMEOUT(
            field("dateTimeString"),
            QStringLiteral("Jorvac 09:26:38, day 20 of Spring, day 110 of the year 543"), 20000);
    }

    void aNewIntervalRedrawsOnlyAtItsNextTick() {
        const auto restore = qScopeGuard([this] { m_pane->hide(); });
        m_pane->show();
        showMoment(kMorning);
        const QString before = QStringLiteral("Jorvac 09:30:00, day 20 of Spring, day 110 of the year 543");
        QCOMPARE(field("dateTimeString"), before);

        // The moment moves on by 1 OOC s before the notification. This shows that a new period
        // does not trigger a redraw by itself.
        m_now = kMorning + 1.0;
        NotificationCenter::defaultCenter().post(QStringLiteral("TNDUpdateTimerInterval"), nullptr,
                                                 {{QStringLiteral("updateInterval"), 15}});
        // No redraw now, although the moment has moved on.
        QCOMPARE(field("dateTimeString"), before);
        QCOMPARE(m_pane->updateInterval(), 15);
        // The next redraw comes 15 s after the last one, 14 s from now.
        QTimer *timer = m_pane->timerLoop();
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        // The next redraw is 15 s after the last redraw at kMorning, which is 14 s from now, with
        // up to 2 ms of slack.
        QVERIFY2(timer->interval() >= 14000 && timer->interval() <= 14002,
                 qPrintable(QString::number(timer->interval())));

        // That redraw shows the pane 15 s later.
        m_now = kMorning + 15.0;
        // Emitting timeout by name runs the tick now, instead of waiting the 14 s.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(field("dateTimeString"),
                 QStringLiteral("Jorvac 09:31:01, day 20 of Spring, day 110 of the year 543"));

        // The period goes back to 1 s, which aPeriodWrittenToTheFileIsFollowed expects at its
        // start.
        NotificationCenter::defaultCenter().post(QStringLiteral("TNDUpdateTimerInterval"), nullptr,
                                                 {{QStringLiteral("updateInterval"), 1}});
        QCOMPARE(m_pane->updateInterval(), 1);
    }

    // A period the settings file alone tells (tindral-clock settings set) is taken as the notification's.
    void aPeriodWrittenToTheFileIsFollowed() {
        const auto restore = qScopeGuard([this] {
            m_pane->hide();
            // The key is removed so that no later pane or test inherits a period of 5 s.
            UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("updateTimerInterval"));
        });
        m_pane->show();
        showMoment(kMorning);
        QCOMPARE(m_pane->updateInterval(), 1);
        // This writes to the settings file without posting any notification. The pane's period
        // changes only after it notices, so the check polls.
        UserDefaults::standardUserDefaults().setIntegerForKey(5, QStringLiteral("updateTimerInterval"));
        QTRY_COMPARE(m_pane->updateInterval(), 5);
    }

    void intervalsThatAreNoPeriod_data() {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<QString>("warning"); // empty: none

        const QString key = QStringLiteral("updateInterval");
        const QString period = QStringLiteral("an integer from 1 to 86400 (seconds)");
        const QString refused =
            QStringLiteral("TNDUpdateTimerInterval refused: \"updateInterval\" %1; nothing changes");
        QTest::newRow("3 s") << QVariantMap{{key, 3}} << 3000 << QString();
        QTest::newRow("5 s as a real") << QVariantMap{{key, 5.0}} << 5000 << QString();
        QTest::newRow("15 s as a text") << QVariantMap{{key, QStringLiteral("15")}} << 15000 << QString();
        // Zero means the default of 1 s, and no warning is logged.
        QTest::newRow("zero, the default") << QVariantMap{{key, 0}} << 1000 << QString();
        // A refused value leaves the period as it was, the 7 s set at the start of each row.
        QTest::newRow("missing")
            << QVariantMap{} << 7000
            << "TNDUpdateTimerInterval refused: it has no \"updateInterval\"; nothing changes";
        // Out-of-range integers are clamped with a warning: below 1 becomes 1 and above 86400
        // becomes 86400.
        QTest::newRow("negative") << QVariantMap{{key, -15}} << 1000
                                  << "TNDUpdateTimerInterval: \"updateInterval\" is -15, below 1; 1 is used";
        QTest::newRow("a word") << QVariantMap{{key, QStringLiteral("soon")}} << 7000
                                << refused.arg("is \"soon\", not " + period);
        QTest::newRow("a list") << QVariantMap{{key, QVariantList{15}}} << 7000
                                << refused.arg("is a list, not " + period);
        QTest::newRow("not a finite number")
            << QVariantMap{{key, qQNaN()}} << 7000
            << refused.arg("is a real that is not a finite number, not " + period);
        QTest::newRow("longer than a day")
            << QVariantMap{{key, 1000000}} << 86400 * 1000
            << "TNDUpdateTimerInterval: \"updateInterval\" is 1000000, above 86400; 86400 is used";
    }

    void intervalsThatAreNoPeriod() {
        QFETCH(QVariantMap, userInfo);
        QFETCH(int, intervalMs);
        QFETCH(QString, warning);
        // Each row starts from a period of 7 s, which none gives.
        NotificationCenter::defaultCenter().post(QStringLiteral("TNDUpdateTimerInterval"), nullptr,
                                                 {{QStringLiteral("updateInterval"), 7}});
        // The expected warning is announced before it is logged. Otherwise the failOnWarning from
        // init would fail the row, and a warning that never comes also fails it.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        NotificationCenter::defaultCenter().post(QStringLiteral("TNDUpdateTimerInterval"), nullptr, userInfo);
        // Compared in milliseconds, so the rows read as timer intervals.
        QCOMPARE(m_pane->updateInterval() * 1000, intervalMs);
    }

    void periodFromTheSettings_data() {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("intervalMs");
        // Only the end of the warning is given. The line begins by naming the settings file's
        // location, which the pattern below matches with ".*".
        QTest::addColumn<QString>("warning"); // the end of the line, or empty: none
        QTest::newRow("15") << QVariant(15) << 15000 << QString();
        QTest::newRow("0") << QVariant(0) << 1000 << QString();
        QTest::newRow("negative") << QVariant(-3) << 1000 << "is -3, below 1; 1 is used.";
        QTest::newRow("a boolean")
            << QVariant(true) << 1000
            << "is a boolean, not an integer from 1 to 86400 (seconds); the default, 1, is used.";
    }

    void periodFromTheSettings() {
        QFETCH(QVariant, setting);
        QFETCH(int, intervalMs);
        QFETCH(QString, warning);
        // The setting must be in place before awakeFromNib, since the period from the settings is
        // read when a pane awakes.
        UserDefaults::standardUserDefaults().setVolatileValue(QStringLiteral("updateTimerInterval"), setting);
        if (!warning.isEmpty())
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("^The setting \"updateTimerInterval\" in .* ") +
                                   QRegularExpression::escape(warning) + u'$'));
        // A fresh pane is used so that its awakening reads this row's setting. The shared m_pane
        // keeps its period.
        dateTimeController pane;
        pane.awakeFromNib();
        // The value is removed before the comparison, so a failing row does not leave it for the
        // next.
        UserDefaults::standardUserDefaults().removeVolatileValue(QStringLiteral("updateTimerInterval"));
        QCOMPARE(pane.updateInterval() * 1000, intervalMs);
    }
};

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
// Declaration order is what awakeningFillsThePane relies on.
QTEST_MAIN(TestDateTimeController)
#include "tst_dateTimeController.moc"
