#pragma once
#include "platform/ui/UIViewControllerTransitioning.h"

#include <memory>

class UIScrollView;

enum class ModalTransitionDirection { bottom = 0, left = 1, right = 2 };

// A sheet transition for a custom-style presentation: the presented screen
// slides in from an edge (and out to it on dismissal) over `duration`, the
// screen behind is taken to `behindViewAlpha` and `behindViewScale` and back.
// With bounces the sheet overshoots by a few points and settles, all within
// the duration. Be the modal screen's transitioning delegate and keep it
// alive while the screen is up (the screen holds it weakly).
//
// Dragging to dismiss is not offered: `dragable` is kept but not acted on, and
// the content scroll view is only held (weakly) for it.
class DraggableModalTransitionAnimator
    : public UIViewControllerTransitioningDelegate,
      public UIViewControllerAnimatedTransitioning,
      public std::enable_shared_from_this<DraggableModalTransitionAnimator> {
public:
    static std::shared_ptr<DraggableModalTransitionAnimator> create(
        const std::shared_ptr<UIViewController>& modal);

    bool isDragable() const { return dragable_; }
    void setDragable(bool dragable) { dragable_ = dragable; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    CGFloat behindViewAlpha() const { return behindAlpha_; }
    void setBehindViewAlpha(CGFloat alpha) { behindAlpha_ = alpha; }
    CGFloat behindViewScale() const { return behindScale_; }
    void setBehindViewScale(CGFloat scale) { behindScale_ = scale; }
    double duration() const { return duration_; }
    void setTransitionDuration(double seconds) { duration_ = seconds; }
    ModalTransitionDirection direction() const { return direction_; }
    void setDirection(ModalTransitionDirection direction) { direction_ = direction; }
    std::shared_ptr<UIScrollView> contentScrollView() const { return scrollView_.lock(); }
    void setContentScrollView(std::weak_ptr<UIScrollView> view) { scrollView_ = std::move(view); }

    // How far a bouncing sheet overshoots.
    static constexpr CGFloat overshoot = 12;

    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        UIViewController& presented, UIViewController& presenting, UIViewController& source) override;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        UIViewController& dismissed) override;
    double transitionDuration(UIViewControllerContextTransitioning& context) override;
    void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override;

private:
    DraggableModalTransitionAnimator() = default;
    CGRect offscreen(const CGRect& frame, const CGRect& container) const;

    std::weak_ptr<UIViewController> modal_;
    bool dragable_ = false;
    bool bounces_ = false;
    CGFloat behindAlpha_ = 1;
    CGFloat behindScale_ = 1;
    double duration_ = 0.8;
    ModalTransitionDirection direction_ = ModalTransitionDirection::bottom;
    std::weak_ptr<UIScrollView> scrollView_;
};
