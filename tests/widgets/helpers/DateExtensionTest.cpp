/*
 * Checks DateExtension's relative-time texts, calendar predicates, field readers, date arithmetic
 * and millisecond stamps. Each test that needs a device calls device(), which puts a zone and a
 * locale into Settings and freezes Clock at a chosen instant. The DeviceClock fixture's TearDown
 * then restores the real clock and resets the settings. Instants come from wall(), so expectations
 * are written as wall times in Shanghai or New York, and the New York cases straddle the 2024
 * clock changes to tell fixed 86400-second days from calendar days. Suites not derived from
 * DeviceClock call no device(), so they check only functions given both instants or a raw count.
 */
#include "widgets/helpers/DateExtension.h"

#include "platform/foundation/Clock.h"
#include "platform/persistence/Settings.h"

#include <gtest/gtest.h>
#include <QtCore/QTimeZone>

#include <limits>

using namespace DateExtension;

namespace {

constexpr const char* kShanghai = "Asia/Shanghai";
constexpr const char* kNewYork = "America/New_York";

// A wall time in a zone, as the instant.
QDateTime wall(const char* zone, int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    // The optional milliseconds let stamp cases be built from wall times; wall(kShanghai, 2024, 6,
    // 15, 12) is 04:00 UTC, the stamp 1718424000 s.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone(QByteArray(zone))).toUTC();
}

// The device's settings and a clock standing at `now`.
void device(const char* zone, const char* locale, const QDateTime& now) {
    // The locale decides the first day of the week and the style formattedTime writes, as the
    // zh_CN, en_US and en_GB cases show; most suites pass zh_CN.
    Settings::set(QStringLiteral("device.timeZone"), QString::fromLatin1(zone));
    Settings::set(QStringLiteral("device.locale"), QString::fromLatin1(locale));
    Clock::useVirtual(now);
}

class DeviceClock : public ::testing::Test {
protected:
    // Clock and Settings are global, so without this a frozen clock or a London zone would reach
    // the next test.
    void TearDown() override {
        Clock::useReal();
        Settings::reset();
    }
};

// Now: Saturday 2024-06-15 12:00 in Shanghai.
QDateTime noonInShanghai() {
    // Called inside test bodies; kNoon below is the same instant kept as a constant for the case
    // lists.
    return wall(kShanghai, 2024, 6, 15, 12);
}

}  // namespace

// ---- Short relative time, by seconds from now.

struct AgoCase {
    double seconds;  // date - now
    const char* text;
};

