/*
 * Recognises a swipe from the first touch only. touchesBegan records that touch's window position
 * and time. touchesMoved fails the gesture once it is too slow, and ends it once the movement fits
 * an allowed direction. touchesEnded gives the final position one last check, then fails the
 * gesture if it was not recognised. A cancel fails it.
 */
#include "platform/ui/UISwipeGestureRecognizer.h"

#include "platform/ui/UITouch.h"

#include <cmath>

using State = UIGestureRecognizerState;

std::shared_ptr<UISwipeGestureRecognizer> UISwipeGestureRecognizer::create() {
    return std::shared_ptr<UISwipeGestureRecognizer>(new UISwipeGestureRecognizer());
}

void UISwipeGestureRecognizer::touchesBegan(const UITouches& touches, UIEvent*) {
    if (touches.empty()) return;
    start_ = touches.front()->windowLocation();
    startTime_ = touches.front()->timestamp();
}

void UISwipeGestureRecognizer::touchesMoved(const UITouches& touches, UIEvent*) {
    if (touches.empty() || state() != State::possible) return;
    const UITouch& t = *touches.front();
    // Time runs from the first touch's start, so a slow stroke fails even if it later covers the
    // distance.
    if (t.timestamp() - startTime_ > maximumDuration) {
        setState(State::failed);
        return;
    }
    const CGFloat dx = t.windowLocation().x - start_.x;
    const CGFloat dy = t.windowLocation().y - start_.y;
    using namespace UISwipeGestureRecognizerDirection;
    const auto along = [&](unsigned dir, CGFloat main, CGFloat side) {
        // For example, with right allowed, dx = 60 and dy = 25 ends the gesture (60 ≥ 50, 25 ≤
        // 30). With dy = 35 it stays possible.
        return (direction_ & dir) && main >= minimumDistance && std::abs(side) <= main / 2;
    };
    if (along(right, dx, dy) || along(left, -dx, dy) || along(down, dy, dx) || along(up, -dy, dx)) {
        setState(State::ended);
    }
}

void UISwipeGestureRecognizer::touchesEnded(const UITouches& touches, UIEvent* event) {
    // The lift position may complete the swipe before the gesture is failed.
    touchesMoved(touches, event);
    if (state() == State::possible) setState(State::failed);
}

void UISwipeGestureRecognizer::touchesCancelled(const UITouches&, UIEvent*) {
    if (state() == State::possible) setState(State::failed);
}
