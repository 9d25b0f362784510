#pragma once
#include "platform/ui/UIViewControllerContextTransitioning.h"

#include <memory>

// A custom presentation or dismissal animation.
class UIViewControllerAnimatedTransitioning {
public:
    virtual ~UIViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(UIViewControllerContextTransitioning& context) = 0;
    // Adds the to view to the container when presenting, animates, then calls
    // context->completeTransition.
    virtual void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) = 0;
};

// Hands out the animators of a screen's presentation and dismissal; a null
// answer means the platform's own slide.
class UIViewControllerTransitioningDelegate {
public:
    virtual ~UIViewControllerTransitioningDelegate() = default;
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        UIViewController& /*presented*/, UIViewController& /*presenting*/, UIViewController& /*source*/) {
        return nullptr;
    }
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        UIViewController& /*dismissed*/) {
        return nullptr;
    }
};
