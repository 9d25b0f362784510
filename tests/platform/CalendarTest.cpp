/*
 * Tests a Calendar that turns UTC instants into wall-clock components for a given time zone and
 * locale, and turns components back into instants. Every expectation compares UTC instants, built
 * by two helpers: one parses ISO text, the other reads a wall time in a named zone. The cases
 * cover locale week rules around the 2026/2027 year end, building dates with carry-over, adding
 * and measuring in calendar units, invalid input, daylight-saving gaps and overlaps, and a start
 * of today driven by the virtual clock. They also cover a current calendar read from device
 * settings, with a fixture that resets the settings after each such test.
 */
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/persistence/Settings.h"

#include <gtest/gtest.h>
#include <QtCore/QTimeZone>

// Readable failures (found by argument-dependent lookup).
static void PrintTo(const QDateTime& d, std::ostream* os) {
    *os << (d.isValid() ? qPrintable(d.toUTC().toString(Qt::ISODateWithMs)) : "invalid");
}

namespace {

// Any offset in the text is folded into UTC, so "2024-03-12T15:59:58Z" and the same instant
// written with "+08:00" compare equal.
QDateTime utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// A wall time in a zone, as the UTC instant.
QDateTime wall(const char* zone, int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // The wall time is read in the named IANA zone and then converted, so wall("Asia/Shanghai",
    // 2024, 3, 5) is 2024-03-04T16:00:00Z, eight hours earlier.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(QByteArray(zone))).toUTC();
}

// Every calendar built here asks for the locale's own default system, and every locale passed in
// this file (zh_CN, en_GB, en_US, pt_BR) defaults to Gregorian.
Calendar cal(const char* zone, const char* locale) {
    return Calendar(Calendar::System::LocaleDefault, QString::fromLatin1(zone), QString::fromLatin1(locale));
}

// One row per date: a locale, a day read at noon in Shanghai, and the expected week of year and
// weekday, with weekday counted from 1 for Sunday whatever the locale's first weekday is.
struct WeekCase {
    const char* locale;
    int y, m, d;
    int weekOfYear;
    int weekday;
};

// Names a failing row by locale and date, such as "en_GB 2026-12-31", instead of raw struct bytes.
void PrintTo(const WeekCase& c, std::ostream* os) {
    *os << c.locale << ' ' << c.y << '-' << c.m << '-' << c.d;
}

class WeekAroundYearEnd : public ::testing::TestWithParam<WeekCase> {};

// zh_CN: weeks start on Monday, week 1 holds 1 January. en_GB: ISO weeks (Monday,
// four days in week 1). en_US: Sunday, week 1 holds 1 January.
// 2026-12-31 is a Thursday; 2027-01-01 a Friday; 2027-01-03 a Sunday.
TEST_P(WeekAroundYearEnd, WeekOfYearAndWeekday) {
    const WeekCase& c = GetParam();
    const Calendar calendar = cal("Asia/Shanghai", c.locale);
    // Asking for only these two units leaves every other field unset, which is what lets a default
    // DateComponents with two fields filled compare equal. Noon keeps the instant well inside the
    // day in the zone.
    const DateComponents got = calendar.components(Calendar::WeekOfYear | Calendar::Weekday,
                                                   wall("Asia/Shanghai", c.y, c.m, c.d, 12));
    DateComponents want;
    want.weekOfYear = c.weekOfYear;
    want.weekday = c.weekday;
    EXPECT_EQ(got, want);
}

// Worked example for en_GB: the week from Monday 28 December to Sunday 3 January has only three
// days in 2027, fewer than the four it needs, so it stays week 53 of 2026. For zh_CN the same week
// holds 1 January, so it is week 1. en_US starts a new week on Sunday 3 January, which makes that
// day week 2.
INSTANTIATE_TEST_SUITE_P(
    Locales, WeekAroundYearEnd,
    ::testing::Values(WeekCase{"zh_CN", 2026, 12, 27, 52, 1}, WeekCase{"zh_CN", 2026, 12, 28, 1, 2},
                      WeekCase{"zh_CN", 2026, 12, 31, 1, 5}, WeekCase{"zh_CN", 2027, 1, 1, 1, 6},
                      WeekCase{"zh_CN", 2027, 1, 3, 1, 1}, WeekCase{"zh_CN", 2027, 1, 4, 2, 2},
                      WeekCase{"en_GB", 2026, 12, 31, 53, 5}, WeekCase{"en_GB", 2027, 1, 1, 53, 6},
                      WeekCase{"en_GB", 2027, 1, 3, 53, 1}, WeekCase{"en_GB", 2027, 1, 4, 1, 2},
                      WeekCase{"en_US", 2026, 12, 26, 52, 7}, WeekCase{"en_US", 2026, 12, 27, 1, 1},
                      WeekCase{"en_US", 2027, 1, 2, 1, 7}, WeekCase{"en_US", 2027, 1, 3, 2, 1}));

TEST(Calendar, FirstWeekdayFollowsTheLocale) {
    // Weekdays number from 1 for Sunday, so 2 means Monday.
    EXPECT_EQ(cal("Asia/Shanghai", "zh_CN").firstWeekday(), 2);
    EXPECT_EQ(cal("Europe/London", "en_GB").firstWeekday(), 2);
    EXPECT_EQ(cal("Europe/London", "en_GB").minimumDaysInFirstWeek(), 4);
    EXPECT_EQ(cal("America/New_York", "en_US").firstWeekday(), 1);
}

TEST(Calendar, SameWeekUsesTheWeekNumberingYear) {
    const Calendar zh = cal("Asia/Shanghai", "zh_CN");
    const Calendar us = cal("Asia/Shanghai", "en_US");
    const QDateTime dec31 = wall("Asia/Shanghai", 2026, 12, 31, 12);
    const QDateTime jan3 = wall("Asia/Shanghai", 2027, 1, 3, 12);
    // zh_CN puts Thursday 31 December and Sunday 3 January in one week, week 1, even though the
    // calendar years differ. en_US starts week 2 on that Sunday.
    EXPECT_TRUE(zh.isSame(Calendar::WeekOfYear, dec31, jan3));
    EXPECT_FALSE(us.isSame(Calendar::WeekOfYear, dec31, jan3));
    // Week 1 of two different years.
    EXPECT_FALSE(zh.isSame(Calendar::WeekOfYear, wall("Asia/Shanghai", 2027, 1, 1),
                           wall("Asia/Shanghai", 2028, 1, 1)));
    // Year compares the calendar year, which is 2026 against 2027 here, even though the weeks
    // match.
    EXPECT_FALSE(zh.isSame(Calendar::Year, dec31, jan3));
}

TEST(Calendar, StandardComponents) {
    const Calendar zh = cal("Asia/Shanghai", "zh_CN");
    // Tuesday 2024-03-12 23:59:58 in Shanghai: the second Tuesday of March.
    const DateComponents c = zh.components(Calendar::standardUnits(), utc("2024-03-12T15:59:58Z"));
    // 15:59:58Z plus eight hours is 23:59:58 on 12 March. The last three values are the week of
    // year (1 January 2024 is a Monday, so day 72 falls in week 11), the weekday (Tuesday, 3) and
    // the weekday's ordinal in the month.
    EXPECT_EQ(c, (DateComponents{2024, 3, 12, 23, 59, 58, 11, 3, 2}));
    // One second later is midnight of 13 March in Shanghai: the month is still 3, the day becomes
    // 13 and the hour 0.
    EXPECT_EQ(zh.component(Calendar::Month, utc("2024-03-12T16:00:00Z")), 3);
    EXPECT_EQ(zh.component(Calendar::Day, utc("2024-03-12T16:00:00Z")), 13);
    EXPECT_EQ(zh.components(Calendar::Hour, utc("2024-03-12T16:00:00Z")), (DateComponents{.hour = 0}));
    // Turning the full set of components back into a date gives the exact instant they were read
    // from.
    EXPECT_EQ(zh.date(c), utc("2024-03-12T15:59:58Z"));
}

TEST(Calendar, BuildsDatesFromComponents) {
    const Calendar zh = cal("Asia/Shanghai", "zh_CN");
    // Components are Shanghai wall time, so midnight on 5 March is 16:00Z on 4 March.
    EXPECT_EQ(zh.date({.year = 2024, .month = 3, .day = 5}), utc("2024-03-04T16:00:00Z"));
    // Out-of-range values carry over.
    EXPECT_EQ(zh.date({.year = 2024, .month = 1, .day = 32}), utc("2024-01-31T16:00:00Z"));
    // Hour 24 on 31 December is midnight on 1 January 2025, again 16:00Z the day before.
    EXPECT_EQ(zh.date({.year = 2024, .month = 12, .day = 31, .hour = 24}), utc("2024-12-31T16:00:00Z"));
    // Nothing given: the start of 1970 in the zone.
    EXPECT_EQ(zh.date({}), utc("1969-12-31T16:00:00Z"));
}

TEST(Calendar, InvalidDatesGiveClearOutcomes) {
    const Calendar zh = cal("Asia/Shanghai", "zh_CN");
    // An invalid QDateTime gives empty or zero components, null dates, false for comparisons (even
    // when both sides are invalid) and an empty difference. None of these calls fails or throws.
    EXPECT_EQ(zh.components(Calendar::standardUnits(), QDateTime()), DateComponents{});
    EXPECT_EQ(zh.component(Calendar::Year, QDateTime()), 0);
    EXPECT_TRUE(zh.startOfDay(QDateTime()).isNull());
    EXPECT_TRUE(zh.adding({.day = 1}, QDateTime()).isNull());
    EXPECT_FALSE(zh.isSameDay(QDateTime(), QDateTime()));
    EXPECT_EQ(zh.difference(Calendar::Day, QDateTime(), utc("2024-01-01T00:00:00Z")), DateComponents{});
}

TEST(Calendar, AddsAndMeasuresInCalendarUnits) {
    const Calendar zh = cal("Asia/Shanghai", "zh_CN");
    const QDateTime jan31 = wall("Asia/Shanghai", 2024, 1, 31, 10);
    // January 31 plus one month is clamped to the last day of February, which is the 29th in the
    // leap year 2024.
    EXPECT_EQ(zh.adding({.month = 1}, jan31), wall("Asia/Shanghai", 2024, 2, 29, 10));
    // February 2025 has only 28 days, so the clamp lands on the 28th.
    EXPECT_EQ(zh.adding({.year = 1, .month = 1}, jan31), wall("Asia/Shanghai", 2025, 2, 28, 10));
    // Going back 31 days from 31 January gives 31 December 2023, and the extra 2 hours move 10:00
    // to 12:00.
    EXPECT_EQ(zh.adding({.day = -31, .hour = 2}, jan31), wall("Asia/Shanghai", 2023, 12, 31, 12));
    // The result is exactly seven days on, so here only the week count moves the date.
    EXPECT_EQ(zh.adding({.weekOfYear = 1, .weekday = 3}, jan31), wall("Asia/Shanghai", 2024, 2, 7, 10));

    const QDateTime mar1 = wall("Asia/Shanghai", 2024, 3, 1, 9, 30);
    // 31 Jan + 1 month is 29 Feb 10:00, half an hour short of a further day.
    EXPECT_EQ(zh.difference(Calendar::Month | Calendar::Day, jan31, mar1),
              (DateComponents{.month = 1, .day = 0}));
    // The extra half hour reaches 10:00 on 1 March, which completes one more whole day after 29
    // February.
    EXPECT_EQ(zh.difference(Calendar::Month | Calendar::Day, jan31, mar1.addSecs(1800)),
              (DateComponents{.month = 1, .day = 1}));
    // 31 January 10:00 plus 29 days is 29 February 10:00, and 23 hours 30 minutes more is 1 March
    // 09:30.
    EXPECT_EQ(zh.difference(Calendar::Day | Calendar::Hour | Calendar::Minute, jan31, mar1),
              (DateComponents{.day = 29, .hour = 23, .minute = 30}));
    // Reversed arguments give a negative count with the same size, -29 rather than -30.
    EXPECT_EQ(zh.difference(Calendar::Day, mar1, jan31), (DateComponents{.day = -29}));
}

TEST(Calendar, SameDayAndStartOfDayInTheCalendarsZone) {
    const Calendar zh = cal("Asia/Shanghai", "zh_CN");
    const QDateTime lastSecond = wall("Asia/Shanghai", 2024, 3, 4, 23, 59, 59);
    const QDateTime midnight = wall("Asia/Shanghai", 2024, 3, 5);
    // These two instants are one second apart but fall on different days in Shanghai.
    EXPECT_FALSE(zh.isSameDay(lastSecond, midnight));
    EXPECT_TRUE(zh.isSameDay(midnight, wall("Asia/Shanghai", 2024, 3, 5, 23, 59, 59)));
    // startOfDay returns local midnight, given as a UTC instant.
    EXPECT_EQ(zh.startOfDay(wall("Asia/Shanghai", 2024, 3, 5, 15, 5, 9)), midnight);
    // The same two instants are one day in London.
    EXPECT_TRUE(cal("Europe/London", "en_GB").isSameDay(lastSecond, midnight));
    // In London the two instants are 15:59:59Z and 16:00:00Z on 4 March, so the Shanghai split
    // disappears. In Shanghai they share a month but not an hour (23 against 0).
    EXPECT_TRUE(zh.isSame(Calendar::Month, lastSecond, midnight));
    EXPECT_FALSE(zh.isSame(Calendar::Hour, lastSecond, midnight));
}

TEST(Calendar, StartOfTodayReadsTheClock) {
    // The virtual clock starts at 23:59:59 on 5 March in Shanghai, so today began at 16:00Z on 4
    // March.
    Clock::useVirtual(utc("2024-03-05T15:59:59Z"));
    const Calendar zh = cal("Asia/Shanghai", "zh_CN");
    EXPECT_EQ(zh.startOfToday(), utc("2024-03-04T16:00:00Z"));
    // One second on, it is 6 March in Shanghai, and today starts a full day later.
    Clock::setVirtualNow(1);
    EXPECT_EQ(zh.startOfToday(), utc("2024-03-05T16:00:00Z"));
    // Puts the real clock back so that later tests do not read the virtual one.
    Clock::useReal();
}

// New York: 2024-03-10 has 23 hours, 2024-11-03 has 25.
TEST(Calendar, AroundDaylightSavingChanges) {
    const Calendar ny = cal("America/New_York", "en_US");
    const QDateTime springDay = utc("2024-03-10T16:00:00Z");  // 12:00 EDT
    // Noon on 10 March is in EDT, but that day's midnight was still in EST (UTC-5), so the day
    // starts at 05:00Z.
    EXPECT_EQ(ny.startOfDay(springDay), utc("2024-03-10T05:00:00Z"));
    // The next midnight, in EDT (UTC-4), is 04:00Z on 11 March: 23 hours later.
    EXPECT_EQ(ny.startOfDay(springDay).secsTo(ny.startOfDay(utc("2024-03-11T16:00:00Z"))), 23 * 3600);
    // On 3 November, midnight in EDT is 04:00Z and the next midnight, in EST, is 05:00Z: 25 hours
    // apart.
    EXPECT_EQ(ny.startOfDay(utc("2024-11-03T17:00:00Z")).secsTo(ny.startOfDay(utc("2024-11-04T17:00:00Z"))),
              25 * 3600);

    // 06:59:59Z is 01:59:59 EST, and one second later the clock shows 03:00 EDT, so hour 2 never
    // appears.
    EXPECT_EQ(ny.component(Calendar::Hour, utc("2024-03-10T06:59:59Z")), 1);
    EXPECT_EQ(ny.component(Calendar::Hour, utc("2024-03-10T07:00:00Z")), 3);
    // 05:30Z (EDT) and 06:30Z (EST) both read 01:30, so hour 1 occurs twice.
    EXPECT_EQ(ny.component(Calendar::Hour, utc("2024-11-03T05:30:00Z")), 1);
    EXPECT_EQ(ny.component(Calendar::Hour, utc("2024-11-03T06:30:00Z")), 1);

    // A calendar day keeps the wall time; a fixed 86400 s does not.
    const QDateTime noonBefore = utc("2024-03-09T17:00:00Z");  // 12:00 EST
    // One calendar day from noon EST reaches noon EDT (16:00Z), which is only 23 hours later.
    EXPECT_EQ(ny.adding({.day = 1}, noonBefore), springDay);
    // A fixed 86400 s lands at 13:00 EDT instead.
    EXPECT_EQ(ny.component(Calendar::Hour, noonBefore.addSecs(86400)), 13);
    // The difference is measured in calendar days, so it is exactly one day and zero hours.
    EXPECT_EQ(ny.difference(Calendar::Day | Calendar::Hour, noonBefore, springDay),
              (DateComponents{.day = 1, .hour = 0}));
    // The same on the 25-hour day, where 86400 s falls an hour short.
    const QDateTime fallNoonBefore = utc("2024-11-02T16:00:00Z");  // 12:00 EDT
    const QDateTime fallNoon = utc("2024-11-03T17:00:00Z");        // 12:00 EST
    // 16:00Z to 17:00Z the next day is 25 hours, and adding one calendar day still gives noon to
    // noon in both directions.
    EXPECT_EQ(ny.adding({.day = 1}, fallNoonBefore), fallNoon);
    EXPECT_EQ(ny.adding({.day = -1}, fallNoon), fallNoonBefore);
    EXPECT_EQ(ny.difference(Calendar::Day | Calendar::Hour, fallNoonBefore, fallNoon),
              (DateComponents{.day = 1, .hour = 0}));
    // At 11:00 EST a full calendar day has not yet passed, so all 24 elapsed hours stay in the
    // hour field.
    EXPECT_EQ(ny.difference(Calendar::Day | Calendar::Hour, fallNoonBefore, fallNoon.addSecs(-3600)),
              (DateComponents{.day = 0, .hour = 24}));

    // Skipped wall times move forward by the gap; repeated ones take the earlier moment.
    EXPECT_EQ(ny.date({.year = 2024, .month = 3, .day = 10, .hour = 2, .minute = 30}),
              utc("2024-03-10T07:30:00Z"));
    // 02:30 on 10 March does not exist, and moving forward by the one-hour gap gives 03:30 EDT,
    // which is 07:30Z. 01:30 on 3 November occurs twice, and the EDT one at 05:30Z is chosen.
    EXPECT_EQ(ny.date({.year = 2024, .month = 11, .day = 3, .hour = 1, .minute = 30}),
              utc("2024-11-03T05:30:00Z"));

    // Where midnight is skipped the day starts at 01:00.
    const Calendar sp = cal("America/Sao_Paulo", "pt_BR");
    // Sao Paulo clocks went straight from 00:00 to 01:00 (UTC-2) that day, and 01:00 at UTC-2 is
    // 03:00Z.
    EXPECT_EQ(sp.startOfDay(utc("2018-11-04T15:00:00Z")), utc("2018-11-04T03:00:00Z"));
}

class CurrentCalendar : public ::testing::Test {
protected:
    // Clears the device settings that each test sets, so that one test's locale and zone never
    // reach another.
    void TearDown() override { Settings::reset(); }
};

TEST_F(CurrentCalendar, FollowsTheDeviceSettings) {
    Settings::set(QStringLiteral("device.locale"), QStringLiteral("zh_CN"));
    Settings::set(QStringLiteral("device.timeZone"), QStringLiteral("Asia/Shanghai"));
    const QDateTime t = utc("2024-12-31T20:00:00Z");
    // current() reads device.locale and device.timeZone at the moment it is called. The
    // reassignments below depend on that to pick up new values.
    Calendar c = Calendar::current();
    EXPECT_EQ(c.timeZoneId(), "Asia/Shanghai");
    EXPECT_EQ(c.localeName(), "zh_CN");
    EXPECT_EQ(c.identifier(), "gregorian");
    // 20:00Z on 31 December is 04:00 on 1 January 2025 in Shanghai.
    EXPECT_EQ(c.component(Calendar::Year, t), 2025);

    Settings::set(QStringLiteral("device.timeZone"), QStringLiteral("America/New_York"));
    Settings::set(QStringLiteral("device.locale"), QStringLiteral("en-US"));
    c = Calendar::current();
    EXPECT_EQ(c.timeZoneId(), "America/New_York");
    // The hyphenated "en-US" setting comes back in underscore form.
    EXPECT_EQ(c.localeName(), "en_US");
    // In New York the same instant is 15:00 on 31 December 2024.
    EXPECT_EQ(c.component(Calendar::Year, t), 2024);
    EXPECT_EQ(c.firstWeekday(), 1);
    // gregorian() takes its zone from the device just as current() does.
    EXPECT_EQ(Calendar::gregorian().timeZoneId(), "America/New_York");

    // The locale's own calendar system, unless Gregorian is asked for.
    Settings::set(QStringLiteral("device.locale"), QStringLiteral("th_TH"));
    EXPECT_EQ(Calendar::current().identifier(), "buddhist");
    // The Buddhist era adds 543 years: 2024 + 543 = 2567.
    EXPECT_EQ(Calendar::current().component(Calendar::Year, t), 2567);
    EXPECT_EQ(Calendar::gregorian().identifier(), "gregorian");
    EXPECT_EQ(Calendar::gregorian().component(Calendar::Year, t), 2024);

    // A value the device cannot use falls back to the system's.
    Settings::set(QStringLiteral("device.timeZone"), QStringLiteral("Mars/Olympus_Mons"));
    // An unknown zone id is replaced by some non-empty system zone, never kept as given.
    EXPECT_NE(Calendar::current().timeZoneId(), "Mars/Olympus_Mons");
    EXPECT_FALSE(Calendar::current().timeZoneId().isEmpty());
}

TEST(DateComponents, DebugPrinterNamesTheGivenFields) {
    QString out;
    QDebug(&out) << DateComponents{.year = 2024, .weekday = 3};
    // Only the fields that were given are printed, in declaration order, followed by the space
    // that QDebug appends.
    EXPECT_EQ(out, "DateComponents(year=2024, weekday=3) ");
}

}  // namespace
