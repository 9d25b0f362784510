/*
 * Builds and lays out the header of the user card list: a round avatar, a name label and, when the
 * subclass asks for it, a round accent disc with a centred label. Subclasses call buildViews
 * before awakeFromNib, which rounds the avatar and adds the disc's label once. setUserInfo fills
 * the avatar and name from the reply and asks for layout. layoutSubviews first pins the frame
 * height to kHeight, then centres everything vertically and sizes the name to fit between the
 * avatar and the disc.
 */
#include "shell/screens/OtherUserCardHeaderView.h"

#include "api/records/UserInfoModel.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

#include <algorithm>

OtherUserCardHeaderView::OtherUserCardHeaderView(const CGRect& frame) : UIView(frame) {
    // White like the rows, over the list's grey.
    setBackgroundColor(palette::background());
}
OtherUserCardHeaderView::~OtherUserCardHeaderView() = default;

UIImageView* OtherUserCardHeaderView::roleHeaderImageView() const {
    return roleHeaderImageView_.lock().get();
}

UILabel* OtherUserCardHeaderView::roleNameLabel() const {
    return roleNameLabel_.lock().get();
}

UIImageView* OtherUserCardHeaderView::andImageView() const {
    return andImageView_.lock().get();
}

void OtherUserCardHeaderView::buildViews(bool withDisc) {
    auto avatar = UIImageView::create(CGRect(kInset, kInset, kAvatarSide, kAvatarSide));
    auto name = UILabel::create();
    textstyle::inkHeadline().apply(*name);
    addSubview(avatar);
    addSubview(name);
    roleHeaderImageView_ = avatar;
    roleNameLabel_ = name;
    if (!withDisc) return;
    auto disc = UIImageView::create(CGRect(0, 0, kDiscSide, kDiscSide));
    disc->setBackgroundColor(palette::accent());
    disc->layer()->setCornerRadius(kDiscSide / 2);
    disc->setClipsToBounds(true);
    addSubview(disc);
    andImageView_ = disc;
}

void OtherUserCardHeaderView::awakeFromNib() {
    UIView::awakeFromNib();
    if (auto avatar = roleHeaderImageView_.lock()) {
        // The radius is half the avatar's current width: 30 for the 60 pt avatar that buildViews
        // makes.
        avatar->layer()->setCornerRadius(avatar->bounds().width() / 2);
        avatar->setClipsToBounds(true);
    }
    auto disc = andImageView_.lock();
    // With no disc there is nothing to label; an existing label means this has already run, so a
    // second call adds no duplicate.
    if (!disc || andLabel_) return;
    // The label starts at the disc's bounds, and its autoresizing mask keeps it covering the disc
    // if the disc is resized.
    andLabel_ = UILabel::create(disc->bounds());
    textstyle::inverseLargeTitle().apply(*andLabel_);
    andLabel_->setTextAlignment(NSTextAlignment::center);
    andLabel_->setText(QStringLiteral("の"));
    andLabel_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    disc->addSubview(andLabel_);
}

void OtherUserCardHeaderView::setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo) {
    userInfo_ = userInfo;
    // A null reply, or a reply with no user, loads an empty URL with the placeholder and clears
    // the name.
    const auto user = userInfo ? userInfo->userInfo : nullptr;
    if (auto avatar = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(avatar, user ? user->icon_url : QString(),
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kAvatarSide, kAvatarSide)));
    if (auto name = roleNameLabel_.lock()) name->setText(user ? user->user_name : QString());
    setNeedsLayout();
}

void OtherUserCardHeaderView::layoutSubviews() {
    // The frame is set only when its height differs, so a pass that already has the right height
    // leaves the frame alone.
    if (frame().height() != kHeight) {
        CGRect f = frame();
        f.size.height = kHeight;
        setFrame(f);
    }
    UIView::layoutSubviews();
    auto avatar = roleHeaderImageView_.lock();
    auto name = roleNameLabel_.lock();
    auto disc = andImageView_.lock();
    // Without the avatar or the name (buildViews not run, or the views gone) nothing is placed.
    if (!avatar || !name) return;
    const CGFloat midY = bounds().height() / 2;
    avatar->setFrame(CGRect(kInset, midY - kAvatarSide / 2, kAvatarSide, kAvatarSide));
    const CGFloat nameX = avatar->frame().maxX() + kGap;
    // The name gives way so the disc always fits on the line.
    const CGFloat trailing = disc ? kGap + kDiscSide : 0;
    // Example: 375 pt wide with a disc, the name starts at 20 + 60 + 10 = 90 and gets 375 - 90 -
    // 20 - 40 = 225 pt.
    const CGFloat room = std::max<CGFloat>(0, bounds().width() - nameX - kInset - trailing);
    const CGSize fit = name->sizeThatFits(CGSize(room, kHeight));
    name->setFrame(CGRect(nameX, midY - fit.height / 2, std::min(fit.width, room), fit.height));
    // The disc follows the name's actual width, not the room it was given, so it sits right after
    // a short name.
    if (disc) disc->setFrame(CGRect(name->frame().maxX() + kGap, midY - kDiscSide / 2, kDiscSide, kDiscSide));
}
