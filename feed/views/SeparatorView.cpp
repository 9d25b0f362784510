/*
 * Builds the grey strip that sits between the two grids. It holds a title label on the left and a
 * button on the right. When the button is tapped, the strip calls separatorViewMoreClick() on its
 * delegate, if the delegate still exists. The view is made only through create(), which fills in
 * the subviews right after construction.
 */
#include "feed/views/SeparatorView.h"

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

std::shared_ptr<SeparatorView> SeparatorView::create(const CGRect& frame) {
    // build() runs only once the shared_ptr owns the view, because it hands sharedView() to the
    // button as its target.
    std::shared_ptr<SeparatorView> view(new SeparatorView(frame));
    view->build();
    return view;
}

SeparatorView::SeparatorView(const CGRect& frame) : UIView(frame) {}

SeparatorView::~SeparatorView() = default;

void SeparatorView::build() {
    const CGFloat w = bounds().size.width;
    const CGFloat h = bounds().size.height;
    setBackgroundColor(palette::gridStrip());

    // The x position is w - (h + 20) and the width is 50. With w = 320 and h = 30 the button
    // starts at x = 270 and ends exactly at the right edge.
    moreButton_ = UIButton::create(CGRect(w - (h + 20), 0, 50, h));
    textstyle::accentFootnote().applyTitle(*moreButton_);
    moreButton_->setTitle(QStringLiteral("全部"), UIControlState::normal);
    moreButton_->addTarget(std::static_pointer_cast<SeparatorView>(sharedView()),
                           &SeparatorView::moreButtonClick, UIControlEvent::touchUpInside);
    addSubview(moreButton_);

    // The label starts at x = 10 and is w - 80 wide. With w = 320 it ends at x = 250, which is
    // short of the button at 270.
    titleLabel_ = UILabel::create(CGRect(10, 0, w - 80, h));
    titleLabel_->setText(QStringLiteral("推荐栏目"));
    titleLabel_->setFont(textfont::footnote());
    titleLabel_->setTextColor(palette::darkInk());
    // A soft white glow: the label's own shadow has no blur, the text's does.
    NSShadow glow;
    glow.shadowColor = palette::background();
    glow.shadowOffset = CGSize(1, 1);
    glow.shadowBlurRadius = 5;
    NSTextAttributes attributes;
    attributes.shadow = glow;
    // The attributed text is built from text(), so setText() must come before this line.
    titleLabel_->setAttributedText(NSAttributedString(titleLabel_->text(), attributes));
    addSubview(titleLabel_);
}

void SeparatorView::moreButtonClick(UIButton&) {
    // keep holds the view alive while the delegate runs, even if the delegate releases the strip.
    // The answer the delegate returns is ignored.
    auto keep = sharedView();
    if (auto d = delegate()) d->separatorViewMoreClick();
}
