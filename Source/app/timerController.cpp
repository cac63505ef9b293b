#include "app/timerController.h"

#include "ui_timerAlertPane.h"

#include "app/alertController.h"
#include "app/alertForm.h"
#include "app/eventPicker.h"

#include "app/timerTableModel.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "core/TNDSettings.h"
#include "core/TNDTimerMessages.h"
#include "core/TNDTimerRecord.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/settings/ColorArchive.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/Clock.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// The controls' values when no timer is selected.
constexpr int kTransparencySteps = 100; // the slider's range, 0 to 1 in hundredths

constexpr char kColorDialogTitle[] = QT_TRANSLATE_NOOP("timerController", "Timer Window Colour");
//: %1 is the colour as #rrggbb, %2 the opacity from 0.00 to 1.00
constexpr char kColorDescription[] = QT_TRANSLATE_NOOP("timerController", "%1, opacity %2");
constexpr char kListFullTitle[] = QT_TRANSLATE_NOOP("timerController", "No more timers");
//: %1 is why the list takes no more, such as: The list holds 100 timers
constexpr char kListFullMessage[] =
    QT_TRANSLATE_NOOP("timerController", "%1. Delete one to add another."); // after the store's reason
constexpr char kListFullButton[] = QT_TRANSLATE_NOOP("timerController", "OK");

constexpr char kDoneTimerIgnoredMessage[] = "%s ignored: %s";
// The status line, when the list shown is replaced by the one the file holds, changed elsewhere.
constexpr char kListReloadedStatus[] =
    QT_TRANSLATE_NOOP("timerController", "Timer list reloaded: it was changed outside this window.");
// The status line, when the store refused a change: the first %1 is the button's word.
//: %1 is why, such as: the duration is 0
constexpr char kNotAddedStatus[] = QT_TRANSLATE_NOOP("timerController", "Timer not added: %1.");
//: %1 is why
constexpr char kNotChangedStatus[] = QT_TRANSLATE_NOOP("timerController", "Timer not changed: %1.");
//: %1 is why
constexpr char kNotDeletedStatus[] = QT_TRANSLATE_NOOP("timerController", "Timer not deleted: %1.");
//: %1 is why
constexpr char kNotPausedStatus[] = QT_TRANSLATE_NOOP("timerController", "Timer not paused: %1.");
//: %1 is why
constexpr char kNotResumedStatus[] = QT_TRANSLATE_NOOP("timerController", "Timer not resumed: %1.");
//: %1 is why
constexpr char kNotRestartedStatus[] = QT_TRANSLATE_NOOP("timerController", "Timer not restarted: %1.");
// The Pause button's word, and its word for a paused timer.
constexpr char kPauseButton[] = QT_TRANSLATE_NOOP("timerController", "Pause");
constexpr char kResumeButton[] = QT_TRANSLATE_NOOP("timerController", "Resume");
// Beside an IC duration: its length in real time, under a minute and longer.
//: beside an IC duration: its real length in seconds, %1 such as 14.7
constexpr char kRealSecondsLength[] = QT_TRANSLATE_NOOP("timerController", "= %1 s real");
//: beside an IC duration: its real length, %1 such as 0:03:40
constexpr char kRealLength[] = QT_TRANSLATE_NOOP("timerController", "= %1 real");
//: the accessible name of the real length beside the duration while it is empty
constexpr char kNoRealLength[] =
    QT_TRANSLATE_NOOP("timerController", "Real length"); // the label's name while it shows none
// The first choice of "until": no event, the duration as set.
//: the first choice of Until: count the duration as set, not until an event
constexpr char kNoEventChoice[] = QT_TRANSLATE_NOOP("timerController", "No event");
// The table's columns other than the state, which takes the rest: title, time, done.
constexpr int kColumnWidths[] = {120, 64, 40};
// How often the editor looks whether the settings file changed, in milliseconds.
constexpr int kFollowInterval = 1000;

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

QString translated(const char *source) {
    return QCoreApplication::translate("timerController", source);
}

timerController::ColorChooser &colorChooser() {
    static timerController::ColorChooser installed;
    return installed;
}

} // namespace

