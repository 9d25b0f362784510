#pragma once
#include "platform/ui/UIView.h"

// The full-window view that holds one presented screen, above what was there
// when it was presented. Custom transitions get it as their container.
class UITransitionView : public UIView {
public:
    static std::shared_ptr<UITransitionView> create(const CGRect& frame = CGRect());

protected:
    explicit UITransitionView(const CGRect& frame) : UIView(frame) {}
};
