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
    const UIEdgeInsets p = padding_;
    const CGFloat w = preferredMaxLayoutWidth_;
    if (w <= 0) return CGSize(p.left, p.top);
    CGFloat x = p.left, width = p.left, height = p.top;
    int rows = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const CGSize size = views[i]->intrinsicContentSize();
        const CGFloat next = x + itemMargin_ + size.width;
        if (i > 0 && p.right + next <= w) {
            x = next;
        } else {
            x = p.left + size.width;
            ++rows;
            height += size.height;
        }
        width = std::max(width, x + p.right);
    }
    return CGSize(width, height + p.bottom + itemVerticalMargin_ * (rows - 1));
}

void LJTagView::updateWrappingConstrains() {
    if (didSetup_) return;
    for (const auto& list : tagsConstraints_)
        for (const auto& constraint : list)
            if (constraint) constraint->setActive(false);
    tagsConstraints_.clear();
    const UIEdgeInsets p = padding_;
    const CGFloat w = preferredMaxLayoutWidth_;
    const UIView* self = this;
    const auto views = subviews();
    CGFloat x = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        UIView& view = *views[i];
        const CGSize size = view.intrinsicContentSize();
        const UIView* previous = i > 0 ? views[i - 1].get() : nullptr;
        ConstraintList list;
        if (!previous) {
            list = view.makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(self).offset(p.top);
                m.leading().equalTo(self).offset(p.left);
            });
            x = p.left + size.width;
        } else if (w <= 0 || p.right + x + itemMargin_ + size.width <= w) {
            list = view.makeConstraints([&](ConstraintMaker& m) {
                m.leading().equalTo(previous->trailingAnchor()).offset(itemMargin_);
                m.centerY().equalTo(previous);
            });
            x += itemMargin_ + size.width;
        } else {
            // Exactly the gap below the previous row's view.
            list = view.makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(previous->bottomAnchor()).offset(itemVerticalMargin_);
                m.leading().equalTo(self).offset(p.left);
            });
            x = p.left + size.width;
        }
        tagsConstraints_.push_back(std::move(list));
    }
    if (!views.empty()) {
        tagsConstraints_.push_back(
            views.back()->makeConstraints([&](ConstraintMaker& m) { m.bottom().equalTo(self).offset(-p.bottom); }));
    }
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
