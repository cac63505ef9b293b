#include "app/conversionController.h"

#include "ui_conversionPane.h"

#include "core/ClockNotation.h"
#include "core/KestmoorEvents.h"
#include "core/TNDAlertRecord.h"
#include "core/TNDClockTexts.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/settings/FileWatch.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/CalendarFormat.h"
#include "platform/time/Clock.h"
#include "platform/time/ClockSwitches.h"
#include "platform/time/InternationalSettings.h"
#include "platform/time/LocalTime.h"
#include "platform/time/WallClockChange.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The answers.
//: %1 is a real local date and time
const char kWasAt[] = QT_TRANSLATE_NOOP("conversionController", "That was at %1, real time.");
//: %1 is a real local date and time
const char kIsNow[] = QT_TRANSLATE_NOOP("conversionController", "That is now, %1 real time.");
//: %1 is a real local date and time
const char kWillBeAt[] = QT_TRANSLATE_NOOP("conversionController", "That will be at %1, real time.");
//: %1 is an IC time of day, %2 a real local date and time
const char kNextAt[] = QT_TRANSLATE_NOOP("conversionController", "%1 comes next at %2, real time.");
//: %1 is a length of time, such as 0:04:05
const char kAsICLength[] = QT_TRANSLATE_NOOP("conversionController", "= %1 of IC time");
//: %1 is a length of time, such as 0:01:00
const char kAsRealLength[] = QT_TRANSLATE_NOOP("conversionController", "= %1 of real time");
// A local time the clock shows twice: the IC time of each, with the offset from UTC that tells them apart.
//: a local time the clock shows twice: %1 and %3 are IC times, %2 and %4 the offsets from UTC, such as +02:00
const char kEitherMoment[] = QT_TRANSLATE_NOOP("conversionController", "%1 (%2), or %3 (%4)");

// What is wrong with a field, in one line.
//: %1 is what was typed
const char kNotATime[] =
    QT_TRANSLATE_NOOP("conversionController", "\"%1\" is not a time: write HH:MM or HH:MM:SS");
//: %1 is what was typed
const char kNotAMinuteTime[] = QT_TRANSLATE_NOOP("conversionController", "\"%1\" is not a time: write HH:MM");
//: %1 is what was typed
const char kNotALength[] =
    QT_TRANSLATE_NOOP("conversionController", "\"%1\" is not a length of time: write H:MM:SS or H:MM");
const char kHourOfDay[] =
    QT_TRANSLATE_NOOP("conversionController", "Hour %1 is not an hour of the day (0 to 23)");
const char kHourOfHalfDay[] =
    QT_TRANSLATE_NOOP("conversionController", "Hour %1 is not an hour of the 12-hour clock (1 to 12)");
const char kMinute[] = QT_TRANSLATE_NOOP("conversionController", "Minute %1 is not a minute (0 to 59)");
const char kSecond[] = QT_TRANSLATE_NOOP("conversionController", "Second %1 is not a second (0 to 59)");
const char kYearBeforeZero[] = QT_TRANSLATE_NOOP("conversionController", "Year %1 is before year 0");
const char kYearTooLate[] =
    QT_TRANSLATE_NOOP("conversionController", "Year %1 is past the last year the clock counts (2147483646)");
const char kDayOfYear[] =
    QT_TRANSLATE_NOOP("conversionController", "Day %1 is not a day of the year (1 to 360)");
//: %1 is the day typed, %2 a season: Winter, Spring, Summer or Autumn
const char kDayOfSeason[] = QT_TRANSLATE_NOOP("conversionController", "Day %1 is not a day of %2 (1 to 90)");
//: %1 is what was typed
const char kTimeOfDay[] = QT_TRANSLATE_NOOP("conversionController", "%1 is not a time within one IC day");
//: %1 is the real date and time typed
const char kSkippedLocalTime[] = QT_TRANSLATE_NOOP(
    "conversionController", "%1 does not exist in the local time zone (a change of the clock skips it)");

