/*
 * Builds the foot bar from right to left. The share button is pinned to the bar's right edge, the
 * essence button sits against the share button, and the reply button fills the rest up to the
 * essence button. Both icon buttons are kHeight wide and as tall as the bar. create() runs build()
 * right after construction, so the buttons exist before any accessor or show call. showReplyTitle
 * and showBanText switch the centre button between the styled reply prompt and plain ban text.
 */
#include "question/views/QuestionPageBottomBar.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "question/views/QuestionPageBars.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

std::shared_ptr<QuestionPageBottomBar> QuestionPageBottomBar::create() {
    // The constructor is private, so the view is made with new rather than std::make_shared.
    auto bar = std::shared_ptr<QuestionPageBottomBar>(new QuestionPageBottomBar());
    bar->build();
    return bar;
}

QuestionPageBottomBar::QuestionPageBottomBar() = default;
QuestionPageBottomBar::~QuestionPageBottomBar() = default;

void QuestionPageBottomBar::build() {
    setBackgroundColor(palette::rowDivider());

    shareButton_ = UIButton::create();
    shareButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("invite_icon"), CGSize(34, 34)),
                           UIControlState::normal);
    // 8 pt insets on every side frame the 34 pt image inside the 50 pt square button.
    shareButton_->setContentEdgeInsets(UIEdgeInsets(8, 8, 8, 8));
    shareButton_->setAdjustsImageWhenHighlighted(false);
    addSubview(shareButton_);

    essenceButton_ = UIButton::create();
    essenceButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("essenceIcon"), CGSize(32, 32)),
                             UIControlState::normal);
    // The uneven insets (10 top, 18 left, 8 bottom, 0 right) push the 32 pt image down and toward
    // the share button beside it.
    essenceButton_->setContentEdgeInsets(UIEdgeInsets(10, 18, 8, 0));
    essenceButton_->setAdjustsImageWhenHighlighted(false);
    addSubview(essenceButton_);

    centerButton_ = UIButton::create();
    centerButton_->setBackgroundColor(palette::background());
    centerButton_->layer()->setCornerRadius(3);
    centerButton_->titleLabel()->setFont(textfont::tag());
    centerButton_->titleLabel()->setTextAlignment(NSTextAlignment::center);
    centerButton_->setTitleColor(palette::accent(), UIControlState::normal);
    addSubview(centerButton_);

    UIView* bar = this;
    const UIView* share = shareButton_.get();
    const UIView* essence = essenceButton_.get();
    shareButton_->makeConstraints([bar](ConstraintMaker& m) {
        m.trailing().top().bottom().equalTo(bar);
        m.width().equalTo(kHeight);
    });
    essenceButton_->makeConstraints([bar, share](ConstraintMaker& m) {
        m.trailing().equalTo(share->leadingAnchor());
        m.top().bottom().equalTo(bar);
        m.width().equalTo(kHeight);
    });
    // Passing the essence button as the neighbour makes the reply button end where the essence
    // button starts. This is 10 pt in from the left, with a height of 34 pt.
    QuestionPageBars::placeReplyButton(*centerButton_, *this, *essence);
}

void QuestionPageBottomBar::showReplyTitle(const QString& cosplayName) {
    centerButton_->setAttributedTitle(QuestionPageBars::replyTitle(cosplayName), UIControlState::normal);
}

void QuestionPageBottomBar::showBanText(const QString& text) {
    // The attributed title is cleared first. An attributed title, while it is set, shows in place
    // of the plain title, so the ban text would otherwise stay hidden.
    centerButton_->setAttributedTitle(std::nullopt, UIControlState::normal);
    centerButton_->setTitle(text, UIControlState::normal);
}