timerController::timerController(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::timerAlertPane>()) {
    m_ui->setupUi(this);
    m_model = new timerTableModel(m_ui->oTable->property("columnIdentifiers").toStringList(),
                                  m_ui->oTable->property("columnTitles").toStringList(), this);
    m_ui->oTable->setModel(m_model);
    // A column whose header needs more room in a translation takes it.
    QHeaderView *header = m_ui->oTable->horizontalHeader();
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        header->resizeSection(column, std::max(kColumnWidths[column], header->sectionSizeHint(column)));
    m_ui->oChange->setEnabled(false);
    m_ui->oDelete->setEnabled(false);
    // The field takes no title that every program would refuse.
    m_ui->oTitle->setMaxLength(int(TNDTimerRecord::kMaxTitleLength));
    m_ui->oUntil->addItem(translated(kNoEventChoice));
    eventPicker::fill(m_ui->oUntil);
    m_ui->oUntilTime->setText(eventPicker::icTimeText(alertForm::kDefaultICMinute));
    m_ui->oUntilDay->setValue(alertForm::kDefaultLunarDay);
    untilDidChange();
    updateActionButtons();

    showStepperArrowsOnly();
    // The real length comes and goes with the kind; the duration beside it stays where it is.
    QSizePolicy lengthPolicy = m_ui->oRealLength->sizePolicy();
    lengthPolicy.setRetainSizeWhenHidden(true);
    m_ui->oRealLength->setSizePolicy(lengthPolicy);
    setStepperValue(m_ui->oTimerField->totalSeconds());
    showRealLength();
    setWindowColor(m_windowColor);

    connect(m_ui->oAdd, &QPushButton::clicked, this, &timerController::aAdd);
    connect(m_ui->oChange, &QPushButton::clicked, this, &timerController::aChange);
    connect(m_ui->oDelete, &QPushButton::clicked, this, &timerController::aDelete);
    connect(m_ui->oPause, &QPushButton::clicked, this, &timerController::aPause);
    connect(m_ui->oRestart, &QPushButton::clicked, this, &timerController::aRestart);
    connect(m_ui->oUntil, &QComboBox::currentIndexChanged, this, &timerController::untilDidChange);
    connect(m_ui->oUntilTime, &QLineEdit::textEdited, this, &timerController::untilDidChange);
    connect(m_ui->oUntilDay, &QSpinBox::valueChanged, this, &timerController::untilDidChange);
    connect(m_ui->oICOOC->findChild<QRadioButton *>(QStringLiteral("icCell")), &QRadioButton::toggled, this,
            &timerController::untilDidChange);
    connect(m_ui->oStepper, &QSpinBox::valueChanged, this, &timerController::aStepper);
    // Typed or stepped in the field itself: the stepper stands at the duration again.
    connect(m_ui->oTimerField, &timerField::changed, this, [this] {
        setStepperValue(m_ui->oTimerField->totalSeconds());
        showRealLength();
    });
    connect(m_ui->icCell, &QRadioButton::toggled, this, &timerController::showRealLength);
    connect(m_ui->oColor, &QToolButton::clicked, this, &timerController::chooseColor);
    connect(m_ui->oTitle, &QLineEdit::returnPressed, this, &timerController::returnInTitle);
    connect(m_ui->oTransparency, &QSlider::valueChanged, this, [this] { setWindowColor(m_windowColor); });
    connect(m_ui->oTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_reloading)
            tableViewSelectionDidChange();
    });
    m_ui->oTable->installEventFilter(this);
    // The page tabs stay out of the Tab key's round, which goes through the page shown; Control+Tab and
    // Control+Page Down (Up) turn the pages, and a screen reader's user presses a page tab.
    m_ui->oTabs->tabBar()->setFocusPolicy(Qt::ClickFocus);

    m_follow.setInterval(kFollowInterval);
}

timerController::~timerController() = default;

void timerController::showPage(Page page) {
    m_ui->oTabs->setCurrentWidget(page == Page::Alerts ? static_cast<QWidget *>(m_ui->oAlerts)
                                                       : m_ui->timersPage);
}

void timerController::selectTimer(int64_t row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    selectRow(int(row));
    m_ui->oTable->scrollTo(m_model->index(int(row), 0));
}

