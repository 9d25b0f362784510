#pragma once

#include "platform/foundation/PerformHandle.h"
#include "platform/foundation/RunLoopMode.h"

#include <functional>

// The main run loop, over the Qt event loop. Main thread only.
//
// Mode: Default, or Tracking while at least one scroll view tracks a touch.
// enterTracking()/leaveTracking() nest (a counter): the loop is back in Default
// when every enter has been matched by a leave; an unmatched leave is ignored
// with a warning. Tracking never spins a nested event loop: it only changes
// which waiting work may run, so Common-mode timers and main-queue work keep
// running while a list is dragged.
//
// Delayed perform: performAfterDelay(seconds, fn) runs fn once on the main
// thread, no earlier than `seconds` from now, in Default mode only. Work that
// comes due while tracking waits and runs at the first Default-mode turn (the
// turn after the last leaveTracking()). A delay of 0 (or less) means the next
// turn. Works due at the same time run in the order they were scheduled. The
// handle cancels it.
//
// Time comes from Clock; on the virtual clock only VirtualTime moves it.
class RunLoop {
public:
    static RunLoopMode currentMode();  // Default or Tracking, never Common
    static bool isTracking();

    static void enterTracking();
    static void leaveTracking();

    static PerformHandle performAfterDelay(double seconds, std::function<void()> fn,
                                           RunLoopMode mode = RunLoopMode::Default);

    // Seconds until the earliest waiting work that may run in the current
    // mode comes due (0 when it is overdue), infinity when nothing waits: how
    // a caller tells a loop with nothing left to do from one mid-animation.
    static double nextWorkDueIn();
};
