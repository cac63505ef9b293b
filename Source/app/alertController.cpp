#include "app/alertController.h"

#include "ui_alertPart.h"

#include "core/KestmoorEvents.h"
#include "core/TNDClockTexts.h"
#include "core/TNDContract.h"
#include "core/TNDKestmoorDate.h"
#include "platform/AlertPanel.h"
#include "platform/Clock.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

using KestmoorEvents::Event;
using KestmoorEvents::Kind;

// The picker's events, in the order it lists them.
constexpr std::array kPickerKinds{Kind::Sunrise,     Kind::Sunset,  Kind::FullMoonStart,
                                  Kind::FullMoonNoon, Kind::FullMoonEnd, Kind::Coliseum,
                                  Kind::NewMoon,      Kind::ICTime,  Kind::LunarDay};
// The two events with a value are picked by what they are; the value has its own field.
constexpr char kICTimeChoice[] = "IC time";
constexpr char kLunarDayChoice[] = "Lunar day";

constexpr char kLeadText[] = "%1 min";
constexpr char kOnceText[] = "Once";
constexpr char kEveryText[] = "Every time";
constexpr char kOnText[] = "On";
constexpr char kOffText[] = "Off";
constexpr char kUnreadableText[] = "Unreadable entry";

constexpr char kLeadProblem[] = "the lead needs a whole number of minutes from 0 to %1";
constexpr char kLunarDayProblem[] = "the lunar day needs a day from 1 to 28";
constexpr char kICTimeShapeProblem[] = "write the IC time as HH:MM";
constexpr char kICHourProblem[] = "hour %1 is not an hour of the day (0 to 23)";
constexpr char kICMinuteProblem[] = "minute %1 is not a minute (0 to 59)";
constexpr char kNotAddedStatus[] = "Not added: %1.";
constexpr char kNotChangedStatus[] = "Not changed: %1.";
constexpr char kUnreadableStatus[] = "Entry %1 cannot be read: %2. Change replaces it; Delete removes it.";
constexpr char kNotWrittenStatus[] =
    "The settings file could not be written: the companion keeps the former list.";
constexpr char kGoneElsewhereStatus[] =
    "%1: the alert was changed or deleted elsewhere meanwhile; the list shows it as it is now.";
constexpr char kNotDeleted[] = "Not deleted";
constexpr char kNotChanged[] = "Not changed";
constexpr char kFullNowStatus[] =
    "Not added: the list holds %1 alerts now, the most the menu bar companion keeps.";
// A marked field's text, on light and dark grounds alike.
const QColor kProblemColor(0xd0, 0x30, 0x30);

constexpr char kListFullTitle[] = "No more alerts";
constexpr char kListFullMessage[] =
    "The list holds %1 alerts, the most the menu bar companion keeps. Delete one to add another.";
constexpr char kListFullButton[] = "OK";

constexpr char kStoredListUnusableProblem[] = "the settings file's \"%1\" is %2, not a list of alerts";
constexpr char kStoredListKeptMessage[] =
    "The settings file's \"%s\" is %s, not a list of alerts; it is kept as one entry that cannot be read";
constexpr char kNotAnAlertProblem[] = "it is %1, not an alert";
constexpr char kStoredEntryKeptMessage[] =
    "The settings file's \"%s\" entry %lld cannot be read: %s; it is kept as it is";

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

// The IC time field's text for an event: the HH:MM of the event's own name.
QString icTimeText(int minuteOfDay) {
    const std::string name = KestmoorEvents::name(Event{Kind::ICTime, minuteOfDay, 1});
    return QString::fromStdString(name.substr(name.find('=') + 1));
}

// The IC time event the field's text names, read by the event names' own rule.
KestmoorEvents::Parsed icTimeEvent(const QString &fieldText) {
    std::string name = KestmoorEvents::name(Event{Kind::ICTime, 0, 1});
    name.resize(name.find('=') + 1);
    return KestmoorEvents::parse(name + fieldText.trimmed().toStdString());
}

