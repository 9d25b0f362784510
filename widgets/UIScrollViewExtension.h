/*
 * Declares single-field accessors over a scroll view's geometry; they are static, take the scroll
 * view by reference and keep no state of their own.
 */
#pragma once
#include "platform/geometry/CGFloat.h"

class UIScrollView;

// One edge of a scroll view's inset, offset or content size. Each setter
// replaces its one component and writes the whole value back, unanimated.
class UIScrollViewExtension {
public:
    // Getters take a const scroll view and only read; each setter needs it mutable because it
    // writes the whole inset back.
    static CGFloat contentInsetTop(const UIScrollView& scrollView);
    static void setContentInsetTop(UIScrollView& scrollView, CGFloat top);
    static CGFloat contentInsetBottom(const UIScrollView& scrollView);
    static void setContentInsetBottom(UIScrollView& scrollView, CGFloat bottom);
    static CGFloat contentInsetLeft(const UIScrollView& scrollView);
    static void setContentInsetLeft(UIScrollView& scrollView, CGFloat left);
    static CGFloat contentInsetRight(const UIScrollView& scrollView);
    static void setContentInsetRight(UIScrollView& scrollView, CGFloat right);

    // Offset x and y pair the same way: a setter changes one coordinate and keeps the other.
    static CGFloat contentOffsetX(const UIScrollView& scrollView);
    static void setContentOffsetX(UIScrollView& scrollView, CGFloat x);
    static CGFloat contentOffsetY(const UIScrollView& scrollView);
    static void setContentOffsetY(UIScrollView& scrollView, CGFloat y);

    static CGFloat contentSizeWidth(const UIScrollView& scrollView);
    static void setContentSizeWidth(UIScrollView& scrollView, CGFloat width);
    static CGFloat contentSizeHeight(const UIScrollView& scrollView);
    static void setContentSizeHeight(UIScrollView& scrollView, CGFloat height);
};
