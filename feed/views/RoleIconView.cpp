/*
 * Lays out one role head: the picture and label are made in the constructor and re-placed from the
 * bounds on each layout pass.
 */
#include "feed/views/RoleIconView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/TextStyles.h"

std::shared_ptr<RoleIconView> RoleIconView::create(const CGRect& frame) {
    return std::shared_ptr<RoleIconView>(new RoleIconView(frame));
}

RoleIconView::RoleIconView(const CGRect& frame)
    : UIView(frame), iconImageView_(UIImageView::create()), textLabel_(UILabel::create()) {
    iconImageView_->setClipsToBounds(true);
    textstyle::slateTag().apply(*textLabel_);
    textLabel_->setTextAlignment(NSTextAlignment::center);
    addSubview(iconImageView_);
    addSubview(textLabel_);
}

RoleIconView::~RoleIconView() = default;

void RoleIconView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    // Centred horizontally: in a 46-wide head, the 34-point square starts at x 6.
    iconImageView_->setFrame(CGRect((b.width() - kIconSide) / 2, 0, kIconSide, kIconSide));
    // The radius is half the frame's width, read after the frame is set, so the clip follows the
    // size just given.
    iconImageView_->layer()->setCornerRadius(iconImageView_->frame().size.width / 2);
    // The label's bottom meets the view's: in a head 50 tall it spans y 40 to 50.
    textLabel_->setFrame(CGRect(0, b.height() - kTextHeight, b.width(), kTextHeight));
}
