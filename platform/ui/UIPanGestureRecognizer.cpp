/*
 * Tracks one finger's drag in window coordinates. touchesBegan records the start point, and each
 * move or end appends a timestamped sample. The state goes from possible to began once the finger
 * is hysteresis points from the start, then to changed on each later move. Translation and
 * velocity stay in window space and are turned into a view's coordinates only when read.
 * setTranslation moves the start point and trims the samples, so later reads measure from there.
 */
#include "platform/ui/UIPanGestureRecognizer.h"

#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

#include <cmath>

using State = UIGestureRecognizerState;

namespace {
// A window-space vector in `view`'s coordinates (linear part only).
CGPoint vectorIntoView(CGPoint v, const UIView* view) {
    if (!view) return v;
    // Mapping the origin and subtracting drops the view's position and keeps only the linear part;
    // for a view shifted by (50, 0), window vector (10, 0) maps to (-40, 0) - (-50, 0) = (10, 0).
    const CGPoint a = view->convertPointFromView(CGPoint(0, 0), nullptr);
    const CGPoint b = view->convertPointFromView(v, nullptr);
    return CGPoint(b.x - a.x, b.y - a.y);
}

CGPoint vectorFromView(CGPoint v, const UIView* view) {
    if (!view) return v;
    const CGPoint a = view->convertPointToView(CGPoint(0, 0), nullptr);
    const CGPoint b = view->convertPointToView(v, nullptr);
    return CGPoint(b.x - a.x, b.y - a.y);
}
}  // namespace

std::shared_ptr<UIPanGestureRecognizer> UIPanGestureRecognizer::create() {
    return std::shared_ptr<UIPanGestureRecognizer>(new UIPanGestureRecognizer());
}

CGPoint UIPanGestureRecognizer::translationInView(const UIView* view) const {
    return vectorIntoView(CGPoint(current_.x - start_.x, current_.y - start_.y), view);
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView* view) {
    const CGPoint w = vectorFromView(translation, view);
    // Start is placed so that current minus start equals the requested translation in window
    // space; for example, current (100, 40) with translation zero puts start at (100, 40).
    start_ = CGPoint(current_.x - w.x, current_.y - w.y);
    // Velocity restarts from here, as a fresh drag would.
    if (!samples_.empty()) {
        const Sample last = samples_.back();
        samples_.clear();
        samples_.push_back(last);
    }
}

CGPoint UIPanGestureRecognizer::velocityInView(const UIView* view) const {
    // Fewer than two samples, or no elapsed time between them, gives zero velocity rather than a
    // division by zero.
    if (samples_.size() < 2) return {};
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const double dt = last.time - first.time;
    if (dt <= 0) return {};
    return vectorIntoView(CGPoint((last.point.x - first.point.x) / dt, (last.point.y - first.point.y) / dt),
                          view);
}

void UIPanGestureRecognizer::sample(const UITouch& touch) {
    current_ = touch.windowLocation();
    samples_.push_back(Sample{touch.timestamp(), current_});
    // Velocity looks at the last tenth of a second.
    while (samples_.size() > 2 && samples_.back().time - samples_[1].time >= 0.1) samples_.pop_front();
}

void UIPanGestureRecognizer::touchesBegan(const UITouches& touches, UIEvent*) {
    if (touches.empty()) return;
    samples_.clear();
    start_ = touches.front()->windowLocation();
    sample(*touches.front());
}

void UIPanGestureRecognizer::touchesMoved(const UITouches& touches, UIEvent*) {
    if (touches.empty()) return;
    sample(*touches.front());
    if (state() == State::possible) {
        // The threshold is the straight-line distance from the start, so a diagonal move of (8, 6)
        // reaches 10 and begins.
        if (std::hypot(current_.x - start_.x, current_.y - start_.y) >= hysteresis) setState(State::began);
    } else if (state() == State::began || state() == State::changed) {
        setState(State::changed);
    }
}

void UIPanGestureRecognizer::touchesEnded(const UITouches& touches, UIEvent*) {
    if (!touches.empty()) sample(*touches.front());
    if (state() == State::began || state() == State::changed) {
        setState(State::ended);
    } else if (state() == State::possible) {
        // A touch lifted before it moved hysteresis points never began, so the recogniser fails
        // instead of ending.
        setState(State::failed);
    }
}

void UIPanGestureRecognizer::touchesCancelled(const UITouches&, UIEvent*) {
    if (state() == State::began || state() == State::changed) {
        setState(State::cancelled);
    } else if (state() == State::possible) {
        setState(State::failed);
    }
}

void UIPanGestureRecognizer::reset() {
    // Clears the drag data so nothing from the finished gesture reaches a later velocity or
    // translation read.
    samples_.clear();
    start_ = current_ = CGPoint();
}
