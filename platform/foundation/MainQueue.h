#pragma once

#include "platform/foundation/PerformHandle.h"

#include <functional>

// The main queue: work that runs on the main thread in every run-loop mode
// (so also while a list is dragged).
//
// - async(fn): next turn. Work posted during a turn runs on a later turn, after
//   what was already due (FIFO among equal due times).
// - after(seconds, fn): no earlier than `seconds` from now; `seconds` <= 0 is
//   the next turn. The handle may be ignored, or used to cancel.
// Both are thread-safe; the work always runs on the main thread.
class MainQueue {
public:
    static void async(std::function<void()> fn);
    static PerformHandle after(double seconds, std::function<void()> fn);
    static bool isMainThread();
};

// Hops to the main thread: from any other thread it posts fn as
// MainQueue::async; on the main thread it runs fn at once. Thread-safe.
void runOnMain(std::function<void()> fn);
