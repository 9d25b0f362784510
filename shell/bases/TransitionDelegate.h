#pragma once
#include "platform/ui/UIViewControllerTransitioning.h"

// Every modal presentation of the app slides up (AnimatedTransitioning);
// dismissals keep the platform's own animation. No transition is interactive,
// so interactionControllerForPresentation / interactionControllerForDismissal
// have nothing to answer and the platform asks for neither.
class TransitionDelegate : public UIViewControllerTransitioningDelegate {
public:
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        UIViewController& presented, UIViewController& presenting, UIViewController& source) override;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        UIViewController& dismissed) override;
};
