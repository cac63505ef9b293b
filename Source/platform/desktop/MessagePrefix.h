#pragma once

#include <QString>

// Makes every message the program writes through Qt's logging (qWarning and the like, Qt's own included)
// begin with the program's name and ": ", so that a line on standard error says which program said it:
// "TindralMenu: StatusItem: this desktop has no status area". The rest of the line is Qt's own, shaped by
// QT_MESSAGE_PATTERN where that is set. A later call gives a new beginning (tindral-clock names its command
// once it knows it).
namespace MessagePrefix {

void install(const QString &name);

} // namespace MessagePrefix
