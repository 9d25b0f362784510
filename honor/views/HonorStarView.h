#pragma once
#include "platform/ui/UIView.h"

// One task star of the honor card: drawn in gold when lit, grey otherwise.
class HonorStarView : public UIView {
public:
    static std::shared_ptr<HonorStarView> create(const CGRect& frame = CGRect());

    bool isLit() const { return lit_; }
    void setLit(bool lit);

    void drawRect(QPainter& painter) override;

protected:
    explicit HonorStarView(const CGRect& frame) : UIView(frame) {}

private:
    bool lit_ = false;
};
