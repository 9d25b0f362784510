/*
 * Creates a control strip whose only subview is a centred label.
 */
#include "widgets/LoadMoreView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<LoadMoreView> LoadMoreView::create(const CGRect& frame) {
    return std::shared_ptr<LoadMoreView>(new LoadMoreView(frame));
}

LoadMoreView::LoadMoreView(const CGRect& frame) : UIControl(frame), tipLabel_(UILabel::create()) {
    tipLabel_->setTextAlignment(NSTextAlignment::center);
    // Taps go to the strip itself.
    tipLabel_->setUserInteractionEnabled(false);
    addSubview(tipLabel_);
    // Edge constraints make the label fill the strip, so its text stays centred at any strip size.
    tipLabel_->makeConstraints(
        [this](ConstraintMaker& m) { m.edges().equalTo(static_cast<const UIView*>(this)); });
}
