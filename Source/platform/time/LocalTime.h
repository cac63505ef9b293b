#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

// A date and time as a person reads them off the computer's local clock (the time zone TZ names, or the
// system's). A change of the clock skips some readings and shows others twice; QDateTime quietly moves the
// first and picks a side of the second, so whatever reads a time a person wrote asks here which moments it
// names.
namespace LocalTime {

// The moments at which the local clock shows `date` `time` (to the millisecond), earliest first, each in
// local time with its offset from UTC: none for a reading a change of the clock skips, two for one a change
// shows twice, one for every other.
QList<QDateTime> momentsOf(const QDate &date, const QTime &time);

// An offset from UTC as the clock's zone is written: +02:00, -05:00, +10:30.
QString offsetText(int secondsAheadOfUtc);

} // namespace LocalTime