//: the accessible name of an empty answer line
const char kNoAnswer[] = QT_TRANSLATE_NOOP("conversionController", "No answer");
//: the accessible name of an empty problem line
const char kNoProblem[] = QT_TRANSLATE_NOOP("conversionController", "No problem");

QString conversionText(const char *source) {
    return QCoreApplication::translate("conversionController", source);
}

// The real field's format when the user's cannot be shown by a date and time field.
const char kPlainRealFormat[] = "yyyy-MM-dd HH:mm:ss";

constexpr int kDaysPerSeason = KestmoorCalendar::kSeasonDays;

// A time of day or a length of time read from a field; `reason` says why there is none.
struct Reading {
    std::optional<double> seconds; // since midnight, or the length (with hundredths of a second)
    QString reason;
};

Reading refuse(const char *reason, const QString &value) {
    return {std::nullopt, conversionText(reason).arg(value)};
}

enum class ClockText {
    TimeOfDay,   // H:MM or H:MM:SS, on the 24-hour clock or with a designator
    MinuteOfDay, // H:MM, on the 24-hour clock or with a designator
    Length,      // H:MM:SS or H:MM, any number of hours up to six digits, hundredths allowed
};

// The user's designators as the clock texts are read: trimmed, and case-folded as the text is, so that case
// does not count.
std::optional<ClockNotation::Designators> designatorsToRead() {
    const auto designators = InternationalSettings::amPmDesignation();
    if (!designators)
        return std::nullopt;
    const auto folded = [](const QString &mark) { return mark.trimmed().toCaseFolded().toStdString(); };
    return ClockNotation::Designators{folded(designators->at(0)), folded(designators->at(1))};
}

Reading readClockText(const QString &typed, ClockText kind) {
    const QString text = typed.trimmed();
    const ClockNotation::Notation notation =
        kind == ClockText::Length
            ? ClockNotation::kLength
            : (kind == ClockText::MinuteOfDay ? ClockNotation::kMinuteOfDay : ClockNotation::kTimeOfDay);
    // A designator of the user's ("PM") at the end of a time of day makes its hour one of the 12-hour clock.
    const ClockNotation::Reading read =
        kind == ClockText::Length
            ? ClockNotation::parse(text.toStdString(), notation)
            : ClockNotation::parseTimeOfDay(text.toCaseFolded().toStdString(), notation, designatorsToRead());
    const QString part = QString::fromStdString(read.part);
    switch (read.problem) {
    case ClockNotation::Problem::None:
        break;
    case ClockNotation::Problem::Shape:
        return refuse(kind == ClockText::Length
                          ? kNotALength
                          : (kind == ClockText::MinuteOfDay ? kNotAMinuteTime : kNotATime),
                      text);
    case ClockNotation::Problem::Hour:
        return refuse(read.half ? kHourOfHalfDay : kHourOfDay, part);
    case ClockNotation::Problem::Minute:
        return refuse(kMinute, part);
    case ClockNotation::Problem::Second:
        return refuse(kSecond, part);
    }
    return {read.secondsWithFraction(notation.fractionDigits), {}};
}

// A length of time as H:MM:SS, with hundredths of a second when there are any.
QString lengthText(double seconds) {
    const auto hundredths = int64_t(std::llround(seconds * 100.0));
    ClockNotation::Parts parts = ClockNotation::partsOf(hundredths / 100);
    parts.fraction = hundredths % 100;
    return QString::fromStdString(ClockNotation::format(parts, ClockNotation::kLength));
}

// The date and time a date and time field's text shows, as written. Read as UTC, so that Qt's reading neither
// moves a time a change of the local clock skips nor picks a side of one it shows twice. Nothing while the
// text is no whole date and time (the user is still typing it).
std::optional<QDateTime> readingOf(const QString &text, const QString &format, const QLocale &locale) {
    const QDateTime read = locale.toDateTime(text + QStringLiteral(" Z"), format + QStringLiteral(" t"));
    return read.isValid() ? std::optional<QDateTime>(read) : std::nullopt;
}

