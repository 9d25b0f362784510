/*
 * Builds, styles and drives the other-user info card: avatar, name, a relation line, participation
 * and praise counts, and follow and chat pills, laid out with constraints and registered as the
 * view resource the shell loads by name. build creates the views and two constraint sets,
 * fullLayout_ and anonymousLayout_, which setAnonymous switches between. setAttentionResult fills
 * the card from a fetched record it holds weakly, and setAttentionState keeps the follow button
 * and that record's attention flag in step. attentionTheUserWithId sends the follow or unfollow
 * request, then settles the button from the reply or restores it on error.
 */
#include "social/views/OtherUserInfoView.h"

#include "api/client/APITools.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/requests/AttentionUserParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/AppDelegate.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {
constexpr CGFloat kUserCardMargin = 20;
constexpr CGFloat kUserCardPillHeight = 36;
constexpr CGFloat kUserCardRadius = 10;
// In anonymous mode the name alone is pinned this far from both the top and the bottom edge.
constexpr CGFloat kUserCardAnonymousInset = 30;
}  // namespace

// build needs shared ownership in place because it calls shared_from_this to wire the pills.
std::shared_ptr<OtherUserInfoView> OtherUserInfoView::create() {
    std::shared_ptr<OtherUserInfoView> view(new OtherUserInfoView());
    view->build();
    return view;
}

std::shared_ptr<OtherUserInfoView> OtherUserInfoView::otherUserInfoView() {
    return std::dynamic_pointer_cast<OtherUserInfoView>(OtherUserInfoCard::otherUserInfoView());
}

OtherUserInfoView::OtherUserInfoView() : OtherUserInfoCard(CGRect(0, 0, kWidth, 260)) {}
OtherUserInfoView::~OtherUserInfoView() = default;

QString OtherUserInfoView::anonymousText() {
    return QStringLiteral("该用户匿名");
}
QString OtherUserInfoView::followText() {
    return QStringLiteral("关注");
}
QString OtherUserInfoView::followedText() {
    return QStringLiteral("已关注");
}
QString OtherUserInfoView::loadingText() {
    return QStringLiteral("加载中...");
}
QString OtherUserInfoView::chatText() {
    return QStringLiteral("私信");
}

void OtherUserInfoView::registerNib() {
    UINib::registerNib(OtherUserInfoCard::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{OtherUserInfoView::create()}; });
}

