#pragma once
#include "platform/ui/UIViewControllerTransitioning.h"

// The shell's one modal animation: the presented screen slides up from below
// the screen to cover the presenter, and the transition always completes.
class AnimatedTransitioning : public UIViewControllerAnimatedTransitioning {
public:
    static constexpr double duration = 0.25;

    bool isPresenting() const { return presenting_; }
    void setIsPresenting(bool presenting) { presenting_ = presenting; }

    double transitionDuration(UIViewControllerContextTransitioning& context) override;
    void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override;

private:
    // Set by the creator; the slide is the same either way.
    bool presenting_ = false;
};