// The first local midnight at or after the moment IC year 0 begins (day 1 at 00:00; day 0 of its period is
// the last day of the year before): there is no IC date to convert to before it.
QDateTime firstDayOfYearZero(const KestmoorCalendar::Corrections &corrections) {
    const double begins = KestmoorCalendar::oocTime(KestmoorCalendar::icTimeOfDate(0, 1, 0.0), corrections);
    const auto second = qint64(std::ceil(begins));
    QDate day = QDateTime::fromSecsSinceEpoch(second, Qt::LocalTime).date();
    if (day.startOfDay(Qt::LocalTime).toSecsSinceEpoch() < second)
        day = day.addDays(1);
    return day.startOfDay(Qt::LocalTime);
}

} // namespace

conversionController::conversionController(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::conversionPane>()) {
    m_ui->setupUi(this);
    setFixedSize(minimumSize());
    // Names as the calendar formats write them, whatever the desktop's language.
    m_ui->realMomentField->setLocale(QLocale::c());
    // The earliest moment follows the user's offset: see convertAll.
    m_ui->realMomentField->setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    for (QWidget *field :
         {static_cast<QWidget *>(m_ui->realMomentField), static_cast<QWidget *>(m_ui->icYearField),
          static_cast<QWidget *>(m_ui->icDayField), static_cast<QWidget *>(m_ui->icTimeField),
          static_cast<QWidget *>(m_ui->nextICTimeField), static_cast<QWidget *>(m_ui->realDurationField),
          static_cast<QWidget *>(m_ui->icDurationField)})
        m_descriptions.insert(field, field->accessibleDescription());
    // The real moment's answer has room for two lines, for the two IC times of a local time shown twice. Its
    // problem line lies over its first line: the two never show together.
    m_ui->realToICAnswer->setMinimumHeight(2 * m_ui->realToICAnswer->fontMetrics().lineSpacing());
    // A problem line that comes and goes moves nothing around it.
    for (QLabel *line : {m_ui->realMomentProblem, m_ui->icDateProblem, m_ui->nextICTimeProblem,
                         m_ui->realDurationProblem, m_ui->icDurationProblem}) {
        QSizePolicy policy = line->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        line->setSizePolicy(policy);
        line->hide();
    }

    // Typing a whole date and time, separators included, and typing over a clicked section: see eventFilter.
    m_ui->realMomentField->installEventFilter(this);
    if (auto *text = m_ui->realMomentField->findChild<QLineEdit *>())
        text->installEventFilter(this);

    connect(m_ui->realMomentField, &QDateTimeEdit::dateTimeChanged, this, [this] {
        m_realMomentEdited = realMomentInUsersHands();
        convertRealToIC();
    });
    // The field keeps its moment while its text names none (a time a change of the clock skips): the text
    // is followed as it is typed, and once more when the field puts its moment back on leaving.
    if (auto *text = m_ui->realMomentField->findChild<QLineEdit *>())
        connect(text, &QLineEdit::textChanged, this, [this] { convertRealToIC(); });
    connect(m_ui->realMomentField, &QAbstractSpinBox::editingFinished, this, [this] { convertRealToIC(); });
    connect(m_ui->realNowButton, &QPushButton::clicked, this, [this] { fillRealNow(); });
    // The present is put into the IC fields with their signals blocked: a change heard is the user's.
    const auto icEdited = [this] {
        m_icMomentEdited = true;
        convertICToReal();
    };
    connect(m_ui->icYearField, &QSpinBox::valueChanged, this, icEdited);
    connect(m_ui->icDayField, &QSpinBox::valueChanged, this, icEdited);
    connect(m_ui->icDayKind, &QComboBox::currentIndexChanged, this, icEdited);
    connect(m_ui->icTimeField, &QLineEdit::textChanged, this, icEdited);
    connect(m_ui->icNowButton, &QPushButton::clicked, this, [this] { fillICNow(); });
    connect(m_ui->nextICTimeField, &QLineEdit::textChanged, this, [this] { convertNextICTime(); });
    connect(m_ui->realDurationField, &QLineEdit::textChanged, this, [this] { convertDurations(); });
    connect(m_ui->icDurationField, &QLineEdit::textChanged, this, [this] { convertDurations(); });
    // Enter takes the present again for the answers that depend on it.
    for (QLineEdit *field :
         {m_ui->icTimeField, m_ui->nextICTimeField, m_ui->realDurationField, m_ui->icDurationField})
        connect(field, &QLineEdit::returnPressed, this, [this] { convertAll(); });

    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { convertAll(); });
    m_convertSoon.setSingleShot(true);
    m_convertSoon.setInterval(0);
    connect(&m_convertSoon, &QTimer::timeout, this, [this] { convertAll(); });
}

