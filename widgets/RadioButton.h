#pragma once

#include "platform/ui/UIButton.h"

// A button with a small square image near its right edge, half as high as
// the content, and its title left of it.
class RadioButton : public UIButton {
public:
    static std::shared_ptr<RadioButton> create(const CGRect& frame = CGRect());

    CGRect imageRectForContentRect(const CGRect& contentRect) const override;
    CGRect titleRectForContentRect(const CGRect& contentRect) const override;

protected:
    explicit RadioButton(const CGRect& frame);
};
