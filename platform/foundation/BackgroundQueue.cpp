#include "platform/foundation/BackgroundQueue.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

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
};

thread_local bool tIsWorker = false;

void workerLoop(Pool* pool) {
    tIsWorker = true;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(pool->mutex);
            pool->hasJob.wait(lock, [pool] { return !pool->jobs.empty(); });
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

// Started on first use. Never destroyed, its threads detached: they sleep until
// the process exits.
Pool& pool() {
    static Pool* p = [] {
        auto* pool = new Pool;
        pool->threads = int(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
        for (int i = 0; i < pool->threads; ++i) std::thread(workerLoop, pool).detach();
        gPool.store(pool);
        return pool;
    }();
    return *p;
}

}  // namespace

void BackgroundQueue::run(std::function<void()> work, std::function<void()> thenOnMain) {
    auto& p = pool();
    {
        std::lock_guard lock(p.mutex);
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
    p.idle.wait(lock, [&p] { return p.busy == 0 && p.jobs.empty(); });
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
