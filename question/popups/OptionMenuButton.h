#pragma once
#include "platform/ui/UIButton.h"

// An item of the answer and question option menus: a square icon at the left
// edge and the title in the room right of it.
class OptionMenuButton : public UIButton {
public:
    static constexpr CGFloat width = 60;
    static constexpr CGFloat height = 20;
    static std::shared_ptr<OptionMenuButton> create(const QString& title, const QString& imageName);

    CGRect imageRectForContentRect(const CGRect& contentRect) const override;
    CGRect titleRectForContentRect(const CGRect& contentRect) const override;

protected:
    explicit OptionMenuButton(const CGRect& frame) : UIButton(frame) {}
};
