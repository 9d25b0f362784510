/*
 * Builds the profile header shown for another user. makeNibViews lays out the parts for the screen
 * width at a fixed height, and userInfoHeaderView registers that factory once and loads a view
 * from it. awakeFromNib styles the parts, sizes the three counter boxes and adds their tap
 * recognisers. setUserInfo fills the avatar, texts and counts from a result. Every tap is passed
 * on to its handler. The follow button stays disabled from its tap until the next setUserInfo.
 * Subviews are weak pointers, locked and checked on each use.
 */
#include "space/views/UserInfoHeaderView.h"

#include "api/records/UserInfoModel.h"
#include "api/replies/GetOtherUserInfoCount.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

namespace {

// layoutSubviews resets the frame to this height each time.
constexpr CGFloat kUserHeaderHeight = 270;
constexpr CGFloat kUserAvatarSide = 70;

// This width is used both when building and on every layout.
CGFloat userHeaderWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}

}  // namespace

// The resource: for a screen W wide, 270 high,
//   background image over the whole header;
//   back button (5, 20, 44, 44);
//   avatar 70 x 70 centred at the top, y 22;
//   name (15, 96, W - 30, 26) and praise count (15, 122, W - 30, 18), centred;
//   follow and private-message buttons 100 x 30, 10 apart, centred, y 146;
//   three counter boxes along the bottom, 20 from the edges and 20 apart,
//   70 high with their bottom 20 above the header's: a number over a caption;
//   the bottom line along the bottom.
std::vector<std::shared_ptr<UIView>> UserInfoHeaderView::makeNibViews() {
    // The header is wrapped before buildResourceViews runs, because the button targets need
    // shared_from_this.
    auto header = std::shared_ptr<UserInfoHeaderView>(
        new UserInfoHeaderView(CGRect(0, 0, userHeaderWidth(), kUserHeaderHeight)));
    header->buildResourceViews();
    return {header};
}

std::shared_ptr<UserInfoHeaderView> UserInfoHeaderView::userInfoHeaderView() {
    // The factory is registered only once. The result is null when nothing loads or when the last
    // view is not a UserInfoHeaderView.
    if (!UINib::contains(nibName())) UINib::registerNib(nibName(), &UserInfoHeaderView::makeNibViews);
    const auto views = UINib::loadNibNamed(nibName());
    if (views.empty()) return nullptr;
    return std::dynamic_pointer_cast<UserInfoHeaderView>(views.back());
}

UserInfoHeaderView::UserInfoHeaderView(const CGRect& frame) : UIView(frame) {}

