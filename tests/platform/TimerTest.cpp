/*
 * Checks Timer, which runs a Tick callback on the run loop under virtual time. Cases cover
 * one-shot and repeating timers, immediate first ticks, run-loop modes, and coalescing missed
 * ticks while keeping the phase. They also cover invalidation from inside and outside a tick,
 * owner lifetime, interval clamping and manual fire. Ticks records the clock at each tick, and
 * expectTimes compares times within 1e-9, since multiples such as 1/60 are inexact in floating
 * point. A scheduled timer stays alive through the run loop until it is invalidated.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/VirtualTime.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Records the virtual time of every tick.
struct Ticks {
    std::vector<double> at;
    // The lambda captures this, so the Ticks must outlive every tick of the timer.
    Timer::Tick record() {
        return [this](Timer&) { at.push_back(Clock::now()); };
    }
};

using Times = std::vector<double>;

void expectTimes(const Times& actual, const Times& expected) {
    // ASSERT stops on a size mismatch before the loop can index past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "tick " << i;
}

}  // namespace

TEST(Timer, OneShotTicksOnceAtItsIntervalAndIsThenInvalid) {
    VirtualTime time;
    Ticks ticks;
    auto timer = Timer::scheduled(2.0, ticks.record());
    EXPECT_TRUE(timer->isValid());
    // fireDate is absolute virtual time: scheduling at 0 with a 2.0 interval gives 2.0.
    EXPECT_DOUBLE_EQ(timer->fireDate(), 2.0);
    VirtualTime::advance(10);
    expectTimes(ticks.at, {2.0});
    EXPECT_FALSE(timer->isValid());
}

TEST(Timer, RepeatingTicksOnItsPhaseAndTheRunLoopKeepsItAlive) {
    VirtualTime time;
    Ticks ticks;
    // Only a weak_ptr is kept here, so the timer survives solely through the run loop's reference.
    std::weak_ptr<Timer> watch = Timer::scheduled(0.5, ticks.record(), {.repeats = true});
    ASSERT_FALSE(watch.expired()) << "the run loop holds a scheduled timer";
    // The two advances reach 1.25, and ticks land on 0.5 and 1.0, multiples of the interval from
    // scheduling rather than from each advance.
    VirtualTime::advance(0.25);
    VirtualTime::advance(1.0);
    expectTimes(ticks.at, {0.5, 1.0});
    watch.lock()->invalidate();
    EXPECT_TRUE(watch.expired()) << "invalidation releases it";
}

TEST(Timer, ImmediateFirstTickThenKeepsThePhaseOfScheduling) {
    VirtualTime time;
    VirtualTime::advance(0.3);
    Ticks ticks;
    auto timer = Timer::scheduled(1.0, ticks.record(), {.repeats = true, .fireImmediately = true});
    expectTimes(ticks.at, {0.3});  // before scheduled() returned
    VirtualTime::advance(2.0);
    // Later ticks keep the 0.3 phase of scheduling, landing at 1.3 and 2.3.
    expectTimes(ticks.at, {0.3, 1.3, 2.3});
    timer->invalidate();

    Ticks once;
    auto oneShot = Timer::scheduled(1.0, once.record(), {.fireImmediately = true});
    // A one-shot that fires immediately is spent by that tick and becomes invalid at once.
    EXPECT_FALSE(oneShot->isValid());
    VirtualTime::advance(5.0);
    EXPECT_EQ(once.at.size(), 1u);
}

TEST(Timer, CommonModeTimerTicksWhileTrackingAndDefaultModeOneWaits) {
    VirtualTime time;
    Ticks common, standard;
    auto banner = Timer::scheduled(2.0, common.record(), {.repeats = true, .mode = RunLoopMode::Common});
    auto plain = Timer::scheduled(2.0, standard.record(), {.repeats = true});
    RunLoop::enterTracking();
    VirtualTime::advance(5.0);
    // Over 5 seconds of tracking, the common-mode timer ticks at 2.0 and 4.0 while the
    // default-mode one is held back.
    expectTimes(common.at, {2.0, 4.0});
    EXPECT_TRUE(standard.at.empty());
    RunLoop::leaveTracking();
    VirtualTime::runUntilIdle();
    expectTimes(standard.at, {5.0});  // one tick for all it missed
    banner->invalidate();
    plain->invalidate();
}

TEST(Timer, RepeatingTimerKeepsItsPhaseAfterLongTrackingWithoutABurst) {
    VirtualTime time;
    Ticks ticks;
    auto timer = Timer::scheduled(1.0, ticks.record(), {.repeats = true});
    VirtualTime::advance(1.5);
    RunLoop::enterTracking();
    VirtualTime::advance(100.2);  // to 101.7: a hundred ticks missed
    RunLoop::leaveTracking();
    VirtualTime::advance(2.5);  // to 104.2
    // After tracking ends there is one catch-up tick at 101.7, then ticks return to the
    // whole-second phase at 102, 103 and 104 rather than shifting to 102.7.
    expectTimes(ticks.at, {1.0, 101.7, 102.0, 103.0, 104.0});
    timer->invalidate();
}

TEST(Timer, SlowTickCoalescesMissedTicks) {
    VirtualTime time;
    Ticks ticks;
    bool slow = true;
    auto timer = Timer::scheduled(0.1,
                                  [&](Timer&) {
                                      ticks.at.push_back(Clock::now());
                                      if (slow) Clock::setVirtualNow(Clock::now() + 0.35);  // a slow frame
                                      slow = false;
                                  },
                                  {.repeats = true, .mode = RunLoopMode::Common});
    VirtualTime::advance(0.65);
    // The 0.1 tick pushes the clock to 0.45, so the ticks due at 0.2, 0.3 and 0.4 collapse; the
    // next one falls on the phase at 0.5, then 0.6.
    expectTimes(ticks.at, {0.1, 0.5, 0.6});
    timer->invalidate();
}

TEST(Timer, PerFrameCommonTimerDrivesSixtyTicksASecondWhileTracking) {
    VirtualTime time;
    int frames = 0;
    double last = 0;
    auto link = Timer::scheduled(1.0 / 60,
                                 [&](Timer&) {
                                     ++frames;
                                     last = Clock::now();
                                 },
                                 {.repeats = true, .mode = RunLoopMode::Common});
    RunLoop::enterTracking();
    VirtualTime::advance(1.0);
    RunLoop::leaveTracking();
    // Exactly 60 ticks in one second, the last at 1.0, shows that the 1/60 phase does not drift.
    EXPECT_EQ(frames, 60);
    EXPECT_NEAR(last, 1.0, 1e-9);
    VirtualTime::advance(1.0);
    EXPECT_EQ(frames, 120);
    link->invalidate();
}

TEST(Timer, InvalidateInsideItsOwnTickStopsIt) {
    VirtualTime time;
    Ticks ticks;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    int left = 3;
    Timer::scheduled(1.0,
                     [&ticks, &left, captured](Timer& t) {
                         ticks.at.push_back(Clock::now());
                         // Invalidating from inside its own tick must not destroy the callback
                         // while it runs; captured is still used after this line.
                         if (--left == 0) t.invalidate();
                         ++*captured;  // still usable after invalidate() inside the tick
                     },
                     {.repeats = true});
    captured.reset();
    VirtualTime::advance(10);
    expectTimes(ticks.at, {1.0, 2.0, 3.0});
    EXPECT_TRUE(watch.expired()) << "the tick function is released";
}

TEST(Timer, NoTickAfterInvalidationByWorkDueAtTheSameTime) {
    VirtualTime time;
    Ticks ticks;
    auto timer = Timer::scheduled(1.0, ticks.record(), {.repeats = true});
    // Queued before the 2.0 tick (which is scheduled when the 1.0 tick runs).
    MainQueue::after(2.0, [&] { timer->invalidate(); });
    VirtualTime::advance(5);
    expectTimes(ticks.at, {1.0});
    EXPECT_FALSE(timer->isValid());
    // An invalidated timer reports a fireDate of 0.
    EXPECT_EQ(timer->fireDate(), 0.0);
    timer->invalidate();  // again: harmless
    timer->fire();        // an invalid timer never ticks
    expectTimes(ticks.at, {1.0});
}

TEST(Timer, TickFindingItsOwnerGoneDoesNothingAndStops) {
    VirtualTime time;
    struct Countdown {
        int ticks = 0;
    };
    auto owner = std::make_shared<Countdown>();
    std::weak_ptr<Countdown> weakOwner = owner;
    std::weak_ptr<Timer> timer = Timer::scheduled(1.0,
                                                  [weakOwner](Timer&) {
                                                      if (auto self = weakOwner.lock()) ++self->ticks;
                                                  },
                                                  {.repeats = true, .owner = weakOwner});
    VirtualTime::advance(2.0);
    EXPECT_EQ(owner->ticks, 2);
    owner.reset();
    VirtualTime::advance(1.0);
    EXPECT_TRUE(timer.expired()) << "the timer dies with its owner";
}

TEST(Timer, NonPositiveIntervalIsClampedNotABusyLoop) {
    VirtualTime time;
    int count = 0;
    auto timer =
        Timer::scheduled(0, [&](Timer&) { ++count; }, {.repeats = true, .mode = RunLoopMode::Common});
    // A zero interval is clamped to 0.0001, so advancing 0.001 gives about 0.001 / 0.0001 = 10
    // ticks, with ±1 allowed for rounding.
    EXPECT_DOUBLE_EQ(timer->interval(), 0.0001);
    VirtualTime::runUntilIdle();
    // runUntilIdle alone never ticks the timer, because even a clamped timer waits for the clock
    // to move.
    EXPECT_EQ(count, 0);
    VirtualTime::advance(0.001);
    EXPECT_NEAR(count, 10, 1);
    timer->invalidate();
}

TEST(Timer, FireTicksNowWithoutMovingTheSchedule) {
    VirtualTime time;
    Ticks ticks;
    auto timer = Timer::scheduled(1.0, ticks.record(), {.repeats = true});
    VirtualTime::advance(0.4);
    timer->fire();
    VirtualTime::advance(0.6);
    // The fire at 0.4 ticks immediately, but the next tick stays at 1.0 rather than moving to 1.4.
    expectTimes(ticks.at, {0.4, 1.0});
    timer->invalidate();
}
