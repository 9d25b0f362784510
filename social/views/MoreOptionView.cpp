/*
 * Builds and styles the ranking screen's user options card in code, and registers it as the view
 * resource the shell loads by the card's name. create constructs the card and runs build, which
 * places the avatar, name, relation, separator, participation and praise lines and the follow and
 * report buttons at fixed frames, wires the three buttons to click handlers and keeps weak
 * references to the subviews. awakeFromNib then rounds and colours them. The click handlers pass
 * control to the owner's blocks, while setAttentionState and setAnonymous change the follow
 * button's look and which lower views are shown.
 */
#include "social/views/MoreOptionView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

namespace {
// The buttons' row starts at y 148 and is 30 high, so it ends at 178 inside this 190-point card.
constexpr CGFloat kOptionCardHeight = 190;
// Left and top margin of the content; the inner width is kWidth minus twice this, 260 − 30 = 230.
constexpr CGFloat kOptionCardInset = 15;
}  // namespace

// build runs after the shared_ptr owns the card because it calls shared_from_this to wire the
// buttons, which the constructor could not do.
std::shared_ptr<MoreOptionView> MoreOptionView::create() {
    std::shared_ptr<MoreOptionView> view(new MoreOptionView());
    view->build();
    return view;
}

// The cast gives null when the resource yields no view or one that is not a MoreOptionView.
std::shared_ptr<MoreOptionView> MoreOptionView::moreOptionView() {
    return std::dynamic_pointer_cast<MoreOptionView>(MoreOptionCard::moreOptionView());
}

MoreOptionView::MoreOptionView() : MoreOptionCard(CGRect(0, 0, kWidth, kOptionCardHeight)) {}
MoreOptionView::~MoreOptionView() = default;

// Each load of the resource gets a single freshly built card.
void MoreOptionView::registerNib() {
    UINib::registerNib(MoreOptionCard::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{MoreOptionView::create()}; });
}

// The views as the resource places them.
void MoreOptionView::build() {
    setBackgroundColor(palette::background());
    setUserInteractionEnabled(true);
    const CGFloat inner = kWidth - 2 * kOptionCardInset;
    auto header = UIButton::create(CGRect(kOptionCardInset, kOptionCardInset, kAvatarSide, kAvatarSide));
    // x 75 is the 15 margin plus the 50-point avatar plus a 10-point gap, leaving a width of 260 −
    // 75 − 15 = 170.
    auto name = UILabel::create(CGRect(75, 18, kWidth - 75 - kOptionCardInset, 22));
    name->setFont(textfont::subhead());
    auto relation = UILabel::create(CGRect(75, 42, kWidth - 75 - kOptionCardInset, 18));
    textstyle::mutedCaption().apply(*relation);
    auto line = UIView::create(CGRect(kOptionCardInset, 78, inner, 0.3));
    line->setBackgroundColor(palette::mutedText());
    auto partake = UILabel::create(CGRect(kOptionCardInset, 88, inner, 24));
    auto praise = UILabel::create(CGRect(kOptionCardInset, 114, inner, 24));
    // The two bottom buttons split the inner width less a 10-point gap: (230 − 10) / 2 = 110 each,
    // so report starts at 15 + 110 + 10 = 135.
    const CGFloat half = (inner - 10) / 2;
    auto follow = UIButton::create(CGRect(kOptionCardInset, 148, half, 30));
    textstyle::inverseCallout().applyTitle(*follow);
    auto report = UIButton::create(CGRect(kOptionCardInset + half + 10, 148, half, 30));
    report->setTitle(QStringLiteral("举报"), UIControlState::normal);
    report->titleLabel()->setFont(textfont::callout());
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{header, name, relation, line,
                                                                           partake, praise, follow, report})
        addSubview(view);

    // Each button is paired with the member function it triggers, so one loop wires all three.
    const struct {
        std::shared_ptr<UIButton> button;
        void (MoreOptionView::*action)(UIButton&);
    } wiring[] = {{header, &MoreOptionView::headerClick},
                  {report, &MoreOptionView::reportButtonClick},
                  {follow, &MoreOptionView::attentionButtonClick}};
    for (const auto& w : wiring) {
        // The pointer-to-member is copied out so the lambda holds its own value rather than a
        // reference into the local table, which ends with build.
        auto action = w.action;
        w.button->addTarget(
            shared_from_this(),
            [this, action](UIControl& sender) { (this->*action)(static_cast<UIButton&>(sender)); },
            UIControlEvents(UIControlEvent::touchUpInside));
    }
    headerButton_ = header;
    centerLabel_ = name;
    realtionLabel_ = relation;
    lineView_ = line;
    partakeLabel_ = partake;
    praiseLabel_ = praise;
    attentionButton_ = follow;
    reportButton_ = report;
    // Sets the starting look: the title "关注" on the accent background.
    setAttentionState(false);
}

