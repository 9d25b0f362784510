#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// The global background queue: a small pool of worker threads (2 to 4). Only
// the few jobs that must not block the main thread use it.
//
// run(work, thenOnMain): `work` runs on a worker thread; then `thenOnMain`, if
// given, is posted to the main queue (MainQueue::async, every mode). Work that
// throws is logged and its thenOnMain is not called. Jobs start in the order
// they were submitted but may run concurrently. Thread-safe.
//
// waitUntilIdle() blocks until no job is queued or running and every result has
// been posted to the main queue (it does not run them: on the virtual clock use
// VirtualTime::runUntilIdle()). Do not call it from a job.
//
// When the process exits (std::exit, or main returning) the workers finish the
// job in hand and are joined; jobs still queued are dropped, and a job
// submitted after that is dropped with a warning.
//
// On the virtual clock VirtualTime drains the pool before every item it runs,
// so background work completes "at once" in virtual time. A job therefore must
// not wait for the main thread.
class BackgroundQueue {
public:
    static void run(std::function<void()> work, std::function<void()> thenOnMain = {});
    static void waitUntilIdle();
    static bool isIdle();
    static int threadCount();
    static bool isWorkerThread();
};

// runInBackground(work, thenOnMain): work() runs on the background queue and its
// result is handed to thenOnMain(result) on the main thread; with a void work,
// thenOnMain() takes no argument. The result type must be movable.
template <class Work, class Then>
void runInBackground(Work work, Then thenOnMain) {
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        BackgroundQueue::run(std::move(work), std::move(thenOnMain));
    } else {
        auto box = std::make_shared<std::optional<Result>>();
        BackgroundQueue::run([box, work = std::move(work)]() mutable { box->emplace(work()); },
                             [box, then = std::move(thenOnMain)]() mutable {
                                 if (box->has_value()) then(std::move(**box));
                             });
    }
}
