/*
 * Lays views out left to right in wrapping rows at their intrinsic sizes. wrappedSize measures the
 * result, makeConstraints builds constraints for it, and uninstall deactivates those constraints.
 * Both builders use the same fit test: a view joins the current row when padding.right plus the
 * row's right edge, the item gap and the view's width stay within maxWidth. Otherwise it starts a
 * new row at padding.left.
 */
#include "widgets/TagRows.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"

#include <algorithm>

CGSize TagRows::wrappedSize(const std::vector<std::shared_ptr<UIView>>& views, const Spacing& spacing,
                            CGFloat maxWidth) {
    const UIEdgeInsets& p = spacing.padding;
    CGFloat x = p.left, width = p.left, height = p.top;
    int rows = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const CGSize size = views[i]->intrinsicContentSize();
        const CGFloat next = x + spacing.itemGap + size.width;
        // For example, take padding 10, item gap 5, line gap 8, width 100 and three 40×20 views.
        // Each later view needs 10 + 95 > 100, so all three wrap, giving a width of 60 and a
        // height of 10 + 60 + 10 + 16 = 96.
        if (i > 0 && p.right + next <= maxWidth) {
            x = next;
        } else {
            x = p.left + size.width;
            ++rows;
            height += size.height;
        }
        width = std::max(width, x + p.right);
    }
    return CGSize(width, height + p.bottom + spacing.lineGap * (rows - 1));
}

std::vector<UIView::ConstraintList> TagRows::makeConstraints(
    const UIView& container, const std::vector<std::shared_ptr<UIView>>& views, const Spacing& spacing,
    CGFloat maxWidth, bool lineGapIsMinimum) {
    const UIEdgeInsets& p = spacing.padding;
    const UIView* self = &container;
    std::vector<UIView::ConstraintList> lists;
    CGFloat x = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        UIView& view = *views[i];
        const CGSize size = view.intrinsicContentSize();
        const UIView* previous = i > 0 ? views[i - 1].get() : nullptr;
        if (!previous) {
            lists.push_back(view.makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(self).offset(p.top);
                m.leading().equalTo(self).offset(p.left);
            }));
            x = p.left + size.width;
        } else if (maxWidth <= 0 || p.right + x + spacing.itemGap + size.width <= maxWidth) {
            lists.push_back(view.makeConstraints([&](ConstraintMaker& m) {
                m.leading().equalTo(previous->trailingAnchor()).offset(spacing.itemGap);
                m.centerY().equalTo(previous);
            }));
            x += spacing.itemGap + size.width;
        } else {
            // A new row hangs below the previous view, which is the last view of the row before
            // and not necessarily its tallest.
            lists.push_back(view.makeConstraints([&](ConstraintMaker& m) {
                if (lineGapIsMinimum)
                    m.top().greaterOrEqual(previous->bottomAnchor()).offset(spacing.lineGap);
                else
                    m.top().equalTo(previous->bottomAnchor()).offset(spacing.lineGap);
                m.leading().equalTo(self).offset(p.left);
            }));
            x = p.left + size.width;
        }
    }
    // Pinning the last view's bottom makes the container's height follow the rows.
    if (!views.empty()) {
        lists.push_back(views.back()->makeConstraints(
            [&](ConstraintMaker& m) { m.bottom().equalTo(self).offset(-p.bottom); }));
    }
    return lists;
}

void TagRows::uninstall(std::vector<UIView::ConstraintList>& lists) {
    for (const auto& list : lists)
        for (const auto& constraint : list)
            if (constraint) constraint->setActive(false);
    lists.clear();
}
