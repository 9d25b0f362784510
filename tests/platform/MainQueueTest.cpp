/*
 * Tests the main-thread queue, the background worker pool and the run loop. Most tests run under
 * VirtualTime, whose runUntilIdle drains ready work and whose advance moves the virtual clock so
 * delayed blocks become due. async and zero-delay after run in submission order before any
 * positive delay. runOnMain runs inline on the main thread and queues from other threads, and
 * runInBackground runs work on a worker and delivers its result on the main thread. The last test
 * uses the real clock and a QEventLoop to drive the same pieces through Qt's event loop.
 */
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/VirtualTime.h"

#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Compares against the QCoreApplication thread, independently of the queue's own isMainThread
// check.
bool onQtMainThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

TEST(MainQueue, AfterAndAsyncRunInOrder) {
    VirtualTime time;
    Names order;
    // Returns a block that records name; name is captured by value, so each block keeps its own
    // label.
    auto mark = [&](std::string name) { return [&order, name] { order.push_back(name); }; };
    MainQueue::after(0.1, mark("after 0.1 #1"));
    MainQueue::async(mark("async #1"));
    MainQueue::after(0.0, mark("after 0"));
    MainQueue::after(0.1, mark("after 0.1 #2"));
    MainQueue::after(0.05, [&] {
        order.push_back("after 0.05");
        MainQueue::async(mark("async from 0.05"));
    });
    MainQueue::async(mark("async #2"));

    VirtualTime::runUntilIdle();
    // Only async and zero-delay blocks are due at time 0, and they run in the order queued.
    EXPECT_EQ(order, (Names{"async #1", "after 0", "async #2"}));
    VirtualTime::advance(0.1);
    // Advancing 0.1 runs the 0.05 block first, then the async it queued, then the two 0.1 blocks
    // in submission order.
    EXPECT_EQ(order, (Names{"async #1", "after 0", "async #2", "after 0.05", "async from 0.05",
                            "after 0.1 #1", "after 0.1 #2"}));
}

TEST(MainQueue, RunOnMainRunsInlineOnMainAndHopsFromOtherThreads) {
    VirtualTime time;
    Names order;
    // On the main thread, runOnMain runs the block before returning.
    runOnMain([&] { order.push_back("inline"); });
    EXPECT_EQ(order, (Names{"inline"}));

    std::atomic<int> ranOnMain{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 50; ++k)
                runOnMain([&] {
                    if (onQtMainThread() && MainQueue::isMainThread()) ++ranOnMain;
                });
        });
    }
    for (auto& t : threads) t.join();
    // From other threads the 4 x 50 = 200 blocks are only queued; none has run until the main
    // queue is drained.
    EXPECT_EQ(ranOnMain.load(), 0);
    VirtualTime::runUntilIdle();
    EXPECT_EQ(ranOnMain.load(), 200);
}

TEST(BackgroundQueue, ResultsComeBackOnMain) {
    VirtualTime time;
    std::vector<int> results;
    std::atomic<int> offMain{0};
    for (int i = 0; i < 8; ++i) {
        runInBackground(
            [i, &offMain] {
                // Counts work that ran off the Qt main thread on a worker; all 8 must.
                if (!onQtMainThread() && BackgroundQueue::isWorkerThread()) ++offMain;
                return i * i;
            },
            [&results](int square) {
                EXPECT_TRUE(onQtMainThread());
                results.push_back(square);
            });
    }
    bool voidDone = false;
    // Work returning void gets a result callback with no argument.
    runInBackground([] {}, [&] { voidDone = onQtMainThread(); });
    EXPECT_TRUE(results.empty()) << "results wait for the main queue";

    VirtualTime::runUntilIdle();
    EXPECT_TRUE(BackgroundQueue::isIdle());
    EXPECT_EQ(offMain.load(), 8);
    // Sorted so the check does not depend on the order in which results were delivered.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<int>{0, 1, 4, 9, 16, 25, 36, 49}));
    EXPECT_TRUE(voidDone);
    EXPECT_EQ(Clock::now(), 0.0) << "waiting for the pool does not move virtual time";
}

