/*
 * Implements the DateExtension helpers. File-local pieces supply the shared steps: second
 * differences, a saturating 32-bit conversion, pattern formatting, day starts read back from text,
 * overflow-checked shifts and calendar-field comparisons. The public tests, arithmetic and texts
 * are built from them. Each reading of "now" calls Clock::wallNow() afresh, so a function that
 * reads it several times may see slightly different instants. Calendars and formatters are made
 * anew at each call rather than kept.
 */
#include "widgets/helpers/DateExtension.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Strings.h"

#include <cmath>
#include <limits>
#include <optional>

namespace DateExtension {

namespace {

// (to - from) in seconds, with the millisecond part.
double secondsBetween(const QDateTime& from, const QDateTime& to) {
    // msecsTo gives whole milliseconds, positive when `to` is later; dividing by 1000.0 keeps the
    // fraction, so 1500 ms gives 1.5.
    return double(from.msecsTo(to)) / 1000.0;
}

// Truncated toward zero into 32 bits; values beyond saturate instead of
// wrapping (dates decades apart).
qint32 toInt32(double v) {
    // NaN compares false with everything, so it is caught first and gives 0; the clamps below keep
    // the final cast in range, where converting an out-of-range double to an integer would be
    // undefined (3e9 gives 2147483647).
    if (std::isnan(v)) return 0;
    if (v >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
    if (v <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
    return qint32(v);
}

// Builds a new formatter for every call, so the zone and locale in force at that moment are used.
QString formatted(const QDateTime& date, const char16_t* pattern) {
    return DateFormatter(QString::fromUtf16(pattern)).format(date);
}

// The first moment of the date's day, read back from its "yyyy-MM-dd" text.
std::optional<QDateTime> dayStart(const QDateTime& date) {
    // Formats the date as its local day text and parses that text back. The result is empty when
    // the parse gives nothing.
    const DateFormatter day(QStringLiteral("yyyy-MM-dd"));
    return day.parse(day.format(date));
}

// Seconds from the start of the date's day to the start of today; absent when
// either day cannot be read.
std::optional<qint64> dayGapToToday(const QDateTime& date) {
    // Both ends take the same text round trip, so a plain day apart normally gives 86400. For
    // example, yesterday at 18:00 against today gives a gap of exactly one day.
    const auto then = dayStart(date);
    const auto today = dayStart(Clock::wallNow());
    if (!then || !today) return std::nullopt;
    return then->secsTo(*today);
}

// date +/- n x unit seconds; invalid when the count cannot be a date (beyond
// some 290 million years QDateTime has nothing to give anyway).
QDateTime shifted(const QDateTime& date, qint64 n, qint64 unit, bool minus = false) {
    // The bound keeps n x unit, and that again in milliseconds, within qint64; for days it is
    // 9223372036854775807 / 86400 / 1000 = 106751991167. The sign is applied only after the check,
    // which is symmetric.
    const qint64 limit = std::numeric_limits<qint64>::max() / unit / 1000;
    if (!date.isValid() || n > limit || n < -limit) return QDateTime();
    return date.addSecs((minus ? -n : n) * unit);
}

// Asks a fresh Calendar::current() for one field, so the device's calendar and zone at the call
// decide the value.
int field(Calendar::Unit unit, const QDateTime& date) {
    return Calendar::current().component(unit, date);
}

// (date - other) in whole units, truncated toward zero.
qint64 unitsAfter(const QDateTime& date, const QDateTime& other, qint64 unit) {
    // Integer division truncates toward zero twice, first to whole seconds and then to units.
    // Dates 90 s apart give 1 minute, or -1 when reversed; -3630 s gives -1 hour.
    if (!date.isValid() || !other.isValid()) return 0;
    return other.msecsTo(date) / 1000 / unit;
}

// Only the requested fields are compared, so equal months in different years differ only when Year
// is among the units.
bool sameComponents(Calendar::Units units, const QDateTime& a, const QDateTime& b) {
    if (!a.isValid() || !b.isValid()) return false;
    const Calendar calendar = Calendar::current();
    return calendar.components(units, a) == calendar.components(units, b);
}

}  // namespace

QString intervalFromLastDate(const QDateTime& last, const QDateTime& the) {
    // qint32 matches the "%d" arguments. For 3709 s this gives 3709/3600 = 1, 61 % 60 = 1 and 49,
    // so "1:1:49"; C++ % keeps the dividend's sign, hence negative parts.
    const qint32 t = last.isValid() && the.isValid() ? toInt32(secondsBetween(last, the)) : 0;
    return Strings::format("%d:%d:%d", t / 3600, (t / 60) % 60, t % 60);
}

// The minus flag negates n inside shifted, after the range check.
QDateTime dateWithDaysBeforeNow(qint64 n) {
    return shifted(Clock::wallNow(), n, kDay, true);
}

QDateTime dateWithDaysFromNow(qint64 n) {
    return shifted(Clock::wallNow(), n, kDay);
}

// A fixed 86400 s, not a calendar day, so across a daylight-saving change the clock hour of the
// result moves by one.
QDateTime dateTomorrow() {
    return dateWithDaysFromNow(1);
}

QDateTime dateYesterday() {
    return dateWithDaysBeforeNow(1);
}

QDateTime dateWithHoursFromNow(qint64 n) {
    return shifted(Clock::wallNow(), n, kHour);
}

QDateTime dateWithHoursBeforeNow(qint64 n) {
    return shifted(Clock::wallNow(), n, kHour, true);
}

QDateTime dateWithMinutesFromNow(qint64 n) {
    return shifted(Clock::wallNow(), n, kMinute);
}

QDateTime dateWithMinutesBeforeNow(qint64 n) {
    return shifted(Clock::wallNow(), n, kMinute, true);
}

QDateTime dateByAddingDays(const QDateTime& date, qint64 n) {
    return shifted(date, n, kDay);
}

QDateTime dateBySubtractingDays(const QDateTime& date, qint64 n) {
    return shifted(date, n, kDay, true);
}

QDateTime dateByAddingHours(const QDateTime& date, qint64 n) {
    return shifted(date, n, kHour);
}

QDateTime dateBySubtractingHours(const QDateTime& date, qint64 n) {
    return shifted(date, n, kHour, true);
}

QDateTime dateByAddingMinutes(const QDateTime& date, qint64 n) {
    return shifted(date, n, kMinute);
}

QDateTime dateBySubtractingMinutes(const QDateTime& date, qint64 n) {
    return shifted(date, n, kMinute, true);
}

// Year, month and day must all match; either date invalid gives false inside sameComponents.
bool isEqualToDateIgnoringTime(const QDateTime& date, const QDateTime& other) {
    return sameComponents(Calendar::Year | Calendar::Month | Calendar::Day, date, other);
}

bool isToday(const QDateTime& date) {
    return isEqualToDateIgnoringTime(date, Clock::wallNow());
}

bool isTomorrow(const QDateTime& date) {
    return isEqualToDateIgnoringTime(date, dateTomorrow());
}

bool isYesterday(const QDateTime& date) {
    return isEqualToDateIgnoringTime(date, dateYesterday());
}

bool isSameWeekAsDate(const QDateTime& date, const QDateTime& other) {
    // Week-of-year repeats every year, so the 604800 s bound rules out the same number in another
    // year; invalid dates already stopped at sameComponents, so msecsTo is only reached with valid
    // ones.
    if (!sameComponents(Calendar::WeekOfYear, date, other)) return false;
    // Whole seconds apart, truncated.
    return qAbs(date.msecsTo(other) / 1000) < kWeek;
}

bool isThisWeek(const QDateTime& date) {
    return isSameWeekAsDate(date, Clock::wallNow());
}

bool isNextWeek(const QDateTime& date) {
    // Now moved a fixed week forward, then the same-week test against it.
    return isSameWeekAsDate(date, Clock::wallNow().addSecs(kWeek));
}

bool isLastWeek(const QDateTime& date) {
    return isSameWeekAsDate(date, Clock::wallNow().addSecs(-kWeek));
}

bool isSameMonthAsDate(const QDateTime& date, const QDateTime& other) {
    return sameComponents(Calendar::Year | Calendar::Month, date, other);
}

bool isThisMonth(const QDateTime& date) {
    return isSameMonthAsDate(date, Clock::wallNow());
}

bool isSameYearAsDate(const QDateTime& date, const QDateTime& other) {
    return sameComponents(Calendar::Year, date, other);
}

bool isThisYear(const QDateTime& date) {
    return isSameYearAsDate(date, Clock::wallNow());
}

bool isNextYear(const QDateTime& date) {
    // Validity is checked first so an invalid date never enters the year comparison.
    return date.isValid() && year(date) == year(Clock::wallNow()) + 1;
}

bool isLastYear(const QDateTime& date) {
    return date.isValid() && year(date) + 1 == year(Clock::wallNow());
}

bool isInFuture(const QDateTime& date) {
    return isLaterThanDate(date, Clock::wallNow());
}

bool isInPast(const QDateTime& date) {
    return isEarlierThanDate(date, Clock::wallNow());
}

// Uses the field's 1 (Sunday) to 7 (Saturday) numbering; any other value, as for an invalid date,
// is not a weekend.
bool isTypicallyWeekend(const QDateTime& date) {
    const int w = weekday(date);
    return w == 1 || w == 7;
}

// The explicit check is needed because an invalid date is also not a weekend.
bool isTypicallyWorkday(const QDateTime& date) {
    return date.isValid() && !isTypicallyWeekend(date);
}

// QDateTime compares instants, so dates in different zones order correctly.
bool isEarlierThanDate(const QDateTime& date, const QDateTime& other) {
    return date.isValid() && other.isValid() && date < other;
}

bool isLaterThanDate(const QDateTime& date, const QDateTime& other) {
    return date.isValid() && other.isValid() && date > other;
}

// The calendar's own day start, not the text round trip that dayStart uses.
QDateTime dateAtStartOfDay(const QDateTime& date) {
    return Calendar::current().startOfDay(date);
}

DateComponents componentsWithOffsetFromDate(const QDateTime& date, const QDateTime& other) {
    // `other` is passed as the start, so the amounts run from `other` to `date` and are negative
    // when `date` is earlier.
    return Calendar::current().difference(Calendar::standardUnits(), other, date);
}

qint64 minutesAfterDate(const QDateTime& date, const QDateTime& other) {
    return unitsAfter(date, other, kMinute);
}

qint64 minutesBeforeDate(const QDateTime& date, const QDateTime& other) {
    // Same as minutesAfterDate with the dates swapped.
    return unitsAfter(other, date, kMinute);
}

qint64 hoursAfterDate(const QDateTime& date, const QDateTime& other) {
    return unitsAfter(date, other, kHour);
}

qint64 hoursBeforeDate(const QDateTime& date, const QDateTime& other) {
    return unitsAfter(other, date, kHour);
}

qint64 daysAfterDate(const QDateTime& date, const QDateTime& other) {
    return unitsAfter(date, other, kDay);
}

qint64 daysBeforeDate(const QDateTime& date, const QDateTime& other) {
    return unitsAfter(other, date, kDay);
}

qint64 distanceInDaysToDate(const QDateTime& date, const QDateTime& other) {
    // Uses the Gregorian calendar whatever the device calendar is; an absent day amount gives 0.
    return Calendar::gregorian().difference(Calendar::Day, date, other).day.value_or(0);
}

int nearestHour() {
    // Half an hour is added before taking the hour: 10:29 gives 10, 10:30 gives 11, 23:45 gives 0.
    return hour(Clock::wallNow().addSecs(kHour / 2));
}

int hour(const QDateTime& date) {
    return field(Calendar::Hour, date);
}

int minute(const QDateTime& date) {
    return field(Calendar::Minute, date);
}

int seconds(const QDateTime& date) {
    return field(Calendar::Second, date);
}

int day(const QDateTime& date) {
    return field(Calendar::Day, date);
}

int month(const QDateTime& date) {
    return field(Calendar::Month, date);
}

int week(const QDateTime& date) {
    return field(Calendar::WeekOfYear, date);
}

int weekday(const QDateTime& date) {
    return field(Calendar::Weekday, date);
}

int nthWeekday(const QDateTime& date) {
    return field(Calendar::WeekdayOrdinal, date);
}

int year(const QDateTime& date) {
    return field(Calendar::Year, date);
}

double timeIntervalSince1970InMilliSecond(const QDateTime& date) {
    return date.isValid() ? double(date.toMSecsSinceEpoch()) : 0.0;
}

QDateTime dateWithTimeIntervalInMilliSecondSince1970(double t) {
    // 1700000000 is above the threshold and read as milliseconds; 1000000000 is read as seconds
    // and becomes 1e12 ms.
    const double ms = t > 1.4e9 ? t : t * 1000.0;
    // QDateTime keeps whole milliseconds; some 290 million years either way.
    constexpr double kLimit = 9.2e18;
    // Rejects NaN, infinities and values whose llround would leave the long long range; the result
    // is a UTC instant.
    if (!std::isfinite(ms) || ms > kLimit || ms < -kLimit) return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(std::llround(ms), Qt::UTC);
}

QString formattedTimeFromTimeInterval(qint64 t) {
    // The count goes through the same seconds-or-milliseconds rule.
    return formattedTime(dateWithTimeIntervalInMilliSecondSince1970(double(t)));
}

QString DateTansform(const QDateTime& date, const QString& format) {
    return DateFormatter(format).format(date);
}

QString timeIntervalDescription(const QDateTime& date) {
    if (!date.isValid()) return QString();
    // d is negative for a past date; a future date gives d > 0 and so the first branch. For
    // example, 150 minutes ago gives d = -9000, which falls to the hours branch with 2.5, printed
    // as "2".
    const double d = secondsBetween(Clock::wallNow(), date);
    if (d > -kMinute) return QStringLiteral("1分钟内");
    if (d > -kHour) return Strings::format("%.f分钟前", -d / kMinute);
    if (d > -kDay) return Strings::format("%.f小时前", -d / kHour);
    if (d > -kMonth30) return Strings::format("%.f天前", -d / kDay);
    // Between 30 and 365 days the month and day show, without the year.
    if (d > -kYear) return formatted(date, u"M月d日");
    return Strings::format("%.f年前", -d / kYear);
}

QString minuteDescription(const QDateTime& date) {
    if (!date.isValid()) return QString();
    // Today is decided by calendar fields before any day gap is taken.
    if (isEqualToDateIgnoringTime(date, Clock::wallNow())) return formatted(date, u"ah:mm");
    // The gap is empty when a day text cannot be parsed back; both comparisons below are then
    // false and the full date shows.
    const std::optional<qint64> gap = dayGapToToday(date);
    if (gap == kDay) return QStringLiteral("昨天 ") + formatted(date, u"ah:mm");
    // Covers two to six days back and also any later day, whose gap is zero or negative.
    if (gap && *gap < kWeek) return formatted(date, u"EEEE ah:mm");
    return formatted(date, u"yyyy-MM-dd ah:mm");
}

QString formattedDateDescription(const QDateTime& date) {
    if (!date.isValid()) return QString();
    // s counts seconds since the date. A future date gives a negative s and lands in "1分钟内"; very
    // old dates saturate and pass on to the day texts. 7200 s gives "2小时前".
    const qint32 s = toInt32(-secondsBetween(Clock::wallNow(), date));
    if (s <= 59) return QStringLiteral("1分钟内");
    if (s <= 3599) return Strings::format("%d分钟前", s / 60);
    if (s <= 21599) return Strings::format("%d小时前", s / 3600);
    // Both day texts come from the device's zone, so "today" follows the local calendar day.
    if (formatted(date, u"yyyy-MM-dd") == formatted(Clock::wallNow(), u"yyyy-MM-dd"))
        return QStringLiteral("今天 ") + formatted(date, u"HH:mm");
    if (dayGapToToday(date) == kDay) return QStringLiteral("昨天 ") + formatted(date, u"HH:mm");
    return formatted(date, u"yyyy-MM-dd HH:mm");
}

QString formattedTime(const QDateTime& date) {
    if (!date.isValid()) return QString();
    // The start of today comes from the Gregorian calendar. Truncation toward zero matters here:
    // 23:30 yesterday is -1800 s, which gives h = 0. Tomorrow at 00:30 gives h = 24, still in the
    // time-of-day band.
    const QDateTime todayStart = Calendar::gregorian().startOfToday();
    const qint64 h = hoursAfterDate(date, todayStart);
    // The locale's clock preference is read at each call.
    const bool twelveHour = DateFormatter::uses12HourClock();
    const char16_t* pattern = u"yyyy-MM-dd";
    // The 12-hour bands are h 0-6, 7-11, 12-17 and 18-24; 13:00 gives h = 13 and "下午hh:mm".
    if (h >= 0 && h <= 24) {
        if (!twelveHour)
            pattern = u"HH:mm";
        else if (h <= 6)
            pattern = u"凌晨hh:mm";
        else if (h <= 11)
            pattern = u"上午hh:mm";
        else if (h <= 17)
            pattern = u"下午hh:mm";
        else
            pattern = u"晚上hh:mm";
    } else if (h >= -24 && h <= -1) {
        // This uses the 24-hour pattern whatever the locale's preference.
        pattern = u"昨天HH:mm";
    }
    return formatted(date, pattern);
}

}  // namespace DateExtension
