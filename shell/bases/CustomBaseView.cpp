/*
 * Builds the view that reports its hit tests: each hit test first notifies the delegate while it
 * still exists, then returns UIView's normal hit-testing result.
 */
#include "shell/bases/CustomBaseView.h"

#include "shell/bases/CustomBaseViewDelagate.h"

std::shared_ptr<CustomBaseView> CustomBaseView::create(const CGRect& frame) {
    return std::shared_ptr<CustomBaseView>(new CustomBaseView(frame));
}

std::shared_ptr<UIView> CustomBaseView::hitTest(CGPoint point, UIEvent* event) {
    if (auto d = delegate()) d->viewHitTest(*this);
    return UIView::hitTest(point, event);
}
