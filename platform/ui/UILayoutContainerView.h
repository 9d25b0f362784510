#pragma once
#include "platform/ui/UIView.h"

#include <functional>

// The full-screen view of a tab bar or navigation controller. The window's
// root container is one: popups, toasts, the status strip and the HUD are
// added to it, above every screen's content. Known to the type registry by
// its name, as callers look it up that way.
class UILayoutContainerView : public UIView {
public:
    static std::shared_ptr<UILayoutContainerView> create(const CGRect& frame = CGRect());

    // The owning controller lays its bars and content out here.
    std::function<void()> onLayout;
    void layoutSubviews() override;

protected:
    explicit UILayoutContainerView(const CGRect& frame) : UIView(frame) {}
};

// Registers the container and transition view names with the type registry.
void registerControllerViewTypes();
