#include "app/alertController.h"

#include "ui_alertPart.h"

#include "app/alertForm.h"
#include "app/alertTableModel.h"
#include "core/KestmoorCalendar.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/AlertPanel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Edit = TNDAlertStore::Edit;

//: %1 is why, such as: the lead needs a whole number of minutes from 0 to 1440
constexpr char kNotAddedStatus[] = QT_TRANSLATE_NOOP("alertController", "Not added: %1.");
//: %1 is why
constexpr char kNotChangedStatus[] = QT_TRANSLATE_NOOP("alertController", "Not changed: %1.");
//: %1 is the entry number in the list, %2 why it cannot be read
constexpr char kUnreadableStatus[] = QT_TRANSLATE_NOOP(
    "alertController", "Entry %1 cannot be read: %2. Change replaces it; Delete removes it.");
//: %1 is the entry number in the list, %2 what is wrong with it
constexpr char kPastLimitStatus[] = QT_TRANSLATE_NOOP("alertController", "Entry %1: %2.");
constexpr char kNotWrittenStatus[] = QT_TRANSLATE_NOOP(
    "alertController", "The settings file could not be written: the companion keeps the former list.");
//: %1 is Not deleted or Not changed
constexpr char kGoneElsewhereStatus[] = QT_TRANSLATE_NOOP(
    "alertController",
    "%1: the alert was changed or deleted elsewhere meanwhile; the list shows it as it is now.");
constexpr char kNotDeleted[] = QT_TRANSLATE_NOOP("alertController", "Not deleted");
constexpr char kNotChanged[] = QT_TRANSLATE_NOOP("alertController", "Not changed");
//: %1 is the largest number of alerts, 100
constexpr char kFullNowStatus[] = QT_TRANSLATE_NOOP(
    "alertController", "Not added: the list holds %1 alerts now, the most the menu bar companion keeps.");

constexpr char kListFullTitle[] = QT_TRANSLATE_NOOP("alertController", "No more alerts");
//: %1 is the largest number of alerts, 100
constexpr char kListFullMessage[] = QT_TRANSLATE_NOOP(
    "alertController",
    "The list holds %1 alerts, the most the menu bar companion keeps. Delete one to add another.");
constexpr char kListFullButton[] = QT_TRANSLATE_NOOP("alertController", "OK");

constexpr char kStoredListKeptMessage[] =
    "The settings file's \"%s\" is %s, not a list of alerts; it is kept as one entry that cannot be read";
constexpr char kStoredEntryKeptMessage[] =
    "The settings file's \"%s\" entry %lld cannot be read: %s; it is kept as it is";

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

QString alertText(const char *source) {
    return QCoreApplication::translate("alertController", source);
}

bool sameList(const TNDAlertStore::List &a, const TNDAlertStore::List &b) {
    return TNDAlertStore::sameEntry(a.stored(), b.stored());
}

} // namespace

alertController::alertController(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::alertPart>()) {
    m_ui->setupUi(this);
    m_form = new alertForm(*m_ui, this);
    m_model = new alertTableModel(this);
    m_ui->oAlertTable->setModel(m_model);
    m_ui->oAlertChange->setEnabled(false);
    m_ui->oAlertDelete->setEnabled(false);

    QHeaderView *header = m_ui->oAlertTable->horizontalHeader();
    // The note, last, takes the rest; a column whose header needs more room in a translation takes it.
    const std::array widths{128, 66, 76, 34, 120};
    for (int column = 0; column < int(widths.size()); ++column)
        header->resizeSection(column, std::max(widths[size_t(column)], header->sectionSizeHint(column)));

    connect(m_ui->oAlertAdd, &QPushButton::clicked, this, &alertController::aAdd);
    connect(m_ui->oAlertChange, &QPushButton::clicked, this, &alertController::aChange);
    connect(m_ui->oAlertDelete, &QPushButton::clicked, this, &alertController::aDelete);
    connect(m_ui->oNote, &QLineEdit::returnPressed, this, &alertController::returnInField);
    connect(m_ui->oICTime, &QLineEdit::returnPressed, this, &alertController::returnInField);
    connect(m_form, &alertForm::problemCleared, this, [this] { setStatus({}); });
    connect(m_ui->oAlertTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_reloading)
            tableViewSelectionDidChange();
    });
    m_ui->oAlertTable->installEventFilter(this);
}

alertController::~alertController() = default;

