/*
 * Builds a cell whose content view starts at the cell's size and keeps filling it, through
 * autoresizing and again at each layout pass; reuse clears only the highlight.
 */
#include "platform/ui/UICollectionViewCell.h"

std::shared_ptr<UICollectionViewCell> UICollectionViewCell::create(const CGRect& frame) {
    return std::shared_ptr<UICollectionViewCell>(new UICollectionViewCell(frame));
}

UICollectionViewCell::UICollectionViewCell(const CGRect& frame) : UICollectionReusableView(frame) {
    contentView_ = UIView::create(CGRect(CGPoint(), frame.size));
    contentView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    addSubview(contentView_);
}

void UICollectionViewCell::prepareForReuse() {
    setHighlighted(false);
}

void UICollectionViewCell::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    // Set after the base pass, so the content view covers the bounds from origin zero whatever the
    // base layout did.
    contentView_->setFrame(CGRect(CGPoint(), bounds().size));
}
