#pragma once

#include "platform/geometry/UIEdgeInsets.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

// The row arithmetic the tag containers share: views at their intrinsic
// sizes, left to right, a new row when the next one would pass the width.
class TagRows {
public:
    struct Spacing {
        UIEdgeInsets padding;
        CGFloat itemGap = 0;  // between neighbours in a row
        CGFloat lineGap = 0;  // between rows
    };

    // The rows' size at a width above zero; a row is as tall as its first view.
    static CGSize wrappedSize(const std::vector<std::shared_ptr<UIView>>& views, const Spacing& spacing,
                              CGFloat maxWidth);

    // Constraints that place the views inside `container`, the last one
    // pinning the container's bottom. A width of zero or less keeps one row.
    // With `lineGapIsMinimum` a row starts at least the line gap below the
    // previous view, otherwise exactly there.
    static std::vector<UIView::ConstraintList> makeConstraints(
        const UIView& container, const std::vector<std::shared_ptr<UIView>>& views, const Spacing& spacing,
        CGFloat maxWidth, bool lineGapIsMinimum);

    // Deactivates and forgets constraints made above.
    static void uninstall(std::vector<UIView::ConstraintList>& lists);
};
