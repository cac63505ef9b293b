// Tindral: the main window with the toolbar of panes. One copy runs at a time; a second start brings the
// running window to the front and leaves.
#include "app/ApplicationDeligate.h"
#include "core/TNDContract.h"
#include "core/TNDSettings.h"
#include "platform/bus/SingleInstance.h"
#include "platform/desktop/DesktopStart.h"
#include "platform/desktop/MessagePrefix.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/desktop/Translations.h"
#include "platform/settings/UserDefaults.h"

#include <QApplication>
#include <QCoreApplication>

namespace {
const char kServiceName[] = "org.tindral.Tindral";
const char kDesktopFileName[] = "org.tindral.Tindral";

const char kHelp[] =
    QT_TRANSLATE_NOOP("Tindral", R"(Usage: Tindral [--timers | --timer ROW | --alerts] [--help | --version]
Kestmoor's clock in a window: the date and time, the sun, the moon, the zodiac and the Coliseum, a season's
calendar, countdown timers, alerts at in-game events, conversions between real and in-game time.

  --timers      open on the Timers/Alerts pane, at the timers
  --timer ROW   the same, with the timer at ROW of the list (0 the first) selected
  --alerts      open on the Timers/Alerts pane, at the alerts
  -h, --help    say this and leave
  --version     say the version and leave

One Tindral runs at a time: a second start brings the running window to the front. Tindral takes the
desktop's own platform (Wayland in a Wayland session); set QT_QPA_PLATFORM to choose another.
)");

} // namespace

int main(int argc, char *argv[]) {
    // Every line on standard error says it is Tindral's, Qt's own warnings included.
    MessagePrefix::install(QStringLiteral("Tindral"));
    // --help is answered before the application exists, and so before its translations are installed.
    const QString help = DesktopStart::asksForHelp(argc, argv)
                             ? Translations::beforeStart("Tindral", kHelp, TNDSettings::language())
                             : QString::fromUtf8(kHelp);
    DesktopStart start(argc, argv,
                       {QStringLiteral("Tindral"), QStringLiteral(TINDRAL_VERSION), help,
                        DisplayPlatform::Preference::NativeFirst, QString()});
    if (const std::optional<int> status = start.exitStatus())
        return *status;
    QApplication app(argc, argv);
    start.applicationStarted(QGuiApplication::platformName());
    QApplication::setApplicationName(QStringLiteral("Tindral"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tindral"));
    QApplication::setApplicationVersion(QStringLiteral(TINDRAL_VERSION));
    // The language of the settings file, else the desktop's; a change in Preferences counts from the next
    // start.
    Translations::install(TNDSettings::language());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    TerminationSignals::quitOnTermination();

    SingleInstance instance(QString::fromLatin1(kServiceName));
    if (instance.claim() == SingleInstance::Claim::AlreadyRunning)
        return 0;

    ApplicationDeligate delegate(UserDefaults::standardUserDefaults());
    QObject::connect(&instance, &SingleInstance::activationRequested, &delegate,
                     &ApplicationDeligate::bringToFront);
    delegate.awakeFromNib();
    delegate.applicationWillFinishLaunching();
    // Started for a click on the notification of a timer's end, or of an alert.
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype timer = arguments.indexOf(QString::fromLatin1(TND::kShowTimerArgument));
    bool isRow = false;
    const qint64 row = timer >= 0 ? arguments.value(timer + 1).toLongLong(&isRow) : 0;
    if (isRow)
        delegate.showTimer(row);
    else if (arguments.contains(QString::fromLatin1(TND::kShowTimersArgument)) || timer >= 0)
        delegate.showTimers();
    else if (QCoreApplication::arguments().contains(QString::fromLatin1(TND::kShowAlertsArgument)))
        delegate.showAlerts();
    return QApplication::exec();
}
