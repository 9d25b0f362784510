/*
 * Turns a touch sequence into long-press states. touchesBegan records where the first touch lands
 * and arms a run-loop timer; when it fires, a recognizer that is still possible with touches down
 * moves to began. While possible, a move farther than allowableMovement fails it, and so does a
 * lift or a cancel. Once begun, moves report changed, a lift ends it and a cancel cancels it. Each
 * of these exits stops the timer, as do reset and the destructor.
 */
#include "platform/ui/UILongPressGestureRecognizer.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/UITouch.h"

#include <cmath>

using State = UIGestureRecognizerState;

std::shared_ptr<UILongPressGestureRecognizer> UILongPressGestureRecognizer::create() {
    return std::shared_ptr<UILongPressGestureRecognizer>(new UILongPressGestureRecognizer());
}

UILongPressGestureRecognizer::~UILongPressGestureRecognizer() {
    stopTimer();
}

void UILongPressGestureRecognizer::touchesBegan(const UITouches& touches, UIEvent*) {
    if (touches.empty()) return;
    start_ = touches.front()->windowLocation();
    // A new touchesBegan re-arms the timer, so only the latest touch's timer can fire.
    stopTimer();
    // The timer holds only a weak pointer, so firing after the recognizer is gone does nothing.
    std::weak_ptr<UIGestureRecognizer> weak = weak_from_this();
    // Common modes: a press inside a list that is being touched still fires.
    timer_ = Timer::scheduled(
        minimumPressDuration_,
        [weak](Timer&) {
            auto self = weak.lock();
            // A recognizer that has failed or already begun, or whose fingers have all lifted, is
            // left as it is.
            if (self && self->state() == State::possible && self->numberOfTouches() > 0)
                self->setState(State::began);
        },
        TimerOptions{.mode = RunLoopMode::Common});
}

void UILongPressGestureRecognizer::touchesMoved(const UITouches& touches, UIEvent*) {
    if (touches.empty()) return;
    if (state() == State::possible) {
        const CGPoint p = touches.front()->windowLocation();
        // Straight-line distance from the start: a move of (6, 8) is exactly 10, which is not over
        // the default limit, while (6, 9) fails.
        if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_) {
            stopTimer();
            setState(State::failed);
        }
    } else if (state() == State::began || state() == State::changed) {
        setState(State::changed);
    }
}

void UILongPressGestureRecognizer::touchesEnded(const UITouches&, UIEvent*) {
    stopTimer();
    if (state() == State::began || state() == State::changed) {
        setState(State::ended);
    } else if (state() == State::possible) {
        // A lift before the timer fires fails the press.
        setState(State::failed);
    }
}

void UILongPressGestureRecognizer::touchesCancelled(const UITouches&, UIEvent*) {
    stopTimer();
    if (state() == State::began || state() == State::changed) {
        setState(State::cancelled);
    } else if (state() == State::possible) {
        setState(State::failed);
    }
}

void UILongPressGestureRecognizer::reset() {
    // Without this, a timer from the old sequence could fire into the next one, whose state is
    // possible again.
    stopTimer();
}

void UILongPressGestureRecognizer::stopTimer() {
    // Invalidated before the reference is dropped, so the timer cannot fire even if the run loop
    // still holds it.
    if (timer_) timer_->invalidate();
    timer_.reset();
}
