/*
 * Declares a view that reports each hit test to a weakly held delegate before returning UIView's
 * normal result.
 */
#pragma once
#include "platform/ui/UIView.h"

class CustomBaseViewDelagate;

// A plain view that tells its delegate whenever it is hit-tested.
class CustomBaseView : public UIView {
public:
    static std::shared_ptr<CustomBaseView> create(const CGRect& frame = CGRect());

    std::shared_ptr<CustomBaseViewDelagate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CustomBaseViewDelagate> delegate) { delegate_ = std::move(delegate); }

    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

protected:
    explicit CustomBaseView(const CGRect& frame) : UIView(frame) {}

private:
    // Weak, so the view never keeps its delegate alive; once the delegate is gone, hit tests skip
    // it.
    std::weak_ptr<CustomBaseViewDelagate> delegate_;
};
