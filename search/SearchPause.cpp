/*
 * Times the typing pause of a search screen. edited() arms it, the timer from start() calls back
 * every kTick, and the caller's tick(hasText) adds kTick and reports true once kPause is reached.
 * The timer is invalidated on restart, on stop and on destruction.
 */
#include "search/SearchPause.h"

#include "platform/foundation/Timer.h"

SearchPause::~SearchPause() {
    stop();
}

bool SearchPause::tick(bool hasText) {
    delayTime_ += kTick;
    // A hair under the pause, so the fifth tick counts whatever the sum's rounding.
    if (!hasText || !canSearch_ || delayTime_ < kPause - 1e-9) return false;
    delayTime_ = 0;
    // Disarmed until the next edited(), so text left unchanged searches only once.
    canSearch_ = false;
    return true;
}

void SearchPause::start(std::weak_ptr<const void> owner, std::function<void()> onTick) {
    stop();
    timer_ = Timer::scheduled(kTick,
                              [onTick = std::move(onTick)](Timer&) {
                                  if (onTick) onTick();
                              },
                              {.repeats = true, .mode = RunLoopMode::Common, .owner = std::move(owner)});
}

void SearchPause::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}
