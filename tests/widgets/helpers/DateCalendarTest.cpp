/*
 * Checks the DateCalendar helpers and StringDate::date against a frozen clock and a chosen device
 * zone and locale. ExtendClock's device() writes the zone and locale into Settings and moves Clock
 * to a fixed instant. Its TearDown puts back the real clock and resets the settings, because both
 * are global. Cases are built from wall(), a wall time in a named zone turned into a UTC instant,
 * and from utc(), so every expectation compares instants. They cover the Sao Paulo midnight gap,
 * New York's repeated hour, invalid dates and day counts too large for any date.
 */
#include "widgets/helpers/DateCalendar.h"
#include "widgets/helpers/StringDate.h"

#include "platform/foundation/Clock.h"
#include "platform/persistence/Settings.h"

#include <gtest/gtest.h>
#include <QtCore/QTimeZone>

#include <limits>

// Its own namespace: the unity build puts it beside other tests' helpers.
namespace date_extend_test {

using namespace DateCalendar;

namespace {

constexpr const char* kShanghai = "Asia/Shanghai";
constexpr const char* kSaoPaulo = "America/Sao_Paulo";
// 3 November 2024 has 25 hours there: 01:00-02:00 comes twice.
constexpr const char* kNewYork = "America/New_York";

// Converting to UTC turns every case into an instant, so equality does not depend on the zone a
// QDateTime carries; wall(kShanghai, 2024, 6, 15) is 16:00 UTC on 14 June.
QDateTime wall(const char* zone, int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(QByteArray(zone))).toUTC();
}

// Names instants that a wall time cannot pick out, such as utc(2024, 11, 3, 6, 30), the second
// 01:30 on New York's long day, and utc(2018, 11, 4, 3, 30), 01:30 on Sao Paulo's gap day.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

class ExtendClock : public ::testing::Test {
protected:
    // Sets the zone the functions under test read days in and a zh_CN locale, then freezes Clock
    // at `now`.
    void device(const char* zone, const QDateTime& now) {
        Settings::set(QStringLiteral("device.timeZone"), QString::fromLatin1(zone));
        Settings::set(QStringLiteral("device.locale"), QStringLiteral("zh_CN"));
        Clock::useVirtual(now);
    }
    // Without this the virtual clock and the zone would carry over into the next test.
    void TearDown() override {
        Clock::useReal();
        Settings::reset();
    }
};

}  // namespace

// ---- The start of a day. Sao Paulo skipped midnight on 4 November 2018
// (00:00 became 01:00), so no "2018-11-04 00:00" exists to read back.

