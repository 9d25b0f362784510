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
    return double(from.msecsTo(to)) / 1000.0;
}

// Truncated toward zero into 32 bits; values beyond saturate instead of
// wrapping (dates decades apart).
qint32 toInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
    if (v <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
    return qint32(v);
}

QString formatted(const QDateTime& date, const char16_t* pattern) {
    return DateFormatter(QString::fromUtf16(pattern)).format(date);
}

// The first moment of the date's day, read back from its "yyyy-MM-dd" text.
std::optional<QDateTime> dayStart(const QDateTime& date) {
    const DateFormatter day(QStringLiteral("yyyy-MM-dd"));
    return day.parse(day.format(date));
}

// Seconds from the start of the date's day to the start of today; absent when
// either day cannot be read.
std::optional<qint64> dayGapToToday(const QDateTime& date) {
    const auto then = dayStart(date);
    const auto today = dayStart(Clock::wallNow());
    if (!then || !today) return std::nullopt;
    return then->secsTo(*today);
}

bool sameComponents(Calendar::Units units, const QDateTime& a, const QDateTime& b) {
    if (!a.isValid() || !b.isValid()) return false;
    const Calendar calendar = Calendar::current();
    return calendar.components(units, a) == calendar.components(units, b);
}

}  // namespace

QString intervalFromLastDate(const QDateTime& last, const QDateTime& the) {
    const qint32 t = last.isValid() && the.isValid() ? toInt32(secondsBetween(last, the)) : 0;
    return Strings::format("%d:%d:%d", t / 3600, (t / 60) % 60, t % 60);
}

QDateTime dateWithDaysBeforeNow(qint64 n) {
    // Beyond some 290 million years QDateTime has nothing to give anyway.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / kDay / 1000;
    if (n > kLimit || n < -kLimit) return QDateTime();
    return Clock::wallNow().addSecs(-n * kDay);
}

bool isEqualToDateIgnoringTime(const QDateTime& date, const QDateTime& other) {
    return sameComponents(Calendar::Year | Calendar::Month | Calendar::Day, date, other);
}

bool isToday(const QDateTime& date) {
    return isEqualToDateIgnoringTime(date, Clock::wallNow());
}

bool isSameWeekAsDate(const QDateTime& date, const QDateTime& other) {
    if (!sameComponents(Calendar::WeekOfYear, date, other)) return false;
    // Whole seconds apart, truncated.
    return qAbs(date.msecsTo(other) / 1000) < kWeek;
}

bool isThisWeek(const QDateTime& date) {
    return isSameWeekAsDate(date, Clock::wallNow());
}

bool isSameYearAsDate(const QDateTime& date, const QDateTime& other) {
    return sameComponents(Calendar::Year, date, other);
}

bool isThisYear(const QDateTime& date) {
    return isSameYearAsDate(date, Clock::wallNow());
}

bool isEarlierThanDate(const QDateTime& date, const QDateTime& other) {
    return date.isValid() && other.isValid() && date < other;
}

bool isLaterThanDate(const QDateTime& date, const QDateTime& other) {
    return date.isValid() && other.isValid() && date > other;
}

qint64 hoursAfterDate(const QDateTime& date, const QDateTime& other) {
    if (!date.isValid() || !other.isValid()) return 0;
    return other.msecsTo(date) / 1000 / kHour;
}

QString timeIntervalDescription(const QDateTime& date) {
    if (!date.isValid()) return QString();
    const double d = secondsBetween(Clock::wallNow(), date);
    if (d > -kMinute) return QStringLiteral("1分钟内");
    if (d > -kHour) return Strings::format("%.f分钟前", -d / kMinute);
    if (d > -kDay) return Strings::format("%.f小时前", -d / kHour);
    if (d > -kMonth30) return Strings::format("%.f天前", -d / kDay);
    if (d > -kYear) return formatted(date, u"M月d日");
    return Strings::format("%.f年前", -d / kYear);
}

QString minuteDescription(const QDateTime& date) {
    if (!date.isValid()) return QString();
    if (isEqualToDateIgnoringTime(date, Clock::wallNow())) return formatted(date, u"ah:mm");
    const std::optional<qint64> gap = dayGapToToday(date);
    if (gap == kDay) return QStringLiteral("昨天 ") + formatted(date, u"ah:mm");
    if (gap && *gap < kWeek) return formatted(date, u"EEEE ah:mm");
    return formatted(date, u"yyyy-MM-dd ah:mm");
}

QString formattedDateDescription(const QDateTime& date) {
    if (!date.isValid()) return QString();
    const qint32 s = toInt32(-secondsBetween(Clock::wallNow(), date));
    if (s <= 59) return QStringLiteral("1分钟内");
    if (s <= 3599) return Strings::format("%d分钟前", s / 60);
    if (s <= 21599) return Strings::format("%d小时前", s / 3600);
    if (formatted(date, u"yyyy-MM-dd") == formatted(Clock::wallNow(), u"yyyy-MM-dd"))
        return QStringLiteral("今天 ") + formatted(date, u"HH:mm");
    if (dayGapToToday(date) == kDay) return QStringLiteral("昨天 ") + formatted(date, u"HH:mm");
    return formatted(date, u"yyyy-MM-dd HH:mm");
}

QString formattedTime(const QDateTime& date) {
    if (!date.isValid()) return QString();
    const QDateTime todayStart = Calendar::gregorian().startOfToday();
    const qint64 h = hoursAfterDate(date, todayStart);
    const bool twelveHour = DateFormatter::uses12HourClock();
    const char16_t* pattern = u"yyyy-MM-dd";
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
        pattern = u"昨天HH:mm";
    }
    return formatted(date, pattern);
}

}  // namespace DateExtension
