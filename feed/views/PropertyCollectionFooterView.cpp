/*
 * Footer whose only child is a hairline rule in the palette's footer colour, re-placed on each
 * layout pass.
 */
#include "feed/views/PropertyCollectionFooterView.h"

#include "widgets/Palette.h"

std::shared_ptr<PropertyCollectionFooterView> PropertyCollectionFooterView::create(const CGRect& frame) {
    return std::shared_ptr<PropertyCollectionFooterView>(new PropertyCollectionFooterView(frame));
}

PropertyCollectionFooterView::PropertyCollectionFooterView(const CGRect& frame)
    : UICollectionReusableView(frame) {
    line_ = UIView::create();
    line_->setBackgroundColor(palette::footerRule());
    addSubview(line_);
}

PropertyCollectionFooterView::~PropertyCollectionFooterView() = default;

void PropertyCollectionFooterView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGSize size = bounds().size;
    // The rule is 0.3 tall, centred vertically and inset 10 on each side: in a 320 by 20 footer it
    // is 300 wide at y 9.85.
    line_->setFrame(CGRect(10, (size.height - 0.3) / 2, size.width - 20, 0.3));
}
