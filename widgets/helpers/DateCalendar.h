#pragma once

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateComponents.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

// A second, smaller set of date helpers: calendar fields, the start of a day,
// "so many days ago" and a seconds timestamp. Same rules as DateExtension (the
// device's calendar, zone and locale at the call; now is Clock::wallNow();
// an invalid date answers false, empty or null). Its isToday and isThisYear
// answer as DateExtension's, which are the ones kept.
namespace DateCalendar {

// Year, month, day, hour, minute and second in the current calendar.
DateComponents components(const QDateTime& date);
// The first moment of the date's day: 00:00, or the first wall time that
// exists where a daylight-saving change skips midnight.
QDateTime ymdDate(const QDateTime& date);
// True when the date's calendar day lies v days before today (0 today, 1
// yesterday, -1 tomorrow), across month and year ends too.
bool calWithValue(const QDateTime& date, qint64 v);
// calWithValue 1.
bool isYesToday(const QDateTime& date);
// Seconds since 1970, rounded to a whole number ("%.0f"); null for an invalid date.
QString timestamp(const QDateTime& date);
// The current calendar's amounts of `units` from `from` to `to`.
DateComponents dateComponents(Calendar::Units units, const QDateTime& from, const QDateTime& to);

}  // namespace DateCalendar
