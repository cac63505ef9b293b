// Tindral: the main window with the toolbar of panes. One copy runs at a time; a second start brings the
// running window to the front and leaves.
#include "app/ApplicationDeligate.h"
#include "core/TNDContract.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/UserDefaults.h"

#include <QApplication>

namespace {
const char kServiceName[] = "org.tindral.Tindral";
const char kDesktopFileName[] = "org.tindral.Tindral";
} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tindral"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tindral"));
    QApplication::setApplicationVersion(QStringLiteral(TINDRAL_VERSION));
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
    if (QCoreApplication::arguments().contains(QString::fromLatin1(TND::kShowTimersArgument)))
        delegate.showTimers();
    else if (QCoreApplication::arguments().contains(QString::fromLatin1(TND::kShowAlertsArgument)))
        delegate.showAlerts();
    return QApplication::exec();
}