conversionController::~conversionController() {
    if (m_offsetObserver)
        DistributedNotificationCenter::defaultCenter().removeObserver(m_offsetObserver);
}

void conversionController::awakeFromNib() {
    m_sharedDate = TNDKestmoorDate::sharedDate();
    m_sharedDate->setDaylightSavings(KestmoorCalendar::kDaylightSavings);
    m_clock = std::make_unique<TNDKestmoorDate>(Clock::now());

    useUserFormats();
    {
        const QSignalBlocker realBlocker(m_ui->realMomentField);
        fillRealNow();
    }
    fillICNow();
    convertAll();

    // The shared clock takes the new offset from the same notification; the answers are taken after it has.
    m_offsetObserver = DistributedNotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(TND::kUpdateICSecondsOffsetNote), [this](const Notification &) { convertSoon(); },
        this);
    connect(&ClockSwitches::shared(), &ClockSwitches::changed, this, [this] {
        m_sharedDate->refreshExtraPreferences();
        convertSoon();
    });
    if (FileWatch *settings = UserDefaults::standardUserDefaults().fileWatch())
        connect(settings, &FileWatch::changed, this, &conversionController::convertSoon);
    connect(&WallClockChange::shared(), &WallClockChange::changed, this, &conversionController::convertSoon);
    scheduleRefresh();
}

void conversionController::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Shown, or its window restored from minimised (a spontaneous show).
    m_inSight = true;
    if (!m_sharedDate)
        return;
    // The real and the IC fields stand at the present each time the pane comes into sight, until the user
    // has set a moment of their own there: that one stays.
    if (!m_realMomentEdited) {
        const QSignalBlocker realBlocker(m_ui->realMomentField);
        fillRealNow();
    }
    if (!m_icMomentEdited)
        fillICNow();
    convertAll();
}

bool conversionController::eventFilter(QObject *watched, QEvent *event) {
    QDateTimeEdit *field = m_ui->realMomentField;
    if (watched == field && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // A modifier alone (the Shift of a colon) types nothing and changes nothing here.
        if (typed.isEmpty())
            return QWidget::eventFilter(watched, event);
        // Typed over the whole text (Control+A), Qt's field takes the first digit as a whole text that names
        // no date and drops it: the typing starts in the first section instead.
        const QLineEdit *text = field->findChild<QLineEdit *>();
        if (text && text->hasSelectedText() && text->selectedText().size() == text->text().size())
            field->setSelectedSection(field->sectionAt(0));
        // Qt's field moves on to the next section by itself once a section can take no more digits, and a
        // separator typed then moves it once more, past a section: "07:30:15" would leave the minutes as they
        // were. A separator right after such a move is the one the user meant, and is taken as done.
        const bool digit = typed.size() == 1 && typed.front().isDigit();
        const bool separator =
            typed.size() == 1 && typed.front().isPrint() && !typed.front().isLetterOrNumber();
        const bool movedByItself =
            separator && m_sectionOfLastDigit >= 0 && field->currentSectionIndex() != m_sectionOfLastDigit;
        m_sectionOfLastDigit = digit ? field->currentSectionIndex() : -1;
        return movedByItself;
    }
    if (watched != field && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A click puts the cursor inside a section, where a typed digit would make it too long and be
        // refused: the section clicked is selected, so that typing replaces it. A dragged selection stays.
        auto *text = static_cast<QLineEdit *>(watched);
        if (!text->hasSelectedText())
            field->setSelectedSection(field->currentSection());
        m_sectionOfLastDigit = -1;
    }
    return QWidget::eventFilter(watched, event);
}

