#include "platform/time/LocalTime.h"

#include <algorithm>
#include <cstdlib>

namespace LocalTime {

namespace {

constexpr qint64 kMSecsPerDay = 86400000;

} // namespace

QList<QDateTime> momentsOf(const QDate &date, const QTime &time) {
    if (!date.isValid() || !time.isValid())
        return {};
    // The reading taken as if it were UTC: every moment that shows it lies within a day of this.
    const qint64 wall =
        (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * kMSecsPerDay + time.msecsSinceStartOfDay();
    // The local offsets a day before and after are the ones a change of the clock moves between.
    QList<int> offsets;
    for (const qint64 near : {wall - kMSecsPerDay, wall, wall + kMSecsPerDay}) {
        const int offset = QDateTime::fromMSecsSinceEpoch(near, Qt::LocalTime).offsetFromUtc();
        if (!offsets.contains(offset))
            offsets << offset;
    }
    QList<QDateTime> moments;
    for (const int offset : offsets) {
        const QDateTime moment = QDateTime::fromMSecsSinceEpoch(wall - qint64(offset) * 1000, Qt::LocalTime);
        if (moment.date() == date && moment.time() == time && moment.offsetFromUtc() == offset)
            moments << moment;
    }
    std::sort(moments.begin(), moments.end(), [](const QDateTime &a, const QDateTime &b) {
        return a.toMSecsSinceEpoch() < b.toMSecsSinceEpoch();
    });
    return moments;
}

QString offsetText(int secondsAheadOfUtc) {
    const int minutes = std::abs(secondsAheadOfUtc) / 60;
    return QString::asprintf("%c%02d:%02d", secondsAheadOfUtc < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

} // namespace LocalTime
