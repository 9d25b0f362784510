/*
 * Holds the state of one custom presentation or dismissal: the presenter builds it with the
 * container and both screens, fills in frames and which views take part through setFrames and
 * setViewsTaking, and hands it to the animator. The animator reads it back and ends it with
 * completeTransition, which runs the presenter's completion at most once.
 */
#include "platform/ui/UIViewControllerContextTransitioning.h"

#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

UIViewControllerContextTransitioning::UIViewControllerContextTransitioning(
    std::shared_ptr<UIView> container, std::shared_ptr<UIViewController> from,
    std::shared_ptr<UIViewController> to, bool animated, Completion completion)
    : container_(std::move(container)),
      from_(std::move(from)),
      to_(std::move(to)),
      animated_(animated),
      completion_(std::move(completion)) {}

std::shared_ptr<UIViewController> UIViewControllerContextTransitioning::viewControllerForKey(
    UITransitionContextKey key) const {
    return key == UITransitionContextKey::from ? from_ : to_;
}

std::shared_ptr<UIView> UIViewControllerContextTransitioning::viewForKey(UITransitionContextKey key) const {
    // Only views that take part are handed out: the from view needs setViewsTaking(true, …)
    // because fromLeaves_ starts false, while the to view is given unless it was turned off.
    // Reading either one loads that screen's view if it was not loaded yet.
    if (key == UITransitionContextKey::from) return fromLeaves_ && from_ ? from_->view() : nullptr;
    return toArrives_ && to_ ? to_->view() : nullptr;
}

CGRect UIViewControllerContextTransitioning::initialFrameForViewController(const UIViewController& c) const {
    if (&c == from_.get()) return fromInitial_;
    if (&c == to_.get()) return toInitial_;
    // A screen that is neither from nor to gets a default-constructed rect.
    return CGRect();
}

CGRect UIViewControllerContextTransitioning::finalFrameForViewController(const UIViewController& c) const {
    if (&c == from_.get()) return fromFinal_;
    if (&c == to_.get()) return toFinal_;
    return CGRect();
}

void UIViewControllerContextTransitioning::completeTransition(bool didComplete) {
    if (completed_) return;
    completed_ = true;
    cancelled_ = !didComplete;
    // The callback is taken out and completed_ is set before it runs, so a call to
    // completeTransition from inside it returns at once. Clearing the moved-from function leaves
    // no doubt about its state.
    auto done = std::move(completion_);
    completion_ = nullptr;
    if (done) done(didComplete);
}

void UIViewControllerContextTransitioning::setFrames(const CGRect& fromInitial, const CGRect& fromFinal,
                                                     const CGRect& toInitial, const CGRect& toFinal) {
    fromInitial_ = fromInitial;
    fromFinal_ = fromFinal;
    toInitial_ = toInitial;
    toFinal_ = toFinal;
}

void UIViewControllerContextTransitioning::setViewsTaking(bool fromLeaves, bool toArrives) {
    fromLeaves_ = fromLeaves;
    toArrives_ = toArrives;
}
