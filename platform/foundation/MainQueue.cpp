/*
 * Forwards to MainScheduler in Common mode, so posted work also runs while tracking; after() wraps
 * the scheduled work in a weak handle.
 */
#include "platform/foundation/MainQueue.h"

#include "platform/foundation/MainScheduler.h"

void MainQueue::async(std::function<void()> fn) {
    MainScheduler::schedule(0, RunLoopMode::Common, std::move(fn));
}

PerformHandle MainQueue::after(double seconds, std::function<void()> fn) {
    return PerformHandle(MainScheduler::schedule(seconds, RunLoopMode::Common, std::move(fn)));
}

bool MainQueue::isMainThread() {
    return MainScheduler::isMainThread();
}

void runOnMain(std::function<void()> fn) {
    if (!fn) return;
    // On the main thread fn runs inline, so it runs ahead of work already posted to the queue.
    if (MainScheduler::isMainThread()) {
        fn();
        return;
    }
    MainQueue::async(std::move(fn));
}
