#pragma once

#include "platform/foundation/DateComponents.h"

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
// Now plus or minus n fixed days, hours or minutes. A count beyond what a date
// can hold gives an invalid date.
QDateTime dateWithDaysFromNow(qint64 n);
QDateTime dateTomorrow();
QDateTime dateYesterday();
QDateTime dateWithHoursFromNow(qint64 n);
QDateTime dateWithHoursBeforeNow(qint64 n);
QDateTime dateWithMinutesFromNow(qint64 n);
QDateTime dateWithMinutesBeforeNow(qint64 n);

// The date plus or minus n x 86400, 3600 or 60 s; invalid in, invalid out.
QDateTime dateByAddingDays(const QDateTime& date, qint64 n);
QDateTime dateBySubtractingDays(const QDateTime& date, qint64 n);
QDateTime dateByAddingHours(const QDateTime& date, qint64 n);
QDateTime dateBySubtractingHours(const QDateTime& date, qint64 n);
QDateTime dateByAddingMinutes(const QDateTime& date, qint64 n);
QDateTime dateBySubtractingMinutes(const QDateTime& date, qint64 n);

// Equal year, month and day in the current calendar.
bool isEqualToDateIgnoringTime(const QDateTime& date, const QDateTime& other);
bool isToday(const QDateTime& date);
// The calendar day of now plus or minus 86400 s.
bool isTomorrow(const QDateTime& date);
bool isYesterday(const QDateTime& date);
// Equal week-of-year numbers and less than 604800 s apart (so the same week
// number of another year is not this week, and neither is the week before
// even when an hour away).
bool isSameWeekAsDate(const QDateTime& date, const QDateTime& other);
bool isThisWeek(const QDateTime& date);
// isSameWeekAsDate with now plus or minus 604800 s.
bool isNextWeek(const QDateTime& date);
bool isLastWeek(const QDateTime& date);
// Equal month and year.
bool isSameMonthAsDate(const QDateTime& date, const QDateTime& other);
bool isThisMonth(const QDateTime& date);
bool isSameYearAsDate(const QDateTime& date, const QDateTime& other);
bool isThisYear(const QDateTime& date);
// The year after (before) now's year.
bool isNextYear(const QDateTime& date);
bool isLastYear(const QDateTime& date);
// Later (earlier) than now.
bool isInFuture(const QDateTime& date);
bool isInPast(const QDateTime& date);
// Saturday or Sunday; any other day. Both false for an invalid date.
bool isTypicallyWeekend(const QDateTime& date);
bool isTypicallyWorkday(const QDateTime& date);
// Strictly earlier / later; false when either date is invalid.
bool isEarlierThanDate(const QDateTime& date, const QDateTime& other);
bool isLaterThanDate(const QDateTime& date, const QDateTime& other);

// The first moment of the date's day (01:00 where midnight is skipped by a
// daylight-saving change); invalid in, invalid out.
QDateTime dateAtStartOfDay(const QDateTime& date);
// The calendar amounts from `other` to `date` (year, month, week, day, hour,
// minute, second; negative when `date` is earlier). All empty for an invalid date.
DateComponents componentsWithOffsetFromDate(const QDateTime& date, const QDateTime& other);

// (date - other), or (other - date) for the Before forms, in whole minutes,
// hours or days of fixed length, truncated toward zero; 0 for an invalid date.
qint64 minutesAfterDate(const QDateTime& date, const QDateTime& other);
qint64 minutesBeforeDate(const QDateTime& date, const QDateTime& other);
qint64 hoursAfterDate(const QDateTime& date, const QDateTime& other);
qint64 hoursBeforeDate(const QDateTime& date, const QDateTime& other);
qint64 daysAfterDate(const QDateTime& date, const QDateTime& other);
qint64 daysBeforeDate(const QDateTime& date, const QDateTime& other);
// Whole Gregorian calendar days from `date` to `other` (wall-clock days, so a
// 23 h day across a daylight-saving change still counts); 0 for an invalid date.
qint64 distanceInDaysToDate(const QDateTime& date, const QDateTime& other);
// The hour (0-23) of now plus half an hour.
int nearestHour();

// One calendar field of the date; 0 for an invalid date. week is the week of
// the year, weekday 1 (Sunday) to 7, nthWeekday the weekday's ordinal in its
// month (the 2nd Tuesday gives 2).
int hour(const QDateTime& date);
int minute(const QDateTime& date);
int seconds(const QDateTime& date);
int day(const QDateTime& date);
int month(const QDateTime& date);
int week(const QDateTime& date);
int weekday(const QDateTime& date);
int nthWeekday(const QDateTime& date);
int year(const QDateTime& date);

// Milliseconds since 1970 (with the fraction QDateTime keeps); 0 for an
// invalid date.
double timeIntervalSince1970InMilliSecond(const QDateTime& date);
// t read as milliseconds since 1970 when above 1400000000, else as seconds.
// So seconds of a time after 13 May 2014 read as milliseconds (a day in
// January 1970). Invalid for a value no date can hold.
QDateTime dateWithTimeIntervalInMilliSecondSince1970(double t);
// formattedTime of that date.
QString formattedTimeFromTimeInterval(qint64 t);
// The date in `format`, by a formatter of the device's zone and locale.
QString DateTansform(const QDateTime& date, const QString& format);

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
