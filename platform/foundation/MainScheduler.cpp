/*
 * Keeps all main-thread work in one map keyed by due time and sequence number, behind a mutex so
 * any thread can schedule or cancel. On the real clock, scheduling calls wake(), which points a
 * single-shot timer on the main thread at the earliest work runnable in the current mode. The
 * timer's timeout runs one turn, which takes due items one at a time and then re-arms the timer.
 * On the virtual clock the timer is never armed, and runVirtual() drains the queue itself while
 * advancing the clock. Each function is called with the mutex released, so work may schedule or
 * cancel freely.
 */
#include "platform/foundation/MainScheduler.h"

#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

// One item, shared by the queue and the caller's handle; due and seq are the exact key it was
// filed under, so cancel() can find it again.
struct ScheduledWork {
    RunLoopMode mode = RunLoopMode::Default;
    std::function<void()> fn;
    double due = 0;
    std::uint64_t seq = 0;
    bool queued = false;  // guarded by the scheduler's mutex
};

namespace {

using Key = std::pair<double, std::uint64_t>;

// nextSeq only grows, so among equal due times the map keeps scheduling order. wakePosted makes
// wakes from other threads share one queued arm().
struct State {
    std::mutex mutex;
    std::map<Key, std::shared_ptr<ScheduledWork>> queue;
    std::uint64_t nextSeq = 0;
    std::atomic<int> trackingDepth{0};
    std::atomic<bool> wakePosted{false};
    QPointer<QTimer> timer;  // main thread only
    // Non-zero while runVirtual() runs, to refuse re-entry.
    int virtualDepth = 0;    // main thread only
    // The thread that first touched the state; isMainThread() uses it only when no application
    // object exists.
    std::thread::id firstThread = std::this_thread::get_id();
};

// Never destroyed: background threads may still post while the process exits.
State& state() {
    static State* s = new State;
    return *s;
}

// Common work runs in either mode; Default work waits while tracking, and Tracking work waits
// outside it.
bool runsIn(RunLoopMode workMode, RunLoopMode current) {
    return workMode == RunLoopMode::Common || workMode == current;
}

// Earliest work runnable in the current mode; caller holds the mutex.
std::map<Key, std::shared_ptr<ScheduledWork>>::iterator firstRunnable(State& s, double until,
                                                                      std::uint64_t seqLimit) {
    const RunLoopMode current = MainScheduler::currentMode();
    // The map is sorted, so the scan stops at the first key past `until`. It steps over items that
    // are in the wrong mode or were scheduled at or after seqLimit.
    for (auto it = s.queue.begin(); it != s.queue.end() && it->first.first <= until; ++it) {
        if (it->first.second < seqLimit && runsIn(it->second->mode, current)) return it;
    }
    return s.queue.end();
}

// Takes the next runnable work out of the queue; `fn` receives its function.
std::shared_ptr<ScheduledWork> takeNext(double until, std::uint64_t seqLimit, std::function<void()>& fn) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto it = firstRunnable(s, until, seqLimit);
    if (it == s.queue.end()) return nullptr;
    auto work = std::move(it->second);
    s.queue.erase(it);
    work->queued = false;
    fn = std::move(work->fn);
    work->fn = nullptr;
    return work;
}

// runTurn() and arm() call each other.
void arm();

// One turn on the real clock: what was due when the turn began, in order.
void runTurn() {
    // A timer armed before the clock went virtual may still fire; it does nothing.
    if (Clock::isVirtual()) return;
    auto& s = state();
    // Snapshot: work scheduled during this turn gets seq >= seqLimit and waits. For example, if
    // nextSeq is 7 here, an item a callback schedules gets 7 and is skipped.
    std::uint64_t seqLimit;
    {
        std::lock_guard lock(s.mutex);
        seqLimit = s.nextSeq;
    }
    // Also fixed at the start of the turn: work that comes due while earlier items run waits for
    // the next turn.
    const double now = Clock::now();
    std::function<void()> fn;
    while (takeNext(now, seqLimit, fn)) {
        // The local owns the function, so its captures are destroyed at the end of each pass,
        // outside the lock.
        auto run = std::move(fn);
        fn = nullptr;
        if (run) run();
    }
    arm();
}

