/*
 * Starts the companion menu app found among the main bundle's resources, checking its path before
 * opening it; when either step fails, it shows an alert with the launcher's status number and
 * returns false.
 */
#include "app/companionLauncher.h"

#include "platform/desktop/AlertPanel.h"
#include "platform/desktop/Bundle.h"
#include "platform/desktop/Launcher.h"

#include <QCoreApplication>
#include <QString>

namespace {

// The texts are only marked for translation here and are translated when shown, through
// launcherText under the same context.
const char kProblemLaunching[] = QT_TRANSLATE_NOOP("companionLauncher", "Problem launching menu");
//: %1 is the error number
const char kProblemFinding[] =
    QT_TRANSLATE_NOOP("companionLauncher", "There was a problem finding the Tindral Menu\nError: %1");
//: %1 is the error number
const char kProblemStarting[] =
    QT_TRANSLATE_NOOP("companionLauncher", "There was a problem launching the Tindral Menu\nError: %1");
//: the only button of the message that the companion could not be started
const char kAhWell[] = QT_TRANSLATE_NOOP("companionLauncher", "Ah well");

const char kCompanionName[] = "TindralMenu";
const char kCompanionType[] = "app";

QString launcherText(const char *source) {
    return QCoreApplication::translate("companionLauncher", source);
}

// Each failure gets one alert: the fixed title, the message with the status in place of %1, and a
// single button.
void tell(const char *message, int status) {
    AlertPanel::run(launcherText(kProblemLaunching), launcherText(message).arg(status),
                    launcherText(kAhWell));
}

} // namespace

bool companionLauncher::launch() {
    const QString path = Bundle::mainBundle().pathForResource(QString::fromLatin1(kCompanionName),
                                                              QString::fromLatin1(kCompanionType));
    // A path that fails the check is reported as a finding problem, apart from a failure to start.
    const int found = Launcher::checkPath(path);
    if (found != Launcher::Success) {
        tell(kProblemFinding, found);
        return false;
    }
    const int started = Launcher::openApplication(path);
    if (started != Launcher::Success) {
        tell(kProblemStarting, started);
        return false;
    }
    return true;
}
