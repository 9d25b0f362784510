#include "roles/views/OtherCosplayRoleHeaderView.h"

#include "api/records/UserInfoModel.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kOtherCosplayHeaderInset = 20;
constexpr CGFloat kOtherCosplayHeaderGap = 10;
}  // namespace

std::shared_ptr<OtherCosplayRoleHeaderView> OtherCosplayRoleHeaderView::create() {
    auto view = std::shared_ptr<OtherCosplayRoleHeaderView>(new OtherCosplayRoleHeaderView());
    auto avatar = UIImageView::create(
        CGRect(kOtherCosplayHeaderInset, kOtherCosplayHeaderInset, kAvatarSide, kAvatarSide));
    auto name = UILabel::create();
    textstyle::ink17().apply(*name);
    auto disc = UIImageView::create(CGRect(0, 0, kDiscSide, kDiscSide));
    disc->setBackgroundColor(palette::accent());
    disc->layer()->setCornerRadius(kDiscSide / 2);
    disc->setClipsToBounds(true);
    view->addSubview(avatar);
    view->addSubview(name);
    view->addSubview(disc);
    view->roleHeaderImageView_ = avatar;
    view->roleNameLabel_ = name;
    view->andImageView_ = disc;
    return view;
}

OtherCosplayRoleHeaderView::OtherCosplayRoleHeaderView()
    : OtherUserCardHeaderView(CGRect(0, 0, 320, kHeight)) {}
OtherCosplayRoleHeaderView::~OtherCosplayRoleHeaderView() = default;

QString OtherCosplayRoleHeaderView::nibName() {
    return QStringLiteral("OtherCosplayRoleHeaderView");
}

void OtherCosplayRoleHeaderView::registerNib() {
    nib_row::registerCreated<OtherCosplayRoleHeaderView>(nibName());
}

void OtherCosplayRoleHeaderView::awakeFromNib() {
    OtherUserCardHeaderView::awakeFromNib();
    if (auto avatar = roleHeaderImageView_.lock()) {
        avatar->layer()->setCornerRadius(avatar->bounds().width() / 2);
        avatar->setClipsToBounds(true);
    }
    if (auto disc = andImageView_.lock()) {
        andLabel_ = UILabel::create(disc->bounds());
        textstyle::inverse20().apply(*andLabel_);
        andLabel_->setTextAlignment(NSTextAlignment::center);
        andLabel_->setText(QStringLiteral("の"));
        andLabel_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                       UIViewAutoresizing::flexibleHeight);
        disc->addSubview(andLabel_);
    }
}

void OtherCosplayRoleHeaderView::setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo) {
    userInfo_ = userInfo;
    const auto user = userInfo ? userInfo->userInfo : nullptr;
    if (auto avatar = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(avatar, user ? user->icon_url : QString(),
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kAvatarSide, kAvatarSide)));
    if (auto name = roleNameLabel_.lock()) name->setText(user ? user->user_name : QString());
    setNeedsLayout();
}

void OtherCosplayRoleHeaderView::layoutSubviews() {
    OtherUserCardHeaderView::layoutSubviews();
    auto avatar = roleHeaderImageView_.lock();
    auto name = roleNameLabel_.lock();
    auto disc = andImageView_.lock();
    if (!avatar || !name || !disc) return;
    const CGFloat midY = bounds().height() / 2;
    avatar->setFrame(CGRect(kOtherCosplayHeaderInset, midY - kAvatarSide / 2, kAvatarSide, kAvatarSide));
    const CGFloat nameX = avatar->frame().maxX() + kOtherCosplayHeaderGap;
    // The name gives way so the disc always fits on the line.
    const CGFloat room = std::max<CGFloat>(
        0, bounds().width() - nameX - kOtherCosplayHeaderGap - kDiscSide - kOtherCosplayHeaderInset);
    const CGSize fit = name->sizeThatFits(CGSize(room, kHeight));
    const CGFloat nameWidth = std::min(fit.width, room);
    name->setFrame(CGRect(nameX, midY - fit.height / 2, nameWidth, fit.height));
    disc->setFrame(
        CGRect(nameX + nameWidth + kOtherCosplayHeaderGap, midY - kDiscSide / 2, kDiscSide, kDiscSide));
}
