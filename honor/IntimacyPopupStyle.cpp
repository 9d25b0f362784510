/*
 * Styles the two buttons and the round photo that the intimacy popups share, and lays the button
 * pair out along a card's bottom edge. Each shape is rounded from the view's current bounds, so a
 * button or photo has to have its final frame before it is styled; the buttons from makeButtons
 * already have theirs.
 */
#include "honor/IntimacyPopupStyle.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

namespace {

void intimacyPopupShape(UIButton& button) {
    button.setAdjustsImageWhenHighlighted(false);
    // Half the current height makes a pill: a 44-tall button gets a radius of 22. A button styled
    // while its frame is still zero-sized keeps square corners.
    button.layer()->setCornerRadius(button.bounds().height() / 2);
    button.layer()->setBorderWidth(1);
    button.layer()->setBorderColor(palette::outline());
    button.setClipsToBounds(true);
    button.titleLabel()->setFont(textfont::title());
}

}  // namespace

void IntimacyPopupStyle::styleCancelButton(UIButton& button) {
    intimacyPopupShape(button);
    button.setTitleColor(palette::cancelBlue(), UIControlState::normal);
    button.setTitle(QStringLiteral("取消"), UIControlState::normal);
}

void IntimacyPopupStyle::styleConfirmButton(UIButton& button) {
    intimacyPopupShape(button);
    // The accent fill is a one-pixel image stretched as the background, so clipsToBounds from the
    // shared shape cuts it to the rounded outline.
    button.setBackgroundImage(UIImageExtension::Image1PxWithColor(palette::accent()), UIControlState::normal);
    button.setTitleColor(palette::background(), UIControlState::normal);
    button.setTitle(QStringLiteral("确认"), UIControlState::normal);
}

void IntimacyPopupStyle::styleButtons(UIButton* cancel, UIButton* confirm) {
    if (cancel) styleCancelButton(*cancel);
    if (confirm) styleConfirmButton(*confirm);
}

void IntimacyPopupStyle::roundPhoto(UIImageView* photo) {
    if (!photo) return;
    // Half the width gives a circle only when the photo is square, for example 60 by 60 with
    // radius 30.
    photo->layer()->setCornerRadius(photo->bounds().width() / 2);
    photo->setClipsToBounds(true);
}

IntimacyPopupStyle::Buttons IntimacyPopupStyle::makeButtons(UIView& card, CGFloat inset, CGFloat height) {
    const CGSize size = card.bounds().size;
    // Three insets share the width with two equal buttons. For a 300-wide card with inset 20 that
    // is (300 − 60) / 2 = 120, so cancel spans 20–140 and confirm spans 160–280. On a 200-tall
    // card with height 44, y = 200 − 20 − 44 = 136.
    const CGFloat width = (size.width - 3 * inset) / 2;
    const CGFloat y = size.height - inset - height;
    Buttons buttons{UIButton::create(CGRect(inset, y, width, height)),
                    UIButton::create(CGRect(2 * inset + width, y, width, height))};
    card.addSubview(buttons.cancel);
    card.addSubview(buttons.confirm);
    return buttons;
}
