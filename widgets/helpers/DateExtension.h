#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// Calendar tests, day arithmetic and the elapsed and relative-time texts of
// the app. Dates are instants (QDateTime, any zone); every test and text reads
// them with the device's current calendar, zone and locale as they are at the
// call. Durations are fixed second counts (a day is 86400 s, a week 604800 s),
// so day arithmetic ignores daylight-saving changes. "Now" is Clock::wallNow().
//
// An invalid date is "no date": tests answer false, texts are null.
namespace DateExtension {

inline constexpr qint64 kMinute = 60;
inline constexpr qint64 kHour = 3600;
inline constexpr qint64 kDay = 86400;
inline constexpr qint64 kWeek = 604800;
inline constexpr qint64 kMonth30 = 2592000;
inline constexpr qint64 kYear = 31536000;

// The time from `last` to `the` as "hours:minutes:seconds", each part a plain
// "%d" (3:5:9, 100:0:0). Whole seconds, truncated toward zero; a `the` before
// `last` gives negative parts (-1:-1:-5). An invalid date counts as no time
// between them: "0:0:0".
QString intervalFromLastDate(const QDateTime& last, const QDateTime& the);

// Now minus n x 86400 s.
QDateTime dateWithDaysBeforeNow(qint64 n);

// Equal year, month and day in the current calendar.
bool isEqualToDateIgnoringTime(const QDateTime& date, const QDateTime& other);
bool isToday(const QDateTime& date);
// Equal week-of-year numbers and less than 604800 s apart (so the same week
// number of another year is not this week, and neither is the week before
// even when an hour away).
bool isSameWeekAsDate(const QDateTime& date, const QDateTime& other);
bool isThisWeek(const QDateTime& date);
bool isSameYearAsDate(const QDateTime& date, const QDateTime& other);
bool isThisYear(const QDateTime& date);
// Strictly earlier / later; false when either date is invalid.
bool isEarlierThanDate(const QDateTime& date, const QDateTime& other);
bool isLaterThanDate(const QDateTime& date, const QDateTime& other);

// (date - other) in whole hours, truncated toward zero; 0 for an invalid date.
qint64 hoursAfterDate(const QDateTime& date, const QDateTime& other);

// Short relative time: "1分钟内" (under a minute ago, or in the future),
// "%.f分钟前", "%.f小时前", "%.f天前" (under 30 days), "M月d日" (under 365 days),
// else "%.f年前". The counts are rounded half to even, as "%.f" does.
QString timeIntervalDescription(const QDateTime& date);
// Clock-style: today "ah:mm"; the calendar day before "昨天 ah:mm"; within a
// week of days (or later) "EEEE ah:mm"; else "yyyy-MM-dd ah:mm".
QString minuteDescription(const QDateTime& date);
// Dated: "1分钟内", "%d分钟前", "%d小时前" (under 6 h), then "今天 HH:mm",
// "昨天 HH:mm" or "yyyy-MM-dd HH:mm" by calendar day. Yesterday needs day
// starts exactly 86400 s apart, so across a daylight-saving change the full
// date shows instead.
QString formattedDateDescription(const QDateTime& date);
// Chat-style, by whole hours h from the start of today (truncated toward
// zero, so the last hour of yesterday counts as today): 0-24 the time of day
// ("凌晨/上午/下午/晚上hh:mm" on a 12-hour locale, else "HH:mm"), -24..-1
// "昨天HH:mm", anything else "yyyy-MM-dd".
QString formattedTime(const QDateTime& date);

}  // namespace DateExtension
