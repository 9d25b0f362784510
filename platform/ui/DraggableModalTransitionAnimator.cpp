/*
 * Presents and dismisses one modal screen by sliding its view between an edge of the container and
 * its final frame, while the screen behind fades and shrinks toward the configured alpha and
 * scale. The same object serves as the transitioning delegate and as the animator for both
 * directions. animateTransition decides the direction by comparing the context's "to" controller
 * with the weakly held modal. With bounces, presentation runs as two chained animations: an
 * overshoot past the final frame, then a settle back onto it.
 */
#include "platform/ui/DraggableModalTransitionAnimator.h"

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

std::shared_ptr<DraggableModalTransitionAnimator> DraggableModalTransitionAnimator::create(
    const std::shared_ptr<UIViewController>& modal) {
    // The constructor is private, so every animator is owned by a shared_ptr. This is what makes
    // the shared_from_this calls below valid.
    auto a = std::shared_ptr<DraggableModalTransitionAnimator>(new DraggableModalTransitionAnimator());
    a->modal_ = modal;
    return a;
}

std::shared_ptr<UIViewControllerAnimatedTransitioning>
DraggableModalTransitionAnimator::animationControllerForPresentedController(UIViewController&,
                                                                            UIViewController&,
                                                                            UIViewController&) {
    // Presentation and dismissal both return this same animator, so the settings made on it apply
    // to both directions.
    return shared_from_this();
}

std::shared_ptr<UIViewControllerAnimatedTransitioning>
DraggableModalTransitionAnimator::animationControllerForDismissedController(UIViewController&) {
    return shared_from_this();
}

double DraggableModalTransitionAnimator::transitionDuration(UIViewControllerContextTransitioning&) {
    return duration_;
}

// Moves the frame one container width sideways, or one container height down for bottom. For
// example, a frame at y 100 in a container 800 tall moves to y 900.
CGRect DraggableModalTransitionAnimator::offscreen(const CGRect& frame, const CGRect& container) const {
    switch (direction_) {
        case ModalTransitionDirection::left:
            return frame.offsetBy(-container.width(), 0);
        case ModalTransitionDirection::right:
            return frame.offsetBy(container.width(), 0);
        case ModalTransitionDirection::bottom:
            break;
    }
    return frame.offsetBy(0, container.height());
}

void DraggableModalTransitionAnimator::animateTransition(
    const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
    auto self = shared_from_this();
    auto modal = modal_.lock();
    auto to = context->viewControllerForKey(UITransitionContextKey::to);
    auto from = context->viewControllerForKey(UITransitionContextKey::from);
    // If the modal has already been released, the comparison fails and the transition runs as a
    // dismissal.
    const bool presenting = to && to == modal;
    UIView* container = context->containerView();
    // Without a container the bounds are empty, so offscreen moves the frame by zero.
    const CGRect bounds = container ? container->bounds() : CGRect();
    const double d = duration_;

    if (presenting) {
        auto view = to->view();
        const CGRect final = context->finalFrameForViewController(*to);
        if (container) container->addSubview(view);
        view->setFrame(offscreen(final, bounds));
        // viewIfLoaded does not force the behind screen's view to load. If it is not loaded,
        // behindChanges does nothing.
        auto behind = from ? from->viewIfLoaded() : nullptr;
        const CGFloat alpha = behindAlpha_;
        const CGFloat scale = behindScale_;
        auto behindChanges = [behind, alpha, scale] {
            if (!behind) return;
            behind->setAlpha(alpha);
            // A scale of 1 leaves the current transform untouched instead of setting an identity
            // transform.
            if (scale != 1) behind->setTransform(CGAffineTransform::makeScale(scale, scale));
        };
        if (!bounces_) {
            UIView::animate(
                d, 0, UIViewAnimationOptions::curveEaseOut,
                [view, final, behindChanges] {
                    view->setFrame(final);
                    behindChanges();
                },
                [context](bool) { context->completeTransition(true); });
            return;
        }
        // Past the final place, then back: a spring that settles in time.
        CGRect beyond = final;
        // Each direction overshoots against its entry direction. For example, a bottom sheet whose
        // final y is 100 first goes to y 88 and then comes back to 100.
        switch (direction_) {
            case ModalTransitionDirection::bottom:
                beyond = final.offsetBy(0, -overshoot);
                break;
            case ModalTransitionDirection::left:
                beyond = final.offsetBy(overshoot, 0);
                break;
            case ModalTransitionDirection::right:
                beyond = final.offsetBy(-overshoot, 0);
                break;
        }
        // With the default duration of 0.8 s, the overshoot takes 0.52 s and the settle takes the
        // remaining 0.28 s.
        const double first = d * 0.65;
        UIView::animate(
            first, 0, UIViewAnimationOptions::curveEaseOut,
            [view, beyond, behindChanges] {
                view->setFrame(beyond);
                behindChanges();
            },
            [view, final, d, first, context](bool) {
                UIView::animate(
                    d - first, 0, UIViewAnimationOptions::curveEaseInOut,
                    [view, final] { view->setFrame(final); },
                    [context](bool) { context->completeTransition(true); });
            });
        return;
    }
    // Dismissal: the sheet leaves to its edge, the screen behind comes back.
    auto view = from ? from->view() : nullptr;
    auto behind = to ? to->viewIfLoaded() : nullptr;
    // The current frame is captured before animating, because offscreen works from where the sheet
    // is now.
    const CGRect start = view ? view->frame() : CGRect();
    UIView::animate(
        d, 0, UIViewAnimationOptions::curveEaseIn,
        [this, view, behind, start, bounds] {
            if (view) view->setFrame(offscreen(start, bounds));
            if (behind) {
                // The behind view is restored to full alpha and the default transform, whatever
                // values the presentation set.
                behind->setAlpha(1);
                behind->setTransform(CGAffineTransform());
            }
        },
        [context, self](bool) { context->completeTransition(true); });
}