void PrintTo(const AgoCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class TimeIntervalDescription : public DeviceClock, public ::testing::WithParamInterface<AgoCase> {};

TEST_P(TimeIntervalDescription, Text) {
    device(kShanghai, "zh_CN", noonInShanghai());
    // Seconds become whole milliseconds by truncation toward zero, so -59.9 becomes -59900 ms,
    // still inside the first minute.
    const QDateTime date = noonInShanghai().addMSecs(qint64(GetParam().seconds * 1000));
    EXPECT_EQ(timeIntervalDescription(date), QString::fromUtf8(GetParam().text));
}

// Minutes, hours, days and years are rounded to the nearest, halves to even: -90 s is 1.5 min,
// shown as 2; -150 s is 2.5, also 2; -3599 s rounds up to "60分钟前" while still under an hour. From
// 30 days (2592000 s) to just under 365 days the month and day are shown: noon on 15 June less 365
// days is 16 June 2023, since 29 February 2024 falls between. From 31536000 s the count is in
// years, so 47304000 s, 1.5 years, shows 2. Any future date shows "1分钟内".
INSTANTIATE_TEST_SUITE_P(Boundaries, TimeIntervalDescription,
                         ::testing::Values(AgoCase{3600, "1分钟内"}, AgoCase{0, "1分钟内"},
                                           AgoCase{-59, "1分钟内"}, AgoCase{-59.9, "1分钟内"},
                                           AgoCase{-60, "1分钟前"}, AgoCase{-89, "1分钟前"},
                                           AgoCase{-90, "2分钟前"},   // 1.5 rounds to even
                                           AgoCase{-150, "2分钟前"},  // 2.5 too
                                           AgoCase{-3599, "60分钟前"}, AgoCase{-3600, "1小时前"},
                                           AgoCase{-5400, "2小时前"}, AgoCase{-9000, "2小时前"},
                                           AgoCase{-86399, "24小时前"}, AgoCase{-86400, "1天前"},
                                           AgoCase{-2591999, "30天前"},
                                           // 30 days: the date itself, month end crossed (16 May).
                                           AgoCase{-2592000, "5月16日"}, AgoCase{-31535999, "6月16日"},
                                           AgoCase{-31536000, "1年前"}, AgoCase{-47304000, "2年前"},
                                           AgoCase{-78840000, "2年前"}, AgoCase{-94608000, "3年前"}));

// ---- Dated and clock-style relative time, by wall times in a zone.

struct DayCase {
    const char* zone;
    QDateTime now;
    QDateTime date;
    const char* text;
    // The text PrintTo prints, so a failing case is reported by this name.
    const char* name;
};

void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

class FormattedDateDescription : public DeviceClock, public ::testing::WithParamInterface<DayCase> {};

TEST_P(FormattedDateDescription, Text) {
    const DayCase& c = GetParam();
    device(c.zone, "zh_CN", c.now);
    EXPECT_EQ(formattedDateDescription(c.date), QString::fromUtf8(c.text));
}

// Saturday 15 June 2024 12:00 in Shanghai, 04:00 UTC; a namespace-scope constant built before any
// test sets the device, which is why wall() names its zone explicitly.
const QDateTime kNoon = wall(kShanghai, 2024, 6, 15, 12);

// Unlike timeIntervalDescription, counts here are truncated: 3599 s is "59分钟前" and 5 h 59 min 59 s
// is "5小时前". From 6 h the text names 今天 or 昨天 with the wall time in the device zone, and after
// that the full date. The relative form is tried first, so 21:01 yesterday seen at 03:00 is still
// "5小时前". In New York the day before today is expected as a full date when it had 23 or 25 hours,
// and as 昨天 when it is an ordinary day.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, FormattedDateDescription,
    ::testing::Values(
        DayCase{kShanghai, kNoon, kNoon.addSecs(600), "1分钟内", "future"},
        DayCase{kShanghai, kNoon, kNoon.addSecs(-59), "1分钟内", "59 s"},
        DayCase{kShanghai, kNoon, kNoon.addSecs(-60), "1分钟前", "60 s"},
        DayCase{kShanghai, kNoon, kNoon.addSecs(-3599), "59分钟前", "3599 s"},
        DayCase{kShanghai, kNoon, kNoon.addSecs(-3600), "1小时前", "1 h"},
        DayCase{kShanghai, kNoon, kNoon.addSecs(-21599), "5小时前", "5 h 59 min 59 s"},
        DayCase{kShanghai, kNoon, kNoon.addSecs(-21600), "今天 06:00", "6 h"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 15), "今天 00:00", "midnight"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 14, 23, 59, 59), "昨天 23:59", "before midnight"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 14), "昨天 00:00", "yesterday's start"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 13, 23, 59), "2024-06-13 23:59", "two days"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2023, 1, 1, 8), "2023-01-01 08:00", "last year"},
        // Under 6 h but on yesterday's date.
        DayCase{kShanghai, wall(kShanghai, 2024, 6, 15, 3), wall(kShanghai, 2024, 6, 14, 21, 1), "5小时前",
                "5 h 59 min over midnight"},
        DayCase{kShanghai, wall(kShanghai, 2024, 3, 1, 9), wall(kShanghai, 2024, 2, 29, 2), "昨天 02:00",
                "leap day"},
        DayCase{kShanghai, wall(kShanghai, 2024, 3, 1, 9), wall(kShanghai, 2024, 2, 28, 22),
                "2024-02-28 22:00", "month end"},
        DayCase{kShanghai, wall(kShanghai, 2025, 1, 1, 8), wall(kShanghai, 2024, 12, 31, 1), "昨天 01:00",
                "year end"},
        // New York: 10 March 2024 has 23 hours, 3 November 25.
        DayCase{kNewYork, wall(kNewYork, 2024, 3, 11, 12), wall(kNewYork, 2024, 3, 10, 5), "2024-03-10 05:00",
                "after spring forward"},
        DayCase{kNewYork, wall(kNewYork, 2024, 3, 12, 12), wall(kNewYork, 2024, 3, 11, 5), "昨天 05:00",
                "the day after"},
        DayCase{kNewYork, wall(kNewYork, 2024, 11, 4, 12), wall(kNewYork, 2024, 11, 3, 5), "2024-11-03 05:00",
                "after fall back"},
        DayCase{kNewYork, wall(kNewYork, 2024, 3, 10, 12), wall(kNewYork, 2024, 3, 10, 1), "今天 01:00",
                "today over the change"}));

// Reuses DayCase: minuteDescription gives a 12-hour time after 上午 or 下午, with 昨天 before it for
// yesterday, the weekday for other dates up to six days back and for tomorrow, and the full date
// from seven days back; New York's 23- and 25-hour Sundays are expected as 星期日 rather than 昨天.
class MinuteDescription : public DeviceClock, public ::testing::WithParamInterface<DayCase> {};

TEST_P(MinuteDescription, Text) {
    const DayCase& c = GetParam();
    device(c.zone, "zh_CN", c.now);
    EXPECT_EQ(minuteDescription(c.date), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, MinuteDescription,
    ::testing::Values(
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 15, 9, 5), "上午9:05", "this morning"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 15, 15, 30), "下午3:30", "later today"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 14, 21), "昨天 下午9:00", "yesterday"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 13, 21), "星期四 下午9:00", "two days"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 9, 8), "星期日 上午8:00", "six days"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 8, 23, 59), "2024-06-08 下午11:59", "seven days"},
        DayCase{kShanghai, kNoon, wall(kShanghai, 2024, 6, 16, 8), "星期日 上午8:00", "tomorrow"},
        DayCase{kShanghai, wall(kShanghai, 2024, 3, 1, 9), wall(kShanghai, 2024, 2, 29, 14), "昨天 下午2:00",
                "leap day"},
        DayCase{kNewYork, wall(kNewYork, 2024, 3, 11, 12), wall(kNewYork, 2024, 3, 10, 10),
                "星期日 上午10:00", "after spring forward"},
        DayCase{kNewYork, wall(kNewYork, 2024, 11, 4, 12), wall(kNewYork, 2024, 11, 3, 10),
                "星期日 上午10:00", "after fall back"}));

// ---- Chat-style time.

struct ChatCase {
    // Every chat case uses the Shanghai zone with now at kNoon; only the locale changes.
    const char* locale;
    QDateTime date;
    const char* text;
    const char* name;
};

void PrintTo(const ChatCase& c, std::ostream* os) {
    *os << c.locale << ' ' << c.name;
}

class FormattedTime : public DeviceClock, public ::testing::WithParamInterface<ChatCase> {};

