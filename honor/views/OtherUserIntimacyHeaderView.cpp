#include "honor/views/OtherUserIntimacyHeaderView.h"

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

#include <algorithm>

std::shared_ptr<OtherUserIntimacyHeaderView> OtherUserIntimacyHeaderView::create() {
    auto view = std::shared_ptr<OtherUserIntimacyHeaderView>(new OtherUserIntimacyHeaderView());
    view->buildViews();
    return view;
}

OtherUserIntimacyHeaderView::OtherUserIntimacyHeaderView()
    : OtherUserCardHeaderView(CGRect(0, 0, 320, kHeight)) {}
OtherUserIntimacyHeaderView::~OtherUserIntimacyHeaderView() = default;

QString OtherUserIntimacyHeaderView::nibName() {
    return QStringLiteral("OtherUserIntimacyHeaderView");
}

void OtherUserIntimacyHeaderView::registerNib() {
    nib_row::registerCreated<OtherUserIntimacyHeaderView>(nibName());
}

void OtherUserIntimacyHeaderView::buildViews() {
    auto avatar = UIImageView::create(CGRect(kInset, kInset, kAvatarSide, kAvatarSide));
    auto name = UILabel::create();
    textstyle::ink17().apply(*name);
    addSubview(avatar);
    addSubview(name);
    roleHeaderImageView_ = avatar;
    roleNameLabel_ = name;
}

void OtherUserIntimacyHeaderView::awakeFromNib() {
    OtherUserCardHeaderView::awakeFromNib();
    if (auto avatar = roleHeaderImageView_.lock()) {
        avatar->layer()->setCornerRadius(avatar->bounds().width() / 2);
        avatar->setClipsToBounds(true);
    }
}

void OtherUserIntimacyHeaderView::setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo) {
    userInfo_ = userInfo;
    const auto user = userInfo ? userInfo->userInfo : nullptr;
    if (auto avatar = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(avatar, user ? user->icon_url : QString(),
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kAvatarSide, kAvatarSide)));
    if (auto name = roleNameLabel_.lock()) name->setText(user ? user->user_name : QString());
    setNeedsLayout();
}

void OtherUserIntimacyHeaderView::layoutSubviews() {
    OtherUserCardHeaderView::layoutSubviews();
    auto avatar = roleHeaderImageView_.lock();
    auto name = roleNameLabel_.lock();
    if (!avatar || !name) return;
    const CGFloat midY = bounds().height() / 2;
    avatar->setFrame(CGRect(kInset, midY - kAvatarSide / 2, kAvatarSide, kAvatarSide));
    const CGFloat nameX = avatar->frame().maxX() + kGap;
    // The name gives way to what follows it on the line.
    const CGFloat room = std::max<CGFloat>(0, bounds().width() - nameX - kInset - trailingRoom());
    const CGSize fit = name->sizeThatFits(CGSize(room, kHeight));
    const CGFloat nameWidth = std::min(fit.width, room);
    name->setFrame(CGRect(nameX, midY - fit.height / 2, nameWidth, fit.height));
    layoutAfterName(name->frame());
}