void timerController::awakeFromNib() {
    m_ui->oDelete->setEnabled(false);
    m_ui->oChange->setEnabled(false);
    loadTimerArray();
    m_ui->oAlerts->awakeFromNib();
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    center.addObserver(
        text(TND::kDoneTimerNote), [this](const Notification &note) { doneTimer(note.userInfo); }, this);
    center.addObserver(
        text(TND::kTurnedOnNote), [this](const Notification &) { turnedOn(); }, this);
    // Whoever posts one of these has changed the store first.
    for (const char *note :
         {TND::kAddTimerNote, TND::kChangeTimerNote, TND::kRemoveTimerNote, TND::kPauseTimerNote,
          TND::kResumeTimerNote, TND::kRestartTimerNote, TND::kSnoozeTimerNote})
        center.addObserver(
            text(note), [this](const Notification &) { followStore(); }, this);
    // Between two changes of the file the settings' generation stands still. The settings file's change
    // notification says when to look; only where the file cannot be watched does a timer look every second.
    const auto follow = [this] {
        if (UserDefaults::standardUserDefaults().generation() == m_seenGeneration)
            return;
        m_ui->oWindowTitles->setChecked(TNDSettings::timerWindowTitles());
        followStore();
    };
    m_ui->oWindowTitles->setChecked(TNDSettings::timerWindowTitles());
    connect(m_ui->oWindowTitles, &QCheckBox::clicked, this, &timerController::aWindowTitles);
    if (FileWatch *settings = UserDefaults::standardUserDefaults().fileWatch()) {
        connect(settings, &FileWatch::changed, this, follow);
    } else {
        connect(&m_follow, &QTimer::timeout, this, follow);
        m_follow.start();
    }
}

void timerController::aWindowTitles() {
    UserDefaults::standardUserDefaults().setIntegerForKey(m_ui->oWindowTitles->isChecked() ? 1 : 0,
                                                          text(TND::kTimerWindowTitlesKey));
}

// What the store cannot read is told once, at start; an entry that cannot be read keeps its row, as it keeps
// its place in the companion, so that every later position names the same timer in both programs.
void timerController::loadTimerArray() {
    TNDTimerStore::List list = m_store.load();
    for (const QString &warning : list.warnings)
        qWarning("%s", qPrintable(warning));
    m_seenGeneration = UserDefaults::standardUserDefaults().generation();
    showList(std::move(list));
    markEndsPassedMeanwhile();
}

// A timer that ended while no companion ran to mark it: the list shows it done.
void timerController::markEndsPassedMeanwhile() {
    const double now = Clock::now();
    const TNDTimerStore::List &list = m_model->list();
    for (qsizetype i = 0; i < list.count(); ++i) {
        const TNDTimerEntry &entry = list.entries[size_t(i)];
        if (entry.record && !entry.record->isDone() &&
            TNDTimerStore::standing(entry, now) == TNDTimerStore::Standing::Done)
            m_store.markDone(i, *entry.record);
    }
    m_seenGeneration = UserDefaults::standardUserDefaults().generation();
    showList(m_store.load());
}

QList<QVariantMap> timerController::timerArray() const {
    QList<QVariantMap> records;
    for (const TNDTimerEntry &entry : m_model->list().entries)
        records.append(entry.map());
    return records;
}

QVariantList timerController::storedTimerArray() const {
    QVariantList list;
    for (const TNDTimerEntry &entry : m_model->list().entries)
        list.append(entry.stored);
    return list;
}

std::optional<TNDTimerRecord> timerController::recordAt(int row) const {
    if (row < 0 || row >= m_model->rowCount())
        return std::nullopt;
    return m_model->list().entries[size_t(row)].record;
}

void timerController::showList(TNDTimerStore::List list) {
    m_reloading = true;
    m_model->setList(std::move(list));
    m_reloading = false;
    updateActionButtons();
}

