// tindral-clock: Kestmoor's clock on the command line, and commands for scripts and support.
#include "tools/commandLine.h"

#include <QCoreApplication>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tindral-clock"));
    return CommandLine::run(QCoreApplication::arguments().mid(1));
}
