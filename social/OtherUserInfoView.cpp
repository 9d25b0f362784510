/*
 * Draws a user card with an avatar, name, relation, counts, and follow and chat buttons, and
 * toggles following from it. create builds the subviews with fixed frames, then fill copies the
 * current attention reply into them; setAttentionResult and setAnonymous each refill the card. The
 * reply is held only weakly, while followed_ keeps the follow state the button shows. Taps go out
 * through headerBlock, attentionBlock and chatBlock. attentionTheUserWithId sends the follow or
 * unfollow request and, on success, updates both followed_ and the reply.
 */
#include "social/OtherUserInfoView.h"

#include "api/client/APITools.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/requests/AttentionUserParam.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "shell/AppDelegate.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TipLabel.h"

namespace {
constexpr CGFloat kUserCardAvatar = 60;
constexpr CGFloat kUserCardAnonymousHeight = 80;
constexpr CGFloat kUserCardHeight = 250;
constexpr CGFloat kUserCardButtonHeight = 36;
}  // namespace

std::shared_ptr<OtherUserInfoView> OtherUserInfoView::create() {
    std::shared_ptr<OtherUserInfoView> view(new OtherUserInfoView());
    // build uses shared_from_this, so it can run only after the view is owned by this shared_ptr,
    // not inside the constructor.
    view->build();
    return view;
}

OtherUserInfoView::OtherUserInfoView() : OtherUserInfoCard(CGRect(0, 0, kWidth, kUserCardHeight)) {}
OtherUserInfoView::~OtherUserInfoView() = default;

void OtherUserInfoView::registerNib() {
    UINib::registerNib(OtherUserInfoCard::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{OtherUserInfoView::create()}; });
}

void OtherUserInfoView::build() {
    setBackgroundColor(UIColor::whiteColor());
    layer()->setCornerRadius(8);
    setClipsToBounds(true);
    auto me = std::static_pointer_cast<OtherUserInfoView>(shared_from_this());
    const CGFloat w = kWidth;

    headerButton_ = UIButton::create(CGRect((w - kUserCardAvatar) / 2, 20, kUserCardAvatar, kUserCardAvatar));
    headerButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                        CGSize(kUserCardAvatar, kUserCardAvatar)),
                            UIControlState::normal);
    headerButton_->imageView()->layer()->setCornerRadius(kUserCardAvatar / 2);
    headerButton_->imageView()->setClipsToBounds(true);
    headerButton_->setAdjustsImageWhenHighlighted(false);
    headerButton_->addTarget(me, &OtherUserInfoView::headerTapped, UIControlEvent::touchUpInside);
    addSubview(headerButton_);

    auto label = [&](CGFloat y, CGFloat size, const UIColor& colour) {
        auto l = UILabel::create(CGRect(10, y, w - 20, 22));
        l->setTextAlignment(NSTextAlignment::center);
        l->setFont(UIFont::systemFontOfSize(size));
        l->setTextColor(colour);
        addSubview(l);
        return l;
    };
    nameLabel_ = label(90, 16, palette::grey51());
    relationLabel_ = label(116, 13, palette::grey153());
    countLabel_ = label(140, 13, palette::grey153());

    auto button = [&](CGFloat x, const QString& title) {
        // Two buttons of width (w - 60) / 2, at x 20 and x w / 2 + 10, leave 20 points at each
        // edge and between them. With w 300, each is 120 wide, spanning 20 to 140 and 160 to 280.
        auto b = UIButton::create(CGRect(x, 184, (w - 60) / 2, kUserCardButtonHeight));
        b->setTitle(title, UIControlState::normal);
        b->setTitleColor(palette::accent(), UIControlState::normal);
        b->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        b->layer()->setBorderColor(palette::accent());
        b->layer()->setBorderWidth(1);
        b->layer()->setCornerRadius(4);
        addSubview(b);
        return b;
    };
    attentionButton_ = button(20, QStringLiteral("关注"));
    attentionButton_->addTarget(me, &OtherUserInfoView::attentionTapped, UIControlEvent::touchUpInside);
    chatButton_ = button(w / 2 + 10, QStringLiteral("私信"));
    chatButton_->addTarget(me, &OtherUserInfoView::chatTapped, UIControlEvent::touchUpInside);
    fill();
}

void OtherUserInfoView::setAttentionResult(const std::shared_ptr<GetAttentionResult>& result) {
    attentionResult_ = result;
    // A null reply counts as not followed.
    followed_ = result && result->attention;
    fill();
}

void OtherUserInfoView::setAnonymous(bool anonymous) {
    anonymous_ = anonymous;
    fill();
}

