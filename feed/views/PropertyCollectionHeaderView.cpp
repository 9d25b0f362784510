/*
 * Reusable header holding one label in callout style, re-placed on each layout pass.
 */
#include "feed/views/PropertyCollectionHeaderView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/TextStyles.h"

std::shared_ptr<PropertyCollectionHeaderView> PropertyCollectionHeaderView::create(const CGRect& frame) {
    return std::shared_ptr<PropertyCollectionHeaderView>(new PropertyCollectionHeaderView(frame));
}

PropertyCollectionHeaderView::PropertyCollectionHeaderView(const CGRect& frame)
    : UICollectionReusableView(frame) {
    titleLabel_ = UILabel::create();
    textstyle::inkCallout().apply(*titleLabel_);
    addSubview(titleLabel_);
}

PropertyCollectionHeaderView::~PropertyCollectionHeaderView() = default;

void PropertyCollectionHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    // The label starts 10 in, spans the full height and takes 30% of the width: 90 points in a
    // 300-wide header.
    titleLabel_->setFrame(CGRect(10, 0, bounds().size.width * 0.3, bounds().size.height));
}