// What is wrong with an IC time the event names' rule refused, in the window's own words.
QString icTimeProblem(const QString &fieldText) {
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,9}):([0-9]{2})$"));
    const QRegularExpressionMatch match = shape.match(fieldText.trimmed());
    if (match.hasMatch()) {
        const int hour = match.captured(1).toInt();
        const int minute = match.captured(2).toInt();
        if (hour > 23)
            return text(kICHourProblem).arg(hour);
        if (minute > 59)
            return text(kICMinuteProblem).arg(minute);
    }
    return text(kICTimeShapeProblem);
}

// Entries compare as the file writes them, so that 1 and true, or an integer and a real, stay apart.
bool sameEntry(const QVariant &a, const QVariant &b) {
    return PropertyList::toXml(a) == PropertyList::toXml(b);
}

// Where `entry` stands in `list`: at `index` while it is still there, else the one entry equal to it;
// nothing when there is none or more than one.
std::optional<qsizetype> entryIndex(const QVariantList &list, qsizetype index, const QVariant &entry) {
    if (index >= 0 && index < list.size() && sameEntry(list[index], entry))
        return index;
    std::optional<qsizetype> found;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!sameEntry(list[i], entry))
            continue;
        if (found)
            return std::nullopt;
        found = i;
    }
    return found;
}

} // namespace

alertController::alertController(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::alertPart>()) {
    m_ui->setupUi(this);
    fillEventPicker();
    showDefaultsInControls();
    m_ui->oAlertChange->setEnabled(false);
    m_ui->oAlertDelete->setEnabled(false);

    QHeaderView *header = m_ui->oAlertTable->horizontalHeader();
    const std::array widths{128, 66, 76, 34}; // the last column takes the rest
    for (int column = 0; column < int(widths.size()); ++column)
        header->resizeSection(column, widths[size_t(column)]);

    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &alertController::tick);
    connect(m_ui->oAlertAdd, &QPushButton::clicked, this, &alertController::aAdd);
    connect(m_ui->oAlertChange, &QPushButton::clicked, this, &alertController::aChange);
    connect(m_ui->oAlertDelete, &QPushButton::clicked, this, &alertController::aDelete);
    connect(m_ui->oEvent, &QComboBox::currentIndexChanged, this, &alertController::eventDidChange);
    connect(m_ui->oNote, &QLineEdit::returnPressed, this, &alertController::returnInField);
    connect(m_ui->oICTime, &QLineEdit::returnPressed, this, &alertController::returnInField);
    // A marked IC time loses its mark as soon as it reads.
    connect(m_ui->oICTime, &QLineEdit::textEdited, this, [this](const QString &typed) {
        if (icTimeEvent(typed).event)
            clearProblem();
    });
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
    m_clock->setDaylightSavings(3600.0);
    loadAlertArray();
    refreshNextMoments();
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    center.addObserver(
        text(TND::kAlertsChangedNote), [this](const Notification &) { alertsChanged(); }, this);
    center.addObserver(
        text(TND::kUpdateICSecondsOffsetNote), [this](const Notification &) { refreshNextMoments(); }, this);
    if (isVisible())
        m_tick.start();
}

void alertController::fillEventPicker() {
    const QSignalBlocker blocker(m_ui->oEvent);
    for (const Kind kind : kPickerKinds) {
        QString title;
        if (kind == Kind::ICTime)
            title = text(kICTimeChoice);
        else if (kind == Kind::LunarDay)
            title = text(kLunarDayChoice);
        else
            title = QString::fromStdString(KestmoorEvents::title(Event{kind, 0, 1}));
        m_ui->oEvent->addItem(title, int(kind));
    }
}

Kind alertController::chosenKind() const {
    return Kind(m_ui->oEvent->currentData().toInt());
}

void alertController::eventDidChange() {
    const Kind kind = chosenKind();
    m_ui->icTimeLabel->setVisible(kind == Kind::ICTime);
    m_ui->oICTime->setVisible(kind == Kind::ICTime);
    m_ui->lunarDayLabel->setVisible(kind == Kind::LunarDay);
    m_ui->oLunarDay->setVisible(kind == Kind::LunarDay);
    clearProblem();
}

