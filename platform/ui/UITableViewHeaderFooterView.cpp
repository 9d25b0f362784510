/*
 * Builds a reusable section header or footer out of three layers: an optional background view kept
 * at the bottom of the stack, a clear content view that a screen fills, and a text label that is
 * made only when first asked for and placed inside the content view. The view starts at 320 by 28
 * points. Each layout pass stretches the background to the bounds, stretches the content view too
 * unless constraints place it, and insets the label 15 points from each side.
 */
#include "platform/ui/UITableViewHeaderFooterView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<UITableViewHeaderFooterView> UITableViewHeaderFooterView::create(
    const QString& reuseIdentifier) {
    // The constructor is protected, so instances come from here and are always held by a
    // shared_ptr.
    return std::shared_ptr<UITableViewHeaderFooterView>(new UITableViewHeaderFooterView(reuseIdentifier));
}

UITableViewHeaderFooterView::UITableViewHeaderFooterView(const QString& reuseIdentifier)
    : UIView(CGRect(0, 0, 320, 28)), reuseIdentifier_(reuseIdentifier) {
    // Sized to the starting bounds only; layoutSubviews fits it to the bounds again on every pass.
    contentView_ = UIView::create(bounds());
    contentView_->setBackgroundColor(UIColor::clearColor());
    addSubview(contentView_);
}

UILabel* UITableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        textLabel_ = UILabel::create();
        textLabel_->setFont(UIFont::systemFontOfSize(13));
        textLabel_->setTextColor(UIColor::colorWithWhite(0.43));
        contentView_->addSubview(textLabel_);
        // A label made after the last layout pass has no frame yet, so another pass is asked for.
        setNeedsLayout();
    }
    return textLabel_.get();
}

void UITableViewHeaderFooterView::setBackgroundView(const std::shared_ptr<UIView>& view) {
    // Setting the same view again returns early rather than removing it and inserting it again.
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    // Index 0 keeps the background behind the content view and its label.
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

void UITableViewHeaderFooterView::layoutSubviews() {
    UIView::layoutSubviews();  // constraints a screen puts on the cell itself
    const CGRect b = bounds();
    if (backgroundView_) backgroundView_->setFrame(b);
    // Constraints a screen put on the content view place it themselves.
    if (!contentView_->usesConstraints()) contentView_->setFrame(b);
    // Example: a width of 320 gives a label 290 wide starting at x 15. Any width under 30 clamps
    // the label's width to 0.
    if (textLabel_)
        textLabel_->setFrame(CGRect(15, 0, std::max<CGFloat>(0, b.size.width - 30), b.size.height));
}