// Main thread: sets the wake-up timer for the earliest runnable work.
void arm() {
    // Without an application there is no event loop to host the timer, and work waits.
    auto* app = QCoreApplication::instance();
    if (!app || Clock::isVirtual()) return;
    auto& s = state();
    double due = std::numeric_limits<double>::infinity();
    {
        std::lock_guard lock(s.mutex);
        auto it = firstRunnable(s, std::numeric_limits<double>::infinity(),
                                std::numeric_limits<std::uint64_t>::max());
        if (it != s.queue.end()) due = it->first.first;
    }
    // Created lazily and parented to the application. If the timer is deleted, the QPointer reads
    // null and the next arm() makes a new one.
    if (!s.timer) {
        s.timer = new QTimer(app);
        s.timer->setSingleShot(true);
        s.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(s.timer, &QTimer::timeout, s.timer, [] { runTurn(); });
    }
    // Nothing is runnable in this mode. schedule, enterTracking and leaveTracking call wake() to
    // re-arm.
    if (std::isinf(due)) {
        s.timer->stop();
        return;
    }
    const double wait = due - Clock::now();
    // Rounding up keeps the timer from firing before the due time. For example, 1.2345 s left
    // gives ceil(1234.5) = 1235 ms. The 2e9 cap keeps the value inside int; work that is already
    // late gives 0.
    const int ms = wait <= 0 ? 0 : int(std::min(std::ceil(wait * 1000.0), 2.0e9));
    s.timer->start(ms);
}

void wake() {
    if (Clock::isVirtual()) return;
    if (MainScheduler::isMainThread()) {
        arm();
        return;
    }
    auto* app = QCoreApplication::instance();
    if (!app) return;
    auto& s = state();
    // Only the first caller posts. Later callers rely on the pending arm(), which reads the queue
    // when it runs.
    if (s.wakePosted.exchange(true)) return;
    QMetaObject::invokeMethod(
        app,
        [] {
            // Cleared before arm() reads the queue: work scheduled after this point either posts a
            // new wake or is seen by this arm().
            state().wakePosted = false;
            arm();
        },
        Qt::QueuedConnection);
}

}  // namespace

std::shared_ptr<ScheduledWork> MainScheduler::schedule(double delay, RunLoopMode mode,
                                                       std::function<void()> fn) {
    if (!(delay > 0)) delay = 0;  // also catches NaN
    // A delay of 0 gives a due time of now; seq orders the item after anything already due at the
    // same instant.
    return scheduleAt(Clock::now() + delay, mode, std::move(fn));
}

std::shared_ptr<ScheduledWork> MainScheduler::scheduleAt(double due, RunLoopMode mode,
                                                         std::function<void()> fn) {
    auto work = std::make_shared<ScheduledWork>();
    work->mode = mode;
    work->fn = std::move(fn);
    // A NaN key would break the map's ordering, so NaN becomes now.
    work->due = std::isnan(due) ? Clock::now() : due;
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        // Numbered under the lock, so equal due times run in the order threads took the lock.
        work->seq = s.nextSeq++;
        work->queued = true;
        s.queue.emplace(Key{work->due, work->seq}, work);
    }
    wake();
    return work;
}

// Returns at once for work already taken by a turn or a virtual run, or already cancelled.
void MainScheduler::cancel(const std::shared_ptr<ScheduledWork>& work) {
    if (!work) return;
    auto& s = state();
    std::shared_ptr<ScheduledWork> held;
    std::function<void()> released;  // destroyed after the lock: captures may schedule or cancel
    {
        std::lock_guard lock(s.mutex);
        if (!work->queued) return;
        auto it = s.queue.find(Key{work->due, work->seq});
        if (it != s.queue.end()) {
            // Holds the queue's reference so that it too is released after the lock.
            held = std::move(it->second);
            s.queue.erase(it);
        }
        work->queued = false;
        released = std::move(work->fn);
        work->fn = nullptr;
    }
}