void alertController::awakeFromNib() {
    // The clock first: it observes the offset's notification before this part does, so the part reads the
    // new offset when it is told.
    m_clock = TNDKestmoorDate::sharedDate();
    m_clock->setDaylightSavings(KestmoorCalendar::kDaylightSavings);
    m_model->setClock(m_clock);
    const TNDAlertStore::List list = m_store.load();
    warnAboutUnreadable(list);
    showList(list, -1);
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    center.addObserver(
        text(TND::kAlertsChangedNote), [this](const Notification &) { alertsChanged(); }, this);
    center.addObserver(
        text(TND::kUpdateICSecondsOffsetNote),
        [this](const Notification &) { m_model->refreshNextMoments(); }, this);
    m_model->setLive(isVisible());
}

void alertController::warnAboutUnreadable(const TNDAlertStore::List &list) {
    // What is not a list is still the user's: it stays, as one entry that cannot be read, until it is
    // changed or deleted.
    if (!list.notAList.isEmpty()) {
        qWarning(kStoredListKeptMessage, TND::kAlertArrayKey, qPrintable(list.notAList));
        return;
    }
    for (qsizetype i = 0; i < list.entries.size(); ++i) {
        if (!list.entries[i].record)
            qWarning(kStoredEntryKeptMessage, TND::kAlertArrayKey, qlonglong(i),
                     qPrintable(list.entries[i].problem));
    }
}

void alertController::setStatus(const QString &status) {
    m_ui->alertStatusLine->setText(status);
    m_ui->alertStatusLine->setToolTip(status);
}

void alertController::showList(TNDAlertStore::List list, int row) {
    m_reloading = true;
    m_model->setList(std::move(list));
    row = std::min(row, m_model->rowCount() - 1);
    if (row >= 0)
        m_ui->oAlertTable->selectRow(row);
    else
        m_ui->oAlertTable->clearSelection();
    m_reloading = false;
}

void alertController::showFileList(const TNDAlertStore::List &list, int row) {
    warnAboutUnreadable(list);
    showList(list, row);
    tableViewSelectionDidChange();
}

void alertController::showFileListKeepingControls(const TNDAlertStore::List &list) {
    warnAboutUnreadable(list);
    showList(list, -1);
    m_ui->oAlertChange->setEnabled(false);
    m_ui->oAlertDelete->setEnabled(false);
}

bool alertController::saveAlerts() {
    if (m_pending.isEmpty())
        return false;
    // The edits go to the list the file holds now, which the companion may have changed since it was read.
    const TNDAlertStore::Result result = m_store.apply(m_pending, UserDefaults::WriteMode::CreateFile);
    if (result.outcome != UserDefaults::WriteOutcome::Written)
        return false;
    const Edit last = m_pending.last();
    m_pending.clear();
    if (sameList(result.list, m_model->list()))
        return result.changed;
    // The file's list was changed elsewhere: the table shows what it holds now, the edit's row selected. An
    // edit refused leaves no row selected and the controls as the user filled them, so nothing typed is
    // lost and no press of Change can put the user's values on another alert, or the former on/off back.
    if (result.refused)
        showFileListKeepingControls(result.list);
    else if (result.at)
        showFileList(result.list, int(*result.at));
    else
        showFileList(result.list, last.kind == Edit::Kind::Add ? -1 : int(last.index));
    if (result.refused && result.refused->why == TNDAlertStore::Refusal::Full)
        setStatus(alertText(kFullNowStatus).arg(TND::kMaxAlerts));
    else if (result.refused)
        setStatus(
            alertText(kGoneElsewhereStatus)
                .arg(alertText(result.refused->kind == Edit::Kind::Change ? kNotChanged : kNotDeleted)));
    return result.changed;
}

bool alertController::writeAndAnnounce() {
    const bool changed = saveAlerts();
    if (!m_pending.isEmpty()) {
        setStatus(alertText(kNotWrittenStatus));
        return false;
    }
    if (m_ui->alertStatusLine->text() == alertText(kNotWrittenStatus))
        setStatus({});
    if (changed)
        DistributedNotificationCenter::defaultCenter().post(text(TND::kAlertsChangedNote));
    return true;
}

void alertController::submit(const Edit &edit, int selected, bool showSelected) {
    m_pending.append(edit);
    // Shown at once, as the user made it, whatever the file then says.
    QVariantList shown = m_model->list().stored();
    TNDAlertStore::applyTo(shown, {edit});
    showList(TNDAlertStore::read(shown), selected);
    if (showSelected)
        tableViewSelectionDidChange();
    writeAndAnnounce();
}

