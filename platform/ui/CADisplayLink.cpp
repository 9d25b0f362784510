/*
 * Delivers frames from a repeating common-mode Timer whose closure holds the link strongly;
 * invalidate clears the frame and stops the timer, and the destructor stops any timer left.
 */
#include "platform/ui/CADisplayLink.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

std::shared_ptr<CADisplayLink> CADisplayLink::create(std::weak_ptr<const void> target, Frame frame) {
    return std::shared_ptr<CADisplayLink>(new CADisplayLink(std::move(target), std::move(frame)));
}

CADisplayLink::CADisplayLink(std::weak_ptr<const void> target, Frame frame)
    : target_(std::move(target)), frame_(std::move(frame)) {}

CADisplayLink::~CADisplayLink() {
    if (timer_) timer_->invalidate();
}

void CADisplayLink::addToRunLoop() {
    if (!valid_ || timer_) return;
    // The timer's tick keeps the link alive while it is scheduled.
    auto self = shared_from_this();
    timer_ = Timer::scheduled(frameDuration,
                              [self](Timer&) {
                                  // A gone target ends the link on the first frame that sees it,
                                  // so its owner gets no more frames.
                                  if (self->target_.expired()) return self->invalidate();
                                  if (self->paused_ || !self->frame_) return;
                                  self->timestamp_ = Clock::now();
                                  auto keep = self->target_.lock();
                                  // Target and frame are held for the call, so a frame that
                                  // invalidates the link or releases the owner does not free what
                                  // is running.
                                  auto frame = self->frame_;  // the frame may invalidate the link
                                  frame(*self);
                              },
                              {.repeats = true, .mode = RunLoopMode::Common});
}

void CADisplayLink::invalidate() {
    if (!valid_) return;
    // Cleared first, so a second call, even one made while the timer stops, returns at once.
    valid_ = false;
    auto timer = std::move(timer_);
    timer_.reset();
    frame_ = nullptr;
    if (timer) timer->invalidate();
}