void UserInfoHeaderView::buildResourceViews() {
    const CGFloat w = frame().size.width;

    auto background = UIImageView::create(CGRect(0, 0, w, kUserHeaderHeight));
    addSubview(background);
    backgroundView_ = background;

    auto back = UIButton::create(CGRect(5, 20, 44, 44));
    back->addTarget(std::static_pointer_cast<UserInfoHeaderView>(shared_from_this()),
                    &UserInfoHeaderView::backClick, UIControlEvent::touchUpInside);
    addSubview(back);
    backButton_ = back;

    // For w = 375 the avatar's x is (375 - 70) / 2 = 152.5.
    auto avatar =
        UIImageView::create(CGRect((w - kUserAvatarSide) / 2, 22, kUserAvatarSide, kUserAvatarSide));
    addSubview(avatar);
    roleHeaderView_ = avatar;

    auto name = UILabel::create(CGRect(15, 96, w - 30, 26));
    name->setTextAlignment(NSTextAlignment::center);
    addSubview(name);
    roleNameLabel_ = name;

    auto praise = UILabel::create(CGRect(15, 122, w - 30, 18));
    praise->setTextAlignment(NSTextAlignment::center);
    textstyle::inverseFootnote().apply(*praise);
    addSubview(praise);
    praiseLabel_ = praise;

    // Follow starts 105 left of the middle and the message button 5 right of it, so two 100-wide
    // buttons with a 10 gap are centred; for w = 375 they start at 82.5 and 192.5.
    auto follow = UIButton::create(CGRect(w / 2 - 105, 146, 100, 30));
    textstyle::inverseCallout().applyTitle(*follow);
    follow->setTitle(QStringLiteral("+关注"), UIControlState::normal);
    follow->layer()->setCornerRadius(5);
    follow->layer()->setBorderWidth(1);
    follow->layer()->setBorderColor(palette::background());
    follow->addTarget(std::static_pointer_cast<UserInfoHeaderView>(shared_from_this()),
                      &UserInfoHeaderView::attentionClick, UIControlEvent::touchUpInside);
    addSubview(follow);
    attentionButton_ = follow;

    auto message = UIButton::create(CGRect(w / 2 + 5, 146, 100, 30));
    message->titleLabel()->setFont(textfont::callout());
    message->setTitle(QStringLiteral("私信"), UIControlState::normal);
    message->addTarget(std::static_pointer_cast<UserInfoHeaderView>(shared_from_this()),
                       &UserInfoHeaderView::privateMessageClick, UIControlEvent::touchUpInside);
    addSubview(message);
    privateMessageButton_ = message;

    // The caption order matches the member order picked by the index below: 0 is friend, 1 is
    // honor and 2 is cosplay.
    const QString captions[] = {QStringLiteral("亲密度"), QStringLiteral("荣誉"), QStringLiteral("扮演角色")};
    std::shared_ptr<UIView> previous;
    for (int i = 0; i < 3; ++i) {
        auto box = UIView::create();
        addSubview(box);
        // The first box is 20 from the left edge, and each later box is 20 right of the one
        // before. All sit 20 above the bottom and are 70 high. Their width is only added in
        // awakeFromNib.
        box->makeConstraints([&](ConstraintMaker& m) {
            if (previous)
                m.left().equalTo(previous->rightAnchor()).offset(20);
            else
                m.left().equalTo(this).offset(20);
            m.bottom().equalTo(this).offset(-20);
            m.height().equalTo(70.0);
        });
        auto number = UILabel::create();
        number->setTextAlignment(NSTextAlignment::center);
        box->addSubview(number);
        number->makeConstraints([&](ConstraintMaker& m) {
            m.left().right().equalTo(box.get());
            // The number is 4 below the box top and 42 high, and the 18-high caption follows it,
            // so the two end at 64 of the box's 70.
            m.top().equalTo(box.get()).offset(4);
            m.height().equalTo(42.0);
        });
        auto caption = UILabel::create();
        caption->setTextAlignment(NSTextAlignment::center);
        textstyle::mutedCaption().apply(*caption);
        caption->setText(captions[i]);
        box->addSubview(caption);
        caption->makeConstraints([&](ConstraintMaker& m) {
            m.left().right().equalTo(box.get());
            m.top().equalTo(number->bottomAnchor());
            m.height().equalTo(18.0);
        });
        (i == 0 ? friendView_ : i == 1 ? honorView_ : cosplayView_) = box;
        (i == 0 ? friendLabel_ : i == 1 ? honorLabel_ : cosplayLabel_) = number;
        previous = box;
    }

    // The line is placed along the header's last half point.
    auto line = UIView::create(CGRect(0, kUserHeaderHeight - 0.5, w, 0.5));
    addSubview(line);
    bottomLineView_ = line;
}

void UserInfoHeaderView::awakeFromNib() {
    UIView::awakeFromNib();
    if (auto back = backButton()) {
        // Both states use the same 0.3 scale, so the image keeps its size when pressed.
        back->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("top_back"), 0.3f),
                       UIControlState::normal);
        back->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("top_back_pressed"), 0.3f),
                       UIControlState::highlighted);
    }
    if (auto follow = attentionButton()) follow->setAdjustsImageWhenHighlighted(false);
    if (auto line = bottomLineView()) {
        CGRect f = line->frame();
        f.size.height = 0.5;
        line->setFrame(f);
        line->setBackgroundColor(palette::profileRule());
    }
    if (auto background = backgroundView())
        background->setImage(UIImage::imageNamed(QStringLiteral("userInfo_bg2")));
    if (auto avatar = roleHeaderView()) {
        // Half the width makes a circle; for a 70-wide avatar the radius is 35.
        avatar->layer()->setCornerRadius(avatar->frame().size.width / 2);
        avatar->setClipsToBounds(true);
    }
    if (auto name = roleNameLabel()) {
        name->setTextColor(palette::background());
        name->setFont(textfont::profileName());
    }
    if (auto message = privateMessageButton()) {
        message->setAdjustsImageWhenHighlighted(false);
        message->layer()->setCornerRadius(5);
        message->setTitleColor(palette::background(), UIControlState::normal);
        message->setBackgroundColor(palette::accent());
    }
    // The boxes share the screen width minus 80, which is the two 20 margins plus the two 20 gaps.
    // For 375 each box is 98.33 wide.
    const CGFloat boxWidth = (UIScreen::mainScreen().bounds().size.width - 80) / 3;
    const std::pair<std::shared_ptr<UIView>, void (UserInfoHeaderView::*)()> boxes[] = {
        {friendView(), &UserInfoHeaderView::friendClick},
        {honorView(), &UserInfoHeaderView::honorClick},
        {cosplayView(), &UserInfoHeaderView::cosplayClick},
    };
    for (const auto& [box, action] : boxes) {
        if (!box) continue;
        box->makeConstraints([&](ConstraintMaker& m) { m.width().equalTo(double(boxWidth)); });
        box->layer()->setCornerRadius(5);
        box->layer()->setBorderWidth(1);
        box->layer()->setBorderColor(palette::profileRule());
        box->setBackgroundColor(palette::counterBox());
        auto tap = UITapGestureRecognizer::create();
        // The closure holds the member pointer by value, so each box calls its own handler:
        // friend, honor or cosplay.
        tap->addAction(weakGuard(shared_from_this(),
                                 [this, action = action](UIGestureRecognizer&) { (this->*action)(); }));
        box->addGestureRecognizer(tap);
    }
    for (const auto& number : {friendLabel(), honorLabel(), cosplayLabel()}) {
        if (!number) continue;
        number->setFont(textfont::heroFigure());
        number->setTextColor(palette::accent());
        number->setShadowColor(palette::numberShadow());
        number->setShadowOffset(CGSize(0.5, 1));
    }
    // Applies the width constraints just added.
    updateConstraintsIfNeeded();
}

void UserInfoHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    if (auto line = bottomLineView()) {
        CGRect f = line->frame();
        f.size.height = 0.5;
        line->setFrame(f);
    }
    // The frame is forced back to the origin at screen width and 270 high, and layout then runs
    // again so the children follow that frame.
    setFrame(CGRect(0, 0, userHeaderWidth(), kUserHeaderHeight));
    UIView::layoutSubviews();
}

void UserInfoHeaderView::setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo) {
    userInfo_ = userInfo;
    // A null result, or a result without user info, leaves the name and praise empty and the
    // avatar loading an empty address.
    const std::shared_ptr<UserInfoModel> info = userInfo ? userInfo->userInfo : nullptr;
    if (auto avatar = roleHeaderView()) {
        std::weak_ptr<UIImageView> weakAvatar = avatar;
        // The placeholder is the default photo. The completion holds only a weak pointer, so it
        // does nothing if the avatar is gone; errors and null images leave whatever the loader
        // set.
        ImageLoader::shared()->load(
            avatar, info ? info->icon_url : QString(),
            UIImage::imageNamed(QStringLiteral("ic_answer_photo_default")),
            [weakAvatar](const UIImage& image, const std::optional<Error>& error, const QString&) {
                auto view = weakAvatar.lock();
                if (!view || error || image.isNull()) return;
                // For a 70-wide avatar the image is resized to 66 x 66 and then circled with a
                // 2-wide border in the background colour.
                const CGFloat side = view->frame().size.width - 4;
                const UIImage inner = UIImageExtension::reSizeImage(image, CGSize(side, side));
                view->setImage(UIImageExtension::circleImageWithImage(inner, 2, palette::background()));
            });
    }
    if (auto name = roleNameLabel()) name->setText(info ? info->user_name : QString());
    if (auto praise = praiseLabel()) praise->setText(info ? info->praise_num : QString());
    const auto count = userInfo ? userInfo->count : nullptr;
    // When the count part is missing, each counter shows 0.
    if (auto label = friendLabel()) label->setText(QString::number(count ? count->relateCount : 0));
    if (auto label = honorLabel()) label->setText(QString::number(count ? count->honorCount : 0));
    if (auto label = cosplayLabel()) label->setText(QString::number(count ? count->cosCount : 0));
    if (auto follow = attentionButton()) {
        // Re-enables the button that attentionClick disabled, so a fresh result ends the waiting
        // state.
        follow->setUserInteractionEnabled(true);
        // The title follows isAttention, and a null result counts as not following.
        const bool following = userInfo && userInfo->isAttention;
        follow->setTitle(following ? QStringLiteral("取消关注") : QStringLiteral("+关注"),
                         UIControlState::normal);
    }
}

void UserInfoHeaderView::setAttentionTitle(const QString& title) {
    // Only the title changes here; the button stays disabled if attentionClick disabled it.
    if (auto follow = attentionButton()) follow->setTitle(title, UIControlState::normal);
}

void UserInfoHeaderView::backClick(UIButton&) {
    if (backHandler) backHandler();
}

void UserInfoHeaderView::attentionClick(UIButton& sender) {
    // Waiting for the page's answer: no second request until setUserInfo.
    sender.setUserInteractionEnabled(false);
    // The loading title stays until setUserInfo or setAttentionTitle replaces it.
    sender.setTitle(QStringLiteral("加载中..."), UIControlState::normal);
    if (attentionHandler) attentionHandler();
}

void UserInfoHeaderView::privateMessageClick(UIButton&) {
    if (privateMessageHandler) privateMessageHandler();
}

void UserInfoHeaderView::friendClick() {
    if (friendHandler) friendHandler();
}

void UserInfoHeaderView::honorClick() {
    if (honorHandler) honorHandler();
}

void UserInfoHeaderView::cosplayClick() {
    if (cosplayHandler) cosplayHandler();
}