TEST_P(FormattedTime, Text) {
    const ChatCase& c = GetParam();
    device(kShanghai, c.locale, kNoon);
    EXPECT_EQ(formattedTime(c.date), QString::fromUtf8(c.text));
}

// The day is chosen by whole hours from the start of today, truncated toward zero: hours 0 to 24
// show the time alone (00:30 tomorrow is hour 24; 23:30 yesterday is hour -0.5, so 0), hours -1 to
// -24 add 昨天, and beyond either end the date is shown. With en_US the time is 12-hour with a
// period in front: 05:00 凌晨, 09:05 上午, 13:00 下午, 20:00 晚上, while a 昨天 text keeps 24-hour time.
INSTANTIATE_TEST_SUITE_P(
    Hours, FormattedTime,
    ::testing::Values(ChatCase{"zh_CN", wall(kShanghai, 2024, 6, 15, 9, 5), "09:05", "morning"},
                      ChatCase{"zh_CN", wall(kShanghai, 2024, 6, 16, 0, 30), "00:30", "hour 24"},
                      ChatCase{"zh_CN", wall(kShanghai, 2024, 6, 16, 1), "2024-06-16", "hour 25"},
                      // Whole hours truncated toward zero: yesterday's last hour is hour 0.
                      ChatCase{"zh_CN", wall(kShanghai, 2024, 6, 14, 23, 30), "23:30",
                               "last hour of yesterday"},
                      ChatCase{"zh_CN", wall(kShanghai, 2024, 6, 14, 22, 59), "昨天22:59", "yesterday"},
                      ChatCase{"zh_CN", wall(kShanghai, 2024, 6, 14), "昨天00:00", "hour -24"},
                      ChatCase{"zh_CN", wall(kShanghai, 2024, 6, 13, 22, 59), "2024-06-13", "hour -25"},
                      ChatCase{"en_US", wall(kShanghai, 2024, 6, 15, 5), "凌晨05:00", "dawn"},
                      ChatCase{"en_US", wall(kShanghai, 2024, 6, 15, 9, 5), "上午09:05", "morning"},
                      ChatCase{"en_US", wall(kShanghai, 2024, 6, 15, 13), "下午01:00", "afternoon"},
                      ChatCase{"en_US", wall(kShanghai, 2024, 6, 15, 20), "晚上08:00", "evening"},
                      ChatCase{"en_US", wall(kShanghai, 2024, 6, 14, 22), "昨天22:00", "yesterday"}));

// ---- Calendar tests.

TEST_F(DeviceClock, TodayEndsAtTheDeviceZonesMidnight) {
    device(kShanghai, "zh_CN", kNoon);
    EXPECT_FALSE(isToday(wall(kShanghai, 2024, 6, 14, 23, 59, 59)));
    EXPECT_TRUE(isToday(wall(kShanghai, 2024, 6, 15)));
    EXPECT_TRUE(isToday(wall(kShanghai, 2024, 6, 15, 23, 59, 59)));
    EXPECT_FALSE(isToday(QDateTime()));
    // Read in another zone, the same instant is on another day.
    Settings::set(QStringLiteral("device.timeZone"), QStringLiteral("Europe/London"));
    // The clock stays at 04:00 UTC, which is 05:00 on 15 June in London at UTC+1, so today there
    // runs from 23:00 UTC on 14 June.
    EXPECT_TRUE(isToday(wall(kShanghai, 2024, 6, 15, 7)));       // 00:00 in London
    EXPECT_FALSE(isToday(wall(kShanghai, 2024, 6, 15, 6, 59)));  // 23:59 of 14 June there
}

struct WeekCase {
    const char* locale;
    QDateTime a;
    QDateTime b;
    bool sameWeek;
    const char* name;
};

void PrintTo(const WeekCase& c, std::ostream* os) {
    *os << c.locale << ' ' << c.name;
}

class SameWeek : public DeviceClock, public ::testing::WithParamInterface<WeekCase> {};

// In zh_CN, 1 January and 31 December 2026 each fall in a week 1, of 2026 and of 2027, yet are
// expected apart, so equal week numbers alone do not make the same week.
TEST_P(SameWeek, AcrossYearEnds) {
    const WeekCase& c = GetParam();
    device(kShanghai, c.locale, c.b);
    // Both argument orders are checked, and the clock is placed at `b` so that isThisWeek(a) must
    // give the same answer.
    EXPECT_EQ(isSameWeekAsDate(c.a, c.b), c.sameWeek);
    EXPECT_EQ(isSameWeekAsDate(c.b, c.a), c.sameWeek);
    EXPECT_EQ(isThisWeek(c.a), c.sameWeek);
}