alertController::Reading alertController::alertFromControls() const {
    Reading reading;
    Event event{chosenKind(), 0, 1};
    if (event.kind == Kind::ICTime) {
        const KestmoorEvents::Parsed parsed = icTimeEvent(m_ui->oICTime->text());
        if (!parsed.event) {
            reading.problem = icTimeProblem(m_ui->oICTime->text());
            reading.field = m_ui->oICTime;
            return reading;
        }
        event = *parsed.event;
    } else if (event.kind == Kind::LunarDay) {
        if (!m_ui->oLunarDay->hasAcceptableInput()) {
            reading.problem = text(kLunarDayProblem);
            reading.field = m_ui->oLunarDay;
            return reading;
        }
        event.lunarDay = m_ui->oLunarDay->value();
    }
    if (!m_ui->oLead->hasAcceptableInput()) {
        reading.problem = text(kLeadProblem).arg(TNDAlertRecord::kMaxLeadMinutes);
        reading.field = m_ui->oLead;
        return reading;
    }
    reading.record = TNDAlertRecord(event, m_ui->oLead->value(), m_ui->oEvery->isChecked(),
                                    m_ui->oEnabled->isChecked(), m_ui->oNote->text());
    return reading;
}

void alertController::showAlertInControls(const TNDAlertRecord &record) {
    const Event event = record.event();
    m_ui->oEvent->setCurrentIndex(m_ui->oEvent->findData(int(event.kind)));
    m_ui->oICTime->setText(icTimeText(event.kind == Kind::ICTime ? event.minuteOfDay : kDefaultICMinute));
    m_ui->oLunarDay->setValue(event.kind == Kind::LunarDay ? event.lunarDay : kDefaultLunarDay);
    m_ui->oLead->setValue(record.leadMinutes());
    (record.repeats() ? m_ui->oEvery : m_ui->oOnce)->setChecked(true);
    m_ui->oEnabled->setChecked(record.enabled());
    m_ui->oNote->setText(record.note());
    eventDidChange();
}

void alertController::showDefaultsInControls() {
    m_ui->oEvent->setCurrentIndex(0);
    m_ui->oICTime->setText(icTimeText(kDefaultICMinute));
    m_ui->oLunarDay->setValue(kDefaultLunarDay);
    m_ui->oLead->setValue(kDefaultLead);
    m_ui->oEvery->setChecked(true);
    m_ui->oEnabled->setChecked(true);
    m_ui->oNote->clear();
    eventDidChange();
}

// The reason on the status line; the field gets the keyboard, its text the colour of a problem and its
// description the reason, for a screen reader.
void alertController::markProblem(QWidget *field, const QString &status) {
    clearProblem();
    setStatus(status);
    if (!field)
        return;
    field->setProperty("plainDescription", field->accessibleDescription());
    field->setAccessibleDescription(status);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, kProblemColor);
    field->setPalette(palette);
    field->setFocus(Qt::OtherFocusReason);
}

void alertController::clearProblem() {
    for (QWidget *field : {static_cast<QWidget *>(m_ui->oICTime), static_cast<QWidget *>(m_ui->oLunarDay),
                           static_cast<QWidget *>(m_ui->oLead)}) {
        const QVariant plain = field->property("plainDescription");
        if (!plain.isValid())
            continue;
        field->setAccessibleDescription(plain.toString());
        field->setProperty("plainDescription", QVariant());
        field->setPalette(QPalette());
        setStatus({});
    }
}

void alertController::setStatus(const QString &status) {
    m_ui->alertStatusLine->setText(status);
    m_ui->alertStatusLine->setToolTip(status);
}

QString alertController::statusText() const {
    return m_ui->alertStatusLine->text();
}

