#include "platform/desktop/MessagePrefix.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>

namespace {

// Set before the program says anything, and read only after; the handler may run on any thread.
QByteArray g_name;

void writeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s: %s\n", g_name.constData(), text.constData());
    std::fflush(stderr);
}

} // namespace

namespace MessagePrefix {

void install(const QString &name) {
    g_name = name.toLocal8Bit();
    qInstallMessageHandler(writeMessage);
}

} // namespace MessagePrefix