// The views and their arrangement, as the resource lays them out.
void OtherUserInfoView::build() {
    setBackgroundColor(palette::background());
    // The card is the anchor for the constraint closures below.
    const UIView* card = this;

    auto avatar = UIImageView::create();
    addSubview(avatar);
    avatar->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(card).offset(kUserCardMargin);
        m.centerX().equalTo(card);
        m.width().height().equalTo(kAvatarSide);
    });

    auto name = UILabel::create();
    name->setTextAlignment(NSTextAlignment::center);
    addSubview(name);
    const UIView* avatarView = avatar.get();
    // The name's link to the avatar is kept in fullLayout_ so anonymous mode can switch it off.
    name->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(card).offset(kUserCardMargin);
        m.right().equalTo(card).offset(-kUserCardMargin);
        fullLayout_.push_back(m.top().equalTo(avatarView->bottomAnchor()).offset(10).constraint());
    });
    const UIView* nameView = name.get();
    // A second, competing top constraint for the name goes into anonymousLayout_; the two sets
    // clash until the anonymous set is switched off further down.
    name->makeConstraints([&](ConstraintMaker& m) {
        anonymousLayout_.push_back(m.top().equalTo(card).offset(kUserCardAnonymousInset).constraint());
    });

    auto relation = UIButton::create();
    addSubview(relation);
    // The relation line is at most 260 − 40 = 220 wide; its zero-height constraint is kept but
    // inactive, so the button sizes to its title until collapseRelation turns it on.
    relation->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(nameView->bottomAnchor()).offset(8);
        m.centerX().equalTo(card);
        m.width().lessOrEqual(kWidth - 2 * kUserCardMargin);
        relationHeight_ = m.height().equalTo(0).constraint();
    });
    relationHeight_->setActive(false);

    // Makes a centred label gap points below above, filling either the left half (margin to
    // centre) or the right half (centre to margin).
    auto column = [&](bool left, const UIView* above, CGFloat gap) {
        auto label = UILabel::create();
        label->setTextAlignment(NSTextAlignment::center);
        addSubview(label);
        label->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(above->bottomAnchor()).offset(gap);
            if (left) {
                m.left().equalTo(card).offset(kUserCardMargin);
                m.right().equalTo(card->centerXAnchor());
            } else {
                m.left().equalTo(card->centerXAnchor());
                m.right().equalTo(card).offset(-kUserCardMargin);
            }
        });
        return label;
    };
    const UIView* relationView = relation.get();
    // Counts sit 12 below the relation line and captions 2 below their counts, so a collapsed
    // relation line moves them all up.
    auto attendNumber = column(true, relationView, 12);
    auto praiseNumber = column(false, relationView, 12);
    auto attendCaption = column(true, attendNumber.get(), 2);
    auto praiseCaption = column(false, praiseNumber.get(), 2);
    attendCaption->setText(QStringLiteral("参与"));
    praiseCaption->setText(QStringLiteral("被赞"));

    // Both pills hang 16 below the left caption, 36 high, each stopping 8 short of the centre
    // line.
    auto pill = [&](bool left) {
        auto button = UIButton::create();
        addSubview(button);
        const UIView* caption = attendCaption.get();
        button->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(caption->bottomAnchor()).offset(16);
            m.height().equalTo(kUserCardPillHeight);
            if (left) {
                m.left().equalTo(card).offset(kUserCardMargin);
                m.right().equalTo(card->centerXAnchor()).offset(-8);
            } else {
                m.left().equalTo(card->centerXAnchor()).offset(8);
                m.right().equalTo(card).offset(-kUserCardMargin);
            }
        });
        return button;
    };
    auto follow = pill(true);
    auto chat = pill(false);
    chat->setTitle(chatText(), UIControlState::normal);
    const UIView* followView = follow.get();
    // In full mode the follow pill's bottom edge sits 20 above the card's bottom, closing the
    // vertical chain.
    follow->makeConstraints([&](ConstraintMaker& m) {
        fullLayout_.push_back(m.bottom().equalTo(card).offset(-kUserCardMargin).constraint());
    });
    name->makeConstraints([&](ConstraintMaker& m) {
        anonymousLayout_.push_back(m.bottom().equalTo(card).offset(-kUserCardAnonymousInset).constraint());
    });
    (void)followView;
    // Switching the anonymous set off leaves full mode in effect and removes the clash between the
    // name's two top constraints.
    for (const auto& c : anonymousLayout_) c->setActive(false);

    // The cast gives the typed pointer that member-function targets need.
    follow->addTarget(std::static_pointer_cast<OtherUserInfoView>(shared_from_this()),
                      &OtherUserInfoView::attentionClick, UIControlEvents(UIControlEvent::touchUpInside));
    chat->addTarget(std::static_pointer_cast<OtherUserInfoView>(shared_from_this()),
                    &OtherUserInfoView::chatClick, UIControlEvents(UIControlEvent::touchUpInside));

    userHeaderImageView_ = avatar;
    userNameLabel_ = name;
    relationButton_ = relation;
    attendNumberLabel_ = attendNumber;
    praiseNumberLabel_ = praiseNumber;
    attendLabel_ = attendCaption;
    praiseLabel_ = praiseCaption;
    attentionButton_ = follow;
    chatButton_ = chat;
    // Starts as not followed: "关注" in the accent colour.
    setAttentionState(false);
}

