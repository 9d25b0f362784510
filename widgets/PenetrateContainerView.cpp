/*
 * When canPenetrate_ is set, touches on the view's own empty area fall through to the views behind
 * it.
 */
#include "widgets/PenetrateContainerView.h"

std::shared_ptr<PenetrateContainerView> PenetrateContainerView::create(const CGRect& frame) {
    return std::shared_ptr<PenetrateContainerView>(new PenetrateContainerView(frame));
}

PenetrateContainerView::PenetrateContainerView(const CGRect& frame) : UIView(frame) {}

std::shared_ptr<UIView> PenetrateContainerView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UIView::hitTest(point, event);
    // Only a hit on this view itself is dropped. A hit on a subview is returned unchanged.
    if (canPenetrate_ && hit.get() == this) return nullptr;
    return hit;
}