void timerController::followStore() {
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const uint64_t generation = defaults.generation();
    TNDTimerStore::List list = m_store.load();
    m_seenGeneration = generation;
    // A timer marked done, or an end recorded, is followed quietly: the companion does that as timers run.
    const auto sameTimers = [](const TNDTimerStore::List &a, const TNDTimerStore::List &b) {
        if (a.count() != b.count())
            return false;
        for (size_t i = 0; i < a.entries.size(); ++i) {
            const TNDTimerEntry &first = a.entries[i];
            const TNDTimerEntry &second = b.entries[i];
            const bool same = first.record && second.record ? first.record->isSameTimer(*second.record)
                                                            : first.stored == second.stored;
            if (!same)
                return false;
        }
        return true;
    };
    if (sameTimers(list, m_model->list())) {
        showList(std::move(list));
        return;
    }
    const int row = selectedRow();
    const std::optional<TNDTimerRecord> before = recordAt(row);
    showList(std::move(list));
    m_ui->statusLine->setText(translated(kListReloadedStatus));
    // The controls follow the selection when the selected row now holds another timer, or none.
    const std::optional<TNDTimerRecord> after = recordAt(selectedRow());
    if (selectedRow() != row || !before || !after || !before->isSameTimer(*after))
        tableViewSelectionDidChange();
}

void timerController::turnedOn() {
    followStore();
}

QString timerController::statusText() const {
    return m_ui->statusLine->text();
}

bool timerController::storeChanged(const TNDTimerStore::Outcome &outcome, const char *refusal) {
    if (!outcome.changed) {
        m_ui->statusLine->setText(translated(refusal).arg(outcome.problem));
        // The list as it is now, so that the next try names the right row.
        followStore();
        m_ui->statusLine->setText(translated(refusal).arg(outcome.problem));
        return false;
    }
    m_ui->statusLine->clear();
    m_seenGeneration = UserDefaults::standardUserDefaults().generation();
    showList(outcome.list);
    return true;
}

std::optional<TNDTimerRecord> timerController::recordFromControls(qsizetype rowIndex, double now,
                                                                  const char *refusal) {
    QString problem;
    const std::optional<uint32_t> until = untilSeconds(now, &problem);
    if (!problem.isEmpty()) {
        m_ui->statusLine->setText(translated(refusal).arg(problem));
        m_ui->oUntilTime->setFocus();
        return std::nullopt;
    }
    if (until) {
        m_ui->oTimerField->setTotalSeconds(*until);
        setStepperValue(*until);
    }
    const double transparency = double(m_ui->oTransparency->value()) / kTransparencySteps;
    return TNDTimerRecord::fromParts(m_ui->oTitle->text(), m_ui->oTimerField->totalSeconds(), icSelected(),
                                     ColorArchive::archivedData(m_windowColor), transparency, rowIndex);
}

std::optional<uint32_t> timerController::untilSeconds(double now, QString *problem) const {
    using KestmoorEvents::Kind;
    const std::optional<Kind> kind = eventPicker::chosenKind(m_ui->oUntil);
    if (!kind)
        return std::nullopt;
    KestmoorEvents::Event event{*kind, 0, m_ui->oUntilDay->value()};
    if (*kind == Kind::ICTime) {
        const KestmoorEvents::Parsed parsed = eventPicker::icTimeEvent(m_ui->oUntilTime->text());
        if (!parsed.event) {
            *problem = eventPicker::icTimeProblem(m_ui->oUntilTime->text());
            return std::nullopt;
        }
        event = *parsed.event;
    }
    const KestmoorCalendar::Corrections corrections{KestmoorCalendar::kDaylightSavings,
                                                    TNDKestmoorDate::sharedDate()->icSecondsOffset()};
    return TNDTimerRecord::secondsUntil(KestmoorEvents::nextMoment(event, now, corrections), now,
                                        icSelected());
}

// With an event chosen, the duration is the time until it (shown as it is now, taken again at Add or Change),
// and it cannot be stepped; the IC time or the lunar day is asked for only where the event needs one.
void timerController::untilDidChange() {
    using KestmoorEvents::Kind;
    const std::optional<Kind> kind = eventPicker::chosenKind(m_ui->oUntil);
    m_ui->oUntilTime->setVisible(kind == Kind::ICTime);
    m_ui->oUntilDay->setVisible(kind == Kind::LunarDay);
    m_ui->oTimerField->setEnabled(!kind);
    m_ui->oStepper->setEnabled(!kind);
    QString problem;
    if (const std::optional<uint32_t> seconds = untilSeconds(Clock::now(), &problem)) {
        m_ui->oTimerField->setTotalSeconds(*seconds);
        setStepperValue(*seconds);
    }
}

