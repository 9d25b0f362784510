#pragma once

#include "platform/foundation/RunLoopMode.h"

#include <functional>
#include <memory>

struct ScheduledWork;

// Internal to the foundation: the one ordered queue of main-thread work behind
// RunLoop, Timer, MainQueue, BackgroundQueue and VirtualTime. Use those instead.
//
// Work is ordered by due time (monotonic seconds of Clock), then by the order it
// was scheduled. On the real clock a single-shot QTimer parented to the
// application object wakes the queue for the earliest work runnable in the
// current mode; a turn runs what was due when it began, so work scheduled during
// a turn runs on the next one, after Qt has handled its own events. On the
// virtual clock nothing runs by itself: only runVirtual() (VirtualTime) moves
// time and runs work.
class MainScheduler {
public:
    // Thread-safe. `delay` < 0 counts as 0.
    static std::shared_ptr<ScheduledWork> schedule(double delay, RunLoopMode mode, std::function<void()> fn);
    static std::shared_ptr<ScheduledWork> scheduleAt(double due, RunLoopMode mode, std::function<void()> fn);
    // Thread-safe. Drops the work if it still waits; its function is released.
    static void cancel(const std::shared_ptr<ScheduledWork>& work);
    static bool isQueued(const ScheduledWork& work);
    // Seconds from now until the earliest work runnable in the current mode
    // (0 when overdue), infinity when none waits.
    static double nextDueIn();

    static RunLoopMode currentMode();
    static int trackingDepth();
    // Main thread. Nesting counts; leaving more often than entering is ignored.
    static void enterTracking();
    static void leaveTracking();

    static bool isMainThread();

    // Virtual clock only. Runs, in due order, all work runnable in the current
    // mode whose due time is at most `until`, setting the clock to each item's
    // due time (or leaving it where it is, for late work); before each item it
    // waits for the background queue to drain, so background work completes
    // at once in virtual time. Ends with the clock at `until`.
    static void runVirtual(double until);

    // Drops every waiting item and leaves tracking (test set-up and tear-down).
    static void reset();
};
