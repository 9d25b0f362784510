#pragma once

#include <memory>

struct ScheduledWork;

// A handle on one piece of scheduled main-thread work (a delayed perform or a
// MainQueue::after). Copies refer to the same work. Dropping the handle does
// not cancel; cancel() does, as long as the work has not started. A
// default-constructed handle refers to nothing. Main thread, or any thread
// (cancel races with the start of the work: whichever comes first wins).
class PerformHandle {
public:
    PerformHandle() = default;
    explicit PerformHandle(std::weak_ptr<ScheduledWork> work) : work_(std::move(work)) {}

    // Removes the work if it is still waiting; a no-op otherwise.
    void cancel();
    // True while the work waits to run (not started, not cancelled).
    bool isPending() const;

private:
    std::weak_ptr<ScheduledWork> work_;
};
