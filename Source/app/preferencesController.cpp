#include "app/preferencesController.h"

#include "app/companionLauncher.h"
#include "app/updateController.h"
#include "core/TNDContract.h"
#include "core/TNDSettings.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/bus/NotificationCenter.h"
#include "platform/desktop/EventSound.h"
#include "platform/desktop/Translations.h"
#include "platform/settings/FileWatch.h"
#include "platform/settings/UserDefaults.h"

#include "ui_preferencesWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QShowEvent>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

QString text(const char *t) {
    return QString::fromUtf8(t);
}

QString translated(const char *source) {
    return QCoreApplication::translate("preferencesController", source);
}

// The entries of a sound pull-down, in the order of the settings' values (TND::kSoundOfTheTheme ...), and
// the text of the file's entry once a file is chosen.
constexpr int kFileEntry = TND::kSoundFile;
constexpr char kChooseFileEntry[] = QT_TRANSLATE_NOOP("preferencesController", "Sound file…");
//: %1 is the sound file's name
constexpr char kChosenFileEntry[] = QT_TRANSLATE_NOOP("preferencesController", "Sound file: %1");
constexpr char kChooseFileTitle[] = QT_TRANSLATE_NOOP("preferencesController", "Choose a Sound");
//: the file dialog's filters: keep the patterns in brackets
constexpr char kSoundFiles[] =
    QT_TRANSLATE_NOOP("preferencesController", "Sounds (*.oga *.ogg *.wav);;All files (*)");
//: the name the desktop's sound mixer shows while a sound is tried
constexpr char kPreviewDescription[] = QT_TRANSLATE_NOOP("preferencesController", "Sound preview");

QString chooseWithDialog(QWidget *parent, const QString &current) {
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    return QFileDialog::getOpenFileName(parent, translated(kChooseFileTitle), folder,
                                        translated(kSoundFiles));
}

preferencesController::SoundFileChooser &soundFileChooser() {
    static preferencesController::SoundFileChooser chooser = chooseWithDialog;
    return chooser;
}

// Whole numbers with an optional sign in the 32-bit range; a lone sign or nothing while the user types.
// Anything else is refused at the keyboard, so that a slip cannot quietly set the offset to 0.
class offsetValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override {
        if (input.isEmpty() || input == QLatin1String("-") || input == QLatin1String("+"))
            return Intermediate;
        const qsizetype start = input[0] == u'-' || input[0] == u'+' ? 1 : 0;
        for (qsizetype i = start; i < input.size(); ++i) {
            if (input[i] < u'0' || input[i] > u'9')
                return Invalid;
        }
        bool ok = false;
        input.toInt(&ok);
        return ok ? Acceptable : Invalid;
    }
};

} // namespace

preferencesController::preferencesController(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::preferencesWindow>()) {
    m_ui->setupUi(this);
    m_showTindralCheckbox = m_ui->showTindralCheckbox;
    m_timerEndNotificationsCheckbox = m_ui->timerEndNotificationsCheckbox;
    m_updateTimerPulldown = m_ui->updateTimerPulldown;
    m_icSecondsOffsetTextField = m_ui->icSecondsOffsetTextField;
    m_icSecondsOffsetTextField->setValidator(new offsetValidator(m_icSecondsOffsetTextField));
    m_timerSoundPulldown = m_ui->timerSoundPulldown;
    m_alertSoundPulldown = m_ui->alertSoundPulldown;
    m_timerKeepsRingingCheckbox = m_ui->timerKeepsRingingCheckbox;
    m_timerEndCriticalCheckbox = m_ui->timerEndCriticalCheckbox;
    m_timerWindowTitlesCheckbox = m_ui->timerWindowTitlesCheckbox;
    m_alertCriticalCheckbox = m_ui->alertCriticalCheckbox;
    m_languagePulldown = m_ui->languagePulldown;
    m_languagePulldown->setItemData(0, QString());
    for (const QString &language : Translations::languages())
        m_languagePulldown->addItem(Translations::nativeName(language), language);
    m_updates = std::make_unique<updateController>(m_ui->checkNowButton, m_ui->oLastVersion, m_ui->oLastDate);

    // Only the user's clicks act: the announcements tick and untick the box without starting anything.
    connect(m_showTindralCheckbox, &QCheckBox::clicked, this, &preferencesController::showTindral);
    connect(m_timerEndNotificationsCheckbox, &QCheckBox::clicked, this,
            &preferencesController::timerEndNotifications);
    connect(m_updateTimerPulldown, &QComboBox::activated, this, &preferencesController::changeUpdateTimer);
    connect(m_timerSoundPulldown, &QComboBox::activated, this, &preferencesController::chooseTimerSound);
    connect(m_alertSoundPulldown, &QComboBox::activated, this, &preferencesController::chooseAlertSound);
    connect(m_timerKeepsRingingCheckbox, &QCheckBox::clicked, this,
            &preferencesController::timerKeepsRinging);
    connect(m_timerEndCriticalCheckbox, &QCheckBox::clicked, this, &preferencesController::timerEndCritical);
    connect(m_timerWindowTitlesCheckbox, &QCheckBox::clicked, this,
            &preferencesController::timerWindowTitles);
    connect(m_alertCriticalCheckbox, &QCheckBox::clicked, this, &preferencesController::alertCritical);
    connect(m_languagePulldown, &QComboBox::activated, this, &preferencesController::chooseLanguage);
    // The offset field acts on Return, which in this window is OK's key: OK applies the offset.
    connect(m_ui->oOkay, &QPushButton::clicked, this, &preferencesController::aOkay);
}