void OtherUserInfoView::fill() {
    const auto result = attentionResult_.lock();
    // Anonymous mode hides every subview except the name label, which fill then recentres.
    for (UIView* v : std::initializer_list<UIView*>{headerButton_.get(), relationLabel_.get(), countLabel_.get(),
                                                    attentionButton_.get(), chatButton_.get()})
        v->setHidden(anonymous_);
    if (anonymous_) {
        nameLabel_->setText(QStringLiteral("该用户匿名"));
        // Centres the name in the 80-point anonymous card: y = (80 - 22) / 2 = 29.
        nameLabel_->setFrame(CGRect(10, (kUserCardAnonymousHeight - 22) / 2, kWidth - 20, 22));
        return;
    }
    // Puts the name back at y 90 in case an anonymous fill moved it.
    nameLabel_->setFrame(CGRect(10, 90, kWidth - 20, 22));
    // Without a live reply the texts are cleared, but the avatar keeps its current image.
    nameLabel_->setText(result ? result->user_name : QString());
    relationLabel_->setText(result ? result->relation : QString());
    countLabel_->setText(result ? QStringLiteral("参与 %1 · 获赞 %2")
                                      .arg(result->participate.toInt64())
                                      .arg(result->praise_num.toInt64())
                                : QString());
    // An empty icon_url keeps the current avatar; otherwise the current image stays as the
    // placeholder while the new one loads.
    if (result && !result->icon_url.isEmpty()) {
        ImageLoader::shared()->load(headerButton_, UIControlState::normal, ImageLoader::ButtonImage::image,
                                    result->icon_url, headerButton_->imageForState(UIControlState::normal));
    }
    showFollowState();
}

void OtherUserInfoView::showFollowState() {
    attentionButton_->setTitle(followed_ ? QStringLiteral("已关注") : QStringLiteral("关注"), UIControlState::normal);
}

CGSize OtherUserInfoView::fittingSizeAtWidth(CGFloat width) const {
    // The height follows the mode, 80 when anonymous and 250 otherwise, whatever width is given.
    return CGSize(width, anonymous_ ? kUserCardAnonymousHeight : kUserCardHeight);
}

void OtherUserInfoView::headerTapped() {
    // Keeps the view alive and copies the handler, so the handler may clear itself or release the
    // card during the call.
    auto keep = shared_from_this();
    if (headerBlock) {
        auto block = headerBlock;
        block();
    }
}

void OtherUserInfoView::attentionTapped() {
    auto keep = shared_from_this();
    if (attentionBlock) {
        auto block = attentionBlock;
        const auto result = attentionResult_.lock();
        // The handler receives the reply's attention flag, not followed_, and receives false once
        // the reply has been released.
        block(result && result->attention);
    }
}

void OtherUserInfoView::chatTapped() {
    auto keep = shared_from_this();
    if (chatBlock) {
        auto block = chatBlock;
        block();
    }
}

void OtherUserInfoView::attentionTheUserWithId(const QString& userId) {
    attentionButton_->setTitle(QStringLiteral("加载中..."), UIControlState::normal);
    attentionButton_->setUserInteractionEnabled(false);
    // Flips the state the card shows: a followed user is unfollowed and an unfollowed one
    // followed. The request sends this choice as the text true or false.
    const bool follow = !followed_;
    auto param = AttentionUserParam::paramWithUserId(userId, AppDelegate::user()->userid,
                                                     follow ? QStringLiteral("true") : QStringLiteral("false"));
    std::weak_ptr<OtherUserInfoView> weak = std::static_pointer_cast<OtherUserInfoView>(shared_from_this());
    // finish shows its toast even after the card is gone, then returns. Only a live card has its
    // state, the reply's flag and the button restored.
    auto finish = [weak, follow](bool ok) {
        auto me = weak.lock();
        const QString text = follow ? (ok ? QStringLiteral("关注成功") : QStringLiteral("关注失败"))
                                    : (ok ? QStringLiteral("取消关注成功") : QStringLiteral("取消关注失败"));
        TipLabel::showToastWithMessage(text, 1.0f, TipLabel::locationTop);
        if (!me) return;
        // On failure followed_ is unchanged, so showFollowState puts the old title back over the
        // loading text.
        if (ok) {
            me->followed_ = follow;
            if (auto result = me->attentionResult_.lock()) result->attention = follow;
        }
        me->showFollowState();
        me->attentionButton_->setUserInteractionEnabled(true);
    };
    APITools::AttentionUserWithParam(
        param, [finish](const std::shared_ptr<AttentionUserResult>& result) { finish(result && result->success()); },
        [finish](const Error&) { finish(false); });
}