alertController::Row alertController::rowFromStored(const QVariant &stored) {
    Row row;
    row.stored = stored;
    if (stored.typeId() != QMetaType::QVariantMap) {
        row.problem = text(kNotAnAlertProblem).arg(PropertyList::kindOf(stored));
        return row;
    }
    TNDAlertRecord::Reading reading = TNDAlertRecord::fromMap(stored.toMap());
    row.record = std::move(reading.record);
    row.problem = reading.problem;
    return row;
}

void alertController::loadAlertArray() {
    m_rows.clear();
    const QVariant stored = UserDefaults::standardUserDefaults().objectForKey(text(TND::kAlertArrayKey));
    if (!stored.isValid())
        return;
    // What is not a list is still the user's: it stays, as one entry that cannot be read, until it is
    // changed or deleted.
    if (stored.typeId() != QMetaType::QVariantList) {
        const QString kind = PropertyList::kindOf(stored);
        qWarning(kStoredListKeptMessage, TND::kAlertArrayKey, qPrintable(kind));
        Row row;
        row.stored = stored;
        row.problem = text(kStoredListUnusableProblem).arg(text(TND::kAlertArrayKey), kind);
        m_rows.append(row);
        return;
    }
    const QVariantList entries = stored.toList();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        m_rows.append(rowFromStored(entries[i]));
        if (!m_rows.last().record)
            qWarning(kStoredEntryKeptMessage, TND::kAlertArrayKey, qlonglong(i),
                     qPrintable(m_rows.last().problem));
    }
}

QVariantList alertController::storedAlertArray() const {
    QVariantList list;
    list.reserve(m_rows.size());
    for (const Row &row : m_rows)
        list.append(row.stored);
    return list;
}

std::optional<qsizetype> alertController::applyEdit(QVariantList &list, const Edit &edit) {
    if (edit.kind == Edit::Kind::Add) {
        if (list.size() >= TND::kMaxAlerts)
            return std::nullopt;
        list.append(edit.after);
        return list.size() - 1;
    }
    const std::optional<qsizetype> at = entryIndex(list, edit.index, edit.before);
    if (!at)
        return std::nullopt;
    if (edit.kind == Edit::Kind::Change)
        list[*at] = edit.after;
    else
        list.removeAt(*at);
    return at;
}

bool alertController::saveAlerts() {
    if (m_pending.isEmpty())
        return false;
    // The edits go to the list the file holds now, which the companion may have changed since it was read.
    QVariantList list;
    std::optional<qsizetype> at;
    std::optional<Edit::Kind> refused;
    bool applied = false;
    const UserDefaults::WriteOutcome outcome = UserDefaults::standardUserDefaults().writeBack(
        [&](QVariantMap &settings) {
            const QVariant stored = settings.value(text(TND::kAlertArrayKey));
            // Read as loadAlertArray reads it: what is not a list is one entry.
            if (stored.typeId() == QMetaType::QVariantList)
                list = stored.toList();
            else
                list = stored.isValid() ? QVariantList{stored} : QVariantList();
            applied = false;
            refused.reset();
            for (const Edit &edit : std::as_const(m_pending)) {
                at = applyEdit(list, edit);
                if (at)
                    applied = true;
                else
                    refused = edit.kind;
            }
            if (applied)
                settings.insert(text(TND::kAlertArrayKey), list);
        },
        UserDefaults::WriteMode::CreateFile);
    if (outcome != UserDefaults::WriteOutcome::Written)
        return false;
    const Edit last = m_pending.last();
    m_pending.clear();
    if (sameEntry(list, storedAlertArray()))
        return applied;
    // The file's list was changed elsewhere: the table shows what it holds now, the edit's row selected. An
    // edit refused leaves no row selected and the controls as the user filled them, so nothing typed is
    // lost and no press of Change can put the user's values on another alert, or the former on/off back.
    if (refused)
        showFileListKeepingControls();
    else
        showFileList(at ? int(*at) : last.kind == Edit::Kind::Add ? -1 : last.index);
    if (refused == Edit::Kind::Add)
        setStatus(text(kFullNowStatus).arg(TND::kMaxAlerts));
    else if (refused)
        setStatus(
            text(kGoneElsewhereStatus).arg(text(*refused == Edit::Kind::Change ? kNotChanged : kNotDeleted)));
    return applied;
}

