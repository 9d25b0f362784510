/*
 * Runs a Tick on the main thread at anchor + k*interval through MainScheduler. scheduled() builds
 * the timer, fixes the anchor at Clock::now() and books the first tick; each run-loop callback
 * enters fromRunLoop, which ticks and, for a repeating timer, books the next multiple after now.
 * The booked work captures a shared_ptr to the timer, and pending_ follows that work weakly so
 * invalidate() can cancel it.
 */
#include "platform/foundation/Timer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainScheduler.h"

#include <cmath>

namespace {

constexpr double kMinInterval = 0.0001;

// Owner-based comparison with an empty weak_ptr: true only for a weak_ptr never given an owner,
// unlike expired(), which is also true once the owner died; an owner already gone still counts as
// set, and the first tick invalidates.
bool isEmpty(const std::weak_ptr<const void>& w) {
    std::weak_ptr<const void> none;
    return !w.owner_before(none) && !none.owner_before(w);
}

}  // namespace

Timer::Timer(Key, double interval, Tick tick, TimerOptions options)
    : interval_(interval > kMinInterval ? interval : kMinInterval),  // also catches NaN
      repeats_(options.repeats),
      mode_(options.mode),
      hasOwner_(!isEmpty(options.owner)),
      owner_(std::move(options.owner)),
      tick_(std::make_shared<Tick>(std::move(tick))) {}

std::shared_ptr<Timer> Timer::scheduled(double interval, Tick tick, TimerOptions options) {
    Q_ASSERT(MainScheduler::isMainThread());
    const bool immediately = options.fireImmediately;
    auto timer = std::make_shared<Timer>(Key{}, interval, std::move(tick), std::move(options));
    timer->anchor_ = Clock::now();
    timer->index_ = 0;
    timer->scheduleNext(timer->anchor_);
    // The immediate tick comes after booking, so the next tick stays at anchor + interval; a
    // one-shot timer is invalidated by fire(), which cancels the booked work.
    if (immediately) timer->fire();
    return timer;
}

double Timer::fireDate() const {
    if (!valid_) return 0;
    return anchor_ + double(index_) * interval_;
}

bool Timer::ownerGone() const {
    return hasOwner_ && owner_.expired();
}

void Timer::fire() {
    if (!valid_) return;
    tick();
    if (valid_ && !repeats_) invalidate();
}

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    if (auto work = pending_.lock()) MainScheduler::cancel(work);
    pending_.reset();
    tick_.reset();  // releases captures; a running tick holds its own reference
}

void Timer::tick() {
    if (ownerGone()) {
        invalidate();
        return;
    }
    auto keep = shared_from_this();  // the tick may drop the last outside reference
    auto fn = tick_;
    if (fn && *fn) (*fn)(*this);
}

void Timer::fromRunLoop() {
    pending_.reset();
    if (!valid_) return;
    tick();
    if (!valid_) return;
    if (!repeats_) {
        invalidate();
        return;
    }
    scheduleNext(Clock::now());
}

void Timer::scheduleNext(double after) {
    // The next multiple of the interval strictly after `after`: missed ticks
    // collapse into the one just run, and the phase stays.
    std::uint64_t next = index_ + 1;
    const double elapsed = (after - anchor_) / interval_;
    // Jumps over missed ticks: anchor 0, interval 1, index 1 just run and after = 3.4 give elapsed
    // 3.4, so next becomes 4; the loop below corrects rounding so the tick is strictly after
    // `after`.
    if (elapsed + 1 > double(next)) next = std::uint64_t(std::floor(elapsed)) + 1;
    while (anchor_ + double(next) * interval_ <= after) ++next;
    index_ = next;
    pending_ = MainScheduler::scheduleAt(anchor_ + double(next) * interval_, mode_,
                                         [self = shared_from_this()] { self->fromRunLoop(); });
}
