// tindral-clock: Kestmoor's clock on the command line, and commands for scripts and support.
#include "tools/commandLine.h"

#include <QCoreApplication>

#include <clocale>

int main(int argc, char *argv[]) {
    const QStringList arguments = CommandLine::arguments(argc, argv);
    if (!CommandLine::needsApplication(arguments)) {
        // The user's locale, as the application object would set it: the formats it gives.
        std::setlocale(LC_ALL, "");
        // The translations only once there is something to say to a person: help, a refusal.
        return CommandLine::run(arguments, CommandLine::LoadTranslations::WhenSpeaking);
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tindral-clock"));
    return CommandLine::run(arguments, CommandLine::LoadTranslations::Now);
}
