// For tst_MessagePrefix: a program whose display goes away while it runs. It says a warning three times while
// all is well; then its end check finds the display gone, and Qt says the fatal message it says when Xlib
// notices a broken X connection first, which would abort the program.
#include "platform/desktop/MessagePrefix.h"

#include <QCoreApplication>

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    MessagePrefix::install(QStringLiteral("lostDisplayEnd"));
    bool lost = false;
    MessagePrefix::setEndCheck([&lost]() -> std::optional<QString> {
        if (!lost)
            return std::nullopt;
        return QStringLiteral("lost the X display \":7\": the connection to its server broke, so the program "
                              "ends.");
    });
    for (int i = 0; i < 3; ++i)
        qWarning("A notification from :1.%d was refused.", 40 + i);
    lost = true;
    qFatal("The X11 connection broke: I/O error (code 1)");
}
