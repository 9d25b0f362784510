/*
 * Creates the container view, runs an owner-supplied hook on layout, and registers the container
 * and transition view type names once.
 */
#include "platform/ui/UILayoutContainerView.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UITransitionView.h"

std::shared_ptr<UILayoutContainerView> UILayoutContainerView::create(const CGRect& frame) {
    return std::shared_ptr<UILayoutContainerView>(new UILayoutContainerView(frame));
}

void UILayoutContainerView::layoutSubviews() {
    // With no hook set, layout does nothing and subviews keep their frames.
    if (onLayout) {
        auto hook = onLayout;  // the hook may replace itself
        hook();
    }
}

void registerControllerViewTypes() {
    // A function-local static runs this once, even if it is called again; UIView is added first
    // only when absent, since both others name it as their base.
    static const bool done = [] {
        if (!TypeRegistry::contains(QStringLiteral("UIView")))
            registerType<UIView, UIView>("UIView", "UIView");
        registerType<UILayoutContainerView, UIView>("UILayoutContainerView", "UIView");
        registerType<UITransitionView, UIView>("UITransitionView", "UIView");
        return true;
    }();
    (void)done;
}
