#pragma once
#include "platform/geometry/CGRect.h"

#include <functional>
#include <memory>

class UIView;
class UIViewController;

enum class UITransitionContextKey { from, to };

// What a custom presentation animator works with: the container view (the
// presented screen's transition view), the two screens and their views, the
// frames, and completeTransition, which it must call once when done.
class UIViewControllerContextTransitioning {
public:
    using Completion = std::function<void(bool didComplete)>;

    UIViewControllerContextTransitioning(std::shared_ptr<UIView> container,
                                         std::shared_ptr<UIViewController> from,
                                         std::shared_ptr<UIViewController> to, bool animated,
                                         Completion completion);

    UIView* containerView() const { return container_.get(); }
    std::shared_ptr<UIViewController> viewControllerForKey(UITransitionContextKey key) const;
    // The screens' views: the from view only when it leaves (dismissal or a
    // full-screen presentation), the to view only when it arrives.
    std::shared_ptr<UIView> viewForKey(UITransitionContextKey key) const;
    CGRect initialFrameForViewController(const UIViewController& controller) const;
    CGRect finalFrameForViewController(const UIViewController& controller) const;
    bool isAnimated() const { return animated_; }

    // Ends the transition (once; later calls do nothing).
    void completeTransition(bool didComplete);
    bool transitionWasCancelled() const { return cancelled_; }
    bool isCompleted() const { return completed_; }

    // Set by the presenter.
    void setFrames(const CGRect& fromInitial, const CGRect& fromFinal, const CGRect& toInitial,
                   const CGRect& toFinal);
    void setViewsTaking(bool fromLeaves, bool toArrives);

private:
    std::shared_ptr<UIView> container_;
    std::shared_ptr<UIViewController> from_;
    std::shared_ptr<UIViewController> to_;
    bool animated_;
    Completion completion_;
    CGRect fromInitial_, fromFinal_, toInitial_, toFinal_;
    bool fromLeaves_ = false;
    bool toArrives_ = true;
    bool completed_ = false;
    bool cancelled_ = false;
};
