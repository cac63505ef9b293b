// The Conversion pane through its real form at a fixed moment: each converter's answers for moments worked
// out by hand, the problems of its fields, the user's offset, and pictures in a light and a dark palette.
//
// The present is OOC 999999993, 2001-09-09 01:46:33 UTC (TZ=UTC). IC = (OOC - 3600) * 45 / 11 + 24371635 +
// offset; every moment below has OOC - 3600 a multiple of 11 (or IC - 24371635 - offset a multiple of 45), so
// that both sides are whole seconds:
//   (999999993 - 3600) = 11 * 90908763; * 45 = 4090894335; + 24371635 = 4115265970.
//   4115265970 / 31104000 = 132 periods: year 411 + 132 = 543, from IC 4105728000; 9537970 s into it is day
//   110 (9504000) and 33970 s: 09:26:10. Day count 4115265970 / 86400 = 47630, 47630 mod 7 = 2: Jorvac. Day
//   110 is day 20 of Spring (days 91 to 180).
#include "../fileSupport.h"
#include "app/conversionController.h"
#include "appTestSupport.h"
#include "core/TNDKestmoorDate.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"
#include "platform/time/WallClockChange.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtTest>

#include <ctime>

namespace {

const QString kScreenshots = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/screenshots");

constexpr double kNow = 999999993.0; // 2001-09-09 01:46:33 UTC: IC 09:26:10, day 110 of 543

// Seconds shown, no designator, no weekday in front.
const QByteArray kSecondsOnly = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                "<key>DisplaySeconds</key><true/><key>AppendAMPM</key><false/>"
                                "<key>ShowDay</key><false/></dict></plist>";

QString accessibleName(QObject *object) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

QString accessibleDescription(QObject *object) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Description) : QString();
}

QDateTime utc(const char *text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// What widgets are told of changes while it lives: restyling, property changes, showing and hiding, and the
// events a screen reader hears of (a new name, description, value or state).
class ChangeCounter : public QObject {
public:
    explicit ChangeCounter(const QObjectList &watched)
        : m_watched(watched) {
        for (QObject *object : watched)
            object->installEventFilter(this);
        s_counter = this;
        m_previousHandler = QAccessible::installUpdateHandler(&ChangeCounter::heard);
    }
    ~ChangeCounter() override {
        QAccessible::installUpdateHandler(m_previousHandler);
        s_counter = nullptr;
    }

    QStringList events; // "objectName: event"

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::DynamicPropertyChange:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ToolTipChange:
            events << object->objectName() + QStringLiteral(": event ") + QString::number(int(event->type()));
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void heard(QAccessibleEvent *event) {
        if (s_counter && s_counter->m_watched.contains(event->object()))
            s_counter->events << event->object()->objectName() + QStringLiteral(": accessible ") +
                                     QString::number(int(event->type()));
    }

    static inline ChangeCounter *s_counter = nullptr;
    QObjectList m_watched;
    QAccessible::UpdateHandler m_previousHandler = nullptr;
};

} // namespace

class TestConversionController : public QObject {
    Q_OBJECT

private:
    double m_now = kNow;
    std::unique_ptr<conversionController> m_pane;

    template <typename T> T *child(const char *name) const {
        T *found = m_pane->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("the form has no %s", name);
        return found;
    }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }

    void setOffset(int offset) {
        TNDKestmoorDate::sharedDate()->setIcSecondsOffset(offset);
        m_pane->convertAll();
    }
    // The user's own typing into a line field.
    void type(const char *field, const QString &typed) {
        QLineEdit *line = child<QLineEdit>(field);
        line->clear();
        QTest::keyClicks(line, typed);
        QCOMPARE(line->text(), typed);
    }
    void setICDate(int year, int day, int kind, const QString &time) {
        child<QSpinBox>("icYearField")->setValue(year);
        child<QComboBox>("icDayKind")->setCurrentIndex(kind);
        child<QSpinBox>("icDayField")->setValue(day);
        type("icTimeField", time);
    }
    // No field of the pane is marked, and no problem line shows.
    void verifyNothingMarked() {
        for (QWidget *field : m_pane->findChildren<QWidget *>())
            QVERIFY2(!field->property("problem").toBool(), qPrintable(field->objectName()));
        for (const char *line : {"realMomentProblem", "icDateProblem", "nextICTimeProblem",
                                 "realDurationProblem", "icDurationProblem"})
            QVERIFY2(!child<QLabel>(line)->isVisibleTo(m_pane.get()), line);
    }
    // The field is framed and carries `reason` as its accessible description.
    void verifyFramed(QWidget *field, const QString &reason) {
        QVERIFY2(field->property("problem").toBool(), qPrintable(field->objectName()));
        QCOMPARE(accessibleDescription(field), reason);
        QVERIFY(!field->styleSheet().isEmpty()); // the red frame
    }
    // The group's problem line shows and reads `told`, and its converter shows no answer.
    void verifyTold(const char *problemLine, const QString &told, const char *answer) {
        QLabel *problem = child<QLabel>(problemLine);
        QVERIFY(problem->isVisibleTo(m_pane.get()));
        QCOMPARE(problem->text(), told);
        QCOMPARE(accessibleName(problem), told);
        QCOMPARE(text(answer), QString());
        QCOMPARE(accessibleName(child<QLabel>(answer)), QStringLiteral("No answer"));
    }
    // The local time zone and the user's time format for one test, given back when the guard goes.
    [[nodiscard]] auto localTime(const char *zone, const QString &timeFormat) {
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        UserDefaults::standardUserDefaults().setVolatileValue(QStringLiteral("NSTimeFormatString"),
                                                              timeFormat);
        m_pane->convertAll();
        return qScopeGuard([before, this] {
            qputenv("TZ", before);
            tzset();
            UserDefaults::standardUserDefaults().setVolatileValue(QStringLiteral("NSTimeFormatString"),
                                                                  QStringLiteral("%H:%M:%S"));
            m_pane->convertAll();
        });
    }
    void keep(const QString &name) {
        QVERIFY(QDir().mkpath(kScreenshots));
        const QString file = kScreenshots + QLatin1Char('/') + name + QStringLiteral(".png");
        QVERIFY2(m_pane->grab().save(file), qPrintable(file));
    }