void conversionController::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // Taken out of the window, or its window hidden or minimised (a spontaneous hide, after which the pane
    // still counts as visible to Qt).
    m_inSight = false;
    m_refreshTimer.stop();
    m_convertSoon.stop();
}

void conversionController::convertSoon() {
    // Out of sight the pane waits: it takes its answers again when it comes into sight.
    if (m_inSight)
        m_convertSoon.start();
}

void conversionController::scheduleRefresh() {
    const double next = std::min(m_icToRealTurnsAt, m_nextICTimeComesAt);
    if (!m_inSight || !m_sharedDate || next == kNever) {
        m_refreshTimer.stop();
        return;
    }
    m_refreshTimer.start(Clock::millisecondsUntil(next, Clock::now()));
}

void conversionController::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // The problems' red is chosen for the palette's ground.
    if (event->type() == QEvent::PaletteChange && m_sharedDate)
        convertAll();
}

KestmoorCalendar::Corrections conversionController::corrections() {
    const KestmoorCalendar::Corrections corrections{KestmoorCalendar::kDaylightSavings,
                                                    m_sharedDate->icSecondsOffset()};
    m_clock->setDaylightSavings(corrections.daylightSavings);
    m_clock->setIcSecondsOffset(corrections.icSecondsOffset);
    m_clock->setExtraPreferences(m_sharedDate->extraPreferences());
    return corrections;
}

void conversionController::useUserFormats() {
    const QString oocFormat = TNDClockTexts::userOOCFormat();
    if (oocFormat == m_oocFormat)
        return;
    m_oocFormat = oocFormat;
    m_ui->realMomentField->setDisplayFormat(
        CalendarFormat::dateTimeFieldFormat(oocFormat).value_or(QString::fromLatin1(kPlainRealFormat)));
}

void conversionController::convertAll() {
    if (!m_sharedDate)
        return;
    useUserFormats();
    // The real field goes back as far as IC dates do, which the user's offset moves.
    const QDateTime earliest = firstDayOfYearZero(corrections());
    if (m_ui->realMomentField->minimumDateTime() != earliest)
        m_ui->realMomentField->setMinimumDateTime(earliest);
    convertRealToIC();
    convertICToReal();
    convertNextICTime();
    convertDurations();
}

void conversionController::fillRealNow() {
    // Whole seconds, or whole minutes when the field shows no seconds: never more than the field shows.
    auto now = qint64(std::floor(Clock::now()));
    if (!(m_ui->realMomentField->displayedSections() & QDateTimeEdit::SecondSection))
        now -= QDateTime::fromSecsSinceEpoch(now, Qt::LocalTime).time().second();
    m_ui->realMomentField->setDateTime(QDateTime::fromSecsSinceEpoch(now, Qt::LocalTime));
}