preferencesController::~preferencesController() = default;

void preferencesController::awakeFromNib() {
    if (m_awake)
        return;
    m_awake = true;
    fillFromSettings(false);

    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    center.addObserver(
        text(TND::kTurnedOnNote), [this](const Notification &) { turnedOn(); }, this);
    center.addObserver(
        text(TND::kWentAwayNote), [this](const Notification &) { wentAway(); }, this);
    // Another program or the command line changed a setting: the file says so, and the two that travel on
    // the bus are announced as well. Either way the window reads the file again.
    const auto changed = [this](const Notification &) { settingsChanged(); };
    center.addObserver(text(TND::kUpdateICSecondsOffsetNote), changed, this);
    center.addObserver(text(TND::kUpdateTimerIntervalNote), changed, this);
    if (FileWatch *settings = UserDefaults::standardUserDefaults().fileWatch())
        connect(settings, &FileWatch::changed, this, &preferencesController::settingsChanged);

    m_updates->awakeFromNib();
}

void preferencesController::fillFromSettings(bool keepTyped) {
    m_showTindralCheckbox->setChecked(TNDSettings::showTindralMenu());
    m_timerEndNotificationsCheckbox->setChecked(TNDSettings::timerEndNotifications());
    m_updateTimerPulldown->setCurrentIndex(updateTimerIndexInForce());
    showSound(m_timerSoundPulldown, TNDSettings::timerSound(), TNDSettings::timerSoundFile());
    showSound(m_alertSoundPulldown, TNDSettings::alertSound(), TNDSettings::alertSoundFile());
    m_timerKeepsRingingCheckbox->setChecked(TNDSettings::timerKeepsRinging());
    m_timerEndCriticalCheckbox->setChecked(TNDSettings::timerEndCritical());
    m_timerWindowTitlesCheckbox->setChecked(TNDSettings::timerWindowTitles());
    m_alertCriticalCheckbox->setChecked(TNDSettings::alertCritical());
    showLanguage(TNDSettings::language());
    if (keepTyped && m_icSecondsOffsetTextField->isModified())
        return;
    // The same text is left alone, so that a cursor the user put into the field stays where it is.
    const QString offset = QString::number(TNDSettings::icSecondsOffset());
    if (m_icSecondsOffsetTextField->text() != offset)
        m_icSecondsOffsetTextField->setText(offset);
    m_icSecondsOffsetTextField->setModified(false);
}

int preferencesController::updateTimerIndexInForce() const {
    // The clocks run by the period; the index only remembers the entry chosen. A period set elsewhere
    // (tindral-clock settings set updateTimerInterval 5) is shown by its entry, and by none when no entry
    // has it.
    const TNDSettings::Reading seconds = TNDSettings::inForce(TNDSettings::Key::UpdateTimerInterval);
    if (seconds.outcome != TNDSettings::Outcome::Missing) {
        for (int i = 0; i < m_updateTimerPulldown->count(); ++i) {
            if (intervalForIndex(i) == seconds.number())
                return i;
        }
        return -1;
    }
    // No period stored: the entry last chosen. An index the pull-down does not have leaves none selected.
    const TNDSettings::Reading index = TNDSettings::inForce(TNDSettings::Key::UpdateTimerIndex);
    const bool known =
        index.outcome != TNDSettings::Outcome::Refused && index.number() < m_updateTimerPulldown->count();
    return known ? int(index.number()) : -1;
}

