#include "widgets/helpers/DateExtension.h"

#include "platform/foundation/Clock.h"
#include "platform/persistence/Settings.h"

#include <gtest/gtest.h>
#include <QtCore/QTimeZone>

using namespace DateExtension;

namespace {

constexpr const char* kShanghai = "Asia/Shanghai";
constexpr const char* kNewYork = "America/New_York";

// A wall time in a zone, as the instant.
QDateTime wall(const char* zone, int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone(QByteArray(zone))).toUTC();
}

// The device's settings and a clock standing at `now`.
void device(const char* zone, const char* locale, const QDateTime& now) {
    Settings::set(QStringLiteral("device.timeZone"), QString::fromLatin1(zone));
    Settings::set(QStringLiteral("device.locale"), QString::fromLatin1(locale));
    Clock::useVirtual(now);
}

class DeviceClock : public ::testing::Test {
protected:
    void TearDown() override {
        Clock::useReal();
        Settings::reset();
    }
};

// Now: Saturday 2024-06-15 12:00 in Shanghai.
QDateTime noonInShanghai() {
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
    const QDateTime date = noonInShanghai().addMSecs(qint64(GetParam().seconds * 1000));
    EXPECT_EQ(timeIntervalDescription(date), QString::fromUtf8(GetParam().text));
}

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

const QDateTime kNoon = wall(kShanghai, 2024, 6, 15, 12);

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

TEST_P(SameWeek, AcrossYearEnds) {
    const WeekCase& c = GetParam();
    device(kShanghai, c.locale, c.b);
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
    EXPECT_EQ(intervalFromLastDate(wall(kShanghai, 2024, 6, 15), QDateTime()), "0:0:0");
    // Decades apart saturate instead of wrapping around.
    EXPECT_EQ(intervalFromLastDate(wall(kShanghai, 1900, 1, 1), wall(kShanghai, 2100, 1, 1)), "596523:14:7");
}

TEST_F(DeviceClock, DaysBeforeNowAreFixedSecondCountsOverDaylightSaving) {
    const QDateTime now = wall(kNewYork, 2024, 3, 12, 12);
    device(kNewYork, "en_US", now);
    EXPECT_EQ(dateWithDaysBeforeNow(7).secsTo(now), 604800);
    EXPECT_EQ(dateWithDaysBeforeNow(7), wall(kNewYork, 2024, 3, 5, 11));  // an hour off the wall clock
    EXPECT_EQ(dateWithDaysBeforeNow(-1), now.addSecs(86400));
    EXPECT_FALSE(dateWithDaysBeforeNow(std::numeric_limits<qint64>::max()).isValid());
}

TEST(DateArithmetic, EarlierLaterAndHours) {
    const QDateTime a = wall(kShanghai, 2024, 6, 15, 12);
    EXPECT_TRUE(isEarlierThanDate(a, a.addMSecs(1)));
    EXPECT_FALSE(isEarlierThanDate(a, a));
    EXPECT_FALSE(isLaterThanDate(a, a));
    EXPECT_TRUE(isLaterThanDate(a.addMSecs(1), a));
    EXPECT_FALSE(isEarlierThanDate(QDateTime(), a));
    EXPECT_FALSE(isLaterThanDate(a, QDateTime()));
    EXPECT_EQ(hoursAfterDate(a.addSecs(-1800), a), 0);
    EXPECT_EQ(hoursAfterDate(a.addSecs(-3600), a), -1);
    EXPECT_EQ(hoursAfterDate(a.addSecs(7199), a), 1);
}
