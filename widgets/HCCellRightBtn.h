#pragma once

#include "platform/ui/UIButton.h"

// A light grey right-aligned text with an arrow at its right end.
class HCCellRightBtn : public UIButton {
public:
    static std::shared_ptr<HCCellRightBtn> create(const CGRect& frame = CGRect());

    CGRect imageRectForContentRect(const CGRect& contentRect) const override;
    CGRect titleRectForContentRect(const CGRect& contentRect) const override;

protected:
    explicit HCCellRightBtn(const CGRect& frame);
};
