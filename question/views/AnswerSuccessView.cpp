/*
 * Builds the answer-success view: a share panel stacked just above a full-width back button. A
 * share panel's client-type pick and a back tap are passed out through the public blocks. build
 * runs from create, after the view is owned by a shared_ptr, because it calls shared_from_this.
 * The panel is optional; without a registered one, only the back button is shown. Showing and
 * closing are delegated to BottomSlide.
 */
#include "question/views/AnswerSuccessView.h"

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

std::shared_ptr<AnswerSuccessView> AnswerSuccessView::create(const CGRect& frame) {
    auto view = std::shared_ptr<AnswerSuccessView>(new AnswerSuccessView(frame));
    view->build();
    return view;
}

AnswerSuccessView::AnswerSuccessView(const CGRect& frame) : UIView(frame) {}

void AnswerSuccessView::build() {
    setBackgroundColor(palette::background());
    const CGFloat width = bounds().size.width;
    const CGFloat height = bounds().size.height;

    auto made = SharePanel::make(width);
    if (made.panel) {
        sharePanel_ = made.view;
        sharePanel_->setBackgroundColor(palette::background());
        made.panel->setTitle(QStringLiteral("回复成功"));
        made.panel->setTitleImage(QStringLiteral("share_success"));
        made.panel->setContent(QStringLiteral("你造吗,分享7次能召唤神龙!"));
        // The panel's pick forwards to this view's public block, read at call time, so a block set
        // after create still receives it.
        made.panel->selectedClitenTypeBlock = weakGuard(shared_from_this(), [this](quint64 type) {
            if (selectedClitenTypeBlock) selectedClitenTypeBlock(type);
        });
        addSubview(sharePanel_);
    }

    const CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    // The button is sized from the screen width, not the view's, and sits 50 points above the
    // view's bottom.
    backButton_ = UIButton::create(CGRect(30, height - 50, screenWidth - 60, 30));
    backButton_->setBackgroundColor(palette::background());
    backButton_->layer()->setCornerRadius(3);
    backButton_->layer()->setBorderWidth(0.3);
    backButton_->layer()->setBorderColor(palette::faint());
    backButton_->setTitle(QStringLiteral("返回问题"), UIControlState::normal);
    textstyle::blackCallout().applyTitle(*backButton_);
    backButton_->addTarget(std::static_pointer_cast<AnswerSuccessView>(shared_from_this()),
                           &AnswerSuccessView::backTapped, UIControlEvents(UIControlEvent::touchUpInside));
    addSubview(backButton_);

    if (sharePanel_) {
        CGRect frame = sharePanel_->frame();
        frame.origin.x = 0;
        // The panel ends 10 points above the button: with a 400-tall view and a 200-tall panel,
        // the button is at y = 350 and the panel at y = 140.
        frame.origin.y = backButton_->frame().origin.y - 10 - frame.size.height;
        sharePanel_->setFrame(frame);
    }
}

void AnswerSuccessView::backTapped() {
    // Keeps the view alive through the block and the close, even if the block drops its last other
    // owner.
    auto keep = shared_from_this();
    if (selectedBackBlock) selectedBackBlock();
    closeView();
}

void AnswerSuccessView::showInView(const std::shared_ptr<UIView>& host) {
    BottomSlide::showInView(sharedView(), host);
}

void AnswerSuccessView::closeView() {
    BottomSlide::close(sharedView());
}