// zh_CN: weeks from Monday, week 1 holds 1 January; 28 Dec 2026 starts week 1
// of 2027. en_US: from Sunday. en_GB: ISO weeks, 31 Dec 2026 is in week 53.
INSTANTIATE_TEST_SUITE_P(
    Weeks, SameWeek,
    ::testing::Values(WeekCase{"zh_CN", wall(kShanghai, 2026, 12, 31, 12), wall(kShanghai, 2027, 1, 3, 12),
                               true, "over new year"},
                      WeekCase{"zh_CN", wall(kShanghai, 2026, 12, 27, 23, 30),
                               wall(kShanghai, 2026, 12, 28, 0, 30), false, "an hour over the week's edge"},
                      WeekCase{"zh_CN", wall(kShanghai, 2026, 1, 1, 12), wall(kShanghai, 2026, 12, 31, 12),
                               false, "week 1 of the year and of the next"},
                      WeekCase{"zh_CN", wall(kShanghai, 2027, 1, 1, 12), wall(kShanghai, 2028, 1, 1, 12),
                               false, "week 1 a year apart"},
                      WeekCase{"zh_CN", wall(kShanghai, 2024, 6, 10),
                               wall(kShanghai, 2024, 6, 16, 23, 59, 59), true, "Monday to Sunday"},
                      WeekCase{"en_US", wall(kShanghai, 2026, 12, 26, 12), wall(kShanghai, 2026, 12, 27, 12),
                               false, "Saturday to Sunday"},
                      WeekCase{"en_US", wall(kShanghai, 2026, 12, 27), wall(kShanghai, 2027, 1, 2, 23), true,
                               "over new year"},
                      WeekCase{"en_GB", wall(kShanghai, 2026, 12, 31, 12), wall(kShanghai, 2027, 1, 3, 12),
                               true, "week 53"},
                      WeekCase{"en_GB", wall(kShanghai, 2027, 1, 3, 12), wall(kShanghai, 2027, 1, 4, 12),
                               false, "week 53 to week 1"}));

TEST_F(DeviceClock, SameDayAndYear) {
    device(kShanghai, "zh_CN", kNoon);
    EXPECT_TRUE(
        isEqualToDateIgnoringTime(wall(kShanghai, 2024, 6, 15), wall(kShanghai, 2024, 6, 15, 23, 59)));
    EXPECT_FALSE(isEqualToDateIgnoringTime(wall(kShanghai, 2024, 6, 15), wall(kShanghai, 2023, 6, 15)));
    EXPECT_FALSE(isEqualToDateIgnoringTime(QDateTime(), QDateTime()));
    // Read against the frozen clock's year, 2024.
    EXPECT_TRUE(isThisYear(wall(kShanghai, 2024, 1, 1)));
    EXPECT_FALSE(isThisYear(wall(kShanghai, 2023, 12, 31, 23, 59, 59)));
    EXPECT_TRUE(isSameYearAsDate(wall(kShanghai, 2025, 1, 1), wall(kShanghai, 2025, 12, 31)));
}

// ---- Elapsed time and arithmetic.

struct IntervalCase {
    qint64 ms;
    const char* text;
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.ms << " ms";
}

