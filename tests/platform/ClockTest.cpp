#include "platform/foundation/Clock.h"
#include "platform/foundation/VirtualTime.h"

#include <gtest/gtest.h>
#include <QtCore/QTimeZone>
#include <cmath>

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
