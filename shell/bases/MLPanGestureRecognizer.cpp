/*
 * Extends the platform pan so that, at touch-down, it records the first touch's position, the time
 * and a copy of the event. An undecided pan fails on its first move if more than 0.3 s has passed,
 * and reset clears all three values.
 */
#include "shell/bases/MLPanGestureRecognizer.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

std::shared_ptr<MLPanGestureRecognizer> MLPanGestureRecognizer::create() {
    return std::shared_ptr<MLPanGestureRecognizer>(new MLPanGestureRecognizer());
}

CGPoint MLPanGestureRecognizer::beganLocationInView(const UIView* target) const {
    // With no view there is nothing to convert from, so the raw stored point is returned.
    if (!view()) return beganLocation_;
    return view()->convertPointToView(beganLocation_, target);
}

void MLPanGestureRecognizer::touchesBegan(const UITouches& touches, UIEvent* event) {
    UIPanGestureRecognizer::touchesBegan(touches, event);
    if (touches.empty()) return;
    beganLocation_ = touches.front()->locationInView(view());
    if (event) event_ = *event;
    beganTime_ = Clock::now();
}

void MLPanGestureRecognizer::touchesMoved(const UITouches& touches, UIEvent* event) {
    // Touch-down at 0 s and first move at 0.35 s: the pan fails and the base never sees that move.
    if (state() == UIGestureRecognizerState::possible && Clock::now() - beganTime_ > kMaxStartDelay) {
        setState(UIGestureRecognizerState::failed);
        return;
    }
    UIPanGestureRecognizer::touchesMoved(touches, event);
}

void MLPanGestureRecognizer::reset() {
    UIPanGestureRecognizer::reset();
    event_.reset();
    beganLocation_ = CGPoint();
    beganTime_ = 0;
}