void preferencesController::settingsChanged() {
    // Out of sight the window waits: it reads the settings when it opens.
    if (isVisible())
        fillFromSettings(true);
}

void preferencesController::showEvent(QShowEvent *event) {
    // Opened, not merely uncovered: it starts from the settings in force, and what was typed into it before
    // it was last closed without OK is gone.
    if (!event->spontaneous())
        fillFromSettings(false);
    QDialog::showEvent(event);
}

void preferencesController::runModal() {
    if (isVisible()) {
        // Already running: one modal loop is enough.
        raise();
        activateWindow();
        return;
    }
    exec();
}

bool preferencesController::isTindralMenuRunning() const {
    return m_showTindralCheckbox->isChecked();
}

int preferencesController::intervalForIndex(int index) {
    static constexpr int kSeconds[] = {1, 3, 5, 15};
    if (index < 0 || index >= int(std::size(kSeconds)))
        return 1;
    return kSeconds[index];
}

int preferencesController::leadingInteger(const QString &t) {
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\n'))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    // Past the 32-bit range the value stays at its end, as the digits go on.
    constexpr qint64 kHigh = std::numeric_limits<int>::max();
    constexpr qint64 kLow = -qint64(std::numeric_limits<int>::min());
    const qint64 limit = negative ? kLow : kHigh;
    qint64 value = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
        value = std::min(limit, value * 10 + (t[i].unicode() - u'0'));
    return int(negative ? -value : value);
}

void preferencesController::showTindral() {
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (m_showTindralCheckbox->checkState() == Qt::Checked) {
        if (!companionLauncher::launch()) {
            // The alert has told why; the setting stays as it was.
            m_showTindralCheckbox->setChecked(false);
            return;
        }
        defaults.setIntegerForKey(1, text(TND::kShowTindralMenuKey));
        return;
    }
    DistributedNotificationCenter::defaultCenter().post(text(TND::kGoAwayNote));
    defaults.setIntegerForKey(0, text(TND::kShowTindralMenuKey));
}

void preferencesController::timerEndNotifications() {
    const qint64 on = m_timerEndNotificationsCheckbox->isChecked() ? 1 : 0;
    UserDefaults::standardUserDefaults().setIntegerForKey(on, text(TND::kTimerEndNoticesKey));
}

void preferencesController::setSoundFileChooser(SoundFileChooser chooser) {
    soundFileChooser() = chooser ? std::move(chooser) : SoundFileChooser(chooseWithDialog);
}

void preferencesController::showSound(QComboBox *pulldown, int choice, const QString &file) {
    const bool hasFile = !file.isEmpty();
    pulldown->setItemText(kFileEntry, hasFile ? translated(kChosenFileEntry).arg(QFileInfo(file).fileName())
                                              : translated(kChooseFileEntry));
    pulldown->setItemData(kFileEntry, hasFile ? QVariant(QDir::toNativeSeparators(file)) : QVariant(),
                          Qt::ToolTipRole);
    pulldown->setCurrentIndex(choice);
}

void preferencesController::chooseSound(QComboBox *pulldown, const char *choiceKey, const char *fileKey,
                                        const char *themeSound) {
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const int choice = pulldown->currentIndex();
    QString file = defaults.stringForKey(text(fileKey));
    if (choice == kFileEntry) {
        const QString chosen = soundFileChooser()(this, file);
        if (chosen.isEmpty()) {
            // Cancelled: the sound in force stays, and so does the pull-down.
            fillFromSettings(true);
            return;
        }
        file = chosen;
    }
    defaults.writeBack(
        [&](QVariantMap &settings) {
            settings.insert(text(choiceKey), qint64(choice));
            if (choice == kFileEntry)
                settings.insert(text(fileKey), file);
        },
        UserDefaults::WriteMode::CreateFile);
    showSound(pulldown, choice, file);
    EventSound &sounds = EventSound::shared();
    if (m_preview != 0)
        sounds.cancel(m_preview);
    m_preview = 0;
    if (choice == TND::kNoSound)
        return;
    const EventSound::Sound sound{text(themeSound), choice == kFileEntry ? file : QString()};
    m_preview = sounds.play(sound, translated(kPreviewDescription));
}

