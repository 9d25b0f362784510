#include "widgets/helpers/DateCalendar.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Strings.h"

namespace DateCalendar {

DateComponents components(const QDateTime& date) {
    using C = Calendar;
    return C::current().components(C::Year | C::Month | C::Day | C::Hour | C::Minute | C::Second, date);
}

QDateTime ymdDate(const QDateTime& date) {
    // Not a "yyyy-MM-dd" text read back: that names a wall time that does not
    // exist on a day whose midnight is skipped.
    return Calendar::current().startOfDay(date);
}

bool calWithValue(const QDateTime& date, qint64 v) {
    // Some 27000 years of days; beyond, no date matches.
    constexpr qint64 kLimit = 10'000'000;
    if (!date.isValid() || v > kLimit || v < -kLimit) return false;
    // Calendar days, not fixed ones: a 23 or 25 h day still counts one.
    const Calendar calendar = Calendar::current();
    DateComponents days;
    days.day = int(v);
    return calendar.isSameDay(calendar.adding(days, ymdDate(date)), Clock::wallNow());
}

bool isYesToday(const QDateTime& date) {
    return calWithValue(date, 1);
}

QString timestamp(const QDateTime& date) {
    if (!date.isValid()) return QString();
    return Strings::format("%.0f", double(date.toMSecsSinceEpoch()) / 1000.0);
}

DateComponents dateComponents(Calendar::Units units, const QDateTime& from, const QDateTime& to) {
    return Calendar::current().difference(units, from, to);
}

}  // namespace DateCalendar
