/*
 * Exercises the virtual-time run loop. RunLoop::performAfterDelay queues default-mode work that
 * waits while tracking, and MainQueue::after and async queue work that still runs during tracking.
 * VirtualTime::advance and runUntilIdle drive both kinds in one due order, and Clock::now reports
 * each item's due time while it runs. Each test builds a VirtualTime whose lifetime bounds the
 * queued work and the tracking count, and Trace records each run's name and clock reading so tests
 * can check both order and timing.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualTime.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What ran, and the virtual time it saw.
struct Trace {
    std::vector<std::pair<std::string, double>> runs;
    // The returned callback captures this and copies the name, so the Trace must still exist
    // whenever a scheduled callback runs.
    std::function<void()> mark(std::string name) {
        return [this, name] { runs.emplace_back(name, Clock::now()); };
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& r : runs) out.push_back(r.first);
        return out;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(RunLoop, AdvanceRunsDueWorkInDueOrderWithNowAtEachDueTime) {
    VirtualTime time;
    Trace trace;
    RunLoop::performAfterDelay(0.3, trace.mark("c"));
    RunLoop::performAfterDelay(0.1, trace.mark("a"));
    // MainQueue and RunLoop items share one ordering: the three items due at 0.2 run as b1, b2, b3
    // in the order they were scheduled, whichever queue they came from.
    MainQueue::after(0.2, trace.mark("b1"));
    RunLoop::performAfterDelay(0.2, trace.mark("b2"));  // same time: scheduling order
    MainQueue::after(0.2, trace.mark("b3"));
    // This item is due at 5.0, beyond the 1.0 span, so it must stay queued and the clock must stop
    // at 1.0 rather than jump forward to it.
    RunLoop::performAfterDelay(5.0, trace.mark("late"));

    VirtualTime::advance(1.0);

    const std::vector<std::pair<std::string, double>> expected{
        {"a", 0.1}, {"b1", 0.2}, {"b2", 0.2}, {"b3", 0.2}, {"c", 0.3}};
    EXPECT_EQ(trace.runs, expected);
    EXPECT_DOUBLE_EQ(Clock::now(), 1.0);

    VirtualTime::advance(4.0);  // due exactly at the end of the span
    ASSERT_EQ(trace.runs.size(), 6u);
    EXPECT_EQ(trace.runs.back(), std::make_pair(std::string("late"), 5.0));
}

TEST(RunLoop, WorkScheduledWhileAdvancingRunsInTheSameSpan) {
    VirtualTime time;
    Trace trace;
    RunLoop::performAfterDelay(1.0, [&] {
        trace.mark("first")();
        RunLoop::performAfterDelay(0.5, trace.mark("chained"));  // 1.5, inside the span
        RunLoop::performAfterDelay(5.0, trace.mark("outside"));  // 6.0, beyond it
        MainQueue::async(trace.mark("async"));                   // next turn, still 1.0
    });
    RunLoop::performAfterDelay(1.0, trace.mark("same time"));

    // Work scheduled during an advance is picked up as it becomes due: "chained" at 1.5 runs,
    // while "outside" at 6.0 does not. "async" runs after "same time" because that item was
    // already queued for 1.0.
    VirtualTime::advance(2.0);
    EXPECT_EQ(trace.names(), (Names{"first", "same time", "async", "chained"}));
    // A next-turn item takes the clock as it stands when it runs, here 1.0.
    EXPECT_DOUBLE_EQ(trace.runs[2].second, 1.0);
    EXPECT_DOUBLE_EQ(trace.runs[3].second, 1.5);
}

TEST(RunLoop, ZeroDelayMeansNextTurnNotNow) {
    VirtualTime time;
    Trace trace;
    // Both a zero and a negative delay queue the work for the next turn rather than running it
    // inside performAfterDelay.
    for (double delay : {0.0, -1.0}) RunLoop::performAfterDelay(delay, trace.mark("p"));
    EXPECT_TRUE(trace.runs.empty());
    VirtualTime::runUntilIdle();
    EXPECT_EQ(trace.names(), (Names{"p", "p"}));
    // runUntilIdle drains ready work without moving the clock.
    EXPECT_EQ(Clock::now(), 0.0);
}

TEST(RunLoop, DelayedPerformWaitsWhileTrackingAndRunsOnReturnToDefault) {
    VirtualTime time;
    Trace trace;
    RunLoop::performAfterDelay(1.0, trace.mark("toast removal"));
    RunLoop::performAfterDelay(0.0, trace.mark("next turn"));

    RunLoop::enterTracking();
    EXPECT_EQ(RunLoop::currentMode(), RunLoopMode::Tracking);
    // The clock moves to 3.0 while tracking, yet neither perform runs, not even the zero-delay
    // one.
    VirtualTime::advance(3.0);
    VirtualTime::runUntilIdle();
    EXPECT_TRUE(trace.runs.empty());

    RunLoop::leaveTracking();
    EXPECT_EQ(RunLoop::currentMode(), RunLoopMode::Default);
    EXPECT_TRUE(trace.runs.empty()) << "leaving tracking does not run work inline";
    VirtualTime::runUntilIdle();
    // Due order kept; both run at the first default-mode moment, not back in time.
    EXPECT_EQ(trace.names(), (Names{"next turn", "toast removal"}));
    // "toast removal" was due at 1.0 but runs at 3.0, the first default-mode moment, and after
    // "next turn" because that item was due earlier.
    EXPECT_DOUBLE_EQ(trace.runs[1].second, 3.0);
}

TEST(RunLoop, TrackingEndedByScheduledWorkReleasesDeferredWorkInTheSameAdvance) {
    VirtualTime time;
    Trace trace;
    RunLoop::enterTracking();
    RunLoop::performAfterDelay(1.0, trace.mark("deferred"));
    MainQueue::after(2.5, [&] {
        trace.mark("touch ends")();
        RunLoop::leaveTracking();
    });
    // advance re-checks the mode after each item, so the leaveTracking inside the 2.5 callback
    // lets the deferred 1.0 item run at 2.5 within the same advance.
    VirtualTime::advance(10.0);
    ASSERT_EQ(trace.names(), (Names{"touch ends", "deferred"}));
    EXPECT_DOUBLE_EQ(trace.runs[1].second, 2.5);
}

TEST(RunLoop, TrackingNestsAndIgnoresUnmatchedLeave) {
    VirtualTime time;
    Trace trace;
    RunLoop::performAfterDelay(0.1, trace.mark("p"));
    RunLoop::enterTracking();
    // Tracking is counted: two enters need two leaves before default-mode work can run again.
    RunLoop::enterTracking();  // a second scroll view
    RunLoop::leaveTracking();
    EXPECT_TRUE(RunLoop::isTracking());
    VirtualTime::advance(1.0);
    EXPECT_TRUE(trace.runs.empty());
    RunLoop::leaveTracking();
    RunLoop::leaveTracking();  // unmatched: ignored, must not make the next enter a no-op
    EXPECT_FALSE(RunLoop::isTracking());
    VirtualTime::runUntilIdle();
    EXPECT_EQ(trace.names(), (Names{"p"}));
    RunLoop::enterTracking();
    EXPECT_TRUE(RunLoop::isTracking());
    RunLoop::leaveTracking();
}

TEST(RunLoop, MainQueueWorkRunsWhileTracking) {
    VirtualTime time;
    Trace trace;
    RunLoop::enterTracking();
    MainQueue::after(0.5, trace.mark("after"));
    MainQueue::async(trace.mark("async"));
    RunLoop::performAfterDelay(0.1, trace.mark("perform"));
    // While tracking, only MainQueue work runs; the 0.1 perform waits until leaveTracking and then
    // runs on the next runUntilIdle.
    VirtualTime::advance(1.0);
    EXPECT_EQ(trace.names(), (Names{"async", "after"}));
    RunLoop::leaveTracking();
    VirtualTime::runUntilIdle();
    EXPECT_EQ(trace.names(), (Names{"async", "after", "perform"}));
}

TEST(RunLoop, CancelledPerformNeverRunsAndReleasesItsCapture) {
    VirtualTime time;
    Trace trace;
    auto captured = std::make_shared<int>(1);
    std::weak_ptr<int> watch = captured;
    // After captured.reset() below, this lambda holds the only reference, so watch expiring shows
    // that cancel dropped the callback at once.
    PerformHandle removal = RunLoop::performAfterDelay(1.0, [&trace, captured] { trace.mark("removal")(); });
    captured.reset();
    PerformHandle other = RunLoop::performAfterDelay(1.0, trace.mark("other"));
    EXPECT_TRUE(removal.isPending());

    PerformHandle copy = removal;
    copy.cancel();  // a copy refers to the same work
    EXPECT_FALSE(removal.isPending());
    EXPECT_TRUE(watch.expired());
    removal.cancel();  // twice: harmless
    // A default-constructed handle refers to no work, and cancelling it does nothing.
    PerformHandle().cancel();

    VirtualTime::advance(2.0);
    EXPECT_EQ(trace.names(), (Names{"other"}));
    // Once its work has run, a handle no longer reports it as pending.
    EXPECT_FALSE(other.isPending());
    other.cancel();  // after it ran: harmless
}

TEST(RunLoop, WorkCanCancelLaterWorkDueAtTheSameTime) {
    VirtualTime time;
    Trace trace;
    PerformHandle second;
    RunLoop::performAfterDelay(1.0, [&] {
        trace.mark("first")();
        // second is assigned after this lambda is queued but before it runs, so this cancel
        // reaches the item queued behind it for the same time, and that item is skipped.
        second.cancel();
    });
    second = RunLoop::performAfterDelay(1.0, trace.mark("second"));
    VirtualTime::advance(1.0);
    EXPECT_EQ(trace.names(), (Names{"first"}));
}

TEST(RunLoop, NestedAdvanceFromScheduledWorkIsIgnored) {
    VirtualTime time;
    Trace trace;
    RunLoop::performAfterDelay(1.0, [&] {
        // An advance called from inside a running advance does nothing: the clock stays at 1.0 and
        // the 2.0 item does not run.
        VirtualTime::advance(100);
        trace.mark("outer")();
    });
    RunLoop::performAfterDelay(2.0, trace.mark("inner"));
    VirtualTime::advance(1.0);
    EXPECT_EQ(trace.names(), (Names{"outer"}));
    EXPECT_DOUBLE_EQ(Clock::now(), 1.0);
}

TEST(RunLoop, VirtualTimeDropsLeftoverWork) {
    Trace trace;
    {
        VirtualTime time;
        RunLoop::performAfterDelay(1.0, trace.mark("left over"));
        // Both the pending item and the tracking count belong to this VirtualTime and end with it.
        RunLoop::enterTracking();
    }
    VirtualTime time;
    EXPECT_FALSE(RunLoop::isTracking());
    VirtualTime::advance(10);
    EXPECT_TRUE(trace.runs.empty());
}

// What a caller waiting for the loop to fall quiet reads: the nearest work
// runnable now, not work held back by tracking, and nothing once all has run.
TEST(RunLoop, NextWorkDueInTellsTheNearestRunnableWork) {
    VirtualTime time;
    Trace trace;
    // nextWorkDueIn gives infinity when nothing runnable is queued, the delay to the nearest
    // runnable item otherwise, and 0 for next-turn work.
    EXPECT_TRUE(std::isinf(RunLoop::nextWorkDueIn())) << "nothing waits";
    RunLoop::performAfterDelay(0.5, trace.mark("default"));
    EXPECT_DOUBLE_EQ(RunLoop::nextWorkDueIn(), 0.5);
    RunLoop::enterTracking();
    EXPECT_TRUE(std::isinf(RunLoop::nextWorkDueIn())) << "default-mode work waits while tracking";
    MainQueue::after(0.8, trace.mark("common"));
    EXPECT_DOUBLE_EQ(RunLoop::nextWorkDueIn(), 0.8);
    RunLoop::leaveTracking();
    VirtualTime::advance(0.6);
    // The default item due at 0.5 has run by now; the common item is due at 0.8, and 0.8 − 0.6 =
    // 0.2, compared with a tolerance because of floating-point error.
    EXPECT_NEAR(RunLoop::nextWorkDueIn(), 0.2, 1e-9);
    VirtualTime::advance(0.2);
    EXPECT_TRUE(std::isinf(RunLoop::nextWorkDueIn()));
    EXPECT_EQ(trace.names(), Names({"default", "common"}));
    MainQueue::async(trace.mark("next turn"));
    EXPECT_EQ(RunLoop::nextWorkDueIn(), 0.0) << "due now";
}