void conversionController::fillICNow() {
    if (!m_sharedDate)
        return;
    corrections();
    m_clock->refreshWithTimeFrom1970(Clock::now());
    const TNDKestmoorDate &clock = *m_clock;
    {
        const QSignalBlocker yearBlocker(m_ui->icYearField);
        const QSignalBlocker dayBlocker(m_ui->icDayField);
        const QSignalBlocker kindBlocker(m_ui->icDayKind);
        const QSignalBlocker timeBlocker(m_ui->icTimeField);
        m_ui->icYearField->setValue(clock.kestmoorYear());
        // The day is counted as the user last chose: in the year, or in its season.
        if (m_ui->icDayKind->currentIndex() == 0) {
            m_ui->icDayField->setValue(clock.kestmoorYearDay());
        } else {
            m_ui->icDayKind->setCurrentIndex(clock.kestmoorSeasonInt() + 1);
            m_ui->icDayField->setValue(clock.kestmoorMonthDay());
        }
        m_ui->icTimeField->setText(QString::fromStdString(
            ClockNotation::format({clock.kestmoorHour(), clock.kestmoorMinute(), clock.kestmoorSecond(), 0},
                                  ClockNotation::kTimeOfDay)));
    }
    m_icMomentEdited = false;
    convertICToReal();
}

bool conversionController::realMomentInUsersHands() {
    // The calendar is made on first asking; there is none for a format without a date.
    const QCalendarWidget *calendar = m_ui->realMomentField->calendarWidget();
    return m_ui->realMomentField->hasFocus() || (calendar && calendar->isVisible());
}

void conversionController::convertRealToIC() {
    if (!m_sharedDate)
        return;
    corrections();
    QDateTimeEdit *field = m_ui->realMomentField;
    // The moment the field shows: the seconds and milliseconds it holds but does not show are not the user's.
    // Taken off as a span, not by setting the time: in the hour a change of the clock repeats, a time set
    // anew may land on its other side.
    QDateTime shown = field->dateTime();
    const QDateTimeEdit::Sections sections = field->displayedSections();
    const qint64 hidden =
        (sections & QDateTimeEdit::SecondSection ? 0 : qint64(shown.time().second()) * 1000) +
        (sections & QDateTimeEdit::MSecSection ? 0 : shown.time().msec());
    shown = shown.addMSecs(-hidden);

    QList<QDateTime> moments{shown};
    if (const std::optional<QDateTime> reading =
            readingOf(field->text(), field->displayFormat(), field->locale())) {
        const QList<QDateTime> named = LocalTime::momentsOf(reading->date(), reading->time());
        if (named.isEmpty()) {
            markField(field, m_ui->realMomentProblem,
                      conversionText(kSkippedLocalTime).arg(field->text().trimmed()));
            setAnswer(m_ui->realToICAnswer, {});
            return;
        }
        // A moment set as a whole keeps its side of a change of the clock; one the user typed or stepped to
        // is read from its local time, and either of the two it names could be meant.
        const bool taken = std::any_of(named.cbegin(), named.cend(), [&](const QDateTime &moment) {
            return moment.toMSecsSinceEpoch() == shown.toMSecsSinceEpoch();
        });
        if (named.size() > 1 && taken && m_realMomentEdited)
            moments = named;
    }
    markField(field, m_ui->realMomentProblem, {});

    QStringList lines;
    for (const QDateTime &moment : moments) {
        m_clock->refreshWithTimeFrom1970(double(moment.toMSecsSinceEpoch()) / 1000.0);
        lines << TNDClockTexts::withUserFormats(*m_clock).dateLine();
    }
    setAnswer(m_ui->realToICAnswer,
              moments.size() == 1
                  ? lines.first()
                  : conversionText(kEitherMoment)
                        .arg(lines.first(), LocalTime::offsetText(moments.first().offsetFromUtc()),
                             lines.last(), LocalTime::offsetText(moments.last().offsetFromUtc())));
}

