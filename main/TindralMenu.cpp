// TindralMenu: the companion in the desktop's status area, with Kestmoor's clock as its title.
#include "core/TNDSettings.h"
#include "menu/menuController.h"
#include "platform/bus/SingleInstance.h"
#include "platform/desktop/DesktopStart.h"
#include "platform/desktop/MessagePrefix.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/desktop/Translations.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

const char kServiceName[] = "org.tindral.TindralMenu";

const char kHelp[] = QT_TRANSLATE_NOOP("TindralMenu", R"(Usage: TindralMenu [--help | --version]
Kestmoor's clock in the desktop's status area, with a menu of the day's events, and the countdown timers'
windows near the top right corner of the screen. Tindral starts it, and it starts at login once it has run.

  -h, --help    say this and leave
  --version     say the version and leave

In a Wayland session it runs through XWayland, where it can place its timer windows and keep them above the
others, a full-screen game's included. Set QT_QPA_PLATFORM (such as QT_QPA_PLATFORM=wayland) to choose Qt's
platform yourself; on Wayland the desktop places the timer windows, and you move one by dragging it.
)");

} // namespace

int main(int argc, char *argv[]) {
    // Every line on standard error says it is TindralMenu's, Qt's own warnings included.
    MessagePrefix::install(QStringLiteral("TindralMenu"));
    // --help is answered before the application exists, and so before its translations are installed.
    const QString help = DesktopStart::asksForHelp(argc, argv)
                             ? Translations::beforeStart("TindralMenu", kHelp, TNDSettings::language())
                             : QString::fromUtf8(kHelp);
    DesktopStart start(argc, argv,
                       {QStringLiteral("TindralMenu"), QStringLiteral(TINDRAL_VERSION), help,
                        DisplayPlatform::Preference::X11First,
                        QStringLiteral("where the desktop places the timer windows; drag one to move it")});
    if (const std::optional<int> status = start.exitStatus())
        return *status;
    QApplication app(argc, argv);
    start.applicationStarted(QGuiApplication::platformName());
    QApplication::setApplicationName(QStringLiteral("TindralMenu"));
    QApplication::setApplicationVersion(QStringLiteral(TINDRAL_VERSION));
    // The language of the settings file, else the desktop's; a change in Preferences counts from the next
    // start.
    Translations::install(TNDSettings::language());
    // The companion has no window of its own: closing a timer window or an alert must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    TerminationSignals::quitOnTermination();

    // A second start (a login item and a launch from Tindral at once) hands over to the running companion,
    // which announces itself again, and leaves.
    SingleInstance instance(QString::fromLatin1(kServiceName));
    if (instance.claim() == SingleInstance::Claim::AlreadyRunning)
        return 0;

    menuController controller;
    QObject::connect(&instance, &SingleInstance::activationRequested, &controller, &menuController::announce);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &controller,
                     &menuController::applicationWillTerminate);
    controller.awakeFromNib();
    return QApplication::exec();
}