void preferencesController::chooseTimerSound() {
    chooseSound(m_timerSoundPulldown, TND::kTimerSoundKey, TND::kTimerSoundFileKey, TND::kTimerThemeSound);
}

void preferencesController::chooseAlertSound() {
    chooseSound(m_alertSoundPulldown, TND::kAlertSoundKey, TND::kAlertSoundFileKey, TND::kAlertThemeSound);
}

void preferencesController::timerKeepsRinging() {
    UserDefaults::standardUserDefaults().setIntegerForKey(m_timerKeepsRingingCheckbox->isChecked() ? 1 : 0,
                                                          text(TND::kTimerKeepsRingingKey));
}

void preferencesController::timerEndCritical() {
    UserDefaults::standardUserDefaults().setIntegerForKey(m_timerEndCriticalCheckbox->isChecked() ? 1 : 0,
                                                          text(TND::kTimerEndCriticalKey));
}

void preferencesController::timerWindowTitles() {
    UserDefaults::standardUserDefaults().setIntegerForKey(m_timerWindowTitlesCheckbox->isChecked() ? 1 : 0,
                                                          text(TND::kTimerWindowTitlesKey));
}

void preferencesController::alertCritical() {
    UserDefaults::standardUserDefaults().setIntegerForKey(m_alertCriticalCheckbox->isChecked() ? 1 : 0,
                                                          text(TND::kAlertCriticalKey));
}

void preferencesController::showLanguage(const QString &chosen) {
    // The first entry, the desktop's language, is stored as an empty text, and stands for any other.
    m_languagePulldown->setCurrentIndex(std::max(0, m_languagePulldown->findData(chosen)));
    // The translations are installed once, at the start: another language waits for the next one.
    m_ui->languageNote->setVisible(Translations::languageFor(chosen) != Translations::inForce());
}

void preferencesController::chooseLanguage() {
    const QString chosen = m_languagePulldown->currentData().toString();
    UserDefaults::standardUserDefaults().setObjectForKey(chosen, text(TND::kLanguageKey));
    showLanguage(chosen);
}

void preferencesController::turnedOn() {
    m_showTindralCheckbox->setChecked(true);
    UserDefaults::standardUserDefaults().setIntegerForKey(1, text(TND::kShowTindralMenuKey));
}

void preferencesController::wentAway() {
    m_showTindralCheckbox->setChecked(false);
    UserDefaults::standardUserDefaults().setIntegerForKey(0, text(TND::kShowTindralMenuKey));
}

void preferencesController::changeUpdateTimer() {
    const int index = m_updateTimerPulldown->currentIndex();
    const int seconds = intervalForIndex(index);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setIntegerForKey(index, text(TND::kUpdateTimerIndexKey));
    defaults.setIntegerForKey(seconds, text(TND::kUpdateTimerIntervalKey));
    announceUpdateTimer(seconds);
}

void preferencesController::announceUpdateTimer(int seconds) {
    const QVariantMap userInfo{{text(TND::kUpdateIntervalInfoKey), seconds}};
    DistributedNotificationCenter::defaultCenter().post(text(TND::kUpdateTimerIntervalNote), userInfo);
    NotificationCenter::defaultCenter().post(text(TND::kUpdateTimerIntervalNote), nullptr, userInfo);
}

void preferencesController::icSecondsOffset() {
    // The field keeps its text as typed; what is in force is its leading integer.
    const int offset = leadingInteger(m_icSecondsOffsetTextField->text());
    UserDefaults::standardUserDefaults().setIntegerForKey(offset, text(TND::kICSecondsOffsetKey));
    m_icSecondsOffsetTextField->setModified(false);
    // What the file now holds: the offset typed, or the one before it when the file could not be written.
    announceICSecondsOffset(TNDSettings::icSecondsOffset());
}

void preferencesController::announceICSecondsOffset(int offset) {
    DistributedNotificationCenter::defaultCenter().post(text(TND::kUpdateICSecondsOffsetNote),
                                                        {{text(TND::kICSecondsOffsetInfoKey), offset}});
}

void preferencesController::aOkay() {
    // Only a typed offset is written: the rest took effect when it was clicked, or is what the settings file
    // holds. Both settings are announced as they are in force now, never as the window last read them.
    if (m_icSecondsOffsetTextField->isModified())
        icSecondsOffset();
    else
        announceICSecondsOffset(TNDSettings::icSecondsOffset());
    announceUpdateTimer(TNDSettings::updateTimerInterval());
    // Hiding the window ends its modal loop.
    accept();
}
