#pragma once
#include "platform/geometry/CGRect.h"

class UIView;

// Frame accessors for laying views out by hand. Each setter changes its one
// value and keeps the rest of the frame; right is x + width, bottom is
// y + height. left/top are the same values as x/y.
class UIViewFrame {
public:
    static CGFloat x(const UIView& view);
    static void setX(UIView& view, CGFloat x);
    static CGFloat y(const UIView& view);
    static void setY(UIView& view, CGFloat y);
    static CGFloat left(const UIView& view) { return x(view); }
    static void setLeft(UIView& view, CGFloat left) { setX(view, left); }
    static CGFloat top(const UIView& view) { return y(view); }
    static void setTop(UIView& view, CGFloat top) { setY(view, top); }

    static CGFloat width(const UIView& view);
    static void setWidth(UIView& view, CGFloat width);
    static CGFloat height(const UIView& view);
    static void setHeight(UIView& view, CGFloat height);
    static CGSize size(const UIView& view);
    static void setSize(UIView& view, CGSize size);
    static CGPoint origin(const UIView& view);
    static void setOrigin(UIView& view, CGPoint origin);

    static CGFloat centerX(const UIView& view);
    static void setCenterX(UIView& view, CGFloat centerX);
    static CGFloat centerY(const UIView& view);
    static void setCenterY(UIView& view, CGFloat centerY);

    // Moves the view so that its right edge is at `right`; the size stays.
    static CGFloat right(const UIView& view);
    static void setRight(UIView& view, CGFloat right);
    // Moves the view so that its bottom edge is at `bottom`; the size stays.
    static CGFloat bottom(const UIView& view);
    static void setBottom(UIView& view, CGFloat bottom);
};