void MoreOptionView::awakeFromNib() {
    MoreOptionCard::awakeFromNib();
    // The subviews are held weakly, so each one is locked and skipped when it is gone.
    if (auto follow = attentionButton_.lock()) {
        follow->setAdjustsImageWhenHighlighted(false);
        follow->layer()->setCornerRadius(3);
        follow->setClipsToBounds(true);
        // A one-pixel accent image as background fills the button with colour; highlight dimming
        // is switched off above so the fill stays as it is while pressed.
        follow->setBackgroundImage(UIImageExtension::Image1PxWithColor(palette::accent()),
                                   UIControlState::normal);
    }
    if (auto line = lineView_.lock()) {
        CGRect frame = line->frame();
        frame.size.height = 0.3;
        line->setFrame(frame);
        line->setAlpha(0.3);
    }
    if (auto header = headerButton_.lock()) {
        header->setClipsToBounds(true);
        header->layer()->setCornerRadius(kAvatarSide / 2);
    }
    if (auto name = centerLabel_.lock()) name->setTextColor(palette::secondaryText());
    if (auto report = reportButton_.lock())
        report->setTitleColor(palette::secondaryText(), UIControlState::normal);
}

// Hides the participation, praise and follow views; the avatar, name, relation, separator and
// report button stay visible.
void MoreOptionView::setAnonymous(bool anonymous) {
    anonymous_ = anonymous;
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{
             partakeLabel_.lock(), praiseLabel_.lock(), attentionButton_.lock()})
        if (view) view->setHidden(anonymous);
}

// Following shows "取消关注" on the outline colour; not following shows "关注" on the accent colour.
void MoreOptionView::setAttentionState(bool attentionState) {
    attentionState_ = attentionState;
    auto follow = attentionButton_.lock();
    if (!follow) return;
    follow->setTitle(attentionState ? QStringLiteral("取消关注") : QStringLiteral("关注"),
                     UIControlState::normal);
    follow->setBackgroundImage(
        UIImageExtension::Image1PxWithColor(attentionState ? palette::outline() : palette::accent()),
        UIControlState::normal);
}

void MoreOptionView::setAttentionResult(const std::shared_ptr<GetAttentionResult>&) {
    // The owner keeps the record; the card only shows what it is given.
}

// Clears the name and both avatar images, then hides the lower views as for an anonymous user.
void MoreOptionView::resetForNextUser() {
    if (auto name = centerLabel_.lock()) name->setText(QString());
    if (auto header = headerButton_.lock()) {
        header->setBackgroundImage(UIImage(), UIControlState::normal);
        header->setBackgroundImage(UIImage(), UIControlState::highlighted);
    }
    setAnonymous(true);
}

// keep holds the card alive and block is a copy, so the call survives the block releasing the card
// or replacing headerBlock.
void MoreOptionView::headerClick(UIButton&) {
    if (!headerBlock) return;
    auto keep = shared_from_this();
    auto block = headerBlock;
    block();
}

void MoreOptionView::reportButtonClick(UIButton&) {
    if (!reportBlock) return;
    auto keep = shared_from_this();
    auto block = reportBlock;
    block();
}

void MoreOptionView::attentionButtonClick(UIButton& button) {
    if (!attentionBlock) return;
    auto keep = shared_from_this();
    auto block = attentionBlock;
    // The block receives the button's selected flag, not attentionState_.
    block(button.isSelected());
}
