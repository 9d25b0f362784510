/*
 * Holds two 24-pt picture buttons at x 0 and x 24, filling a 48-pt-wide frame such as the one
 * HCCommonCell gives it; every call makes both buttons anew.
 */
#include "widgets/HCRightView.h"

#include "platform/ui/UIButton.h"

std::shared_ptr<HCRightView> HCRightView::create(const CGRect& frame) {
    return std::shared_ptr<HCRightView>(new HCRightView(frame));
}

HCRightView::HCRightView(const CGRect& frame) : UIView(frame) {}

void HCRightView::rightViewWithLeftImgName(const std::optional<QString>& leftImgName,
                                           const std::optional<QString>& rightImgName) {
    // The old buttons leave the view first, so repeated calls on a reused view do not stack
    // buttons.
    if (leftButton_) leftButton_->removeFromSuperview();
    if (rightButton_) rightButton_->removeFromSuperview();
    leftButton_ = UIButton::create(CGRect(0, 0, 24, 24));
    leftButton_->setImage(UIImage::imageNamed(leftImgName.value_or(QString())), UIControlState::normal);
    rightButton_ = UIButton::create(CGRect(24, 0, 24, 24));
    rightButton_->setImage(UIImage::imageNamed(rightImgName.value_or(QString())), UIControlState::normal);
    addSubview(leftButton_);
    addSubview(rightButton_);
}
