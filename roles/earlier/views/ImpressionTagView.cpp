/*
 * Lays impression chips out in wrapped rows. setDataSource makes one button per tag, with its
 * position computed once against the current width. reloadData then chooses which of those buttons
 * go into the content view. Collapsed, it stops at the first chip that would wrap and reveals the
 * more button. Expanded, it adds every chip and counts the rows. The content height, plus the more
 * button's height while it shows, becomes the view's own height in layoutSubviews, and the owner
 * hears toggles and taps through the weak delegate.
 */
#include "roles/earlier/views/ImpressionTagView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "roles/ImpressionColors.h"
#include "roles/earlier/ImpressionTag.h"
#include "roles/earlier/views/ImpressionTagButton.h"
#include "roles/earlier/views/ImpressionTagViewDelegate.h"
#include "widgets/TextSizes.h"
#include "widgets/UIViewExtension.h"

std::shared_ptr<ImpressionTagView> ImpressionTagView::create(const CGRect& frame) {
    auto view = std::shared_ptr<ImpressionTagView>(new ImpressionTagView(frame));
    view->contentView_ = UIView::create(CGRect(0, 0, frame.width(), frame.height()));
    view->addSubview(view->contentView_);

    auto more = UIButton::create(CGRect(0, 0, kMoreWidth, kMoreHeight));
    more->titleLabel()->setFont(textfont::footnote());
    more->titleLabel()->setTextAlignment(NSTextAlignment::center);
    more->setTitleColor(impression_colors::linkBlue(), UIControlState::normal);
    more->setTitle(moreText(), UIControlState::normal);
    more->setTitle(collapseText(), UIControlState::selected);
    // Stays hidden until a collapsed reloadData finds a chip that does not fit on the first row.
    more->setHidden(true);
    more->addTarget(view, &ImpressionTagView::moreButtonClick,
                    UIControlEvents(UIControlEvent::touchUpInside));
    view->addSubview(more);
    view->moreButton_ = more;
    return view;
}

ImpressionTagView::ImpressionTagView(const CGRect& frame) : UIView(frame) {}
ImpressionTagView::~ImpressionTagView() = default;

void ImpressionTagView::setDataSource(const QList<std::shared_ptr<ImpressionTag>>& tags) {
    dataSource_ = tags;
    UIViewExtension::removeAllSubviews(*contentView_);
    buttonList_.clear();
    // Buttons get their frames here, before reloadData reads them; reloadData only adds buttons
    // and never moves them.
    createButtonWithDataSource(dataSource_);
    reloadData();
}

void ImpressionTagView::createButtonWithDataSource(const QList<std::shared_ptr<ImpressionTag>>& tags) {
    const CGFloat width = bounds().width();
    CGFloat x = padding.left;
    int row = 0;
    auto self = std::static_pointer_cast<ImpressionTagView>(shared_from_this());
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const auto& tag = tags[i];
        if (!tag) continue;
        const CGFloat w = tag->rect().width();
        // Also for the first chip: one wider than a row starts on the second.
        if (x + w + padding.right > width) {
            ++row;
            x = padding.left;
        }
        auto button =
            ImpressionTagButton::create(CGRect(x, padding.top + (insets + kRowHeight) * row, w, kRowHeight));
        button->setImpressionTag(tag);
        // The index is the tag's position in the given list, skipped null tags included, and it is
        // what a tap reports.
        button->setIndex(i);
        button->addTarget(self, &ImpressionTagView::buttonClick,
                          UIControlEvents(UIControlEvent::touchUpInside));
        buttonList_.append(button);
        x += w + insets;
    }
}

void ImpressionTagView::reloadData() {
    UIViewExtension::removeAllSubviews(*contentView_);
    const CGFloat width = bounds().width();
    const bool expanded = moreButton_->isSelected();
    CGFloat x = padding.left;
    int rows = 0;
    CGFloat h = 0;
    for (const auto& button : buttonList_) {
        const CGRect frame = button->frame();
        h = frame.height();
        if (x + frame.width() + padding.right > width) {
            if (!expanded) {
                // Once shown, the button stays: a shorter list later keeps it.
                moreButton_->setHidden(false);
                break;
            }
            ++rows;
            x = padding.left;
        }
        contentView_->addSubview(button);
        x += frame.width() + insets;
    }
    // Example: three expanded rows of 30 pt chips with insets 5 and padding 5 give 5 + 90 + 10 + 5
    // = 110. With no chips h stays 0, and the height is just the padding.
    contentViewHeight_ = padding.top + h * (rows + 1) + insets * rows + padding.bottom;
    setNeedsLayout();
    layoutIfNeeded();
}

CGFloat ImpressionTagView::heightForView() const {
    return contentViewHeight_ + (moreButton_->isHidden() ? 0 : kMoreHeight);
}

void ImpressionTagView::layoutSubviews() {
    UIView::layoutSubviews();
    CGRect frame = this->frame();
    const CGFloat height = heightForView();
    // The view resizes itself to heightForView, then places the more button at the bottom right, 5
    // pt in from the trailing edge and below the content.
    if (frame.height() != height) {
        frame.size.height = height;
        setFrame(frame);
    }
    const CGRect b = bounds();
    moreButton_->setFrame(
        CGRect(b.width() - 5 - kMoreWidth, b.height() - kMoreHeight, kMoreWidth, kMoreHeight));
    contentView_->setFrame(CGRect(0, 0, b.width(), contentViewHeight_));
}

void ImpressionTagView::moreButtonClick() {
    moreButton_->setSelected(!moreButton_->isSelected());
    reloadData();
    // The delegate is told after the reload, so heightForView already reflects the new state.
    if (auto target = delegate.lock()) target->impressionTagViewExpand(moreButton_->isSelected());
}

void ImpressionTagView::buttonClick(UIButton& sender) {
    auto* button = dynamic_cast<ImpressionTagButton*>(&sender);
    if (!button) return;
    if (auto target = delegate.lock()) target->impressionTagView(*this, button->index());
}
