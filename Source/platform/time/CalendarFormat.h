#pragma once

#include <QString>

#include <optional>

// Writes a moment by the %-tokens of a calendar format, in the computer's local time zone (TZ is honoured).
//
// Tokens: %% %a %A %b %B %c %d %e %F (milliseconds, 000-999) %H %I %j %m %M %p %S %w %x %X %y %Y %Z %z and
// the unpadded %1H %1I %1d %1m. Names are the English ones. Any other sequence is copied as it stands.
namespace CalendarFormat {

QString expand(const QString &format, double secondsSince1970);

// The format as the display format of a Qt date and time field (QDateTimeEdit), which shows a moment by it
// and reads typing back by it. Nothing when the format holds what such a field cannot show or read back (%j,
// %Z, %c, ..., an apostrophe), or the 12-hour clock's hour without the designator (or the designator alone).
// Letters outside the tokens are quoted, since the field reads letters as its own tokens. %y is shown with
// all four digits: two could not tell 1999 from 2099.
std::optional<QString> dateTimeFieldFormat(const QString &format);

} // namespace CalendarFormat
