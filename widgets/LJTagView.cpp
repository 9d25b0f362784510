#include "widgets/LJTagView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"

#include <algorithm>

std::shared_ptr<LJTagView> LJTagView::create(const CGRect& frame) {
    return std::shared_ptr<LJTagView>(new LJTagView(frame));
}

LJTagView::LJTagView(const CGRect& frame) : UIView(frame) {}

void LJTagView::arrangementChanged() {
    didSetup_ = false;
    setNeedsUpdateConstraints();
    invalidateIntrinsicContentSize();
}

void LJTagView::didAddSubview(UIView* subview) {
    UIView::didAddSubview(subview);
    arrangementChanged();
}

void LJTagView::willRemoveSubview(UIView* subview) {
    UIView::willRemoveSubview(subview);
    // The leaving view's constraints go with it; the rest are rebuilt.
    arrangementChanged();
}

void LJTagView::setPreferredMaxLayoutWidth(CGFloat width) {
    if (width == preferredMaxLayoutWidth_) return;
    didSetup_ = false;
    preferredMaxLayoutWidth_ = width;
    setNeedsUpdateConstraints();
    // The wrapped height depends on the width: let the parent ask again.
    invalidateIntrinsicContentSize();
}

CGSize LJTagView::intrinsicContentSize() const {
    const auto& views = subviews();
    if (views.empty()) return CGSize(0, 0);
    if (preferredMaxLayoutWidth_ <= 0) return CGSize(padding_.left, padding_.top);
    return TagRows::wrappedSize(views, spacing(), preferredMaxLayoutWidth_);
}

TagRows::Spacing LJTagView::spacing() const {
    return {padding_, itemMargin_, itemVerticalMargin_};
}

void LJTagView::updateWrappingConstrains() {
    if (didSetup_) return;
    TagRows::uninstall(tagsConstraints_);
    // A row starts exactly the gap below the previous row's view.
    tagsConstraints_ =
        TagRows::makeConstraints(*this, subviews(), spacing(), preferredMaxLayoutWidth_, false);
    didSetup_ = true;
}

void LJTagView::updateConstraints() {
    updateWrappingConstrains();
    UIView::updateConstraints();
}

void LJTagView::layoutSubviews() {
    setPreferredMaxLayoutWidth(frame().size.width);
    // A width change has just made the arrangement stale: rebuild it before
    // the views are placed, not a pass later.
    updateConstraintsIfNeeded();
    UIView::layoutSubviews();
}