void alertController::showFileListKeepingControls() {
    loadAlertArray();
    refreshNextMoments();
    m_reloading = true;
    m_ui->oAlertTable->clearSelection();
    m_reloading = false;
    m_ui->oAlertChange->setEnabled(false);
    m_ui->oAlertDelete->setEnabled(false);
}

void alertController::showFileList(int row) {
    loadAlertArray();
    refreshNextMoments();
    row = std::min(row, int(m_rows.size()) - 1);
    m_reloading = true;
    if (row >= 0)
        selectRow(row);
    else
        m_ui->oAlertTable->clearSelection();
    m_reloading = false;
    tableViewSelectionDidChange();
}

bool alertController::writeAndAnnounce() {
    const bool changed = saveAlerts();
    if (!m_pending.isEmpty()) {
        setStatus(text(kNotWrittenStatus));
        return false;
    }
    if (statusText() == text(kNotWrittenStatus))
        setStatus({});
    if (changed)
        DistributedNotificationCenter::defaultCenter().post(text(TND::kAlertsChangedNote));
    return true;
}

void alertController::alertsChanged() {
    // Edits the file could not take are still the user's latest: they go to the list it holds now.
    if (!m_pending.isEmpty()) {
        writeAndAnnounce();
        return;
    }
    QVariant stored = UserDefaults::standardUserDefaults().objectForKey(text(TND::kAlertArrayKey));
    if (!stored.isValid())
        stored = QVariantList();
    // Compared as the file writes them, so that 1 and true, or an integer and a real, stay apart.
    if (PropertyList::toXml(stored) == PropertyList::toXml(storedAlertArray()))
        return;
    const int row = selectedRow();
    const QVariant before = row >= 0 && row < m_rows.size() ? m_rows[row].stored : QVariant();
    loadAlertArray();
    refreshNextMoments();
    // The selected row stays selected while it is there. The controls show its entry anew only when that
    // entry changed (a "once" alert turned off), so that what the user is typing stays otherwise.
    if (row >= 0 && row < m_rows.size()) {
        if (PropertyList::toXml(m_rows[row].stored) != PropertyList::toXml(before))
            tableViewSelectionDidChange();
        return;
    }
    m_reloading = true;
    m_ui->oAlertTable->clearSelection();
    m_reloading = false;
    tableViewSelectionDidChange();
}

void alertController::refreshNextMoments() {
    if (!m_clock)
        return;
    const double now = Clock::now();
    const KestmoorCalendar::Corrections corrections{m_clock->daylightSavings(), m_clock->icSecondsOffset()};
    m_refreshedAt = now;
    m_earliest.reset();
    for (Row &row : m_rows) {
        row.nextAlert.reset();
        if (!row.record || !row.record->enabled())
            continue;
        const double moment = row.record->nextDue(now, corrections).alertMoment;
        row.nextAlert = moment;
        if (moment > now && (!m_earliest || moment < *m_earliest))
            m_earliest = moment;
    }
    reloadData();
}

void alertController::tick() {
    const double now = Clock::now();
    if ((m_earliest && now >= *m_earliest) || now < m_refreshedAt)
        refreshNextMoments();
}

void alertController::aAdd() {
    if (m_rows.size() >= TND::kMaxAlerts) {
        AlertPanel::run(text(kListFullTitle), text(kListFullMessage).arg(TND::kMaxAlerts),
                        text(kListFullButton));
        return;
    }
    const Reading reading = alertFromControls();
    if (!reading.record) {
        markProblem(reading.field, text(kNotAddedStatus).arg(reading.problem));
        return;
    }
    clearProblem();
    setStatus({});
    Row row;
    row.stored = reading.record->toMap();
    row.record = reading.record;
    m_rows.append(row);
    m_pending.append(Edit{Edit::Kind::Add, int(m_rows.size()) - 1, {}, row.stored});
    refreshNextMoments();
    selectRow(int(m_rows.size()) - 1);
    writeAndAnnounce();
}