void OtherUserInfoView::awakeFromNib() {
    OtherUserInfoCard::awakeFromNib();
    layer()->setCornerRadius(kUserCardRadius);
    setClipsToBounds(true);
    if (auto avatar = userHeaderImageView_.lock()) {
        avatar->layer()->setCornerRadius(kAvatarSide / 2);
        avatar->setClipsToBounds(true);
        // Interaction is enabled so the tap recognizer below gets touches; headerClick still
        // ignores them in anonymous mode.
        avatar->setUserInteractionEnabled(true);
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget(shared_from_this(), [this](UIGestureRecognizer&) { headerClick(); });
        avatar->addGestureRecognizer(tap);
    }
    if (auto name = userNameLabel_.lock()) {
        textstyle::inkTitle().apply(*name);
    }
    if (auto relation = relationButton_.lock()) {
        // Pads the title 5 points top and bottom and 20 at the sides over the scaled background.
        relation->setContentEdgeInsets(UIEdgeInsets(5, 20, 5, 20));
        relation->setBackgroundImage(
            UIImageExtension::scaleWithImageName(QStringLiteral("relation_bg"), 0.3f),
            UIControlState::normal);
    }
    // Pairs each count with its colour and caption: participation in green, praise in the accent
    // colour.
    const struct {
        std::shared_ptr<UILabel> count;
        UIColor colour;
        std::shared_ptr<UILabel> caption;
    } counts[] = {{attendNumberLabel_.lock(), palette::participationGreen(), attendLabel_.lock()},
                  {praiseNumberLabel_.lock(), palette::accent(), praiseLabel_.lock()}};
    for (const auto& c : counts) {
        if (c.count) {
            c.count->setFont(textfont::largeFigure());
            c.count->setTextColor(c.colour);
        }
        if (c.caption) {
            c.caption->setFont(textfont::subhead());
            c.caption->setTextColor(palette::mutedText());
        }
    }
    for (const auto& pill : {attentionButton_.lock(), chatButton_.lock()}) {
        if (!pill) continue;
        pill->setAdjustsImageWhenHighlighted(false);
        // A radius of half the 36-point height, 18, gives the pills round ends.
        pill->layer()->setCornerRadius(kUserCardPillHeight / 2);
        pill->layer()->setBorderWidth(1);
        pill->layer()->setBorderColor(palette::outline());
        pill->titleLabel()->setFont(textfont::callout());
    }
    if (auto chat = chatButton_.lock()) chat->setTitleColor(palette::chatBlue(), UIControlState::normal);
}

// The record is held weakly, so the card does not own it; a null record is stored and the views
// keep what they showed.
void OtherUserInfoView::setAttentionResult(const std::shared_ptr<GetAttentionResult>& result) {
    attentionResult_ = result;
    if (!result) return;
    if (auto avatar = userHeaderImageView_.lock())
        ImageLoader::shared()->load(avatar, result->icon_url,
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kAvatarSide, kAvatarSide)));
    if (auto name = userNameLabel_.lock()) name->setText(result->user_name);
    if (auto relation = relationButton_.lock()) {
        // With a relation the title reads user name, a space, the mark image, a space, then the
        // relation, all in the mention colour; user "A" and relation "R" give "A ", the image, "
        // R".
        if (!result->relation.isNull()) {
            NSTextAttributes blue;
            blue.font = textfont::callout();
            blue.foregroundColor = palette::mention();
            NSTextAttachment mark;
            mark.image = UIImageExtension::scaleWithImageName(QStringLiteral("の"), 0.5f);
            NSAttributedString title(QStringLiteral("%1 ").arg(result->user_name), blue);
            title.appendAttributedString(NSAttributedString::withAttachment(mark));
            title.appendAttributedString(
                NSAttributedString(QStringLiteral(" %1").arg(result->relation), blue));
            relation->setAttributedTitle(title, UIControlState::normal);
            // A card reused after a user without a relation gets its line back.
            collapseRelation(false);
        } else {
            // Both the styled and the plain title are cleared before the line collapses.
            relation->setAttributedTitle(std::nullopt, UIControlState::normal);
            relation->setTitle(QString(), UIControlState::normal);
            collapseRelation(true);
        }
    }
    // Counts are shown as plain decimal integers.
    if (auto count = attendNumberLabel_.lock())
        count->setText(QString::number(result->participate.toInt64()));
    if (auto count = praiseNumberLabel_.lock()) count->setText(QString::number(result->praise_num.toInt64()));
    // This also writes the same flag back into the record.
    setAttentionState(result->attention);
}

// The active zero-height constraint shrinks the line; the button is hidden when collapsed or
// anonymous.
void OtherUserInfoView::collapseRelation(bool collapse) {
    relationHeight_->setActive(collapse);
    if (auto relation = relationButton_.lock()) relation->setHidden(collapse || anonymous_);
    setNeedsLayout();
}

void OtherUserInfoView::setAttentionState(bool attentionState) {
    attentionState_ = attentionState;
    // Writing the flag into the live record lets attentionClick, which reads the record, see the
    // new state.
    if (auto result = attentionResult_.lock()) result->attention = attentionState;
    if (auto follow = attentionButton_.lock()) {
        follow->setTitle(attentionState ? followedText() : followText(), UIControlState::normal);
        follow->setTitleColor(attentionState ? palette::followedTitle() : palette::accent(),
                              UIControlState::normal);
    }
}

