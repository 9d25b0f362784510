/*
 * Provides the shared-pointer factory for the transition container.
 */
#include "platform/ui/UITransitionView.h"

std::shared_ptr<UITransitionView> UITransitionView::create(const CGRect& frame) {
    return std::shared_ptr<UITransitionView>(new UITransitionView(frame));
}
