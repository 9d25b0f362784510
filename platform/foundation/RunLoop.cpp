/*
 * Forwards each call to MainScheduler, which holds the mode, the tracking count and the waiting
 * work; isTracking compares the current mode with Tracking, and performAfterDelay wraps the
 * scheduled work in a PerformHandle.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/MainScheduler.h"

RunLoopMode RunLoop::currentMode() {
    return MainScheduler::currentMode();
}

bool RunLoop::isTracking() {
    return MainScheduler::currentMode() == RunLoopMode::Tracking;
}

void RunLoop::enterTracking() {
    MainScheduler::enterTracking();
}

void RunLoop::leaveTracking() {
    MainScheduler::leaveTracking();
}

PerformHandle RunLoop::performAfterDelay(double seconds, std::function<void()> fn, RunLoopMode mode) {
    return PerformHandle(MainScheduler::schedule(seconds, mode, std::move(fn)));
}

double RunLoop::nextWorkDueIn() {
    return MainScheduler::nextDueIn();
}
