#include "platform/foundation/Clock.h"
#include "platform/foundation/VirtualTime.h"

#include <gtest/gtest.h>
#include <QtCore/QTimeZone>
#include <cmath>
#include <limits>

namespace {

const QDateTime kStart(QDate(2023, 12, 31), QTime(23, 59, 59, 500), QTimeZone::utc());

}  // namespace

TEST(Clock, VirtualReadingsStartAtTheGivenWallTime) {
    VirtualTime time(kStart);
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_EQ(Clock::now(), 0.0);
    EXPECT_EQ(Clock::wallNow(), kStart);
    EXPECT_EQ(Clock::wallNow().timeSpec(), Qt::UTC);
    EXPECT_DOUBLE_EQ(Clock::wallSeconds(), double(kStart.toMSecsSinceEpoch()) / 1000.0);
}

TEST(Clock, VirtualWallAndMonotonicMoveTogether) {
    VirtualTime time(kStart);
    for (double step : {0.25, 0.5, 86400.0, 900.0, 0.001}) {
        const double before = Clock::now();
        const double wallBefore = Clock::wallSeconds();
        const QDateTime dateBefore = Clock::wallNow();
        VirtualTime::advance(step);
        EXPECT_NEAR(Clock::now() - before, step, 1e-6);
        EXPECT_NEAR(Clock::wallSeconds() - wallBefore, step, 1e-6);
        EXPECT_EQ(dateBefore.msecsTo(Clock::wallNow()), qint64(step * 1000));
    }
    // Crossed midnight and the year from the half-second start.
    EXPECT_EQ(Clock::wallNow().date().year(), 2024);
}

TEST(Clock, VirtualTimeNeverMovesBackwards) {
    VirtualTime time(kStart);
    Clock::setVirtualNow(10);
    Clock::setVirtualNow(5);
    EXPECT_EQ(Clock::now(), 10.0);
    EXPECT_EQ(Clock::wallNow(), kStart.addSecs(10));
}

TEST(Clock, RealClockIsBackAfterTheTestAndIgnoresVirtualMoves) {
    { VirtualTime time(kStart); }
    EXPECT_FALSE(Clock::isVirtual());
    const double before = Clock::now();
    Clock::setVirtualNow(before + 1000);
    EXPECT_LT(Clock::now(), before + 1000);
    EXPECT_LE(before, Clock::now());
    EXPECT_LT(std::abs(Clock::wallNow().secsTo(QDateTime::currentDateTimeUtc())), 5);
}

// Seconds become milliseconds to the nearest, never cut: a part of a
// millisecond counts, and so does a product a hair under a whole one.
TEST(Clock, SecondsBecomeMillisecondsToTheNearest) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double seconds;
        qint64 ms;
    } cases[] = {
        {0, 0},
        {0.0004, 0},
        {0.0005, 1},
        {0.0006, 1},
        {1.001, 1001},  // 1.001 x 1000 is 1000.9999999999999 in binary
        {2.3, 2300},
        {2.0006, 2001},
        {30, 30000},
        {-0.0004, 0},
        {-0.0016, -2},
        {-1.001, -1001},
        {1e300, std::numeric_limits<qint64>::max()},
        {infinity, std::numeric_limits<qint64>::max()},
        {-infinity, std::numeric_limits<qint64>::min()},
        {nan, 0},
        // 9007199254741 s and 11/512 s: 9007199254741021.484375 ms, past
        // where a double holds every whole number, so a product in doubles
        // lands on ...022.
        {9007199254741.021484375, 9007199254741021},
        {-9007199254741.021484375, -9007199254741021},
    };
    for (const auto& c : cases) EXPECT_EQ(Clock::milliseconds(c.seconds), c.ms) << c.seconds;
}

// The 64-bit edge, 2^63 ms = 9223372036854775.808 s. Doubles there are the
// even whole numbers: the one nearest the edge is 9223372036854776 s, whose
// 9223372036854776000 ms are past the largest count (9223372036854775807)
// and saturate; the one below, 9223372036854774 s, is 9223372036854774000
// ms exactly and fits. The same mirrored: the smallest count is -2^63.
TEST(Clock, MillisecondsSaturateExactlyPastTheSixtyFourBitEdge) {
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    const double edge = 9223372036854775.808;
    ASSERT_EQ(edge, 9223372036854776.0);
    const double below = std::nextafter(edge, 0.0);
    const double above = std::nextafter(edge, std::numeric_limits<double>::infinity());
    ASSERT_EQ(below, 9223372036854774.0);
    ASSERT_EQ(above, 9223372036854778.0);
    const struct {
        const char* name;
        double seconds;
        qint64 ms;
    } cases[] = {
        {"the edge", edge, most},
        {"below it", below, 9223372036854774000},
        {"above it", above, most},
        {"minus the edge", -edge, least},
        {"above minus the edge", -below, -9223372036854774000},
        {"below minus the edge", -above, least},
    };
    for (const auto& c : cases) EXPECT_EQ(Clock::milliseconds(c.seconds), c.ms) << c.name;
}

// The virtual wall clock is the start plus the monotonic seconds, rounded to
// the millisecond.
TEST(Clock, VirtualWallTimeRoundsToTheMillisecond) {
    const struct {
        double seconds;
        qint64 ms;
    } cases[] = {
        {0.0004, 0}, {0.0006, 1}, {0.0015, 2}, {1.001, 1001}, {2.3, 2300}, {86400.0006, 86400001},
    };
    for (const auto& c : cases) {
        VirtualTime time(kStart);
        VirtualTime::advance(c.seconds);
        EXPECT_EQ(kStart.msecsTo(Clock::wallNow()), c.ms) << c.seconds;
    }
}