class IntervalFromLastDate : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalFromLastDate, Text) {
    const QDateTime from = wall(kShanghai, 2024, 6, 15, 12);
    // The text is hours:minutes:seconds from `from` to the later argument, each part truncated
    // toward zero and not padded, and hours are never folded into days. A negative span makes each
    // nonzero part negative, so -3665 s is "-1:-1:-5" and -500 ms is "0:0:0".
    EXPECT_EQ(intervalFromLastDate(from, from.addMSecs(GetParam().ms)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Parts, IntervalFromLastDate,
                         ::testing::Values(IntervalCase{0, "0:0:0"}, IntervalCase{59900, "0:0:59"},
                                           IntervalCase{(3 * 3600 + 5 * 60 + 9) * 1000, "3:5:9"},
                                           IntervalCase{100 * 3600 * 1000LL, "100:0:0"},
                                           IntervalCase{(23 * 3600 + 5 * 60 + 9) * 1000, "23:5:9"},
                                           IntervalCase{-(3600 + 65) * 1000, "-1:-1:-5"},
                                           IntervalCase{-500, "0:0:0"}));

TEST(DateArithmetic, IntervalOfMissingDatesIsZero) {
    EXPECT_EQ(intervalFromLastDate(QDateTime(), wall(kShanghai, 2024, 6, 15)), "0:0:0");
    // An invalid date on either side gives zero; the 200-year span below is held at 2147483647 s,
    // which is 596523 h 14 min 7 s.
    EXPECT_EQ(intervalFromLastDate(wall(kShanghai, 2024, 6, 15), QDateTime()), "0:0:0");
    // Decades apart saturate instead of wrapping around.
    EXPECT_EQ(intervalFromLastDate(wall(kShanghai, 1900, 1, 1), wall(kShanghai, 2100, 1, 1)), "596523:14:7");
}

TEST_F(DeviceClock, DaysBeforeNowAreFixedSecondCountsOverDaylightSaving) {
    const QDateTime now = wall(kNewYork, 2024, 3, 12, 12);
    device(kNewYork, "en_US", now);
    // Seven days are 604800 s however the wall clock moved: 12 March 12:00 EDT less that is 11:00
    // EST on 5 March.
    EXPECT_EQ(dateWithDaysBeforeNow(7).secsTo(now), 604800);
    EXPECT_EQ(dateWithDaysBeforeNow(7), wall(kNewYork, 2024, 3, 5, 11));  // an hour off the wall clock
    EXPECT_EQ(dateWithDaysBeforeNow(-1), now.addSecs(86400));
    // A count too large for any date gives an invalid QDateTime instead of wrapping.
    EXPECT_FALSE(dateWithDaysBeforeNow(std::numeric_limits<qint64>::max()).isValid());
}

TEST(DateArithmetic, EarlierLaterAndHours) {
    const QDateTime a = wall(kShanghai, 2024, 6, 15, 12);
    // Both comparisons are strict and are false when either date is invalid.
    EXPECT_TRUE(isEarlierThanDate(a, a.addMSecs(1)));
    EXPECT_FALSE(isEarlierThanDate(a, a));
    EXPECT_FALSE(isLaterThanDate(a, a));
    EXPECT_TRUE(isLaterThanDate(a.addMSecs(1), a));
    EXPECT_FALSE(isEarlierThanDate(QDateTime(), a));
    EXPECT_FALSE(isLaterThanDate(a, QDateTime()));
    // hoursAfterDate truncates toward zero: -1800 s is 0 hours and 7199 s is 1.
    EXPECT_EQ(hoursAfterDate(a.addSecs(-1800), a), 0);
    EXPECT_EQ(hoursAfterDate(a.addSecs(-3600), a), -1);
    EXPECT_EQ(hoursAfterDate(a.addSecs(7199), a), 1);
}

// ---- The rest of the calendar tests, with now at kNoon (Saturday 15 June 2024) in Shanghai.

struct CalendarCase {
    const char* name;
    // A plain function pointer, so each case names a predicate that takes one date.
    bool (*test)(const QDateTime&);
    QDateTime date;
    bool expected;
};

void PrintTo(const CalendarCase& c, std::ostream* os) {
    *os << c.name;
}

class CalendarTests : public DeviceClock, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(CalendarTests, Answer) {
    device(kShanghai, "zh_CN", kNoon);
    EXPECT_EQ(GetParam().test(GetParam().date), GetParam().expected);
}

// With now at Saturday 15 June and zh_CN weeks starting Monday, next week is 17 to 23 June and
// last week 3 to 9 June; 14 June is this week. Months and years compare whole calendar units.
// Every predicate is expected false for an invalid date, and isInFuture and isInPast false for now
// itself.
INSTANTIATE_TEST_SUITE_P(
    Now, CalendarTests,
    ::testing::Values(
        CalendarCase{"tomorrow's start", isTomorrow, wall(kShanghai, 2024, 6, 16), true},
        CalendarCase{"tonight", isTomorrow, wall(kShanghai, 2024, 6, 15, 23, 59, 59), false},
        CalendarCase{"two days on", isTomorrow, wall(kShanghai, 2024, 6, 17), false},
        CalendarCase{"yesterday's start", isYesterday, wall(kShanghai, 2024, 6, 14), true},
        CalendarCase{"two days back", isYesterday, wall(kShanghai, 2024, 6, 13, 23, 59, 59), false},
        CalendarCase{"next Monday", isNextWeek, wall(kShanghai, 2024, 6, 17, 9), true},
        CalendarCase{"next Sunday's end", isNextWeek, wall(kShanghai, 2024, 6, 23, 23, 59), true},
        CalendarCase{"Monday after next", isNextWeek, wall(kShanghai, 2024, 6, 24), false},
        CalendarCase{"last Monday", isLastWeek, wall(kShanghai, 2024, 6, 3), true},
        CalendarCase{"this Friday", isLastWeek, wall(kShanghai, 2024, 6, 14), false},
        CalendarCase{"the month's start", isThisMonth, wall(kShanghai, 2024, 6, 1), true},
        CalendarCase{"May's last minute", isThisMonth, wall(kShanghai, 2024, 5, 31, 23, 59), false},
        CalendarCase{"June a year before", isThisMonth, wall(kShanghai, 2023, 6, 15), false},
        CalendarCase{"new year's day", isNextYear, wall(kShanghai, 2025, 1, 1), true},
        CalendarCase{"new year's eve", isNextYear, wall(kShanghai, 2024, 12, 31, 23, 59), false},
        CalendarCase{"last new year's eve", isLastYear, wall(kShanghai, 2023, 12, 31, 23, 59), true},
        CalendarCase{"two years back", isLastYear, wall(kShanghai, 2022, 6, 15), false},
        CalendarCase{"a second on", isInFuture, kNoon.addSecs(1), true},
        CalendarCase{"now", isInFuture, kNoon, false}, CalendarCase{"now", isInPast, kNoon, false},
        CalendarCase{"a millisecond back", isInPast, kNoon.addMSecs(-1), true},
        CalendarCase{"Saturday", isTypicallyWeekend, kNoon, true},
        CalendarCase{"Sunday", isTypicallyWeekend, wall(kShanghai, 2024, 6, 16, 23), true},
        // Still Sunday in UTC, Monday on the device.
        CalendarCase{"Monday 01:00", isTypicallyWeekend, wall(kShanghai, 2024, 6, 17, 1), false},
        CalendarCase{"Monday 01:00", isTypicallyWorkday, wall(kShanghai, 2024, 6, 17, 1), true},
        CalendarCase{"Friday", isTypicallyWorkday, wall(kShanghai, 2024, 6, 14), true},
        CalendarCase{"Saturday", isTypicallyWorkday, kNoon, false},
        CalendarCase{"no date", isTomorrow, QDateTime(), false},
        CalendarCase{"no date", isNextWeek, QDateTime(), false},
        CalendarCase{"no date", isThisMonth, QDateTime(), false},
        CalendarCase{"no date", isNextYear, QDateTime(), false},
        CalendarCase{"no date", isLastYear, QDateTime(), false},
        CalendarCase{"no date", isInPast, QDateTime(), false},
        CalendarCase{"no date", isTypicallyWeekend, QDateTime(), false},
        CalendarCase{"no date", isTypicallyWorkday, QDateTime(), false}));

TEST_F(DeviceClock, SameMonthNeedsTheSameYear) {
    device(kShanghai, "zh_CN", kNoon);
    EXPECT_TRUE(isSameMonthAsDate(wall(kShanghai, 2023, 2, 1), wall(kShanghai, 2023, 2, 28, 23, 59)));
    EXPECT_FALSE(isSameMonthAsDate(wall(kShanghai, 2023, 2, 1), wall(kShanghai, 2024, 2, 1)));
}

// ---- Whole units between two dates.

struct UnitCountCase {
    const char* name;
    // Called as (date, other): an "after" count is positive when `date` is later, a "before" count
    // when it is earlier, and distanceInDaysToDate when `other` is later.
    qint64 (*count)(const QDateTime&, const QDateTime&);
    const char* zone;
    QDateTime date;
    QDateTime other;
    qint64 expected;
};

void PrintTo(const UnitCountCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitsBetween : public DeviceClock, public ::testing::WithParamInterface<UnitCountCase> {};

TEST_P(UnitsBetween, Count) {
    const UnitCountCase& c = GetParam();
    device(c.zone, "zh_CN", kNoon);
    EXPECT_EQ(c.count(c.date, c.other), c.expected);
}

// Fixed counts divide the seconds by 60, 3600 or 86400 and truncate toward zero: 172799 s is 1
// day, New York's 23-hour day gives 0 and its 25-hour day gives 1. distanceInDaysToDate instead
// counts whole days on the device's wall clock, truncated toward zero: noon 9 March to noon 10
// March is 1, but 00:30 on 3 November to 00:10 on 4 November is 0 though 24 h 40 min apart.
INSTANTIATE_TEST_SUITE_P(
    Truncated, UnitsBetween,
    ::testing::Values(
        UnitCountCase{"minutes after, 119 s", minutesAfterDate, kShanghai, kNoon.addSecs(119), kNoon, 1},
        UnitCountCase{"minutes after, 119 s back", minutesAfterDate, kShanghai, kNoon.addSecs(-119), kNoon,
                      -1},
        UnitCountCase{"minutes before, 120 s", minutesBeforeDate, kShanghai, kNoon.addSecs(-120), kNoon, 2},
        UnitCountCase{"hours before, 7199 s", hoursBeforeDate, kShanghai, kNoon.addSecs(-7199), kNoon, 1},
        UnitCountCase{"hours before, later", hoursBeforeDate, kShanghai, kNoon.addSecs(3600), kNoon, -1},
        UnitCountCase{"days after, a second short of 2", daysAfterDate, kShanghai, kNoon.addSecs(172799),
                      kNoon, 1},
        UnitCountCase{"days before, 1", daysBeforeDate, kShanghai, kNoon.addSecs(-86400), kNoon, 1},
        UnitCountCase{"days after, no date", daysAfterDate, kShanghai, QDateTime(), kNoon, 0},
        UnitCountCase{"calendar days", distanceInDaysToDate, kShanghai, kNoon,
                      wall(kShanghai, 2024, 6, 17, 11, 59), 1},
        UnitCountCase{"calendar days back", distanceInDaysToDate, kShanghai, wall(kShanghai, 2024, 6, 17),
                      kNoon, -1},
        // 9 to 10 March 2024 in New York is a 23 h day: no fixed day, one calendar day.
        UnitCountCase{"fixed day over spring forward", daysAfterDate, kNewYork,
                      wall(kNewYork, 2024, 3, 10, 12), wall(kNewYork, 2024, 3, 9, 12), 0},
        UnitCountCase{"calendar day over spring forward", distanceInDaysToDate, kNewYork,
                      wall(kNewYork, 2024, 3, 9, 12), wall(kNewYork, 2024, 3, 10, 12), 1},
        // 3 November 2024 is a 25 h day.
        UnitCountCase{"fixed day over fall back", daysAfterDate, kNewYork, wall(kNewYork, 2024, 11, 3, 12),
                      wall(kNewYork, 2024, 11, 2, 12), 1},
        UnitCountCase{"calendar day over fall back", distanceInDaysToDate, kNewYork,
                      wall(kNewYork, 2024, 11, 2, 12), wall(kNewYork, 2024, 11, 3, 12), 1},
        UnitCountCase{"24 h 40 min, short of a calendar day", distanceInDaysToDate, kNewYork,
                      wall(kNewYork, 2024, 11, 3, 0, 30), wall(kNewYork, 2024, 11, 4, 0, 10), 0},
        UnitCountCase{"24 h 40 min back", distanceInDaysToDate, kNewYork, wall(kNewYork, 2024, 11, 4, 0, 10),
                      wall(kNewYork, 2024, 11, 3, 0, 30), 0}));

// ---- Calendar fields, read on the device's zone.

struct FieldCase {
    const char* name;
    int (*field)(const QDateTime&);
    QDateTime date;
    int expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class Fields : public DeviceClock, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(Fields, Value) {
    device(kShanghai, "zh_CN", kNoon);
    EXPECT_EQ(GetParam().field(GetParam().date), GetParam().expected);
}

// 12:34:56 on Saturday in Shanghai; with kSundayDawn it shows that fields are read in the device
// zone, not in UTC.
const QDateTime kSaturday = wall(kShanghai, 2024, 6, 15, 12, 34, 56);
// 20:00 UTC on Saturday is 04:00 on Sunday in Shanghai.
const QDateTime kSundayDawn = QDateTime(QDate(2024, 6, 15), QTime(20, 0), Qt::UTC);

// Weekdays run from Sunday as 1 to Saturday as 7; the 15th is the third Saturday, after the 1st
// and the 8th; 15 June is in week 24 of 2024 under zh_CN, and an invalid date reads 0.
INSTANTIATE_TEST_SUITE_P(
    Standard, Fields,
    ::testing::Values(FieldCase{"hour", hour, kSaturday, 12}, FieldCase{"minute", minute, kSaturday, 34},
                      FieldCase{"seconds", seconds, kSaturday, 56}, FieldCase{"day", day, kSaturday, 15},
                      FieldCase{"month", month, kSaturday, 6}, FieldCase{"week", week, kSaturday, 24},
                      FieldCase{"weekday", weekday, kSaturday, 7},
                      FieldCase{"nthWeekday (third Saturday)", nthWeekday, kSaturday, 3},
                      FieldCase{"year", year, kSaturday, 2024}, FieldCase{"hour, zone", hour, kSundayDawn, 4},
                      FieldCase{"day, zone", day, kSundayDawn, 16},
                      FieldCase{"weekday, zone", weekday, kSundayDawn, 1},
                      FieldCase{"year, no date", year, QDateTime(), 0}));

// ---- Dates from now and from a date, by fixed second counts.

struct ShiftCase {
    const char* name;
    // The captureless lambdas in the cases convert to this pointer; they can use kMarch because it
    // is a namespace-scope constant, not a capture.
    QDateTime (*make)();
    QDateTime expected;
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.name;
}

class Shifts : public DeviceClock, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(Shifts, Date) {
    // Saturday 9 March 2024 noon in New York: the clocks go forward that night.
    device(kNewYork, "en_US", wall(kNewYork, 2024, 3, 9, 12));
    EXPECT_EQ(GetParam().make(), GetParam().expected);
}

// The same instant as the clock's now in this suite, noon before New York's clocks go forward.
const QDateTime kMarch = wall(kNewYork, 2024, 3, 9, 12);

// Days are 86400 s and hours 3600 s however the wall clock moves: a day after noon on 9 March is
// 13:00 on 10 March and 25 hours is 14:00, while shifts that stay before the change keep the wall
// time. Subtracting a negative count adds. An invalid start, a day count beyond any date or the
// lowest qint64 minute count gives an invalid QDateTime.
INSTANTIATE_TEST_SUITE_P(
    FixedCounts, Shifts,
    ::testing::Values(
        ShiftCase{"tomorrow, an hour on the wall clock", dateTomorrow, wall(kNewYork, 2024, 3, 10, 13)},
        ShiftCase{"yesterday", dateYesterday, wall(kNewYork, 2024, 3, 8, 12)},
        ShiftCase{"3 days from now", [] { return dateWithDaysFromNow(3); }, wall(kNewYork, 2024, 3, 12, 13)},
        ShiftCase{"-1 day from now", [] { return dateWithDaysFromNow(-1); }, wall(kNewYork, 2024, 3, 8, 12)},
        ShiftCase{"5 hours from now", [] { return dateWithHoursFromNow(5); }, wall(kNewYork, 2024, 3, 9, 17)},
        ShiftCase{"5 hours before now", [] { return dateWithHoursBeforeNow(5); },
                  wall(kNewYork, 2024, 3, 9, 7)},
        ShiftCase{"90 minutes from now", [] { return dateWithMinutesFromNow(90); },
                  wall(kNewYork, 2024, 3, 9, 13, 30)},
        ShiftCase{"90 minutes before now", [] { return dateWithMinutesBeforeNow(90); },
                  wall(kNewYork, 2024, 3, 9, 10, 30)},
        ShiftCase{"adding 2 days", [] { return dateByAddingDays(kMarch, 2); },
                  wall(kNewYork, 2024, 3, 11, 13)},
        ShiftCase{"subtracting 2 days", [] { return dateBySubtractingDays(kMarch, 2); },
                  wall(kNewYork, 2024, 3, 7, 12)},
        ShiftCase{"subtracting -2 days", [] { return dateBySubtractingDays(kMarch, -2); },
                  wall(kNewYork, 2024, 3, 11, 13)},
        ShiftCase{"adding 25 hours", [] { return dateByAddingHours(kMarch, 25); },
                  wall(kNewYork, 2024, 3, 10, 14)},
        ShiftCase{"subtracting 3 hours", [] { return dateBySubtractingHours(kMarch, 3); },
                  wall(kNewYork, 2024, 3, 9, 9)},
        ShiftCase{"adding 61 minutes", [] { return dateByAddingMinutes(kMarch, 61); },
                  wall(kNewYork, 2024, 3, 9, 13, 1)},
        ShiftCase{"subtracting 61 minutes", [] { return dateBySubtractingMinutes(kMarch, 61); },
                  wall(kNewYork, 2024, 3, 9, 10, 59)},
        ShiftCase{"adding to no date", [] { return dateByAddingDays(QDateTime(), 1); }, QDateTime()},
        ShiftCase{"days beyond any date",
                  [] { return dateWithDaysFromNow(std::numeric_limits<qint64>::max()); }, QDateTime()},
        ShiftCase{"subtracting the lowest count",
                  [] { return dateBySubtractingMinutes(kMarch, std::numeric_limits<qint64>::min()); },
                  QDateTime()}));

struct NearestCase {
    QDateTime now;
    int hour;
};

void PrintTo(const NearestCase& c, std::ostream* os) {
    *os << c.now.toString(Qt::ISODate).toStdString();
}

class NearestHour : public DeviceClock, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestHour, OfNow) {
    device(kShanghai, "zh_CN", GetParam().now);
    EXPECT_EQ(nearestHour(), GetParam().hour);
}

// Half past rounds up to the next hour, and 23:45 wraps to 0 rather than 24.
INSTANTIATE_TEST_SUITE_P(HalfHour, NearestHour,
                         ::testing::Values(NearestCase{wall(kShanghai, 2024, 6, 15, 12, 29, 59), 12},
                                           NearestCase{wall(kShanghai, 2024, 6, 15, 12, 30), 13},
                                           NearestCase{wall(kShanghai, 2024, 6, 15, 23, 45), 0}));

// ---- Millisecond timestamps.

struct StampCase {
    // Read as seconds up to 1400000000 and as milliseconds above it.
    double t;
    QDateTime date;
};

void PrintTo(const StampCase& c, std::ostream* os) {
    *os << std::fixed << c.t;
}

class MilliSecondStamps : public ::testing::TestWithParam<StampCase> {};

TEST_P(MilliSecondStamps, Date) {
    EXPECT_EQ(dateWithTimeIntervalInMilliSecondSince1970(GetParam().t), GetParam().date);
}

// 1400000000 s is 2014-05-13 16:53:20 UTC, but 1400000001 is taken as milliseconds, about 16 days
// after the epoch. Results are rounded to the nearest millisecond, so -0.0016 s becomes -2 ms and
// 1718424000123.6 ms becomes ...124; NaN, infinity and 1e300 give an invalid date.
INSTANTIATE_TEST_SUITE_P(
    SecondsOrMilliseconds, MilliSecondStamps,
    ::testing::Values(StampCase{1400000000, QDateTime(QDate(2014, 5, 13), QTime(16, 53, 20), Qt::UTC)},
                      StampCase{1400000001, QDateTime(QDate(1970, 1, 17), QTime(4, 53, 20, 1), Qt::UTC)},
                      StampCase{1718424000123, QDateTime(QDate(2024, 6, 15), QTime(4, 0, 0, 123), Qt::UTC)},
                      StampCase{0, QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC)},
                      StampCase{-86400.5, QDateTime(QDate(1969, 12, 30), QTime(23, 59, 59, 500), Qt::UTC)},
                      // Parts of a millisecond: to the nearest, never cut.
                      StampCase{1.001, QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1, 1), Qt::UTC)},
                      StampCase{-0.0016, QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 998), Qt::UTC)},
                      StampCase{1718424000123.6, QDateTime(QDate(2024, 6, 15), QTime(4, 0, 0, 124), Qt::UTC)},
                      StampCase{std::numeric_limits<double>::quiet_NaN(), QDateTime()},
                      StampCase{std::numeric_limits<double>::infinity(), QDateTime()},
                      StampCase{1e300, QDateTime()}));