void timerController::resetUntil() {
    const QSignalBlocker blocker(m_ui->oUntil);
    m_ui->oUntil->setCurrentIndex(0);
    untilDidChange();
}

// The first cell is the IC choice, whatever its title says to the user.
bool timerController::icSelected() const {
    return m_ui->icCell->isChecked();
}

// Beside an IC duration, how long it lasts in real time: a new player's 00:01:00 of IC time is over in a
// quarter of a real minute. Nothing beside a real one, or beside none at all.
void timerController::showRealLength() {
    QString shown;
    const uint32_t duration = m_ui->oTimerField->totalSeconds();
    if (icSelected() && duration > 0) {
        const double real = KestmoorCalendar::oocDuration(double(duration));
        if (real < 60.0) {
            shown = translated(kRealSecondsLength).arg(real, 0, 'f', 1);
        } else {
            shown = translated(kRealLength).arg(TNDTimerRecord::formated(uint32_t(std::lround(real))));
        }
    }
    m_ui->oRealLength->setText(shown);
    m_ui->oRealLength->setAccessibleName(shown.isEmpty() ? translated(kNoRealLength) : shown);
    m_ui->oRealLength->setVisible(!shown.isEmpty());
}

QString timerController::transparencyString() const {
    return QString::number(double(m_ui->oTransparency->value()) / kTransparencySteps);
}

void timerController::aAdd() {
    if (std::optional<QString> full = TNDTimerStore::fullProblem(m_model->rowCount())) {
        full->front() = full->front().toUpper(); // the reason as a sentence of the panel
        AlertPanel::run(translated(kListFullTitle), translated(kListFullMessage).arg(*full),
                        translated(kListFullButton));
        return;
    }
    const double now = Clock::now();
    const std::optional<TNDTimerRecord> record =
        recordFromControls(m_model->rowCount(), now, kNotAddedStatus);
    if (!record)
        return;
    const TNDTimerStore::Outcome outcome = m_store.add(*record, now, m_ui->oRepeat->isChecked());
    if (!storeChanged(outcome, kNotAddedStatus))
        return;
    selectRow(int(outcome.row));
    const TNDTimerMessages::Message added =
        TNDTimerMessages::added(*outcome.list.entries[size_t(outcome.row)].record);
    DistributedNotificationCenter::defaultCenter().post(added.name, added.userInfo);
}

void timerController::aChange() {
    const int row = selectedRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const double now = Clock::now();
    const std::optional<TNDTimerRecord> record = recordFromControls(row, now, kNotChangedStatus);
    if (!record)
        return;
    if (!storeChanged(m_store.change(row, *record, now, recordAt(row), m_ui->oRepeat->isChecked()),
                      kNotChangedStatus))
        return;
    // The controls show the timer as it is now: no event chosen any more, its duration taken.
    resetUntil();
    const TNDTimerMessages::Message changed = TNDTimerMessages::changed(row, *record);
    DistributedNotificationCenter::defaultCenter().post(changed.name, changed.userInfo);
}

const TNDTimerEntry *timerController::selectedEntry() const {
    const int row = selectedRow();
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    const TNDTimerEntry &entry = m_model->list().entries[size_t(row)];
    return entry.record ? &entry : nullptr;
}

void timerController::aPause() {
    const int row = selectedRow();
    const TNDTimerEntry *entry = selectedEntry();
    if (!entry)
        return;
    const bool paused = TNDTimerStore::standing(*entry, Clock::now()) == TNDTimerStore::Standing::Paused;
    const TNDTimerRecord record = *entry->record;
    const TNDTimerStore::Outcome outcome =
        paused ? m_store.resume(row, Clock::now(), record) : m_store.pause(row, Clock::now(), record);
    if (!outcome.changed && outcome.problem.isEmpty()) {
        // Already so: another program did it first.
        followStore();
        return;
    }
    if (!storeChanged(outcome, paused ? kNotResumedStatus : kNotPausedStatus))
        return;
    using Action = TNDTimerMessages::Action;
    const TNDTimerMessages::Message acted =
        TNDTimerMessages::acted(paused ? Action::Resume : Action::Pause, row);
    DistributedNotificationCenter::defaultCenter().post(acted.name, acted.userInfo);
}