private Q_SLOTS:
    void initTestCase() {
        Clock::setNowFunction([this] { return m_now; });
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
        defaults.setVolatileValue(QStringLiteral("NSShortDateFormatString"), QStringLiteral("%Y-%m-%d"));
        QVERIFY(QDir().mkpath(UserDefaults::preferencesFolder()));
        writeBytes(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"), kSecondsOnly);

        m_pane = std::make_unique<conversionController>();
        m_pane->awakeFromNib();
    }

    void init() {
        failOnUnexpectedWarnings();
        m_now = kNow;
        setOffset(0);
    }

    void cleanupTestCase() {
        m_pane.reset();
        Clock::reset();
    }

    void theFormIsNamedAndTabsInReadingOrder() {
        QVERIFY(m_pane->minimumSize() == m_pane->maximumSize());
        QCOMPARE(m_pane->size(), m_pane->minimumSize());
        // Everything a person reads or works has a name for a screen reader.
        for (QWidget *widget : m_pane->findChildren<QWidget *>()) {
            bool inner = false; // the inner parts of Qt's own fields
            for (QWidget *up = widget->parentWidget(); up && up != m_pane.get(); up = up->parentWidget())
                inner = inner || qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QComboBox *>(up);
            if (inner || widget->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
        }
        // Each field's label takes the user to it (Alt and the underlined letter).
        const QList<QPair<const char *, const char *>> buddies = {
            {"realMomentLabel", "realMomentField"}, {"icYearLabel", "icYearField"},
            {"icDayLabel", "icDayField"},           {"icTimeLabel", "icTimeField"},
            {"nextICTimeLabel", "nextICTimeField"}, {"realDurationLabel", "realDurationField"},
            {"icDurationLabel", "icDurationField"}};
        for (const auto &[label, field] : buddies)
            QCOMPARE(child<QLabel>(label)->buddy(), child<QWidget>(field));
        // Tab goes through the converters from top to bottom.
        const QStringList order = {"realMomentField",   "realNowButton",  "icYearField", "icDayField",
                                   "icDayKind",         "icTimeField",    "icNowButton", "nextICTimeField",
                                   "realDurationField", "icDurationField"};
        QStringList chain;
        QWidget *at = child<QWidget>("realMomentField");
        while (at && chain.size() < order.size()) {
            if (at->focusPolicy() & Qt::TabFocus)
                chain << at->objectName();
            at = at->nextInFocusChain();
            // A field's inner line takes no part of its own.
            while (at && at->parentWidget() && qobject_cast<QAbstractSpinBox *>(at->parentWidget()))
                at = at->nextInFocusChain();
        }
        QCOMPARE(chain, order);
    }

    void awakeningPutsThePresentInEveryField() {
        QCOMPARE(child<QDateTimeEdit>("realMomentField")->text(), QStringLiteral("2001-09-09 01:46:33"));
        QCOMPARE(text("realToICAnswer"),
                 QStringLiteral("Jorvac 09:26:10, day 20 of Spring, day 110 of the year 543"));
        QCOMPARE(child<QSpinBox>("icYearField")->value(), 543);
        QCOMPARE(child<QSpinBox>("icDayField")->value(), 110);
        QCOMPARE(child<QComboBox>("icDayKind")->currentIndex(), 0);
        QCOMPARE(child<QLineEdit>("icTimeField")->text(), QStringLiteral("09:26:10"));
        QCOMPARE(text("icToRealAnswer"), QStringLiteral("That is now, 2001-09-09 01:46:33 real time."));
        // The answer is what a screen reader reads.
        QCOMPARE(accessibleName(child<QLabel>("icToRealAnswer")), text("icToRealAnswer"));
        // Nothing asked yet: no answer, and no problem either.
        for (const char *answer : {"nextICTimeAnswer", "realDurationAnswer", "icDurationAnswer"}) {
            QCOMPARE(text(answer), QString());
            QCOMPARE(accessibleName(child<QLabel>(answer)), QStringLiteral("No answer"));
        }
        verifyNothingMarked();
    }

    void realMomentToIC_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("shown"); // the field, in the user's formats
        QTest::addColumn<QString>("answer");
        QTest::newRow("the present") << utc("2001-09-09 01:46:33") << 0 << "2001-09-09 01:46:33"
                                     << "Jorvac 09:26:10, day 20 of Spring, day 110 of the year 543";
        QTest::newRow("an offset of an IC hour")
            << utc("2001-09-09 01:46:33") << 3600 << "2001-09-09 01:46:33"
            << "Jorvac 10:26:10, day 20 of Spring, day 110 of the year 543";
        // Day count 47629: weekday 1.
        QTest::newRow("an offset of minus one IC day")
            << utc("2001-09-09 01:46:33") << -86400 << "2001-09-09 01:46:33"
            << "Ilsar 09:26:10, day 19 of Spring, day 109 of the year 543";
        // IC 4136832040 = 133 periods (4136832000) + 40 s: day 0 of year 544's period, which is day 360 of
        // 543. OOC = (4136832040 - 24371635) * 11 / 45 + 3600 = 91388009 * 11 + 3600 = 1005271699. Day count
        // 47880, mod 7 = 0.
        QTest::newRow("day 360 opens the next year's period")
            << utc("2001-11-09 02:08:19") << 0 << "2001-11-09 02:08:19"
            << "Hoven 00:00:40, day 90 of Autumn, day 360 of the year 543";
        // One IC day later: OOC + 86400 * 11 / 45 = + 21120.
        QTest::newRow("day 1 of the next year") << utc("2001-11-09 08:00:19") << 0 << "2001-11-09 08:00:19"
                                                << "Ilsar 00:00:40, day 1 of Winter, day 1 of the year 544";
    }
    void realMomentToIC() {
        QFETCH(QDateTime, moment);
        QFETCH(int, offset);
        QFETCH(QString, shown);
        QFETCH(QString, answer);
        setOffset(offset);
        auto *field = child<QDateTimeEdit>("realMomentField");
        field->setDateTime(moment);
        QCOMPARE(field->text(), shown);
        QCOMPARE(text("realToICAnswer"), answer);
        QCOMPARE(accessibleName(child<QLabel>("realToICAnswer")), answer);
    }

    // Typed into the field, section by section, in the user's formats.
    void realMomentTypedInTheUsersFormat() {
        m_pane->show();
        const auto hide = qScopeGuard([this] { m_pane->hide(); });
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
        auto *field = child<QDateTimeEdit>("realMomentField");
        field->setFocus();
        field->setCurrentSection(QDateTimeEdit::YearSection);
        field->setSelectedSection(QDateTimeEdit::YearSection);
        // A full section moves on to the next by itself.
        QTest::keyClicks(field, QStringLiteral("20011109020819"));
        QCOMPARE(field->text(), QStringLiteral("2001-11-09 02:08:19"));
        QCOMPARE(text("realToICAnswer"),
                 QStringLiteral("Hoven 00:00:40, day 90 of Autumn, day 360 of the year 543"));
    }

    void icDateToReal_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("kind"); // 0: of the year; 1 to 4: of Winter ... Autumn
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("answer");
        // IC 4115265969: 09:26:09 began 11/45 OOC s before the present (999999992.76) and is over.
        QTest::newRow("the IC second before the present")
            << 543 << 110 << 0 << "09:26:09" << 0 << "That was at 2001-09-09 01:46:32, real time.";
        // IC 4115265925, 45 s before the present's 4115265970: 11 s before it.
        QTest::newRow("a moment past")
            << 543 << 110 << 0 << "09:25:25" << 0 << "That was at 2001-09-09 01:46:22, real time.";
        QTest::newRow("the same day counted in Spring")
            << 543 << 20 << 2 << "09:25:25" << 0 << "That was at 2001-09-09 01:46:22, real time.";
        // One IC day after the present: OOC + 21120 = 1000021113.
        QTest::newRow("a moment to come")
            << 543 << 111 << 0 << "09:26:10" << 0 << "That will be at 2001-09-09 07:38:33, real time.";
        // An offset of 45 IC seconds: the same IC time comes 11 OOC seconds sooner.
        QTest::newRow("the offset") << 543 << 110 << 0 << "09:26:10" << 45
                                    << "That was at 2001-09-09 01:46:22, real time.";
        // 10 IC s before the row above, 2.44 OOC s: 1000021110.56, written in whole seconds.
        QTest::newRow("a time without seconds")
            << 543 << 111 << 0 << "9:26" << 0 << "That will be at 2001-09-09 07:38:30, real time.";
        QTest::newRow("day 360") << 543 << 360 << 0 << "00:00:40" << 0
                                 << "That will be at 2001-11-09 02:08:19, real time.";
        QTest::newRow("day 90 of Autumn is day 360")
            << 543 << 90 << 4 << "00:00:40" << 0 << "That will be at 2001-11-09 02:08:19, real time.";
        QTest::newRow("day 1 of Winter of the next year")
            << 544 << 1 << 1 << "00:00:40" << 0 << "That will be at 2001-11-09 08:00:19, real time.";
        // IC (0 - 411) * 31104000 + 86400 + 40 = -12783657560; (-12783657560 - 24371635) / 45 = -284622871;
        // * 11 + 3600 = -3130847981.
        QTest::newRow("year 0, the first")
            << 0 << 1 << 0 << "00:00:40" << 0 << "That was at 1870-10-15 08:00:19, real time.";
        // 12:00 PM is noon, 12:00 AM midnight: 09:25:25 PM is 21:25:25, 43200 IC s = 10560 OOC s after
        // 01:46:22.
        QTest::newRow("the 12-hour clock")
            << 543 << 110 << 0 << "9:25:25 pm" << 0 << "That will be at 2001-09-09 04:42:22, real time.";
    }
    void icDateToReal() {
        QFETCH(int, year);
        QFETCH(int, day);
        QFETCH(int, kind);
        QFETCH(QString, time);
        QFETCH(int, offset);
        QFETCH(QString, answer);
        setOffset(offset);
        setICDate(year, day, kind, time);
        QCOMPARE(text("icToRealAnswer"), answer);
        verifyNothingMarked();
    }

    void nextICTimeOfDay_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("answer");
        // With an offset of 5 the present is IC 4115265975, 09:26:15.
        // 09:27:00 is 45 IC s ahead: 11 OOC s.
        QTest::newRow("later today") << "09:27" << 5
                                     << "IC time 09:27 comes next at 2001-09-09 01:46:44, real time.";
        // 21:30:00 is 43425 IC s ahead = 45 * 965: 10615 OOC s.
        QTest::newRow("a designator")
            << "9:30 PM" << 5 << "IC time 21:30 comes next at 2001-09-09 04:43:28, real time.";
        // Midnight begins day 111: 52425 IC s = 45 * 1165 ahead, 12815 OOC s.
        QTest::newRow("midnight") << "00:00" << 5
                                  << "IC time 00:00 comes next at 2001-09-09 05:20:08, real time.";
        // With an offset of 35 the present is 09:26:45, past 09:26: tomorrow's, 86355 = 45 * 1919 IC s ahead,
        // 21109 OOC s.
        QTest::newRow("passed today: tomorrow")
            << "09:26" << 35 << "IC time 09:26 comes next at 2001-09-09 07:38:22, real time.";
    }
    void nextICTimeOfDay() {
        QFETCH(QString, time);
        QFETCH(int, offset);
        QFETCH(QString, answer);
        setOffset(offset);
        type("nextICTimeField", time);
        QCOMPARE(text("nextICTimeAnswer"), answer);
        QCOMPARE(accessibleName(child<QLabel>("nextICTimeAnswer")), answer);
        verifyNothingMarked();
    }

    void lengthsOfTime_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("answerLabel");
        QTest::addColumn<QString>("answer");
        QTest::newRow("11 real minutes") << "realDurationField"
                                         << "0:11:00"
                                         << "realDurationAnswer"
                                         << "= 0:45:00 of IC time";
        // 3600 * 45 / 11 = 14727.27 s: 4 h, 5 min, 27.27 s.
        QTest::newRow("a real hour") << "realDurationField"
                                     << "1:00:00"
                                     << "realDurationAnswer"
                                     << "= 4:05:27.27 of IC time";
        // 86400 * 45 / 11 = 353454.545 s: 98 h, 10 min, 54.55 s.
        QTest::newRow("a real day, hours and minutes") << "realDurationField"
                                                       << "24:00"
                                                       << "realDurationAnswer"
                                                       << "= 98:10:54.55 of IC time";
        // 86400 * 11 / 45 = 21120 s.
        QTest::newRow("an IC day") << "icDurationField"
                                   << "24:00:00"
                                   << "icDurationAnswer"
                                   << "= 5:52:00 of real time";
        QTest::newRow("45 IC minutes") << "icDurationField"
                                       << "0:45"
                                       << "icDurationAnswer"
                                       << "= 0:11:00 of real time";
        // 11 / 45 = 0.244 s.
        QTest::newRow("an IC second") << "icDurationField"
                                      << "0:00:01"
                                      << "icDurationAnswer"
                                      << "= 0:00:00.24 of real time";
    }
    void lengthsOfTime() {
        QFETCH(QString, field);
        QFETCH(QString, length);
        QFETCH(QString, answerLabel);
        QFETCH(QString, answer);
        type(field.toLatin1().constData(), length);
        QCOMPARE(text(answerLabel.toLatin1().constData()), answer);
        verifyNothingMarked();
    }

    void icDateProblems_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("reason");
        QTest::newRow("year before 0") << -1 << 110 << 0 << "09:26:10"
                                       << "icYearField"
                                       << "Year -1 is before year 0";
        QTest::newRow("year past the clock's last")
            << 2147483647 << 110 << 0 << "09:26:10"
            << "icYearField"
            << "Year 2147483647 is past the last year the clock counts (2147483646)";
        QTest::newRow("day 0") << 543 << 0 << 0 << "09:26:10"
                               << "icDayField"
                               << "Day 0 is not a day of the year (1 to 360)";
        QTest::newRow("day 361") << 543 << 361 << 0 << "09:26:10"
                                 << "icDayField"
                                 << "Day 361 is not a day of the year (1 to 360)";
        QTest::newRow("day 91 of a season") << 543 << 91 << 2 << "09:26:10"
                                            << "icDayField"
                                            << "Day 91 is not a day of Spring (1 to 90)";
        QTest::newRow("day 0 of a season") << 543 << 0 << 1 << "09:26:10"
                                           << "icDayField"
                                           << "Day 0 is not a day of Winter (1 to 90)";
        QTest::newRow("minute 60") << 543 << 110 << 0 << "12:60"
                                   << "icTimeField"
                                   << "Minute 60 is not a minute (0 to 59)";
        QTest::newRow("second 60") << 543 << 110 << 0 << "12:00:60"
                                   << "icTimeField"
                                   << "Second 60 is not a second (0 to 59)";
        QTest::newRow("hour 24") << 543 << 110 << 0 << "24:00"
                                 << "icTimeField"
                                 << "Hour 24 is not an hour of the day (0 to 23)";
        QTest::newRow("hour 13 with a designator") << 543 << 110 << 0 << "13:00 PM"
                                                   << "icTimeField"
                                                   << "Hour 13 is not an hour of the 12-hour clock (1 to 12)";
        QTest::newRow("no time") << 543 << 110 << 0 << "noon"
                                 << "icTimeField"
                                 << "\"noon\" is not a time: write HH:MM or HH:MM:SS";
        QTest::newRow("a minute of one digit") << 543 << 110 << 0 << "12:5"
                                               << "icTimeField"
                                               << "\"12:5\" is not a time: write HH:MM or HH:MM:SS";
    }
    void icDateProblems() {
        QFETCH(int, year);
        QFETCH(int, day);
        QFETCH(int, kind);
        QFETCH(QString, time);
        QFETCH(QString, field);
        QFETCH(QString, reason);
        // An answer first, which the problem must take away.
        setICDate(543, 111, 0, QStringLiteral("09:26:10"));
        QVERIFY(!text("icToRealAnswer").isEmpty());

        setICDate(year, day, kind, time);
        QWidget *marked = child<QWidget>(field.toLatin1().constData());
        verifyFramed(marked, reason);
        verifyTold("icDateProblem", reason, "icToRealAnswer");
        // Only the field at fault is marked.
        for (const char *other : {"icYearField", "icDayField", "icTimeField"})
            if (QLatin1String(other) != field)
                QVERIFY2(!child<QWidget>(other)->property("problem").toBool(), other);

        // Mended, the mark and the reason go and the answer comes back.
        setICDate(543, 111, 0, QStringLiteral("09:26:10"));
        verifyNothingMarked();
        QCOMPARE(accessibleDescription(marked).contains(reason), false);
        QCOMPARE(marked->styleSheet(), QString());
        QCOMPARE(text("icToRealAnswer"), QStringLiteral("That will be at 2001-09-09 07:38:33, real time."));
    }

    // Year -1 and the time 12:60 are both at fault: both fields are marked, and the problem line tells both.
    // The refreshes that follow, each as the pane's timer makes it, set nothing anew: no restyling (a spin
    // box's arrows would go and come back), no property, and no name or description for a screen reader to
    // read again.
    void everyICFieldAtFaultIsMarkedOnce() {
        const auto mend = qScopeGuard([this] {
            child<QSpinBox>("icYearField")->setValue(543);
            child<QLineEdit>("icTimeField")->setText(QStringLiteral("09:26:10"));
        });
        setICDate(-1, 110, 0, QStringLiteral("12:60"));
        const QString year = QStringLiteral("Year -1 is before year 0");
        const QString time = QStringLiteral("Minute 60 is not a minute (0 to 59)");
        auto *yearField = child<QSpinBox>("icYearField");
        auto *dayField = child<QSpinBox>("icDayField");
        auto *timeField = child<QLineEdit>("icTimeField");
        QLabel *problem = child<QLabel>("icDateProblem");
        QLabel *answer = child<QLabel>("icToRealAnswer");
        const auto verifyMarks = [&] {
            verifyFramed(yearField, year);
            verifyFramed(timeField, time);
            QVERIFY(!dayField->property("problem").toBool());
            QCOMPARE(dayField->styleSheet(), QString());
            verifyTold("icDateProblem", year + QStringLiteral("; ") + time, "icToRealAnswer");
        };
        verifyMarks();

        ChangeCounter changes({yearField, dayField, timeField, problem, answer});
        for (int refresh = 0; refresh < 3; ++refresh) {
            m_now += 1.0;
            m_pane->convertAll();
        }
        QCOMPARE(changes.events, QStringList());
        verifyMarks();

        // Each mended on its own: the other keeps its mark.
        child<QSpinBox>("icYearField")->setValue(543);
        QVERIFY(!yearField->property("problem").toBool());
        QCOMPARE(yearField->styleSheet(), QString());
        QVERIFY(timeField->property("problem").toBool());
        QCOMPARE(problem->text(), time);
        type("icTimeField", QStringLiteral("09:26:10"));
        verifyNothingMarked();
        // Three refreshes on, the present is three OOC seconds past that IC second.
        QCOMPARE(text("icToRealAnswer"), QStringLiteral("That was at 2001-09-09 01:46:33, real time."));
    }

    void fieldProblems_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problemLabel");
        QTest::addColumn<QString>("answerLabel");
        QTest::addColumn<QString>("reason");
        QTest::newRow("next: minute 60") << "nextICTimeField"
                                         << "19:60"
                                         << "nextICTimeProblem"
                                         << "nextICTimeAnswer"
                                         << "Minute 60 is not a minute (0 to 59)";
        QTest::newRow("next: hour 25") << "nextICTimeField"
                                       << "25:00"
                                       << "nextICTimeProblem"
                                       << "nextICTimeAnswer"
                                       << "Hour 25 is not an hour of the day (0 to 23)";
        QTest::newRow("next: seconds") << "nextICTimeField"
                                       << "19:00:00"
                                       << "nextICTimeProblem"
                                       << "nextICTimeAnswer"
                                       << "\"19:00:00\" is not a time: write HH:MM";
        QTest::newRow("real length: minute 60") << "realDurationField"
                                                << "1:60:00"
                                                << "realDurationProblem"
                                                << "realDurationAnswer"
                                                << "Minute 60 is not a minute (0 to 59)";
        QTest::newRow("real length: no length")
            << "realDurationField"
            << "an hour"
            << "realDurationProblem"
            << "realDurationAnswer"
            << "\"an hour\" is not a length of time: write H:MM:SS or H:MM";
        QTest::newRow("IC length: second 60") << "icDurationField"
                                              << "0:00:60"
                                              << "icDurationProblem"
                                              << "icDurationAnswer"
                                              << "Second 60 is not a second (0 to 59)";
        QTest::newRow("IC length: a negative length")
            << "icDurationField"
            << "-1:00:00"
            << "icDurationProblem"
            << "icDurationAnswer"
            << "\"-1:00:00\" is not a length of time: write H:MM:SS or H:MM";
    }
    void fieldProblems() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, problemLabel);
        QFETCH(QString, answerLabel);
        QFETCH(QString, reason);
        const QByteArray fieldName = field.toLatin1();
        const QByteArray answerName = answerLabel.toLatin1();
        type(fieldName.constData(), QStringLiteral("1:00"));
        QVERIFY(!text(answerName.constData()).isEmpty());

        type(fieldName.constData(), typed);
        QWidget *marked = child<QWidget>(fieldName.constData());
        QVERIFY(marked->property("problem").toBool());
        QCOMPARE(accessibleDescription(marked), reason);
        QLabel *problem = child<QLabel>(problemLabel.toLatin1().constData());
        QVERIFY(problem->isVisibleTo(m_pane.get()));
        QCOMPARE(problem->text(), reason);
        QCOMPARE(text(answerName.constData()), QString());

        child<QLineEdit>(fieldName.constData())->clear();
        verifyNothingMarked();
        QCOMPARE(text(answerName.constData()), QString());
    }

    void theRealFieldTakesTheUsersFormat_data() {
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("shown");
        // Two digits could not tell 1999 from 2099: the field shows all four.
        QTest::newRow("C locale, its two-digit year with four") << "%m/%d/%y"
                                                                << "%H:%M:%S"
                                                                << "MM/dd/yyyy HH:mm:ss"
                                                                << "09/09/2001 01:46:33";
        QTest::newRow("12-hour clock") << "%d.%m.%Y"
                                       << "%I:%M %p"
                                       << "dd.MM.yyyy hh:mm AP"
                                       << "09.09.2001 01:46 AM";
        QTest::newRow("names and unpadded numbers") << "%A %e %B %Y"
                                                    << "%1H:%M"
                                                    << "dddd d MMMM yyyy H:mm"
                                                    << "Sunday 9 September 2001 1:46";
        QTest::newRow("letters kept as they are") << "%Y-%m-%dT"
                                                  << "%Hh%M"
                                                  << "yyyy-MM-dd'T' HH'h'mm"
                                                  << "2001-09-09T 01h46";
        QTest::newRow("a day of the year: the plain form") << "%Y/%j"
                                                           << "%H:%M:%S"
                                                           << "yyyy-MM-dd HH:mm:ss"
                                                           << "2001-09-09 01:46:33";
        QTest::newRow("a 12-hour clock without designator: the plain form") << "%Y-%m-%d"
                                                                            << "%I:%M"
                                                                            << "yyyy-MM-dd HH:mm:ss"
                                                                            << "2001-09-09 01:46:33";
        QTest::newRow("an apostrophe: the plain form") << "%Y-%m-%d"
                                                       << "%H o'clock"
                                                       << "yyyy-MM-dd HH:mm:ss"
                                                       << "2001-09-09 01:46:33";
    }
    void theRealFieldTakesTheUsersFormat() {
        QFETCH(QString, shortDate);
        QFETCH(QString, time);
        QFETCH(QString, display);
        QFETCH(QString, shown);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        const auto restore = qScopeGuard([&defaults, this] {
            defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
            defaults.setVolatileValue(QStringLiteral("NSShortDateFormatString"), QStringLiteral("%Y-%m-%d"));
            m_pane->convertAll();
        });
        defaults.setVolatileValue(QStringLiteral("NSShortDateFormatString"), shortDate);
        defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), time);
        m_pane->convertAll();
        auto *field = child<QDateTimeEdit>("realMomentField");
        QCOMPARE(field->displayFormat(), display);
        field->setDateTime(utc("2001-09-09 01:46:33"));
        QCOMPARE(field->text(), shown);
    }

    // The field converts the moment it shows: with a format without seconds, "Now" fills the present's
    // minute, and the seconds a moment held before the format changed are not counted. 01:46:00 is 33 OOC s
    // (135 IC s) before the present: IC 09:23:55, written without seconds as the format has none. The
    // seconds the field hides would give 09:26.
    void theRealFieldConvertsWhatItShows_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("now"); // the Now button, or a moment the field held before
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("answer");
        const QString present = QStringLiteral("Jorvac 09:26:10, day 20 of Spring, day 110 of the year 543");
        const QString minute = QStringLiteral("Jorvac 09:23, day 20 of Spring, day 110 of the year 543");
        QTest::newRow("now, with seconds") << "%H:%M:%S" << true << "2001-09-09 01:46:33" << present;
        QTest::newRow("now, without seconds") << "%H:%M" << true << "2001-09-09 01:46" << minute;
        QTest::newRow("now, on the 12-hour clock without seconds")
            << "%I:%M %p" << true << "2001-09-09 01:46 AM" << minute;
        QTest::newRow("a moment held, with seconds")
            << "%H:%M:%S" << false << "2001-09-09 01:46:33" << present;
        QTest::newRow("a moment held, without seconds") << "%H:%M" << false << "2001-09-09 01:46" << minute;
    }
    void theRealFieldConvertsWhatItShows() {
        QFETCH(QString, time);
        QFETCH(bool, now);
        QFETCH(QString, shown);
        QFETCH(QString, answer);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        m_pane->show();
        const auto restore = qScopeGuard([&defaults, this] {
            m_pane->hide();
            defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), QStringLiteral("%H:%M:%S"));
            m_pane->convertAll();
        });
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
        auto *field = child<QDateTimeEdit>("realMomentField");
        // Now, or the present to the second, taken before the format changes; then the format.
        field->setDateTime(now ? utc("2001-11-09 02:08:19") : utc("2001-09-09 01:46:33"));
        defaults.setVolatileValue(QStringLiteral("NSTimeFormatString"), time);
        m_pane->convertAll();
        if (now)
            QTest::mouseClick(child<QAbstractButton>("realNowButton"), Qt::LeftButton);
        QCOMPARE(field->text(), shown);
        QCOMPARE(text("realToICAnswer"), answer);
        QCOMPARE(accessibleName(child<QLabel>("realToICAnswer")), answer);
    }

    // In Berlin the hour from 02:00 to 03:00 of 2023-10-29 comes twice, at +02:00 and then at +01:00. A
    // moment set in code keeps its side: the field holds 02:30:33 of one pass with a format without seconds,
    // and the answer is 02:30:00 of that same pass.
    //   The second pass, OOC 1698543000: IC (1698543000 - 3600) * 45 / 11 + 24371635 = 6972941907.73, day 65
    //   of 635 (Winter 65), 08:18:27, day count 80705, weekday 2.
    //   The first pass, OOC 1698539400: 3600 OOC s = 14727.27 IC s sooner, 6972927180.45: 04:13:00.
    void aRepeatedHourKeepsItsSide_data() {
        QTest::addColumn<qint64>("held");
        QTest::addColumn<QString>("answer");
        QTest::newRow("the second pass")
            << qint64(1698543033) << "Jorvac 08:18, day 65 of Winter, day 65 of the year 635";
        QTest::newRow("the first pass")
            << qint64(1698539433) << "Jorvac 04:13, day 65 of Winter, day 65 of the year 635";
    }
    void aRepeatedHourKeepsItsSide() {
        QFETCH(qint64, held);
        QFETCH(QString, answer);
        const auto berlin = localTime("Europe/Berlin", QStringLiteral("%H:%M"));
        child<QDateTimeEdit>("realMomentField")->setDateTime(QDateTime::fromSecsSinceEpoch(held));
        m_pane->convertAll();
        QCOMPARE(child<QDateTimeEdit>("realMomentField")->text(), QStringLiteral("2023-10-29 02:30"));
        QCOMPARE(text("realToICAnswer"), answer);
    }

    // Typed or stepped to by the user, 02:30 of that day is either pass: the answer gives both, each with its
    // offset (worked out above). The field starts at 01:30 of the first pass, OOC 1698535800. One step on,
    // 03:30 (+01:00, OOC 1698546600) is 14727.27 IC s after 08:18:27.73: 12:23:55, one answer again.
    void aRepeatedHourTheUserGivesIsEitherPass_data() {
        QTest::addColumn<bool>("typed"); // or stepped with the up arrow
        QTest::newRow("typed") << true;
        QTest::newRow("stepped") << false;
    }
    void aRepeatedHourTheUserGivesIsEitherPass() {
        QFETCH(bool, typed);
        m_pane->show();
        const auto hide = qScopeGuard([this] { m_pane->hide(); });
        const auto berlin = localTime("Europe/Berlin", QStringLiteral("%H:%M"));
        // The user's keys reach the field of the window in front.
        QApplication::setActiveWindow(m_pane.get());
        QVERIFY(QTest::qWaitForWindowActive(m_pane.get()));
        auto *field = child<QDateTimeEdit>("realMomentField");
        field->setDateTime(QDateTime::fromSecsSinceEpoch(1698535800));
        QCOMPARE(field->text(), QStringLiteral("2023-10-29 01:30"));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setCurrentSection(QDateTimeEdit::HourSection);
        field->setSelectedSection(QDateTimeEdit::HourSection);
        if (typed)
            QTest::keyClicks(field, QStringLiteral("02"));
        else
            QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->text(), QStringLiteral("2023-10-29 02:30"));
        const QString both =
            QStringLiteral("Jorvac 04:13, day 65 of Winter, day 65 of the year 635 (+02:00), or "
                           "Jorvac 08:18, day 65 of Winter, day 65 of the year 635 (+01:00)");
        QCOMPARE(text("realToICAnswer"), both);
        QCOMPARE(accessibleName(child<QLabel>("realToICAnswer")), both);
        verifyNothingMarked();
        // Both while the present moves on, and after the field is left.
        m_now += 1.0;
        m_pane->convertAll();
        field->clearFocus();
        QCOMPARE(text("realToICAnswer"), both);

        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setCurrentSection(QDateTimeEdit::HourSection);
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->text(), QStringLiteral("2023-10-29 03:30"));
        QCOMPARE(text("realToICAnswer"),
                 QStringLiteral("Jorvac 12:23, day 65 of Winter, day 65 of the year 635"));
    }

    // In Berlin the clock springs from 02:00 to 03:00 on 2026-03-29: 02:30 that day is no moment, and the
    // field that shows it is marked, with no answer, until it shows a time that is. 03:30 (+02:00) is 01:30
    // UTC, OOC 1774747800: IC (1774747800 - 3600) * 45 / 11 + 24371635 = 7284688816.82, 234 periods after
    // year 411's: year 645, 6352816.82 s in, day 73 and 12:40:16; day count 84313, weekday 5.
    void aSkippedLocalTimeIsMarked() {
        m_pane->show();
        const auto hide = qScopeGuard([this] { m_pane->hide(); });
        const auto berlin = localTime("Europe/Berlin", QStringLiteral("%H:%M:%S"));
        QApplication::setActiveWindow(m_pane.get());
        QVERIFY(QTest::qWaitForWindowActive(m_pane.get()));
        auto *field = child<QDateTimeEdit>("realMomentField");
        field->setDateTime(QDateTime(QDate(2026, 3, 29), QTime(3, 30)));
        const QString answer = QStringLiteral("Pellin 12:40:16, day 73 of Winter, day 73 of the year 645");
        QCOMPARE(text("realToICAnswer"), answer);
        const auto typeHour = [field](const QString &hour) {
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            field->setCurrentSection(QDateTimeEdit::HourSection);
            field->setSelectedSection(QDateTimeEdit::HourSection);
            QTest::keyClicks(field, hour);
        };
        const QString reason = QStringLiteral(
            "2026-03-29 02:30:00 does not exist in the local time zone (a change of the clock skips it)");
        const auto verifyMarked = [&] {
            QCOMPARE(field->text(), QStringLiteral("2026-03-29 02:30:00"));
            verifyFramed(field, reason);
            verifyTold("realMomentProblem", reason, "realToICAnswer");
        };
        typeHour(QStringLiteral("02"));
        verifyMarked();
        // A refresh leaves it as it is.
        m_pane->convertAll();
        verifyMarked();

        // An hour that exists mends it.
        typeHour(QStringLiteral("03"));
        QCOMPARE(field->text(), QStringLiteral("2026-03-29 03:30:00"));
        verifyNothingMarked();
        QCOMPARE(accessibleDescription(field),
                 QStringLiteral("A real local date and time, in your date and time formats"));
        QCOMPARE(field->styleSheet(), QString());
        QCOMPARE(text("realToICAnswer"), answer);

        // So does leaving the field, which puts back the moment it kept.
        typeHour(QStringLiteral("02"));
        verifyMarked();
        field->clearFocus();
        QCOMPARE(field->text(), QStringLiteral("2026-03-29 03:30:00"));
        verifyNothingMarked();
        QCOMPARE(text("realToICAnswer"), answer);
    }

    // IC year 0 begins with its day 1, at IC (0 - 411) * 31104000 + 86400 = -12783657600: OOC
    // (-12783657600 - 24371635) * 11 / 45 + 3600 = -3130847990.78, 1870-10-15 08:00:09.22 UTC. The field goes
    // back to the next midnight, 1870-10-16 00:00:00, OOC -3130790400 (36236 days before 1970): IC
    // (-3130790400 - 3600) * 45 / 11 + 24371635 = -12783422001.36, 321998.64 s into year 0's period: day 3,
    // 17:26:38; day count -147957, weekday 2. An offset of minus one IC year moves year 0 one IC year
    // (7603200 OOC s, 88 days) later, to 1871-01-11 08:00:09.22; the field goes back to 1871-01-12 00:00:00,
    // where the IC time is the one above.
    void theRealFieldGoesBackToICYearZero_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QDateTime>("earliest");
        QTest::newRow("no offset") << 0 << utc("1870-10-16 00:00:00");
        QTest::newRow("an offset of minus one IC year") << -31104000 << utc("1871-01-12 00:00:00");
    }
    void theRealFieldGoesBackToICYearZero() {
        QFETCH(int, offset);
        QFETCH(QDateTime, earliest);
        setOffset(offset);
        auto *field = child<QDateTimeEdit>("realMomentField");
        QCOMPARE(field->minimumDateTime(), earliest);
        // A moment before it is taken to it.
        field->setDateTime(utc("1870-01-01 12:00:00"));
        QCOMPARE(field->dateTime(), earliest);
        QCOMPARE(field->text(), earliest.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QCOMPARE(text("realToICAnswer"),
                 QStringLiteral("Jorvac 17:26:38, day 3 of Winter, day 3 of the year 0"));
    }

    // The preferences post a new offset to every program; the answers follow it without being asked.
    void aNewOffsetIsTakenAtOnce() {
        m_pane->show();
        const auto hide = qScopeGuard([this] { m_pane->hide(); });
        child<QDateTimeEdit>("realMomentField")->setDateTime(utc("2001-09-09 01:46:33"));
        setICDate(543, 111, 0, QStringLiteral("09:26:10"));
        type("nextICTimeField", QStringLiteral("09:27"));
        DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
        const auto back = qScopeGuard([&center] {
            center.post(QStringLiteral("TNDUpdateICSecondsOffset"), {{QStringLiteral("icSecondsOffset"), 0}});
            QTRY_COMPARE(TNDKestmoorDate::sharedDate()->icSecondsOffset(), 0);
        });
        QVERIFY(center.post(QStringLiteral("TNDUpdateICSecondsOffset"),
                            {{QStringLiteral("icSecondsOffset"), 5}}));
        QTRY_COMPARE(text("realToICAnswer"),
                     QStringLiteral("Jorvac 09:26:15, day 20 of Spring, day 110 of the year 543"));
        // 5 IC seconds are 11/9 OOC seconds: 1000021113 - 1.22, written in whole seconds.
        QCOMPARE(text("icToRealAnswer"), QStringLiteral("That will be at 2001-09-09 07:38:31, real time."));
        QCOMPARE(text("nextICTimeAnswer"),
                 QStringLiteral("IC time 09:27 comes next at 2001-09-09 01:46:44, real time."));
    }

    // What is to come becomes past as the real clock runs on, while the pane shows: the pane wakes when an
    // answer would read otherwise, and not before. Out of sight nothing wakes it.
    void thePresentMovesOn() {
        m_pane->show();
        const auto hide = qScopeGuard([this] { m_pane->hide(); });
        QTimer *timer = m_pane->refreshTimer();
        const auto wakeAt = [this, timer](double moment) {
            m_now = moment;
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        };
        // IC now (kNow) is 09:26:10.00 of day 110.
        setICDate(543, 111, 0, QStringLiteral("09:26:10"));
        type("nextICTimeField", QStringLiteral("09:27"));
        QCOMPARE(text("icToRealAnswer"), QStringLiteral("That will be at 2001-09-09 07:38:33, real time."));
        QCOMPARE(text("nextICTimeAnswer"),
                 QStringLiteral("IC time 09:27 comes next at 2001-09-09 01:46:45, real time."));
        // 09:27:00 comes 50 IC s after kNow, 50 * 11/45 = 12.222 OOC s: 12 223 ms, one more for the rounding.
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 12224);

        // Once it has come, the next 09:27 is an IC day later: 86400 * 11/45 = 21120 OOC s.
        wakeAt(1000000006.0);
        QCOMPARE(text("nextICTimeAnswer"),
                 QStringLiteral("IC time 09:27 comes next at 2001-09-09 07:38:45, real time."));
        // Day 111 09:26:10 is an IC day after kNow, 999999993 + 21120 = 1000021113: 21 107 s from now.
        QCOMPARE(timer->interval(), 21107001);

        // The IC second named is now for 11/45 OOC s (245 ms), then past.
        wakeAt(1000021113.0);
        QCOMPARE(text("icToRealAnswer"), QStringLiteral("That is now, 2001-09-09 07:38:33 real time."));
        QCOMPARE(timer->interval(), 246);
        wakeAt(1000021114.0);
        QCOMPARE(text("icToRealAnswer"), QStringLiteral("That was at 2001-09-09 07:38:33, real time."));
        // What is left to wait for, 09:27. IC now is 4115265970 + 21121 * 45/11 = day 111 09:26:14.09;
        // 09:27:00 is 46 whole IC seconds later, the fraction kept: 46 * 11/45 = 11.244 OOC s.
        QCOMPARE(timer->interval(), 11246);

        m_pane->hide();
        QVERIFY(!timer->isActive());
        // Nothing left that depends on the present: no wake-up.
        m_pane->show();
        type("nextICTimeField", QString());
        QVERIFY(!timer->isActive());
    }

    // The answers follow the desktop clock's switches as they are announced, and a jump of the wall clock at
    // once, without waiting for the moment the pane's timer was armed for.
    void changesOfTheClockAreTakenAtOnce() {
        m_pane->show();
        const auto restore = qScopeGuard([this] {
            writeBytes(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"),
                       kSecondsOnly);
            QTRY_COMPARE_WITH_TIMEOUT(
                text("realToICAnswer"),
                QStringLiteral("Jorvac 09:26:10, day 20 of Spring, day 110 of the year 543"), 20000);
            m_pane->hide();
        });
        child<QDateTimeEdit>("realMomentField")->setDateTime(utc("2001-09-09 01:46:33"));
        type("nextICTimeField", QStringLiteral("09:27"));
        QCOMPARE(text("realToICAnswer"),
                 QStringLiteral("Jorvac 09:26:10, day 20 of Spring, day 110 of the year 543"));
        // The wall clock set an hour on: 3600 OOC s past kNow is IC 09:26:10 + 14727.27 s = 13:31:37.27 of
        // day 110; 09:27:00 of day 111 is 71723 whole IC s later, 17532.29 OOC s: 1000021125.29, 07:38:45.
        QCOMPARE(text("nextICTimeAnswer"),
                 QStringLiteral("IC time 09:27 comes next at 2001-09-09 01:46:45, real time."));
        m_now = kNow + 3600.0;
        Q_EMIT WallClockChange::shared().changed();
        QTRY_COMPARE(text("nextICTimeAnswer"),
                     QStringLiteral("IC time 09:27 comes next at 2001-09-09 07:38:45, real time."));

        // The desktop clock's seconds turned off.
        writeBytes(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"),
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>DisplaySeconds</key><false/>"
                   "</dict></plist>\n");
        QTRY_COMPARE_WITH_TIMEOUT(text("realToICAnswer"),
                                  QStringLiteral("Jorvac 09:26, day 20 of Spring, day 110 of the year 543"),
                                  20000);
    }

    void screenshots_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("light palette") << QString();
        QTest::newRow("dark palette") << QStringLiteral("-dark");
    }
    void screenshots() {
        QFETCH(QString, suffix);
        const QPalette desktops = QApplication::palette();
        const auto restore = qScopeGuard([&desktops] { QApplication::setPalette(desktops); });
        if (!suffix.isEmpty())
            QApplication::setPalette(darkPalette());
        // The pane built before the desktop's theme changed takes the new palette as it would on a desktop.
        QTRY_COMPARE(m_pane->palette().color(QPalette::Window),
                     QApplication::palette().color(QPalette::Window));
        child<QDateTimeEdit>("realMomentField")->setDateTime(utc("2001-09-09 01:46:33"));
        setICDate(543, 20, 2, QStringLiteral("19:00"));
        type("nextICTimeField", QStringLiteral("19:00"));
        type("realDurationField", QStringLiteral("1:00:00"));
        type("icDurationField", QStringLiteral("24:00:00"));
        keep(QStringLiteral("conversionPane") + suffix);
        // Two problems shown at once, each at its field.
        setICDate(543, 91, 2, QStringLiteral("19:00"));
        type("icDurationField", QStringLiteral("0:60"));
        keep(QStringLiteral("conversionPaneProblems") + suffix);
        type("icDurationField", QString());
    }
};

QTEST_MAIN(TestConversionController)
#include "tst_conversionController.moc"
