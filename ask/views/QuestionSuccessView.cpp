/*
 * Builds the screen shown after a question is posted and slides it in and out from the host's
 * bottom edge. build fills the background and asks SharePanel::make for a share panel as wide as
 * the view. If one comes back, build titles it and forwards its client-type choice to
 * selectedClitenTypeBlock. It then stacks two buttons upward from the bottom edge and moves the
 * panel above them. Each button runs its block and then closes the view through BottomSlide. build
 * calls shared_from_this, so create must own the view in a shared_ptr before build runs.
 */
#include "ask/views/QuestionSuccessView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/contracts/SharePanel.h"
#include "widgets/BottomSlide.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kPostedButtonSide = 30;
constexpr CGFloat kPostedButtonHeight = 30;
constexpr CGFloat kPostedButtonGap = 20;
constexpr CGFloat kPostedPanelGap = 10;
}  // namespace

std::shared_ptr<QuestionSuccessView> QuestionSuccessView::create(const CGRect& frame) {
    auto view = std::shared_ptr<QuestionSuccessView>(new QuestionSuccessView(frame));
    view->build();
    return view;
}

QuestionSuccessView::QuestionSuccessView(const CGRect& frame) : UIView(frame) {}

void QuestionSuccessView::build() {
    setBackgroundColor(palette::background());

    // When made.panel is null, no panel is shown and the view holds only the two buttons.
    auto made = SharePanel::make(bounds().size.width);
    if (made.panel) {
        sharePanel_ = made.view;
        sharePanel_->setBackgroundColor(palette::background());
        made.panel->setTitle(QStringLiteral("提问成功"));
        made.panel->setTitleImage(QStringLiteral("share_success"));
        made.panel->setContent(QStringLiteral("问题自己好寂寞,需要更多回复哦"));
        // selectedClitenTypeBlock is read when the panel reports, not when it is wired, so a block
        // set after create still receives the type.
        made.panel->selectedClitenTypeBlock = weakGuard(shared_from_this(), [this](quint64 type) {
            if (selectedClitenTypeBlock) selectedClitenTypeBlock(type);
        });
        addSubview(sharePanel_);
    }

    // Stacking runs from the bottom up. At a height of 300, the again button spans 250–280, the
    // look button spans 200–230, and the panel ends at 190.
    const CGFloat height = bounds().size.height;
    againButton_ = makeButton(QStringLiteral("再发一个"), height - kPostedButtonGap,
                              &QuestionSuccessView::againButtonClick);
    // Placed from the again button's frame, so the two calls must run in this order.
    lookButton_ = makeButton(QStringLiteral("查看问题"), againButton_->frame().minY() - kPostedButtonGap,
                             &QuestionSuccessView::lookButtonClick);
    if (sharePanel_) {
        CGRect frame = sharePanel_->frame();
        frame.origin.x = 0;
        // The panel keeps its own height and moves to sit 10 above the look button.
        frame.origin.y = lookButton_->frame().minY() - kPostedPanelGap - frame.size.height;
        sharePanel_->setFrame(frame);
    }
}

std::shared_ptr<UIButton> QuestionSuccessView::makeButton(const QString& title, CGFloat bottom,
                                                          void (QuestionSuccessView::*action)()) {
    // The width comes from the main screen, not from the view, with 30 off each side: a 375 screen
    // gives buttons 315 wide.
    const CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    auto button = UIButton::create(CGRect(kPostedButtonSide, bottom - kPostedButtonHeight,
                                          screenWidth - 2 * kPostedButtonSide, kPostedButtonHeight));
    button->setBackgroundColor(palette::background());
    button->layer()->setCornerRadius(3);
    button->layer()->setBorderWidth(0.3);
    button->layer()->setBorderColor(palette::faint());
    button->setTitle(title, UIControlState::normal);
    textstyle::blackCallout().applyTitle(*button);
    // The target holds the view through shared_from_this.
    button->addTarget(std::static_pointer_cast<QuestionSuccessView>(shared_from_this()), action,
                      UIControlEvents(UIControlEvent::touchUpInside));
    addSubview(button);
    return button;
}

void QuestionSuccessView::againButtonClick() {
    // Keeps the view alive through the block and the slide-out, in case either drops the host's
    // last reference.
    auto keep = shared_from_this();
    if (againBlock) againBlock();
    // The block runs before the view slides out.
    closeView();
}

void QuestionSuccessView::lookButtonClick() {
    auto keep = shared_from_this();
    if (lookQuestionBlock) lookQuestionBlock();
    closeView();
}

void QuestionSuccessView::showInView(const std::shared_ptr<UIView>& host) {
    BottomSlide::showInView(sharedView(), host);
}

void QuestionSuccessView::closeView() {
    BottomSlide::close(sharedView());
}
