/*
 * Shows a picture sitting above its title, with a round badge dot near the picture's top right.
 * initWithFrame must be used to create it, because the badge view is only added there; the
 * constructor only styles the image and title. The content-rect overrides set the sizes,
 * layoutSubviews then moves the picture and dot into place, and setBadgeValue shows or hides the
 * dot.
 */
#include "space/views/MineGroupButton.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/BadgeView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

namespace {
// With a side of 10, the corner radius of 5 set below makes the badge a circle.
constexpr CGFloat kDotSide = 10;
constexpr CGFloat kDotInset = 15;
}  // namespace

std::shared_ptr<MineGroupButton> MineGroupButton::initWithFrame(const CGRect& frame) {
    auto button = std::shared_ptr<MineGroupButton>(new MineGroupButton(frame));
    button->badgeView_ = BadgeView::create(CGRect(0, 0, kDotSide, kDotSide));
    button->badgeView_->titleLabel()->setFont(textfont::badge());
    button->badgeView_->layer()->setCornerRadius(kDotSide / 2);
    button->badgeView_->layer()->setMasksToBounds(true);
    // The dot stays hidden until setBadgeValue receives non-empty text.
    button->badgeView_->setHidden(true);
    button->addSubview(button->badgeView_);
    return button;
}

MineGroupButton::MineGroupButton(const CGRect& frame) : UIButton(frame) {
    imageView()->setContentMode(UIViewContentMode::scaleAspectFill);
    titleLabel()->setTextAlignment(NSTextAlignment::center);
    titleLabel()->setFont(textfont::subhead());
    titleLabel()->setLineBreakMode(NSLineBreakMode::byCharWrapping);
    setTitleColor(palette::text(), UIControlState::normal);
    setAdjustsImageWhenHighlighted(false);
}

MineGroupButton::~MineGroupButton() = default;

void MineGroupButton::setBadgeValue(const QString& value) {
    badgeValue_ = value;
    badgeView_->setBadgeValue(value);
    // An empty string hides the dot and any other text shows it.
    badgeView_->setHidden(value.isEmpty());
    setNeedsLayout();
}

CGRect MineGroupButton::imageRectForContentRect(const CGRect&) const {
    const CGFloat h = bounds().height();
    // The picture is a square whose side is 35% of the height; for a height of 100 it is 35 x 35.
    // layoutSubviews moves it afterwards.
    return CGRect(0, 0, 0.35 * h, 0.35 * h);
}

CGRect MineGroupButton::titleRectForContentRect(const CGRect&) const {
    const CGRect b = bounds();
    // The title fills the bottom 35% of the height at full width; for a height of 100 that is y 65
    // to 100.
    return CGRect(0, 0.65 * b.height(), b.width(), 0.35 * b.height());
}

void MineGroupButton::layoutSubviews() {
    UIButton::layoutSubviews();
    const CGRect b = bounds();
    UIImageView* image = imageView();
    UILabel* title = titleLabel();
    // The picture sits on the title, centred on it.
    CGRect imageFrame = image->frame();
    const CGRect titleFrame = title->frame();
    // For a height of 100 with a 35-high title and picture, y = 100 - 35 - 35 = 30, so the picture
    // ends at 65, where the title begins.
    imageFrame.origin.y = b.height() - titleFrame.height() - imageFrame.height();
    imageFrame.origin.x = titleFrame.midX() - imageFrame.width() / 2;
    image->setFrame(imageFrame);
    CGRect dot = badgeView_->frame();
    // Ten up and fifteen down puts the dot's top 5 below the picture's top, and its right edge 15
    // inside the button's right edge.
    dot.origin.y = imageFrame.minY() - dot.height() + kDotInset;
    dot.origin.x = b.width() - dot.width() - kDotInset;
    badgeView_->setFrame(dot);
    // Keeps the dot drawn above the picture, which can overlap it.
    bringSubviewToFront(badgeView_.get());
}
