/*
 * Supplies modal transition animators. Each presentation gets a new AnimatedTransitioning marked
 * as presenting.
 */
#include "shell/bases/TransitionDelegate.h"

#include "shell/bases/AnimatedTransitioning.h"

std::shared_ptr<UIViewControllerAnimatedTransitioning>
TransitionDelegate::animationControllerForPresentedController(UIViewController& /*presented*/,
                                                              UIViewController& /*presenting*/,
                                                              UIViewController& /*source*/) {
    auto animator = std::make_shared<AnimatedTransitioning>();
    animator->setIsPresenting(true);
    return animator;
}

std::shared_ptr<UIViewControllerAnimatedTransitioning>
TransitionDelegate::animationControllerForDismissedController(UIViewController& /*dismissed*/) {
    // Null leaves the dismissal to the platform's default animation.
    return nullptr;
}
