/*
 * Each getter returns one field of the scroll view's current inset, offset or content size. Each
 * setter reads the whole value, replaces one field in a local copy, and hands the copy back
 * through the scroll view's own setter, because editing the returned value would not reach the
 * view.
 */
#include "widgets/UIScrollViewExtension.h"

#include "platform/ui/UIScrollView.h"

CGFloat UIScrollViewExtension::contentInsetTop(const UIScrollView& scrollView) {
    return scrollView.contentInset().top;
}

void UIScrollViewExtension::setContentInsetTop(UIScrollView& scrollView, CGFloat top) {
    // Example: inset {top 0, left 0, bottom 49, right 0} with top 64 becomes {64, 0, 49, 0}; the
    // bottom survives because the whole inset was read first.
    UIEdgeInsets inset = scrollView.contentInset();
    inset.top = top;
    scrollView.setContentInset(inset);
}

CGFloat UIScrollViewExtension::contentInsetBottom(const UIScrollView& scrollView) {
    return scrollView.contentInset().bottom;
}

void UIScrollViewExtension::setContentInsetBottom(UIScrollView& scrollView, CGFloat bottom) {
    UIEdgeInsets inset = scrollView.contentInset();
    inset.bottom = bottom;
    scrollView.setContentInset(inset);
}

CGFloat UIScrollViewExtension::contentInsetLeft(const UIScrollView& scrollView) {
    return scrollView.contentInset().left;
}

void UIScrollViewExtension::setContentInsetLeft(UIScrollView& scrollView, CGFloat left) {
    UIEdgeInsets inset = scrollView.contentInset();
    inset.left = left;
    scrollView.setContentInset(inset);
}

CGFloat UIScrollViewExtension::contentInsetRight(const UIScrollView& scrollView) {
    return scrollView.contentInset().right;
}

void UIScrollViewExtension::setContentInsetRight(UIScrollView& scrollView, CGFloat right) {
    UIEdgeInsets inset = scrollView.contentInset();
    inset.right = right;
    scrollView.setContentInset(inset);
}

CGFloat UIScrollViewExtension::contentOffsetX(const UIScrollView& scrollView) {
    return scrollView.contentOffset().x;
}

void UIScrollViewExtension::setContentOffsetX(UIScrollView& scrollView, CGFloat x) {
    // Example: offset (0, 300) with x 40 becomes (40, 300); y is kept from the read.
    CGPoint offset = scrollView.contentOffset();
    offset.x = x;
    scrollView.setContentOffset(offset);
}

CGFloat UIScrollViewExtension::contentOffsetY(const UIScrollView& scrollView) {
    return scrollView.contentOffset().y;
}

void UIScrollViewExtension::setContentOffsetY(UIScrollView& scrollView, CGFloat y) {
    // Setting y alone keeps the horizontal position: offset (20, 500) with y 0 becomes (20, 0).
    CGPoint offset = scrollView.contentOffset();
    offset.y = y;
    scrollView.setContentOffset(offset);
}

CGFloat UIScrollViewExtension::contentSizeWidth(const UIScrollView& scrollView) {
    return scrollView.contentSize().width;
}

void UIScrollViewExtension::setContentSizeWidth(UIScrollView& scrollView, CGFloat width) {
    // Example: a 320 x 900 content size widened to 640 becomes 640 x 900.
    CGSize size = scrollView.contentSize();
    size.width = width;
    scrollView.setContentSize(size);
}

CGFloat UIScrollViewExtension::contentSizeHeight(const UIScrollView& scrollView) {
    return scrollView.contentSize().height;
}

void UIScrollViewExtension::setContentSizeHeight(UIScrollView& scrollView, CGFloat height) {
    CGSize size = scrollView.contentSize();
    size.height = height;
    scrollView.setContentSize(size);
}
