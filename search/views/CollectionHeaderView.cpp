/*
 * Builds a section header with a title label at the left and a clear button at the right, placing
 * both by hand from the header's bounds. create() styles the two parts and lays them out once.
 * layoutSubviews() recomputes their frames whenever the bounds change, because a reused header is
 * resized after it is made.
 */
#include "search/views/CollectionHeaderView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

std::shared_ptr<CollectionHeaderView> CollectionHeaderView::create(const CGRect& frame) {
    auto header = std::shared_ptr<CollectionHeaderView>(new CollectionHeaderView(frame));
    header->titleLabel_ = UILabel::create();
    textstyle::lightCallout().apply(*header->titleLabel_);
    header->clearButton_ = UIButton::create();
    header->clearButton_->setTitleColor(palette::clearBlue(), UIControlState::normal);
    header->clearButton_->titleLabel()->setFont(textfont::callout());
    header->addSubview(header->titleLabel_);
    header->addSubview(header->clearButton_);
    header->layoutSubviews();
    return header;
}

CollectionHeaderView::CollectionHeaderView(const CGRect& frame) : UICollectionReusableView(frame) {}
CollectionHeaderView::~CollectionHeaderView() = default;

QString CollectionHeaderView::identifier() {
    return QStringLiteral("CollectionHeaderViewID");
}

// Reused headers get the grid's frame after they are made: the parts follow it.
void CollectionHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGFloat w = bounds().width();
    const CGFloat h = bounds().height();
    // The title takes 30% of the width starting at x 10, and the button takes the last 80: a
    // 320-wide header gives a 96-wide title and a button at x 240.
    titleLabel_->setFrame(CGRect(10, 0, 0.3 * w, h));
    clearButton_->setFrame(CGRect(w - 80, 0, 80, h));
}