void conversionController::convertICToReal() {
    if (!m_sharedDate)
        return;
    QLabel *problem = m_ui->icDateProblem;
    QLabel *answer = m_ui->icToRealAnswer;
    const int64_t year = m_ui->icYearField->value();
    const int64_t day = m_ui->icDayField->value();
    const int season = m_ui->icDayKind->currentIndex() - 1; // -1: the day of the year
    // Each field is judged on its own, the others standing at values that are always good, so that every
    // field at fault is marked together; each is then marked once, and a refresh changes nothing.
    using KestmoorCalendar::DateProblem;
    QString yearReason;
    const DateProblem yearProblem = KestmoorCalendar::dateProblem(year, 1, 0.0);
    if (yearProblem == DateProblem::YearBeforeZero)
        yearReason = conversionText(kYearBeforeZero).arg(year);
    else if (yearProblem == DateProblem::YearTooLate)
        yearReason = conversionText(kYearTooLate).arg(year);

    // Each season's days follow the season before's: Spring's day 1 is day 91 of the year.
    QString dayReason;
    int64_t yearDay = day;
    if (season >= 0) {
        if (day < 1 || day > kDaysPerSeason)
            dayReason =
                conversionText(kDayOfSeason).arg(QString::number(day), TNDKestmoorDate::seasonName(season));
        else
            yearDay = int64_t(season) * kDaysPerSeason + day;
    } else if (KestmoorCalendar::dateProblem(0, day, 0.0) == DateProblem::DayOutOfRange) {
        dayReason = conversionText(kDayOfYear).arg(day);
    }

    const QString timeText = m_ui->icTimeField->text();
    QString timeReason;
    std::optional<double> seconds; // none while the field is empty: nothing to convert yet
    if (!timeText.trimmed().isEmpty()) {
        const Reading time = readClockText(timeText, ClockText::TimeOfDay);
        timeReason = time.reason;
        if (time.seconds && KestmoorCalendar::dateProblem(0, 1, *time.seconds) == DateProblem::TimeOutOfRange)
            timeReason = conversionText(kTimeOfDay).arg(timeText.trimmed());
        else
            seconds = time.seconds;
    }

    frameField(m_ui->icYearField, yearReason);
    frameField(m_ui->icDayField, dayReason);
    frameField(m_ui->icTimeField, timeReason);
    QStringList reasons;
    for (const QString &reason : {yearReason, dayReason, timeReason})
        if (!reason.isEmpty())
            reasons << reason;
    tellProblems(problem, reasons);
    if (!reasons.isEmpty() || !seconds) {
        setAnswer(answer, {});
        m_icToRealTurnsAt = kNever;
        scheduleRefresh();
        return;
    }

    const KestmoorCalendar::Corrections fix = corrections();
    const double moment = KestmoorCalendar::oocTime(
        KestmoorCalendar::icTimeOfDate(int32_t(year), int32_t(yearDay), *seconds), fix);
    const QString when = m_clock->oocTextWithFormat(TNDClockTexts::userOOCFormat(), moment);
    // The IC second named is "now" while it lasts: 11/45 of a real second from its start.
    const double now = Clock::now();
    const double over = moment + KestmoorCalendar::oocDuration(1.0);
    const bool current = moment <= now && now < over;
    const char *sentence = current ? kIsNow : (moment < now ? kWasAt : kWillBeAt);
    setAnswer(answer, conversionText(sentence).arg(when));
    m_icToRealTurnsAt = now < moment ? moment : (now < over ? over : kNever);
    scheduleRefresh();
}

void conversionController::convertNextICTime() {
    if (!m_sharedDate)
        return;
    QLineEdit *field = m_ui->nextICTimeField;
    QLabel *answer = m_ui->nextICTimeAnswer;
    m_nextICTimeComesAt = kNever;
    const auto schedule = qScopeGuard([this] { scheduleRefresh(); });
    if (field->text().trimmed().isEmpty()) {
        markField(field, m_ui->nextICTimeProblem, {});
        setAnswer(answer, {});
        return;
    }
    const Reading time = readClockText(field->text(), ClockText::MinuteOfDay);
    markField(field, m_ui->nextICTimeProblem, time.reason);
    if (!time.seconds) {
        setAnswer(answer, {});
        return;
    }
    const KestmoorCalendar::Corrections fix = corrections();
    const KestmoorEvents::Event event{KestmoorEvents::Kind::ICTime, int32_t(*time.seconds / 60.0), 1};
    const double moment = KestmoorEvents::nextMoment(event, Clock::now(), fix);
    setAnswer(answer, conversionText(kNextAt).arg(
                          TNDAlertRecord::eventTitle(event),
                          m_clock->oocTextWithFormat(TNDClockTexts::userOOCFormat(), moment)));
    // Once it has come, the next is a day later.
    m_nextICTimeComesAt = moment;
}

