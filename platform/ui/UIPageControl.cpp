/*
 * Builds one round subview per page, colours the current one, and centres the row on each layout.
 * A tap on either side of the current dot moves one page and reports value-changed. A change of
 * page count rebuilds all dots and re-clamps the current page, and each colour or page change
 * recolours every dot.
 */
#include "platform/ui/UIPageControl.h"

#include "platform/ui/UITouch.h"

#include <algorithm>

std::shared_ptr<UIPageControl> UIPageControl::create(const CGRect& frame) {
    return std::shared_ptr<UIPageControl>(new UIPageControl(frame));
}

UIPageControl::UIPageControl(const CGRect& frame) : UIControl(frame) {
    setBackgroundColor(UIColor::clearColor());
}

void UIPageControl::setNumberOfPages(int pages) {
    // Negative counts become zero; an unchanged count keeps the existing dots, along with any size
    // or image callers gave them.
    pages = std::max(0, pages);
    if (pages == pages_) return;
    pages_ = pages;
    for (const auto& dot : dots_) dot->removeFromSuperview();
    dots_.clear();
    for (int i = 0; i < pages_; ++i) {
        auto dot = UIView::create(CGRect(0, 0, dotSize, dotSize));
        dot->layer()->setCornerRadius(dotSize / 2);
        dot->setUserInteractionEnabled(false);
        dots_.push_back(dot);
        addSubview(dot);
    }
    // With zero pages the range collapses to 0..0. Five pages on page 4, cut to 3, leaves page 2.
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    colourDots();
    setHidden(hidesForSinglePage_ && pages_ <= 1);
    setNeedsLayout();
}

void UIPageControl::setCurrentPage(int page) {
    // Clamping happens before the comparison, so a request that clamps to the current page does
    // nothing.
    page = std::clamp(page, 0, std::max(0, pages_ - 1));
    if (page == current_) return;
    current_ = page;
    colourDots();
}

void UIPageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    setHidden(hides && pages_ <= 1);
}

void UIPageControl::setPageIndicatorTintColor(const UIColor& color) {
    dotColor_ = color;
    colourDots();
}

void UIPageControl::setCurrentPageIndicatorTintColor(const UIColor& color) {
    currentColor_ = color;
    colourDots();
}

void UIPageControl::colourDots() {
    for (int i = 0; i < int(dots_.size()); ++i)
        dots_[i]->setBackgroundColor(i == current_ ? currentColor_ : dotColor_);
}

CGSize UIPageControl::sizeForNumberOfPages(int pages) const {
    if (pages <= 0) return CGSize(0, 37);
    // Width runs from the first dot's left edge to the last dot's right edge: 3 pages give 2 * 16
    // + 7 = 39. Height is always 37.
    return CGSize((pages - 1) * dotPitch + dotSize, 37);
}

void UIPageControl::layoutSubviews() {
    const CGRect b = bounds();
    const CGFloat row = sizeForNumberOfPages(pages_).width;
    // In a control 100 wide with 3 pages, (100 - 39) / 2 + 3.5 = 34, so the centres land at 34, 50
    // and 66.
    const CGFloat firstCenter = (b.size.width - row) / 2 + dotSize / 2;
    for (int i = 0; i < int(dots_.size()); ++i) {
        // Callers may have resized a dot: keep its size, move its centre.
        dots_[i]->setCenter(CGPoint(firstCenter + i * dotPitch, b.size.height / 2));
    }
}

void UIPageControl::endTrackingWithTouch(UITouch& touch, UIEvent*) {
    // Only a release inside the control counts.
    if (!isTouchInside() || pages_ == 0) return;
    const CGPoint p = touch.locationInView(this);
    // Falls back to the control's middle when there is no dot at the current index.
    const CGFloat dotX = current_ < int(dots_.size()) ? dots_[current_]->center().x : bounds().size.width / 2;
    // A tap exactly on the dot's centre x goes forward. At either end the clamp leaves next equal
    // to current, so nothing is sent.
    const int next = std::clamp(current_ + (p.x < dotX ? -1 : 1), 0, pages_ - 1);
    if (next == current_) return;
    setCurrentPage(next);
    sendActionsForControlEvents(UIControlEvent::valueChanged);
}