TEST(BackgroundQueue, ChainedWorkAndFailuresSettle) {
    VirtualTime time;
    Names order;
    // Work that throws delivers no result, so "never" must not appear.
    BackgroundQueue::run([] { throw std::runtime_error("disk full"); }, [&] { order.push_back("never"); });
    // Empty work is accepted, and its result block still runs.
    BackgroundQueue::run({}, [&] {
        order.push_back("first result");
        // A result that starts more work: runUntilIdle follows it through.
        runInBackground([] { return std::string("copied"); }, [&](std::string s) { order.push_back(s); });
    });
    RunLoop::enterTracking();  // results come back in every mode
    VirtualTime::runUntilIdle();
    RunLoop::leaveTracking();
    EXPECT_EQ(order, (Names{"first result", "copied"}));
}

TEST(BackgroundQueue, WaitUntilIdleLeavesResultsQueuedForMain) {
    VirtualTime time;
    std::atomic<int> worked{0};
    int delivered = 0;
    for (int i = 0; i < 20; ++i) BackgroundQueue::run([&] { ++worked; }, [&] { ++delivered; });
    // Waiting for the pool covers only the 20 work blocks; their results stay queued until
    // runUntilIdle drains the main queue.
    BackgroundQueue::waitUntilIdle();
    EXPECT_EQ(worked.load(), 20);
    EXPECT_EQ(delivered, 0);
    VirtualTime::runUntilIdle();
    EXPECT_EQ(delivered, 20);
}

// The one test on the real clock: the Qt event loop drives the queue.
TEST(RealRunLoop, QtEventLoopDrivesAfterAsyncTimersAndHopsFromThreads) {
    // No VirtualTime is active here, so Clock reports the real clock.
    ASSERT_FALSE(Clock::isVirtual());
    QEventLoop loop;
    Names order;
    bool timedOut = false;
    // A 5 s safety timer quits the loop, so a stalled queue fails the test instead of hanging it.
    QTimer::singleShot(5000, &loop, [&] {
        timedOut = true;
        loop.quit();
    });

    const double start = Clock::now();
    double afterRanAt = 0;
    // The loop ends when both the hop and the timer's two ticks are done:
    // on a loaded machine the ticks may come after the hop.
    int ticks = 0;
    bool hopped = false;
    auto quitWhenDone = [&] {
        if (hopped && ticks == 2) loop.quit();
    };
    MainQueue::after(0.01, [&] {
        afterRanAt = Clock::now();
        order.push_back("after");
        // A plain std::thread, not a pool worker, calls runOnMain, so the block has to hop to the
        // main thread.
        std::thread([&] {
            runOnMain([&] {
                order.push_back(onQtMainThread() ? "hop on main" : "hop off main");
                runInBackground(
                    [] { return 42; },
                    [&](int v) {
                        order.push_back(onQtMainThread() && v == 42 ? "result on main" : "bad result");
                        hopped = true;
                        quitWhenDone();
                    });
            });
        }).detach();
    });
    MainQueue::async([&] { order.push_back("async"); });
    // The perform and the timer are scheduled while tracking is on; the zero-delay Qt single shot
    // leaves tracking once the loop runs.
    RunLoop::enterTracking();
    RunLoop::performAfterDelay(0, [&] { order.push_back("perform"); });
    auto timer = Timer::scheduled(0.002,
                                  [&](Timer& t) {
                                      if (++ticks == 2) {
                                          t.invalidate();
                                          quitWhenDone();
                                      }
                                  },
                                  {.repeats = true, .mode = RunLoopMode::Common});
    QTimer::singleShot(0, [] { RunLoop::leaveTracking(); });

    loop.exec();
    // Lets the pool finish before the checks read shared state.
    BackgroundQueue::waitUntilIdle();
    ASSERT_FALSE(timedOut) << "the Qt event loop never ran our work";
    // On the real clock the after block must not run before its 0.01 s delay.
    EXPECT_GE(afterRanAt - start, 0.01);
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(order.size(), 5u);
    // The first two entries are checked by position, and the after chain must follow in its own
    // order.
    EXPECT_EQ(order[0], "async");
    EXPECT_EQ(order[1], "perform");
    EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.end()),
              (Names{"after", "hop on main", "result on main"}));
}
