/*
 * Turns the window coordinates a touch stores into any view's coordinates on request. moveTo keeps
 * one previous point for deltas. With a null view, or once the window is gone, the raw window
 * points are returned.
 */
#include "platform/ui/UITouch.h"

#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

UIWindow* UITouch::window() const {
    return window_.lock().get();
}

CGPoint UITouch::locationInView(const UIView* view) const {
    auto w = window_.lock();
    if (!view || !w) return location_;
    return view->convertPointFromView(location_, w.get());
}

CGPoint UITouch::previousLocationInView(const UIView* view) const {
    auto w = window_.lock();
    if (!view || !w) return previous_;
    return view->convertPointFromView(previous_, w.get());
}

void UITouch::moveTo(CGPoint windowPoint) {
    previous_ = location_;
    location_ = windowPoint;
}
