// The texts the main window's panes build in code, not from their forms, read with the German translations
// installed as the program installs them at its start: each comes out in German, with the game's names left
// as the players know them.

#include "app/ToolbarCatalogue.h"
#include "app/alertTableModel.h"
#include "app/conversionController.h"
#include "app/eventPicker.h"
#include "app/panePicture.h"
#include "app/timerController.h"
#include "app/timerField.h"
#include "app/timerTableModel.h"
#include "appTestSupport.h"
#include "core/TNDTimerStore.h"
#include "platform/desktop/Translations.h"
#include "platform/time/Clock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace {

constexpr double kNow = 1'700'000'000.0;

// A timer record as the settings file keeps it, in a white window.
QVariantMap stored(const QString &title, const QString &time, const QString &totalSeconds) {
    return {{"title", title},        {"time", time},
            {"done", QString()},     {"windowColor", QByteArray::fromHex("01ffffffffffffffff0000")},
            {"transparency", "0.7"}, {"totalSeconds", totalSeconds},
            {"ic", false},           {"rowIndex", qint64(0)}};
}

// The State column of a list of one timer with the given state, at kNow.
QString timerState(const QVariantMap &record, const QVariant &end, const QVariantMap &state) {
    const TNDTimerStore::List list = TNDTimerStore::decode({{"timerArray", QVariantList{record}},
                                                            {"timerEnds", QVariantList{end}},
                                                            {"timerStates", QVariantList{state}}});
    if (list.entries.size() != 1)
        return QStringLiteral("(%1 entries)").arg(list.entries.size());
    return timerTableModel::stateText(list.entries.front(), kNow);
}

using Built = std::function<QString()>;

} // namespace

Q_DECLARE_METATYPE(Built)

class TestAppTexts : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<timerController> m_timers;
    std::unique_ptr<conversionController> m_conversion;

    template <typename T> T *timerChild(const char *name) const {
        return m_timers->findChild<T *>(QLatin1String(name));
    }
    // The real length beside the duration once it is set to an IC length.
    QString realLengthOf(uint32_t icSeconds) {
        timerChild<QRadioButton>("icCell")->setChecked(true);
        timerChild<timerField>("oTimerField")->setTotalSeconds(icSeconds);
        return timerChild<QLabel>("oRealLength")->text();
    }
    // The answer beside a length field once a length is typed in it.
    QString lengthAnswer(const char *field, const char *answer, const QString &typed) {
        auto *line = m_conversion->findChild<QLineEdit *>(QLatin1String(field));
        line->clear();
        QTest::keyClicks(line, typed);
        return m_conversion->findChild<QLabel *>(QLatin1String(answer))->text();
    }

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(Translations::install(QStringLiteral("de")), QStringLiteral("de"));
        Clock::setNowFunction([] { return kNow; });
        // Made after the translator is in, as every window of the program is.
        m_timers = std::make_unique<timerController>();
        m_conversion = std::make_unique<conversionController>();
        m_conversion->awakeFromNib();
    }
    void init() { failOnUnexpectedWarnings(); }
    void cleanupTestCase() {
        m_conversion.reset();
        m_timers.reset();
        Clock::reset();
    }

    void textsBuiltInCodeAreGerman_data() {
        QTest::addColumn<Built>("built");
        QTest::addColumn<QString>("german");

        // Paused with 49.5 s left: the time is shown rounded up, as in English.
        QTest::newRow("a paused timer's state") << Built([] {
            return timerState(stored("Tea", "00:01:00", "60"), QString(),
                              {{"timer", stored("Tea", "00:01:00", "60")}, {"paused", 49.5}});
        }) << "Pausiert bei 00:00:50";
        // A 5 s bell whose first round ended 12 s ago: rounds ended at -12, -7 and -2 s, the fourth runs.
        QTest::newRow("a repeating timer's state and round") << Built([] {
            return timerState(stored("Bell", "00:00:05", "5"), kNow - 12.0,
                              {{"timer", stored("Bell", "00:00:05", "5")}, {"repeat", true}});
        }) << "Läuft, wiederholt (Runde 4)";
        // 60 IC s * 11 / 45 = 14.67 real s.
        QTest::newRow("the real length of an IC minute")
            << Built([this] { return realLengthOf(60); }) << "= 14.7 s echt";
        // 3600 IC s * 11 / 45 = 880 real s.
        QTest::newRow("the real length of an IC hour")
            << Built([this] { return realLengthOf(3600); }) << "= 00:14:40 echt";
        QTest::newRow("the first choice of Until")
            << Built([this] { return timerChild<QComboBox>("oUntil")->itemText(0); }) << "Kein Ereignis";
        QTest::newRow("the duration's name")
            << Built([this] { return timerChild<timerField>("oTimerField")->accessibleName(); }) << "Dauer";
        QTest::newRow("the timer table's State header") << Built([this] {
            return timerChild<QAbstractItemView>("oTable")->model()->headerData(3, Qt::Horizontal).toString();
        }) << "Zustand";
        QTest::newRow("the alert table's Lead header")
            << Built([] { return alertTableModel().headerData(1, Qt::Horizontal).toString(); }) << "Vorlauf";
        QTest::newRow("an IC hour past the day")
            << Built([] { return eventPicker::icTimeProblem(QStringLiteral("25:00")); })
            << "Stunde 25 ist keine Stunde des Tages (0 bis 23)";
        // The phases are the game's names.
        QTest::newRow("a moon's picture")
            << Built([] { return panePicture::moonAccessibleName(11); }) << "Mond Waxing Gibbous, Tag 11";
        QTest::newRow("the full moon's picture")
            << Built([] { return panePicture::moonAccessibleName(15); }) << "Full Moon, Tag 15";
        QTest::newRow("a pane's toolbar label")
            << Built([] { return ToolbarCatalogue::paneItems()[3].label(); }) << "Umrechnung";
        QTest::newRow("a pane's toolbar tool tip")
            << Built([] { return ToolbarCatalogue::paneItems()[1].toolTip(); }) << "Zeigt einen Kalender.";
        QTest::newRow("a spacing item's name")
            << Built([] { return ToolbarCatalogue::spacingName(ToolbarCatalogue::kSpaceItem); }) << "Abstand";
        // 11 real minutes are 45 IC minutes.
        QTest::newRow("a real length in IC time")
            << Built([this] { return lengthAnswer("realDurationField", "realDurationAnswer", "0:11:00"); })
            << "= 0:45:00 IC-Zeit";
        QTest::newRow("an IC length in real time")
            << Built([this] { return lengthAnswer("icDurationField", "icDurationAnswer", "0:45"); })
            << "= 0:11:00 Echtzeit";
        QTest::newRow("a length that is none") << Built([this] {
            lengthAnswer("icDurationField", "icDurationAnswer", "soon");
            return m_conversion->findChild<QLabel *>("icDurationProblem")->text();
        }) << "„soon“ ist keine Zeitdauer: H:MM:SS oder H:MM schreiben";
    }
    void textsBuiltInCodeAreGerman() {
        QFETCH(Built, built);
        QTEST(built(), "german");
    }
};

QTEST_MAIN(TestAppTexts)
#include "tst_appTexts.moc"