void alertController::alertsChanged() {
    // Edits the file could not take are still the user's latest: they go to the list it holds now.
    if (!m_pending.isEmpty()) {
        writeAndAnnounce();
        return;
    }
    const TNDAlertStore::List list = m_store.load();
    if (sameList(list, m_model->list()))
        return;
    const int row = selectedRow();
    const TNDAlertStore::Entry *selected = m_model->entry(row);
    const QVariant before = selected ? selected->stored : QVariant();
    warnAboutUnreadable(list);
    const bool stays = row >= 0 && row < list.entries.size();
    showList(list, stays ? row : -1);
    // The selected row stays selected while it is there. The controls show its entry anew only when that
    // entry changed (a "once" alert turned off) or went, so that what the user is typing stays otherwise, a
    // new alert's included.
    if (row < 0 || (stays && TNDAlertStore::sameEntry(list.entries[row].stored, before)))
        return;
    tableViewSelectionDidChange();
}

// The alert the controls hold; none when they hold no alert, whose problem is then marked at its field and
// said in the status line after `refusal` ("Not added: %1.").
std::optional<TNDAlertRecord> alertController::formAlert(const char *refusal) {
    alertForm::Reading reading = m_form->alert();
    if (!reading.record) {
        const QString status = alertText(refusal).arg(reading.problem);
        m_form->markProblem(reading.field, status);
        setStatus(status);
        return std::nullopt;
    }
    m_form->clearProblem();
    setStatus({});
    return std::move(reading.record);
}

void alertController::aAdd() {
    if (m_model->rowCount() >= TND::kMaxAlerts) {
        AlertPanel::run(alertText(kListFullTitle), alertText(kListFullMessage).arg(TND::kMaxAlerts),
                        alertText(kListFullButton));
        return;
    }
    std::optional<TNDAlertRecord> alert = formAlert(kNotAddedStatus);
    if (!alert)
        return;
    Edit edit;
    edit.kind = Edit::Kind::Add;
    edit.alert = std::move(alert);
    // The new row selected, its alert in the controls.
    submit(edit, m_model->rowCount(), true);
}

void alertController::aChange() {
    const int row = selectedRow();
    const TNDAlertStore::Entry *entry = m_model->entry(row);
    if (!entry)
        return;
    std::optional<TNDAlertRecord> alert = formAlert(kNotChangedStatus);
    if (!alert)
        return;
    Edit edit;
    edit.kind = Edit::Kind::Change;
    edit.index = row;
    edit.seen = entry->stored;
    edit.alert = std::move(alert);
    submit(edit, row, false);
}

void alertController::aDelete() {
    const int row = selectedRow();
    const TNDAlertStore::Entry *entry = m_model->entry(row);
    if (!entry)
        return;
    Edit edit;
    edit.kind = Edit::Kind::Remove;
    edit.index = row;
    edit.seen = entry->stored;
    // The next alert moves up into the deleted one's row and is selected (the last when it was the last).
    // The controls show that one, so that a Change never writes the deleted alert's values over it.
    submit(edit, row, true);
}

void alertController::tableViewSelectionDidChange() {
    const int row = selectedRow();
    const TNDAlertStore::Entry *entry = m_model->entry(row);
    m_ui->oAlertChange->setEnabled(entry != nullptr);
    m_ui->oAlertDelete->setEnabled(entry != nullptr);
    m_form->clearProblem();
    setStatus({});
    if (entry && entry->record) {
        m_form->showAlert(*entry->record);
        // An alert past the limit says why it is never told.
        if (entry->pastLimit)
            setStatus(alertText(kPastLimitStatus).arg(row + 1).arg(entry->problem));
        return;
    }
    // Nothing selected, or an entry that cannot be read: the defaults, the row still deletable and
    // changeable into an alert that reads.
    m_form->showDefaults();
    if (entry)
        setStatus(alertText(kUnreadableStatus).arg(row + 1).arg(entry->problem));
}

void alertController::returnInField() {
    if (selectedRow() < 0)
        aAdd();
    else
        aChange();
}

bool alertController::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_ui->oAlertTable && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && selectedRow() >= 0) {
            aDelete();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void alertController::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_model->refreshNextMoments();
    m_model->setLive(m_clock != nullptr);
}

void alertController::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_model->setLive(false);
}

int alertController::selectedRow() const {
    const QModelIndexList rows = m_ui->oAlertTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
