#include "platform/foundation/BackgroundQueue.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace {

// What the child process saw, read by the last of its exit hooks.
std::mutex gMutex;
std::condition_variable gArrived;
std::vector<pid_t> gWorkers;
std::atomic<bool> gExitBegan{false};
std::atomic<int> gFinishedInHand{0};
std::atomic<bool> gRanAfterExit{false};

bool threadAlive(pid_t tid) {
    const std::string path = "/proc/self/task/" + std::to_string(tid);
    return ::access(path.c_str(), F_OK) == 0;
}

// Registered before the pool starts, so it runs after the pool's own exit
// hook. Each failure exits with a code of its own, which the death test
// prints.
void checkWorkersJoined() {
    if (int(gWorkers.size()) != BackgroundQueue::threadCount()) std::_Exit(3);
    for (pid_t tid : gWorkers)
        if (threadAlive(tid)) std::_Exit(4);
    if (gFinishedInHand.load() != int(gWorkers.size())) std::_Exit(5);
    // After the stop a job is dropped, and waiting for idle does not hang.
    BackgroundQueue::run([] { gRanAfterExit = true; });
    BackgroundQueue::waitUntilIdle();
    std::_Exit(gRanAfterExit.load() ? 6 : 0);
}

// Registered after the pool starts, so it runs before the pool's exit hook:
// exit has begun while every worker is still busy.
void markExitBegan() {
    gExitBegan = true;
}

// Every worker takes one job and holds it until exit begins, so the stop
// meets workers in the middle of a job, and each reports its thread id.
[[noreturn]] void exitWithEveryWorkerBusy() {
    std::atexit(checkWorkersJoined);
    const int workers = BackgroundQueue::threadCount();  // starts the pool
    std::atexit(markExitBegan);
    for (int i = 0; i < workers; ++i) {
        BackgroundQueue::run([] {
            {
                std::lock_guard lock(gMutex);
                gWorkers.push_back(::gettid());
            }
            gArrived.notify_all();
            while (!gExitBegan.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++gFinishedInHand;
        });
    }
    {
        std::unique_lock lock(gMutex);
        // Jobs start in order on free workers: all of them hold one at once.
        gArrived.wait(lock, [workers] { return int(gWorkers.size()) == workers; });
    }
    std::exit(0);
}

}  // namespace

// The leak checker walks every live thread at exit; a worker left sleeping
// there has crashed it. At exit the workers finish their jobs and are gone.
TEST(BackgroundQueueDeathTest, WorkersFinishTheirJobsAndAreJoinedAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWithEveryWorkerBusy(), ::testing::ExitedWithCode(0), "");
}
