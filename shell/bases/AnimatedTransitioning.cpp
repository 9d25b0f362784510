/*
 * Runs the shell's modal slide. The incoming view is added to the container and placed one screen
 * height down. It takes the presenter's size, or the screen's size when the presenter has no
 * loaded view. It then animates to the origin over the fixed duration, and the transition
 * completes afterwards.
 */
#include "shell/bases/AnimatedTransitioning.h"

#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

double AnimatedTransitioning::transitionDuration(UIViewControllerContextTransitioning& /*context*/) {
    return duration;
}

void AnimatedTransitioning::animateTransition(
    const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
    // Prefers the context's view and falls back to the destination controller's view.
    auto to = context->viewForKey(UITransitionContextKey::to);
    if (!to) {
        to = context->viewControllerForKey(UITransitionContextKey::to)
                 ? context->viewControllerForKey(UITransitionContextKey::to)->view()
                 : nullptr;
    }
    // With nothing to show or no container, the transition completes at once so the presentation
    // is not left pending.
    if (!to || !context->containerView()) {
        context->completeTransition(true);
        return;
    }
    context->containerView()->addSubview(to);
    CGSize size = UIScreen::mainScreen().bounds().size;
    if (auto from = context->viewControllerForKey(UITransitionContextKey::from);
        from && from->isViewLoaded()) {
        size = from->view()->frame().size;
    }
    const CGFloat screenHeight = UIScreen::mainScreen().bounds().size.height;
    to->setFrame(CGRect(0, screenHeight, size.width, size.height));
    // The animation block holds the view weakly; the completion still finishes the transition.
    std::weak_ptr<UIView> weakTo = to;
    UIView::animate(
        duration,
        [weakTo, size] {
            if (auto v = weakTo.lock()) v->setFrame(CGRect(0, 0, size.width, size.height));
        },
        [context](bool) { context->completeTransition(true); });
}