void alertController::aChange() {
    const int row = selectedRow();
    if (row < 0 || row >= m_rows.size())
        return;
    const Reading reading = alertFromControls();
    if (!reading.record) {
        markProblem(reading.field, text(kNotChangedStatus).arg(reading.problem));
        return;
    }
    clearProblem();
    setStatus({});
    // The entry keeps whatever else it holds (keys a later version, or the user, put there).
    QVariantMap entry;
    if (m_rows[row].stored.typeId() == QMetaType::QVariantMap)
        entry = m_rows[row].stored.toMap();
    const QVariantMap alert = reading.record->toMap();
    for (auto key = alert.cbegin(); key != alert.cend(); ++key)
        entry.insert(key.key(), key.value());
    m_pending.append(Edit{Edit::Kind::Change, row, m_rows[row].stored, entry});
    m_rows[row].stored = entry;
    m_rows[row].record = reading.record;
    m_rows[row].problem.clear();
    refreshNextMoments();
    writeAndAnnounce();
}

void alertController::aDelete() {
    const int row = selectedRow();
    if (row < 0 || row >= m_rows.size())
        return;
    m_pending.append(Edit{Edit::Kind::Delete, row, m_rows[row].stored, {}});
    m_rows.removeAt(row);
    refreshNextMoments();
    if (selectedRow() < 0 && !m_rows.isEmpty()) {
        m_reloading = true;
        selectRow(int(m_rows.size()) - 1);
        m_reloading = false;
    }
    // The selection may stay on the same row, which now holds the next alert: the controls show that one,
    // so that a Change never writes the deleted alert's values over it.
    tableViewSelectionDidChange();
    writeAndAnnounce();
}

void alertController::tableViewSelectionDidChange() {
    const int row = selectedRow();
    const bool selected = row >= 0 && row < m_rows.size();
    m_ui->oAlertChange->setEnabled(selected);
    m_ui->oAlertDelete->setEnabled(selected);
    clearProblem();
    if (selected && m_rows[row].record) {
        showAlertInControls(*m_rows[row].record);
        setStatus({});
        return;
    }
    // Nothing selected, or an entry that cannot be read: the defaults, the row still deletable and
    // changeable into an alert that reads.
    showDefaultsInControls();
    setStatus(selected ? text(kUnreadableStatus).arg(row + 1).arg(m_rows[row].problem) : QString());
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
    refreshNextMoments();
    if (m_clock)
        m_tick.start();
}

void alertController::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_tick.stop();
}

int alertController::selectedRow() const {
    const QModelIndexList rows = m_ui->oAlertTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void alertController::selectRow(int row) {
    m_ui->oAlertTable->selectRow(row);
}

void alertController::reloadData() {
    m_reloading = true;
    QTableWidget *table = m_ui->oAlertTable;
    table->setRowCount(numberOfRows());
    const QString format = TNDClockTexts::userOOCFormat();
    for (int row = 0; row < table->rowCount(); ++row)
        fillRow(row, format);
    m_reloading = false;
}

void alertController::fillRow(int row, const QString &oocFormat) {
    QTableWidget *table = m_ui->oAlertTable;
    const Row &entry = m_rows[row];
    QStringList cells;
    if (entry.record) {
        const TNDAlertRecord &record = *entry.record;
        cells << record.eventTitle() << text(kLeadText).arg(record.leadMinutes())
              << text(record.repeats() ? kEveryText : kOnceText)
              << text(record.enabled() ? kOnText : kOffText)
              << (entry.nextAlert ? m_clock->oocTextWithFormat(oocFormat, *entry.nextAlert) : QString());
    } else {
        cells << text(kUnreadableText) << QString() << QString() << QString() << QString();
    }
    for (int column = 0; column < table->columnCount(); ++column) {
        QTableWidgetItem *item = table->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table->setItem(row, column, item);
        }
        item->setText(cells.value(column));
        item->setToolTip(entry.record ? entry.record->note() : entry.problem);
    }
}
