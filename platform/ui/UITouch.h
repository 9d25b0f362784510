#pragma once
#include "platform/geometry/CGPoint.h"

#include <memory>
#include <vector>

class UIView;
class UIWindow;
class UIGestureRecognizer;

enum class UITouchPhase { began, moved, stationary, ended, cancelled };

// One finger on the screen, from touch-down to lift. Locations are kept in
// window coordinates and converted on request.
class UITouch {
public:
    UITouch() = default;

    UITouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    // The view hit at touch-down (kept for the whole touch) and its window.
    std::shared_ptr<UIView> view() const { return view_.lock(); }
    UIWindow* window() const;
    // In `view`'s coordinates; null view = window coordinates.
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;
    // Recognisers that receive this touch, deepest view first.
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }

    // Set by the window while it dispatches.
    void setPhase(UITouchPhase p) { phase_ = p; }
    void setTimestamp(double t) { timestamp_ = t; }
    void setTapCount(int n) { tapCount_ = n; }
    void setView(const std::shared_ptr<UIView>& v) { view_ = v; }
    void setWindow(const std::shared_ptr<UIWindow>& w) { window_ = w; }
    void moveTo(CGPoint windowPoint);  // the old location becomes the previous one
    CGPoint windowLocation() const { return location_; }
    std::vector<std::shared_ptr<UIGestureRecognizer>>& mutableGestureRecognizers() { return recognizers_; }
    // Once a recogniser that cancels touches in its view recognises, the view
    // gets touchesCancelled and no more of this touch.
    bool isCancelledForView() const { return cancelledForView_; }
    void setCancelledForView(bool c) { cancelledForView_ = c; }

private:
    UITouchPhase phase_ = UITouchPhase::began;
    double timestamp_ = 0;
    int tapCount_ = 1;
    std::weak_ptr<UIView> view_;
    std::weak_ptr<UIWindow> window_;
    CGPoint location_;
    CGPoint previous_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    bool cancelledForView_ = false;
};
