#pragma once

#include "platform/ui/UIView.h"

#include <QtCore/QString>

#include <optional>

class UIButton;

// Two 24 x 24 picture buttons side by side.
class HCRightView : public UIView {
public:
    static std::shared_ptr<HCRightView> create(const CGRect& frame = CGRect());

    // Replaces the two buttons (a reused cell calls it once per row).
    void rightViewWithLeftImgName(const std::optional<QString>& leftImgName,
                                  const std::optional<QString>& rightImgName);
    UIButton* leftButton() const { return leftButton_.get(); }
    UIButton* rightButton() const { return rightButton_.get(); }

protected:
    explicit HCRightView(const CGRect& frame);

private:
    std::shared_ptr<UIButton> leftButton_;
    std::shared_ptr<UIButton> rightButton_;
};