// Changes the title only; the state and colours stay as they are.
void OtherUserInfoView::setAttentionStateTitle(const QString& title) {
    if (auto follow = attentionButton_.lock()) follow->setTitle(title, UIControlState::normal);
}

void OtherUserInfoView::setAnonymous(bool anonymous) {
    anonymous_ = anonymous;
    // Read before anything changes: a collapsed relation line stays hidden even when leaving
    // anonymous mode.
    const bool relationShown = !anonymous && !relationHeight_->isActive();
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{
             userHeaderImageView_.lock(), attendLabel_.lock(), praiseLabel_.lock(), attendNumberLabel_.lock(),
             praiseNumberLabel_.lock(), attentionButton_.lock(), chatButton_.lock()})
        if (view) view->setHidden(anonymous);
    if (auto relation = relationButton_.lock()) relation->setHidden(!relationShown);
    // Leaving anonymous mode does not restore the name; a later setAttentionResult sets it.
    if (anonymous)
        if (auto name = userNameLabel_.lock()) name->setText(anonymousText());
    // Exactly one constraint set is active after this, matching the mode.
    for (const auto& c : fullLayout_) c->setActive(!anonymous);
    for (const auto& c : anonymousLayout_) c->setActive(anonymous);
    setNeedsUpdateConstraints();
    setNeedsLayout();
}

// Taps do nothing in anonymous mode or without a block; keep and the copied block let the call
// survive the card or headerBlock being released.
void OtherUserInfoView::headerClick() {
    if (anonymous_ || !headerBlock) return;
    auto keep = shared_from_this();
    auto block = headerBlock;
    block();
}

void OtherUserInfoView::attentionClick(UIButton&) {
    if (anonymous_ || !attentionBlock) return;
    auto keep = shared_from_this();
    auto block = attentionBlock;
    // The block gets the record's flag, false when no record is alive.
    const auto result = attentionResult_.lock();
    block(result && result->attention);
}

void OtherUserInfoView::chatClick(UIButton&) {
    if (anonymous_ || !chatBlock) return;
    auto keep = shared_from_this();
    auto block = chatBlock;
    block();
}

void OtherUserInfoView::attentionTheUserWithId(const QString& userId) {
    auto follow = attentionButton_.lock();
    if (!follow) return;
    // The button is disabled and shows the loading text so repeat taps cannot send a second
    // request while one is pending.
    follow->setUserInteractionEnabled(false);
    follow->setTitle(loadingText(), UIControlState::normal);
    // The current state chooses the request: when following, the flag is "false" (unfollow);
    // otherwise "true".
    const bool wasFollowing = attentionState_;
    auto param = AttentionUserParam::paramWithUserId(
        userId, AppDelegate::user()->userid, wasFollowing ? QStringLiteral("false") : QStringLiteral("true"));
    APITools::AttentionUserWithParam(
        param,
        weakGuard(shared_from_this(),
                  [this, wasFollowing](const std::shared_ptr<AttentionUserResult>& result) {
                      // Success needs a reply that reports success; for example, following before
                      // and ok gives "取消关注成功" and the state becomes not followed.
                      const bool ok = result && result->success();
                      const QString text =
                          wasFollowing
                              ? (ok ? QStringLiteral("取消关注成功") : QStringLiteral("取消关注失败"))
                              : (ok ? QStringLiteral("关注成功") : QStringLiteral("关注失败"));
                      TipLabel::showToastWithMessage(text, 1.0f, TipLabel::locationTop);
                      // The state flips only on success; either way setAttentionState replaces the
                      // loading title and the button is enabled again.
                      setAttentionState(ok ? !wasFollowing : wasFollowing);
                      if (auto button = attentionButton_.lock()) button->setUserInteractionEnabled(true);
                  }),
        [ifAlive = weakGuard(shared_from_this(), [this, wasFollowing] {
             // On a transport error the old state and title come back and the button is enabled,
             // with no toast.
             setAttentionState(wasFollowing);
             if (auto button = attentionButton_.lock()) button->setUserInteractionEnabled(true);
         })](const Error&) {
            // No reply: nothing to tell, the state as it was.
            ifAlive();
        });
}