void timerController::aRestart() {
    const int row = selectedRow();
    const TNDTimerEntry *entry = selectedEntry();
    if (!entry)
        return;
    if (!storeChanged(m_store.restart(row, Clock::now(), *entry->record), kNotRestartedStatus))
        return;
    const TNDTimerMessages::Message acted = TNDTimerMessages::acted(TNDTimerMessages::Action::Restart, row);
    DistributedNotificationCenter::defaultCenter().post(acted.name, acted.userInfo);
}

void timerController::updateActionButtons() {
    const TNDTimerEntry *entry = selectedEntry();
    const TNDTimerStore::Standing standing =
        entry ? TNDTimerStore::standing(*entry, Clock::now()) : TNDTimerStore::Standing::Unreadable;
    const QString word =
        translated(standing == TNDTimerStore::Standing::Paused ? kResumeButton : kPauseButton);
    m_ui->oPause->setText(word);
    m_ui->oPause->setAccessibleName(word);
    // A timer that has ended, or none, has nothing to pause; any timer that can be read can start again.
    m_ui->oPause->setEnabled(standing == TNDTimerStore::Standing::Running ||
                             standing == TNDTimerStore::Standing::Paused ||
                             standing == TNDTimerStore::Standing::Waiting);
    m_ui->oRestart->setEnabled(entry != nullptr);
}

void timerController::aDelete() {
    const int row = selectedRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (!storeChanged(m_store.remove(row, recordAt(row)), kNotDeletedStatus))
        return;
    if (selectedRow() < 0 && m_model->rowCount() > 0) {
        m_reloading = true;
        selectRow(m_model->rowCount() - 1);
        m_reloading = false;
    }
    // The selection may stay on the same row, which now holds the next timer: the controls show that one,
    // so that a Change never writes the deleted timer's values over it.
    tableViewSelectionDidChange();
    const TNDTimerMessages::Message removed = TNDTimerMessages::removed(row);
    DistributedNotificationCenter::defaultCenter().post(removed.name, removed.userInfo);
}

void timerController::aStepper() {
    // Between two steps the stepper's value is the duration, or its largest value for a longer one. A step
    // moves it away from there by one (an arrow, Up or Down) or by ten (Page Up or Down); the duration moves
    // by as many hours, minutes or seconds, by the part selected, and the stepper comes back to it.
    const int64_t unit = m_ui->oTimerField->increaseBy();
    const int64_t total = m_ui->oTimerField->totalSeconds();
    const int64_t steps =
        int64_t(m_ui->oStepper->value()) - std::min<int64_t>(total, m_ui->oStepper->maximum());
    if (steps != 0) {
        const int64_t wanted = std::clamp<int64_t>(total + steps * unit, 0, timerField::kLongestDuration);
        m_ui->oTimerField->setTotalSeconds(uint32_t(wanted));
    }
    setStepperValue(m_ui->oTimerField->totalSeconds());
    m_ui->oTimerField->update();
}

void timerController::doneTimer(const QVariantMap &userInfo) {
    QString problem;
    const std::optional<int64_t> row = TNDTimerMessages::rowIndex(userInfo, &problem);
    if (!row) {
        qWarning(kDoneTimerIgnoredMessage, TND::kDoneTimerNote, qPrintable(problem));
        return;
    }
    if (const std::optional<QString> outside = m_model->list().rowProblem(*row)) {
        qWarning(kDoneTimerIgnoredMessage, TND::kDoneTimerNote, qPrintable(*outside));
        return;
    }
    // The companion marks it in the store; one that does not gets it marked here. An entry that cannot be
    // read never ran, and is never marked.
    const TNDTimerStore::Outcome outcome = m_store.markDone(*row, recordAt(int(*row)));
    if (!outcome.problem.isEmpty()) {
        qWarning(kDoneTimerIgnoredMessage, TND::kDoneTimerNote, qPrintable(outcome.problem));
        return;
    }
    showList(outcome.list);
}