// Locked because queued is written under the mutex, from any thread.
bool MainScheduler::isQueued(const ScheduledWork& work) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return work.queued;
}

// Uses the same search as arm(), so the answer depends on the current mode.
double MainScheduler::nextDueIn() {
    auto& s = state();
    double due = std::numeric_limits<double>::infinity();
    {
        std::lock_guard lock(s.mutex);
        auto it = firstRunnable(s, std::numeric_limits<double>::infinity(),
                                std::numeric_limits<std::uint64_t>::max());
        if (it != s.queue.end()) due = it->first.first;
    }
    if (std::isinf(due)) return due;
    return std::max(0.0, due - Clock::now());
}

RunLoopMode MainScheduler::currentMode() {
    // Tracking while any nesting level is open.
    return state().trackingDepth.load() > 0 ? RunLoopMode::Tracking : RunLoopMode::Default;
}

int MainScheduler::trackingDepth() {
    return state().trackingDepth.load();
}

void MainScheduler::enterTracking() {
    Q_ASSERT(isMainThread());
    // Only the first enter changes the mode, and so what is runnable; nested enters need no wake.
    if (state().trackingDepth.fetch_add(1) == 0) wake();
}

void MainScheduler::leaveTracking() {
    Q_ASSERT(isMainThread());
    auto& s = state();
    // Main thread only, so the separate load and store cannot race with another leave.
    int depth = s.trackingDepth.load();
    if (depth <= 0) {
        qCWarning(logFoundation) << "leaveTracking without enterTracking; ignored";
        return;
    }
    s.trackingDepth.store(depth - 1);
    // Default-mode work that came due while tracking runs at the next turn.
    if (depth == 1) wake();
}

bool MainScheduler::isMainThread() {
    // With an application, the main thread is the one that owns it.
    if (auto* app = QCoreApplication::instance()) return QThread::currentThread() == app->thread();
    return std::this_thread::get_id() == state().firstThread;
}

void MainScheduler::runVirtual(double until) {
    auto& s = state();
    if (!Clock::isVirtual()) {
        qCWarning(logFoundation) << "virtual time driven while the clock is real; ignored";
        return;
    }
    // Work that calls runVirtual() is refused, which keeps the drain loop from nesting.
    if (s.virtualDepth > 0) {
        qCWarning(logFoundation) << "virtual time driven from inside scheduled work; ignored";
        return;
    }
    // Restores the depth on every exit, exceptions included.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(s.virtualDepth);

    // A guard against work that reschedules itself at the same instant forever.
    constexpr long kMaxItems = 10'000'000;
    long count = 0;
    std::function<void()> fn;
    for (;;) {
        // Background work may schedule main-thread work; draining first puts that work in the
        // queue before the next take.
        BackgroundQueue::waitUntilIdle();
        // No seqLimit here. Work scheduled by an earlier item and due by `until` runs in this same
        // call: an item at t=1 that schedules a 0.5 s delay runs it at 1.5 when `until` is 2.
        auto work = takeNext(until, std::numeric_limits<std::uint64_t>::max(), fn);
        if (!work) break;
        if (++count > kMaxItems) {
            qCWarning(logFoundation) << "virtual run stopped: work keeps rescheduling itself";
            break;
        }
        Clock::setVirtualNow(work->due);  // never moves backwards: late work runs at "now"
        auto run = std::move(fn);
        fn = nullptr;
        if (run) run();
    }
    // The clock reaches `until` even when nothing ran.
    Clock::setVirtualNow(until);
}

void MainScheduler::reset() {
    auto& s = state();
    std::map<Key, std::shared_ptr<ScheduledWork>> dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.queue);
        // Handles see the dropped work as no longer pending.
        for (auto& [key, work] : dropped) work->queued = false;
    }
    // Tracking simply ends; the timer is not re-armed here.
    s.trackingDepth.store(0);
    dropped.clear();  // outside the lock: destroyed captures may schedule or cancel
    // Anything that destruction scheduled is dropped too.
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.queue);
        for (auto& [key, work] : dropped) work->queued = false;
    }
    dropped.clear();
}
