#pragma once

// One run of tindral-clock to its end, for the tests of its commands.

#include "../processSupport.h"

inline ProgramRun
runTindralClock(const QStringList &arguments,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    return runProgram(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), arguments, environment);
}
