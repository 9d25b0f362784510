/*
 * Recognises a single tap. It records the window location of the first touch when the finger goes
 * down, and fails once the finger strays more than allowableMovement from that point. If the
 * finger lifts while the gesture is still possible, the gesture ends as recognised. A cancelled
 * touch makes it fail.
 */
#include "platform/ui/UITapGestureRecognizer.h"

#include "platform/ui/UITouch.h"

#include <cmath>

std::shared_ptr<UITapGestureRecognizer> UITapGestureRecognizer::create() {
    return std::shared_ptr<UITapGestureRecognizer>(new UITapGestureRecognizer());
}

void UITapGestureRecognizer::touchesBegan(const UITouches& touches, UIEvent*) {
    if (!touches.empty()) start_ = touches.front()->windowLocation();
}

void UITapGestureRecognizer::touchesMoved(const UITouches& touches, UIEvent*) {
    if (touches.empty()) return;
    const CGPoint p = touches.front()->windowLocation();
    // The distance is measured in a straight line. Example: a move of 6 by 8 is exactly 10, which
    // still passes.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement)
        setState(UIGestureRecognizerState::failed);
}

void UITapGestureRecognizer::touchesEnded(const UITouches& touches, UIEvent* event) {
    // The lift position is checked as well, so a jump between the last move and the lift still
    // fails the tap.
    touchesMoved(touches, event);
    if (state() == UIGestureRecognizerState::possible) setState(UIGestureRecognizerState::ended);
}

void UITapGestureRecognizer::touchesCancelled(const UITouches&, UIEvent*) {
    setState(UIGestureRecognizerState::failed);
}