TEST_F(DeviceClock, StampsStartOfDayOffsetsAndTexts) {
    device(kShanghai, "zh_CN", kNoon);
    // The stamp is in milliseconds as a double, and 0 for an invalid date.
    EXPECT_EQ(timeIntervalSince1970InMilliSecond(QDateTime(QDate(2024, 6, 15), QTime(4, 0, 0, 500), Qt::UTC)),
              1718424000500.0);
    EXPECT_EQ(timeIntervalSince1970InMilliSecond(QDateTime()), 0.0);
    // Milliseconds of today's noon and yesterday's 20:00, seconds of 2011.
    EXPECT_EQ(formattedTimeFromTimeInterval(1718424000000), "12:00");
    // 1718366400000 ms is 12:00 UTC on 14 June, which is 20:00 the day before in Shanghai.
    EXPECT_EQ(formattedTimeFromTimeInterval(1718366400000), QString::fromUtf8("昨天20:00"));
    // 1300000000 is at or under the threshold, so it counts seconds; 1718366400 is above it and
    // counts milliseconds, about 20 days, which is 21 January 1970 in Shanghai.
    EXPECT_EQ(formattedTimeFromTimeInterval(1300000000), "2011-03-13");
    // Above 1400000000 a count is milliseconds, even one meant as seconds.
    EXPECT_EQ(formattedTimeFromTimeInterval(1718366400), "1970-01-21");
    // Formatting happens in the device zone: 04:34:56 UTC shows as 12:34.
    EXPECT_EQ(DateTansform(kSaturday, "yyyy/MM/dd HH:mm"), "2024/06/15 12:34");
    EXPECT_TRUE(DateTansform(QDateTime(), "yyyy").isNull());

    EXPECT_EQ(dateAtStartOfDay(kSaturday), wall(kShanghai, 2024, 6, 15));
    EXPECT_FALSE(dateAtStartOfDay(QDateTime()).isValid());
    // Sao Paulo skipped 4 November 2018's midnight: the day began at 01:00.
    Settings::set(QStringLiteral("device.timeZone"), QStringLiteral("America/Sao_Paulo"));
    EXPECT_EQ(dateAtStartOfDay(wall("America/Sao_Paulo", 2018, 11, 4, 15)),
              QDateTime(QDate(2018, 11, 4), QTime(3, 0), Qt::UTC));

    // The zone goes back to Shanghai so that the offset below is measured on Shanghai's calendar.
    Settings::set(QStringLiteral("device.timeZone"), QString::fromLatin1(kShanghai));
    DateComponents offset;
    offset.year = 0;
    offset.month = 1;
    offset.weekOfYear = 1;
    offset.day = 2;
    offset.hour = 2;
    offset.minute = 3;
    offset.second = 4;
    // From 15 June 12:00 to 24 July 14:03:04 is one month to 15 July, then nine days, split as one
    // week and two days, then 2 h 3 min 4 s.
    EXPECT_EQ(componentsWithOffsetFromDate(wall(kShanghai, 2024, 7, 24, 14, 3, 4), kNoon), offset);
    // The braced list follows member order, year, month, day, hour, minute, second, then
    // weekOfYear; swapping the two dates negates every part, and an invalid date gives default
    // components.
    offset = {0, -1, -2, -2, -3, -4, -1};
    EXPECT_EQ(componentsWithOffsetFromDate(kNoon, wall(kShanghai, 2024, 7, 24, 14, 3, 4)), offset);
    EXPECT_EQ(componentsWithOffsetFromDate(QDateTime(), kNoon), DateComponents{});
}
