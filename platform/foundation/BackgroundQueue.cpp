#include "platform/foundation/BackgroundQueue.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

struct Job {
    std::function<void()> work;
    std::function<void()> thenOnMain;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable hasJob;
    std::condition_variable idle;
    std::deque<Job> jobs;
    int busy = 0;
    int threads = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
    pid_t process = 0;  // a forked child has none of the workers to join
};

thread_local bool tIsWorker = false;

void workerLoop(Pool* pool) {
    tIsWorker = true;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(pool->mutex);
            pool->hasJob.wait(lock, [pool] { return pool->stopping || !pool->jobs.empty(); });
            if (pool->stopping) return;
            job = std::move(pool->jobs.front());
            pool->jobs.pop_front();
            ++pool->busy;
        }
        bool ok = true;
        try {
            if (job.work) job.work();
        } catch (const std::exception& e) {
            ok = false;
            qCWarning(logFoundation) << "background job failed:" << e.what();
        } catch (...) {
            ok = false;
            qCWarning(logFoundation) << "background job failed";
        }
        job.work = nullptr;  // captures die here, off the main thread, before idle is signalled
        // Posted before the job counts as done, so waitUntilIdle() sees the result queued.
        if (ok && job.thenOnMain) MainQueue::async(std::move(job.thenOnMain));
        job.thenOnMain = nullptr;
        {
            std::lock_guard lock(pool->mutex);
            --pool->busy;
            if (pool->busy == 0 && pool->jobs.empty()) pool->idle.notify_all();
        }
    }
}

std::atomic<Pool*> gPool{nullptr};

// At exit the workers finish the job in hand and are joined: no thread of
// ours is left running while the process tears down (the leak checker stops
// and walks every live thread, and a sleeping worker's thread state is not
// safe to walk then). Queued jobs are dropped: their results could never
// reach the main loop, which has ended.
void stopAtExit() {
    Pool* p = gPool.load();
    if (!p || p->process != ::getpid()) return;
    std::deque<Job> dropped;
    {
        std::lock_guard lock(p->mutex);
        p->stopping = true;
        dropped.swap(p->jobs);
    }
    p->hasJob.notify_all();
    for (auto& worker : p->workers)
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
    {
        std::lock_guard lock(p->mutex);
        p->idle.notify_all();
    }
}

// Started on first use; the pool itself is never destroyed, since a late
// caller may still ask it whether it is idle.
Pool& pool() {
    static Pool* p = [] {
        auto* pool = new Pool;
        pool->process = ::getpid();
        pool->threads = int(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
        for (int i = 0; i < pool->threads; ++i) pool->workers.emplace_back(workerLoop, pool);
        gPool.store(pool);
        std::atexit(stopAtExit);
        return pool;
    }();
    return *p;
}

}  // namespace

void BackgroundQueue::run(std::function<void()> work, std::function<void()> thenOnMain) {
    auto& p = pool();
    {
        std::unique_lock lock(p.mutex);
        if (p.stopping) {
            lock.unlock();
            qCWarning(logFoundation) << "background job after exit began; dropped";
            return;
        }
        p.jobs.push_back(Job{std::move(work), std::move(thenOnMain)});
    }
    p.hasJob.notify_one();
}

void BackgroundQueue::waitUntilIdle() {
    if (tIsWorker) {
        qCWarning(logFoundation) << "waitUntilIdle from a background job; ignored";
        return;
    }
    Pool* started = gPool.load();
    if (!started) return;
    auto& p = *started;
    std::unique_lock lock(p.mutex);
    p.idle.wait(lock, [&p] { return p.stopping || (p.busy == 0 && p.jobs.empty()); });
}

bool BackgroundQueue::isIdle() {
    Pool* started = gPool.load();
    if (!started) return true;
    auto& p = *started;
    std::lock_guard lock(p.mutex);
    return p.busy == 0 && p.jobs.empty();
}

int BackgroundQueue::threadCount() {
    return pool().threads;
}

bool BackgroundQueue::isWorkerThread() {
    return tIsWorker;
}