void timerController::tableViewSelectionDidChange() {
    const int row = selectedRow();
    const std::optional<TNDTimerRecord> read = recordAt(row);
    resetUntil();
    updateActionButtons();
    m_ui->oRepeat->setChecked(read && m_model->list().entries[size_t(row)].state.repeat);
    // Nothing selected, or an entry of the settings file that could not be read: the defaults, the row still
    // deletable and changeable into a timer that runs.
    if (!read) {
        m_ui->oDelete->setEnabled(row >= 0);
        m_ui->oChange->setEnabled(row >= 0);
        setWindowColor(Qt::white);
        m_ui->oTransparency->setValue(kDefaultTransparency);
        // The form's own default title, in the form's language.
        m_ui->oTitle->setText(QCoreApplication::translate("timerAlertPane", TNDTimerRecord::kUntitledTitle));
        m_ui->oTimerField->setTotalSeconds(0);
        setStepperValue(0);
        m_ui->icCell->setChecked(true);
        return;
    }
    const TNDTimerRecord &record = *read;
    m_ui->oDelete->setEnabled(true);
    m_ui->oChange->setEnabled(true);
    setWindowColor(ColorArchive::unarchivedColor(record.windowColor()).value_or(QColor(Qt::white)));
    m_ui->oTransparency->setValue(int(std::lround(record.opacity() * kTransparencySteps)));
    m_ui->oTitle->setText(record.title());
    const uint32_t seconds = record.wholeSeconds();
    m_ui->oTimerField->setTotalSeconds(seconds);
    setStepperValue(seconds);
    if (record.ic())
        m_ui->icCell->setChecked(true);
    else
        m_ui->oocCell->setChecked(true);
}

void timerController::setWindowColor(const QColor &color) {
    m_windowColor = color;
    const QSize size = m_ui->oColor->iconSize();
    QPixmap swatch(size);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(QColor(Qt::gray));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    m_ui->oColor->setIcon(QIcon(swatch));
    m_ui->oColor->setAccessibleDescription(
        translated(kColorDescription).arg(color.name(), transparencyString()));
}

void timerController::setColorChooser(ColorChooser chooser) {
    colorChooser() = std::move(chooser);
}

void timerController::chooseColor() {
    std::optional<QColor> chosen;
    if (colorChooser()) {
        chosen = colorChooser()(m_windowColor, this);
    } else {
        const QColor color = QColorDialog::getColor(m_windowColor, this, translated(kColorDialogTitle));
        if (color.isValid())
            chosen = color;
    }
    if (chosen && chosen->isValid())
        setWindowColor(*chosen);
}

void timerController::returnInTitle() {
    if (selectedRow() < 0)
        aAdd();
    else
        aChange();
}

bool timerController::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_ui->oTable && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && selectedRow() >= 0) {
            aDelete();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int timerController::selectedRow() const {
    const QModelIndexList rows = m_ui->oTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void timerController::selectRow(int row) {
    m_ui->oTable->selectRow(row);
}

// The stepper is its arrows only: the duration view shows the value, and typed digits would jump the
// duration by more than one step.
void timerController::showStepperArrowsOnly() {
    QSpinBox *stepper = m_ui->oStepper;
    if (auto *editor = stepper->findChild<QLineEdit *>()) {
        editor->setReadOnly(true);
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, Qt::transparent);
        palette.setColor(QPalette::HighlightedText, Qt::transparent);
        palette.setColor(QPalette::Highlight, Qt::transparent);
        editor->setPalette(palette);
    }
    QStyleOptionSpinBox option;
    option.initFrom(stepper);
    option.rect = QRect(QPoint(0, 0), stepper->maximumSize());
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.frame = stepper->hasFrame();
    option.buttonSymbols = stepper->buttonSymbols();
    const QRect up =
        stepper->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, stepper);
    if (up.isValid())
        stepper->setFixedWidth(option.rect.width() - up.left());
}

void timerController::setStepperValue(uint32_t value) {
    const QSignalBlocker blocker(m_ui->oStepper);
    m_ui->oStepper->setValue(int(std::min<int64_t>(value, m_ui->oStepper->maximum())));
}