struct StartCase {
    const char* name;
    const char* zone;
    QDateTime date;
    // The UTC instant expected for the start of the day that holds `date`, read in `zone`.
    QDateTime start;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class YmdDate : public ExtendClock, public ::testing::WithParamInterface<StartCase> {};

TEST_P(YmdDate, StartOfDay) {
    // The clock stands at 15 June 2024 00:00 UTC for every case; only the zone and the date vary.
    device(GetParam().zone, utc(2024, 6, 15));
    // For 15:00 on Sao Paulo's gap day the expected start is 03:00 UTC, which is 01:00 there at
    // UTC-2, the first time that day had; an invalid date gives an invalid start.
    EXPECT_EQ(ymdDate(GetParam().date), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(
    Days, YmdDate,
    ::testing::Values(
        StartCase{"Shanghai", kShanghai, wall(kShanghai, 2024, 6, 15, 12, 34), utc(2024, 6, 14, 16)},
        StartCase{"Shanghai midnight", kShanghai, wall(kShanghai, 2024, 6, 15), utc(2024, 6, 14, 16)},
        StartCase{"the day before the gap", kSaoPaulo, wall(kSaoPaulo, 2018, 11, 3, 22), utc(2018, 11, 3, 3)},
        StartCase{"the day of the gap", kSaoPaulo, wall(kSaoPaulo, 2018, 11, 4, 15), utc(2018, 11, 4, 3)},
        StartCase{"the gap day's first minute", kSaoPaulo, utc(2018, 11, 4, 3, 0, 59), utc(2018, 11, 4, 3)},
        StartCase{"no date", kShanghai, QDateTime(), QDateTime()}));

// ---- Days before today, by calendar day.

struct AgoCase {
    const char* name;
    const char* zone;
    QDateTime now;
    QDateTime date;
    // Calendar days before now; -1 asks about tomorrow.
    qint64 days;
    bool expected;
};

void PrintTo(const AgoCase& c, std::ostream* os) {
    *os << c.name;
}

class CalWithValue : public ExtendClock, public ::testing::WithParamInterface<AgoCase> {};

TEST_P(CalWithValue, Answer) {
    const AgoCase& c = GetParam();
    device(c.zone, c.now);
    EXPECT_EQ(calWithValue(c.date, c.days), c.expected);
    // isYesToday is checked only in the one-day cases, where it is expected to agree with
    // calWithValue(date, 1).
    if (c.days == 1) {
        EXPECT_EQ(isYesToday(c.date), c.expected);
    }
}

// 09:00 in Shanghai on the day after the 2024 leap day; most cases measure from it.
const QDateTime kMarchFirst = wall(kShanghai, 2024, 3, 1, 9);

// Counts go by calendar dates in the device zone, not by 24-hour blocks: the New York cases need
// the 25-hour 3 November counted as one day, and the largest qint64 count gives false rather than
// a wrapped date.
INSTANTIATE_TEST_SUITE_P(
    Days, CalWithValue,
    ::testing::Values(
        AgoCase{"today", kShanghai, kMarchFirst, wall(kShanghai, 2024, 3, 1), 0, true},
        AgoCase{"today is not yesterday", kShanghai, kMarchFirst, wall(kShanghai, 2024, 3, 1), 1, false},
        AgoCase{"yesterday in the month", kShanghai, wall(kShanghai, 2024, 3, 2, 9), kMarchFirst, 1, true},
        AgoCase{"yesterday over the month end", kShanghai, kMarchFirst, wall(kShanghai, 2024, 2, 29, 23), 1,
                true},
        AgoCase{"two days over the month end", kShanghai, kMarchFirst, wall(kShanghai, 2024, 2, 28, 23), 1,
                false},
        AgoCase{"two days over the month end, asked for 2", kShanghai, kMarchFirst,
                wall(kShanghai, 2024, 2, 28, 23), 2, true},
        AgoCase{"yesterday over the year end", kShanghai, wall(kShanghai, 2025, 1, 1, 0, 30),
                wall(kShanghai, 2024, 12, 31, 8), 1, true},
        AgoCase{"the same day a month before", kShanghai, kMarchFirst, wall(kShanghai, 2024, 2, 1), 29, true},
        AgoCase{"tomorrow as -1", kShanghai, kMarchFirst, wall(kShanghai, 2024, 3, 2, 23), -1, true},
        AgoCase{"yesterday before the gap", kSaoPaulo, wall(kSaoPaulo, 2018, 11, 4, 12),
                wall(kSaoPaulo, 2018, 11, 3, 23, 30), 1, true},
        AgoCase{"the gap day as yesterday", kSaoPaulo, wall(kSaoPaulo, 2018, 11, 5, 0, 30),
                utc(2018, 11, 4, 3, 30), 1, true},
        // A day start plus 86400 s would still be on the 25-hour day.
        AgoCase{"yesterday the long day", kNewYork, wall(kNewYork, 2024, 11, 4, 12),
                wall(kNewYork, 2024, 11, 3, 23, 30), 1, true},
        AgoCase{"the long day's repeated hour as yesterday", kNewYork, wall(kNewYork, 2024, 11, 4, 0, 30),
                utc(2024, 11, 3, 6, 30), 1, true},
        AgoCase{"two days over the long day", kNewYork, wall(kNewYork, 2024, 11, 4, 12),
                wall(kNewYork, 2024, 11, 2, 12), 2, true},
        AgoCase{"the long day is not today", kNewYork, wall(kNewYork, 2024, 11, 4, 12),
                wall(kNewYork, 2024, 11, 3, 23, 30), 0, false},
        AgoCase{"no date", kShanghai, kMarchFirst, QDateTime(), 0, false},
        AgoCase{"days beyond any date", kShanghai, kMarchFirst, kMarchFirst,
                std::numeric_limits<qint64>::max(), false}));

TEST_F(ExtendClock, FieldsTimestampsAndDifferences) {
    device(kShanghai, wall(kShanghai, 2024, 6, 15, 12));
    const QDateTime date = wall(kShanghai, 2024, 6, 15, 12, 34, 56);
    EXPECT_EQ(components(date), (DateComponents{2024, 6, 15, 12, 34, 56}));
    EXPECT_EQ(components(QDateTime()), DateComponents{});

    // 501 ms is past the half and goes up to ...001, while 500 ms and 1500 ms are ties that land
    // on the even second, ...000 and ...002.
    for (const auto& [ms, text] : {std::pair{500, "1718424000"}, std::pair{501, "1718424001"},
                                   std::pair{499, "1718424000"}, std::pair{1500, "1718424002"}}) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(timestamp(utc(2024, 6, 15, 4).addMSecs(ms)), text);  // "%.0f": ties to even
    }
    EXPECT_TRUE(timestamp(QDateTime()).isNull());

    // Only the day and hour units are asked for, so the 59 extra seconds are dropped and every
    // other field stays at its default.
    DateComponents amounts;
    amounts.day = 2;
    amounts.hour = 3;
    EXPECT_EQ(dateComponents(Calendar::Day | Calendar::Hour, date, date.addSecs(2 * 86400 + 3 * 3600 + 59)),
              amounts);
}

// ---- A text of seconds as a date, at double precision: single precision
// would round today's times to 128 s.

struct SecondsCase {
    const char* text;
    QDateTime date;
};

void PrintTo(const SecondsCase& c, std::ostream* os) {
    *os << c.text;
}

// This fixture's name hides the StringDate namespace inside this namespace, which is why the call
// below is written ::StringDate::date.
class StringDate : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(StringDate, Date) {
    EXPECT_EQ(::StringDate::date(QString::fromLatin1(GetParam().text)), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringDate,
                         ::testing::Values(SecondsCase{"1718424001", utc(2024, 6, 15, 4, 0, 1)},
                                           SecondsCase{"1718424000.123", utc(2024, 6, 15, 4, 0, 0, 123)},
                                           // Parts of a millisecond: to the nearest, never cut.
                                           SecondsCase{"1718424000.0006", utc(2024, 6, 15, 4, 0, 0, 1)},
                                           SecondsCase{"1.001", utc(1970, 1, 1, 0, 0, 1, 1)},
                                           SecondsCase{"0.0004", utc(1970, 1, 1)},
                                           SecondsCase{"-0.0016", utc(1969, 12, 31, 23, 59, 59, 998)},
                                           SecondsCase{" 1718424063xyz", utc(2024, 6, 15, 4, 1, 3)},
                                           SecondsCase{"-1.5", utc(1969, 12, 31, 23, 59, 58, 500)},
                                           SecondsCase{"soon", utc(1970, 1, 1)},
                                           SecondsCase{"", utc(1970, 1, 1)},
                                           SecondsCase{"1e400", QDateTime()},
                                           SecondsCase{"1e300", QDateTime()}));

}  // namespace date_extend_test
