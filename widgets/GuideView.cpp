/*
 * Builds a full-screen guide page with a close button whose presses go to the delegate and then to
 * the close block. create makes the view and only then wires the button, because the target takes
 * the view's shared pointer, which does not exist inside the constructor. layoutSubviews brings
 * the button to the front on every layout, so views added later stay below it.
 */
#include "widgets/GuideView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"
#include "widgets/GuideViewDelegate.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

std::shared_ptr<GuideView> GuideView::guideView() {
    return create(UIScreen::mainScreen().bounds());
}

std::shared_ptr<GuideView> GuideView::create(const CGRect& frame) {
    auto guide = std::shared_ptr<GuideView>(new GuideView(frame));
    guide->wireCloseButton();
    return guide;
}

GuideView::GuideView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(palette::background());
    closeButton_ = UIButton::create(
        CGRect(frame.size.width - closeButtonSide, closeButtonTop, closeButtonSide, closeButtonSide));
    closeButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("clear_edit_item_del"), CGSize(20, 20)),
                           UIControlState::normal);
    // Insets of 10 on every side leave 20 by 20 for the image, the size it is loaded at.
    closeButton_->setImageEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
    closeButton_->setAdjustsImageWhenHighlighted(false);
    addSubview(closeButton_);
}

void GuideView::wireCloseButton() {
    closeButton_->addTarget(std::static_pointer_cast<GuideView>(shared_from_this()),
                            &GuideView::closeButtonClick, UIControlEvent::touchUpInside);
}

void GuideView::closeButtonClick(UIButton&) {
    // The delegate is told before the close block runs; either may be absent.
    if (auto d = delegate()) d->guideViewCloseClick(*this);
    if (closeBlock_) {
        auto block = closeBlock_;  // the block may drop the guide and with it itself
        block();
    }
}

void GuideView::layoutSubviews() {
    UIView::layoutSubviews();
    bringSubviewToFront(closeButton_.get());
}
