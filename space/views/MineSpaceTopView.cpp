/*
 * Builds the head of the user's own space once. initWithFrame must create it, because setUI needs
 * shared_from_this to register the button targets. Widths come from the main screen rather than
 * the view's own frame, and the avatar is placed from the view's centre. The two taps are passed
 * on to settingClickBlock and headerClickBlock.
 */
#include "space/views/MineSpaceTopView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "widgets/BadgeView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

namespace {
UIColor topAccent() {
    return palette::accent();
}
}  // namespace

std::shared_ptr<MineSpaceTopView> MineSpaceTopView::initWithFrame(const CGRect& frame) {
    auto view = std::shared_ptr<MineSpaceTopView>(new MineSpaceTopView(frame));
    view->setUI();
    return view;
}

MineSpaceTopView::MineSpaceTopView(const CGRect& frame) : UIView(frame) {}
MineSpaceTopView::~MineSpaceTopView() = default;

QString MineSpaceTopView::signedOutName() {
    return QStringLiteral("未登录");
}

void MineSpaceTopView::setUI() {
    // Because the screen width is used, the settings button and name line span the screen even if
    // the view is narrower.
    const CGFloat w = UIScreen::mainScreen().bounds().size.width;
    auto self = std::static_pointer_cast<MineSpaceTopView>(shared_from_this());

    // A 50 x 50 button sits flush with the top right corner.
    settingButton_ = UIButton::create(CGRect(w - 50, 0, 50, 50));
    // The right inset is 8 against 10 on the left, so the gear image sits 2 to the right of
    // centre.
    settingButton_->setImageEdgeInsets(UIEdgeInsets(10, 10, 10, 8));
    settingButton_->setAdjustsImageWhenHighlighted(false);
    const UIImage gear = UIImage::imageNamed(QStringLiteral("top_settings_red"));
    settingButton_->setImage(gear, UIControlState::normal);
    settingButton_->setImage(gear, UIControlState::highlighted);
    settingButton_->addTarget(self, &MineSpaceTopView::settingButtonClick, UIControlEvent::touchUpInside);
    addSubview(settingButton_);

    // Placed by the view's centre in its superview's coordinates, as made.
    headerIconView_ = UIButton::create(CGRect(0, 0, avatarSide, avatarSide));
    // center() is the frame's centre. For frame (0, 0, 375, 200) the centre is (187.5, 100), which
    // gives the avatar a frame of (147.5, 60, 80, 80); a frame whose origin is not zero shifts the
    // avatar by that origin.
    headerIconView_->setCenter(center());
    headerIconView_->titleLabel()->setTextAlignment(NSTextAlignment::center);
    headerIconView_->setTitleColor(palette::background(), UIControlState::normal);
    headerIconView_->setBackgroundColor(palette::clear());
    headerIconView_->layer()->setCornerRadius(avatarSide / 2);
    headerIconView_->layer()->setMasksToBounds(true);
    headerIconView_->setImage(UIImage::imageNamed(QStringLiteral("ic_answer_photo_default")),
                              UIControlState::normal);
    headerIconView_->addTarget(self, &MineSpaceTopView::headerIconViewClick, UIControlEvent::touchUpInside);
    addSubview(headerIconView_);
    const CGRect avatar = headerIconView_->frame();

    // The badge starts 20 left of the avatar's right edge and 10 below the centre. In the example
    // above it lands at (207.5, 110), so it overlaps the avatar's lower right.
    xiliLabel_ = BadgeView::create(CGRect(avatar.maxX() - 20, center().y + 10, 30, 20));
    xiliLabel_->layer()->setMasksToBounds(true);
    xiliLabel_->layer()->setBorderColor(topAccent());
    xiliLabel_->layer()->setBorderWidth(0.5);
    xiliLabel_->layer()->setCornerRadius(10);
    xiliLabel_->setBackgroundColor(palette::background());
    xiliLabel_->setTitleColor(topAccent(), UIControlState::normal);
    xiliLabel_->setBackgroundImage(UIImageExtension::Image1PxWithColor(palette::background()),
                                   UIControlState::normal);
    addSubview(xiliLabel_);

    // The name line starts right at the avatar's bottom and spans the screen; in the example it
    // sits at y 140.
    bottomLabel_ = UILabel::create(CGRect(0, avatar.maxY(), w, 30));
    bottomLabel_->setTextColor(topAccent());
    bottomLabel_->setText(signedOutName());
    bottomLabel_->setTextAlignment(NSTextAlignment::center);
    addSubview(bottomLabel_);

    // The essence line ends 10 from the right edge and begins 20 below the avatar, so its first 10
    // overlap the name line's lower part.
    jingHuaLabel_ = UILabel::create(CGRect(w - 160, avatar.maxY() + 20, 150, 30));
    jingHuaLabel_->setFont(textfont::footnote());
    jingHuaLabel_->setTextColor(topAccent());
    jingHuaLabel_->setTextAlignment(NSTextAlignment::right);
    addSubview(jingHuaLabel_);
}

void MineSpaceTopView::settingButtonClick(UIButton&) {
    // With no block set, the tap does nothing.
    if (settingClickBlock) settingClickBlock();
}

void MineSpaceTopView::headerIconViewClick(UIButton&) {
    if (headerClickBlock) headerClickBlock();
}
