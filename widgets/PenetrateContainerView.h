#pragma once

#include "platform/ui/UIView.h"

// A container whose empty area can let touches through to the views behind
// it, while its subviews keep theirs.
class PenetrateContainerView : public UIView {
public:
    static std::shared_ptr<PenetrateContainerView> create(const CGRect& frame = CGRect());

    bool canPenetrate() const { return canPenetrate_; }
    void setCanPenetrate(bool penetrate) { canPenetrate_ = penetrate; }

    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

protected:
    explicit PenetrateContainerView(const CGRect& frame);

private:
    bool canPenetrate_ = false;
};