void conversionController::convertDurations() {
    if (!m_sharedDate)
        return;
    struct Direction {
        QLineEdit *field;
        QLabel *problem;
        QLabel *answer;
        double (*convert)(double);
        const char *sentence;
    };
    for (const Direction &direction :
         {Direction{m_ui->realDurationField, m_ui->realDurationProblem, m_ui->realDurationAnswer,
                    KestmoorCalendar::icDuration, kAsICLength},
          Direction{m_ui->icDurationField, m_ui->icDurationProblem, m_ui->icDurationAnswer,
                    KestmoorCalendar::oocDuration, kAsRealLength}}) {
        if (direction.field->text().trimmed().isEmpty()) {
            markField(direction.field, direction.problem, {});
            setAnswer(direction.answer, {});
            continue;
        }
        const Reading length = readClockText(direction.field->text(), ClockText::Length);
        markField(direction.field, direction.problem, length.reason);
        setAnswer(direction.answer,
                  length.seconds
                      ? conversionText(direction.sentence).arg(lengthText(direction.convert(*length.seconds)))
                      : QString());
    }
}

QString conversionController::problemStyle() const {
    // A red that stands out from the ground of a light or of a dark palette.
    return palette().color(QPalette::Window).lightness() < 128 ? QStringLiteral("#ff7b7b")
                                                               : QStringLiteral("#c00000");
}

void conversionController::markField(QWidget *field, QLabel *problemLine, const QString &reason) {
    frameField(field, reason);
    tellProblems(problemLine, reason.isEmpty() ? QStringList() : QStringList{reason});
}

void conversionController::frameField(QWidget *field, const QString &reason) {
    const bool wrong = !reason.isEmpty();
    if (field->property("problem").toBool() != wrong)
        field->setProperty("problem", wrong);
    // A spin box framed by a style sheet would draw its arrows from the sheet too, as plain boxes: while it
    // is marked it has none (the keys still step it).
    const bool spin = qobject_cast<QAbstractSpinBox *>(field) != nullptr;
    const QString frame = QStringLiteral("%1 { border: 2px solid %2; border-radius: 3px; padding: 1px 2px; }")
                              .arg(QString::fromLatin1(field->metaObject()->className()), problemStyle());
    const QString noArrows = QStringLiteral(
        "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 0; border: none; }");
    setSheet(field, wrong ? frame + (spin ? noArrows : QString()) : QString());
    setDescription(field, wrong ? reason : m_descriptions.value(field));
}

void conversionController::tellProblems(QLabel *line, const QStringList &reasons) {
    const QString text = reasons.join(QStringLiteral("; "));
    if (line->text() != text)
        line->setText(text);
    setName(line, text.isEmpty() ? conversionText(kNoProblem) : text);
    if (!text.isEmpty())
        setSheet(line, QStringLiteral("color: %1;").arg(problemStyle()));
    line->setVisible(!text.isEmpty());
}

// The answers are taken again every second: what has not changed is not set again, so that neither the
// style nor a screen reader is told of a change.
void conversionController::setAnswer(QLabel *answer, const QString &text) {
    answer->setText(text);
    setName(answer, text.isEmpty() ? conversionText(kNoAnswer) : text);
}

void conversionController::setName(QWidget *widget, const QString &name) {
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void conversionController::setDescription(QWidget *widget, const QString &description) {
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void conversionController::setSheet(QWidget *widget, const QString &sheet) {
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
